/*
 * Tracks how access to each type has moved since the last capture. captureAccessBeforeRescan()
 * stores the cache's answers as a baseline; updateAvailability(), called from there and on cache
 * changes, weighs baseline against current answer, stores the result and tells the listeners.
 * mutex_ is released before the cacher or a listener is called, so a listener may call back into
 * the manager.
 */
#include "access/availability/scanning_access_manager.h"

#include "platform/dispatch.h"

// Passes cache changes on to the manager. It holds a plain reference, so the manager detaches it
// in its destructor.
class ScanningAccessManager::CacherListener : public AccessCacherListener {
public:
    explicit CacherListener(ScanningAccessManager& manager) : manager_(manager) {}
    void accessDidChange(AccessType type) override { manager_.updateAvailability(type); }

private:
    ScanningAccessManager& manager_;
};

ScanningAccessManager& ScanningAccessManager::shared() {
    static ScanningAccessManager manager;
    return manager;
}

ScanningAccessManager::ScanningAccessManager(std::unique_ptr<AccessCacher> cacher)
    : accessCacher_(std::move(cacher)),
      cacherListener_(std::make_shared<CacherListener>(*this)),
      alive_(std::make_shared<ScanningAccessManager*>(this)) {
    // The cacher keeps only a weak pointer, so cacherListener_ is what keeps the adapter alive.
    // Attaching it before the capture lets changes during the capture through.
    accessCacher_->setListener(cacherListener_);
    captureAccessBeforeRescan();
}

ScanningAccessManager::~ScanningAccessManager() { accessCacher_->setListener({}); }

void ScanningAccessManager::performRescan() {
    // Calling an empty std::function would throw, so without a block this does nothing.
    if (performRescanBlock_) performRescanBlock_();
}

bool ScanningAccessManager::isScanning() const {
    std::lock_guard guard(mutex_);
    return isScanning_;
}

void ScanningAccessManager::setIsScanning(bool scanning) {
    {
        std::lock_guard guard(mutex_);
        if (isScanning_ == scanning) return;
        isScanning_ = scanning;
    }
    listeners_.forEach([&](ScanningAccessManagerListener& l) { l.scanningAccessManagerDidChangeScanning(*this, scanning); });
    // Asks again instead of using `scanning`, because a listener may have started another scan
    // meanwhile.
    if (!isScanning()) scheduleFullDiskCheck();
}

void ScanningAccessManager::captureAccessBeforeRescan() {
    for (AccessType type : AccessType::allCases()) {
        // Read before locking, since a cache miss runs a live test that would hold up other
        // callers.
        const bool access = accessCacher_->hasCachedAccess(type);
        {
            std::lock_guard guard(mutex_);
            accessBeforeRescan_[type] = access;
        }
        updateAvailability(type);
    }
}

void ScanningAccessManager::scanDidStart() {
    // The capture comes first, so listeners told of the start already see availabilities measured
    // against the new baseline.
    captureAccessBeforeRescan();
    setIsScanning(true);
}

void ScanningAccessManager::scanDidFinish() { setIsScanning(false); }

ScanningAccessManager::Availability ScanningAccessManager::availability(AccessType type) const {
    std::lock_guard guard(mutex_);
    auto it = availabilityByType_.find(type);
    return it == availabilityByType_.end() ? Availability::unavailable : it->second;
}

ScanningAccessManager::Availability ScanningAccessManager::currentAvailability(AccessType type) const {
    bool before = false;
    {
        std::lock_guard guard(mutex_);
        auto it = accessBeforeRescan_.find(type);
        // A type that was never captured counts as not accessible before.
        before = it != accessBeforeRescan_.end() && it->second;
    }
    const bool now = accessCacher_->hasCachedAccess(type);
    if (before) return now ? Availability::available : Availability::lockedAfterScanStarted;
    return now ? Availability::grantedAfterScanStarted : Availability::unavailable;
}

void ScanningAccessManager::updateAvailability(AccessType type) {
    const Availability value = currentAvailability(type);
    bool changed = false;
    {
        std::lock_guard guard(mutex_);
        auto [it, inserted] = availabilityByType_.try_emplace(type, value);
        // try_emplace leaves an existing entry alone, so it->second is still the old value here. A
        // first value counts as a change.
        changed = inserted || it->second != value;
        it->second = value;
    }
    if (changed) {
        listeners_.forEach([&](ScanningAccessManagerListener& l) {
            l.scanningAccessManagerDidChangeAvailability(*this, type, value);
        });
    }
    if (type.isFullDisk()) scheduleFullDiskCheck();
}

void ScanningAccessManager::scheduleFullDiskCheck() {
    if (isScanning()) return;
    // The step may run after the manager is gone; the weak pointer has then expired and the step
    // does nothing.
    std::weak_ptr<ScanningAccessManager*> weak = alive_;
    platform::DispatchQueue::main().async([weak] {
        // Full disk access is at hand here for an owner that acts on it; nothing does yet.
        if (std::shared_ptr<ScanningAccessManager*> manager = weak.lock()) {
            [[maybe_unused]] const Availability fullDisk = (*manager)->availability(AccessType::fullDisk());
        }
    });
}
