/*
 * Keeps a cell's hover state in step with the pointer by testing it again on moves and whenever
 * the tracking area is replaced.
 */
#include "sidebar/views/table_cell_view_with_tracking.h"

#include <QEvent>

#include "widgets/views/older_core_views.h"

// During construction the virtual setIsHovered resolves to this class's version, so a subclass's
// override is not run.
TableCellViewWithTracking::TableCellViewWithTracking(QWidget* parent) : QWidget(parent) { createTrackingArea(); }

void TableCellViewWithTracking::createTrackingArea() {
    trackingArea_ = areas_.replace(trackingArea_, true, kAreaOptions);
    setIsHovered(isMouseInView(this));
}

void TableCellViewWithTracking::updateTrackingAreas() { createTrackingArea(); }

void TableCellViewWithTracking::mouseMoved() { setIsHovered(isMouseInView(this)); }

bool TableCellViewWithTracking::event(QEvent* event) {
    areas_.deliver(event);
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::Resize) updateTrackingAreas();
    return handled;
}
