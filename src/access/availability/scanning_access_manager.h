#pragma once

// ScanningAccessManager: for each AccessType, whether it was there when the current scan began
// and whether that changed since (granted or withdrawn after the start), over an AccessCacher.
// Nothing starts it yet; an owner may rescan through performRescan().
//
// - The availability of a type moves only when the cache sees a change (the application became
//   active) or a scan starts; scanDidStart() brings every type back to available or unavailable.
// - A comparison and the store that follows are one critical section (availability and
//   isScanning alike), so two updates never both report one change. Listeners (held weakly)
//   are told on the thread that caused the change, outside the lock.
// - After every update of full disk access and every end of a scan, a step on the main queue
//   looks at full disk access while no scan runs; it acts on nothing.

#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "access/availability/access_cacher.h"
#include "foundation/weak_delegates.h"

class ScanningAccessManagerListener;

class ScanningAccessManager {
public:
    enum class Availability : std::uint8_t {
        available = 0,
        unavailable = 1,
        grantedAfterScanStarted = 2,
        lockedAfterScanStarted = 3,
    };

    // Made on first use, from any thread.
    static ScanningAccessManager& shared();

    // Over the cacher given (tests); the shared one makes its own.
    explicit ScanningAccessManager(std::unique_ptr<AccessCacher> cacher = std::make_unique<AccessCacher>());
    ~ScanningAccessManager();
    ScanningAccessManager(const ScanningAccessManager&) = delete;
    ScanningAccessManager& operator=(const ScanningAccessManager&) = delete;

    AccessCacher& accessCacher() { return *accessCacher_; }
    WeakDelegates<ScanningAccessManagerListener>& listeners() { return listeners_; }

    void setPerformRescanBlock(std::function<void()> block) { performRescanBlock_ = std::move(block); }
    void performRescan();

    bool isScanning() const;
    void setIsScanning(bool scanning);

    void captureAccessBeforeRescan();
    void scanDidStart();
    void scanDidFinish();

    // The last computed availability; unavailable when none was.
    Availability availability(AccessType type) const;
    // Computed now from the captured and the cached access; not stored.
    Availability currentAvailability(AccessType type) const;
    void updateAvailability(AccessType type);
    void scheduleFullDiskCheck();

private:
    class CacherListener;

    std::unique_ptr<AccessCacher> accessCacher_;
    std::shared_ptr<CacherListener> cacherListener_;
    std::function<void()> performRescanBlock_;
    WeakDelegates<ScanningAccessManagerListener> listeners_;
    mutable std::mutex mutex_;  // guards the two tables and isScanning_
    std::unordered_map<AccessType, bool> accessBeforeRescan_;
    std::unordered_map<AccessType, Availability> availabilityByType_;
    bool isScanning_ = false;
    // Held weakly by the main-queue step.
    std::shared_ptr<ScanningAccessManager*> alive_;
};

class ScanningAccessManagerListener {
public:
    virtual ~ScanningAccessManagerListener() = default;
    virtual void scanningAccessManagerDidChangeScanning(ScanningAccessManager& manager, bool isScanning) = 0;
    virtual void scanningAccessManagerDidChangeAvailability(ScanningAccessManager& manager, AccessType type,
                                                            ScanningAccessManager::Availability availability) = 0;
};
