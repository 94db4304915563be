/*
 * Turns a widget's Enter, Leave and MouseMove events into calls on the owner. An event passes from
 * deliver through deliveryFor to wanting, which counts the installed areas that ask for that kind
 * and pass isActive. Activity is judged afresh for each event, so a change of key window or focus
 * needs no reinstalling. The list of areas also decides the widget's mouse tracking, which add and
 * remove adjust.
 */
#include "VXCocoaPackage/plumbing/tracking_area.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QWidget>

#include <algorithm>

#include "VXCocoaPackage/plumbing/key_window.h"

namespace opt = tracking_area_option;

std::shared_ptr<const TrackingArea> TrackingAreas::make(QRectF rect, TrackingAreaOptions options) {
    return std::make_shared<const TrackingArea>(TrackingArea{rect, options});
}

void TrackingAreas::add(std::shared_ptr<const TrackingArea> area) {
    // Areas are compared by pointer: adding the same one twice is ignored, but two separate areas
    // with equal contents both stay and both deliver.
    if (!area || std::find(areas_.begin(), areas_.end(), area) != areas_.end()) return;
    areas_.push_back(std::move(area));
    // Read through back(), since `area` was moved from just above.
    if (view_ && (areas_.back()->options & opt::mouseMoved)) view_->setMouseTracking(true);
}

void TrackingAreas::remove(const std::shared_ptr<const TrackingArea>& area) {
    std::erase(areas_, area);
    // Checked after the erase, so tracking stays on while another remaining area still asks for
    // moves.
    const bool moves = std::any_of(areas_.begin(), areas_.end(), [](auto& a) { return a->options & opt::mouseMoved; });
    if (view_ && !moves) view_->setMouseTracking(false);
}

std::shared_ptr<const TrackingArea> TrackingAreas::replace(const std::shared_ptr<const TrackingArea>& current,
                                                           bool makeNew, TrackingAreaOptions options) {
    if (current) remove(current);
    if (!makeNew) return current;
    // The rectangle is a snapshot of the current bounds; after a resize it stays as it was until
    // replace runs again.
    std::shared_ptr<const TrackingArea> area = make(view_ ? QRectF(view_->rect()) : QRectF(), options);
    add(area);
    return area;
}

// One satisfied condition is enough, and an area with no active option is never active. Options
// 0x21 need the key window, 0x81 need nothing.
bool TrackingAreas::isActive(const TrackingArea& area) const {
    if (area.options & opt::activeAlways) return true;
    if ((area.options & opt::activeInKeyWindow) && isInKeyWindow(view_)) return true;
    if ((area.options & opt::activeInActiveApp) && QGuiApplication::applicationState() == Qt::ApplicationActive) return true;
    if ((area.options & opt::activeWhenFirstResponder) && view_ && view_->hasFocus()) return true;
    return false;
}

int TrackingAreas::wanting(Kind kind) const {
    // Entering and leaving share one bit, so 0x81 counts for both but not for moves, while 0x83
    // counts for all three kinds.
    const TrackingAreaOptions wanted = kind == Kind::moved ? opt::mouseMoved : opt::mouseEnteredAndExited;
    return int(std::count_if(areas_.begin(), areas_.end(),
                             [&](const auto& a) { return (a->options & wanted) && isActive(*a); }));
}

TrackingAreas::Delivery TrackingAreas::deliveryFor(const QEvent* event) const {
    switch (event->type()) {
    case QEvent::Enter: return {Kind::entered, wanting(Kind::entered)};
    case QEvent::Leave: return {Kind::exited, wanting(Kind::exited)};
    case QEvent::MouseMove:
        // A move with a button held is a drag, which no area here asks for.
        if (static_cast<const QMouseEvent*>(event)->buttons() != Qt::NoButton) return {};
        return {Kind::moved, wanting(Kind::moved)};
    default: return {};
    }
}

void TrackingAreas::deliver(const QEvent* event) const {
    // The count is fixed before the first call, so an owner that swaps its areas in a callback
    // doesn't change how many calls follow.
    const Delivery delivery = deliveryFor(event);
    if (!owner_) return;
    for (int i = 0; i < delivery.count; ++i) {
        switch (delivery.kind) {
        case Kind::entered: owner_->mouseEntered(); break;
        case Kind::exited: owner_->mouseExited(); break;
        case Kind::moved: owner_->mouseMoved(); break;
        }
    }
}
