#pragma once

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
