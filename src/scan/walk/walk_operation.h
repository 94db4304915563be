#pragma once

// One walk of a folder or volume: an operation on the scan model's queue that starts the
// walkers, hands them the start folder, waits until they have read everything, lets them flush
// their last nodes, sorts the tree, adds the pseudo-items of a volume and tells the model.
//
// Threads: the waits run on the operation's thread; every change of the tree (flushes, the
// final sort, the pseudo-items), the progress reports and the model's calls run on the main
// thread, so they never overlap one another or the main thread's readers. The final sort and
// the pseudo-items are queued behind the last flushes, even ones that outlast the 1 s wait.
// Everything the walkers share belongs to this walk: a cancelled walk still finishing and a
// newer walk share nothing.

#include <sys/types.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/operation_queue.h"
#include "scan/tree/folder_system_item.h"
#include "scan/walk/walk_hard_links.h"
#include "scan/walk/walker_file_system.h"
#include "scan/walk/walker_thread.h"

class BiggestFilesSink;
class PurgeableSpaceGetOperation;
class TWalkerFileSystem;
class WalkFlushTicker;
class WalkModelInterface;

// A folder whose open the permissions refused (EACCES), with its owner, group and mode as they
// were when the walk ended; `known` is false when it could not be looked at then.
struct RefusedFolder {
    std::string path;
    bool known = false;
    uid_t owner = 0;
    gid_t group = 0;
    mode_t mode = 0;

    // Looks at the folder itself (a link is not followed).
    static RefusedFolder lookedAt(std::string path);
    bool operator==(const RefusedFolder&) const = default;
};

class RQWalkOperation : public platform::Operation {
public:
    static constexpr std::uint64_t kFlushShare = 3600;
    static constexpr const char* kActivityReason = "Scanning";
    // A setting that pins the number of walker threads (1 to kMostWalkers); without it, or with
    // another value, the machine's count.
    static constexpr const char* kWalkerThreadCountKey = "VXWalkerThreadCount";
    static constexpr int kMostWalkers = 64;
    // The walkers for a machine that gives this process `cpus` cores: those that take work
    // while reads come from the cache, those that take work once reads wait, and the walkers
    // started, the larger of the two.
    static int cachedWalkerCountForCpus(int cpus);
    static int waitingWalkerCountForCpus(int cpus);
    static int walkerThreadCountForCpus(int cpus);
    // The pinned count when the standard defaults hold one (then every walker takes work at all
    // times), else the machine's.
    static int walkerThreadCount();
    static int cachedWalkerCount();
    static int waitingWalkerCount();

    // `initWithRoot:parent:`: the start path is the root's full path; a volume root gets a
    // purgeable-space estimate.
    RQWalkOperation(ItemRef<FolderSystemItem> root, std::weak_ptr<WalkModelInterface> parent);
    ~RQWalkOperation() override;

    void setOcSize(std::uint64_t bytes) { mnOcSize = bytes; }
    std::uint64_t ocSize() const { return mnOcSize; }
    void setBigController(std::shared_ptr<BiggestFilesSink> controller);
    const std::shared_ptr<BiggestFilesSink>& bigController() const { return mpBiggestFilesController; }
    // The root's total at the last progress report.
    std::int64_t getcountedsize() const { return nprogress.load(); }
    std::string startPath() const;
    void setStartPath(std::string path);
    std::shared_ptr<PurgeableSpaceGetOperation> purgeableGetOperation() const { return _purgeableGetOperation; }
    void setPurgeableGetOperation(std::shared_ptr<PurgeableSpaceGetOperation> operation);
    const ItemRef<FolderSystemItem>& resultroot() const { return resultroot_; }
    // The flush step the walkers get: the occupied size over 3600.
    std::uint64_t flushStep() const { return mnOcSize / kFlushShare; }

    // Main thread (or any): the walk stops at its next wait; walkers at their next entry.
    void cancelWalking();
    bool wasCancelled() const { return mbWasCancelled.load(); }

    // Main thread: folders holding files only that the last flushes linked unsorted.
    void addLeavesForFinalSort(std::vector<ItemRef<FolderSystemItem>>& leaves);

    // Main thread: recomputes the totals under the root's lock (through the folders the walk
    // changed since the last time) and reports progress.
    void tryUpdateProgress2(TWalker* walker);
    // Main thread: a total of the tree went down, so the maxima by depth of a volume root need
    // a whole pass at the next recompute.
    void noteTotalsShrank() { wholeRecomputeNeeded_ = true; }
    // Main thread: a folder that was gone when a walker came to open it leaves the tree (or
    // never joins it).
    void noteVanished(FolderSystemItem* folder);
    bool isVanished(const FolderSystemItem* folder) const {
        return !vanished_.empty() && vanished_.count(folder) != 0;
    }
    // The files with several links found by this walk's walkers.
    TWalkHardLinks& hardLinks() { return hardLinks_; }
    // Whether a file that occupies under a tenth of its length counts as cloud-stored: only on
    // FUSE and network file systems (asked of the file-system calls when the walk starts).
    bool cloudTestApplies() const { return cloudTestApplies_; }
    // The user's Trash ($XDG_DATA_HOME/Trash), which the walk marks as a Trash folder.
    const std::string& userTrashFolder() const { return userTrashFolder_; }
    void setUserTrashFolder(std::string path) { userTrashFolder_ = std::move(path); }

    // Main thread: a folder the hang guard refused or gave up on (see the walk's end).
    void noteSkipped(const ItemRef<FolderSystemItem>& folder);
    // Full paths of the folders the walk left out for the hang guard, known at its end; each
    // is an unscanned pseudo-item of its parent in the tree.
    std::vector<std::string> skippedFolders() const;
    // Walker threads of ended walks that are still inside a file-system call (the kernel holds
    // them until the call answers), in the whole process.
    static int walkerThreadsHeldInCalls();

    void addFoldersWithDenied(const std::vector<std::string>& paths);
    // Folders that could not be opened (a complete walk gathers them at its end).
    std::vector<std::string> foldersWithDenied() const;
    // Of those, the ones the permissions did not let the walk open (EACCES), gathered likewise,
    // each looked at on the walk's thread.
    std::vector<RefusedFolder> foldersWithoutPermission() const;

    // Main thread, volume roots only: the purgeable and inaccessible pseudo-items (see
    // the walk's end). The first answers the purgeable size it used, 0 without an item.
    void processFoldersWithDenied();
    std::uint64_t createPurgeableDiskSpaceItemIfPossible();

    // The walkers' shared state and file-system calls (tests replace the calls and the ticker
    // before the walk starts).
    TWalkerTable& walkerTable() { return walkerTable_; }
    void setFileSystem(std::shared_ptr<TWalkerFileSystem> calls);
    const std::shared_ptr<TWalkerFileSystem>& fileSystem() const { return fileSystem_; }
    // Before the walk starts: the start folder, opened and checked by the caller; the walk reads
    // it from that descriptor, never opening its path again. Without one the walk opens the path.
    void setStartFolder(WalkStartFolder folder);
    // The walker that reads the start folder: its descriptor (or the open's error), once.
    std::optional<int> takeStartFolder();
    void setFlushTicker(std::unique_ptr<WalkFlushTicker> ticker);
    // The limit of each guarded call of a walker (30 s; tests shorten it).
    void setCallTimeLimit(double seconds) { callTimeLimit_ = seconds; }
    double callTimeLimit() const { return callTimeLimit_; }
    // Tests, before the walk starts: see TWalkerCallHook.
    void setGuardedCallHook(TWalkerCallHook hook) {
        guardedCallHook_ = hook ? std::make_shared<const TWalkerCallHook>(std::move(hook)) : nullptr;
    }
    const std::shared_ptr<const TWalkerCallHook>& guardedCallHook() const { return guardedCallHook_; }
    TWalker* walker(int index) const;
    // The walkers this walk starts (walkerThreadCount() when made; tests and benchmarks set it
    // before the walk starts, which pins it: all of them take work at all times).
    int walkersCount() const { return walkersCount_; }
    int cachedWalkersCount() const { return cachedWalkersCount_; }
    int waitingWalkersCount() const { return waitingWalkersCount_; }
    void setWalkersCount(int count) { setWalkersCount(count, count, count); }
    // `count` walkers, of which `cached` take work while reads come from the cache and
    // `waiting` once they wait.
    void setWalkersCount(int count, int cached, int waiting) {
        walkersCount_ = std::clamp(count, 1, kMostWalkers);
        cachedWalkersCount_ = std::clamp(cached, 1, walkersCount_);
        waitingWalkersCount_ = std::clamp(waiting, 1, walkersCount_);
    }
    // The most walkers that were reading at once in the last walk.
    int mostWalkersBusy() const { return walkerTable_.mostBusy(); }

protected:
    void main() override;

private:
    void walk();
    void sortTree();
    // Main thread, under the root's lock.
    void recomputeTotals();
    bool allWalkersEnded() const;
    void leaveOutSkippedFolders();
    void waitForHeldWalkersAside(const std::vector<TWalker*>& held);

    std::weak_ptr<WalkModelInterface> mparent;
    ItemRef<FolderSystemItem> resultroot_;
    std::atomic<std::int64_t> nprogress{0};
    bool wholeRecomputeNeeded_ = false;  // main thread
    std::uint64_t mnOcSize = 0;
    mutable std::mutex startPathMutex_;
    std::string startPath_;
    std::atomic<bool> mbWasCancelled{false};
    TWalkerTable walkerTable_;
    mutable std::mutex walkersMutex_;  // the slots are filled on the walk's thread, read by cancelWalking
    int walkersCount_ = 4;
    int cachedWalkersCount_ = 4;
    int waitingWalkersCount_ = 4;
    std::vector<std::unique_ptr<TWalker>> wlkrs;
    std::shared_ptr<BiggestFilesSink> mpBiggestFilesController;
    mutable std::mutex deniedMutex_;
    std::vector<std::string> mpFoldersWithDeniedItems;
    std::vector<ItemRef<FolderSystemItem>> skipped_;  // main thread
    std::vector<std::string> skippedPaths_;            // under deniedMutex_
    std::vector<RefusedFolder> foldersWithoutPermission_;
    std::shared_ptr<PurgeableSpaceGetOperation> _purgeableGetOperation;
    std::optional<std::uint64_t> purgeableValue_;
    std::vector<ItemRef<FolderSystemItem>> leavesForFinalSort_;  // main thread  // read on the walk's thread before the end
    std::shared_ptr<TWalkerFileSystem> fileSystem_;
    std::mutex startFolderMutex_;
    WalkStartFolder startFolder_;
    double callTimeLimit_ = TWalker::kCallTimeLimit;
    std::shared_ptr<const TWalkerCallHook> guardedCallHook_;
    bool cloudTestApplies_ = false;  // set before the walkers start
    std::string userTrashFolder_;
    TWalkHardLinks hardLinks_;
    // Main thread; held, so that no new node takes a vanished one's address.
    std::unordered_map<const FolderSystemItem*, ItemRef<FolderSystemItem>> vanished_;
};
