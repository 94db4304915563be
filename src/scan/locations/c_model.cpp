/*
 * Builds the location list from the mount table and runs walks on an operation queue.
 * StartWalkWithPath stops what is running, sets the start path, makes a fresh root and queues the
 * walk, which later calls back into updateprogress, walkfinished or walkcanceled. Those compare
 * the walk with currentWalk_ before forget clears it, and that comparison keeps a superseded walk
 * from posting anything. The start path doubles as the observer's scanning mark, and updatePath
 * takes it away once the queue has drained. Trees no longer wanted go to TreeReaper, while a walk
 * still running holds its own reference to its root.
 */
#include "scan/locations/c_model.h"

#include <algorithm>
#include <utility>

#include "foundation/display_name_cacher.h"
#include "foundation/observable_boolean.h"
#include "localization/radial_controller_localizable.h"
#include "platform/mounted_volumes.h"
#include "platform/notification_center.h"
#include "platform/operation_queue.h"
#include "platform/volume_media.h"
#include "scan/locations/location_queries.h"
#include "scan/locations/scanning_info_observer.h"
#include "scan/tree/special_system_item.h"
#include "scan/tree/tree_reaper.h"
#include "scan/locations/volume_item.h"
#include "scan/tree/volume_system_item.h"
#include "scan/walk/walk_operation.h"
#include "scan/walk/walker_file_system.h"

std::shared_ptr<CModel> CModel::create() { return initWithInfoObserver(nullptr); }

// The constructor is private, so std::make_shared could not reach it.
std::shared_ptr<CModel> CModel::initWithInfoObserver(std::shared_ptr<ScanningInfoObserver> observer) {
    return std::shared_ptr<CModel>(new CModel(std::move(observer)));
}

CModel::CModel(std::shared_ptr<ScanningInfoObserver> observer)
    : _scanningInfoObserver(std::move(observer)) {}

// Cancels first, then clears the start path so that the observer does not go on showing a scan.
// Completion blocks and the retry timer hold weak handles, so one that fires later finds no model
// and does nothing.
CModel::~CModel() {
    for (const auto& walk : walks_) walk->cancelWalking();
    if (asyncQueue) asyncQueue->cancelAllOperations();
    updatePathTimer_.cancel();
    setStartPath(std::nullopt);
    arrVolumes.clear();
    TreeReaper::release(std::move(mresultroot));
}

// An unchanged path returns early, so the observer hears of each change once.
void CModel::setStartPath(const std::optional<std::string>& path) {
    if (path == _startPath) return;
    _startPath = path;
    // The observer is called on a copy taken under the lock, after the lock is released, so it may
    // call back into the model without blocking on observerMutex_.
    if (auto observer = scanningInfoObserver()) observer->setScanningPath(path);
}

std::shared_ptr<ObservableBoolean> CModel::isScanning() const {
    auto observer = scanningInfoObserver();
    return observer ? observer->isScanning() : nullptr;
}

std::shared_ptr<ScanningInfoObserver> CModel::scanningInfoObserver() const {
    std::lock_guard guard(observerMutex_);
    return _scanningInfoObserver;
}

// The new observer is not told the present start path; it hears of the next change.
void CModel::setScanningInfoObserver(std::shared_ptr<ScanningInfoObserver> observer) {
    std::lock_guard guard(observerMutex_);
    _scanningInfoObserver = std::move(observer);
}

// ---- volumes ----

std::vector<std::string> CModel::mountedVolumePaths() const {
    return platform::MountedVolumes().volumePaths();
}

bool CModel::isSystemMTMFS(const std::string& path) const {
    auto mount = platform::MountedVolumes().mountAt(path);
    return mount && mount->fsType == "mtmfs";
}

// The mtmfs filter belongs to enumeration alone. A direct call of addVolumeAtPath lists such a
// volume all the same.
void CModel::checkIfValidVolumeAtPath(const std::string& path, VolumeList& list) {
    if (!isSystemMTMFS(path)) addVolumeAtPath(path, &list);
}

void CModel::enumerateVolumesInto(VolumeList& list) {
    for (const std::string& path : mountedVolumePaths()) checkIfValidVolumeAtPath(path, list);
}

// Replaces every location with a new object, so what was attached to the old ones is no longer
// reachable through the list; updateVolumesInfo is the way to refresh and keep them. An empty list
// is also reported as true.
bool CModel::enumerateVolumes() {
    arrVolumes.clear();
    enumerateVolumesInto(arrVolumes);
    return true;
}

std::shared_ptr<VolumeItem> CModel::addVolumeAtPath(const std::string& path, VolumeList* list) {
    platform::MountedVolumes volumes;
    std::optional<platform::MountEntry> mount = volumes.mountAt(path);
    if (!mount) return nullptr;
    const platform::VolumeMedia media = platform::readVolumeMedia(*mount, volumes.sources());
    // The snapshot mark is looked for in the display name, not in the whole path.
    if (DisplayNameCacher::vx_displayNameAtPath(path).find("@snap-") != std::string::npos) return nullptr;
    const std::string name = volumeName(path, media);
    // A dead network mount answers nothing in time and is left out until it answers again.
    const platform::FileSystemSizes sizes =
        LocationQueries::shared().sizes(volumes, path).value_or(platform::FileSystemSizes{});
    // Both values must be zero for the volume to be dropped: one with size 0 and 10 bytes free
    // stays in the list.
    if (sizes.size == 0 && sizes.free == 0) return nullptr;

    std::shared_ptr<VolumeItem> item =
        VolumeItem::initWithPath(path, name, sizes.size, sizes.free, sizes.nodes);
    item->setRemovable(media.removable);
    item->setWriteble(media.writable);
    item->setUnmountable(media.unmountable);
    // The mount's type is a fallback and does not replace a kind the item already has.
    if (!item->DAVolumeKind()) item->setDAVolumeKind(mount->fsType);
    (list ? *list : arrVolumes).push_back(item);
    return item;
}

std::string CModel::volumeName(const std::string& mountPoint, const platform::VolumeMedia& media) {
    return media.label ? *media.label : DisplayNameCacher::vx_displayNameAtPath(mountPoint);
}

// Reads the volumes into a separate list and compares it with the known one position by position,
// which relies on both being enumerated in the same order.
bool CModel::updateVolumesInfo() {
    VolumeList fresh;
    enumerateVolumesInto(fresh);
    // Mounts and unmounts come through their own notifications.
    if (fresh.size() != arrVolumes.size()) return false;
    bool changed = false;
    for (std::size_t i = 0; i < fresh.size(); ++i) {
        const std::shared_ptr<VolumeItem>& old = arrVolumes[i];
        const std::shared_ptr<VolumeItem>& now = fresh[i];
        if (!old || !now) return false;
        if (!old->isEqual(*now)) {
            // The old location stays, so its scanned root survives.
            old->setPropsFrom(*now);
            changed = true;
        }
    }
    return changed;
}

void CModel::removeVolFromList(const std::string& path) {
    auto it = std::find_if(arrVolumes.begin(), arrVolumes.end(),
                           [&](const auto& volume) { return volume && volume->getPath() == path; });
    if (it != arrVolumes.end()) arrVolumes.erase(it);
}

// No path gives no item, and a path with an extra trailing slash does not match.
std::shared_ptr<VolumeItem> CModel::getVolumeItemWithPath(const std::optional<std::string>& path) const {
    if (!path) return nullptr;
    for (const auto& volume : arrVolumes) {
        if (volume && volume->getPath() == *path) return volume;
    }
    return nullptr;
}

// ---- walks ----

void CModel::initRootItem() {
    const std::string path = _startPath.value_or("");
    initRootItemAt(path, getVolumeItemWithPath(path));
}

void CModel::initRootItemAt(const std::string& path, const std::shared_ptr<VolumeItem>& volume) {
    // The old tree is let go before the new root is made. A walk that still works on it is not
    // disturbed, as it has its own reference.
    TreeReaper::release(std::move(mresultroot));
    if (volume) {
        // Total and free size are stored in the root, because addUnscannedItemTo later works out
        // from them how much the walk should have found.
        mresultroot = VolumeSystemItem::initWithPath(path, volume->getsize(), volume->getfsize());
        return;
    }
    // A folder root is marked hidden by a leading dot in its last component: "/home/a/.cache"
    // gives ".cache" and so true.
    const std::string last = DisplayNameCacher::lastPathComponent(path);
    mresultroot = FolderSystemItem::initWithPathSize(path, nullptr, 0, std::uint8_t{0},
                                                     last.starts_with("."), false);
}

std::shared_ptr<TWalkerFileSystem> CModel::walkerFileSystem() const {
    return walkerCalls_ ? walkerCalls_ : systemWalkerFileSystem();
}

ItemRef<FolderSystemItem> CModel::StartWalkWithPath(const std::string& path, std::int64_t ocSize,
                                                    std::shared_ptr<BiggestFilesSink> bigController,
                                                    WalkStartFolder startFolder,
                                                    std::optional<std::shared_ptr<VolumeItem>> volume) {
    // Must come before setStartPath, because stopping may clear the start path. It merely asks the
    // old walk to end, so that walk can still be running while the new one is set up.
    StopWalking();
    setStartPath(path);
    foldersWithoutPermission_.clear();
    foldersLeftOut_.clear();
    if (!asyncQueue) asyncQueue = std::make_unique<platform::OperationQueue>();
    // The optional tells two cases apart: no value means the volume is looked up here, while a
    // null pointer means the caller found none and the root becomes a folder.
    initRootItemAt(path, volume ? *volume : getVolumeItemWithPath(path));
    auto walk = std::make_shared<RQWalkOperation>(mresultroot, weak_from_this());
    walk->setBigController(std::move(bigController));
    // A negative size becomes 0, as the cast to unsigned would turn it into a huge number.
    walk->setOcSize(ocSize > 0 ? static_cast<std::uint64_t>(ocSize) : 0);
    walk->setThreadPriority(kWalkThreadPriority);
    if (walkerCalls_) walk->setFileSystem(walkerCalls_);
    walk->setStartFolder(std::move(startFolder));
    walk->setCallTimeLimit(callTimeLimit_);
    // A walk cancelled before it began never reports; its end is then told from here, after the
    // report a walk that ran has posted already.
    std::weak_ptr<CModel> weakSelf = weak_from_this();
    // The block is stored in the walk, so a strong handle here would make the walk keep itself
    // alive.
    std::weak_ptr<RQWalkOperation> weakWalk = walk;
    walk->setCompletionBlock([weakSelf, weakWalk] {
        platform::RunLoop::main().post([weakSelf, weakWalk] {
            auto self = weakSelf.lock();
            auto ended = weakWalk.lock();
            if (self && ended) self->walkEndedUnreported(*ended);
        });
    });
    // The walk is registered before it is queued, so its reports find it in both places.
    currentWalk_ = walk;
    walks_.push_back(walk);
    asyncQueue->addOperation(walk);
    return mresultroot;
}

// With nothing queued this returns before updatePath, so a start path set without a walk stays.
// Otherwise superseded walks still finishing are cancelled again along with the current one.
void CModel::StopWalking() {
    if (!asyncQueue || asyncQueue->operationCount() == 0) return;
    for (const auto& walk : walks_) walk->cancelWalking();
    asyncQueue->cancelAllOperations();
    updatePath();
}

// Clears the start path when the queue is empty, else looks again after 0.1 s. Cancelling the
// timer first keeps repeated calls from running several retries side by side.
void CModel::updatePath() {
    updatePathTimer_.cancel();
    if (!asyncQueue || asyncQueue->operationCount() == 0) {
        setStartPath(std::nullopt);
        return;
    }
    std::weak_ptr<CModel> weakSelf = weak_from_this();
    updatePathTimer_ = platform::RunLoop::main().after(platform::Seconds(kUpdatePathRetry), [weakSelf] {
        if (auto self = weakSelf.lock()) self->updatePath();
    });
}

void CModel::ClearResultsTree() { TreeReaper::release(std::move(mresultroot)); }

bool CModel::addUnscannedItem() { return addUnscannedItemTo(mresultroot.get()); }

bool CModel::addUnscannedItemTo(FolderSystemItem* root) {
    // A null root or a plain folder fails this cast and gets no item.
    auto* volume = dynamic_cast<VolumeSystemItem*>(root);
    if (volume == nullptr) return false;
    const std::int64_t occupied = volume->getOccSize();
    const std::int64_t total = volume->gettotalsize();
    if (total >= occupied) return false;
    // With 1000 bytes in total and 900 free, 100 are occupied; if the walk counted 80, the item
    // gets 20. The total is then raised to 100, so a second call finds nothing missing.
    const std::int64_t missing = occupied - total;
    SpecialSystemItem::initWithType(SpecialSystemItemType::Unscanned, volume,
                                    RadialControllerLocalizable::diagramUnscannedDiskSpaceLabel(),
                                    missing);
    volume->increaseTotalSize(missing);
    return true;
}

bool CModel::hasScannedPath(const std::string& path) const {
    return mresultroot && static_cast<bool>(mresultroot->getItemByFilePath(path));
}

// Callers that need to know whether the walk was current must ask before this, since it resets
// currentWalk_. It also drops the model's references, so the caller has to keep the walk alive
// while it goes on using it.
void CModel::forget(const RQWalkOperation& walk) {
    std::erase_if(walks_, [&](const auto& known) { return known.get() == &walk; });
    if (isCurrent(walk)) currentWalk_.reset();
}

void CModel::walkEndedUnreported(RQWalkOperation& walk) {
    // A walk that reported its end was forgotten then, so finding it here means no report came and
    // the cancellation is not told twice.
    const bool tracked = std::any_of(walks_.begin(), walks_.end(),
                                     [&](const auto& known) { return known.get() == &walk; });
    if (tracked) walkcanceled(walk);
}

void CModel::updateprogress(RQWalkOperation& walk) {
    if (!isCurrent(walk)) return;
    platform::NotificationCenter::defaultCenter().post(
        kUpdateProgressNotification, this,
        {{kProgressObjectKey, static_cast<std::int64_t>(walk.getcountedsize())}});
}

void CModel::walkfinished(RQWalkOperation& walk) {
    const bool current = isCurrent(walk);
    forget(walk);
    if (!current) return;
    // The lists are filled before the notification, so listeners can read them from the model.
    foldersWithoutPermission_ = walk.foldersWithoutPermission();
    foldersLeftOut_ = walk.skippedFolders();
    platform::NotificationCenter::defaultCenter().post(kFinishWalkingNotification, this);
}

void CModel::walkcanceled(RQWalkOperation& walk) {
    const bool current = isCurrent(walk);
    // The walk's own root: a superseded walk completes its own tree, never the current one.
    addUnscannedItemTo(walk.resultroot().get());
    forget(walk);
    if (!current) return;
    platform::NotificationCenter::defaultCenter().post(kWalkingCanceledNotification, this);
}
