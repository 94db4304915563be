/*
 * Hands each event to the tracking areas before QWidget handles it, and rebuilds the area only
 * after QWidget has processed a move or resize. Both rebuild paths replace the stored area through
 * the same virtual method.
 */
#include "VXCocoaPackage/plumbing/view_with_tracking_areas.h"

#include <QEvent>

ViewWithTrackingAreas::ViewWithTrackingAreas(QWidget* parent) : QWidget(parent) {}

void ViewWithTrackingAreas::setAreaOptions(TrackingAreaOptions options) {
    areaOptions_ = options;
    rebuildTrackingArea();
}

void ViewWithTrackingAreas::rebuildTrackingArea() { trackingArea_ = areas_.replace(trackingArea_, true, areaOptions_); }

void ViewWithTrackingAreas::updateTrackingAreas() { rebuildTrackingArea(); }

bool ViewWithTrackingAreas::event(QEvent* event) {
    areas_.deliver(event);
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::Resize || event->type() == QEvent::Move) updateTrackingAreas();
    return handled;
}
