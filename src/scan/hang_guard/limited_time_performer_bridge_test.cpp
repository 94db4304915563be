/*
 * Drives the static entry points against the process-wide guard, first with a call that runs
 * directly, then with an identifier on the skip list, and cleans up after itself.
 */
#include "scan/hang_guard/limited_time_performer_bridge.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// Through the process's shared controller and watchdog (under the test process's own home).
TEST(LimitedTimePerformerBridgeTest, ReachesTheSharedGuard) {
    auto& manager = LimitedTimePerformerManager::shared();
    LimitedTimePerformerController::shared().onScanStarted();
    const auto caller = std::this_thread::get_id();
    bool onCaller = false;
    EXPECT_EQ(LimitedTimePerformerBridge::calculateIntWithMaxTime(30, -1, "walk:open:/srv/a", "/srv/a", [&] {
                  onCaller = std::this_thread::get_id() == caller;
                  return 12;
              }),
              12);
    EXPECT_TRUE(onCaller);  // a normal scan outside the Library runs calls directly

    manager.addFailedIdentifier("walk:read:/srv/b");
    bool ran = false;
    // The block would return 0, so -1 can only be the default of a refused call.
    EXPECT_EQ(LimitedTimePerformerBridge::calculateIntWithMaxTime(30, -1, "walk:read:/srv/b", "/srv/b",
                                                                  [&] { ran = true; return 0; }),
              -1);
    EXPECT_FALSE(LimitedTimePerformerBridge::performWithMaxTime(30, "walk:read:/srv/b", "/srv/b", [&] { ran = true; }));
    EXPECT_FALSE(ran);
    // Same path, but another identifier: the skip list refuses walk:read:/srv/b, not everything on
    // /srv/b.
    EXPECT_TRUE(LimitedTimePerformerBridge::performWithMaxTime(30, "walk:close:/srv/b", "/srv/b", [] {}));
    EXPECT_EQ(LimitedTimePerformerBridge::perform<std::string>(30, "walk:x", "/srv/c", [] { return std::string("v"); }),
              "v");
    // The shared watchdog outlives this test, so the entry must not stay for others in the
    // process.
    manager.removeFailedIdentifier("walk:read:/srv/b");
}

}  // namespace
