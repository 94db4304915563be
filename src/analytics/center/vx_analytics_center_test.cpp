// The centre over the real sender, queue and transport, with a loopback server as the
// measurement service.

#include "analytics/center/vx_analytics_center.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <deque>
#include <filesystem>

#include "analytics/center/center_test_support.h"
#include "analytics/center/help_desk_analytics.h"
#include "analytics/queue/event_queue_test_support.h"
#include "analytics/queue/vx_analytics_queue_storage.h"
#include "analytics/settings/analytics_test_support.h"
#include "analytics/settings/user_defaults_settings.h"
#include "analytics/transport/loopback_server_test_support.h"

namespace {

namespace fs = std::filesystem;
using queuetest::eventually;

// One loopback server serves the whole suite, while the defaults, the recorded actions and the
// answer status are set anew for each test. The recording fields are static because the server's
// handler outlives any single fixture object, and the mutex guards them since the handler runs on
// the server's thread.
class VXAnalyticsCenterTest : public AnalyticsDefaultsTest {
protected:
    static void SetUpTestSuite() {
        server_ = new LoopbackServer;
        server_->server().Post("/mp/collect", [](const httplib::Request& q, httplib::Response& r) {
            std::lock_guard lock(mutex_);
            const auto body = nlohmann::json::parse(q.body, nullptr, false);
            // A wrong secret or an unreadable body records nothing, so a test waiting for that
            // action fails. parse is told not to throw and returns a discarded value instead.
            if (body.is_discarded() || q.get_param_value("api_secret") != "secret-1") {
                r.status = 403;
                return;
            }
            const auto& event = body["events"][0];
            // Recorded whatever status is answered, so a refused event still shows up in
            // actions(). Category and action are joined, as in "probe/e0".
            actions_.push_back(event["name"].get<std::string>() + "/" + event["params"]["event_action"].get<std::string>());
            r.status = status_;
        });
        server_->start();
    }
    static void TearDownTestSuite() { delete server_; }
    void SetUp() override {
        AnalyticsDefaultsTest::SetUp();
        // Has to be set before a centre is made, because the queue's transport gets its endpoint
        // in the centre's constructor.
        standard()->setObject(platform::PlistValue("127.0.0.1:" + std::to_string(server_->port())),
                              VXGoogleAnalyticsTransport::kHostKey);
        std::lock_guard lock(mutex_);
        actions_.clear();
        status_ = 204;
    }
    void TearDown() override {
        center.reset();
        AnalyticsDefaultsTest::TearDown();
    }
    static std::vector<std::string> actions() {
        std::lock_guard lock(mutex_);
        return actions_;
    }
    static void answerWith(int status) {
        std::lock_guard lock(mutex_);
        status_ = status;
    }
    void makeCenter(std::shared_ptr<VXAnalyticsDataSource> dataSource = centertest::dataSource(true)) {
        VXAnalyticsCenter::Environment environment;
        environment.makeSender = sent.maker();
        // No test here fires one of these timers, so a refused event stays in the queue while the
        // test looks at it.
        environment.makeTimer = timers.maker();
        center = std::make_shared<VXAnalyticsCenter>(std::move(dataSource), std::move(environment));
    }
    static fs::path queueFolder() { return *VXAnalyticsQueueStorage::defaultDirectory(); }
    // Once every request made so far has come back.
    bool settled(std::size_t requests) const {
        // Needs a centre with a queue. requests is the total since SetUp, not since the last call.
        // isSending is checked as well, because the server records an action before its answer is
        // back at the queue.
        return eventually([&] {
            return actions().size() >= requests && !center->eventQueue()->snapshot().isSending;
        });
    }

    // Declared before center, so it is destroyed after it: the maker and the senders refer back to
    // this object.
    centertest::SentEvents sent;
    queuetest::FakeTimers timers;
    std::shared_ptr<VXAnalyticsCenter> center;

    static inline LoopbackServer* server_ = nullptr;
    static inline std::mutex mutex_;
    static inline std::vector<std::string> actions_;
    static inline int status_ = 204;
};

TEST_F(VXAnalyticsCenterTest, AQueueOnlyWithItsSettingAFolderAnIdAndASecret) {
    struct Row {
        bool useEventQueue;
        bool folder;
        std::optional<std::string> id, secret, password;
        bool queue;
    };
    // The first row has everything and each later one takes away one thing. Only the password can
    // be missing with a queue still made.
    const Row rows[] = {
        {true, true, "G-TEST01", "secret-1", "password-1", true},
        {true, true, "G-TEST01", "secret-1", std::nullopt, true},
        {false, true, "G-TEST01", "secret-1", "password-1", false},
        {true, false, "G-TEST01", "secret-1", "password-1", false},
        {true, true, std::nullopt, "secret-1", "password-1", false},
        {true, true, "G-TEST01", std::nullopt, "password-1", false},
    };
    for (const Row& row : rows) {
        VXAnalyticsCenter::Environment environment;
        environment.makeTimer = timers.maker();
        if (!row.folder) environment.queueFolder = [] { return std::nullopt; };
        VXAnalyticsCenter c(centertest::dataSource(row.useEventQueue, row.id, row.secret, row.password), environment);
        EXPECT_EQ(c.eventQueue() != nullptr, row.queue) << row.useEventQueue << row.folder << row.id.has_value()
                                                        << row.secret.has_value();
        // Holds in the rows without a queue too, where both sides are null.
        EXPECT_EQ(c.vxAnalyticsManager().eventQueue(), c.eventQueue());
        EXPECT_EQ(c.vxAnalyticsManager().sessionManager(), c.analyticsSessionsManager());
        EXPECT_EQ(c.analyticsSessionsManager()->analyticsManager().get(), &c.vxAnalyticsManager());
        if (c.eventQueue()) {
            EXPECT_EQ(c.eventQueue()->isSealed(), row.password.has_value());
        }
    }
}

TEST_F(VXAnalyticsCenterTest, TwentyOfTwentyFiveEventsWaitForConsentAndThenGoOutInOrderOneSenderEach) {
    makeCenter();
    VXAnalyticsManager& manager = center->vxAnalyticsManager();
    // notify takes the action first and the category second, so these reach the server as
    // "probe/e0" and so on. The first 20 are kept and e20 to e24 are dropped: a full list refuses
    // newcomers and does not push out the oldest.
    for (int i = 0; i < 25; ++i)
        manager.notify("e" + std::to_string(i), "probe", "NA", AnalyticsServiceType::googleAnalytics);
    const auto pending = manager.pendingEvents();
    ASSERT_EQ(pending.size(), 20u);
    EXPECT_EQ(pending.front().first.action(), "e0");
    EXPECT_EQ(pending.back().first.action(), "e19");
    EXPECT_EQ(sent.sendersMade(), 0);
    manager.onUserAcceptedPrivacyPolicy();
    EXPECT_EQ(manager.pendingEvents().size(), 20u) << "still no consent: they wait on";

    recordUserAcceptedPrivacyPolicy();
    manager.onUserAcceptedPrivacyPolicy();
    EXPECT_TRUE(manager.pendingEvents().empty());
    EXPECT_EQ(sent.sendersMade(), 20);
    // The server sees an event before the queue drops its id, so both conditions are awaited.
    ASSERT_TRUE(eventually([&] {
        return actions().size() == 20 && center->eventQueue()->snapshot().ids.empty();
    }));
    std::vector<std::string> expected;
    for (int i = 0; i < 20; ++i) expected.push_back("probe/e" + std::to_string(i));
    EXPECT_EQ(actions(), expected);
    EXPECT_TRUE(sent.sent().empty()) << "with a queue nothing goes directly";
}

TEST_F(VXAnalyticsCenterTest, OptingOutRemovesTheQueuedEventsAndOptingInBringsNoneBack) {
    recordUserAcceptedPrivacyPolicy();
    // A refusal keeps the events in the queue and on disk, giving the opt-out something to remove.
    answerWith(503);
    makeCenter();
    for (const char* action : {"a", "b"})
        center->vxAnalyticsManager().notify(action, "probe", "NA", AnalyticsServiceType::googleAnalytics);
    ASSERT_TRUE(settled(2)) << "both tried once, both refused";
    ASSERT_EQ(center->eventQueue()->snapshot().ids.size(), 2u);
    ASSERT_TRUE(fs::exists(queueFolder() / "pending.dat"));

    UserDefaultsSettings().setSendAnonymousData(true);
    EXPECT_EQ(center->eventQueue()->snapshot().ids.size(), 2u) << "turning it on keeps them";
    // The snapshot is read next without waiting, so the notification must have been handled, and
    // the queue cleared, before the setter returns.
    UserDefaultsSettings().setSendAnonymousData(false);
    EXPECT_TRUE(center->eventQueue()->snapshot().ids.empty());
    EXPECT_FALSE(fs::exists(queueFolder()));

    UserDefaultsSettings().setSendAnonymousData(true);
    answerWith(204);
    // The old centre is released first; makeCenter's assignment alone would build the new one
    // while the old queue still used the same folder.
    center.reset();
    makeCenter();  // as the next run would
    EXPECT_TRUE(center->eventQueue()->snapshot().ids.empty());
    center->vxAnalyticsManager().notify("c", "probe", "NA", AnalyticsServiceType::googleAnalytics);
    ASSERT_TRUE(settled(3));
    // a and b stand here from their refused first tries; that each appears once shows neither was
    // sent again.
    EXPECT_EQ(actions(), (std::vector<std::string> {"probe/a", "probe/b", "probe/c"}));
}

TEST_F(VXAnalyticsCenterTest, ALaunchReportedToTheCentreSendsAppLaunchASecondLater) {
    recordUserAcceptedPrivacyPolicy();
    VXAnalyticsCenter::Environment environment;
    environment.makeTimer = timers.maker();
    // Replaces the process's arguments; "--login-item" is what makes the action "Login".
    environment.sessions.arguments = [] { return std::vector<std::string> {"Ordwell", "--login-item"}; };
    center = std::make_shared<VXAnalyticsCenter>(centertest::dataSource(true), environment);
    center->onApplicationLaunched(nullptr, 0);
    // The launch event is due one second after the call: at 0.5 s nothing has gone out, and 0.5 +
    // 1.0 = 1.5 s is past it. The wait that follows is for the queue's worker and the server.
    centertest::pumpMain(0.5);
    EXPECT_TRUE(actions().empty());
    centertest::pumpMain(1.0);
    ASSERT_TRUE(eventually([] { return actions().size() == 1; }));
    EXPECT_EQ(actions(), std::vector<std::string> {"app_launch/Login"});
}

TEST_F(VXAnalyticsCenterTest, HelpDeskLinksFromTheToolsPageOnly) {
    makeCenter(centertest::dataSource(false));
    struct Row {
        const char* url;
        std::optional<std::string> handler;
        std::optional<std::string> sent;
    };
    const Row rows[] = {
        {"APP://wrong_email", "tools", "wrong_email"},
        {"app://disagreed?from=page", "tools", "disagreed"},
        {"app://Disagreed", "tools", std::nullopt},
        {"app://wrong_email", "news", std::nullopt},
        {"app://wrong_email", std::nullopt, std::nullopt},
        {"https://wrong_email", "tools", std::nullopt},
        {"app:wrong_email", "tools", std::nullopt},
        {"app://", "tools", std::nullopt},
        {"", "tools", std::nullopt},
        {"app://other", "tools", std::nullopt},
    };
    VXAnalyticsCenter::registerShared(center);
    // With consent in place and no queue, an accepted link is sent before onHTMLLinkOpened
    // returns, so the loop needs no waiting.
    recordUserAcceptedPrivacyPolicy();
    for (const Row& row : rows) {
        // The list grows over the rows, so each row is judged by the difference it makes.
        const std::size_t before = sent.sent().size();
        HelpDeskAnalytics::onHTMLLinkOpened(row.url, row.handler);
        const auto now = sent.sent();
        if (row.sent) {
            ASSERT_EQ(now.size(), before + 1) << row.url;
            EXPECT_EQ(now.back().name, "help_desk");
            EXPECT_EQ(now.back().action, *row.sent);
            EXPECT_EQ(now.back().label, "NA");
        } else {
            EXPECT_EQ(now.size(), before) << row.url << " " << row.handler.value_or("(none)");
        }
    }
}

TEST_F(VXAnalyticsCenterTest, AHelpDeskEventBeforeConsentWaitsAndWithoutACentreGoesNowhere) {
    makeCenter(centertest::dataSource(false));
    // A centre registered by an earlier test does not count here: TearDown let it go, and the
    // registration does not own it.
    HelpDeskAnalytics::onHTMLLinkOpened("app://wrong_email", "tools");
    EXPECT_TRUE(center->vxAnalyticsManager().pendingEvents().empty()) << "no centre registered";

    VXAnalyticsCenter::registerShared(center);
    HelpDeskAnalytics::onHTMLLinkOpened("app://wrong_email", "tools");
    const auto pending = center->vxAnalyticsManager().pendingEvents();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].first.category(), "help_desk");
    EXPECT_TRUE(sent.sent().empty());

    // Drops the last owner, so the final call below has only to return without reaching a centre.
    center.reset();
    EXPECT_FALSE(VXAnalyticsCenter::registered()) << "held weakly";
    HelpDeskAnalytics::onHTMLLinkOpened("app://wrong_email", "tools");
}

TEST_F(VXAnalyticsCenterTest, WithoutDataSourceOrSessionsManagerEventsAreDropped) {
    recordUserAcceptedPrivacyPolicy();
    auto dataSource = centertest::dataSource(false);
    // The weak pointer is empty, so the manager finds no sessions manager. Consent is given, yet
    // the events are neither kept as pending nor given a sender.
    VXAnalyticsManager manager(dataSource, std::weak_ptr<AnalyticsSessionsManager>(), sent.maker());
    manager.notify("a", "probe", "NA", AnalyticsServiceType::googleAnalytics);
    manager.notifyOfEventWithEventData(VXAnalyticsManager::appLaunchEvent(LaunchOption::orx), 3);
    EXPECT_TRUE(manager.pendingEvents().empty());
    EXPECT_EQ(sent.sendersMade(), 0);
}

}  // namespace
