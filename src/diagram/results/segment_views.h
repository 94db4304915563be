#pragma once

// The painted parts of the outline / biggest-files switch, each a few lines of look:
//
// - SegmentControllerBackgroundView: the switch's rounded plate (radius 18) with its border.
// - SelectedSegmentView and SegmentHoverEffectView: the pills (radius 15) under the selected and
//   the hovered segment.
// - TopbarViewWithShadow: a rounded backdrop (radius 18) filled three times in the top bar's
//   colours, with the switcher's shadow.
//
// Colours are tokens resolved while painting, so each follows the appearance it is drawn in.

#include <QWidget>

#include "VXCocoaPackage/painted/colored_view.h"

class SegmentControllerBackgroundView : public ColoredView {
    Q_OBJECT

public:
    explicit SegmentControllerBackgroundView(QWidget* parent = nullptr);
};

// A rounded pill of one colour with an optional border.
class SegmentPillView : public QWidget {
    Q_OBJECT

public:
    static constexpr double kCornerRadius = 15;

protected:
    SegmentPillView(QWidget* parent, Color fill, std::optional<Color> border);
    void paintEvent(QPaintEvent* event) override;

private:
    Color fill_;
    std::optional<Color> border_;
};

class SelectedSegmentView : public SegmentPillView {
    Q_OBJECT

public:
    explicit SelectedSegmentView(QWidget* parent = nullptr);
};

class SegmentHoverEffectView : public SegmentPillView {
    Q_OBJECT

public:
    explicit SegmentHoverEffectView(QWidget* parent = nullptr);
};

class TopbarViewWithShadow : public QWidget {
    Q_OBJECT

public:
    static constexpr double kCornerRadius = 18;
    explicit TopbarViewWithShadow(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
