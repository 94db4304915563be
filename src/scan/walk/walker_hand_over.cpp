#include "scan/walk/walker_hand_over.h"

#include <iterator>
#include <utility>

WalkerHandOver::~WalkerHandOver() { timer_.cancel(); }

void WalkerHandOver::push(Block block) {
    bool post = false;
    {
        std::lock_guard guard(mutex_);
        queued_.push_back(std::move(block));
        post = !ticking_ && !std::exchange(turnPosted_, true);
    }
    // Outside the lock: the walkers never wait for one another's post.
    if (post) postTurn();
}

void WalkerHandOver::start(std::chrono::steady_clock::duration interval) {
    std::lock_guard guard(mutex_);
    if (ticking_) return;
    ticking_ = true;
    // The queue belongs to a walk that may be gone when a late tick runs.
    timer_ = platform::RunLoop::main().every(
        platform::Seconds(std::chrono::duration<double>(interval).count()), [weak = weak_from_this()] {
            // A turn that spent its time goes on at once, behind what came meanwhile: a tick
            // every few milliseconds alone left the main thread half idle while blocks waited,
            // and the walk's end waited for that backlog.
            if (auto self = weak.lock(); self && self->runTurn()) self->continueTurns();
        });
}

void WalkerHandOver::stop() {
    bool post = false;
    {
        std::lock_guard guard(mutex_);
        if (!ticking_) return;
        ticking_ = false;
        timer_.cancel();
        post = !queued_.empty() && !std::exchange(turnPosted_, true);
    }
    if (post || !taken_.empty()) postTurn();
}

void WalkerHandOver::postTurn() {
    platform::RunLoop::main().post([weak = weak_from_this()] {
        if (auto self = weak.lock()) self->drainTurn();
    });
}

void WalkerHandOver::continueTurns() {
    bool post = false;
    {
        std::lock_guard guard(mutex_);
        post = !std::exchange(turnPosted_, true);
    }
    if (post) postTurn();
}

void WalkerHandOver::take() {
    std::lock_guard guard(mutex_);
    taken_.insert(taken_.end(), std::make_move_iterator(queued_.begin()), std::make_move_iterator(queued_.end()));
    queued_.clear();  // keeps its room, so a walker's push seldom allocates under the lock
}

bool WalkerHandOver::runTurn() {
    const auto until = std::chrono::steady_clock::now() + turn_;
    for (;;) {
        if (taken_.empty()) take();
        if (taken_.empty()) return false;
        Block block = std::move(taken_.front());
        taken_.pop_front();
        block();
        if (std::chrono::steady_clock::now() >= until) return true;
    }
}

void WalkerHandOver::drainTurn() {
    if (!runTurn()) {
        std::lock_guard guard(mutex_);
        if (queued_.empty()) {
            turnPosted_ = false;  // the next push or tick goes on
            return;
        }
    }
    postTurn();  // turnPosted_ stays set: this is the posted turn
}

void WalkerHandOver::drainAll() {
    for (;;) {
        if (taken_.empty()) take();
        if (taken_.empty()) return;
        Block block = std::move(taken_.front());
        taken_.pop_front();
        block();
    }
}

bool WalkerHandOver::empty() {
    std::lock_guard guard(mutex_);
    return queued_.empty() && taken_.empty();
}
