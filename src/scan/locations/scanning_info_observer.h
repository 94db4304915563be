#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class ObservableBoolean;

// What the scan model tells the shell about the scan in progress. The shell's scanning-state
// observer implements it; the model is the only writer of the scanning path.
class ScanningInfoObserver {
public:
    virtual ~ScanningInfoObserver() = default;
    // The path being scanned, or none once no scan runs.
    virtual void setScanningPath(const std::optional<std::string>& path) = 0;
    // True while a scanning path is set.
    virtual std::shared_ptr<ObservableBoolean> isScanning() const = 0;
};

enum class ScanningStateObserverState : std::int64_t {
    notScanning = 0,
    scanningOtherLocation = 1,
    scanningSelectedLocation = 2,
};

class ScanningStateSource;

class ScanningStateObserverListener {
public:
    virtual ~ScanningStateObserverListener() = default;
    // The listener reads the state (or the paths) from the observer.
    virtual void scanningStateChanged(ScanningStateSource& observer) = 0;
};

// The scanning state as the lists and menus read and follow it; the shell's scanning-state
// observer implements it. Listeners are held weakly and hear each change of the state once.
class ScanningStateSource {
public:
    virtual ~ScanningStateSource() = default;
    virtual ScanningStateObserverState state() const = 0;
    virtual std::shared_ptr<ObservableBoolean> isScanning() const = 0;
    virtual void add(const std::weak_ptr<ScanningStateObserverListener>& listener) = 0;
    virtual void remove(const ScanningStateObserverListener* listener) = 0;
};
