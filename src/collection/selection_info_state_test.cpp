/*
 * Checks the selection summary and the alert sink, which both do their visible work through the
 * main queue. A test therefore changes something, drains the queue with drainMainQueue(), and only
 * then looks at what a listener or the fake alert package recorded.
 */
#include "collection/selection_info_state.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "collection/collection_alert_sink.h"
#include "collection/collection_test_support.h"
#include "platform/run_loop.h"

namespace {

using namespace collectiontest;

struct CountingInfoListener : SelectionInfoListener {
    void onSelectionInfoChanged() override {
        ++calls;
        // Once false it stays false, so a single call off the main thread is enough to fail the
        // test.
        onMainThread = onMainThread && platform::RunLoop::isMainThread();
    }
    int calls = 0;
    bool onMainThread = true;
};

TEST(SelectionInfoState, StartsEmptyInTheTwoHalvesMode) {
    auto state = SelectionInfoState::make();
    EXPECT_EQ(state->selectedTotals(), (SelectionTotals{0, 0}));
    EXPECT_EQ(state->mode(), SelectionInfoMode::sizeAndCount);
    EXPECT_EQ(static_cast<int>(state->mode()), 2);
    EXPECT_EQ(state->countStateText(), std::nullopt);
    EXPECT_FALSE(state->sizeIsUnavailable());
    BaseSelectionInfo base;
    EXPECT_EQ(static_cast<int>(base.mode), 2);
    EXPECT_EQ(base.countMetrix(), "Items");
}

TEST(SelectionInfoState, TheCountLabelIsSingularForOneOnly) {
    // 11 is here to show that the singular depends on the whole number being 1, not on its last
    // digit.
    for (auto [count, label] : std::vector<std::pair<std::int64_t, const char*>>{
             {0, "Items"}, {1, "Item"}, {2, "Items"}, {11, "Items"}}) {
        EXPECT_EQ(itemsCountLabel(count), label) << count;
    }
    auto state = SelectionInfoState::make();
    // Size comes first: this is 5 bytes in 1 item, so both texts must be singular.
    state->updateSize(5, 1);
    EXPECT_EQ(state->countMetrix(), "Item");
    EXPECT_EQ(state->itemsCountText(), "Item");
}

TEST(SelectionInfoState, EveryUpdateTellsTheLiveListenersOnTheMainThread) {
    auto state = SelectionInfoState::make();
    auto kept = std::make_shared<CountingInfoListener>();
    auto released = std::make_shared<CountingInfoListener>();
    state->addListener(kept);
    state->addListener(released);
    std::weak_ptr<CountingInfoListener> weakReleased = released;
    state->updateSize(100, 2);
    // Dropped while its event is still queued. The drain must then skip it, which works only if
    // neither the summary nor the queued block owns it.
    released.reset();
    EXPECT_EQ(kept->calls, 0);  // posted, not called at once
    drainMainQueue();
    EXPECT_EQ(kept->calls, 1);
    state->updateSize(100, 2);  // nothing changed: still tells
    // The join makes sure this update is stored and its event posted before the drain, so the
    // count of calls is exact: 1 + 1 + 1 = 3.
    std::thread([&] { state->updateSize(7, 1); }).join();
    drainMainQueue();
    EXPECT_EQ(kept->calls, 3);
    EXPECT_TRUE(kept->onMainThread);
    EXPECT_TRUE(weakReleased.expired());
    EXPECT_EQ(state->selectedTotals(), (SelectionTotals{1, 7}));
}

TEST(SelectionInfoState, ASummaryGoneBeforeItsEventTellsNobody) {
    auto listener = std::make_shared<CountingInfoListener>();
    {
        // The inner scope holds the only owner, so the summary dies with its event still in the
        // queue.
        auto state = SelectionInfoState::make();
        state->addListener(listener);
        state->updateSize(1, 1);
    }
    drainMainQueue();
    EXPECT_EQ(listener->calls, 0);
}

// A reader on the main thread never sees the count of one update with the size of another.
TEST(SelectionInfoState, CountAndSizeAreReadAsOnePair) {
    auto state = SelectionInfoState::make();
    std::atomic<bool> done = false;
    std::thread writer([&] {
        // Every update keeps size at ten times count, and the initial 0 and 0 fit as well. A mixed
        // pair, such as count 5 with size 40, would break the rule.
        for (std::int64_t n = 1; n <= 20000; ++n) state->updateSize(n * 10, n);
        done = true;
    });
    bool consistent = true;
    while (!done) {
        const SelectionTotals totals = state->selectedTotals();
        consistent = consistent && totals.size == totals.count * 10;
    }
    writer.join();
    EXPECT_TRUE(consistent);
    // Runs the events the writer posted, so they don't spill into the next test.
    drainMainQueue();
}

class AlertSinkTest : public ::testing::Test {
protected:
    FreshDefaults fresh;
    std::shared_ptr<VXAlertCollectionSink> sink = VXAlertCollectionSink::make(fresh.defaults());
    CollectionAlert first{"keyA", "Message A", "Informative A"};
    CollectionAlert second{"keyB", "Message B", "Informative B"};
};

TEST_F(AlertSinkTest, ShowsOneAlertAtATimeInOrderWithOkAndTheCheckBox) {
    // With autoClose off an alert stays open until the test closes it, which makes the waiting of
    // the second one visible.
    FakeAlertPackage package(/*autoClose=*/false);
    sink->show(first);
    sink->show(second);
    drainMainQueue();
    ASSERT_EQ(package.shown.size(), 1u);
    EXPECT_EQ(package.shown[0]->message, "Message A");
    EXPECT_EQ(package.shown[0]->informative, "Informative A");
    EXPECT_EQ(package.shown[0]->buttons, std::vector<std::string>{"OK"});
    EXPECT_TRUE(package.shown[0]->showsSuppression);
    package.shown[0]->close(false);
    // No drain is needed here: closing one alert brings up the next within the same call.
    ASSERT_EQ(package.shown.size(), 2u);
    EXPECT_EQ(package.shown[1]->message, "Message B");
    package.shown[1]->close(false);
    // Closing with false means the box was not ticked, so no key is stored.
    EXPECT_FALSE(fresh.defaults()->objectForKey("keyA"));
}

TEST_F(AlertSinkTest, TickingTheBoxStoresTheKeyAndSparesTheSameAlertWaitingBehind) {
    FakeAlertPackage package(/*autoClose=*/false);
    sink->show(first);
    // The queue is now A, A, B. Ticking the box on the first A must also skip the second, so B is
    // the next one shown and the total is 2, not 3.
    sink->show(first);
    sink->show(second);
    drainMainQueue();
    ASSERT_EQ(package.shown.size(), 1u);
    package.shown[0]->close(true);
    EXPECT_TRUE(fresh.defaults()->boolForKey("keyA"));
    ASSERT_EQ(package.shown.size(), 2u);
    EXPECT_EQ(package.shown[1]->message, "Message B");
    package.shown[1]->close(false);
    // A later request for the same alert is held back by the stored key alone.
    sink->show(first);
    drainMainQueue();
    EXPECT_EQ(package.shown.size(), 2u);
}

TEST_F(AlertSinkTest, WithoutAnAlertPackageNothingIsShownAndNothingStalls) {
    // No package exists yet, so this alert is dropped rather than kept: once a package is there,
    // only the second message appears.
    sink->show(first);
    drainMainQueue();
    FakeAlertPackage package(/*autoClose=*/false);
    sink->show(second);
    drainMainQueue();
    ASSERT_EQ(package.shown.size(), 1u);
    EXPECT_EQ(package.shown[0]->message, "Message B");
    package.shown[0]->close(false);
}

}  // namespace
