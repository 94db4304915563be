/*
 * Ties a repeating main run loop timer to the ticker's lifetime: starting again replaces the
 * timer, and destroying the ticker cancels it.
 */
#include "scan/walk/walk_flush_ticker.h"

#include "platform/run_loop.h"

namespace {

class MainRunLoopFlushTicker final : public WalkFlushTicker {
public:
    ~MainRunLoopFlushTicker() override { timer_.cancel(); }
    void start(std::function<void()> tick) override {
        timer_.cancel();
        timer_ = platform::RunLoop::main().every(platform::Seconds(0.1), std::move(tick));
    }

private:
    platform::RunLoopTimer timer_;
};

}  // namespace

std::unique_ptr<WalkFlushTicker> makeMainRunLoopFlushTicker() {
    return std::make_unique<MainRunLoopFlushTicker>();
}
