#pragma once

// Runs one piece of work on a worker thread and waits for its value for at most a given time.
//
//     LimitedTimePerformer performer;
//     std::optional<int> fd = performer.perform(30.0, "walk:open:" + path,
//                                               [path] { return ::open(path.c_str(), O_RDONLY); },
//                                               [](int&& late) { if (late >= 0) ::close(late); });
//
// In time, the caller gets the block's value. Otherwise it gets nullopt as soon as the time is
// up, while the block goes on running to its own end; the time-out is written to stderr and, as
// the line "LimitedTimePerformer::<identifier>", to the performer's log (a call without an
// identifier logs nothing). The identifier is written as plain text, never used as a format.
//
// What a late block may touch: the block runs on a worker thread and may end long after its
// caller has moved on. Its value goes into a box of its own (shared by the call and the worker),
// never into the caller's variables; a late value is handed to onLateResult (on the worker
// thread) when one is given, else dropped. So the block must own everything it writes: capture
// by value (or by shared_ptr), and never capture a caller's buffer or local by reference. A
// bulk read, say, reads into a buffer the block owns and returns it.
//
// Threads: each performer keeps a small set of worker threads (threads are reused; one parked
// for a while with nothing to do ends). A hung block pins its thread for as long as it hangs, so
// the set is capped (maxWorkerThreads, 16 by default). At the cap a new call waits in line for a
// thread: if one frees up before the call's limit, the block runs there; if not, the call answers
// nullopt at its limit without ever running its block, and is logged like any time-out (for
// the caller it is one). Nothing else ever waits longer than its limit.
//
// Any thread may call perform(); calls never wait for each other (below the cap).
//
// performEach() runs many quick blocks on one thread in a single hand-over, each under the limit
// perform() would give it: a list reading its names pays one thread wake-up, not one a name.

#include <chrono>
#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "foundation/vx_loger.h"

class LimitedTimePerformer {
public:
    static constexpr std::size_t kDefaultMaxWorkerThreads = 16;

    // Logs to makeDefaultLogger().
    LimitedTimePerformer();
    // A worker thread with nothing to do ends after idleLinger.
    explicit LimitedTimePerformer(std::shared_ptr<VXLoger> logger,
                                  std::size_t maxWorkerThreads = kDefaultMaxWorkerThreads,
                                  std::chrono::milliseconds idleLinger = std::chrono::seconds(10));
    virtual ~LimitedTimePerformer();
    LimitedTimePerformer(const LimitedTimePerformer&) = delete;
    LimitedTimePerformer& operator=(const LimitedTimePerformer&) = delete;

    // The block's value when it ended within maxTime seconds (0 or less: only a value that is
    // already there), else nullopt. Block returns a value (not void).
    template <class Block, class T = std::decay_t<std::invoke_result_t<Block&>>>
    std::optional<T> perform(double maxTime, const std::optional<std::string>& identifier, Block block,
                             std::type_identity_t<std::function<void(T&&)>> onLateResult = {}) {
        static_assert(!std::is_void_v<T>, "the block must return a value; wrap it to return true");
        auto call = std::make_shared<TypedCall<T, Block>>(std::move(block), std::move(onLateResult));
        waitFor(maxTime, call);
        std::optional<T> value;
        {
            std::lock_guard guard(call->mutex);
            if (call->box) {
                value = std::move(call->box);
            } else {
                call->abandoned = true;
            }
        }
        if (!value && identifier) {
            logTimeout(*identifier);
        }
        return value;
    }

    // block(0), block(1), ... block(count - 1) in order on one worker thread, each value when
    // it ended within maxTime seconds of the end of the one before (the first: of the call),
    // else nullopt. A late block is logged like a perform() time-out with identifier(i) (none:
    // nothing is logged), its value is dropped, and it pins its thread while the blocks after it
    // go on on another, so two threads may call the block at once: it is called const. The
    // block must own what it uses, as for perform().
    template <class Block, class T = std::decay_t<std::invoke_result_t<const Block&, std::size_t>>>
    std::vector<std::optional<T>> performEach(
        double maxTime, std::size_t count,
        const std::function<std::optional<std::string>(std::size_t)>& identifier, Block block) {
        static_assert(!std::is_void_v<T>, "the block must return a value; wrap it to return true");
        std::vector<std::optional<T>> values(count);
        const auto shared = std::make_shared<const Block>(std::move(block));
        for (std::size_t begin = 0; begin < count;) {
            auto call = std::make_shared<TypedSeriesCall<T, Block>>(shared, begin, count);
            const std::size_t answered = waitForSeries(maxTime, call);
            {
                std::lock_guard guard(call->mutex);
                for (std::size_t i = 0; i < answered; ++i) values[begin + i] = std::move(call->box[i]);
            }
            const std::size_t end = std::min(count, begin + answered + 1);  // and the late one
            for (; begin < end; ++begin) {
                if (values[begin] || !identifier) continue;
                if (auto text = identifier(begin)) logTimeout(*text);
            }
        }
        return values;
    }

    // A logger for "<logs folder>/LimitedTimePerformer_<now as standardTimeText>.log", dates on.
    static std::shared_ptr<VXLoger> makeDefaultLogger();

    const std::shared_ptr<VXLoger>& logger() const { return logger_; }
    // Worker threads held now, busy or parked (never more than maxWorkerThreads).
    std::size_t workerThreadCount() const;

    // One call's shared state: the result box and its lock, and whether the caller gave up.
    struct Call {
        virtual ~Call() = default;
        // Runs the block and stores (or hands on) its value; runs on a worker thread.
        virtual void run() = 0;
        std::mutex mutex;
        std::condition_variable finishedCondition;
        bool finished = false;
        bool abandoned = false;  // the caller stopped waiting
    };

    // A run of blocks on one thread, from begin to end; the state below is under the lock.
    struct SeriesCall : Call {
        SeriesCall(std::size_t begin, std::size_t end) : begin(begin), end(end) {}
        const std::size_t begin;
        const std::size_t end;
        std::size_t answered = 0;                       // blocks ended, from begin on
        std::chrono::steady_clock::time_point started;  // the block in progress (the first: at the call)
    };

    struct Pool;

protected:
    // Hands the call to a worker and waits until it finished or maxTime passed.
    virtual void waitFor(double maxTime, const std::shared_ptr<Call>& call);
    // Hands the series to a worker; answers how many of its blocks ended in time, the caller
    // having given up on the next one if that is not all.
    std::size_t waitForSeries(double maxTime, const std::shared_ptr<SeriesCall>& call);
    void logTimeout(const std::string& identifier);

private:
    template <class T, class Block>
    struct TypedCall final : Call {
        TypedCall(Block b, std::function<void(T&&)> late) : block(std::move(b)), onLate(std::move(late)) {}
        void run() override {
            T value = block();
            std::unique_lock lock(mutex);
            finished = true;
            if (abandoned) {
                lock.unlock();
                if (onLate) onLate(std::move(value));
                return;
            }
            box = std::move(value);
            lock.unlock();
            finishedCondition.notify_all();
        }
        Block block;
        std::function<void(T&&)> onLate;
        std::optional<T> box;
    };

    template <class T, class Block>
    struct TypedSeriesCall final : SeriesCall {
        TypedSeriesCall(std::shared_ptr<const Block> b, std::size_t begin, std::size_t end)
            : SeriesCall(begin, end), block(std::move(b)), box(end - begin) {}
        // Wakes the caller only at the end: it looks in at each block's limit.
        void run() override {
            for (std::size_t index = begin; index < end; ++index) {
                std::optional<T> value;
                try {
                    value.emplace((*block)(index));
                } catch (...) {
                    // gives no value, like a block of perform() that throws
                }
                std::lock_guard guard(mutex);
                if (abandoned) return;  // the caller went on without this one; the rest is not ours
                box[index - begin] = std::move(value);
                ++answered;
                started = std::chrono::steady_clock::now();
            }
            {
                std::lock_guard guard(mutex);
                finished = true;
            }
            finishedCondition.notify_all();
        }
        std::shared_ptr<const Block> block;
        std::vector<std::optional<T>> box;
    };

    std::shared_ptr<VXLoger> logger_;
    std::shared_ptr<Pool> pool_;
};
