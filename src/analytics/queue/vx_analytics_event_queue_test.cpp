/*
 * Drives the queue by hand through a fake transport, clock and timer, over real sealed files in a
 * temporary folder. A test adds events, answers the request in flight, moves the time and fires
 * the tick, then compares the snapshot, the names sent and the lines on disk. The queue works on
 * its own worker, so settle() has to come between a step and its checks: its snapshot waits for
 * the work placed before it.
 */
#include "analytics/queue/vx_analytics_event_queue.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "analytics/queue/event_queue_test_support.h"
#include "testsupport/temp_home.h"

namespace {

namespace fs = std::filesystem;
using Outcome = AnalyticsTransportOutcome;
using queuetest::body;
using Names = std::vector<std::string>;

constexpr double kStart = 1700000000;

// queue() builds the queue on first use, so a test can first seed files through storage() or take
// back the permission; after dropQueue() the next call builds a fresh one over the same folder.
class VXAnalyticsEventQueueTest : public ::testing::Test {
protected:
    // Runs before the members go, so the queue's work is over when the temporary folder is
    // removed.
    void TearDown() override { dropQueue(); }

    fs::path folder() const { return dir_.path() / "Support" / "app" / "AppLogs"; }
    // A separate storage with the same folder and password reads and seeds the files without going
    // through the queue.
    VXAnalyticsQueueStorage storage() const {
        return VXAnalyticsQueueStorage(folder().string(), VXAnalyticsQueueCipher("queue-password"));
    }
    VXAnalyticsEventQueue& queue() {
        if (!queue_) {
            // The worker reads the flag while the test may change it, hence an atomic that the
            // lambda co-owns.
            queue_ = VXAnalyticsEventQueue::make(
                storage(), transport_, [allowed = allowed_] { return allowed->load(); }, clock_.clock(), timers_.maker());
        }
        return *queue_;
    }
    // Waits for the worker, then for the queue to be gone (as at the end of a run).
    void dropQueue() {
        if (!queue_) return;
        queue_->snapshot();
        std::weak_ptr<VXAnalyticsEventQueue> weak = queue_;
        queue_.reset();
        EXPECT_TRUE(queuetest::eventually([&] { return weak.expired(); }));
    }
    // Adds events named by their ids, made now.
    void enqueue(const Names& ids) {
        for (const auto& id : ids) queue().enqueue(body(id), id, clock_.now());
        settle();
    }
    // Answers the latest request and lets the queue act on it.
    void answerLast(Outcome outcome) {
        transport_->completeLast(outcome);
        settle();
    }
    VXAnalyticsEventQueue::Snapshot settle() { return queue().snapshot(); }
    void tickAt(double time) {
        // The time must move first, because the tick reads the clock.
        clock_.set(time);
        timers_.fire();
        settle();
    }
    // These are the raw lines, finished events included until a rewrite; loadPending() leaves out
    // those named in the sent file.
    Names pendingLinesOnDisk() const {
        Names ids;
        for (const auto& line : storage().readLines(storage().eventsURL())) {
            ids.push_back(VXAnalyticsQueuedEvent::fromLine(line)->id);
        }
        return ids;
    }
    Names doneOnDisk() const { return storage().readLines(storage().sentURL()); }

    testsupport::TempDir dir_;
    std::shared_ptr<queuetest::FakeTransport> transport_ = std::make_shared<queuetest::FakeTransport>();
    queuetest::FakeClock clock_ {kStart};
    queuetest::FakeTimers timers_;
    std::shared_ptr<std::atomic<bool>> allowed_ = std::make_shared<std::atomic<bool>>(true);
    std::shared_ptr<VXAnalyticsEventQueue> queue_;
};

TEST_F(VXAnalyticsEventQueueTest, RetriesAfterDelaysThatDoubleUpToHalfAnHour) {
    queue().start();
    enqueue({"a"});
    EXPECT_EQ(transport_->count(), 1u);
    EXPECT_FALSE(settle().hasTimer) << "the tick waits until an event waits";

    double sentAt = kStart;
    // 960 doubled would be 1920, so the cap gives 1800, and the second 1800 shows that it holds.
    // The waits add up to 5490 seconds, far below three days, so the event does not expire here.
    for (double delay : {30, 60, 120, 240, 480, 960, 1800, 1800}) {
        SCOPED_TRACE(delay);
        answerLast(Outcome::retryLater);
        EXPECT_TRUE(settle().hasTimer);
        const std::size_t before = transport_->count();
        tickAt(sentAt + delay - 1);
        EXPECT_EQ(transport_->count(), before) << "tried too early";
        tickAt(sentAt + delay);
        EXPECT_EQ(transport_->count(), before + 1);
        // The next outcome arrives at the time of this send, and its delay counts from there.
        sentAt += delay;
    }
    EXPECT_EQ(timers_.made(), 1) << "one tick serves every retry";
    EXPECT_EQ(transport_->maxInFlight(), 1);
    answerLast(Outcome::delivered);
    EXPECT_TRUE(settle().ids.empty());
    EXPECT_FALSE(timers_.alive());
}

TEST_F(VXAnalyticsEventQueueTest, KeepsAnEventThreeDaysOldAndDropsItOneSecondLater) {
    queue().start();
    // At kStart + 1 its age is 259200 and at kStart + 2 it is 259201. The retry is due only at
    // kStart + 30, so no second request gets in between.
    queue().enqueue(body("old"), "old", kStart - 259199);
    settle();
    answerLast(Outcome::retryLater);
    tickAt(kStart + 1);
    EXPECT_EQ(settle().ids, Names {"old"}) << "exactly three days old is kept";
    tickAt(kStart + 2);
    EXPECT_TRUE(settle().ids.empty());
    EXPECT_EQ(transport_->count(), 1u);
    EXPECT_FALSE(fs::exists(folder())) << "the drop is written back";
}

TEST_F(VXAnalyticsEventQueueTest, ALoadDropsWhatIsOlderThanThreeDays) {
    // Written before the queue exists, as if an earlier run had left it; the ages are 259201 and
    // 259200.
    const auto seed = storage();
    seed.append(*VXAnalyticsQueuedEvent {"too-old", kStart - 259201, body("too-old")}.line(), seed.eventsURL());
    seed.append(*VXAnalyticsQueuedEvent {"just-kept", kStart - 259200, body("just-kept")}.line(), seed.eventsURL());
    queue().start();
    EXPECT_EQ(settle().ids, Names {"just-kept"});
    EXPECT_EQ(transport_->sentNames(), Names {"just-kept"});
    EXPECT_EQ(pendingLinesOnDisk(), Names {"just-kept"});
}

TEST_F(VXAnalyticsEventQueueTest, AReadyEventGoesBeforeOneWaitingForItsRetry) {
    queue().start();
    enqueue({"waiting"});
    answerLast(Outcome::retryLater);
    // The first event is due again at kStart + 30; the new one has no retry entry, so it overtakes
    // at kStart + 5.
    clock_.set(kStart + 5);
    enqueue({"ready"});
    EXPECT_EQ(transport_->sentNames(), (Names {"waiting", "ready"}));
    answerLast(Outcome::delivered);
    EXPECT_EQ(settle().ids, Names {"waiting"});
    EXPECT_EQ(transport_->count(), 2u) << "the waiting one keeps its time";
    tickAt(kStart + 30);
    EXPECT_EQ(transport_->sentNames(), (Names {"waiting", "ready", "waiting"}));
}

TEST_F(VXAnalyticsEventQueueTest, The501stEventPushesTheOldestOut) {
    queue().start();
    enqueue({"e0"});
    answerLast(Outcome::retryLater);  // e0 waits for its retry
    enqueue({"e1"});                                // and e1 stays in flight
    Names rest;
    for (int i = 2; i <= 500; ++i) rest.push_back("e" + std::to_string(i));
    // Together with e0 and e1 these 499 make 501. None of them is sent yet, because e1 holds the
    // single place in flight.
    enqueue(rest);

    auto held = settle();
    ASSERT_EQ(held.ids.size(), 500u);
    EXPECT_EQ(held.ids.front(), "e1");
    EXPECT_EQ(pendingLinesOnDisk(), held.ids);

    answerLast(Outcome::delivered);
    settle();
    EXPECT_EQ(transport_->sentNames(), (Names {"e0", "e1", "e2"}));
    // One finished event since the rewrite that dropped e0 is below the 20 that compact, so the
    // sent file still exists, and e0 is not in it.
    EXPECT_EQ(doneOnDisk(), Names {"e1"});
}

TEST_F(VXAnalyticsEventQueueTest, CompactsThePendingFileAfterTwentyFinishedEvents) {
    Names ids;
    for (int i = 0; i < 25; ++i) ids.push_back("e" + std::to_string(i));
    queue().start();
    enqueue(ids);
    for (int finished = 1; finished <= 19; ++finished) {
        answerLast(finished % 2 ? Outcome::delivered : Outcome::rejected);
    }
    settle();
    EXPECT_EQ(doneOnDisk(), Names(ids.begin(), ids.begin() + 19));
    EXPECT_EQ(pendingLinesOnDisk(), ids);
    // Finished ids only hide their lines until the rewrite: 25 less 19 leaves 6.
    EXPECT_EQ(storage().loadPending().size(), 6u);

    // The 20th finished event is e19; the rewrite leaves e20 to e24.
    answerLast(Outcome::delivered);
    settle();
    EXPECT_FALSE(fs::exists(storage().sentURL()));
    EXPECT_EQ(pendingLinesOnDisk(), Names(ids.begin() + 20, ids.end()));
}

TEST_F(VXAnalyticsEventQueueTest, TheLastFinishedEventTakesTheFilesAndTheFolderWithIt) {
    for (Outcome outcome : {Outcome::delivered, Outcome::rejected}) {
        // Both rounds use the same queue: the second start() does not load again, and the folder
        // is made anew for the next event.
        queue().start();
        enqueue({"only"});
        EXPECT_TRUE(fs::exists(storage().eventsURL()));
        answerLast(outcome);
        const auto after = settle();
        EXPECT_TRUE(after.ids.empty());
        EXPECT_FALSE(after.isSending);
        EXPECT_FALSE(timers_.alive());
        EXPECT_FALSE(fs::exists(folder()));
        EXPECT_TRUE(fs::exists(folder().parent_path()));
    }
}

TEST_F(VXAnalyticsEventQueueTest, AStartWhileNotAllowedRemovesTheFilesAndSendsNothing) {
    const auto seed = storage();
    seed.append(*VXAnalyticsQueuedEvent {"left", kStart, body("left")}.line(), seed.eventsURL());
    seed.append("other", seed.sentURL());
    // Taken back before the queue is built, so the load itself meets the refusal and removes the
    // files unread.
    allowed_->store(false);
    queue().start();
    EXPECT_TRUE(settle().ids.empty());
    EXPECT_FALSE(fs::exists(folder()));
    EXPECT_EQ(transport_->count(), 0u);
}

TEST_F(VXAnalyticsEventQueueTest, WhatArrivesOrWaitsWhileNotAllowedIsClearedUnsent) {
    queue().start();
    enqueue({"a"});
    answerLast(Outcome::retryLater);
    // The flag alone changes nothing; the queue asks at its next sending round, which the next
    // event sets off.
    allowed_->store(false);
    enqueue({"b"});  // written, then cleared by the send attempt that follows
    const auto after = settle();
    EXPECT_TRUE(after.ids.empty());
    EXPECT_FALSE(after.hasTimer);
    EXPECT_FALSE(fs::exists(folder()));
    EXPECT_EQ(transport_->sentNames(), Names {"a"});
}

TEST_F(VXAnalyticsEventQueueTest, ClearAllForgetsEverythingAndAnOutcomeInFlightFindsNothing) {
    queue().start();
    enqueue({"a", "b"});
    queue().clearAll();
    auto after = settle();
    EXPECT_TRUE(after.ids.empty());
    EXPECT_TRUE(after.isSending) << "the request already out still counts";
    EXPECT_FALSE(fs::exists(folder()));
    // The event is no longer in events_, so its outcome only ends the sending and writes nothing.
    answerLast(Outcome::delivered);
    after = settle();
    EXPECT_FALSE(after.isSending);
    EXPECT_FALSE(fs::exists(folder())) << "no done.dat for a forgotten event";
    // This one goes out because that outcome freed the place; b was cleared unsent.
    enqueue({"c"});
    EXPECT_EQ(transport_->sentNames(), (Names {"a", "c"}));
}

TEST_F(VXAnalyticsEventQueueTest, AnOutcomeAfterTheQueueIsGoneIsDropped) {
    queue().start();
    enqueue({"a"});
    dropQueue();  // which fails while the request in flight holds the queue
    transport_->completeLast(Outcome::delivered);
    // Nothing was there to take it: the event waits on disk for the next run.
    EXPECT_FALSE(fs::exists(storage().sentURL()));
    EXPECT_EQ(pendingLinesOnDisk(), Names {"a"});
    // The outcome never reached the files, so the event is sent a second time.
    queue().start();
    settle();
    EXPECT_EQ(transport_->sentNames(), (Names {"a", "a"}));
}

TEST_F(VXAnalyticsEventQueueTest, AnEventThatCannotBeWrittenIsSentOnceDirectly) {
    // A plain file where the folder's parent should be.
    fs::create_directories(folder().parent_path().parent_path());
    std::ofstream(folder().parent_path()) << "in the way";
    queue().start();
    enqueue({"unwritable"});
    settle();
    // And a body that cannot be written as a record, with the folder writable again.
    fs::remove(folder().parent_path());
    auto broken = body("broken");
    // These bytes are not valid UTF-8, which JSON text needs, so line() gives nothing and add()
    // takes the direct way.
    broken["x"] = std::string("\xff\xfe");
    queue().enqueue(broken, "broken", kStart);
    const auto after = settle();
    EXPECT_TRUE(after.ids.empty());
    EXPECT_FALSE(after.isSending) << "a direct send is not waited for";
    EXPECT_EQ(transport_->sentNames(), (Names {"unwritable", "broken"}));
    // The direct sends carry an empty completion, so retryLater sets up no retry.
    transport_->complete(0, Outcome::retryLater);
    transport_->complete(1, Outcome::retryLater);
    EXPECT_FALSE(settle().hasTimer);
    EXPECT_EQ(transport_->count(), 2u);
    // The way around the files is no way around the user's choice.
    allowed_->store(false);
    queue().enqueue(broken, "broken-2", kStart);
    settle();
    EXPECT_EQ(transport_->count(), 2u);
}

TEST_F(VXAnalyticsEventQueueTest, NeverTwoRequestsAtOnce) {
    // Answers come from another thread after a little while, as from the network.
    std::atomic<bool> stop = false;
    std::thread answerer([&] {
        std::mt19937 random(7);
        std::size_t answered = 0;
        while (!stop) {
            if (transport_->count() > answered) {
                std::this_thread::sleep_for(std::chrono::microseconds(random() % 500));
                // Requests 0, 3, 6 and so on are rejected, the others delivered; with no retries
                // the order of sending stays that of the ids.
                transport_->complete(answered, answered % 3 ? Outcome::delivered : Outcome::rejected);
                ++answered;
            } else {
                std::this_thread::yield();
            }
        }
    });
    queue().start();
    Names ids;
    for (int i = 0; i < 60; ++i) ids.push_back("e" + std::to_string(i));
    enqueue(ids);
    // EXPECT rather than ASSERT: returning here would destroy a thread not yet joined, which ends
    // the process.
    EXPECT_TRUE(queuetest::eventually([&] { return settle().ids.empty(); }));
    stop = true;
    answerer.join();
    EXPECT_EQ(transport_->sentNames(), ids);
    EXPECT_EQ(transport_->maxInFlight(), 1);
    EXPECT_FALSE(fs::exists(folder()));
}

}  // namespace
