#pragma once

// How the walkers' blocks reach the main thread.
//
// Sixteen walkers posting each block to the main run loop contend with the main thread for
// the loop's lock, whose holder may be a walker preempted on a busy machine, and the main
// thread runs whatever was posted meanwhile in one turn, however long. Here the walkers queue
// their blocks under a lock held only to append one, and post one drain to the run loop while
// none is waiting; the drain runs queued blocks in order for a bounded time and posts itself
// again for the rest, so timers and events run between its turns.
//
// Threads: push() from any thread; drainTurn() and drainAll() on the main thread.

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class WalkerHandOver : public std::enable_shared_from_this<WalkerHandOver> {
public:
    using Block = std::function<void()>;
    // Long enough for a few blocks of a walker, short enough that the main thread's other work
    // waits no longer than a frame for it.
    static constexpr auto kDefaultTurn = std::chrono::milliseconds(4);

    explicit WalkerHandOver(std::chrono::steady_clock::duration turn = kDefaultTurn) : turn_(turn) {}

    // Queues `block` behind those queued before it.
    void push(Block block);
    // Main thread: runs queued blocks until none is left or the turn's time is spent (at least
    // one); posts another turn when some are left.
    void drainTurn();
    // Main thread: runs every block queued by now and those they queue, in order.
    void drainAll();
    // Main thread: no block is queued or waiting to run.
    bool empty();

private:
    // Main thread: moves what the walkers queued behind the blocks taken before.
    void take();
    void postTurn();

    const std::chrono::steady_clock::duration turn_;
    std::mutex mutex_;
    std::vector<Block> queued_;  // under mutex_
    bool turnPosted_ = false;    // under mutex_
    std::deque<Block> taken_;    // main thread
};
