#pragma once

// Small views of the older core and the helpers that views of several parts share:
//
// - SplitViewWithDivider: a splitter whose divider takes no room, painted in an optional colour
//   (none after set-up), whose split position (the far edge of the first pane) can be set and
//   animated over 0.3 s, and which knows while the user drags its divider.
// - ScrollViewWithBorder: a scroll area with a 1-point border (219, 221, 229) inside its bounds.
// - The view tests: hidden through an ancestor, and the pointer over a view that is also inside
//   the visible part of its enclosing scroll area.
// - A constraint constant that only moves for changes of more than a point, and the command key,
//   which is Ctrl here.
// - Main thread only.

#include <QPointer>
#include <QRectF>
#include <QScrollArea>
#include <QSplitter>
#include <QVariantAnimation>

#include <optional>

#include "foundation/color.h"

class QInputEvent;
struct LayoutConstraint;

class SplitViewWithDivider : public QSplitter {
    Q_OBJECT

public:
    static constexpr int kSplitPositionAnimationMs = 300;

    explicit SplitViewWithDivider(Qt::Orientation orientation = Qt::Horizontal, QWidget* parent = nullptr);

    bool isResizingByDivider() const { return isResizingByDivider_; }
    void setIsResizingByDivider(bool resizing) { isResizingByDivider_ = resizing; }
    const std::optional<Color>& customDividerColor() const { return customDividerColor_; }
    void setCustomDividerColor(std::optional<Color> color);

    // The far edge of the first pane (its right in a side-by-side split, its bottom otherwise).
    double splitPosition() const;
    // Moves the divider there; nothing with fewer than two panes.
    void setSplitPosition(double position);
    // The same, moved there over 0.3 s.
    void animateSplitPosition(double position);
    QVariantAnimation* splitPositionAnimation() const { return animation_; }

    // Each value rounded down to a whole number, in single precision.
    static QRectF getFloorRect(const QRectF& rect);

protected:
    QSplitterHandle* createHandle() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class DividerHandle;
    bool isResizingByDivider_ = false;
    std::optional<Color> customDividerColor_;
    QPointer<QVariantAnimation> animation_;
};

class ScrollViewWithBorder : public QScrollArea {
    Q_OBJECT

public:
    explicit ScrollViewWithBorder(QWidget* parent = nullptr);
    static Color borderColor();

protected:
    bool event(QEvent* event) override;
};

bool isHiddenInViewTree(const QWidget* view);
bool isMouseInView(const QWidget* view);

// Sets the constant only for a change of more than 1 point; true when it was set.
bool setMinimalMutationConst(LayoutConstraint& constraint, double value);
double minimalMutationConst(const LayoutConstraint& constraint);

// The command key of the shortcuts: Ctrl on this desktop.
bool isCommandModifierPresent(const QInputEvent* event);
