/*
 * Runs the recovery end to end through a PurgeableSpaceCleaner, with a fake service, a fake clock
 * and recorded alerts in place of the system's. A test sets the capacity and the estimates, calls
 * request() to ask and to answer the confirmation, lets the service answer the recovery, then
 * advances the clock to the next check. The work moves between the operation's queue and the main
 * thread, so the tests run the main loop until a condition holds before they look at a result. The
 * confirmation setting outlives a single test, which is why the fixture sets it before and after.
 */
#include "sidebar/purgeable/disk_space_recovery_operation.h"

#include <gtest/gtest.h>

#include "foundation/cached_settings.h"
#include "sidebar/purgeable/purgeable_test_support.h"
#include "web/links/orx_link.h"

namespace {

using namespace purgeable_test;

// The recorder joins an alert's message and its informative text with " | ".
constexpr const char* kNotCompleted =
    "Free Up Purgeable Disk Space | The operation for freeing up purgeable space is not completed.\n"
    "Wait until the process is finished.";

// A cleaner with a window, the volume "/v" of 1000 purgeable bytes, and fake alerts.
struct RecoveryTest : ::testing::Test {
    std::shared_ptr<FakeService> service = std::make_shared<FakeService>();
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    platform::NotificationCenter center;
    RecordingAlerts alerts;
    RecordingListener listener;
    QObject window;
    VolumeTree volume{"/v", 1000};
    std::vector<QUrl> opened;
    std::shared_ptr<PurgeableSpaceCleaner> cleaner;

    void SetUp() override {
        setShowCleanPergeableSpaceAlert(true);
        // Target 0 is the value with which the cleaner runs the recovery itself; another value
        // opens the instruction page.
        make(0);
    }
    // The cleaner takes the service when it is made, so a test that replaces the service must call
    // this again.
    void make(int target) {
        // The empty folder list still counts as given: the search for vanished items then looks in
        // no folder instead of falling back to the default ones.
        cleaner = PurgeableSpaceCleaner::make(
            {service, clock, &center, std::vector<std::string>{}, target, [this](const QUrl& url) { opened.push_back(url); }});
        cleaner->setListener(&listener);
        cleaner->setWindow(&window);
        listener.onScreen = volume.purgeable.get();
    }
    // The listener is detached before settle(), so that blocks still waiting on the queues cannot
    // report to it.
    void TearDown() override {
        if (cleaner) cleaner->setListener(nullptr);
        settle();
        setShowCleanPergeableSpaceAlert(true);
    }
    // Asks to free the space and answers the confirmation.
    void request(long response = VXAlertProtocol::kFirstButtonReturn, bool ticked = false) {
        // A request may make no alert, or one without a choice. Only a new alert with two buttons
        // is the confirmation; without the count an earlier one would be answered a second time.
        const std::size_t before = alerts.made.size();
        cleaner->freeUpPurgeableSpace(*volume.purgeable);
        if (alerts.made.size() > before && alerts.last().buttons.size() == 2) alerts.last().answer(response, ticked);
    }
};

TEST_F(RecoveryTest, ARecoveryAsksForPurgeableAndFreeSpaceWaitsForTheEstimateToFallThenShowsTheFreedSize) {
    service->setCapacity(5000);
    // The same estimate as the initial size, so the checks below see no change.
    service->setEstimates("/v", {1000});
    request();
    ASSERT_EQ(alerts.made.size(), 1u);
    EXPECT_EQ(alerts.made[0]->window, &window);
    ASSERT_EQ(service->recoveries().size(), 1u);
    EXPECT_EQ(service->recoveries()[0].path, "/v");
    EXPECT_EQ(service->recoveries()[0].amount, 6000u) << "purgeable plus available";
    EXPECT_TRUE(cleaner->isProcessing());
    EXPECT_EQ(listener.states, std::vector<bool>{true});

    // While it runs a second request only hears that it is not done.
    request();
    EXPECT_EQ(alerts.messages().back(), kNotCompleted);
    EXPECT_EQ(service->recoveries().size(), 1u);

    // The estimate stays put: a check every 10 s, for as long as it takes.
    service->answerRecovery();
    // The next check is scheduled from the operation's queue. Advancing the clock before it waits
    // there would miss it.
    ASSERT_TRUE(runMainUntil([&] { return clock->delayedWaiting() == 1; }));
    for (int check = 1; check <= 3; ++check) {
        clock->advance(DiskSpaceRecoveryOperation::kCheckInterval);
        // Both conditions matter: the estimate was read, and the following check is already
        // scheduled for the next advance.
        ASSERT_TRUE(runMainUntil([&] { return service->estimated().size() == std::size_t(check) && clock->delayedWaiting() == 1; }));
    }
    EXPECT_TRUE(cleaner->isProcessing());
    EXPECT_TRUE(listener.results.empty());

    // From 1000 to 300 the estimate has changed, so the next check ends the recovery with 700
    // bytes freed.
    service->setEstimates("/v", {300});
    clock->advance(DiskSpaceRecoveryOperation::kCheckInterval);
    ASSERT_TRUE(runMainUntil([&] { return !cleaner->isProcessing(); }));
    ASSERT_EQ(listener.results.size(), 1u) << "the change reaches the listener before the end";
    EXPECT_EQ(volume.purgeable->gettotalsize(), 300);
    EXPECT_EQ(listener.states, (std::vector<bool>{true, false}));
    EXPECT_EQ(alerts.messages().back(), "The space was freed up for 700 B | Purgeable space was freed up.");
    EXPECT_EQ(cleaner->specialItem(), volume.purgeable.get());
}

TEST_F(RecoveryTest, TheAmountAndTheFreedSizeAtTheEdges) {
    struct Case {
        const char* name;
        std::optional<std::int64_t> capacity;
        std::uint64_t newEstimate;
        std::uint64_t amount;
        const char* result;
    };
    // A negative capacity counts as no free space, so the amount is 1000 and not 999, and 1000
    // less 400 gives 600 freed. An estimate that grows from 1000 to 1500 gives 0, not a wrapped
    // unsigned difference.
    const Case cases[] = {
        {"no free space", -1, 400, 1000, "The space was freed up for 600 B | Purgeable space was freed up."},
        {"the estimate grew", 0, 1500, 1000, "The space was freed up for 0 B | Purgeable space was freed up."},
    };
    for (const Case& c : cases) {
        // A new service for each case, so that the first recorded recovery belongs to this case.
        service = std::make_shared<FakeService>();
        make(0);
        service->setCapacity(c.capacity);
        service->setEstimates("/v", {c.newEstimate});
        request();
        service->answerRecovery();
        ASSERT_TRUE(runMainUntil([&] { return clock->delayedWaiting() == 1; })) << c.name;
        clock->advance(10);
        ASSERT_TRUE(runMainUntil([&] { return !cleaner->isProcessing(); })) << c.name;
        EXPECT_EQ(service->recoveries().at(0).amount, c.amount) << c.name;
        EXPECT_EQ(alerts.messages().back(), c.result) << c.name;
        // The recovery left its new estimate in the item; the next case starts from 1000 again.
        volume.purgeable->setSize(1000);
    }
}

TEST_F(RecoveryTest, RefusalsAndFailuresStartNothingOrEndTheRecoveryWithTheirAlert) {
    // Without a window nothing happens at all.
    cleaner->setWindow(nullptr);
    request();
    EXPECT_TRUE(alerts.made.empty());
    // The cleaner gives up before it makes an operation.
    EXPECT_FALSE(cleaner->currentRecoveryOperation());
    cleaner->setWindow(&window);

    // "Cancel": nothing starts, nobody hears; with the box ticked the question is never asked again.
    request(VXAlertProtocol::kSecondButtonReturn, true);
    EXPECT_TRUE(service->recoveries().empty());
    EXPECT_FALSE(cleaner->isProcessing());
    EXPECT_TRUE(listener.states.empty());
    EXPECT_FALSE(showCleanPergeableSpaceAlert());

    // The free capacity cannot be read: its alert, nothing starts.
    service->setCapacity(std::nullopt);
    request();
    // The cancelled confirmation and this capacity alert.
    EXPECT_EQ(alerts.made.size(), 2u) << "no confirmation this time";
    EXPECT_EQ(alerts.messages().back(), "Free Up Purgeable Disk Space | Undefined volume free size");
    EXPECT_TRUE(service->recoveries().empty());
    EXPECT_FALSE(cleaner->isProcessing());

    // The system fails: its text in the alert, the recovery over.
    service->setCapacity(0);
    request();
    ASSERT_EQ(service->recoveries().size(), 1u);
    service->answerRecovery("The disk is busy.");
    ASSERT_TRUE(runMainUntil([&] { return !cleaner->isProcessing(); }));
    EXPECT_EQ(alerts.messages().back(), "Free Up Purgeable Disk Space | The disk is busy.");
    EXPECT_EQ(listener.states, (std::vector<bool>{true, false}));
    EXPECT_TRUE(listener.results.empty());
}

TEST_F(RecoveryTest, ACleanerOrOperationGoneMidwayDoesNothingMore) {
    setShowCleanPergeableSpaceAlert(false);
    service->setEstimates("/v", {200});
    request();
    ASSERT_EQ(service->recoveries().size(), 1u);
    // Held weakly, so the test itself does not keep the operation alive.
    std::weak_ptr<DiskSpaceRecoveryOperation> operation = cleaner->currentRecoveryOperation();
    cleaner->setListener(nullptr);
    cleaner.reset();
    // The handler waiting in the service does not own the operation either, so it goes with the
    // cleaner.
    EXPECT_TRUE(operation.expired());
    service->answerRecovery();
    settle();
    clock->advance(10);
    settle();
    EXPECT_TRUE(service->estimated().empty());
    EXPECT_EQ(volume.purgeable->gettotalsize(), 1000);
    // Only the start was heard: the listener was detached before the cleaner went.
    EXPECT_EQ(listener.states, std::vector<bool>{true});
}

TEST_F(RecoveryTest, OtherBuildsOpenTheInstructionPageInstead) {
    // With a target other than 0 each request opens the page, and no operation is made that could
    // block the second one.
    make(1);
    request();
    request();
    EXPECT_TRUE(alerts.made.empty());
    EXPECT_TRUE(service->recoveries().empty());
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], ORXLink(ORXLink::purgeableSpaceInstruction).url());
}

}  // namespace
