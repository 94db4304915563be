#include "VXCommonCocoaControls/disk_access/timer/vx_disk_access_timer.h"

#include "foundation/permission_state.h"
#include "platform/dispatch.h"

VXDiskAccessTimer::VXDiskAccessTimer(double interval) : shared_(std::make_shared<Shared>()) {
    shared_->owner = this;
    std::weak_ptr<Shared> weakShared = shared_;
    timer_ = std::make_unique<VXTimer>(
        [weakShared] {
            if (std::shared_ptr<Shared> shared = weakShared.lock()) {
                if (shared->owner) shared->owner->checkAccess();
            }
        },
        interval);
}

VXDiskAccessTimer::~VXDiskAccessTimer() {
    // First the timer, which waits for a running tick; a report being delivered sees no owner.
    timer_.reset();
    shared_->owner = nullptr;
    shared_.reset();
}

void VXDiskAccessTimer::start() {
    if (timer_->isRunning()) return;
    shared_->generation.fetch_add(1);
    shared_->reported.store(false);
    timer_->start();
}

void VXDiskAccessTimer::stop() {
    if (!timer_->isRunning()) return;
    shared_->generation.fetch_add(1);
    timer_->stop();
}

bool VXDiskAccessTimer::checkAccess() {
    if (!SecurityAndPrivacyAccessManager::hasAccess(SecuryAndPrivacyPermissionType::fullDisk)) return false;
    const std::uint64_t generation = shared_->generation.load();
    if (shared_->reported.exchange(true)) return true;
    std::weak_ptr<Shared> weakShared = shared_;
    platform::DispatchQueue::main().async([weakShared, generation] {
        // The owner lives and dies on the main thread: while the shared part is there, so is it.
        std::shared_ptr<Shared> shared = weakShared.lock();
        if (!shared || !shared->owner || generation != shared->generation.load()) return;
        VXDiskAccessTimer* owner = shared->owner;
        if (std::shared_ptr<VXDiskAccessTimerDelegate> delegate = owner->delegate_.lock()) {
            delegate->diskAccessTimerDidDetectAccess();
        }
        // The delegate may have closed its dialog, and this timer with it.
        if (shared->owner) owner->stop();
    });
    return true;
}

