#include "scan/walk/walker_thread.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <mutex>
#include <span>
#include <utility>

#include "platform/run_loop.h"
#include "scan/walk/biggest_files_sink.h"
#include "scan/hang_guard/limited_time_performer_bridge.h"
#include "scan/walk/walk_flush_ticker.h"
#include "scan/walk/walk_hard_links.h"
#include "scan/walk/walk_operation.h"
#include "scan/walk/walker_file_system.h"
#include "scan/walk/walker_skip_list.h"

// ---- condition lock ----

namespace {

constexpr auto kAwakeWait = std::chrono::microseconds(300);

void pauseBriefly() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

}  // namespace

void TWalkerConditionLock::lockWhenCondition(int condition, const std::function<bool()>& stop) {
    const auto until = std::chrono::steady_clock::now() + kAwakeWait;
    for (unsigned turn = 1; conditionSeen_.load(std::memory_order_acquire) != condition && !(stop && stop()); ++turn) {
        if (turn % 64 == 0 && std::chrono::steady_clock::now() >= until) break;
        pauseBriefly();
    }
    std::unique_lock guard(mutex_);
    changed_.wait(guard, [&] { return !locked_ && (condition_ == condition || (stop && stop())); });
    locked_ = true;
}

bool TWalkerConditionLock::tryLockWhenCondition(int condition) {
    std::lock_guard guard(mutex_);
    if (locked_ || condition_ != condition) return false;
    locked_ = true;
    return true;
}

void TWalkerConditionLock::unlockWithCondition(int condition) {
    {
        std::lock_guard guard(mutex_);
        locked_ = false;
        condition_ = condition;
        conditionSeen_.store(condition, std::memory_order_release);
    }
    changed_.notify_all();
}

void TWalkerConditionLock::unlock() {
    {
        std::lock_guard guard(mutex_);
        locked_ = false;
    }
    changed_.notify_all();
}

void TWalkerConditionLock::interrupt() {
    { std::lock_guard guard(mutex_); }
    changed_.notify_all();
}

int TWalkerConditionLock::condition() const {
    std::lock_guard guard(mutex_);
    return condition_;
}

// ---- walker ----

namespace {

constexpr std::int64_t kEntriesPerRequestWithoutStep = 301;
// Entries handed to the main thread in one block at most (a flush request sends them sooner).
constexpr std::size_t kEntriesPerBlock = 4096;
// Nodes a progress flush links in one main-thread block at most (a few milliseconds).
constexpr std::size_t kLinksPerBlock = 16384;
// A batch older than this goes to the main thread before the walker's next folder.
constexpr auto kBatchAge = std::chrono::milliseconds(100);

// Moves the nodes of `from` to the end of `into`.
template <class Nodes>
void moveAppend(Nodes& into, Nodes& from) {
    if (into.empty()) {
        into.swap(from);
    } else {
        into.insert(into.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
    }
}

// Moves the nodes of a walker's block to the end of a main-thread list, which never takes over
// the block's memory (the block goes back to its walker).
template <class Nodes>
void appendFromBlock(Nodes& into, Nodes& from) {
    into.insert(into.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
    from.clear();
}

std::string joinPath(const std::string& folder, std::string_view name) {
    std::string path;
    path.reserve(folder.size() + 1 + name.size());
    path = folder;
    if (path.empty() || path.back() != '/') path.push_back('/');
    path.append(name);
    return path;
}

std::string lastComponent(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A folder deleted, or replaced by a file or a link, since its parent was listed.
bool isGone(int error) { return error == ENOENT || error == ENOTDIR || error == ELOOP; }

std::string callMessage(const char* call, const std::string& path) {
    std::string message;
    message.reserve(std::strlen(TWalker::kCallSite) + std::strlen(call) + path.size() + 4);
    message.append(TWalker::kCallSite).append("; ").append(call).append("; ").append(path);
    return message;
}

// One guarded call's bookkeeping, shared with a block the guard may give up on: a block that
// had not begun when the caller gave up never begins.
struct GuardedCall {
    std::mutex mutex;
    bool started = false;
    bool finished = false;
    bool abandoned = false;

    bool begin() {
        std::lock_guard guard(mutex);
        if (abandoned) return false;
        started = true;
        return true;
    }
    void finish() {
        std::lock_guard guard(mutex);
        finished = true;
    }
    // The caller gives up; whether the block is still running (it began and has not ended).
    bool abandon() {
        std::lock_guard guard(mutex);
        abandoned = true;
        return started && !finished;
    }
    bool neverBegan() {
        std::lock_guard guard(mutex);
        return !started;
    }
};

// A guarded call, with the test's hook on either side of it.
template <class T>
std::optional<T> guardedCall(const std::shared_ptr<const TWalkerCallHook>& hook, double limit,
                             const std::string& identifier, const std::string& path, std::function<T()> block,
                             std::function<void(T&&)> onLateResult = {}) {
    if (hook) (*hook)(TWalkerCallMoment::Before, identifier);
    std::optional<T> result =
        LimitedTimePerformerBridge::perform<T>(limit, identifier, path, std::move(block), std::move(onLateResult));
    if (hook) (*hook)(TWalkerCallMoment::After, identifier);
    return result;
}

}  // namespace

// ---- folder handles ----

// An open folder: read by one walker, then kept open for its subfolders, which open relative
// to it. The last holder closes it, through the guard.
struct TWalkerFolderHandle {
    TWalkerFolderHandle(int descriptor, std::string folderPath, std::shared_ptr<TWalkerFileSystem> fileSystem,
                        double callLimit, std::shared_ptr<std::atomic<std::int32_t>> counter,
                        std::shared_ptr<const TWalkerCallHook> callHook)
        : fd(descriptor),
          path(std::move(folderPath)),
          calls(std::move(fileSystem)),
          limit(callLimit),
          openCount(std::move(counter)),
          hook(std::move(callHook)) {
        openCount->fetch_add(1, std::memory_order_relaxed);
    }
    ~TWalkerFolderHandle() {
        close();
        openCount->fetch_sub(1, std::memory_order_relaxed);
    }
    TWalkerFolderHandle(const TWalkerFolderHandle&) = delete;
    TWalkerFolderHandle& operator=(const TWalkerFolderHandle&) = delete;

    void close() {
        if (LimitedTimePerformerBridge::runsUnguarded(path)) {
            calls->closeFolder(fd);
            return;
        }
        std::shared_ptr<TWalkerFileSystem> fileSystem = calls;
        auto call = std::make_shared<GuardedCall>();
        const int descriptor = fd;
        const std::optional<int> result =
            guardedCall<int>(hook, limit, callMessage("close", path), path, [fileSystem, call, descriptor] {
                if (!call->begin()) return -1;
                return fileSystem->closeFolder(descriptor);
            });
        if (result) return;
        call->abandon();
        if (call->neverBegan()) {
            // Refused (an earlier close of this folder hung) or given up before it began: the
            // block never closes it, so it is closed aside rather than leaked.
            std::thread([fileSystem, descriptor] { fileSystem->closeFolder(descriptor); }).detach();
        }
    }

    const int fd;
    const std::string path;
    const std::shared_ptr<TWalkerFileSystem> calls;
    const double limit;
    const std::shared_ptr<std::atomic<std::int32_t>> openCount;
    const std::shared_ptr<const TWalkerCallHook> hook;
};

TWalker::TWalker(std::int32_t id, platform::DispatchGroup group, RQWalkOperation* walk)
    : nID(id),
      m_group(group),
      m_FinalizeGroup(group),
      progressor(walk),
      fileSystem_(walk->fileSystem()),
      callHook_(walk->guardedCallHook()),
      startPath_(walk->startPath()),
      readBuffer_(std::make_shared<ReadBuffer>()),
      cloudTestApplies_(walk->cloudTestApplies()),
      userTrashFolder_(walk->userTrashFolder()),
      skipList(std::make_unique<TWalkerSkipList>()) {
    if (nID >= 0 && nID < table().walkersCount()) {
        TWalkerTable& walkers = table();
        walkers.gWalkerLocks[nID] = std::make_unique<TWalkerConditionLock>(TWalkerTable::kIdle);
        walkers.gWalkers[nID] = this;
    }
}

TWalker::~TWalker() {
    join();
    for (Batch* batch : fileArray_) delete batch;
    freeSpentBatches();
}

TWalkerTable& TWalker::table() const { return progressor->walkerTable(); }

void TWalker::setBigController(std::shared_ptr<BiggestFilesSink> controller) {
    mpBiggestFilesController = std::move(controller);
}

void TWalker::setParentFolder(const ItemRef<FolderSystemItem>& folder, bool bAddFolderManually) {
    pstartParent = folder;
    if (bAddFolderManually && folder) {
        if (folder->isPack()) {
            packageArray_.push_back(folder);
        } else {
            folderArray_.push_back(folder);
        }
    }
}

void TWalker::start() {
    if (!thread_.joinable()) thread_ = std::thread([this] { main(); });
}

void TWalker::join() {
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}

// The scheduler weighs the threads of a process (or of its session) against one another, and
// on a busy machine sixteen walkers kept the main thread, which links what they read, waiting
// for a core most of the walk (4M entries at load 28: 5.4 s in the run queue of a 10 s walk,
// blocks of the main thread up to 60 ms). Walkers a few steps nicer leave it first in line
// (1.5 s, and the walk took 8 s), and they still have every core that nobody else wants.
// Not ten steps: the session's other programs (a build, a browser) weigh against the walkers
// too, and with a build in the same session the 4M-entry walk took 20 to 38 s ten steps nicer,
// 9 to 14 s five steps nicer, the main thread's longest blocks 36 to 51 and 40 to 48 ms. On a
// machine busy with other sessions (load 37 to 40, 1M entries): five steps 1.3 times the bare
// walk against 1.5, blocks at 4M 19 to 32 ms against 15 to 16.
void TWalker::lowerThreadPriority() {
    const id_t thread = static_cast<id_t>(::gettid());
    errno = 0;
    const int nice = ::getpriority(PRIO_PROCESS, thread);
    if (errno == 0) ::setpriority(PRIO_PROCESS, thread, std::min(nice + kNicenessAboveMainThread, 19));
}

void TWalker::main() {
    lowerThreadPriority();
    TWalkerConditionLock& lock = *table().gWalkerLocks[nID];
    while (!isCancelled()) {
        lock.lockWhenCondition(TWalkerTable::kWork, [this] { return isCancelled() || !bWORKing; });
        if (!scanTaskPath.empty()) {
            // The hand-off already counted this walker busy and entered the group.
            std::string path = std::exchange(scanTaskPath, std::string());
            ItemRef<FolderSystemItem> parent = std::move(pstartParent);
            iterateFolderStack(std::move(path), std::move(parent), pstartInPackage_, std::move(pstartHandle_));
            table().leaveBusy();
            m_group.leave();
            if (isCancelled() || !bWORKing) {
                lock.unlock();
                break;
            }
        } else if (!bWORKing) {
            lock.unlock();
            break;
        }
        lock.unlockWithCondition(TWalkerTable::kIdle);
    }
    // The folders left on the stack go while the walker still counts as running: the last one
    // to go closes its parent, a guarded call that waits like any other on a mount that stopped
    // answering, and the walk joins a walker that counts as ended.
    if (isCancelled()) finalizeCancelWork();
    // A hand-off can land between the walker's last look and its leaving (a cancel that comes
    // just after it went idle). Hand-offs test loopEnded_ under this lock, so none comes after
    // this; one that came before is given back, or the walk would wait for it for ever.
    lock.lockWhenCondition(TWalkerTable::kIdle, [] { return true; });
    loopEnded_.store(true);
    std::shared_ptr<TWalkerFolderHandle> givenBack;
    if (!scanTaskPath.empty()) {
        scanTaskPath.clear();
        pstartParent = ItemRef<FolderSystemItem>();
        givenBack = std::move(pstartHandle_);
        table().leaveBusy();
        m_group.leave();
    }
    lock.unlock();
    givenBack.reset();  // may close its folder, as above
    mbMainFinished.store(true);  // before the last look at the spent blocks (see giveBack)
    freeSpentBatches();
}

bool TWalker::tryDispacthWorkPath(const std::string& path, const ItemRef<FolderSystemItem>& folder,
                                  bool bAddFolderManually, bool inPackage,
                                  const std::shared_ptr<TWalkerFolderHandle>& parent) {
    TWalkerTable& walkers = table();
    const int count = walkers.takingWork();
    if (walkers.gWalkersBusyCount.load() >= count) return false;
    for (int i = 0; i < count; ++i) {
        if (i == nID && !bAddFolderManually) continue;
        TWalker* walker = walkers.gWalkers[i];
        if (walker == nullptr || !walkers.gWalkerLocks[i]) continue;
        TWalkerConditionLock& lock = *walkers.gWalkerLocks[i];
        if (!lock.tryLockWhenCondition(TWalkerTable::kIdle)) continue;
        // A walker that is ending would never read what it is handed.
        if (!walker->bWORKing || walker->isCancelled() || walker->loopEnded_.load()) {
            lock.unlockWithCondition(TWalkerTable::kIdle);
            continue;
        }
        walker->setScanTaskPath(path);
        walker->setParentFolder(folder, bAddFolderManually);
        walker->pstartInPackage_ = inPackage;
        walker->pstartHandle_ = parent;
        // Busy from the hand-off on, so the walk never sees all idle while this folder waits.
        walkers.noteBusy(walkers.gWalkersBusyCount.fetch_add(1) + 1);
        m_group.enter();
        lock.unlockWithCondition(TWalkerTable::kWork);
        return true;
    }
    return false;
}

void TWalker::finalizeWork(bool notCancelled) {
    TWalkerConditionLock& lock = *table().gWalkerLocks[nID];
    const bool taken = lock.tryLockWhenCondition(TWalkerTable::kIdle);
    platform::DispatchGroup group = m_FinalizeGroup;
    group.enter();
    platform::RunLoop::main().post([this, group, notCancelled] {
        table().gate->linkWaiting = nullptr;  // the last flushes link everything
        flush(notCancelled, true);
        group.leave();
    });
    bWORKing = false;
    if (taken) {
        lock.unlockWithCondition(TWalkerTable::kWork);
    } else {
        lock.interrupt();
    }
}

void TWalker::cancelTwalker() {
    BCancelled = true;
    TWalkerConditionLock& lock = *table().gWalkerLocks[nID];
    if (lock.tryLockWhenCondition(TWalkerTable::kIdle)) {
        lock.unlockWithCondition(TWalkerTable::kWork);
    } else {
        lock.interrupt();
    }
}

void TWalker::finalizeCancelWork() { mstack.clear(); }

// ---- reading ----

long TWalker::voluntarySwitches() {
    rusage usage{};
    return ::getrusage(RUSAGE_THREAD, &usage) == 0 ? usage.ru_nvcsw : 0;
}

void TWalker::iterateFolderStack(std::string path, ItemRef<FolderSystemItem> parent, bool inPackage,
                                 std::shared_ptr<TWalkerFolderHandle> parentHandle) {
    if (!path.empty() && parent) {
        mstack.push_back(StackItem{std::move(parent), std::move(path), inPackage, std::move(parentHandle)});
    }
    std::int64_t counted = 0;
    std::int64_t lastRequest = 0;
    std::int64_t entriesSinceRequest = 0;
    while (!mstack.empty() && !isCancelled()) {
        shareStack();
        StackItem item = std::move(mstack.back());
        mstack.pop_back();
        readFolder(item, counted, lastRequest, entriesSinceRequest);
    }
    // Before the walker counts as idle again, everything it found is on its way.
    postBatch();
}

// Idle walkers also take folders that already wait on this stack, oldest first (they lie
// nearest the start and hold the most below them); otherwise a walker that found many folders
// early would read them all alone while the others wait for new ones.
void TWalker::shareStack() {
    std::size_t shared = 0;
    while (mstack.size() - shared > 1 &&
           table().gWalkersBusyCount.load(std::memory_order_relaxed) < table().takingWork()) {
        StackItem& oldest = mstack[shared];
        if (!tryDispacthWorkPath(oldest.path, oldest.folder, false, oldest.inPackage, oldest.parent)) break;
        ++shared;
    }
    if (shared > 0) mstack.erase(mstack.begin(), mstack.begin() + static_cast<std::ptrdiff_t>(shared));
}

void TWalker::readFolder(StackItem& item, std::int64_t& counted, std::int64_t& lastRequest,
                         std::int64_t& entriesSinceRequest) {
    // A batch that has waited a while goes to the main thread before the next folder, in case
    // its calls hang (guarded calls post theirs themselves).
    if (!batch_.empty() && std::chrono::steady_clock::now() - lastPost_ >= kBatchAge) postBatch();
    // Some folders tell whether reads wait: their thread gave up the core inside the open or
    // the first read (which stats the entries too).
    sampling_ = table().samplesRead(++foldersRead_);
    waitedInCalls_ = false;
    const int fd = guardedOpen(item);
    // Once its last waiting subfolder is open, a parent folder closes.
    item.parent.reset();
    auto markUnreadable = [&](int error) {
        foldersWithDeniedItems.push_back(item.path);
        batch_.deniedFolders.push_back(item.folder);
        // What the guard left out is shown as left out (a package counts as one item).
        if (error == ETIMEDOUT && !item.inPackage) batch_.skippedFolders.push_back(item.folder);
    };
    if (fd < 0) {
        if (!isGone(-fd)) {
            markUnreadable(-fd);
            // Only EACCES says the permissions forbid it (EPERM may come from a file system's
            // own rules; the guard's refusal is ETIMEDOUT).
            if (-fd == EACCES) foldersWithoutPermission_.push_back(item.path);
        } else if (!item.inPackage) {
            batch_.vanishedFolders.push_back(item.folder);
        }
        return;
    }
    currentFolder_ = std::make_shared<TWalkerFolderHandle>(fd, item.path, fileSystem_, progressor->callTimeLimit(),
                                                           table().openFolders, callHook_);
    lendsHandle_ = std::nullopt;
    currentFolderIsPackage_ = item.inPackage;
    currentFolderHoldsFolders_ = false;
    readingFolder_ = item.folder.get();
    folderRuns_ = 0;
    // The skip list names entries of three folders only; elsewhere no entry needs asking.
    folderMayHoldSkips_ = item.path == skipList->userLibraryPath() ||
                          item.path == skipList->userApplicationSupportPath() ||
                          item.path == skipList->userPreferencesPath();
    int readError = 0;
    while (!isCancelled()) {
        const int count = guardedRead(currentFolder_);
        if (std::exchange(sampling_, false)) table().noteRead(waitedInCalls_);
        // A failed or refused read leaves the folder unread from there on: it is marked so, or
        // it would show as complete.
        readError = count < 0 ? -count : 0;
        if (count <= 0) break;
        FolderSystemItem* hidden = nullptr;
        const std::span<const platform::DirectoryEntry> entries =
            readBuffer_->entries.first(std::min(readBuffer_->entries.size(), static_cast<std::size_t>(count)));
        // Room for this read's files in the folder's run; what other entries took of it goes
        // back once the folder is read.
        roomForFiles_ = static_cast<std::uint32_t>(entries.size());
        if (FolderSystemItem::GatheredFiles* run = runOf(item.folder.get())) run->reserve(roomForFiles_);
        for (const platform::DirectoryEntry& entry : entries) {
            if (isCancelled()) break;
            counted += ProcesFileSystemElement(entry, item.folder.get(), hidden, item.path);
            ++entriesSinceRequest;
        }
        if (!isCancelled()) {
            const auto step = static_cast<std::int64_t>(mnSize4Update);
            const bool request =
                step > 0 ? counted > lastRequest + step
                         : (entriesSinceRequest >= kEntriesPerRequestWithoutStep &&
                            static_cast<double>(counted) * 1.1 > static_cast<double>(lastRequest));
            if (request) {
                batch_.requestFlush = true;
                entriesSinceRequest = 0;
                lastRequest = counted;
            }
        }
        if (batch_.requestFlush || batch_.fileCount + batch_.folders.size() >= kEntriesPerBlock) postBatch();
    }
    FolderSystemItem::GatheredFiles* run = runOf(item.folder.get());
    if (readError != 0) {
        markUnreadable(readError);
    } else if (!isCancelled() && !item.inPackage && !currentFolderHoldsFolders_) {
        // Files in one run are sorted here: a run that went before the folder's end went sorted.
        if (folderRuns_ <= 1) {
            batch_.sortedLeaves.push_back(item.folder);
            if (run) run->sortBySize();
        } else {
            batch_.finishedLeaves.push_back(item.folder);
        }
    }
    if (run) run->fit();
    readingFolder_ = nullptr;
    // Closed now, unless subfolders wait to open relative to it.
    currentFolder_.reset();
}

bool TWalker::hasPackageSuffix(std::string_view name) {
    static constexpr std::string_view kSuffixes[] = {
        ".app",    ".webplugin", ".wdgt",   ".kext",          ".fs",
        ".bundle", ".downloads", ".plugin", ".photoslibrary", ".dictionary",
    };
    for (std::string_view suffix : kSuffixes) {
        if (name.size() >= suffix.size() &&
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
            return true;
        }
    }
    return false;
}

std::int64_t TWalker::ProcesFileSystemElement(const platform::DirectoryEntry& entry, FolderSystemItem* folder,
                                              FolderSystemItem*& hidden, const std::string& taskPath) {
    (void)hidden;  // the walk makes no hidden groups
    std::int64_t allocated = entry.allocatedSize;
    // On a local disk such a file is sparse (a VM image, a database), not a placeholder.
    const bool cloud = cloudTestApplies_ && entry.size != 0 &&
                       static_cast<double>(entry.allocatedSize) / static_cast<double>(entry.size) < 0.1;
    bool isFolder = false;
    switch (entry.type) {
        case platform::ObjectType::Regular:
            break;
        case platform::ObjectType::Folder:
            if (entry.mountPoint) return allocated;
            isFolder = true;
            break;
        default:
            return allocated;  // symbolic links, devices, sockets, fifos
    }
    const std::string_view name = entry.name;
    // A name that could lead anywhere but into the folder itself is not the folder's entry.
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string_view::npos) {
        return allocated;
    }
    if (folderMayHoldSkips_ && skipList->isInExcludeListName(std::string(name), taskPath)) return allocated;
    // Linux has no package bit: the name's suffix alone makes a folder a package.
    const bool package = isFolder && hasPackageSuffix(name);
    // Nor an invisible bit: dot-names are the hidden ones.
    const bool hiddenFlag = name.front() == '.';

    if (isFolder) {
        currentFolderHoldsFolders_ = true;
        std::string path = joinPath(taskPath, name);
        if (currentFolderIsPackage_) {
            // Everything below a package counts into the package.
            pushOrHandOff(ItemRef<FolderSystemItem>(folder), std::move(path), true);
        } else {
            ItemRef<FolderSystemItem> node =
                FolderSystemItem::initWithPathSizeNoParent(name, folder, 0, package, 0, hiddenFlag, cloud);
            node->setInode(entry.inode);
            if (name == "Trash" && path == userTrashFolder_) node->setTrashFlag(true);
            (package ? batch_.packages : batch_.folders).push_back(node);
            pushOrHandOff(std::move(node), std::move(path), package);
        }
        return 0;
    }
    const bool linked = entry.linkCount > 1;
    if (currentFolderIsPackage_) {
        if (linked && !carriesLinkedBytes(entry, joinPath(taskPath, name), nullptr, folder)) return 0;
        if (batch_.packageBytes.empty() || batch_.packageBytes.back().first.get() != folder) {
            batch_.packageBytes.emplace_back(ItemRef<FolderSystemItem>(folder), 0);
        }
        batch_.packageBytes.back().second += allocated;
        return allocated;
    }
    ItemRef<FileSystemItem> node = FileSystemItem::initWithPathSizeNoParent(name, folder, allocated, 0, hiddenFlag, cloud);
    node->setInode(entry.inode);
    if (linked && !carriesLinkedBytes(entry, std::string(), node.get(), nullptr)) {
        node->setFileSize(0);
        allocated = 0;
    }
    FolderSystemItem::GatheredFiles* run = runOf(folder);
    if (run == nullptr) {
        run = &batch_.files.emplace_back(folder);
        run->reserve(roomForFiles_);
        ++folderRuns_;
    }
    run->append(std::move(node));
    ++batch_.fileCount;
    return allocated;
}

FolderSystemItem::GatheredFiles* TWalker::runOf(const FolderSystemItem* folder) {
    if (batch_.files.empty() || batch_.files.back().folder() != folder) return nullptr;
    return &batch_.files.back();
}

bool TWalker::carriesLinkedBytes(const platform::DirectoryEntry& entry, std::string path, FileSystemItem* node,
                                 FolderSystemItem* package) {
    return progressor->hardLinks().addLink(entry.device, entry.inode, entry.allocatedSize, std::move(path),
                                           ItemRef<FileSystemItem>(node), ItemRef<FolderSystemItem>(package));
}

void TWalker::pushOrHandOff(ItemRef<FolderSystemItem> folder, std::string path, bool inPackage) {
    // Subfolders open relative to this folder while the walk holds few open; past that, by
    // their paths, unless a path is too long for the system to take.
    if (!lendsHandle_) {
        lendsHandle_ = table().openFolders->load(std::memory_order_relaxed) <= kOpenFoldersBudget;
    }
    std::shared_ptr<TWalkerFolderHandle> parent;
    if (*lendsHandle_ || path.size() >= PATH_MAX) parent = currentFolder_;
    if (!mstack.empty() && tryDispacthWorkPath(path, folder, false, inPackage, parent)) return;
    mstack.push_back(StackItem{std::move(folder), std::move(path), inPackage, std::move(parent)});
}

void TWalker::postBatch() {
    freeSpentBatches();
    if (isAbandoned()) batch_ = Batch();  // the walk has ended without it
    if (batch_.empty()) return;
    if (FolderSystemItem::GatheredFiles* run = runOf(readingFolder_)) {
        run->fit();
        // The folder may have no more files: then this run is all of them, in their order.
        if (folderRuns_ == 1 && !currentFolderHoldsFolders_) run->sortBySize();
    }
    lastPost_ = std::chrono::steady_clock::now();
    auto* batch = new Batch(std::move(batch_));
    batch_ = Batch();
    batch->maker = this;
    m_group.enter();
    // Small enough to live inside the block: nothing of it is freed on the main thread.
    table().handOver->push([this, batch] {
        if (!applyBatch(*batch)) giveBack(batch);  // else its files wait in fileArray_
        m_group.leave();
    });
}

void TWalker::giveBack(Batch* batch) {
    // The nodes' references go here, on the main thread, as before; only the memory goes back.
    batch->files.clear();
    batch->folders.clear();
    batch->packages.clear();
    batch->packageBytes.clear();
    batch->deniedFolders.clear();
    batch->vanishedFolders.clear();
    batch->skippedFolders.clear();
    batch->finishedLeaves.clear();
    batch->sortedLeaves.clear();
    TWalker* maker = batch->maker;
    Batch* head = maker->spentBatches_.load();
    do {
        batch->nextSpent = head;
    } while (!maker->spentBatches_.compare_exchange_weak(head, batch));
    // A walker whose thread has ended takes nothing back any more: freed here, where no walker
    // of it can hold its heap's lock. Both sides use the default order, so that one of them
    // sees the other (the walker marks itself finished before its last look).
    if (maker->mbMainFinished.load()) maker->freeSpentBatches();
}

void TWalker::freeSpentBatches() {
    Batch* batch = spentBatches_.exchange(nullptr);
    while (batch != nullptr) delete std::exchange(batch, batch->nextSpent);
}

// Main thread.
bool TWalker::applyBatch(Batch& batch) {
    // A walker that came back from a call after its walk had ended: its walk's tree is no
    // longer its to change.
    if (isAbandoned()) return false;
    startFlushTicker();
    for (const auto& folder : batch.deniedFolders) folder->setAccessDenied(true);
    for (const auto& folder : batch.vanishedFolders) progressor->noteVanished(folder.get());
    for (const auto& folder : batch.skippedFolders) progressor->noteSkipped(folder);
    for (const auto& [package, bytes] : batch.packageBytes) package->addFileSizeForAll(bytes);
    const bool keep = !batch.files.empty();
    if (keep) fileArray_.push_back(&batch);
    appendFromBlock(folderArray_, batch.folders);
    appendFromBlock(packageArray_, batch.packages);
    appendFromBlock(finishedLeaves_, batch.finishedLeaves);
    appendFromBlock(sortedLeaves_, batch.sortedLeaves);
    if (batch.requestFlush) doUpdateProgress();
    return keep;
}

// ---- guarded calls ----

// Most calls of a normal scan run unguarded: they are made here at once, without the
// identifier and the wrapping a guarded call needs (together they cost about as much as a
// folder's open).
int TWalker::guardedOpen(const StackItem& item) {
    const std::string& path = item.path;
    const bool isStart = !item.parent && path == startPath_;
    // The start folder opened and checked before the walk is read from there: the path may name
    // another folder by now.
    if (isStart) {
        if (const std::optional<int> opened = progressor->takeStartFolder()) return *opened;
    }
    std::string name = item.parent ? lastComponent(path) : std::string();
    if (LimitedTimePerformerBridge::runsUnguarded(path)) {
        return sampled([&] { return fileSystem_->openFolder(item.parent ? item.parent->fd : -1, name, path, isStart); });
    }
    if (sampling_) waitedInCalls_ = true;  // a guarded call waits for its performer
    // A guarded call may wait (for its limit, or for the calls on its mount before it): what
    // was read goes to the main thread first, so the live tree shows it meanwhile.
    postBatch();
    std::shared_ptr<TWalkerFileSystem> calls = fileSystem_;
    // The parent stays open while a late open still uses its descriptor.
    std::shared_ptr<TWalkerFolderHandle> parent = item.parent;
    const std::optional<int> fd = guardedCall<int>(
        callHook_, progressor->callTimeLimit(), callMessage("open", path), path,
        [calls, parent, name = std::move(name), path, isStart] {
            return calls->openFolder(parent ? parent->fd : -1, name, path, isStart);
        },
        [calls](int&& late) {
            if (late >= 0) calls->closeFolder(late);  // nobody else will
        });
    return fd.value_or(-ETIMEDOUT);
}

int TWalker::guardedRead(const std::shared_ptr<TWalkerFolderHandle>& folder) {
    ReadBuffer& own = *readBuffer_;
    own.entries = {};
    if (LimitedTimePerformerBridge::runsUnguarded(folder->path)) {
        return sampled([&] { return folder->calls->readEntries(folder->fd, own.reader, own.entries); });
    }
    if (sampling_) waitedInCalls_ = true;
    postBatch();  // as before a guarded open
    std::shared_ptr<ReadBuffer> buffer = readBuffer_;
    auto call = std::make_shared<GuardedCall>();
    // A late read holds the folder, so its descriptor is not closed (and its number reused)
    // under it.
    const std::optional<int> count = guardedCall<int>(
        callHook_, progressor->callTimeLimit(), callMessage("-> getattrlistbulk()", folder->path), folder->path,
        [folder, buffer, call] {
            if (!call->begin()) return -1;
            const int result = folder->calls->readEntries(folder->fd, buffer->reader, buffer->entries);
            call->finish();
            return result;
        });
    if (count) return *count;
    // Its reader stays with a read still running; the walker reads with a fresh one from now on.
    if (call->abandon()) readBuffer_ = std::make_shared<ReadBuffer>();
    return -ETIMEDOUT;
}

// ---- flushes (main thread) ----

void TWalker::startFlushTicker() {
    TWalkerTable& walkers = table();
    TWalkerTable::FlushGate& gate = *walkers.gate;
    if (gate.gFlushTickerStarted) return;
    gate.gFlushTickerStarted = true;
    if (!walkers.ticker) walkers.ticker = makeMainRunLoopFlushTicker();
    // Whichever walker started the ticker links the lists of all walkers; the walk's last flushes
    // take this away before they run.
    gate.linkWaiting = [this] {
        if (!progressFlushRunning() && nodesWaiting()) flush(true, false);
    };
    std::weak_ptr<TWalkerTable::FlushGate> weakGate = walkers.gate;
    walkers.ticker->start([weakGate] {
        auto tickGate = weakGate.lock();
        if (!tickGate) return;
        const auto now = std::chrono::steady_clock::now();
        // Requests come from walkers as they read; one that waits inside a hung call, or has
        // gone idle, asks no more, and what it handed over would wait for the walk's end.
        constexpr auto kWholeTick = std::chrono::milliseconds(90);
        if (tickGate->gFlushAllowed && now - tickGate->openedAt >= kWholeTick && tickGate->linkWaiting) {
            std::function<void()> link = tickGate->linkWaiting;
            link();
            return;  // the gate stays open: the next request links what came meanwhile
        }
        if (!tickGate->gFlushAllowed) tickGate->openedAt = now;
        tickGate->gFlushAllowed = true;
    });
}

bool TWalker::nodesWaiting() const {
    for (const TWalker* walker : table().gWalkers) {
        if (walker == nullptr) continue;
        if (!walker->fileArray_.empty() || !walker->folderArray_.empty() || !walker->packageArray_.empty() ||
            !walker->finishedLeaves_.empty() || !walker->sortedLeaves_.empty()) {
            return true;
        }
    }
    return false;
}

void TWalker::doUpdateProgress() {
    TWalkerTable::FlushGate& gate = *table().gate;
    startFlushTicker();
    if (!gate.gFlushAllowed || progressFlushRunning()) return;
    gate.gFlushAllowed = false;
    flush(true, false);
}

bool TWalker::progressFlushRunning() const {
    for (const TWalker* walker : table().gWalkers) {
        if (walker != nullptr && walker->linkJob_) return true;
    }
    return false;
}

void TWalker::doForceUpdateProgress(bool bNotCancelled) { flush(bNotCancelled, true); }

void TWalker::flush(bool bNotCancelled, bool last) {
    if (!last) {
        // One progress flush links at a time: a folder read to its end is sorted only once the
        // flushes before have linked its files. What arrives meanwhile waits for the next one.
        if (progressFlushRunning()) return;
        linkJob_ = std::make_unique<LinkJob>(takeLists());
        // Every walker's lists, not only the asker's: the gate lets one request through per
        // tick, and a walker whose requests all found it closed asks no more once it is idle
        // or waits inside a call, so what it found would stay out of the tree until the end.
        for (TWalker* walker : table().gWalkers) {
            if (walker != nullptr && walker != this) linkJob_->absorb(walker->takeLists());
        }
        linkJob_->notCancelled = bNotCancelled;
        continueFlush();
        return;
    }
    // Everything the walkers handed over before their end joins these lists first.
    table().handOver->drainAll();
    BiggestFilesSink* sink = mpBiggestFilesController.get();
    bool listTook = false;
    {
        // Readers of the tree off the main thread take the root's lock; linking does too.
        FolderSystemItem* root = progressor->resultroot().get();
        std::unique_lock<TreeLock> rootLock;
        if (root != nullptr) rootLock = std::unique_lock<TreeLock>(root->totalSizeLock());
        const std::int64_t threshold = sink ? sink->getPorogforScan() : 0;
        // The last flushes run back to back: the first links every walker's lists (and what a
        // flush still running had left), the others find nothing new.
        for (TWalker* walker : table().gWalkers) {
            if (walker != nullptr) walker->linkLists(sink, threshold, true, listTook);
        }
    }
    finishFlush(bNotCancelled, listTook);
}

void TWalker::continueFlush() {
    if (!linkJob_) return;  // the last flushes linked the rest
    bool done = false;
    {
        FolderSystemItem* root = progressor->resultroot().get();
        std::unique_lock<TreeLock> rootLock;
        if (root != nullptr) rootLock = std::unique_lock<TreeLock>(root->totalSizeLock());
        BiggestFilesSink* sink = mpBiggestFilesController.get();
        const std::int64_t threshold = sink ? sink->getPorogforScan() : 0;
        done = linkSlice(*linkJob_, sink, threshold, kLinksPerBlock, false);
    }
    if (!done) {
        // Events run between the slices of a big flush.
        platform::DispatchGroup group = m_group;
        group.enter();
        platform::RunLoop::main().post([this, group] {
            continueFlush();
            group.leave();
        });
        return;
    }
    const LinkJob job = std::move(*linkJob_);
    linkJob_.reset();
    finishFlush(job.notCancelled, job.listTook);
}

void TWalker::finishFlush(bool notCancelled, bool listTook) {
    BiggestFilesSink* sink = mpBiggestFilesController.get();
    {
        FolderSystemItem* root = progressor->resultroot().get();
        std::unique_lock<TreeLock> rootLock;
        if (root != nullptr) rootLock = std::unique_lock<TreeLock>(root->totalSizeLock());
        const std::int64_t threshold = sink ? sink->getPorogforScan() : 0;
        for (const ItemRef<FolderSystemItem>& package : allPackagesArray_) {
            if (package->calctotalsize() >= threshold && sink) {
                listTook |= sink->tryAddtoScanArray(package.get(), true);
            }
        }
    }
    progressor->tryUpdateProgress2(this);
    if (notCancelled && listTook && sink) sink->tryUpdateTableByScanning();
}

TWalker::LinkJob TWalker::takeLists() {
    LinkJob job;
    job.files.swap(fileArray_);
    job.folders.swap(folderArray_);
    job.packages.swap(packageArray_);
    job.leaves.swap(finishedLeaves_);
    job.sortedLeaves.swap(sortedLeaves_);
    return job;
}

TWalker::LinkJob::~LinkJob() {
    for (Batch* batch : files) delete batch;
}

void TWalker::LinkJob::absorb(LinkJob&& other) {
    files.insert(files.end(), other.files.begin(), other.files.end());
    other.files.clear();
    moveAppend(folders, other.folders);
    moveAppend(packages, other.packages);
    moveAppend(leaves, other.leaves);
    moveAppend(sortedLeaves, other.sortedLeaves);
}

bool TWalker::linkSlice(LinkJob& job, BiggestFilesSink* sink, std::int64_t threshold, std::size_t budget,
                        bool last) {
    std::size_t spent = 0;
    // Each run of a block joins its folder in one step.
    while (job.nextFileBlock < job.files.size() && spent < budget) {
        std::vector<FolderSystemItem::GatheredFiles>& runs = job.files[job.nextFileBlock]->files;
        if (job.nextFile == runs.size()) {
            giveBack(std::exchange(job.files[job.nextFileBlock], nullptr));  // its memory is free for new nodes
            ++job.nextFileBlock;
            job.nextFile = 0;
            continue;
        }
        FolderSystemItem::GatheredFiles& run = runs[job.nextFile++];
        if (sink && run.largest() >= threshold) {
            for (FileSystemItem* file : run.files()) {
                if (file->gettotalsize() >= threshold) job.listTook |= sink->tryAddtoScanArray(file, false);
            }
            spent += run.files().size();
        }
        run.folder()->adoptChildren(std::move(run));
        ++spent;
    }
    for (; job.nextFolder < job.folders.size() && spent < budget; ++job.nextFolder, ++spent) {
        const ItemRef<FolderSystemItem>& folder = job.folders[job.nextFolder];
        if (progressor->isVanished(folder.get())) continue;
        if (FolderSystemItem* parent = folder->getParent()) parent->addChild(folder);
    }
    for (; job.nextPackage < job.packages.size() && spent < budget; ++job.nextPackage, ++spent) {
        ItemRef<FolderSystemItem>& package = job.packages[job.nextPackage];
        if (progressor->isVanished(package.get())) continue;
        if (FolderSystemItem* parent = package->getParent()) parent->addChild(package);
        allPackagesArray_.push_back(std::move(package));
    }
    for (; job.nextSortedLeaf < job.sortedLeaves.size() && spent < budget; ++job.nextSortedLeaf, ++spent) {
        job.sortedLeaves[job.nextSortedLeaf]->markChildrenSorted();
    }
    // The walk's final sort would order these exactly so (their children and sizes are
    // final); sorting them now, while the main thread has time, shortens the end. The last
    // flushes leave theirs to the final sort, which spreads them over several threads.
    if (last) {
        std::vector<ItemRef<FolderSystemItem>> rest(std::make_move_iterator(job.leaves.begin() + job.nextLeaf),
                                                    std::make_move_iterator(job.leaves.end()));
        progressor->addLeavesForFinalSort(rest);
        job.nextLeaf = job.leaves.size();
    }
    for (; job.nextLeaf < job.leaves.size() && spent < budget; ++job.nextLeaf) {
        FolderSystemItem* leaf = job.leaves[job.nextLeaf].get();
        spent += static_cast<std::size_t>(leaf->numberOfChildren()) + 1;
        leaf->sortChildrenBySize(true);
    }
    return job.done();
}

bool TWalker::linkLists(BiggestFilesSink* sink, std::int64_t threshold, bool last, bool& listTook) {
    bool linked = false;
    if (linkJob_) {
        linked |= !linkJob_->done();
        linkSlice(*linkJob_, sink, threshold, SIZE_MAX, last);
        listTook |= linkJob_->listTook;
        linkJob_.reset();
    }
    LinkJob job = takeLists();
    linked |= !job.done();
    linkSlice(job, sink, threshold, SIZE_MAX, last);
    listTook |= job.listTook;
    return linked;
}

bool TWalker::linkLateNodes() {
    table().handOver->drainAll();
    BiggestFilesSink* sink = mpBiggestFilesController.get();
    bool listTook = false;
    const std::int64_t threshold = sink ? sink->getPorogforScan() : 0;
    return linkLists(sink, threshold, true, listTook);
}
