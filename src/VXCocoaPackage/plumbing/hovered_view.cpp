#include "VXCocoaPackage/plumbing/hovered_view.h"

#include <QEvent>
#include <QPointer>

#include "VXCocoaPackage/plumbing/view_extension.h"

NSHoveredView::NSHoveredView(QWidget* parent)
    : QWidget(parent),
      windowEvents_({.resignKey = [this](QWidget* window) { userWindowDidResignKey(window); },
                     .becomeKey = nullptr,
                     .resized = nullptr},
                    this) {}

NSHoveredView::~NSHoveredView() {
    windowEvents_.stop();
    removeEventsMonitor();
}

void NSHoveredView::setHovered(bool hovered) {
    const bool old = isHovered_;
    isHovered_ = hovered;
    if (old == hovered) return;
    removeEventsMonitor();
    if (hovered) {
        QPointer<NSHoveredView> view(this);
        eventsMonitor_ = LocalEventMonitors::addLocalMonitorForEventsMatchingMask(
            eventMaskFor(event_type::mouseMoved), [view](const LocalEvent&) {
                if (view) view->setHovered(isMouseOverView(view));
                return EventFate::pass;
            });
    }
    if (onHoveredValueChanged_) onHoveredValueChanged_(hovered);
}

void NSHoveredView::removeEventsMonitor() {
    if (eventsMonitor_) LocalEventMonitors::removeMonitor(*eventsMonitor_);
    eventsMonitor_.reset();
}

void NSHoveredView::recheck() { setHovered(isMouseOverView(this) && isInKeyWindow(this)); }

void NSHoveredView::replaceTrackingArea() { trackingArea_ = areas_.replace(trackingArea_, isTrackingEnable_, kAreaOptions); }

void NSHoveredView::setTrackingEnable(bool enable) {
    isTrackingEnable_ = enable;
    replaceTrackingArea();
}

void NSHoveredView::awakeFromNib() { replaceTrackingArea(); }

void NSHoveredView::updateTrackingAreas() {
    if (trackingArea_) replaceTrackingArea();
    recheck();
}

void NSHoveredView::setVisible(bool visible) {
    const bool wasHidden = isHidden();
    QWidget::setVisible(visible);
    if (wasHidden != isHidden() && resetHoverOnHiding_) recheck();
}

void NSHoveredView::userWindowDidResignKey(QWidget* window) {
    if (window && window == viewWindow(this)) setHovered(false);
}

void NSHoveredView::mouseEntered() { setHovered(true); }

void NSHoveredView::mouseExited() { setHovered(false); }

void NSHoveredView::viewDidMoveToWindow() { windowEvents_.observe(viewWindow(this)); }

void NSHoveredView::viewDidUnhide() {
    if (resetHoverOnHiding_) recheck();
}

bool NSHoveredView::event(QEvent* event) {
    areas_.deliver(event);
    const bool handled = QWidget::event(event);
    switch (event->type()) {
    case QEvent::ParentChange:
        if (windowChange_.changed(this)) viewDidMoveToWindow();
        break;
    case QEvent::Show:
        if (windowChange_.changed(this)) viewDidMoveToWindow();
        viewDidUnhide();
        break;
    case QEvent::Resize:
    case QEvent::Move: updateTrackingAreas(); break;
    default: break;
    }
    return handled;
}
