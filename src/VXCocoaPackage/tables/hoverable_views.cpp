/*
 * Keeps one tracking area and a hover flag for a cell. A switch, a resize or reuse rebuilds the
 * area, and while tracking is on the pointer test then settles the flag.
 */
#include "VXCocoaPackage/tables/hoverable_views.h"

TableCellViewWithTrackingArea::TableCellViewWithTrackingArea(QWidget* parent) : QWidget(parent) {
    // Virtual calls made here stop at this class, so a subclass's pointer test and hook are not
    // asked yet.
    updateTrackingAreas();
}

void TableCellViewWithTrackingArea::setTrackingEnable(bool enable) {
    isTrackingEnable_ = enable;
    updateTrackingAreas();
}

void TableCellViewWithTrackingArea::setTrackMouseMovedEvents(bool track) {
    trackMouseMovedEvents_ = track;
    updateTrackingAreas();
}

void TableCellViewWithTrackingArea::rebuildTrackingArea() {
    const TrackingAreaOptions options =
        kAreaOptions | (trackMouseMovedEvents_ ? tracking_area_option::mouseMoved : TrackingAreaOptions(0));
    trackingArea_ = areas_.replace(trackingArea_, isTrackingEnable_, options);
    // With tracking off the flag keeps its last value and the hook stays silent.
    if (!isTrackingEnable_) return;
    reevaluateHover();
}

void TableCellViewWithTrackingArea::reevaluateHover() {
    const bool hovered = isMouseOverView();
    const bool changed = hovered != isHovered_;
    // Stored before the hook runs, so isHovered() already gives the new value inside it.
    isHovered_ = hovered;
    if (changed) isHoveredDidChange(hovered);
}

bool TableCellViewWithTrackingArea::event(QEvent* event) {
    areas_.deliver(event);
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::Resize) updateTrackingAreas();
    return handled;
}
