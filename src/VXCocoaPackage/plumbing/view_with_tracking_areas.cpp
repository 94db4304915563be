#include "VXCocoaPackage/plumbing/view_with_tracking_areas.h"

#include <QEvent>

ViewWithTrackingAreas::ViewWithTrackingAreas(QWidget* parent) : QWidget(parent) {}

void ViewWithTrackingAreas::setAreaOptions(TrackingAreaOptions options) {
    areaOptions_ = options;
    rebuildTrackingArea();
}

void ViewWithTrackingAreas::rebuildTrackingArea() {
    if (trackingArea_) areas_.remove(trackingArea_);
    trackingArea_ = TrackingAreas::make(QRectF(rect()), areaOptions_);
    areas_.add(trackingArea_);
}

void ViewWithTrackingAreas::updateTrackingAreas() { rebuildTrackingArea(); }

bool ViewWithTrackingAreas::event(QEvent* event) {
    const TrackingAreas::Delivery delivery = areas_.deliveryFor(event);
    for (int i = 0; i < delivery.count; ++i) {
        switch (delivery.kind) {
        case TrackingAreas::Kind::entered: mouseEntered(); break;
        case TrackingAreas::Kind::exited: mouseExited(); break;
        case TrackingAreas::Kind::moved: mouseMoved(); break;
        }
    }
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::Resize || event->type() == QEvent::Move) updateTrackingAreas();
    return handled;
}
