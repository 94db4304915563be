#include "analytics/sender/vx_google_analytics_sender.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <cmath>
#include <limits>
#include <regex>

#include "analytics/events/vx_analytics_data_source.h"
#include "analytics/queue/event_queue_test_support.h"
#include "analytics/queue/vx_analytics_event_queue.h"
#include "analytics/sender/analytics_sender_factory.h"
#include "analytics/sender/analytics_session_values.h"
#include "analytics/sender/vx_google_payload.h"
#include "analytics/settings/analytics_test_support.h"
#include "analytics/settings/user_defaults_settings.h"
#include "platform/system_version.h"

namespace {

using Json = nlohmann::json;
using Outcome = AnalyticsTransportOutcome;

constexpr double kNow = 1700000100.5;

class FixedSessions final : public AnalyticsSessionValues {
public:
    std::int64_t sessionID() const override { return 1700000000; }
    std::int64_t engagementTimeMsec() override { return ++readings * 1000; }
    std::int64_t daysSinceFirstLaunch() const override { return 3; }
    std::int64_t daysSincePreviousLaunch() const override { return 1; }
    std::string firstLaunchDateText() const override { return "2023-11-12"; }
    std::string currentLaunchDateText() const override { return "2023-11-14"; }
    int readings = 0;
};

// Each transport the sender makes sends into one fake; the id and secret it was made with are kept.
class Forwarding final : public VXAnalyticsTransport {
public:
    explicit Forwarding(std::shared_ptr<queuetest::FakeTransport> to) : to_(std::move(to)) {}
    void send(const Body& body, Completion completion) const override { to_->send(body, std::move(completion)); }

private:
    std::shared_ptr<queuetest::FakeTransport> to_;
};

struct Source {
    bool sendEvents = true;
    bool accepted = true;
    bool trackingID = true;
    bool useEventQueue = true;
    bool isCovey = false;
    std::optional<VXAnalyticsDataSource::UserProperties> userProperties {};
};

class VXGoogleAnalyticsSenderTest : public AnalyticsDefaultsTest {
protected:
    void SetUp() override {
        AnalyticsDefaultsTest::SetUp();
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }
    void TearDown() override {
        if (queue_) queue_->snapshot();
        queue_.reset();
        QLocale::setDefault(QLocale::c());
        platform::SystemVersion::reset();
        AnalyticsDefaultsTest::TearDown();
    }

    static std::shared_ptr<VXAnalyticsDataSource> source(const Source& s = {}) {
        VXAnalyticsDataSource::Configuration c;
        c.sendEvents = s.sendEvents;
        c.isCovey = s.isCovey;
        if (s.trackingID) c.googleTrackingID = "G-TRACK";
        c.googleAPIKey = "API-SECRET";
        c.appName = "Spanwick";
        c.useEventQueue = s.useEventQueue;
        c.privacyPolicyAcceptedProvider = [accepted = s.accepted] { return accepted; };
        c.userPropertiesProvider = [p = s.userProperties] { return p; };
        return std::make_shared<VXAnalyticsDataSource>(std::move(c));
    }
    VXGoogleAnalyticsSender::Environment environment() {
        return {[] { return kNow; },
                [this](const std::string& id, const std::string& secret) {
                    madeWith_.emplace_back(id, secret);
                    return std::make_unique<Forwarding>(direct_);
                }};
    }
    // A sender without a queue: every event goes straight to direct_.
    VXGoogleAnalyticsSender directSender(const Source& s = {}) {
        return VXGoogleAnalyticsSender(source(s), sessions_, nullptr, environment());
    }
    static VXAnalyticsEvent event(std::string category, std::optional<std::string> action = "start",
                                  std::optional<std::string> label = std::nullopt, VXAnalyticsParams custom = {},
                                  std::optional<double> time = 1700000000.25) {
        return VXAnalyticsEvent(VXAnalyticsEventData(std::move(category), std::move(action), std::move(label),
                                                     std::move(custom), time));
    }
    // The one event's params of the latest direct send.
    Json params() const { return Json(direct_->body(direct_->count() - 1)).at("events").at(0).at("params"); }
    Json sendAndGetParams(const VXAnalyticsEvent& e, const Source& s = {}) {
        directSender(s).send(&e);
        EXPECT_GT(direct_->count(), 0u);
        return direct_->count() ? params() : Json();
    }
    static VXAnalyticsParams customs(int count) {
        VXAnalyticsParams p;
        for (int i = 0; i < count; ++i) p["custom" + std::to_string(i)] = i;
        return p;
    }

    std::shared_ptr<FixedSessions> sessions_ = std::make_shared<FixedSessions>();
    std::shared_ptr<queuetest::FakeTransport> direct_ = std::make_shared<queuetest::FakeTransport>();
    std::vector<std::pair<std::string, std::string>> madeWith_;
    std::shared_ptr<VXAnalyticsEventQueue> queue_;
};

TEST_F(VXGoogleAnalyticsSenderTest, OnlyAnEventThatPassesEveryGateIsBuiltCountedOrSent) {
    const struct {
        const char* what;
        bool event = true, dataSource = true, sessions = true, forceSend = false;
        std::optional<bool> sendAnonymousData {};  // none: never stored
        Source source {};
        bool sent = false;
    } cases[] = {
        {.what = "every gate open", .sendAnonymousData = true, .sent = true},
        {.what = "the send flag never stored", .sent = true},
        {.what = "forced with the flag on", .forceSend = true, .sendAnonymousData = true, .sent = true},
        {.what = "no event", .event = false},
        {.what = "no data source", .dataSource = false},
        {.what = "the user opted out", .sendAnonymousData = false},
        {.what = "the user opted out, forced", .forceSend = true, .sendAnonymousData = false},
        {.what = "the package switched off", .source = {.sendEvents = false}},
        {.what = "no consent", .source = {.accepted = false}},
        {.what = "no sessions manager", .sessions = false},
        {.what = "no measurement id", .source = {.trackingID = false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        platform::UserDefaults::resetForTesting();
        auto d = standard();
        d->removeObjectForKey("a:user_id");
        d->removeObjectForKey("a:shown_counts");
        if (c.sendAnonymousData) d->setBool(*c.sendAnonymousData, UserDefaultsSettings::sendAnonymousDataKey());
        else d->removeObjectForKey(UserDefaultsSettings::sendAnonymousDataKey());
        const std::size_t before = direct_->count();

        VXGoogleAnalyticsSender sender(c.dataSource ? source(c.source) : nullptr, c.sessions ? sessions_ : nullptr,
                                       nullptr, environment());
        auto e = event("Dialog", "shown");
        e.setForceSend(c.forceSend);
        sender.send(c.event ? &e : nullptr);

        EXPECT_EQ(direct_->count(), before + (c.sent ? 1 : 0));
        EXPECT_EQ(d->objectForKey("a:shown_counts").has_value(), c.sent) << "counted only when sent";
        EXPECT_EQ(d->objectForKey("a:user_id").has_value(), c.sent) << "no client id made for a blocked event";
    }
}

TEST_F(VXGoogleAnalyticsSenderTest, BuildsTheMeasurementProtocolBody) {
    platform::SystemVersion::set("14.6.1");
    UserDefaultsSettings().setNumberOfLaunches(7);
    const std::string clientID = UserDefaultsSettings().analyticsUserID();
    const auto dataSource = source({.isCovey = true, .userProperties = {{{"plan", "free"}}}});
    const auto e = event("Scan", "start", "Home", {{"extra", 5}});
    VXGoogleAnalyticsSender(dataSource, sessions_, nullptr, environment()).send(&e);

    ASSERT_EQ(direct_->count(), 1u);
    ASSERT_EQ(madeWith_.size(), 1u);
    EXPECT_EQ(madeWith_[0].first, "G-TRACK");
    EXPECT_EQ(madeWith_[0].second, "API-SECRET");
    const Json body = direct_->body(0);
    const Json& p = body["events"][0]["params"];
    ASSERT_TRUE(p["event_id"].is_string());
    const std::string eventID = p["event_id"];
    EXPECT_TRUE(std::regex_match(eventID, std::regex("[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}")))
        << eventID;
    // Qt names a locale that was set (not the system's) with its script first.
    EXPECT_TRUE(p["ul"] == "de-DE" || p["ul"] == "de-Latn-DE") << p["ul"];
    const Json expected = {
        {"client_id", clientID},
        {"events",
         {{{"name", "Scan"},
           {"timestamp_micros", 1700000000250000},
           {"params",
            {{"event_action", "start"},
             {"ul", p["ul"]},
             {"cd1", "7"},
             {"cd2", "3"},
             {"cd3", "1"},
             {"cd5", "14.6.1"},
             {"cd6", "Suite"},
             {"cd7", dataSource->versionWithBuild()},
             {"cd9", clientID},
             {"cd10", *dataSource->machineIdentifier().value()},
             {"cd12", "2023-11-12"},
             {"cd13", "2023-11-14"},
             {"el", "Home"},
             {"session_id", 1700000000},
             {"engagement_time_msec", 1000},
             {"event_id", eventID},
             {"event_time_micros", 1700000000250000},
             {"extra", 5}}}}}},
        {"user_properties", {{"plan", {{"value", "free"}}}}},
    };
    EXPECT_EQ(body, expected) << body.dump(1);
    EXPECT_EQ(dataSource->machineIdentifier().value()->size(), 32u);

    // Without properties there is no "user_properties"; a single edition reads "Single".
    directSender().send(&e);
    EXPECT_FALSE(Json(direct_->body(1)).contains("user_properties"));
    EXPECT_EQ(params()["cd6"], "Single");
    EXPECT_EQ(params()["cd5"], "14.6.1");
    EXPECT_NE(params()["event_id"], eventID);
}

TEST_F(VXGoogleAnalyticsSenderTest, FillsDashesTheFirstLaunchAndTheTimeOfSending) {
    UserDefaultsSettings().setNumberOfLaunches(9);
    const Json first = sendAndGetParams(event("1stLaunch", std::nullopt, std::nullopt, {}, std::nullopt));
    EXPECT_EQ(first["cd1"], "1");
    EXPECT_EQ(first["event_action"], "-");
    EXPECT_EQ(first["el"], "-");
    EXPECT_EQ(first["event_time_micros"], 1700000100500000) << "no event time: the time of sending";
    EXPECT_EQ(sendAndGetParams(event("1stLaunchX"))["cd1"], "9");
}

TEST_F(VXGoogleAnalyticsSenderTest, ATimeTheWireCannotCarryDropsTheEvent) {
    const double inf = std::numeric_limits<double>::infinity();
    for (double time : {std::nan(""), inf, -inf, 1e300, 9.3e12, -9.3e12}) {
        SCOPED_TRACE(time);
        auto e = event("Dialog", "shown", std::nullopt, {}, time);
        directSender().send(&e);
        EXPECT_EQ(direct_->count(), 0u);
    }
    EXPECT_FALSE(standard()->objectForKey("a:shown_counts")) << "a dropped event is not counted";
    EXPECT_EQ(eventTimeMicros(-1.5), -1500000);
    EXPECT_EQ(eventTimeMicros(9.2e12), 9200000000000000000);
}

TEST_F(VXGoogleAnalyticsSenderTest, ShownCountsPerCategoryWhateverItsCase) {
    EXPECT_EQ(sendAndGetParams(event("Dialog", "Shown"))["cd14"], "1");
    EXPECT_EQ(sendAndGetParams(event("Dialog", "SHOWN"))["cd14"], "2");
    EXPECT_FALSE(sendAndGetParams(event("Dialog", "shownx")).contains("cd14"));
    EXPECT_FALSE(sendAndGetParams(event("Dialog", "open")).contains("cd14"));
    EXPECT_EQ(sendAndGetParams(event("Dialog", "shown"))["cd14"], "3") << "other actions do not count";
    EXPECT_EQ(sendAndGetParams(event("Other", "shown"))["cd14"], "1");
}

TEST_F(VXGoogleAnalyticsSenderTest, CustomParametersNeverReplaceBuiltInOnes) {
    const Json p = sendAndGetParams(event("Scan", "start", "the label", {{"el", "custom"}, {"event_id", "X"}, {"mine", "yes"}}));
    EXPECT_EQ(p["el"], "the label");
    EXPECT_NE(p["event_id"], "X");
    EXPECT_EQ(p["mine"], "yes");
}

TEST_F(VXGoogleAnalyticsSenderTest, TooManyParametersDropBuiltInOnesInTheirOrder) {
    const std::vector<std::string> order(paramsDropOrder.begin(), paramsDropOrder.end());
    const struct {
        int customs;
        std::size_t size;
        std::size_t dropped;  // the first this many of the drop order
    } cases[] = {{8, 25, 0}, {9, 25, 1}, {10, 25, 2}, {15, 26, 6}, {20, 31, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.customs);
        const Json p = sendAndGetParams(event("Scan", "start", std::nullopt, customs(c.customs)));
        EXPECT_EQ(p.size(), c.size);
        for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(p.contains(order[i]), i >= c.dropped) << order[i];
        for (int i = 0; i < c.customs; ++i) EXPECT_TRUE(p.contains("custom" + std::to_string(i)));
    }
    // "cd14" comes on top of the built-in ones and pushes one more out.
    const Json shown = sendAndGetParams(event("Dialog", "shown", std::nullopt, customs(8)));
    EXPECT_EQ(shown.size(), 25u);
    EXPECT_FALSE(shown.contains("cd13"));
}

TEST_F(VXGoogleAnalyticsSenderTest, WithAQueueTheEventIsWrittenDownWithItsIdAndTime) {
    testsupport::TempDir dir;
    auto queued = std::make_shared<queuetest::FakeTransport>();
    queuetest::FakeTimers timers;
    const VXAnalyticsQueueStorage storage((dir.path() / "AppLogs").string(), VXAnalyticsQueueCipher("pw"));
    queue_ = VXAnalyticsEventQueue::make(storage, queued, [] { return true; }, [] { return kNow; }, timers.maker());
    queue_->start();

    const auto e = event("Scan");
    VXGoogleAnalyticsSender(source(), sessions_, queue_, environment()).send(&e);
    queue_->snapshot();
    ASSERT_EQ(queued->count(), 1u);
    EXPECT_EQ(direct_->count(), 0u);
    const auto records = storage.loadPending();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].createdAt, 1700000000.25);
    EXPECT_EQ(records[0].body, queued->body(0));
    EXPECT_EQ(Json(records[0].body)["events"][0]["params"]["event_id"], records[0].id);

    // The data source may turn the queue off: then the event goes out directly, once.
    VXGoogleAnalyticsSender(source({.useEventQueue = false}), sessions_, queue_, environment()).send(&e);
    queue_->snapshot();
    EXPECT_EQ(queued->count(), 1u);
    ASSERT_EQ(direct_->count(), 1u);
    direct_->complete(0, Outcome::retryLater);
    queue_->snapshot();
    EXPECT_EQ(direct_->count(), 1u) << "a direct send is not repeated";
    EXPECT_EQ(storage.loadPending().size(), 1u);
}

TEST_F(VXGoogleAnalyticsSenderTest, TheFactoryMakesASenderOverWhatItIsGiven) {
    const auto dataSource = source();
    const auto sender = AnalyticsSenderFactory::sender(AnalyticsServiceType::googleAnalytics, dataSource, sessions_, nullptr);
    ASSERT_TRUE(sender);
    EXPECT_EQ(sender->dataSource(), dataSource);
    EXPECT_EQ(sender->sessionManager(), sessions_);
    EXPECT_EQ(sender->eventQueue(), nullptr);
}

}  // namespace
