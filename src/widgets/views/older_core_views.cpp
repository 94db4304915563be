/*
 * Implements a splitter with a thin painted divider, a scroll area with a drawn border, and small
 * helpers for visibility, layout constants and modifiers. The splitter creates its own handle
 * type, which paints in the splitter's colour and reports drags back through a flag on it. Moves
 * made in code, animated or not, go through setSplitPosition() and leave that flag alone.
 */
#include "widgets/views/older_core_views.h"

#include <QInputEvent>
#include <QPainter>
#include <QPainterPath>
#include <QSplitterHandle>

#include <cmath>

#include "VXCocoaPackage/buttons/hover_custom_button.h"
#include "VXCocoaPackage/plumbing/pin_layout.h"
#include "VXCocoaPackage/plumbing/view_extension.h"

// The handle of SplitViewWithDivider. Its casts of splitter() hold because createHandle() passes
// that class as the parent.
class DividerHandle : public QSplitterHandle {
public:
    DividerHandle(Qt::Orientation orientation, SplitViewWithDivider* parent) : QSplitterHandle(orientation, parent) {}

protected:
    void paintEvent(QPaintEvent*) override {
        const auto* view = static_cast<SplitViewWithDivider*>(splitter());
        if (!view->customDividerColor_) return;
        QPainter(this).fillRect(rect(), view->customDividerColor_->qColor());
    }
    void mousePressEvent(QMouseEvent* event) override {
        // Set before the base class sees the press and cleared after it has seen the release, so
        // code that runs during a drag finds the flag true.
        static_cast<SplitViewWithDivider*>(splitter())->isResizingByDivider_ = true;
        QSplitterHandle::mousePressEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        QSplitterHandle::mouseReleaseEvent(event);
        static_cast<SplitViewWithDivider*>(splitter())->isResizingByDivider_ = false;
    }
};

SplitViewWithDivider::SplitViewWithDivider(Qt::Orientation orientation, QWidget* parent)
    : QSplitter(orientation, parent) {
    // With a width of 0 the panes touch, and Qt lets the handle's grab area overlap them so that
    // it can still be dragged.
    setHandleWidth(0);
    setChildrenCollapsible(false);
    // A fully transparent colour, not an empty optional: the handle still fills its area, but
    // nothing shows.
    customDividerColor_ = Color(0, 0, 0, 0);
}

void SplitViewWithDivider::setCustomDividerColor(std::optional<Color> color) {
    customDividerColor_ = std::move(color);
    // QSplitter keeps one handle per pane, with the one at index 0 hidden, so count() is the right
    // bound.
    for (int i = 0; i < count(); ++i) handle(i)->update();
}

QSplitterHandle* SplitViewWithDivider::createHandle() { return new DividerHandle(orientation(), this); }

void SplitViewWithDivider::resizeEvent(QResizeEvent* event) {
    QSplitter::resizeEvent(event);
    update();
}

double SplitViewWithDivider::splitPosition() const {
    if (count() == 0) return 0;
    const QRect first = widget(0)->geometry();
    // Adds the size to the origin because QRect's right() and bottom() lie one less: a pane 120
    // high at y 0 gives 120, where bottom() is 119.
    return orientation() == Qt::Horizontal ? first.x() + first.width() : first.y() + first.height();
}

void SplitViewWithDivider::setSplitPosition(double position) {
    if (count() < 2) return;
    // Handle 1 sits between the first two panes. QSplitter keeps the move within the panes' size
    // limits, so the position read back can differ from the one asked for.
    moveSplitter(static_cast<int>(std::lround(position)), 1);
}

void SplitViewWithDivider::animateSplitPosition(double position) {
    if (count() < 2) return;
    // An earlier animation would go on moving the divider against the new one. The new one starts
    // from wherever the divider is now.
    if (animation_) animation_->stop();
    auto* animation = new QVariantAnimation(this);
    animation->setDuration(kSplitPositionAnimationMs);
    // Start and end are both doubles, as the interpolation needs one common type. From 120 to 200,
    // the value halfway is 160.
    animation->setStartValue(splitPosition());
    animation->setEndValue(position);
    connect(animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { setSplitPosition(value.toDouble()); });
    animation_ = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

QRectF SplitViewWithDivider::getFloorRect(const QRectF& rect) {
    // The narrowing to float comes first and can round up: 10.99999999 becomes 11 and stays 11,
    // where a double would give 10. Negative values go away from zero, -0.5 to -1.
    auto down = [](double value) { return static_cast<double>(std::floor(static_cast<float>(value))); };
    return {down(rect.x()), down(rect.y()), down(rect.width()), down(rect.height())};
}

ScrollViewWithBorder::ScrollViewWithBorder(QWidget* parent) : QScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    // Keeps the viewport, a child drawn above this widget, off the outermost point where the
    // border is painted.
    setViewportMargins(1, 1, 1, 1);
}

Color ScrollViewWithBorder::borderColor() { return Color::fromBytes(219, 221, 229); }

// A scroll area's paintEvent() serves its viewport, so the area's own paint event is caught here,
// after the base class has drawn.
bool ScrollViewWithBorder::event(QEvent* event) {
    const bool handled = QScrollArea::event(event);
    if (event->type() == QEvent::Paint) {
        // The ring between the bounds grown and shrunk by a point: a 1-point line inside the edge.
        QPainter painter(this);
        QPainterPath ring;
        ring.setFillRule(Qt::OddEvenFill);
        const QRectF bounds = rect();
        // For 160 by 80 the outer rectangle is 162 by 82 and the inner 158 by 78. Odd-even filling
        // leaves the band between them, and the widget clips its outer half.
        ring.addRect(bounds.adjusted(-1, -1, 1, 1));
        ring.addRect(bounds.adjusted(1, 1, -1, -1));
        painter.fillPath(ring, borderColor().qColor());
    }
    return handled;
}

bool isHiddenInViewTree(const QWidget* view) { return isHiddenOrHasHiddenAncestor(view); }

bool isMouseInView(const QWidget* view) { return isMouseOverView(view); }

bool setMinimalMutationConst(LayoutConstraint& constraint, double value) {
    // Compares with the stored constant, so small steps add up: from 10, a request for 10.8 is
    // dropped and a later 11.1 is set.
    if (std::abs(constraint.constant - value) <= 1) return false;
    constraint.constant = value;
    return true;
}

double minimalMutationConst(const LayoutConstraint& constraint) { return constraint.constant; }

bool isCommandModifierPresent(const QInputEvent* event) {
    // Other modifiers may be held as well: Ctrl with Shift also counts. A null event gives false.
    return event && event->modifiers().testFlag(Qt::ControlModifier);
}
