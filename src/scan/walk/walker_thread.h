#pragma once

// The reading threads of a walk (how many: RQWalkOperation::walkerThreadCount).
// (Long: the walker's blocks, lists and flush jobs are state of the walker alone, which no other
// class touches; moved out, they would be friends reaching back into it.)
//
// Each walker keeps a private stack of folders, reads each folder in bulk, makes nodes for the
// entries (files, folders, packages) on its own thread and hands them to the main thread, one
// block per bulk read, where they wait in the walker's lists until a flush links them into the
// tree (whichever walker asked for a flush, it links the lists of all walkers). New subfolders go
// onto the walker's own stack while it is empty and are offered to idle walkers otherwise.
//
// Everything the walkers share (the walker table, their condition locks, the busy count and
// the flush gate) lives in the TWalkerTable of their walk, never in the process.
//
// The start folder comes open from the walk when its caller opened and checked it; any other
// folder is opened relative to its parent's descriptor (TWalkerFolderHandle), which stays
// open while subfolders wait for it, so no full path is ever too long to open; past a budget of
// open folders, subfolders whose full path the system still takes open by that path instead.
// Every descriptor is closed exactly once, by whoever lets go of its handle last (a timed-out
// call still running holds it too).
//
// Threads: reading on the walker's thread; the lists, the flush gate and every tree change on
// the main thread; hand-offs under the receiving walker's condition lock.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/bulk_directory_reader.h"
#include "platform/dispatch.h"
#include "scan/tree/folder_system_item.h"
#include "scan/walk/walker_hand_over.h"

class BiggestFilesSink;
class RQWalkOperation;
struct TWalkerFolderHandle;
class TWalker;
class TWalkerFileSystem;
class TWalkerSkipList;
class WalkFlushTicker;

// Tests: a hook called on the calling thread just before a walker's guarded call goes to the
// hang guard and just after it comes back, with the call's identifier
// (RQWalkOperation::setGuardedCallHook). What the call does in between is the file system's.
enum class TWalkerCallMoment { Before, After };
using TWalkerCallHook = std::function<void(TWalkerCallMoment moment, const std::string& identifier)>;

// A lock with a condition value: taken only while the value is the one asked for (or, for the
// waiting form, when the caller's own stop test holds), released with a new value.
class TWalkerConditionLock {
public:
    explicit TWalkerConditionLock(int condition) : condition_(condition) {}

    // Waits until the lock is free and its condition is `condition` or `stop()` is true. The
    // first fraction of a millisecond it waits awake: an idle walker is mostly handed a folder
    // within that, and a walker asleep may wait a millisecond or more for a core on a busy
    // machine once woken.
    void lockWhenCondition(int condition, const std::function<bool()>& stop);
    bool tryLockWhenCondition(int condition);
    void unlockWithCondition(int condition);
    void unlock();
    // Wakes waiters so they test their stop condition again.
    void interrupt();
    int condition() const;

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool locked_ = false;
    int condition_;
    std::atomic<int> conditionSeen_{condition_};  // condition_, for the awake wait (no lock)
};

// What the walkers of one walk share.
struct TWalkerTable {
    static constexpr int kIdle = 0;
    static constexpr int kWork = 1;

    // Reads sampled per decision on how many walkers take work.
    static constexpr int kReadWindow = 32;

    // Sizes the table before any walker is made: `count` walkers, of which the first
    // `cachedCount` take work while reads come from the cache and the first `waitingCount` once
    // they wait (each all of them when 0 or more than `count`).
    void setWalkersCount(int count, int cachedCount = 0, int waitingCount = 0) {
        gWalkers.assign(static_cast<std::size_t>(count), nullptr);
        gWalkerLocks.clear();
        gWalkerLocks.resize(static_cast<std::size_t>(count));
        cachedCount_ = cachedCount > 0 && cachedCount < count ? cachedCount : count;
        waitingCount_ = waitingCount > 0 && waitingCount < count ? waitingCount : count;
        takingWork_.store(cachedCount_);
        mostBusy_.store(0);
        sampledReads_.store(0);
        waitedReads_.store(0);
        decided_.store(false);
    }
    int walkersCount() const { return static_cast<int>(gWalkers.size()); }
    // The walkers that are handed folders now.
    int takingWork() const { return takingWork_.load(std::memory_order_relaxed); }
    // Whether a walker's `nth` folder read is sampled: none when as many walkers take work
    // whatever the reads do, each until the first decision, then one in sixteen (a sample adds
    // two system calls to each call it brackets, a few percent of a cached folder's read).
    bool samplesRead(unsigned nth) const {
        if (cachedCount_ == waitingCount_) return false;
        return !decided_.load(std::memory_order_relaxed) || nth % 16 == 0;
    }
    // A sampled folder read, and whether its thread waited in it (for the disk, a network
    // mount, a guarded call). A quarter of a window's reads waiting switches to the waiting
    // count, fewer back to the cached one (why the counts differ: RQWalkOperation).
    void noteRead(bool waited) {
        if (waited) waitedReads_.fetch_add(1, std::memory_order_relaxed);
        int reads = sampledReads_.fetch_add(1, std::memory_order_relaxed) + 1;
        if (reads < kReadWindow || !sampledReads_.compare_exchange_strong(reads, 0)) return;
        const int waits = waitedReads_.exchange(0);
        decided_.store(true, std::memory_order_relaxed);
        takingWork_.store(waits * 4 >= kReadWindow ? waitingCount_ : cachedCount_, std::memory_order_relaxed);
    }
    void noteBusy(int busy) {
        int most = mostBusy_.load(std::memory_order_relaxed);
        while (busy > most && !mostBusy_.compare_exchange_weak(most, busy, std::memory_order_relaxed)) {
        }
    }
    // The most walkers that were busy at once in this walk.
    int mostBusy() const { return mostBusy_.load(std::memory_order_relaxed); }

    std::vector<TWalker*> gWalkers = std::vector<TWalker*>(4, nullptr);
    std::vector<std::unique_ptr<TWalkerConditionLock>> gWalkerLocks = std::vector<std::unique_ptr<TWalkerConditionLock>>(4);
    // Walkers reading, counted from the moment a folder is handed over.
    std::atomic<std::int32_t> gWalkersBusyCount{0};
    int cachedCount_ = 4;
    int waitingCount_ = 4;
    std::atomic<int> takingWork_{4};
    std::atomic<bool> decided_{false};
    // Written by every walker: apart from what every hand-off reads.
    alignas(64) std::atomic<int> sampledReads_{0};
    std::atomic<int> waitedReads_{0};
    std::atomic<int> mostBusy_{0};
    // A walker that is no longer busy; the last one wakes the walk's wait for all idle.
    void leaveBusy() {
        if (gWalkersBusyCount.fetch_sub(1) == 1) wakeIdleWait();
    }
    void wakeIdleWait() {
        { std::lock_guard guard(idleMutex); }
        allIdle.notify_all();
    }
    // Until no walker is busy or `stop()` holds (a waker calls wakeIdleWait after changing it).
    template <class Stop>
    void waitUntilIdle(Stop stop) {
        std::unique_lock guard(idleMutex);
        allIdle.wait(guard, [&] { return gWalkersBusyCount.load() == 0 || stop(); });
    }
    std::mutex idleMutex;
    std::condition_variable allIdle;
    // Folder descriptors the walk holds open (shared with handles that outlive it).
    std::shared_ptr<std::atomic<std::int32_t>> openFolders = std::make_shared<std::atomic<std::int32_t>>(0);

    // The flush gate, main thread only. Shared with the ticker's tick, which may outlive the
    // walk by one turn of the loop.
    struct FlushGate {
        bool gFlushTickerStarted = false;
        bool gFlushAllowed = false;
        // When the tick last opened the gate; a gate that stood open a whole tick with nodes
        // waiting means no walker asks (all idle, or waiting inside calls): the tick links them.
        std::chrono::steady_clock::time_point openedAt{};
        std::function<void()> linkWaiting;  // set while the walkers hand nodes over
    };
    std::shared_ptr<FlushGate> gate = std::make_shared<FlushGate>();
    // The walkers' blocks for the main thread.
    std::shared_ptr<WalkerHandOver> handOver = std::make_shared<WalkerHandOver>();
    std::unique_ptr<WalkFlushTicker> ticker;
};

class TWalker {
public:
    // Bytes of folder listing per bulk read.
    static constexpr std::size_t kListingBytes = platform::BulkDirectoryReader::kDefaultListingBytes;
    static constexpr std::uint64_t kDefaultSize4Update = 100'000'000;
    // The identifier text of the walker's guarded calls ("%s" of their messages).
    static constexpr const char* kCallSite = "-[TWalker iterateFolderStack:withParent:]";
    static constexpr double kCallTimeLimit = 30.0;
    // Folder descriptors a walk keeps open for the subfolders waiting on them, at most (a
    // folder whose full path is too long for the system is kept open whatever the count).
    static constexpr std::int32_t kOpenFoldersBudget = 256;
    // How much nicer than the thread that made it a walker's thread runs (see main()).
    static constexpr int kNicenessAboveMainThread = 5;

    // `initWithID:dispGroup:progrInt:`: takes slot `nID` of the walk's table with a new idle
    // lock. The thread starts with start().
    TWalker(std::int32_t nID, platform::DispatchGroup group, RQWalkOperation* progressor);
    // Joins the thread (the walk ends it first with finalizeWork or cancelTwalker).
    ~TWalker();
    TWalker(const TWalker&) = delete;
    TWalker& operator=(const TWalker&) = delete;

    void setFinalizeGroup(platform::DispatchGroup group) { m_FinalizeGroup = std::move(group); }
    void setBigController(std::shared_ptr<BiggestFilesSink> controller);
    void setSize4Update(std::uint64_t bytes) { mnSize4Update = bytes; }
    void setScanTaskPath(std::string path) { scanTaskPath = std::move(path); }
    // With the flag on, the node also goes onto this walker's package or folder list.
    void setParentFolder(const ItemRef<FolderSystemItem>& folder, bool bAddFolderManually);

    // Starts the walker's thread, which runs main().
    void start();
    // Waits for the thread to end.
    void join();
    // Whether the thread is done with everything that may wait (its loop, and the closes of the
    // folders it let go of): the walk joins it then, and leaves it to come back on its own before.
    bool isMainFinished() const { return mbMainFinished.load(std::memory_order_acquire); }
    std::int32_t walkerID() const { return nID; }

    // Hands a folder to the first idle walker (this one only with the flag on); whether one
    // took it. A taken folder counts as busy at once. `inPackage`: the folder's files count
    // into the package `folder` (the caller knows; the node may be changing on the main thread).
    // `parent`: the open folder that holds it (none: opened by its path).
    bool tryDispacthWorkPath(const std::string& path, const ItemRef<FolderSystemItem>& folder,
                             bool bAddFolderManually, bool inPackage = false,
                             const std::shared_ptr<TWalkerFolderHandle>& parent = {});

    // From the walk's thread: queues the last flush, lets the loop end.
    void finalizeWork(bool notCancelled);
    // From any thread: stop reading and end.
    void cancelTwalker();
    // Main thread, once the walk has ended without this walker (it was inside a call): what
    // it hands over from now on is dropped.
    void abandon() { abandoned_.store(true, std::memory_order_release); }
    bool isAbandoned() const { return abandoned_.load(std::memory_order_acquire); }
    // Frees the folders left on the stack.
    void finalizeCancelWork();

    // Folders this walker could not open. Read after the walker's thread has ended.
    const std::vector<std::string>& getFoldersWithDenied() const { return foldersWithDeniedItems; }
    // Of those, the ones whose open the permissions refused (EACCES).
    const std::vector<std::string>& foldersWithoutPermission() const { return foldersWithoutPermission_; }

    // Reading (walker thread).
    void iterateFolderStack(std::string path, ItemRef<FolderSystemItem> parent, bool inPackage = false,
                            std::shared_ptr<TWalkerFolderHandle> parentHandle = {});
    // Decides what the entry becomes; answers its allocated size (0 for folders).
    std::int64_t ProcesFileSystemElement(const platform::DirectoryEntry& entry, FolderSystemItem* folder,
                                         FolderSystemItem*& hidden, const std::string& taskPath);

    // Main thread: a flush request through the gate; the gate's tick; a flush.
    void doUpdateProgress();
    // Main thread: starts the gate's ticker (at the first block a walker hands over).
    void startFlushTicker();
    // Main thread: whether nodes wait in any walker's lists for a flush.
    bool nodesWaiting() const;
    void doForceUpdateProgress(bool bNotCancelled);
    // Main thread, at the very end: links what reached the lists after the last flushes (a
    // walker that was still inside a call then); whether anything was linked.
    bool linkLateNodes();

    // Main-thread lists, for the walk and tests.
    const std::vector<ItemRef<FolderSystemItem>>& folderArray() const { return folderArray_; }
    const std::vector<ItemRef<FolderSystemItem>>& packageArray() const { return packageArray_; }
    const std::vector<ItemRef<FolderSystemItem>>& allPackagesArray() const { return allPackagesArray_; }

    // The suffixes that make a folder a package (exact, case-sensitive).
    static bool hasPackageSuffix(std::string_view name);

private:
    struct StackItem {
        ItemRef<FolderSystemItem> folder;
        std::string path;
        bool inPackage;  // the folder's files count into the package `folder`
        std::shared_ptr<TWalkerFolderHandle> parent;  // none: opened by its path
    };
    // What the walker's bulk reads produced since its last block to the main thread: one block
    // per flush request, per few thousand entries, and at the end of each handed folder.
    struct Batch {
        // Each folder's files, in the order they were read (a folder read in several blocks has a
        // run in each).
        std::vector<FolderSystemItem::GatheredFiles> files;
        std::size_t fileCount = 0;
        std::vector<ItemRef<FolderSystemItem>> folders;
        std::vector<ItemRef<FolderSystemItem>> packages;
        // Sizes of files inside packages, per package (consecutive reads of one package share
        // an entry).
        std::vector<std::pair<ItemRef<FolderSystemItem>, std::int64_t>> packageBytes;
        std::vector<ItemRef<FolderSystemItem>> deniedFolders;  // folders that could not be read
        std::vector<ItemRef<FolderSystemItem>> vanishedFolders;  // gone since their listing
        // Folders the hang guard refused, or whose call it gave up on: left out of the walk.
        std::vector<ItemRef<FolderSystemItem>> skippedFolders;
        // Folders read to their end that hold files only: their lists are complete once the
        // files before them are linked, and their sizes final.
        std::vector<ItemRef<FolderSystemItem>> finishedLeaves;
        // Such folders whose files all lie in one run (of this block or an earlier one), in
        // their final order there: the walker sorts them, so that linking them leaves them
        // sorted and the end has none left to sort (on the main thread, which every walker's
        // blocks wait for, they held up the walk's end once the walkers kept every core busy).
        std::vector<ItemRef<FolderSystemItem>> sortedLeaves;
        bool requestFlush = false;
        TWalker* maker = nullptr;
        Batch* nextSpent = nullptr;  // in the maker's list of spent blocks
        bool empty() const {
            return files.empty() && folders.empty() && packages.empty() && packageBytes.empty() &&
                   !requestFlush && deniedFolders.empty() && vanishedFolders.empty() && skippedFolders.empty() &&
                   finishedLeaves.empty() && sortedLeaves.empty();
        }
    };
    // The bulk reader and the entries of its last read; a bulk read the guard gave up on keeps
    // its own and the walker takes a new one.
    struct ReadBuffer {
        platform::BulkDirectoryReader reader{platform::BulkDirectoryReader::Detail::Attributes, kListingBytes};
        std::span<const platform::DirectoryEntry> entries;
    };

    void main();
    static void lowerThreadPriority();
    bool isCancelled() const { return BCancelled.load(std::memory_order_relaxed); }
    TWalkerTable& table() const;
    void postBatch();
    // The thread's voluntary context switches so far.
    static long voluntarySwitches();
    // `call()`, noting in a sampled folder whether the thread gave up its core inside it.
    template <class Call>
    int sampled(Call call) {
        if (!sampling_) return call();
        const long before = voluntarySwitches();
        const int result = call();
        if (voluntarySwitches() > before) waitedInCalls_ = true;
        return result;
    }
    // Whether the block stays in fileArray_ until its files are linked.
    bool applyBatch(Batch& batch);
    // Main thread: a block whose nodes are all taken goes back to the walker that made it, which
    // frees its memory. Freed here, that memory would take the lock of the walker's heap, which
    // a walker preempted inside malloc holds while the main thread waits (for 40 ms and more on
    // a busy machine: the walkers run nicer).
    static void giveBack(Batch* batch);
    // Walker thread (or the last owner): frees the blocks the main thread gave back.
    void freeSpentBatches();
    // What a progress flush links, taken from the lists when it starts; a flush links it a
    // slice per main-thread block and reports when the last slice is done.
    // Files waiting for a flush, in the blocks they were handed over in: linked from there, so
    // no list of all of them is ever grown on the main thread; a block goes back to its walker
    // once its files are linked.
    using FileBlocks = std::vector<Batch*>;
    struct LinkJob {
        LinkJob() = default;
        LinkJob(LinkJob&& other) noexcept = default;
        LinkJob& operator=(LinkJob&& other) noexcept = default;
        // Frees the blocks still held (a job given up): no walker may be left to take them.
        ~LinkJob();
        FileBlocks files;
        std::vector<ItemRef<FolderSystemItem>> folders;
        std::vector<ItemRef<FolderSystemItem>> packages;
        std::vector<ItemRef<FolderSystemItem>> leaves;
        std::vector<ItemRef<FolderSystemItem>> sortedLeaves;
        std::size_t nextFileBlock = 0;
        std::size_t nextFile = 0;  // the run of files[nextFileBlock]->files linked next
        std::size_t nextFolder = 0;
        std::size_t nextPackage = 0;
        std::size_t nextLeaf = 0;
        std::size_t nextSortedLeaf = 0;
        bool listTook = false;
        bool notCancelled = true;
        bool done() const {
            return nextFileBlock == files.size() && nextFolder == folders.size() && nextPackage == packages.size() &&
                   nextLeaf == leaves.size() && nextSortedLeaf == sortedLeaves.size();
        }
        // Appends the lists of another walker (taken before this job links anything).
        void absorb(LinkJob&& other);
    };
    // A progress flush links every walker's lists; the last flushes too (the first of them
    // finds everything).
    void flush(bool bNotCancelled, bool last);
    // Whether a progress flush of any walker of the walk is still linking.
    bool progressFlushRunning() const;
    // The next slice of the running flush; the report once everything is linked.
    void continueFlush();
    void finishFlush(bool notCancelled, bool listTook);
    LinkJob takeLists();
    // Links up to `budget` nodes of the job (the last flushes link everything and hand the
    // leaves to the final sort); whether the job is done.
    bool linkSlice(LinkJob& job, BiggestFilesSink* sink, std::int64_t threshold, std::size_t budget, bool last);
    // Links what this walker's lists and its running flush hold; whether anything was linked.
    bool linkLists(BiggestFilesSink* sink, std::int64_t threshold, bool last, bool& listTook);
    void shareStack();
    void pushOrHandOff(ItemRef<FolderSystemItem> folder, std::string path, bool inPackage);
    void readFolder(StackItem& item, std::int64_t& counted, std::int64_t& lastRequest,
                    std::int64_t& entriesSinceRequest);
    // A descriptor, or minus the error number (-ETIMEDOUT when the guard refused or gave up).
    int guardedOpen(const StackItem& item);
    // A count, 0 at the end, or minus the error number as for guardedOpen.
    int guardedRead(const std::shared_ptr<TWalkerFolderHandle>& folder);
    // The open batch's run of `folder`'s files, if the batch ends with one.
    FolderSystemItem::GatheredFiles* runOf(const FolderSystemItem* folder);
    // Whether a file with several links carries its bytes now (the first link the walk found).
    bool carriesLinkedBytes(const platform::DirectoryEntry& entry, std::string path, FileSystemItem* node,
                            FolderSystemItem* package);

    std::int32_t nID;
    std::atomic<bool> bWORKing{true};
    std::atomic<bool> BCancelled{false};
    std::atomic<bool> mbMainFinished{false};
    std::atomic<bool> loopEnded_{false};  // takes no more hand-offs
    std::atomic<bool> abandoned_{false};
    ItemRef<FolderSystemItem> pstartParent;
    bool pstartInPackage_ = false;
    platform::DispatchGroup m_group;
    platform::DispatchGroup m_FinalizeGroup;
    std::uint64_t mnSize4Update = kDefaultSize4Update;
    RQWalkOperation* progressor;
    std::shared_ptr<TWalkerFileSystem> fileSystem_;
    std::shared_ptr<const TWalkerCallHook> callHook_;
    std::string startPath_;
    FileBlocks fileArray_;
    std::vector<ItemRef<FolderSystemItem>> folderArray_;
    std::vector<ItemRef<FolderSystemItem>> packageArray_;
    std::shared_ptr<BiggestFilesSink> mpBiggestFilesController;
    std::vector<ItemRef<FolderSystemItem>> allPackagesArray_;
    std::vector<ItemRef<FolderSystemItem>> finishedLeaves_;  // main thread
    std::vector<ItemRef<FolderSystemItem>> sortedLeaves_;    // main thread
    FolderSystemItem* readingFolder_ = nullptr;  // the folder being read
    int folderRuns_ = 0;                         // runs of its files so far
    std::uint32_t roomForFiles_ = 0;             // entries of its current read
    std::chrono::steady_clock::time_point lastPost_ = std::chrono::steady_clock::now();
    unsigned foldersRead_ = 0;   // sampling of reads that wait
    bool sampling_ = false;      // the folder being opened and read first is sampled
    bool waitedInCalls_ = false;  // and its thread gave up its core inside a call
    std::unique_ptr<LinkJob> linkJob_;                       // main thread: the flush linking now
    std::vector<std::string> foldersWithDeniedItems;
    std::vector<std::string> foldersWithoutPermission_;
    std::vector<StackItem> mstack;
    std::shared_ptr<ReadBuffer> readBuffer_;
    std::shared_ptr<TWalkerFolderHandle> currentFolder_;  // the folder being read
    std::shared_ptr<TWalkerFolderHandle> pstartHandle_;
    std::optional<bool> lendsHandle_;  // whether subfolders of the folder being read open relative to it
    bool cloudTestApplies_ = false;
    std::string userTrashFolder_;
    bool currentFolderIsPackage_ = false;
    bool currentFolderHoldsFolders_ = false;
    std::string scanTaskPath;
    std::unique_ptr<TWalkerSkipList> skipList;
    bool folderMayHoldSkips_ = false;  // the folder read now is one the skip list names entries of
    Batch batch_;
    std::atomic<Batch*> spentBatches_{nullptr};
    std::thread thread_;
};
