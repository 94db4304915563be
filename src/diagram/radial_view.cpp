/*
 * Connects a Qt widget to the diagram's controller: paint, resize and pointer events go to it,
 * with pointer positions flipped so that y points up. Without a controller the events do nothing
 * here beyond Qt's own handling.
 */
#include "diagram/radial_view.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>

#include "diagram/radial_controller.h"
#include "diagram/sector_painter.h"

RadialView::RadialView(QWidget* parent) : QWidget(parent) {
    // Without tracking, Qt reports moves only while a button is held, and hovering would not reach
    // the controller.
    setMouseTracking(true);
    setAccessibleName(QStringLiteral("Disk space chart"));
}

std::optional<QPointF> RadialView::mouseLocationInView() const {
    if (!window() || !isVisible()) return std::nullopt;
    return toDiagram(mapFromGlobal(QCursor::pos()).toPointF());
}

QPointF RadialView::convertToScreen(QPointF viewPoint) const {
    // The flip is its own inverse: at height 200, y 150 becomes 50 and 50 becomes 150.
    return mapToGlobal(toDiagram(viewPoint));
}

void RadialView::paintEvent(QPaintEvent*) {
    if (!controller_) return;
    QPainter painter(this);
    SectorPainter sectors(*controller_, painter, height());
    sectors.DrawRadialSructure(bounds());
}

void RadialView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (controller_) controller_->viewFrameChanged();
}

void RadialView::mouseMoveEvent(QMouseEvent* event) {
    if (controller_) controller_->operateMouseMoveFromRadialView(toDiagram(event->position()));
    QWidget::mouseMoveEvent(event);
}

void RadialView::leaveEvent(QEvent* event) {
    if (controller_) controller_->mouseExited();
    QWidget::leaveEvent(event);
}
