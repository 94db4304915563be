#pragma once

// The small panel behind each left-menu button, in the look of the wide or the collapsed menu: a
// rectangle rounded by 17 points, filled once (wide) or with three fills one over another
// (collapsed), with a soft shadow 2 points right of and below it. Colours resolve at each paint,
// the shadow's when the look changes. Main thread only.

#include <QColor>
#include <QPointF>
#include <QWidget>

#include <vector>

#include "design_tokens/figma_color.h"

class LeftMenuBackgroundView : public QWidget {
    Q_OBJECT

public:
    static constexpr double kCornerRadius = 17;

    struct Shadow {
        double blurRadius = 0;
        // In Qt's y-down terms: the design's (2, -2) with y up.
        QPointF offset;
        QColor color;
    };
    // The fills of a look, in drawing order, and its shadow.
    static std::vector<FigmaColor> fills(bool collapsed);
    static Shadow shadow(bool collapsed);

    explicit LeftMenuBackgroundView(QWidget* parent = nullptr);

    bool isCollapsed() const { return isCollapsed_; }
    void setIsCollapsed(bool collapsed);
    // The shadow in force.
    const Shadow& currentShadow() const { return shadow_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    void updateShadow();

    bool isCollapsed_ = false;
    Shadow shadow_;
};
