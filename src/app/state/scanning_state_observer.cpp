/*
 * Derives the state from two optional paths: each setter stores its path and recomputes, and
 * setState() drops repeats before it tells listeners.
 */
#include "app/state/scanning_state_observer.h"

std::shared_ptr<ScanningStateObserver> ScanningStateObserver::create() {
    auto observer = std::make_shared<ScanningStateObserver>(Private{});
    // Not possible in the constructor: a weak reference exists only once a shared_ptr owns the
    // object.
    observer->isScanning_->addWithListener(std::weak_ptr<ObservableBooleanListener>(observer));
    return observer;
}

ScanningStateObserver::ScanningStateObserver(Private) {}

ScanningStateObserver::~ScanningStateObserver() {
    isScanning_->removeWithListener(static_cast<const ObservableBooleanListener*>(this));
}

void ScanningStateObserver::setScanningPath(const std::optional<std::string>& path) {
    // Stored before the flag changes, since the flag's listener compares this path.
    scanningPath_ = path;
    isScanning_->setValue(scanningPath_.has_value());
    // Needed when one path replaces another: the flag stays true then, yet the comparison may turn
    // out differently.
    recomputeState();
}

void ScanningStateObserver::setSelectedVolumePath(const std::optional<std::string>& path) {
    selectedVolumePath_ = path;
    recomputeState();
}

void ScanningStateObserver::setState(ScanningStateObserverState state) {
    if (state == state_) return;
    state_ = state;
    listeners_.forEach([this](ScanningStateObserverListener& listener) { listener.scanningStateChanged(*this); });
}

void ScanningStateObserver::recomputeState() {
    if (!isScanning_->value()) {
        setState(ScanningStateObserverState::notScanning);
        return;
    }
    setState(scanningPath_ == selectedVolumePath_ ? ScanningStateObserverState::scanningSelectedLocation
                                                  : ScanningStateObserverState::scanningOtherLocation);
}
