#pragma once

// An object's watch over the application's own input of a few kinds while it is switched on,
// deciding for each event whether the application goes on to process it.
//
// - The handler wraps one local event monitor (local_event_monitor.h). activate() adds it;
//   activating an active handler keeps the one monitor it has. deactivate() removes it and may be
//   called any number of times.
// - The listener is held weakly and read afresh for each event: an event that arrives with no
//   listener, or after the listener went, passes on unchanged.
// - While active the monitor holds the handler, so the handler lives at least until deactivate();
//   destroying it otherwise does what deactivate() does.
// - Clients pass the mask 5122: left mouse down, key down and modifier flags changed.

#include <memory>
#include <optional>

#include "VXCocoaPackage/plumbing/local_event_monitor.h"

class VXEventHandlerListener {
public:
    virtual ~VXEventHandlerListener() = default;
    // pass: the application goes on with the event; swallow: it is dropped.
    virtual EventFate handleEvent(const LocalEvent& event) = 0;
};

class VXEventHandler {
public:
    virtual ~VXEventHandler() = default;
    virtual std::weak_ptr<VXEventHandlerListener> listener() const = 0;
    virtual void setListener(std::weak_ptr<VXEventHandlerListener> listener) = 0;
    virtual bool isActive() const = 0;
    virtual void activate() = 0;
    virtual void deactivate() = 0;
};

class VXEventHandlerImpl : public VXEventHandler, public std::enable_shared_from_this<VXEventHandlerImpl> {
public:
    static constexpr EventTypeMask kClientMask = 5122;

    // Made shared: the active monitor holds the handler.
    static std::shared_ptr<VXEventHandlerImpl> make(EventTypeMask matchingEvents);
    ~VXEventHandlerImpl() override;

    std::weak_ptr<VXEventHandlerListener> listener() const override { return listener_; }
    void setListener(std::weak_ptr<VXEventHandlerListener> listener) override { listener_ = std::move(listener); }
    bool isActive() const override { return isActive_; }
    const std::optional<LocalEventMonitorToken>& eventMonitorHadler() const { return eventMonitorHadler_; }
    EventTypeMask matchingEvents() const { return matchingEvents_; }

    void activate() override;
    void deactivate() override;

private:
    explicit VXEventHandlerImpl(EventTypeMask matchingEvents) : matchingEvents_(matchingEvents) {}

    std::weak_ptr<VXEventHandlerListener> listener_;
    std::optional<LocalEventMonitorToken> eventMonitorHadler_;
    bool isActive_ = false;
    const EventTypeMask matchingEvents_;
};
