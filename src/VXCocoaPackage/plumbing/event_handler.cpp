/*
 * Adds and removes one local event monitor; the stored token doubles as the mark that it exists.
 * The monitor's closure looks the listener up for each event and passes its verdict back.
 */
#include "VXCocoaPackage/plumbing/event_handler.h"

std::shared_ptr<VXEventHandlerImpl> VXEventHandlerImpl::make(EventTypeMask matchingEvents) {
    // Plain new, since make_shared cannot reach the private constructor.
    return std::shared_ptr<VXEventHandlerImpl>(new VXEventHandlerImpl(matchingEvents));
}

VXEventHandlerImpl::~VXEventHandlerImpl() {
    if (eventMonitorHadler_) LocalEventMonitors::removeMonitor(*eventMonitorHadler_);
}

void VXEventHandlerImpl::activate() {
    if (!eventMonitorHadler_) {
        // shared_from_this needs an existing shared owner, which make() guarantees. A captured raw
        // pointer would not keep the handler alive.
        std::shared_ptr<VXEventHandlerImpl> self = shared_from_this();
        eventMonitorHadler_ = LocalEventMonitors::addLocalMonitorForEventsMatchingMask(
            matchingEvents_, [self](const LocalEvent& event) {
                // Held for the call: a listener that goes meanwhile is not destroyed under it.
                if (std::shared_ptr<VXEventHandlerListener> listener = self->listener_.lock()) {
                    return listener->handleEvent(event);
                }
                return EventFate::pass;
            });
    }
    isActive_ = true;
}

void VXEventHandlerImpl::deactivate() {
    if (eventMonitorHadler_) {
        LocalEventMonitors::removeMonitor(*eventMonitorHadler_);
        eventMonitorHadler_.reset();
    }
    isActive_ = false;
}
