#include "platform/path_lookup.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <utility>

#include "platform/run_loop.h"

namespace platform {

namespace {

struct Pending {
    std::string key;
    std::function<void()> answered;
    std::function<void()> unanswered;
    platform::RunLoopTimer timer;
    bool decided = false;
};

// Main thread only: the worker hands its end over through the main loop.
struct Looks {
    std::uint64_t lastId = 0;
    std::map<std::uint64_t, Pending> pending;
    std::set<std::string> keys;
};

Looks& looks() {
    static auto* all = new Looks;  // a worker may still answer while the program ends
    return *all;
}

void giveUp(std::uint64_t id) {
    const auto it = looks().pending.find(id);
    if (it == looks().pending.end() || it->second.decided) return;
    it->second.decided = true;
    it->second.answered = {};
    if (std::function<void()> unanswered = std::exchange(it->second.unanswered, {})) unanswered();
}

void finish(std::uint64_t id) {
    const auto it = looks().pending.find(id);
    if (it == looks().pending.end()) return;
    Pending ended = std::move(it->second);
    looks().pending.erase(it);
    looks().keys.erase(ended.key);
    if (ended.decided) return;
    ended.timer.cancel();
    if (ended.answered) ended.answered();
}

}  // namespace

void PathLookup::start(const std::string& key, std::function<void()> look, std::function<void()> answered,
                       std::function<void()> unanswered, double limit) {
    platform::RunLoop& main = platform::RunLoop::main();
    if (!looks().keys.insert(key).second) {
        main.post([unanswered = std::move(unanswered)] {
            if (unanswered) unanswered();
        });
        return;
    }
    const std::uint64_t id = ++looks().lastId;
    Pending& pending = looks().pending[id];
    pending.key = key;
    pending.answered = std::move(answered);
    pending.unanswered = std::move(unanswered);
    pending.timer = main.after(platform::Seconds(limit), [id] { giveUp(id); });
    struct Done {
        std::mutex mutex;
        std::condition_variable condition;
        bool done = false;
    };
    auto done = std::make_shared<Done>();
    // A thread of its own: one held by a dead mount holds nothing else.
    std::thread([id, done, look = std::move(look)]() mutable {
        look();
        look = nullptr;
        {
            std::lock_guard guard(done->mutex);
            done->done = true;
        }
        done->condition.notify_one();
        platform::RunLoop::main().post([id] { finish(id); });
    }).detach();
    // A mount that answers answers at once: the caller goes on in its own turn of the loop then.
    std::unique_lock lock(done->mutex);
    if (done->condition.wait_for(lock, std::chrono::duration<double>(std::min(kInlineWait, limit)),
                                 [&] { return done->done; })) {
        lock.unlock();
        finish(id);
    }
}

}  // namespace platform
