#pragma once

// How the walkers' blocks reach the main thread.
//
// Sixteen walkers posting each block to the main run loop contend with the main thread for the
// loop's lock (a walker that wakes the main thread from inside it is often preempted there, and
// the main thread then sleeps on the lock), and the main thread runs whatever was posted
// meanwhile in one turn, however long. Here the walkers queue their blocks under a lock held
// only to append one; while the walk runs a timer of the main thread takes them (started(),
// so no walker ever posts), otherwise the first block queued posts a turn. A turn runs queued
// blocks in order for a bounded time and posts the next one for the rest, so timers and events
// run between turns and no backlog waits for the next tick.
//
// Threads: push() and start() from any thread; the rest on the main thread.

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/run_loop.h"

class WalkerHandOver : public std::enable_shared_from_this<WalkerHandOver> {
public:
    using Block = std::function<void()>;
    // Long enough for a few blocks of a walker, short enough that the main thread's other work
    // waits no longer than a frame for it.
    static constexpr auto kDefaultTurn = std::chrono::milliseconds(4);
    static constexpr auto kTickInterval = std::chrono::milliseconds(4);

    explicit WalkerHandOver(std::chrono::steady_clock::duration turn = kDefaultTurn) : turn_(turn) {}
    ~WalkerHandOver();
    WalkerHandOver(const WalkerHandOver&) = delete;
    WalkerHandOver& operator=(const WalkerHandOver&) = delete;

    // Queues `block` behind those queued before it.
    void push(Block block);
    // From now until stop(), a timer of the main thread runs the turns.
    void start(std::chrono::steady_clock::duration interval = kTickInterval);
    // Back to turns posted by the first block queued; what waits gets one now (main thread).
    void stop();
    // Runs queued blocks until none is left or the turn's time is spent (at least one); a
    // posted turn posts the next while some are left.
    void drainTurn();
    // Runs every block queued by now and those they queue, in order.
    void drainAll();
    // No block is queued or waiting to run.
    bool empty();

private:
    // Moves what the walkers queued behind the blocks taken before.
    void take();
    // Whether blocks are left.
    bool runTurn();
    void postTurn();
    // Posts the next turn unless one is posted.
    void continueTurns();

    const std::chrono::steady_clock::duration turn_;
    std::mutex mutex_;
    std::vector<Block> queued_;  // under mutex_
    bool turnPosted_ = false;    // under mutex_
    bool ticking_ = false;       // under mutex_
    platform::RunLoopTimer timer_;  // set under mutex_
    std::deque<Block> taken_;    // main thread
};
