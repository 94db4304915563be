#include "VXCocoaPackage/plumbing/not_event_transparent_view.h"

#include <QEvent>

NotEventTransparentView::NotEventTransparentView(QWidget* parent) : QWidget(parent) { setMouseTracking(true); }

bool NotEventTransparentView::consumes(QEvent::Type type) {
    switch (type) {
    // Down, dragged and up of every button, moves, entering and leaving.
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    // What Qt makes of a right press: a parent must not open its menu for a press the view took.
    case QEvent::ContextMenu:
    case QEvent::MouseMove:
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::Wheel:
    // Key down and up; modifier keys ("flags changed") come as key presses and releases too.
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::TabletEnterProximity:
    case QEvent::TabletLeaveProximity: return true;
    default: return false;
    }
}

bool NotEventTransparentView::event(QEvent* event) {
    if (!consumes(event->type())) return QWidget::event(event);
    event->accept();
    return true;
}
