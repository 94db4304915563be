#pragma once

// Keeps the purgeable-space pseudo-item of every volume tree the diagram has shown up to date,
// and frees that space on the user's request.
//
// - One cleaner per main window; the diagram controller makes it, is its listener, gives it the
//   window and every root it shows. The listener is a plain pointer its owner clears before it
//   goes.
// - While the application is active a 300 s timer re-estimates the cached volumes, a pass at
//   most once per 120 s; a finished move, remove or copy re-estimates the volume on screen.
//   Estimates run one at a time, first in, first out.
// - On Linux: the system keeps no purgeable space, so nothing is cached, timed or estimated and
//   requests to free space do nothing.
// - Main thread: every field and every listener call. Estimates and recoveries report on their
//   own queues and hop back here; the tree is read here only (the vanished-items search copies
//   what it tests). Callbacks hold the cleaner weakly.

#include <QObject>
#include <QPointer>
#include <QUrl>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "localization/collection_text_choices.h"
#include "platform/notification_center.h"
#include "platform/purgeable_space.h"
#include "scan/tree/recovery_result.h"
#include "scan/tree/volume_system_item.h"
#include "sidebar/purgeable/disk_space_recovery_operation.h"
#include "sidebar/purgeable/purgeable_space_clock.h"
#include "sidebar/purgeable/vanished_items_search.h"

class PurgeableSpaceGetOperation;

// Main thread.
class PurgeableSpaceCleanerListener {
public:
    virtual ~PurgeableSpaceCleanerListener() = default;
    // True when a recovery has started, false when it has ended (done or failed).
    virtual void purgeableSpaceCleanerStateChanged(bool processing) = 0;
    // New sizes for a volume's pseudo-items, to be played with the cut animation, and the paths
    // of items gone from disk; the listener calls the result's completion when it has ended.
    virtual void purgeableSpaceCleanerNotifyAboutPerformRecovery(std::shared_ptr<RecoveryResultObject> result,
                                                                 const std::vector<std::string>& cleanedFilePaths) = 0;
    // The purgeable pseudo-item of the volume root on screen; none when no volume root shows.
    virtual FileSystemItem* purgeableSpaceCleanerRequestItemForSelectedVolume() const = 0;
};

class PurgeableSpaceCleaner : public DiskSpaceRecoveryOperationListener,
                              public std::enable_shared_from_this<PurgeableSpaceCleaner> {
    struct Private {};

public:
    static constexpr double kTimerInterval = 300;
    static constexpr double kMinimalPassInterval = 120;
    static constexpr const char* kDidBecomeActive = "applicationActivated";
    static constexpr const char* kDidResignActive = "applicationIsDeactivating";

    // What the cleaner runs on; tests give their own. None: the shared service, the system's
    // clock, the default centre, the seven folders, the build's target, the desktop's browser.
    struct Environment {
        std::shared_ptr<platform::PurgeableSpaceService> service;
        std::shared_ptr<PurgeableSpaceClock> clock;
        platform::NotificationCenter* center = nullptr;
        std::optional<std::vector<std::string>> purgeableFolders;
        // 0 frees the space here; the other builds open the instruction page instead.
        int target = 0;
        std::function<void(const QUrl&)> urlOpener;
    };

    static std::shared_ptr<PurgeableSpaceCleaner> make();
    static std::shared_ptr<PurgeableSpaceCleaner> make(Environment environment);
    PurgeableSpaceCleaner(Private, Environment environment);
    ~PurgeableSpaceCleaner() override;
    PurgeableSpaceCleaner(const PurgeableSpaceCleaner&) = delete;
    PurgeableSpaceCleaner& operator=(const PurgeableSpaceCleaner&) = delete;

    PurgeableSpaceCleanerListener* listener() const { return listener_; }
    void setListener(PurgeableSpaceCleanerListener* listener) { listener_ = listener; }
    QObject* window() const { return window_; }
    void setWindow(QObject* window) { window_ = window; }
    SpecialSystemItem* specialItem() const { return specialItem_.get(); }
    void setSpecialItem(SpecialSystemItem* item) { specialItem_ = ItemRef<SpecialSystemItem>(item); }

    bool isSupported() const { return service_->isSupported(); }

    void didBecomeActive();
    void didResignActive();
    // One periodic pass.
    void updatePurgeableSpaceForCachedVolumes();
    // Keeps the item's volume root (a folder scan's tree is ignored).
    void startObserveFor(FileSystemItem* item);
    // Re-estimates the item's volume.
    void updateValueFor(FileSystemItem* item);
    // Whether an operation of the collection that has just ended changed what a volume holds:
    // a move, remove or copy ended (freeing purgeable space ending does not count).
    static bool needUpdatePurgeableSpaceWithOldState(localization::DoCollectionCurrentOperationState oldState,
                                                     localization::DoCollectionCurrentOperationState newState);
    // The user's request on the purgeable-space pseudo-item.
    void freeUpPurgeableSpace(SpecialSystemItem& item);
    bool isProcessing() const;

    // ---- DiskSpaceRecoveryOperationListener ----
    void diskSpaceRecoveryDidStart() override;
    void diskSpaceRecoveryDidFinish(std::uint64_t newPurgeableSpace, std::function<void()> completion) override;
    void diskSpaceRecoveryDidEnd() override;

    // For tests and the diagram: what is waiting and in flight.
    std::size_t stackSize() const { return stack_.size(); }
    bool hasCurGetOperation() const { return curGetOperation_ != nullptr; }
    bool isTimerScheduled() const { return timer_ != nullptr; }
    const std::map<std::string, ItemRef<VolumeSystemItem>>& cachedVolumes() const { return cachedVolumes_; }
    const std::shared_ptr<DiskSpaceRecoveryOperation>& currentRecoveryOperation() const {
        return currentRecoveryOperation_;
    }

private:
    void observeApplication();
    void updateNextVolume();
    void estimated(const PurgeableSpaceGetOperation* operation, std::uint64_t estimate);
    // Takes what the search tests here, tests it on a pool queue and comes back here with it.
    void searchVanishedItems(VolumeSystemItem& root, std::function<void(VanishedItems)> then);
    void startRecovery(SpecialSystemItem& item);
    std::vector<std::string> purgeableFolders() const;

    PurgeableSpaceCleanerListener* listener_ = nullptr;
    QPointer<QObject> window_;
    std::unique_ptr<PurgeableSpaceClock::Timer> timer_;
    PurgeableSpaceClock::TimePoint lastUpdateDate_;
    std::deque<ItemRef<VolumeSystemItem>> stack_;
    std::shared_ptr<PurgeableSpaceGetOperation> curGetOperation_;
    // The root and pseudo-item of the estimate in flight.
    ItemRef<VolumeSystemItem> curRoot_;
    ItemRef<FileSystemItem> curItem_;
    std::map<std::string, ItemRef<VolumeSystemItem>> cachedVolumes_;
    ItemRef<SpecialSystemItem> specialItem_;
    std::shared_ptr<DiskSpaceRecoveryOperation> currentRecoveryOperation_;
    std::optional<QUrl> instructionUrl_;

    std::shared_ptr<platform::PurgeableSpaceService> service_;
    std::shared_ptr<PurgeableSpaceClock> clock_;
    platform::NotificationCenter& center_;
    std::optional<std::vector<std::string>> folders_;
    int target_;
    std::function<void(const QUrl&)> urlOpener_;
    platform::ObserverToken activeToken_;
    platform::ObserverToken resignToken_;
};
