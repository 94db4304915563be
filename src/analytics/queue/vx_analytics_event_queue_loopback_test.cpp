// The queue over the real measurement-protocol transport and a loopback server.

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>

#include "analytics/queue/event_queue_test_support.h"
#include "analytics/queue/vx_analytics_event_queue.h"
#include "analytics/transport/loopback_server_test_support.h"
#include "testsupport/temp_home.h"

namespace {

namespace fs = std::filesystem;
constexpr double kStart = 1700000000;
const std::string kPassword = "PW-never-printed-7c1f";
const std::string kSecret = "S3CRET-never-printed-42aa";

class VXAnalyticsEventQueueLoopbackTest : public ::testing::Test {
protected:
    // One server serves the whole suite. The handler records a body before it checks the secret,
    // so even a 403 counts as a request; then it takes the statuses from answerNext() in order and
    // answers 204 once they run out.
    static void SetUpTestSuite() {
        server_ = new LoopbackServer;
        server_->server().Post("/mp/collect", [](const httplib::Request& q, httplib::Response& r) {
            std::lock_guard lock(mutex_);
            bodies_.push_back(q.body);
            if (q.get_param_value("api_secret") != kSecret) {
                r.status = 403;
                return;
            }
            r.status = statuses_.empty() ? 204 : statuses_.front();
            if (!statuses_.empty()) statuses_.pop_front();
        });
        server_->start();
    }
    static void TearDownTestSuite() { delete server_; }
    // The server outlives the single test, so bodies and unused statuses of the one before must
    // go.
    void SetUp() override {
        std::lock_guard lock(mutex_);
        bodies_.clear();
        statuses_.clear();
    }
    static void answerNext(std::deque<int> statuses) {
        std::lock_guard lock(mutex_);
        statuses_ = std::move(statuses);
    }
    static std::vector<std::string> bodies() {
        std::lock_guard lock(mutex_);
        return bodies_;
    }

    // Clock and ticks are fake while transport and files are real, so a retry waits until the test
    // moves the time and fires the tick. The same password each time lets a later queue open the
    // files of an earlier one.
    std::shared_ptr<VXAnalyticsEventQueue> makeQueue(const fs::path& folder) const {
        auto transport = std::make_shared<VXGoogleAnalyticsTransport>(
            "G-LOOPBACK", kSecret, server_->collectEndpoint(), 10);
        return VXAnalyticsEventQueue::make(VXAnalyticsQueueStorage(folder.string(), VXAnalyticsQueueCipher(kPassword)),
                                           transport, [] { return true; }, clock_.clock(), timers_.maker());
    }
    // Until the request in flight has come back and been handled.
    static bool answered(VXAnalyticsEventQueue& queue, std::size_t requests) {
        // The server records a body before it answers, so the count alone would come too early;
        // isSending falls only when the queue handles the outcome.
        return queuetest::eventually([&] { return bodies().size() >= requests && !queue.snapshot().isSending; });
    }
    // Takes the pointer by reference to reset the test's own one, then waits until the last worker
    // block has released the queue too. A second queue on the same folder then does not overlap
    // the first.
    static void drop(std::shared_ptr<VXAnalyticsEventQueue>& queue) {
        std::weak_ptr<VXAnalyticsEventQueue> weak = queue;
        queue.reset();
        EXPECT_TRUE(queuetest::eventually([&] { return weak.expired(); }));
    }

    fs::path folder() const { return dir_.path() / "app" / "AppLogs"; }

    testsupport::TempDir dir_;
    queuetest::FakeClock clock_ {kStart};
    queuetest::FakeTimers timers_;

    static inline LoopbackServer* server_ = nullptr;
    static inline std::mutex mutex_;
    static inline std::vector<std::string> bodies_;
    static inline std::deque<int> statuses_;
};

TEST_F(VXAnalyticsEventQueueLoopbackTest, A503IsRetriedAndThe204AfterItFinishesTheEvent) {
    answerNext({503, 204});
    auto queue = makeQueue(folder());
    queue->start();
    queue->enqueue({{"client_id", "C"}, {"events", nlohmann::json::array()}}, "E-1", kStart);
    ASSERT_TRUE(answered(*queue, 1));
    EXPECT_EQ(queue->snapshot().ids, std::vector<std::string> {"E-1"});
    EXPECT_TRUE(fs::exists(folder() / "pending.dat"));

    // The 503 was handled at kStart, so the retry is due at exactly kStart + 30 and this tick is
    // just late enough.
    clock_.set(kStart + 30);
    timers_.fire();
    ASSERT_TRUE(answered(*queue, 2));
    EXPECT_TRUE(queue->snapshot().ids.empty());
    EXPECT_FALSE(fs::exists(folder()));
    EXPECT_EQ(bodies(), (std::vector<std::string> {R"({"client_id":"C","events":[]})", R"({"client_id":"C","events":[]})"}));
    drop(queue);
}

TEST_F(VXAnalyticsEventQueueLoopbackTest, ANewQueueSendsWhatTheOldOneLeft) {
    answerNext({503});
    auto first = makeQueue(folder());
    first->start();
    first->enqueue({{"n", "left over"}}, "E-2", kStart);
    ASSERT_TRUE(answered(*first, 1));
    drop(first);
    ASSERT_TRUE(fs::exists(folder() / "pending.dat"));

    // The next run, with the same password.
    auto second = makeQueue(folder());
    // Retry times live in memory alone, so the new queue sends at once although the clock still
    // stands at kStart. The 2 below counts the requests of both runs.
    second->start();
    ASSERT_TRUE(answered(*second, 2));
    EXPECT_TRUE(second->snapshot().ids.empty());
    EXPECT_EQ(bodies().back(), R"({"n":"left over"})");
    EXPECT_FALSE(fs::exists(folder()));
    drop(second);
}

TEST_F(VXAnalyticsEventQueueLoopbackTest, NeitherPasswordNorSecretReachesStandardError) {
    answerNext({503, 503, 503});
    testing::internal::CaptureStderr();
    {
        // Writes that fail: a plain file stands where the folder's parent should be.
        std::ofstream(dir_.path() / "blocked") << "in the way";
        auto blocked = makeQueue(dir_.path() / "blocked" / "AppLogs");
        auto working = makeQueue(folder());
        blocked->start();
        working->start();
        // E-3 cannot be appended and goes out directly, without setting isSending; so the wait
        // below first counts both requests, in whichever order they arrive.
        blocked->enqueue({{"n", "direct"}}, "E-3", kStart);
        working->enqueue({{"n", "queued"}}, "E-4", kStart);
        ASSERT_TRUE(queuetest::eventually([] { return bodies().size() >= 2; }));
        ASSERT_TRUE(answered(*working, 2));
        // Both queues end before the capture does, so anything printed while they go away is
        // searched too.
        drop(blocked);
        drop(working);
    }
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.find(kPassword), std::string::npos);
    EXPECT_EQ(err.find(kSecret), std::string::npos);
    // Also finds a secret that was cut short.
    EXPECT_EQ(err.find("S3CRET"), std::string::npos);
}

}  // namespace
