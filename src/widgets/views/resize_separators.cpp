/*
 * Vertical handles that change a column's or a split panel's width by dragging. A press stores the
 * pointer's place and the constraint's constant, each move works out a new constant from these
 * two, and a release clears them and tells the listener. The new value goes out through
 * `constantChanged`, which the resized view follows. A column grows as the pointer moves right, a
 * split panel as it moves left.
 */
#include "widgets/views/resize_separators.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <cmath>

#include "design_tokens/figma_color.h"
#include "VXCocoaPackage/drawing/ui_constants.h"

ResizeSeparatorBase::ResizeSeparatorBase(QWidget* parent) : QWidget(parent) { updateTrackingAreas(); }

void ResizeSeparatorBase::setEnableResize(bool enable) {
    enableResize_ = enable;
    updateTrackingAreas();
    update();
}

void ResizeSeparatorBase::setSeparatorWidth(double width) {
    if (width == separatorWidth_) return;
    separatorWidth_ = width;
    update();
}

void ResizeSeparatorBase::updateSeparatorWidth() {
    // Half a unit is one device pixel at a ratio of 2, so the line stays a hairline there; at a
    // ratio of 1 it needs a full unit.
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    setSeparatorWidth(!screen || screen->devicePixelRatio() > 1 ? 0.5 : 1.0);
}

void ResizeSeparatorBase::updateTrackingAreas() {
    if (enableResize_) {
        setCursor(Qt::SplitHCursor);
    } else {
        unsetCursor();
    }
}

QPointF ResizeSeparatorBase::windowPoint(const QWidget* view, const QMouseEvent* event) {
    // The separator moves along with the width it changes, so its own coordinates would shift
    // during the drag. The window's stay put.
    return view->window()->mapFromGlobal(event->globalPosition());
}

void ResizeSeparatorBase::setConstant(double constant) {
    if (!constraint_) return;
    constraint_->constant = constant;
    emit constantChanged(constant);
}

void ResizeSeparatorBase::beginDrag(const QMouseEvent* event) {
    // The listener hears first, and the start values are read after it, so a constant it adjusts
    // is the one the drag starts from. Callers must have checked that there is a constraint.
    if (const auto current = listener()) current->separatorDidStartResize();
    startPoint_ = windowPoint(this, event);
    initialWidth_ = constraint_->constant;
}

void ResizeSeparatorBase::drawLine() {
    QPainter painter(this);
    // Draws along the right edge: 5 wide with a line of 0.5 starts at 4.5.
    painter.fillRect(QRectF(width() - separatorWidth_, 0, separatorWidth_, height()),
                     FigmaColor::varFooterStroke.color().qColor());
}

void ResizeSeparatorBase::mouseReleaseEvent(QMouseEvent* event) {
    // Cleared before the check below, so a drag ends here even if resizing was switched off in the
    // middle of it.
    startPoint_.reset();
    initialWidth_.reset();
    if (!enableResize_) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // Told on every release, drag or not, so the owner can always end its live resize.
    if (const auto current = listener()) current->separatorDidEndResize();
    updateTrackingAreas();
}

void ResizeSeparatorBase::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ScreenChangeInternal)
        updateSeparatorWidth();
}

void ResizeSeparatorBase::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    updateSeparatorWidth();
}

ColumnResizeSeparator::ColumnResizeSeparator(QWidget* parent)
    : ResizeSeparatorBase(parent), minWidth_(ORXUIConstants::outlineColumnMinWidth) {}

void followColumnWidth(ColumnResizeSeparator& separator, QWidget& view, double width) {
    separator.setMinWidth(width);
    LayoutConstraint constraint;
    constraint.attribute = LayoutAttribute::width;
    // With a multiplier of 0 the constant alone is the width, so the signal's value can be used
    // directly. The view is also the connection's context, so the connection ends with the view
    // and the captured pointer is not used after that.
    constraint.multiplier = 0;
    constraint.constant = width;
    separator.setConstraint(constraint);
    view.setFixedWidth(int(std::lround(width)));
    QObject::connect(&separator, &ResizeSeparatorBase::constantChanged, &view,
                     [target = &view](double constant) { target->setFixedWidth(int(std::lround(constant))); });
}

void ColumnResizeSeparator::setDrawSepararator(bool draw) {
    drawSepararator_ = draw;
    update();
}

void ColumnResizeSeparator::paintEvent(QPaintEvent*) {
    if (drawSepararator_) drawLine();
}

void ColumnResizeSeparator::mousePressEvent(QMouseEvent* event) {
    if (!enableResize() || !constraint_ || isWindow()) {
        QWidget::mousePressEvent(event);
        return;
    }
    beginDrag(event);
}

void ColumnResizeSeparator::mouseMoveEvent(QMouseEvent* event) {
    QWidget::mouseMoveEvent(event);
    if (!startPoint_ || !initialWidth_) return;
    // The start width plus the movement, not its absolute value: a pointer far to the left holds
    // the column at its minimum instead of widening it again.
    const double x = windowPoint(this, event).x();
    // Started at 300 with a width of 200, a pointer at 250 asks for 150; a minimum of 180 then
    // gives 180.
    setConstant(std::max(minWidth_, *initialWidth_ + (x - startPoint_->x())));
}

SplitViewResizeSeparator::SplitViewResizeSeparator(QWidget* parent)
    : ResizeSeparatorBase(parent), minWidth_(ORXUIConstants::diagramMinWidth) {}

void SplitViewResizeSeparator::paintEvent(QPaintEvent*) { drawLine(); }

void SplitViewResizeSeparator::mousePressEvent(QMouseEvent* event) {
    QWidget* superview = parentWidget();
    if (!enableResize() || !constraint_ || isWindow() || !superview) {
        QWidget::mousePressEvent(event);
        return;
    }
    const double superWidth = superview->width();
    // The width is multiplier times parent width plus constant, so the minimum is turned into a
    // lowest constant: 300 - 0.5 * 1000 = -200.
    minPossibleConstantValue_ = minWidth_ - constraint_->multiplier * superWidth;
    // The constraint may describe a panel other than the one on screen (a layout not yet redone):
    // start from where the separator really is.
    const double gap = superWidth - x() - 1;
    const double described = constraint_->multiplier * superWidth + constraint_->constant;
    const double difference = gap - described;
    // With a real gap of 400 and 450 described, a constant of -50 becomes -100. Differences up to
    // 1 pass as rounding. This has to come before `beginDrag`, which takes the corrected constant
    // as its start.
    if (std::abs(difference) > 1) setConstant(constraint_->constant + difference);
    beginDrag(event);
}

void SplitViewResizeSeparator::mouseMoveEvent(QMouseEvent* event) {
    QWidget::mouseMoveEvent(event);
    if (!startPoint_ || !initialWidth_) return;
    const double x = windowPoint(this, event).x();
    // Moving left widens the panel: from 600 to 560 with a start of -100 gives -60. The lowest
    // constant then holds it at its minimum width.
    double constant = startPoint_->x() - x + *initialWidth_;
    if (minPossibleConstantValue_ && *minPossibleConstantValue_ >= constant) constant = *minPossibleConstantValue_;
    setConstant(constant);
}
