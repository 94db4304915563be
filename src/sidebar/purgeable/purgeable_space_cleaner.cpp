/*
 * Keeps the purgeable size of scanned volumes up to date and frees that space on request.
 * Estimates wait in a queue and run one at a time: updateNextVolume() starts one, and estimated()
 * applies its result and moves on to the next. A recovery runs in an operation of its own that
 * reports back here as its listener. New sizes go to the cleaner's listener to be shown, or
 * straight into the tree when nobody shows them. Work on other queues holds the cleaner weakly and
 * returns to the main thread before it touches the cleaner's state.
 */
#include "sidebar/purgeable/purgeable_space_cleaner.h"

#include <limits>
#include <utility>

#include "foundation/workspace_helpers.h"
#include "localization/alerts_localizable.h"
#include "scan/walk/purgeable_space_get_operation.h"
#include "sidebar/purgeable/ps_cleaner_alerts_manager.h"
#include "web/links/orx_link.h"

namespace {

using State = localization::DoCollectionCurrentOperationState;

// A folder is asked for its top parent directly, another item through its parent. Null for no
// item, for an item without a parent, and for a tree whose top is not a volume.
VolumeSystemItem* volumeRootOf(FileSystemItem* item) {
    if (!item) return nullptr;
    FolderSystemItem* folder = dynamic_cast<FolderSystemItem*>(item);
    if (!folder) folder = item->getParent();
    return folder ? dynamic_cast<VolumeSystemItem*>(folder->getTopParent()) : nullptr;
}

// The tree keeps signed sizes. A value above the signed maximum becomes that maximum; a plain cast
// would make it negative.
std::int64_t asSize(std::uint64_t bytes) {
    return bytes > std::uint64_t(std::numeric_limits<std::int64_t>::max()) ? std::numeric_limits<std::int64_t>::max()
                                                                            : std::int64_t(bytes);
}

}  // namespace

std::shared_ptr<PurgeableSpaceCleaner> PurgeableSpaceCleaner::make() { return make(Environment{}); }

std::shared_ptr<PurgeableSpaceCleaner> PurgeableSpaceCleaner::make(Environment environment) {
    auto cleaner = std::make_shared<PurgeableSpaceCleaner>(Private{}, std::move(environment));
    // Not done in the constructor: weak_from_this() is empty until make_shared has finished, and
    // the observers would never reach the cleaner.
    cleaner->observeApplication();
    return cleaner;
}

PurgeableSpaceCleaner::PurgeableSpaceCleaner(Private, Environment environment)
    : lastUpdateDate_(),
      service_(environment.service ? std::move(environment.service) : platform::PurgeableSpaceService::shared()),
      clock_(environment.clock ? std::move(environment.clock) : PurgeableSpaceClock::system()),
      center_(environment.center ? *environment.center : platform::NotificationCenter::defaultCenter()),
      folders_(std::move(environment.purgeableFolders)),
      target_(environment.target),
      urlOpener_(environment.urlOpener ? std::move(environment.urlOpener)
                                       : [](const QUrl& url) { VXWorkspace::openURL(url); }) {
    // Counting from creation holds back the first pass over the cached volumes until the minimal
    // interval has gone by.
    lastUpdateDate_ = clock_->now();
}

PurgeableSpaceCleaner::~PurgeableSpaceCleaner() = default;

void PurgeableSpaceCleaner::observeApplication() {
    std::weak_ptr<PurgeableSpaceCleaner> weak = weak_from_this();
    activeToken_ = center_.addObserver(kDidBecomeActive, nullptr, [weak](const platform::Notification&) {
        if (const auto cleaner = weak.lock()) cleaner->didBecomeActive();
    });
    resignToken_ = center_.addObserver(kDidResignActive, nullptr, [weak](const platform::Notification&) {
        if (const auto cleaner = weak.lock()) cleaner->didResignActive();
    });
}

void PurgeableSpaceCleaner::didBecomeActive() {
    // Dropping the old timer first leaves one at most, even after two activations in a row.
    timer_.reset();
    if (!isSupported()) return;
    std::weak_ptr<PurgeableSpaceCleaner> weak = weak_from_this();
    timer_ = clock_->scheduledTimer(platform::Seconds(kTimerInterval), [weak] {
        if (const auto cleaner = weak.lock()) cleaner->updatePurgeableSpaceForCachedVolumes();
    });
    // The timer first fires after a full interval, so a pass is also tried right away.
    updatePurgeableSpaceForCachedVolumes();
}

// Stops only the timer; an estimate already under way goes on.
void PurgeableSpaceCleaner::didResignActive() { timer_.reset(); }

void PurgeableSpaceCleaner::updatePurgeableSpaceForCachedVolumes() {
    // Volumes still waiting mean that an earlier round is not through, and another would only
    // queue them again.
    if (!isSupported() || !stack_.empty()) return;
    const PurgeableSpaceClock::TimePoint now = clock_->now();
    // Activations can follow each other quickly; a pass runs only when more than the minimal
    // interval has gone by since the last.
    if (now - lastUpdateDate_ <= platform::Seconds(kMinimalPassInterval)) return;
    lastUpdateDate_ = now;
    for (const auto& [path, root] : cachedVolumes_) stack_.push_back(root);
    updateNextVolume();
}

void PurgeableSpaceCleaner::startObserveFor(FileSystemItem* item) {
    // Caching would keep trees alive for estimates that never come.
    if (!isSupported()) return;
    // Keyed by path, so a new scan of the same volume replaces the old tree and lets it go.
    if (VolumeSystemItem* root = volumeRootOf(item)) cachedVolumes_[root->path()] = ItemRef<VolumeSystemItem>(root);
}

// Asks for an estimate of one volume without regard to the minimal interval, whether or not the
// volume is cached.
void PurgeableSpaceCleaner::updateValueFor(FileSystemItem* item) {
    if (!isSupported()) return;
    VolumeSystemItem* root = volumeRootOf(item);
    if (!root) return;
    // Must be read before the push below, which makes the queue non-empty. When an estimate is
    // running, its end picks up the new entry.
    const bool idle = stack_.empty() && !curGetOperation_;
    stack_.push_back(ItemRef<VolumeSystemItem>(root));
    if (idle) updateNextVolume();
}

// True only when a move, removal or copy has just ended: from moving to none, but not from moving
// to copying or from none to none.
bool PurgeableSpaceCleaner::needUpdatePurgeableSpaceWithOldState(State oldState, State newState) {
    return newState == State::none &&
           (oldState == State::moving || oldState == State::removing || oldState == State::copying);
}

// Starts the estimate of the first queued volume that has a purgeable item and skips those without
// one. With nothing left it clears the current operation and items, which releases their tree and
// marks the cleaner idle.
void PurgeableSpaceCleaner::updateNextVolume() {
    while (!stack_.empty()) {
        ItemRef<VolumeSystemItem> root = std::move(stack_.front());
        stack_.pop_front();
        FileSystemItem* item = root->purgeableSpaceItem();
        if (!item) continue;
        curRoot_ = std::move(root);
        curItem_ = ItemRef<FileSystemItem>(item);
        auto operation = std::make_shared<PurgeableSpaceGetOperation>(curRoot_->path(), service_);
        curGetOperation_ = operation;
        std::weak_ptr<PurgeableSpaceCleaner> weak = weak_from_this();
        // Serves only to recognise the operation later and is never dereferenced.
        const PurgeableSpaceGetOperation* identity = operation.get();
        operation->performWithCompletion([weak, identity](std::uint64_t estimate) {
            platform::DispatchQueue::main().async([weak, identity, estimate] {
                if (const auto cleaner = weak.lock()) cleaner->estimated(identity, estimate);
            });
        });
        return;
    }
    curGetOperation_.reset();
    curRoot_ = nullptr;
    curItem_ = nullptr;
}

void PurgeableSpaceCleaner::estimated(const PurgeableSpaceGetOperation* operation, std::uint64_t estimate) {
    // The result of an operation that has been replaced is dropped. It must not move the queue on,
    // as the newer operation does that itself.
    if (operation != curGetOperation_.get() || !curRoot_) return;
    // Copies of its own, because the members may change while the search below runs.
    ItemRef<VolumeSystemItem> root = curRoot_;
    ItemRef<FileSystemItem> item = curItem_;
    // The tree may have let the pseudo-item go while the estimate ran.
    auto* special = dynamic_cast<SpecialSystemItem*>(item.get());
    if (!special || root->purgeableSpaceItem() != item.get()) return updateNextVolume();
    const std::int64_t oldSize = item->gettotalsize();
    // An unchanged size needs no update. A negative old size equals no estimate, so it is always
    // replaced.
    if (oldSize >= 0 && std::uint64_t(oldSize) == estimate) return updateNextVolume();

    // Captures this plainly: it runs either within this call or under the locked pointer below.
    // The references to root and item keep the special item valid until then.
    const auto apply = [this, root, item, special, estimate](VanishedItems vanished) {
        auto result = std::make_shared<RecoveryResultObject>(*root, vanished.size, special, asSize(estimate), [] {});
        // The listener gets the change only when its selected volume shows this very item;
        // otherwise the size is set in one step.
        const bool onScreen = listener_ && listener_->purgeableSpaceCleanerRequestItemForSelectedVolume() == item.get();
        if (onScreen) listener_->purgeableSpaceCleanerNotifyAboutPerformRecovery(result, vanished.paths);
        else result->updateSizeWith(1.0);
        updateNextVolume();
    };
    // Only a fall can mean that files have gone: from 1000 to 300 the disk is searched, from 300
    // to 1000 the size is applied with nothing vanished.
    if (oldSize > 0 && asSize(estimate) < oldSize) {
        std::weak_ptr<PurgeableSpaceCleaner> weak = weak_from_this();
        searchVanishedItems(*root, [weak, apply](VanishedItems vanished) {
            if (const auto self = weak.lock()) apply(std::move(vanished));
        });
    } else {
        apply({});
    }
}

// The search object is made before the hop, so the background job receives it and not the tree's
// root. The callback runs later on the main thread, never within this call.
void PurgeableSpaceCleaner::searchVanishedItems(VolumeSystemItem& root, std::function<void(VanishedItems)> then) {
    auto search = std::make_shared<VanishedItemsSearch>(VanishedItemsSearch::take(root, purgeableFolders()));
    platform::DispatchQueue::global().async([search, then = std::move(then)]() mutable {
        VanishedItems vanished = search->find();
        platform::DispatchQueue::main().async(
            [vanished = std::move(vanished), then = std::move(then)]() mutable { then(std::move(vanished)); });
    });
}

std::vector<std::string> PurgeableSpaceCleaner::purgeableFolders() const {
    // A given but empty list is used as it is and does not fall back to the default folders.
    return folders_ ? *folders_ : VanishedItemsSearch::purgeableFolders();
}

void PurgeableSpaceCleaner::freeUpPurgeableSpace(SpecialSystemItem& item) {
    if (!isSupported()) return;
    // Kept for diskSpaceRecoveryDidFinish(), which gets only the new size and not the item.
    specialItem_ = ItemRef<SpecialSystemItem>(&item);
    if (target_ == 0) return startRecovery(item);
    if (!instructionUrl_) instructionUrl_ = ORXLink(ORXLink::purgeableSpaceInstruction).url();
    if (instructionUrl_ && urlOpener_) urlOpener_(*instructionUrl_);
}

void PurgeableSpaceCleaner::startRecovery(SpecialSystemItem& item) {
    if (!window_) return;
    if (isProcessing()) {
        PSCleanerAlertsManager::showAlert(window_, AlertsLocalizable::freeingUpPurgeableSpaceIsNotCompletedMessage());
        return;
    }
    const std::int64_t size = item.gettotalsize();
    // The pseudo-item has no name of its own: its path is its volume root's.
    const std::string path = item.getParent() ? item.getParent()->getFullPath() : item.getFullPath();
    currentRecoveryOperation_ =
        DiskSpaceRecoveryOperation::make(path, size > 0 ? std::uint64_t(size) : 0, window_, {service_, clock_});
    // The member is set before the start because, with the confirmation turned off, the start can
    // report back before it returns, and isProcessing() must then see this operation.
    currentRecoveryOperation_->start(weak_from_this());
}

// An operation stays in the member after it was refused or has ended, so its presence alone does
// not mean that one is running.
bool PurgeableSpaceCleaner::isProcessing() const {
    return currentRecoveryOperation_ && currentRecoveryOperation_->isProcessing();
}

void PurgeableSpaceCleaner::diskSpaceRecoveryDidStart() {
    if (listener_) listener_->purgeableSpaceCleanerStateChanged(true);
}

// Arrives on the operation's queue and does nothing there but pass on to the main thread. While
// the cleaner lives, each way out must lead to the completion, or the recovery would never end.
void PurgeableSpaceCleaner::diskSpaceRecoveryDidFinish(std::uint64_t newPurgeableSpace, std::function<void()> completion) {
    std::weak_ptr<PurgeableSpaceCleaner> weak = weak_from_this();
    platform::DispatchQueue::main().async([weak, newPurgeableSpace, completion = std::move(completion)] {
        const auto cleaner = weak.lock();
        if (!cleaner) return;
        const ItemRef<SpecialSystemItem> item = cleaner->specialItem_;
        auto* root = item ? dynamic_cast<VolumeSystemItem*>(item->getParent()) : nullptr;
        // With no volume root to update there is nothing to show, but the recovery still has to
        // end.
        if (!root) return completion();
        // Keeps the root alive while the search runs in the background.
        const ItemRef<VolumeSystemItem> held(root);
        cleaner->searchVanishedItems(*root, [weak, held, item, newPurgeableSpace, completion](VanishedItems vanished) {
            const auto cleaner = weak.lock();
            if (!cleaner) return;
            // The result carries the completion, so a listener that shows the change decides when
            // the recovery ends.
            auto result = std::make_shared<RecoveryResultObject>(*held, vanished.size, item.get(),
                                                                 asSize(newPurgeableSpace), completion);
            if (cleaner->listener_) {
                cleaner->listener_->purgeableSpaceCleanerNotifyAboutPerformRecovery(result, vanished.paths);
            } else {
                // Nobody animates it: the sizes change at once and the recovery ends.
                result->updateSizeWith(1.0);
                completion();
            }
        });
    });
}

// Also reached when the system's recovery fails, in which case no result came before it.
void PurgeableSpaceCleaner::diskSpaceRecoveryDidEnd() {
    if (listener_) listener_->purgeableSpaceCleanerStateChanged(false);
}
