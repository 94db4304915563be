#pragma once

#include <functional>
#include <memory>

// The clock of a walk's flush gate: once started, calls its tick on the main thread every
// 0.1 s until it is destroyed. Tests give a walk a ticker they fire by hand.
class WalkFlushTicker {
public:
    virtual ~WalkFlushTicker() = default;
    // Called once, on the main thread, by the walk's first flush request.
    virtual void start(std::function<void()> tick) = 0;
};

// The ticker on the main run loop.
std::unique_ptr<WalkFlushTicker> makeMainRunLoopFlushTicker();
