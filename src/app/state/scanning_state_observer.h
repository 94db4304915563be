#pragma once

// Whether a scan runs, and whether it is the scan of the location selected in the sidebar: the
// one answer the diagram, the lists and the right panel share. The model writes the scanning
// path, the main window controller the selected location; listeners hear each change of the
// three-valued state once. Main thread only; the listener list guards itself.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "foundation/observable_boolean.h"
#include "foundation/weak_delegates.h"
#include "scan/locations/scanning_info_observer.h"

class ScanningStateObserver : public ScanningInfoObserver,
                              public ScanningStateSource,
                              public ObservableBooleanListener,
                              public std::enable_shared_from_this<ScanningStateObserver> {
    struct Private {};

public:
    // Listens to its own `isScanning`, so it lives in a std::shared_ptr.
    static std::shared_ptr<ScanningStateObserver> create();
    explicit ScanningStateObserver(Private);
    ~ScanningStateObserver() override;

    // True exactly while a scanning path is set; also the model's scanning flag.
    std::shared_ptr<ObservableBoolean> isScanning() const override { return isScanning_; }

    const std::optional<std::string>& scanningPath() const { return scanningPath_; }
    void setScanningPath(const std::optional<std::string>& path) override;
    const std::optional<std::string>& selectedVolumePath() const { return selectedVolumePath_; }
    void setSelectedVolumePath(const std::optional<std::string>& path);

    ScanningStateObserverState state() const override { return state_; }
    // Tells every listener when the value differs from the one before.
    void setState(ScanningStateObserverState state);

    void add(const std::weak_ptr<ScanningStateObserverListener>& listener) override { listeners_.add(listener); }
    void remove(const ScanningStateObserverListener* listener) override { listeners_.remove(listener); }

    void observableBooleanValueChanged(const ObservableBoolean& sender) override { recomputeState(); }

private:
    void recomputeState();

    WeakDelegates<ScanningStateObserverListener> listeners_;
    std::shared_ptr<SimpleObservableBoolean> isScanning_ = std::make_shared<SimpleObservableBoolean>(false);
    std::optional<std::string> scanningPath_;
    std::optional<std::string> selectedVolumePath_;
    ScanningStateObserverState state_ = ScanningStateObserverState::notScanning;
};
