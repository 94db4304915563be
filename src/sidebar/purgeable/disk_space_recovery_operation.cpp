/*
 * Frees purgeable space on one volume: it asks the user, starts the recovery, then keeps reading
 * the service's estimate until it differs from the size known at the start. The listener gets the
 * new estimate together with a closure, and the operation ends when the listener runs that
 * closure. The callbacks hold the operation weakly, so once its owner lets go of it the remaining
 * steps do nothing.
 */
#include "sidebar/purgeable/disk_space_recovery_operation.h"

#include <utility>

#include "foundation/text/styled_text_bridge_core.h"
#include "localization/alerts_localizable.h"
#include "sidebar/purgeable/ps_cleaner_alerts_manager.h"

// The operation has to be owned by a shared_ptr, since weak_from_this() gives an empty pointer
// otherwise. The Private argument keeps other code from constructing it directly.
std::shared_ptr<DiskSpaceRecoveryOperation> DiskSpaceRecoveryOperation::make(std::string volumePath,
                                                                              std::uint64_t initialPurgeableSpace,
                                                                              QObject* window, Environment environment) {
    return std::make_shared<DiskSpaceRecoveryOperation>(Private{}, std::move(volumePath), initialPurgeableSpace, window,
                                                        std::move(environment));
}

DiskSpaceRecoveryOperation::DiskSpaceRecoveryOperation(Private, std::string volumePath,
                                                       std::uint64_t initialPurgeableSpace, QObject* window,
                                                       Environment environment)
    : volumePath_(std::move(volumePath)),
      initialPurgeableSpace_(initialPurgeableSpace),
      window_(window),
      dispathQueue_(platform::DispatchQueue::serial(kQueueLabel)),
      service_(environment.service ? std::move(environment.service) : platform::PurgeableSpaceService::shared()),
      clock_(environment.clock ? std::move(environment.clock) : PurgeableSpaceClock::system()) {}

// If the user declines, nothing starts and the listener is not called.
void DiskSpaceRecoveryOperation::start(std::weak_ptr<DiskSpaceRecoveryOperationListener> listener) {
    listener_ = std::move(listener);
    std::weak_ptr<DiskSpaceRecoveryOperation> weak = weak_from_this();
    PSCleanerAlertsManager::showConfirmAlertIfNeed(window_, volumePath_, initialPurgeableSpace_, [weak](bool confirmed) {
        if (const auto operation = weak.lock(); operation && confirmed) operation->startDiskSpaceRecovery();
    });
}

void DiskSpaceRecoveryOperation::startDiskSpaceRecovery() {
    const std::optional<std::int64_t> capacity = service_->availableCapacity(volumePath_);
    // This return comes before isProcessing_ is set, so the listener hears neither a start nor an
    // end.
    if (!capacity) {
        PSCleanerAlertsManager::showAlert(window_, AlertsLocalizable::undefinedVolumeFreeSizeMessage());
        return;
    }
    // The request covers the free space plus the purgeable space: 500 free and 300 purgeable ask
    // for 800. A capacity of zero or less adds nothing, as a negative value cast to unsigned would
    // become huge.
    const std::uint64_t amount =
        *capacity > 0 ? initialPurgeableSpace_ + static_cast<std::uint64_t>(*capacity) : initialPurgeableSpace_;
    // Set before the listener is told, so it already finds the operation processing.
    isProcessing_ = true;
    if (const auto listener = listener_.lock()) listener->diskSpaceRecoveryDidStart();

    std::weak_ptr<DiskSpaceRecoveryOperation> weak = weak_from_this();
    service_->startRecovery(volumePath_, amount, dispathQueue_, [weak](std::optional<std::string> error) {
        const auto operation = weak.lock();
        if (!operation) return;
        if (error) {
            // The failure ends in an alert, so it moves to the main queue first. The operation is
            // looked up again there, as it may be gone by then.
            platform::DispatchQueue::main().async([weak, message = *error] {
                if (const auto operation = weak.lock()) operation->recoveryFailed(message);
            });
            return;
        }
        // No error does not yet mean the space is free, so the first look at the estimate waits
        // one interval.
        operation->clock_->after(operation->dispathQueue_, platform::Seconds(kCheckInterval), [weak] {
            if (const auto operation = weak.lock()) operation->didFinishDiskSpaceRecovery();
        });
    });
}

void DiskSpaceRecoveryOperation::didFinishDiskSpaceRecovery() {
    const std::uint64_t estimate = service_->recoveryEstimate(volumePath_);
    std::weak_ptr<DiskSpaceRecoveryOperation> weak = weak_from_this();
    // An unchanged estimate means nothing has shown up yet, and the same check is set again for
    // one interval later.
    if (estimate == initialPurgeableSpace_) {
        clock_->after(dispathQueue_, platform::Seconds(kCheckInterval), [weak] {
            if (const auto operation = weak.lock()) operation->didFinishDiskSpaceRecovery();
        });
        return;
    }
    // A grown estimate (the initial size was stale, or space came back meanwhile) freed nothing.
    const std::uint64_t freed = estimate < initialPurgeableSpace_ ? initialPurgeableSpace_ - estimate : 0;
    // With 300 at the start, an estimate of 120 counts as 180 freed and one of 350 as 0.
    // finished() runs when and where the listener calls the closure; without a listener nobody
    // would call it, so the work stops here.
    const auto listener = listener_.lock();
    if (!listener) return;
    listener->diskSpaceRecoveryDidFinish(estimate, [weak, freed] {
        if (const auto operation = weak.lock()) operation->finished(freed);
    });
}

void DiskSpaceRecoveryOperation::recoveryFailed(const std::string& message) {
    // The system's text may name files: it shows literally.
    PSCleanerAlertsManager::showAlert(window_, StyledTextBridgeCore::prepareString(message));
    isProcessing_ = false;
    if (const auto listener = listener_.lock()) listener->diskSpaceRecoveryDidEnd();
}

// The listener hears of the end before the result is shown, and isProcessing_ is already false by
// then.
void DiskSpaceRecoveryOperation::finished(std::uint64_t freedSize) {
    isProcessing_ = false;
    if (const auto listener = listener_.lock()) listener->diskSpaceRecoveryDidEnd();
    PSCleanerAlertsManager::showRecoveryResult(window_, freedSize);
}
