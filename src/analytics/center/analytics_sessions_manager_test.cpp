/*
 * Checks launch recording, the choice of launch kind, the delayed event and the session values
 * against real stored defaults. The fixture wires a sessions manager to an analytics manager whose
 * events land in a recorder, and can replace the clock and the arguments. Tests of the event pump
 * the main queue in real time, so their waits have to stay longer than the launch delays they
 * cover. Tests of times set the clock instead and do not wait.
 */
#include "analytics/center/analytics_sessions_manager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <ctime>
#include <thread>

#include "analytics/center/center_test_support.h"
#include "analytics/settings/analytics_test_support.h"
#include "analytics/settings/user_defaults_settings.h"

namespace {

using centertest::pumpMain;

// A sessions manager and a manager that sends directly to SentEvents, with consent stored.
class AnalyticsSessionsManagerTest : public AnalyticsDefaultsTest {
protected:
    void SetUp() override {
        AnalyticsDefaultsTest::SetUp();
        recordUserAcceptedPrivacyPolicy();
    }
    void make(AnalyticsSessionsManager::Environment environment = {}) {
        // A fixed argument list keeps the test program's own command line out of the result.
        if (!environment.arguments) environment.arguments = [] { return std::vector<std::string> {"Ordwell"}; };
        // The two managers refer to each other, so the first is made with an empty pointer and
        // joined to the second afterwards. Calling make() again replaces both and gives a sessions
        // manager that has not reported yet.
        manager = std::make_shared<VXAnalyticsManager>(dataSource, std::weak_ptr<AnalyticsSessionsManager>(), sent.maker());
        sessions = AnalyticsSessionsManager::make(dataSource, manager, std::move(environment));
        manager->setSessionManager(sessions);
    }
    std::vector<std::string> sentActions() const {
        std::vector<std::string> actions;
        // Joins name, action and label, so that one comparison checks the content, number and
        // order of the events.
        for (const auto& s : sent.sent()) actions.push_back(s.name + "/" + s.action + "/" + s.label);
        return actions;
    }

    std::shared_ptr<VXAnalyticsDataSource> dataSource = centertest::dataSource();
    centertest::SentEvents sent;
    std::shared_ptr<VXAnalyticsManager> manager;
    std::shared_ptr<AnalyticsSessionsManager> sessions;
};

TEST_F(AnalyticsSessionsManagerTest, TheFirstRunCountsOneLaunchAndLaterReportsChangeNothing) {
    make();
    EXPECT_TRUE(sessions->isFirstLaunch());
    sessions->onLaunchFromORXWithService(0);
    UserDefaultsSettings settings;
    EXPECT_EQ(sessions->numberOfLaunches(), 1);
    EXPECT_EQ(sessions->daysSinceFirstLaunch(), 1);
    EXPECT_EQ(sessions->daysSincePreviousLaunch(), 0);
    EXPECT_EQ(dataSource->launchOption(), LaunchOption::orx);
    const auto current = settings.currentLaunchTime();
    ASSERT_TRUE(current);
    EXPECT_EQ(sessions->sessionID(), static_cast<std::int64_t>(*current));

    // Tries each way in after the first report: a named report, a direct record, a bare
    // announcement and the automatic detection. None may touch the count, the times or the option.
    sessions->onLaunchedFromCVWithService(0);
    sessions->recordLaunch(LaunchOption::gmr, 0);
    sessions->announceLaunch(LaunchOption::helper, 0);
    sessions->onApplicationLaunched(nullptr, 0);
    EXPECT_EQ(sessions->numberOfLaunches(), 1);
    EXPECT_EQ(settings.currentLaunchTime(), current);
    EXPECT_FALSE(settings.previousLaunchTime());
    EXPECT_EQ(dataSource->launchOption(), LaunchOption::orx);

    EXPECT_TRUE(sent.sent().empty()) << "the event waits a second";
    pumpMain(1.6);
    EXPECT_EQ(sentActions(), std::vector<std::string> {"app_launch/ORX/NA"});
}

TEST_F(AnalyticsSessionsManagerTest, ALaterRunMovesTheLaunchTimeBackAndCountsOnFromTheStoredCount) {
    UserDefaultsSettings settings;
    // Stored before make(), because the first-launch answer is read while the manager is being
    // made.
    settings.setNumberOfLaunches(4);
    settings.setCurrentLaunchTime(1000);
    const double now = static_cast<double>(std::time(nullptr));
    make({[now] { return now; }, {}});
    EXPECT_FALSE(sessions->isFirstLaunch());
    sessions->onLaunchedAsLoginItemWithService(0);
    EXPECT_EQ(sessions->numberOfLaunches(), 5);
    EXPECT_EQ(settings.previousLaunchTime(), 1000);
    EXPECT_EQ(settings.currentLaunchTime(), now);
    // The constant clock makes this exact: both sides divide the same difference by a day's 86400
    // seconds and cut off the fraction.
    EXPECT_EQ(sessions->daysSincePreviousLaunch(), static_cast<std::int64_t>((now - 1000) / 86400));
}

TEST_F(AnalyticsSessionsManagerTest, OnApplicationLaunchedAloneAnnouncesOpenAfterOneSecondAnExplicitReportWins) {
    make();
    sessions->onApplicationLaunched(nullptr, 0);
    EXPECT_FALSE(sessions->notifiedOnLaunch());
    pumpMain(0.5);
    EXPECT_FALSE(sessions->notifiedOnLaunch()) << "not before the second has passed";
    // About 2.7 s have passed by now, enough for the fallback's second and the further second
    // before the event is sent.
    pumpMain(2.2);
    EXPECT_EQ(dataSource->launchOption(), LaunchOption::open);
    EXPECT_EQ(sessions->numberOfLaunches(), 1);
    EXPECT_EQ(sentActions(), std::vector<std::string> {"app_launch/Open/NA"});
}

TEST_F(AnalyticsSessionsManagerTest, AnExplicitReportInsideTheFallbacksSecondIsTheOneAnnounced) {
    make();
    sessions->onApplicationLaunched(nullptr, 0);
    pumpMain(0.3);
    sessions->onLaunchedFromCVWithService(0);
    // The explicit report's event is due at about 1.3 s. Waiting until 2.5 s also covers the 2 s
    // mark, where an event from the fallback would appear if it were not suppressed.
    pumpMain(2.2);
    EXPECT_EQ(dataSource->launchOption(), LaunchOption::cv);
    EXPECT_EQ(sessions->numberOfLaunches(), 1);
    EXPECT_EQ(sentActions(), std::vector<std::string> {"app_launch/CV/NA"});
}

TEST_F(AnalyticsSessionsManagerTest, ALaunchNotificationOrTheLoginItemArgumentReportsAtOnce) {
    const platform::Notification fromNotification {"launch", nullptr,
                                                   {{AnalyticsSessionsManager::kLaunchUserNotificationKey, 1}}};
    const platform::Notification plain {"launch", nullptr, {}};
    struct Row {
        const platform::Notification* notification;
        std::vector<std::string> arguments;
        LaunchOption expected;
    };
    // The rows fix the order of the tests: the notification key wins over the login argument, and
    // the argument counts with a plain notification as well as with none.
    const Row rows[] = {
        {&fromNotification, {"Ordwell", "--login-item"}, LaunchOption::notify},
        {&plain, {"Ordwell", "--login-item"}, LaunchOption::login},
        {nullptr, {"Ordwell", "--login-item"}, LaunchOption::login},
    };
    for (const Row& row : rows) {
        // Each row needs a new manager, since one manager accepts a single report.
        make({{}, [args = row.arguments] { return args; }});
        EXPECT_TRUE(sessions->isLaunchedAsLoginItem());
        sessions->onApplicationLaunched(row.notification, 0);
        EXPECT_TRUE(sessions->notifiedOnLaunch());
        EXPECT_EQ(dataSource->launchOption(), row.expected);
    }
    // The argument has to match as a whole; text before or after it does not count.
    make({{}, [] { return std::vector<std::string> {"Ordwell", "launcher::--login-item", "--login-items"}; }});
    EXPECT_FALSE(sessions->isLaunchedAsLoginItem());
}

TEST_F(AnalyticsSessionsManagerTest, AnUnknownServiceOrAManagerGoneDropsTheLaunchEvent) {
    make();
    sessions->onLaunchFromORXWithService(7);
    pumpMain(1.5);
    EXPECT_EQ(sessions->numberOfLaunches(), 1) << "the launch is still recorded";
    EXPECT_TRUE(sent.sent().empty());

    // Clears the stored launch so that the second half starts from an empty store again.
    platform::UserDefaults::resetForTesting();
    make();
    sessions->onLaunchFromORXWithService(0);
    // The sessions manager holds only a weak pointer, so this ends the analytics manager while the
    // event is still waiting.
    manager.reset();
    pumpMain(1.5);
    EXPECT_TRUE(sent.sent().empty());
}

TEST_F(AnalyticsSessionsManagerTest, EngagementTimeRunsFromTheLaunchAndIsAtLeastOneMillisecond) {
    // The clock is shared with the lambda, so the test can move time after the manager is made.
    auto now = std::make_shared<std::atomic<double>>(1700000000.0);
    make({[now] { return now->load(); }, {}});
    sessions->onLaunchFromORXWithService(0);
    *now = 1700000002.5;
    EXPECT_EQ(sessions->engagementTimeMsec(), 2500) << "the first event counts from the launch";
    EXPECT_EQ(sessions->engagementTimeMsec(), 1) << "the same millisecond";
    *now = 1700000002.5004;
    // 0.4 ms is cut to 0 and raised to 1.
    EXPECT_EQ(sessions->engagementTimeMsec(), 1);
    *now = 1700000001.0;
    EXPECT_EQ(sessions->engagementTimeMsec(), 1) << "a clock set back";
}

TEST_F(AnalyticsSessionsManagerTest, EngagementTimeFromEightThreadsTakesEachReadingFromTheOneBefore) {
    // Every reading of the clock is 1/64 s after the one before (exact in a double), so each
    // result is 15 ms exactly when reading and replacing the last time is one step.
    constexpr double kBase = 1700000000;
    // The counter is atomic because eight threads cause clock readings; each reading takes the
    // next tick.
    auto ticks = std::make_shared<std::atomic<int>>(0);
    // Sets the reference of the very first reading without a launch report, which would use up a
    // tick of its own.
    UserDefaultsSettings().setCurrentLaunchTime(kBase);
    make({[ticks] { return kBase + (++*ticks) / 64.0; }, {}});
    constexpr int kThreads = 8, kEach = 500;
    std::atomic<int> wrong {0};
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([&] {
            for (int n = 0; n < kEach; ++n)
                if (sessions->engagementTimeMsec() != 15) ++wrong;
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(wrong, 0);
    // 8 times 500 calls make 4000 ticks, so the last time lies 62.5 s after the base. An extra or
    // missing clock reading would shift it.
    EXPECT_EQ(sessions->lastEventTimestamp(), kBase + kThreads * kEach / 64.0);
}

TEST_F(AnalyticsSessionsManagerTest, DateTextsAreTheLocalDateInDigits) {
    const double when = 1700000000;
    make({[when] { return when; }, {}});
    std::time_t t = static_cast<std::time_t>(when);
    std::tm local {};
    // The expected text comes from the C library in the local zone, which checks the Qt formatting
    // by a separate route.
    localtime_r(&t, &local);
    char expected[16];
    std::strftime(expected, sizeof expected, "%Y-%m-%d", &local);
    // With no launch stored, the text falls back to the injected clock, so the check after the
    // report must give the same date.
    EXPECT_EQ(sessions->currentLaunchDateText(), expected) << "today while no launch is stored";
    sessions->onLaunchFromORXWithService(0);
    EXPECT_EQ(sessions->currentLaunchDateText(), expected);

    // Reads the first launch time back from the store instead of assuming that it equals the
    // injected clock.
    std::time_t first = static_cast<std::time_t>(UserDefaultsSettings().firstLaunchTime());
    localtime_r(&first, &local);
    std::strftime(expected, sizeof expected, "%Y-%m-%d", &local);
    EXPECT_EQ(sessions->firstLaunchDateText(), expected);
}

}  // namespace
