/*
 * Turns pointer, geometry and window events into state that is stored first and then announced to
 * a weakly held delegate. Hover has two sources: what the tracking areas report, and fresh
 * readings of the pointer position after a move, a resize or a release. event() hands each event
 * to the tracking areas, then to the base class, and only then reacts to a new window or geometry.
 */
#include "VXCocoaPackage/plumbing/event_announcer_view.h"

#include <QEvent>
#include <QMouseEvent>

#include "VXCocoaPackage/plumbing/view_extension.h"

VXEventAnnouncerView::VXEventAnnouncerView(QWidget* parent)
    : ColoredView(parent),
      windowEvents_({.resignKey = [this](QWidget* window) { userWindowDidResignKey(window); },
                     .becomeKey = [this](QWidget* window) { userWindowDidBecomeKey(window); },
                     .resized = [this](QWidget* window) { windowDidResize(window); }},
                    this) {}

// The observer's closures capture this, so they are stopped before the members they use are
// destroyed.
VXEventAnnouncerView::~VXEventAnnouncerView() { windowEvents_.stop(); }

template <class Method>
void VXEventAnnouncerView::announce(Method method) {
    // The locked pointer keeps the delegate alive during the call, even if the callback drops its
    // last other owner. With no delegate the state still changes, silently.
    if (std::shared_ptr<VXEventAnnouncerViewDelegate> delegate = delegate_.lock()) ((*delegate).*method)(this);
}

void VXEventAnnouncerView::setPressed(bool pressed) {
    isPressed_ = pressed;
    announce(&VXEventAnnouncerViewDelegate::isPressedChanged);
}

void VXEventAnnouncerView::setInKeyWindow(bool inKeyWindow) {
    isInKeyWindow_ = inKeyWindow;
    announce(&VXEventAnnouncerViewDelegate::isInKeyWindowChanged);
}

void VXEventAnnouncerView::setHovered(bool hovered) {
    isHovered_ = hovered;
    announce(&VXEventAnnouncerViewDelegate::isHoveredChanged);
    // Runs after the announcement, so a cursor the delegate sets in its callback already applies
    // to this change.
    if (hoveredCusor_) setCursor(hovered ? *hoveredCusor_ : QCursor(Qt::ArrowCursor));
}

void VXEventAnnouncerView::replaceTrackingArea() {
    const TrackingAreaOptions options = kAreaOptions | (trackMouseMovedEvents_ ? tracking_area_option::mouseMoved : 0);
    trackingArea_ = areas_.replace(trackingArea_, isTrackingEnable_, options);
}

void VXEventAnnouncerView::setTrackMouseMovedEvents(bool track) {
    trackMouseMovedEvents_ = track;
    replaceTrackingArea();
}

void VXEventAnnouncerView::awakeFromNib() {
    isTrackingEnable_ = true;
    replaceTrackingArea();
}

void VXEventAnnouncerView::updateTrackingAreas() {
    // Only renews an area that exists; a resize or move must not start tracking by itself.
    if (trackingArea_) replaceTrackingArea();
    setHovered(isMouseOverView(this));
}

// The press is cleared before anything is announced, so a nested call from a delegate returns at
// once. The pointer is read before shouldSelect, whose handler may move or hide the view.
void VXEventAnnouncerView::finishPress() {
    if (!isPressed_) return;
    setPressed(false);
    const bool over = isMouseOverView(this);
    if (over) announce(&VXEventAnnouncerViewDelegate::shouldSelect);
    if (isHovered_ && !over) setHovered(false);
}

void VXEventAnnouncerView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return ColoredView::mousePressEvent(event);
    setPressed(true);
    ColoredView::mousePressEvent(event);
    // Placed after the base call because QWidget's default press handler ignores the event.
    event->accept();  // keeps the release coming here, wherever the pointer goes
}

void VXEventAnnouncerView::mouseReleaseEvent(QMouseEvent* event) {
    ColoredView::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton) finishPress();
}

void VXEventAnnouncerView::mouseEntered() { setHovered(true); }

void VXEventAnnouncerView::mouseExited() { setHovered(false); }

void VXEventAnnouncerView::mouseMoved() { setHovered(isMouseOverView(this)); }

void VXEventAnnouncerView::viewDidMoveToWindow() {
    // Follows a window the view moved to straight from another, whose key state would go stale.
    windowEvents_.observe(viewWindow(this));
    setInKeyWindow(::isInKeyWindow(this));
}

void VXEventAnnouncerView::userWindowDidResignKey(QWidget* window) {
    // The null test matters for a view without a window, where two null pointers would compare
    // equal. Another window's loss of key status leaves the hover alone.
    if (window && window == viewWindow(this)) setHovered(false);
    setInKeyWindow(::isInKeyWindow(this));
}

void VXEventAnnouncerView::userWindowDidBecomeKey(QWidget*) { setInKeyWindow(::isInKeyWindow(this)); }

void VXEventAnnouncerView::windowDidResize(QWidget*) { setHovered(isMouseOverView(this)); }

bool VXEventAnnouncerView::event(QEvent* event) {
    areas_.deliver(event);
    const bool handled = ColoredView::event(event);
    switch (event->type()) {
    case QEvent::ParentChange:
    case QEvent::Show:
        // Both a new parent and a first showing can put the view in another window; the tracker
        // keeps the reaction to real changes.
        if (windowChange_.changed(this)) viewDidMoveToWindow();
        break;
    case QEvent::Resize:
    case QEvent::Move: updateTrackingAreas(); break;
    default: break;
    }
    return handled;
}
