#include "scan/walk/walk_operation.h"

#include <sched.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <thread>
#include <utility>

#include "foundation/paths_generator.h"
#include "foundation/process_activity.h"
#include "platform/dispatch.h"
#include "platform/item_reach.h"
#include "platform/run_loop.h"
#include "platform/user_defaults.h"
#include "scan/walk/biggest_files_sink.h"
#include "scan/walk/purgeable_space_get_operation.h"
#include "scan/tree/special_system_item.h"
#include "scan/tree/tree_reaper.h"
#include "scan/tree/volume_system_item.h"
#include "scan/walk/walk_flush_ticker.h"
#include "scan/walk/walk_model_interface.h"
#include "scan/walk/walker_file_system.h"

namespace {
// Short: the end of a walk waits up to one slice at each of its waits.
constexpr auto kPollSlice = std::chrono::milliseconds(1);
constexpr double kLastFlushWait = 1.0;
// How long a stopped walk waits for a walker inside a call to come back with what it read.
constexpr double kStopGrace = 0.5;
// Walker threads of ended walks still inside a call.
std::atomic<int> gHeldWalkers{0};
}  // namespace

int RQWalkOperation::walkerThreadsHeldInCalls() { return gHeldWalkers.load(); }

RQWalkOperation::RQWalkOperation(ItemRef<FolderSystemItem> root, std::weak_ptr<WalkModelInterface> parent)
    : mparent(std::move(parent)),
      resultroot_(std::move(root)),
      walkersCount_(walkerThreadCount()),
      cachedWalkersCount_(cachedWalkerCount()),
      waitingWalkersCount_(waitingWalkerCount()),
      fileSystem_(systemWalkerFileSystem()),
      userTrashFolder_(PathsGenerator::GetInstance().buildTrashDirectory()) {
    if (resultroot_) {
        // The walk records the root's identity from its own thread while the main thread reads it.
        resultroot_->reserveRecordedMount();
        startPath_ = resultroot_->getFullPath();
        if (resultroot_->isVol()) _purgeableGetOperation = std::make_shared<PurgeableSpaceGetOperation>(startPath_);
    }
}

RQWalkOperation::~RQWalkOperation() {
    for (auto& walker : wlkrs) {
        if (walker) walker->cancelTwalker();
    }
    TreeReaper::release(std::move(resultroot_));
    // The biggest-files sink is the lists' view: a walk that ends on its queue's thread lets its
    // walkers drop their holds first, then hands its own, perhaps the last, to the main thread.
    if (mpBiggestFilesController && !platform::RunLoop::isMainThread()) {
        {
            std::lock_guard guard(walkersMutex_);
            wlkrs.clear();
        }
        platform::RunLoop::main().post([sink = std::move(mpBiggestFilesController)] {});
    }
}

TWalker* RQWalkOperation::walker(int index) const {
    std::lock_guard guard(walkersMutex_);
    if (index < 0 || static_cast<std::size_t>(index) >= wlkrs.size()) return nullptr;
    return wlkrs[static_cast<std::size_t>(index)].get();
}

// A walk from the cache is bound by the cores: walkers beyond them only queue for those, the
// main thread among them, and hold more blocks in memory. So one walker per usable core (four to
// thirty-two) takes work while reads come from the cache. Once a quarter of the sampled reads
// waited (TWalkerTable::noteRead), four per core take work, up to twelve: each keeps one read
// outstanding, but past about twelve reading at once the disk's queue gains nothing and the
// walkers only add kernel time (system time 6.6 s for 8 walkers, 14.7 s for 32, on the image
// below). The walk starts the larger count. The sweep of bench/sweep-walkers, a quiet machine of
// 15 cores whose disk has one queue, the 1,023,306 entries of bench/gentree's tree, every
// walker taking work at all times, wall time over gdu -n -p's in the same rounds:
//   walkers               4     8     12    16    24    32
//   after drop_caches     1.74  1.04  0.93  1.01  1.13  1.29
//   direct-I/O image                  0.85                    0.94
// (the image: 11.3 s of CPU with 12 walkers, 17.1 s with 32, gdu 13.5 s). On a busy machine
// the cores, not the disk, bound a cold walk too, and more walkers take a larger share of them;
// the count does not chase that. Measured with four cores earlier: sixteen walkers took 2.51 s
// cold where four took 2.91 s.
int RQWalkOperation::cachedWalkerCountForCpus(int cpus) { return std::clamp(cpus, 4, 32); }

int RQWalkOperation::waitingWalkerCountForCpus(int cpus) { return std::clamp(4 * cpus, 4, 12); }

int RQWalkOperation::walkerThreadCountForCpus(int cpus) {
    return std::max(cachedWalkerCountForCpus(cpus), waitingWalkerCountForCpus(cpus));
}

namespace {

std::optional<int> pinnedWalkerCount() {
    const std::int64_t pinned = platform::UserDefaults::standard()->integerForKey(RQWalkOperation::kWalkerThreadCountKey);
    if (pinned >= 1 && pinned <= RQWalkOperation::kMostWalkers) return static_cast<int>(pinned);
    return std::nullopt;
}

int usableCpus() {
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    const int usable = ::sched_getaffinity(0, sizeof(cpus), &cpus) == 0 ? CPU_COUNT(&cpus)
                                                                         : static_cast<int>(std::thread::hardware_concurrency());
    return std::max(usable, 1);
}

}  // namespace

int RQWalkOperation::walkerThreadCount() {
    if (const auto pinned = pinnedWalkerCount()) return *pinned;
    return walkerThreadCountForCpus(usableCpus());
}

int RQWalkOperation::cachedWalkerCount() {
    if (const auto pinned = pinnedWalkerCount()) return *pinned;
    return cachedWalkerCountForCpus(usableCpus());
}

int RQWalkOperation::waitingWalkerCount() {
    if (const auto pinned = pinnedWalkerCount()) return *pinned;
    return waitingWalkerCountForCpus(usableCpus());
}

void RQWalkOperation::setBigController(std::shared_ptr<BiggestFilesSink> controller) {
    mpBiggestFilesController = std::move(controller);
}

std::string RQWalkOperation::startPath() const {
    std::lock_guard guard(startPathMutex_);
    return startPath_;
}

void RQWalkOperation::setStartPath(std::string path) {
    std::lock_guard guard(startPathMutex_);
    startPath_ = std::move(path);
}

void RQWalkOperation::setStartFolder(WalkStartFolder folder) {
    std::lock_guard guard(startFolderMutex_);
    startFolder_ = std::move(folder);
}

std::optional<int> RQWalkOperation::takeStartFolder() {
    std::lock_guard guard(startFolderMutex_);
    return startFolder_.take();
}

void RQWalkOperation::setPurgeableGetOperation(std::shared_ptr<PurgeableSpaceGetOperation> operation) {
    _purgeableGetOperation = std::move(operation);
}

void RQWalkOperation::setFileSystem(std::shared_ptr<TWalkerFileSystem> calls) {
    fileSystem_ = calls ? std::move(calls) : systemWalkerFileSystem();
}

void RQWalkOperation::setFlushTicker(std::unique_ptr<WalkFlushTicker> ticker) {
    walkerTable_.ticker = std::move(ticker);
}

void RQWalkOperation::cancelWalking() {
    mbWasCancelled = true;
    walkerTable_.wakeIdleWait();
    std::lock_guard guard(walkersMutex_);
    for (auto& walker : wlkrs) {
        if (walker) walker->cancelTwalker();
    }
}

void RQWalkOperation::addFoldersWithDenied(const std::vector<std::string>& paths) {
    std::lock_guard guard(deniedMutex_);
    mpFoldersWithDeniedItems.insert(mpFoldersWithDeniedItems.end(), paths.begin(), paths.end());
}

std::vector<std::string> RQWalkOperation::foldersWithDenied() const {
    std::lock_guard guard(deniedMutex_);
    return mpFoldersWithDeniedItems;
}

RefusedFolder RefusedFolder::lookedAt(std::string path) {
    RefusedFolder folder{std::move(path)};
    struct stat status {};
    if (::lstat(folder.path.c_str(), &status) == 0) {
        folder.known = true;
        folder.owner = status.st_uid;
        folder.group = status.st_gid;
        folder.mode = status.st_mode;
    }
    return folder;
}

std::vector<RefusedFolder> RQWalkOperation::foldersWithoutPermission() const {
    std::lock_guard guard(deniedMutex_);
    return foldersWithoutPermission_;
}

void RQWalkOperation::tryUpdateProgress2(TWalker* walker) {
    (void)walker;
    if (!resultroot_) return;
    {
        std::lock_guard<TreeLock> guard(resultroot_->totalSizeLock());
        recomputeTotals();
    }
    if (auto model = mparent.lock()) model->updateprogress(*this);
}

// A whole pass costs tens of milliseconds on a large tree; the walk's flushes mark what they
// change, so a recompute visits only those folders.
void RQWalkOperation::recomputeTotals() {
    if (wholeRecomputeNeeded_) {
        nprogress = resultroot_->calctotalsizeex();
        wholeRecomputeNeeded_ = false;
    } else {
        nprogress = resultroot_->calcStaleTotalSizeEx();
    }
}

bool RQWalkOperation::allWalkersEnded() const {
    for (const auto& walker : wlkrs) {
        if (walker && !walker->isMainFinished()) return false;
    }
    return true;
}

void RQWalkOperation::main() {
    VXProcessActivityObjC activity(kActivityReason);
    if (_purgeableGetOperation) _purgeableGetOperation->performWithCompletion();
    walk();
    auto self = std::static_pointer_cast<RQWalkOperation>(shared_from_this());
    const bool cancelled = isCancelled() || mbWasCancelled;
    platform::RunLoop::main().post([self, cancelled] {
        if (auto model = self->mparent.lock()) {
            if (cancelled) {
                model->walkcanceled(*self);
            } else {
                model->walkfinished(*self);
            }
        }
    });
    activity.end();
}

void RQWalkOperation::walk() {
    {
        std::lock_guard guard(deniedMutex_);
        mpFoldersWithDeniedItems.clear();
        foldersWithoutPermission_.clear();
    }
    const std::string path = startPath();
    // Any byte string names a file here, but one with a NUL cannot reach the system.
    if (!resultroot_ || path.empty() || path.find('\0') != std::string::npos) return;

    cloudTestApplies_ = fileSystem_->mayHoldCloudPlaceholders(path);
    // The walk stays on the root's mount: every node's device and mount are the root's, the
    // folder it reads (the start folder's descriptor when it was given one).
    std::optional<platform::ItemState> root;
    {
        std::lock_guard guard(startFolderMutex_);
        root = startFolder_.wasOpened() && startFolder_.result() >= 0 ? platform::stateAt(startFolder_.result(), {})
                                                                      : platform::stateOf(path);
    }
    if (root) resultroot_->setRecordedMount(root->identity.device, root->identity.mountId, root->identity.inode);
    platform::DispatchGroup group;
    // Apart from the walkers' work: a walker held inside a call never delays the last flushes.
    platform::DispatchGroup lastFlushes;
    {
        std::lock_guard guard(walkersMutex_);
        walkerTable_.setWalkersCount(walkersCount_, cachedWalkersCount_, waitingWalkersCount_);
        wlkrs.clear();
        for (int i = 0; i < walkersCount_; ++i) {
            auto walker = std::make_unique<TWalker>(i, group, this);
            walker->setFinalizeGroup(lastFlushes);
            walker->setBigController(mpBiggestFilesController);
            walker->setSize4Update(flushStep());
            wlkrs.push_back(std::move(walker));
        }
        for (auto& walker : wlkrs) walker->start();
    }
    // The main thread takes the walkers' blocks on a timer of its own while they read.
    walkerTable_.handOver->start();
    if (mbWasCancelled) {
        // Told to stop before the walkers existed: they end without reading.
        for (auto& walker : wlkrs) walker->cancelTwalker();
    } else {
        wlkrs[0]->tryDispacthWorkPath(path, resultroot_, true, resultroot_->isPack());
    }

    // Until every walker is idle (a handed folder counts as busy from the hand-off) ...
    walkerTable_.waitUntilIdle([this] { return mbWasCancelled.load(); });
    // Their last blocks run now, not at the main thread's next tick; a held walker's late
    // blocks post their own turns.
    platform::RunLoop::main().post([handOver = walkerTable_.handOver] { handOver->stop(); });
    // ... and every block they queued on the main thread has run.
    while (!group.wait(platform::Seconds(kPollSlice))) {
        if (mbWasCancelled || allWalkersEnded()) break;
    }

    const bool complete = !mbWasCancelled;
    if (!complete) {
        // A walker inside a call when the walk was cancelled queues what it read as it leaves;
        // the last flushes wait a moment for that, so no node they link hangs below a folder
        // that stays unlinked. The user's Stop waits no longer than that for a call that hangs.
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::duration<double>(std::min(callTimeLimit_, kStopGrace));
        while (!allWalkersEnded() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(kPollSlice);
    }
    for (auto& walker : wlkrs) walker->finalizeWork(complete);
    lastFlushes.wait(platform::Seconds(kLastFlushWait));
    // The walkers leave before the end is reported; what they queued after their last flush
    // stays unlinked and goes with them. One still inside a call (a mount that hangs) is left
    // to come back on its own.
    std::vector<TWalker*> held;
    for (auto& walker : wlkrs) {
        if (complete || walker->isMainFinished()) {
            walker->join();
        } else {
            held.push_back(walker.get());
        }
    }

    if (_purgeableGetOperation && resultroot_->isVol()) purgeableValue_ = _purgeableGetOperation->purgeableSpaceValue();
    if (complete) {
        for (auto& walker : wlkrs) addFoldersWithDenied(walker->getFoldersWithDenied());
        // Looked at here, so that the main thread only formats what the walk found.
        std::vector<RefusedFolder> refused;
        for (auto& walker : wlkrs)
            for (const std::string& path : walker->foldersWithoutPermission()) refused.push_back(RefusedFolder::lookedAt(path));
        std::lock_guard guard(deniedMutex_);
        foldersWithoutPermission_ = std::move(refused);
    }
    // The sort and the pseudo-items go behind the last flushes on the main thread.
    platform::DispatchGroup end;
    end.enter();
    platform::RunLoop::main().post([this, end, complete, held] {
        // A held walker may hand over nothing more: its blocks would change an ended walk.
        for (TWalker* walker : held) walker->abandon();
        {
            std::lock_guard<TreeLock> guard(resultroot_->totalSizeLock());
            // What a walker read inside a call that outlasted the wait before the last flushes
            // is linked now, so the tree holds whole branches.
            for (auto& walker : wlkrs) walker->linkLateNodes();
            leaveOutSkippedFolders();
            if (hardLinks_.settle(mpBiggestFilesController.get())) noteTotalsShrank();
            recomputeTotals();
            sortTree();
            if (complete) {
                processFoldersWithDenied();
            } else {
                createPurgeableDiskSpaceItemIfPossible();
            }
        }
        if (complete) {
            tryUpdateProgress2(nullptr);
            if (mpBiggestFilesController) mpBiggestFilesController->tryUpdateTableByScanning();
        }
        end.leave();
    });
    end.wait();
    // Nothing this walk queued on the main thread may run after the walk has ended.
    end.enter();
    platform::RunLoop::main().post([this, end] {
        walkerTable_.ticker.reset();  // no more flushes to gate
        end.leave();
    });
    if (complete) group.wait();
    end.wait();
    if (!held.empty()) waitForHeldWalkersAside(held);
}

// The operation stays alive until its held walkers are back (their threads use it); nothing
// else waits for them, so a new walk can start and the program can end.
void RQWalkOperation::waitForHeldWalkersAside(const std::vector<TWalker*>& held) {
    gHeldWalkers += static_cast<int>(held.size());
    auto self = std::static_pointer_cast<RQWalkOperation>(shared_from_this());
    std::thread([self, held] {
        for (TWalker* walker : held) {
            walker->join();
            --gHeldWalkers;
        }
    }).detach();
}

void RQWalkOperation::noteSkipped(const ItemRef<FolderSystemItem>& folder) { skipped_.push_back(folder); }

std::vector<std::string> RQWalkOperation::skippedFolders() const {
    std::lock_guard guard(deniedMutex_);
    return skippedPaths_;
}

// A folder the hang guard left out stays as the unscanned pseudo-item of its parent, under the
// folder's name, so no total looks whole that is not; one it left out after a part was read
// keeps that part and gets the pseudo-item inside.
void RQWalkOperation::leaveOutSkippedFolders() {
    std::vector<std::string> paths;
    for (const ItemRef<FolderSystemItem>& folder : skipped_) {
        FolderSystemItem* parent = folder->getParent();
        if (parent == nullptr || !parent->containsObject(folder.get())) continue;  // never linked
        paths.push_back(folder->getFullPath());
        const std::string name = folder->name();
        if (folder->numberOfChildren() == 0) {
            parent->removeChild(folder.get());
            noteTotalsShrank();
            SpecialSystemItem::initForLeftOutFolder(parent, name);
        } else {
            SpecialSystemItem::initForLeftOutFolder(folder.get(), name);
        }
    }
    skipped_.clear();
    std::lock_guard guard(deniedMutex_);
    skippedPaths_ = std::move(paths);
}

void RQWalkOperation::noteVanished(FolderSystemItem* folder) {
    FolderSystemItem* parent = folder->getParent();
    if (parent != nullptr && parent->containsObject(folder)) {
        std::lock_guard<TreeLock> guard(resultroot_->totalSizeLock());
        parent->removeChild(folder);
        noteTotalsShrank();
    } else {
        vanished_.emplace(folder, ItemRef<FolderSystemItem>(folder));
    }
}

void RQWalkOperation::addLeavesForFinalSort(std::vector<ItemRef<FolderSystemItem>>& leaves) {
    leavesForFinalSort_.insert(leavesForFinalSort_.end(), std::make_move_iterator(leaves.begin()),
                               std::make_move_iterator(leaves.end()));
}

// The final sort, as `sortChildrenBySize(true)` of the root gives it, from the main thread under
// the root's lock. Every folder of the tree is this walk's own, and the only ones marked sorted
// hold files only and were sorted once complete (by their walker or a progress flush). The rest
// of those, handed on by the last flushes, hold most of the entries: helper threads sort them,
// and then the root's subtrees, while this thread waits with the lock (no one else changes the
// tree meanwhile, so they read its sizes without it).
void RQWalkOperation::sortTree() {
    const std::vector<ItemRef<FolderSystemItem>> leaves = std::move(leavesForFinalSort_);
    std::vector<FolderSystemItem*> folders;
    folders.reserve(leaves.size());
    for (const ItemRef<FolderSystemItem>& leaf : leaves) folders.push_back(leaf.get());
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 2u, 8u);
    FolderSystemItem::sortFoldersBySize(folders, true, folders.size() > 256 ? threads : 1);
    resultroot_->setSorted(false);
    resultroot_->sortTreeBySize(threads);
}

std::uint64_t RQWalkOperation::createPurgeableDiskSpaceItemIfPossible() {
    auto* volume = dynamic_cast<VolumeSystemItem*>(resultroot_.get());
    if (volume == nullptr || !_purgeableGetOperation) return 0;
    const std::uint64_t value = purgeableValue_ ? *purgeableValue_ : _purgeableGetOperation->purgeableSpaceValue();
    const auto size = static_cast<std::int64_t>(value);
    ItemRef<SpecialSystemItem> item = SpecialSystemItem::initWithType(
        SpecialSystemItemType::Purgeable, volume,
        SpecialSystemItem::descriptionForType(SpecialSystemItemType::Purgeable), size);
    volume->increaseTotalSize(size);
    volume->setPurgeableSpaceItem(item.get());
    return value;
}

void RQWalkOperation::processFoldersWithDenied() {
    auto* volume = dynamic_cast<VolumeSystemItem*>(resultroot_.get());
    if (volume == nullptr) return;
    const std::int64_t occupied = volume->getOccSize();
    const std::int64_t total = volume->gettotalsize();
    createPurgeableDiskSpaceItemIfPossible();
    if (total < occupied) {
        const std::int64_t missing = occupied - total;
        SpecialSystemItem::initWithType(SpecialSystemItemType::Inaccessible, volume,
                                        SpecialSystemItem::descriptionForType(SpecialSystemItemType::Inaccessible),
                                        missing);
        volume->increaseTotalSize(missing);
    }
}
