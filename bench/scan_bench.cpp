// One complete walk of a folder, as the application makes it: the walkers, the walk operation
// on an operation queue and the main run loop servicing the flushes.
//
//     scan_bench PATH          the walk; prints entries, folders, bytes (the root's total),
//                              seconds and the process's peak RSS on one line
//     scan_bench --bare PATH   the reference: as many threads as the walk has walkers, reading
//                              folders with getdents64 and fstatat, building nothing, on a
//                              shared stack of folders
//     scan_bench --blocks PATH the walk with a 1 ms timer on the main thread: how late each
//                              tick came (how long the main thread was kept from its events),
//                              over the walk, and how long dropping the finished tree took
//
// --threads N before PATH sets the number of walkers (and of bare threads); without it, the
// walk's own choice (the setting "VXWalkerThreadCount", else the machine's count).
// --cancel-after S (the walk only) cancels the walk S seconds in, as the application's stop
// does, and prints "cancel: ms=" the time from the cancel to the walk's reported end.
//
// The hang guard is set up as for a scan the user starts; folders it leaves out are named on
// the error output. All end with one line "entries=N folders=N bytes=N seconds=S peak_rss_kb=K
// threads=N" (the walk adds "cached=N waiting=N busiest=N": the walkers that read while reads
// come from the cache, those that read once reads wait, and the most that read at once); --blocks adds
// "blocks: ticks=N p50_ms= p99_ms= max_ms= drop_ms= free_ms= free_max_ms=" before it (the
// drop's own block, the time until the dropped tree was freed, and the longest block meanwhile).

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/operation_queue.h"
#include "platform/run_loop.h"
#include "scan/hang_guard/limited_time_performer_controller.h"
#include "scan/tree/folder_system_item.h"
#include "scan/tree/tree_reaper.h"
#include "scan/walk/walk_operation.h"
#include "walked_tree.h"

namespace {

long peakRssKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void printLine(std::uint64_t entries, std::uint64_t folders, std::int64_t bytes, double seconds, int threads,
               const char* more = "") {
    std::printf("entries=%llu folders=%llu bytes=%lld seconds=%.3f peak_rss_kb=%ld threads=%d%s\n",
                static_cast<unsigned long long>(entries), static_cast<unsigned long long>(folders),
                static_cast<long long>(bytes), seconds, peakRssKb(), threads, more);
}


// A folder's children lie apart in memory: fetching a few ahead hides most of the misses.
void countNodes(const FileSystemItem* item, std::uint64_t& entries, std::uint64_t& folders) {
    ++entries;
    if (!item->isDir()) return;
    ++folders;
    const auto children = static_cast<const FolderSystemItem*>(item)->children();
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (i + 8 < children.size()) __builtin_prefetch(children[i + 8]);
        countNodes(children[i], entries, folders);
    }
}

// The same count on every core: the bench's own check of the tree, which the bare walk does not
// make, should not weigh on the whole process's time. The top levels are opened until there
// are enough branches to share out.
void countNodesOnEveryCore(const FileSystemItem* root, std::uint64_t& entries, std::uint64_t& folders) {
    std::vector<const FileSystemItem*> branches{root};
    for (std::size_t opened = 0; opened < branches.size() && branches.size() < 256; ++opened) {
        const FileSystemItem* item = branches[opened];
        if (!item->isDir()) continue;
        ++entries;
        ++folders;
        for (FileSystemItem* child : static_cast<const FolderSystemItem*>(item)->children()) branches.push_back(child);
        branches[opened] = nullptr;  // counted
    }
    std::atomic<std::size_t> next{0};
    std::atomic<std::uint64_t> allEntries{0};
    std::atomic<std::uint64_t> allFolders{0};
    auto count = [&] {
        std::uint64_t e = 0;
        std::uint64_t f = 0;
        for (std::size_t i = next++; i < branches.size(); i = next++) {
            if (branches[i] != nullptr) countNodes(branches[i], e, f);
        }
        allEntries += e;
        allFolders += f;
    };
    std::vector<std::thread> helpers;
    for (unsigned i = 1; i < std::max(1u, std::thread::hardware_concurrency()); ++i) helpers.emplace_back(count);
    count();
    for (std::thread& helper : helpers) helper.join();
    entries += allEntries;
    folders += allFolders;
}

// Gaps between the ticks of a timer on the main thread, beyond its interval.
class MainThreadLateness {
public:
    static constexpr double kInterval = 0.001;

    void start() {
        last_ = std::chrono::steady_clock::now();
        timer_ = platform::RunLoop::main().every(platform::Seconds(kInterval), [this] {
            const auto now = std::chrono::steady_clock::now();
            const double gap = std::chrono::duration<double>(now - last_).count();
            last_ = now;
            late_.push_back(std::max(0.0, gap - kInterval) * 1000.0);
        });
    }
    void stop() { timer_.cancel(); }
    // The lateness at quantile q (0 to 1), in milliseconds.
    double quantile(double q) {
        if (late_.empty()) return 0.0;
        std::sort(late_.begin(), late_.end());
        const auto index = static_cast<std::size_t>(q * static_cast<double>(late_.size() - 1) + 0.5);
        return late_[std::min(index, late_.size() - 1)];
    }
    std::size_t ticks() const { return late_.size(); }

private:
    platform::RunLoopTimer timer_;
    std::chrono::steady_clock::time_point last_;
    std::vector<double> late_;
};

int runWalk(const std::string& path, bool blocks, int threads, double cancelAfter) {
    std::uint64_t occupied = 0;
    struct statvfs volume {};
    if (::statvfs(path.c_str(), &volume) == 0) {
        occupied = static_cast<std::uint64_t>(volume.f_blocks - volume.f_bfree) * volume.f_frsize;
    }
    // The hang guard as a scan started from the window has it: the cloud folders (network and
    // FUSE mounts) read from the mount table, the skip list, the user's library folder and the
    // scan's mode; a hung mount is timed out as the user's scan would be.
    LimitedTimePerformerController::shared().onScanStarted();
    auto model = std::make_shared<BenchWalkModel>();
    ItemRef<FolderSystemItem> root = FolderSystemItem::initWithPathSize(path, nullptr, 0, 0, false, false);
    auto walk = std::make_shared<RQWalkOperation>(root, model);
    walk->setOcSize(occupied);
    walk->setThreadPriority(0.97);
    if (threads > 0) walk->setWalkersCount(threads);
    const int walkers = walk->walkersCount();
    const int cachedWalkers = walk->cachedWalkersCount();
    const int waitingWalkers = walk->waitingWalkersCount();
    platform::OperationQueue queue;

    MainThreadLateness lateness;
    if (blocks) lateness.start();
    const auto start = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point cancelledAt;
    platform::RunLoopTimer canceller;
    if (cancelAfter > 0) {
        canceller = platform::RunLoop::main().after(platform::Seconds(cancelAfter), [&] {
            cancelledAt = std::chrono::steady_clock::now();
            walk->cancelWalking();
            walk->cancel();
        });
    }
    queue.addOperation(walk);
    if (!platform::RunLoop::main().runUntil([&] { return model->done; }, platform::Seconds(3600))) {
        std::fprintf(stderr, "scan_bench: the walk did not end\n");
        return 1;
    }
    const auto ended = std::chrono::steady_clock::now();
    const double seconds = std::chrono::duration<double>(ended - start).count();
    if (cancelAfter > 0) {
        if (cancelledAt == std::chrono::steady_clock::time_point()) {
            std::printf("cancel: the walk ended before the cancel\n");
        } else {
            std::printf("cancel: ms=%.1f\n", std::chrono::duration<double, std::milli>(ended - cancelledAt).count());
        }
    }
    queue.waitUntilAllOperationsAreFinished();
    const int busiest = walk->mostWalkersBusy();
    if (blocks) {
        // The end's last blocks, once the walk has reported.
        platform::RunLoop::main().runUntil([] { return false; }, platform::Seconds(0.05));
        lateness.stop();
    }

    std::uint64_t entries = 0;
    std::uint64_t folders = 0;
    countNodesOnEveryCore(root.get(), entries, folders);
    const std::int64_t bytes = root->gettotalsize();
    if (blocks) {
        // The application drops a finished tree on the main thread when the next scan starts;
        // the drop itself and the slices that free it afterwards are timed like the walk.
        walk.reset();
        MainThreadLateness freeing;
        freeing.start();
        const auto dropStart = std::chrono::steady_clock::now();
        TreeReaper::release(std::move(root));
        const auto dropEnd = std::chrono::steady_clock::now();
        platform::RunLoop::main().runUntil([] { return TreeReaper::pendingCount() == 0; }, platform::Seconds(60));
        const auto freeEnd = std::chrono::steady_clock::now();
        freeing.stop();
        const auto ms = [](auto from, auto to) { return std::chrono::duration<double, std::milli>(to - from).count(); };
        std::printf("blocks: ticks=%zu p50_ms=%.2f p99_ms=%.2f max_ms=%.2f drop_ms=%.2f free_ms=%.2f "
                    "free_max_ms=%.2f\n",
                    lateness.ticks(), lateness.quantile(0.5), lateness.quantile(0.99), lateness.quantile(1.0),
                    ms(dropStart, dropEnd), ms(dropStart, freeEnd), freeing.quantile(1.0));
    }
    // The root itself is not an entry of the folder.
    char busy[96];
    std::snprintf(busy, sizeof busy, " cached=%d waiting=%d busiest=%d", cachedWalkers, waitingWalkers, busiest);
    printLine(entries - 1, folders - 1, bytes, seconds, walkers, busy);
    std::fprintf(stderr, "progress reports: %d\n", model->reports);
    for (const std::string& skipped : walk ? walk->skippedFolders() : std::vector<std::string>{}) {
        std::fprintf(stderr, "left out by the hang guard: %s\n", skipped.c_str());
    }
    // The application keeps its tree; taking a million nodes apart is no part of a walk.
    std::fflush(nullptr);
    std::_Exit(0);
}

// ---- the bare reference walk ----

struct BareWalk {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::string> folders;
    int reading = 0;
    std::atomic<std::uint64_t> entries{0};
    std::atomic<std::uint64_t> folderCount{0};
    std::atomic<std::int64_t> bytes{0};

    void push(std::string path) {
        {
            std::lock_guard guard(mutex);
            folders.push_back(std::move(path));
        }
        changed.notify_one();
    }

    void worker() {
        alignas(8) char listing[32 * 1024];
        std::uint64_t myEntries = 0;
        std::uint64_t myFolders = 0;
        std::int64_t myBytes = 0;
        for (;;) {
            std::string path;
            {
                std::unique_lock guard(mutex);
                changed.wait(guard, [&] { return !folders.empty() || reading == 0; });
                if (folders.empty()) break;
                path = std::move(folders.back());
                folders.pop_back();
                ++reading;
            }
            const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (fd >= 0) {
                ++myFolders;
                for (;;) {
                    const long n = ::syscall(SYS_getdents64, fd, listing, sizeof(listing));
                    if (n <= 0) break;
                    for (long pos = 0; pos < n;) {
                        unsigned short length = 0;
                        std::memcpy(&length, listing + pos + 16, sizeof(length));
                        const char* name = listing + pos + 19;
                        pos += length;
                        if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) continue;
                        struct stat st {};
                        if (::fstatat(fd, name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
                        ++myEntries;
                        if (S_ISDIR(st.st_mode)) {
                            std::string sub = path;
                            if (sub.back() != '/') sub.push_back('/');
                            sub.append(name);
                            push(std::move(sub));
                        } else if (S_ISREG(st.st_mode)) {
                            myBytes += static_cast<std::int64_t>(st.st_blocks) * 512;
                        }
                    }
                }
                ::close(fd);
            }
            bool last = false;
            {
                std::lock_guard guard(mutex);
                last = --reading == 0 && folders.empty();
            }
            if (last) changed.notify_all();
        }
        entries += myEntries;
        folderCount += myFolders;
        bytes += myBytes;
    }
};

int runBare(const std::string& path, int threads) {
    if (threads <= 0) threads = RQWalkOperation::walkerThreadCount();
    BareWalk walk;
    const auto start = std::chrono::steady_clock::now();
    walk.push(path);
    std::vector<std::thread> workers;
    for (int i = 0; i < threads; ++i) workers.emplace_back([&] { walk.worker(); });
    for (auto& worker : workers) worker.join();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    printLine(walk.entries, walk.folderCount > 0 ? walk.folderCount - 1 : 0, walk.bytes, seconds, threads);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    enum class Mode { Walk, Bare, Blocks } mode = Mode::Walk;
    int threads = 0;
    double cancelAfter = 0;
    int next = 1;
    if (next < argc && std::strcmp(argv[next], "--bare") == 0) {
        mode = Mode::Bare;
        ++next;
    } else if (next < argc && std::strcmp(argv[next], "--blocks") == 0) {
        mode = Mode::Blocks;
        ++next;
    }
    if (next + 1 < argc && std::strcmp(argv[next], "--threads") == 0) {
        threads = std::atoi(argv[next + 1]);
        next += 2;
        if (threads < 1 || threads > RQWalkOperation::kMostWalkers) next = argc;  // refused below
    }
    if (mode == Mode::Walk && next + 1 < argc && std::strcmp(argv[next], "--cancel-after") == 0) {
        cancelAfter = std::atof(argv[next + 1]);
        next = cancelAfter > 0 ? next + 2 : argc;
    }
    if (next + 1 != argc || argv[next][0] == '-') {
        std::fprintf(stderr,
                     "usage: scan_bench [--bare | --blocks] [--threads N] [--cancel-after SECONDS] PATH "
                     "(N from 1 to %d)\n",
                     RQWalkOperation::kMostWalkers);
        return 2;
    }
    const std::string path = argv[next];
    if (mode == Mode::Bare) return runBare(path, threads);
    return runWalk(path, mode == Mode::Blocks, threads, cancelAfter);
}
