/*
 * Stops wheel events on two routes: wheelEvent accepts those that reach the area itself, and the
 * event filter installed in the constructor consumes those sent to either scroll bar.
 */
#include "VXCocoaPackage/drawing/ns_scroll_view_not_scrollable.h"

#include <QScrollBar>
#include <QWheelEvent>

NSScrollViewNotScrollable::NSScrollViewNotScrollable(QWidget* parent) : QScrollArea(parent) {
    verticalScrollBar()->installEventFilter(this);
    horizontalScrollBar()->installEventFilter(this);
}

void NSScrollViewNotScrollable::wheelEvent(QWheelEvent* event) { event->accept(); }

bool NSScrollViewNotScrollable::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Wheel) {
        event->accept();
        return true;
    }
    return QScrollArea::eventFilter(watched, event);
}
