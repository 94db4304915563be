/*
 * Checks that a read of the value waits for estimates scheduled before it, and that the value is 0
 * with no estimate or with the Linux one.
 */
#include "scan/walk/purgeable_space_get_operation.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/purgeable_space.h"

namespace {
// Replaces the estimate for the whole process, so the destructor takes it back at the end of the
// scope, even when an assertion leaves the test early.
struct InjectedEstimate {
    explicit InjectedEstimate(std::function<std::uint64_t(const std::string&)> estimate) {
        platform::setPurgeableSpaceEstimateForTesting(std::move(estimate));
    }
    ~InjectedEstimate() { platform::setPurgeableSpaceEstimateForTesting({}); }
};
}  // namespace

TEST(PurgeableSpaceGetOperation, AnswersZeroUntilAnEstimateAndZeroOnLinux) {
    PurgeableSpaceGetOperation operation("/");
    EXPECT_EQ(operation.purgeableSpaceValue(), 0u);
    operation.performWithCompletion();
    EXPECT_EQ(operation.purgeableSpaceValue(), 0u);
}

TEST(PurgeableSpaceGetOperation, TheValueWaitsForTheEstimateInFlight) {
    InjectedEstimate injected([](const std::string& path) {
        // The delay keeps the estimate running while the value is asked for; a read that did not
        // wait would answer 0.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // The answer 1 would show that another path had reached the service.
        return path == "/vol" ? 12345u : 1u;
    });
    PurgeableSpaceGetOperation operation("/vol");
    std::atomic<std::uint64_t> given{0};
    std::atomic<bool> onQueue{false};
    operation.performWithCompletion([&](std::uint64_t value) {
        given = value;
        onQueue = true;
    });
    EXPECT_EQ(operation.purgeableSpaceValue(), 12345u);
    EXPECT_TRUE(onQueue);  // the completion ran before the value was read, on the same queue
    EXPECT_EQ(given, 12345u);
}
