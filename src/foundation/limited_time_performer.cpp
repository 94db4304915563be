#include "foundation/limited_time_performer.h"

#include <pthread.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <deque>
#include <set>
#include <thread>

#include "foundation/string_helpers.h"
#include "foundation/vx_paths_manager.h"

// The worker threads of one performer. A task handed to a thread that was free (or newly made)
// always runs; a task that had to wait in line because every thread was busy runs only if its
// caller still waits by the time a thread frees up.
struct LimitedTimePerformer::Pool {
    struct Task {
        std::shared_ptr<Call> call;
        bool waitedForThread = false;
    };

    Pool(std::size_t maxThreads, std::chrono::milliseconds idleLinger)
        : maxThreads(maxThreads > 0 ? maxThreads : 1), idleLinger(idleLinger) {}

    const std::size_t maxThreads;
    const std::chrono::milliseconds idleLinger;  // a parked thread with nothing to do ends after it
    std::mutex mutex;
    std::condition_variable available;
    std::deque<Task> tasks;
    std::size_t threads = 0;
    // Parked threads. Only a worker changes it, around its own wait, so a wake-up whose task
    // a returning worker took first never miscounts.
    std::size_t idle = 0;
    bool stopping = false;

    static void submit(const std::shared_ptr<Pool>& pool, std::shared_ptr<Call> call) {
        std::lock_guard guard(pool->mutex);
        if (pool->idle > pool->tasks.size()) {
            // A parked thread is free for it beyond the tasks already waiting.
            pool->tasks.push_back({std::move(call), false});
            pool->available.notify_one();
        } else if (pool->threads < pool->maxThreads) {
            ++pool->threads;
            pool->tasks.push_back({std::move(call), false});
            std::thread([pool] { work(pool); }).detach();
        } else {
            pool->tasks.push_back({std::move(call), true});
        }
    }

    static void runTask(const Task& task) {
        if (task.waitedForThread) {
            std::lock_guard guard(task.call->mutex);
            if (task.call->abandoned) return;
        }
        try {
            task.call->run();
        } catch (...) {
            // A block that throws gives no value; its caller is answered at once, not at its limit.
            {
                std::lock_guard guard(task.call->mutex);
                task.call->finished = true;
            }
            task.call->finishedCondition.notify_all();
        }
    }

    static void work(const std::shared_ptr<Pool>& pool) {
        pthread_setname_np(pthread_self(), "LimitedTimePerf");
        std::unique_lock lock(pool->mutex);
        while (true) {
            if (!pool->tasks.empty()) {
                Task task = std::move(pool->tasks.front());
                pool->tasks.pop_front();
                lock.unlock();
                runTask(task);
                task = {};  // release the call before parking
                lock.lock();
                continue;
            }
            if (pool->stopping) break;
            ++pool->idle;
            pool->available.wait_for(lock, pool->idleLinger, [&] { return !pool->tasks.empty() || pool->stopping; });
            --pool->idle;
            if (pool->tasks.empty()) break;  // lingered long enough, or told to stop
        }
        --pool->threads;
    }
};

namespace {

std::mutex& logNamesMutex() {
    static std::mutex m;
    return m;
}

std::set<std::string>& logNamesInUse() {
    static auto* names = new std::set<std::string>;
    return *names;
}

}  // namespace

LimitedTimePerformer::LimitedTimePerformer() : LimitedTimePerformer(makeDefaultLogger()) {}

LimitedTimePerformer::LimitedTimePerformer(std::shared_ptr<VXLoger> logger, std::size_t maxWorkerThreads,
                                           std::chrono::milliseconds idleLinger)
    : logger_(std::move(logger)), pool_(std::make_shared<Pool>(maxWorkerThreads, idleLinger)) {}

LimitedTimePerformer::~LimitedTimePerformer() {
    std::lock_guard guard(pool_->mutex);
    pool_->stopping = true;
    pool_->available.notify_all();
}

std::size_t LimitedTimePerformer::workerThreadCount() const {
    std::lock_guard guard(pool_->mutex);
    return pool_->threads;
}

namespace {

std::chrono::steady_clock::duration limitOf(double maxTime) {
    if (!(maxTime > 0)) maxTime = 0;  // also NaN
    maxTime = std::min(maxTime, 1e9);
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(maxTime));
}

}  // namespace

void LimitedTimePerformer::waitFor(double maxTime, const std::shared_ptr<Call>& call) {
    const auto deadline = std::chrono::steady_clock::now() + limitOf(maxTime);
    Pool::submit(pool_, call);
    std::unique_lock lock(call->mutex);
    call->finishedCondition.wait_until(lock, deadline, [&] { return call->finished; });
}

std::size_t LimitedTimePerformer::waitForSeries(double maxTime, const std::shared_ptr<SeriesCall>& call) {
    const auto limit = limitOf(maxTime);
    call->started = std::chrono::steady_clock::now();  // not shared yet
    Pool::submit(pool_, call);
    std::unique_lock lock(call->mutex);
    while (!call->finished) {
        const auto deadline = call->started + limit;
        if (std::chrono::steady_clock::now() >= deadline) {
            call->abandoned = true;
            return call->answered;
        }
        call->finishedCondition.wait_until(lock, deadline);
    }
    return call->answered;
}

void LimitedTimePerformer::logTimeout(const std::string& identifier) {
    const std::string line = "LimitedTimePerformer::" + identifier;
    const std::string consoleLine = line + "\n";
    std::fwrite(consoleLine.data(), 1, consoleLine.size(), stderr);
    if (logger_) logger_->add(line);
}

std::shared_ptr<VXLoger> LimitedTimePerformer::makeDefaultLogger() {
    const std::string folder = VXPathsManager::shared().applicationSafeLogsFolder();
    const std::string stamp = VXLoger::standardTimeText(std::chrono::system_clock::now());
    // Performers made within one second would otherwise share a file and overwrite each
    // other's lines; a later one gets a numbered name.
    std::string name;
    {
        std::lock_guard guard(logNamesMutex());
        name = CoreStringOps::getNameForCopiedFile("LimitedTimePerformer_" + stamp + ".log", folder,
                                                   [](const std::string& path) {
                                                       struct stat st{};
                                                       return logNamesInUse().count(path) > 0 ||
                                                              ::lstat(path.c_str(), &st) == 0;
                                                   });
        logNamesInUse().insert(StringExtension::appendingPathComponent(folder, name));
    }
    return std::make_shared<VXLoger>(StringExtension::appendingPathComponent(folder, name), true);
}
