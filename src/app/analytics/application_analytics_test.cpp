// The application's analytics end to end, with a loopback server as the measurement service:
// the program itself started with consent stored, and, in this process, a first launch whose
// consent window stands in until Accept.

#include "app/analytics/application_analytics_center.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QProcess>
#include <QTest>

#include <nlohmann/json.hpp>

#include <chrono>
#include <mutex>

#include "VXCocoaPackage/bundle/package_bundle_test_support.h"
#include "VXCommonCocoaControls/consent/consent_test_support.h"
#include "VXCommonCocoaControls/consent/privacy_policy_buttons.h"
#include "VXCommonCocoaControls/consent/privacy_policy_views.h"
#include "analytics/center/vx_analytics_center.h"
#include "analytics/transport/loopback_server_test_support.h"
#include "analytics/transport/vx_analytics_transport.h"
#include "app/analytics/vx_analytics_data_source_configurator.h"
#include "app/window/app_delegate.h"
#include "app/window/main_window.h"
#include "platform/qt_run_loop.h"
#include "platform/run_loop.h"
#include "platform/user_defaults.h"
#include "testsupport/stored_consent.h"
#include "testsupport/temp_home.h"

namespace {

// The main window's buttons come from the built application, then the consent window finds its
// package bundle once per program.
[[maybe_unused]] testing::Environment* const kPackageEnvironment =
    testing::AddGlobalTestEnvironment(new BuiltPackageBundleEnvironment(ORDWELL_BUNDLE_DIR));
[[maybe_unused]] testing::Environment* const kEnvironment = testing::AddGlobalTestEnvironment(new ConsentBundleEnvironment);

using Clock = std::chrono::steady_clock;
using Configurator = VXAnalyticsDataSourceConfigurator;

// Distinctive texts, so that a match in the program's output can only mean that the setting itself
// was printed. The first test searches both output streams for all three.
const std::string kID = "G-NEVERLOGGED1";
const std::string kSecret = "secret-never-logged-5x";
const std::string kPassword = "pw-never-logged-9q";

// Events as the measurement service receives them, with the time each arrived.
class Collector {
public:
    // The first three fields come from the JSON body, with "el" as the label; the measurement id
    // comes from the URL's query.
    struct Event {
        std::string name, action, label, measurementID;
        Clock::time_point at;
    };
    Collector() {
        // The handler runs on a thread of the HTTP server while the test polls events(), so both
        // take the mutex. The route is in place before start(), so no request can come too early
        // for it.
        server_.server().Post("/mp/collect", [this](const httplib::Request& q, httplib::Response& r) {
            // With exceptions turned off a malformed body gives a discarded value instead of
            // throwing inside the server. Such a body, or a wrong secret, is answered with 403 and
            // not recorded, so a test sees it as an event that never arrives.
            const auto body = nlohmann::json::parse(q.body, nullptr, false);
            if (body.is_discarded() || q.get_param_value("api_secret") != kSecret) {
                r.status = 403;
                return;
            }
            const auto& event = body["events"][0];
            std::lock_guard lock(mutex_);
            // One accepted request adds one entry, built from the first element of its events
            // array.
            events_.push_back({event["name"], event["params"]["event_action"], event["params"]["el"],
                               q.get_param_value("measurement_id"), Clock::now()});
            r.status = 204;
        });
        server_.start();
    }
    std::vector<Event> events() const {
        // The copy is made under the lock, so a caller may go on reading its list while the server
        // thread appends to the real one.
        std::lock_guard lock(mutex_);
        return events_;
    }
    std::string host() const { return "127.0.0.1:" + std::to_string(server_.port()); }

private:
    LoopbackServer server_;
    mutable std::mutex mutex_;
    std::vector<Event> events_;
};

// Runs Qt's events and the main run loop until done() holds or the time is up.
template <class Done>
bool runUntil(Done done, double seconds) {
    // The condition is tested before the clock, so a result that is already there counts even when
    // the time is up. Both loops are served in turns of about 5 ms, because work may wait in
    // either. With a condition that is never true this is a plain wait that keeps events flowing:
    // 1.5 seconds of pumping, then false.
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (Clock::now() > end) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        platform::RunLoop::main().runUntil(done, platform::Seconds(0.005));
    }
    return true;
}

// The settings a packager and a test would give: the three secrets and the loopback host.
void storeAnalyticsSettings(const Collector& collector) {
    // The host setting turns the transport to the loopback server. Synchronizing matters for the
    // test that starts the program, since another process can see only what was written out. A
    // failed assertion leaves this helper alone, not the test that called it.
    const auto defaults = platform::UserDefaults::standard();
    defaults->setObject(platform::PlistValue(kID), Configurator::kMeasurementIDKey);
    defaults->setObject(platform::PlistValue(kSecret), Configurator::kAPISecretKey);
    defaults->setObject(platform::PlistValue(kPassword), Configurator::kStoragePasswordKey);
    defaults->setObject(platform::PlistValue(collector.host()), VXGoogleAnalyticsTransport::kHostKey);
    ASSERT_TRUE(defaults->synchronize());
}

TEST(ApplicationAnalytics, TheProgramWithConsentSendsAppLaunchAboutASecondAfterStartAndLogsNoSecret) {
    testsupport::ScopedHome home;
    platform::UserDefaults::resetForTesting();
    Collector collector;
    testsupport::storeConsent();
    platform::UserDefaults::resetForTesting();
    storeAnalyticsSettings(collector);
    platform::UserDefaults::resetForTesting();

    QProcess program;
    // Taken after the scoped home was made, so whatever that changed in this process's environment
    // reaches the program too.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(environment);
    // Read before the program starts, so the interval checked below also holds the start-up time.
    // A slow machine can only lengthen it: 0.4 seconds of start-up and the one-second wait give at
    // least 1.4.
    const auto started = Clock::now();
    program.start(QStringLiteral(ORDWELL_APP_EXECUTABLE), {});
    ASSERT_TRUE(program.waitForStarted(10000));
    // The outcome is kept and asserted only after the program has been stopped, so that a missing
    // event neither leaves the process running nor loses its error output for the message.
    const bool arrived = runUntil([&] { return !collector.events().empty(); }, 60);
    // Let a second event come if one would.
    runUntil([] { return false; }, 1.5);
    program.terminate();
    if (!program.waitForFinished(10000)) {
        program.kill();
        program.waitForFinished(5000);
    }
    // Read after the shutdown, so the search for secrets also covers what the program writes while
    // it ends.
    const std::string err = program.readAllStandardError().toStdString();
    const std::string out = program.readAllStandardOutput().toStdString();

    ASSERT_TRUE(arrived) << err;
    const auto events = collector.events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "app_launch");
    EXPECT_EQ(events[0].action, "ORX");
    EXPECT_EQ(events[0].label, "NA");
    EXPECT_EQ(events[0].measurementID, kID);
    EXPECT_GE(events[0].at - started, std::chrono::seconds(1)) << "the launch event waits a second";
    for (const std::string& secret : {kID, kSecret, kPassword}) {
        EXPECT_EQ(err.find(secret), std::string::npos) << err;
        EXPECT_EQ(out.find(secret), std::string::npos) << out;
    }
}

// The only test here that makes the shared services: they are made once per process.
TEST(ApplicationAnalytics, OnAFirstLaunchNothingArrivesUntilAcceptThenTheLaunchEvent) {
    testsupport::ScopedHome home;
    platform::UserDefaults::resetForTesting();
    // Declared before the window and the delegate, so the main run loop is still served from Qt's
    // loop while they are destroyed.
    platform::QtRunLoopAttachment attachment(platform::RunLoop::main());
    Collector collector;
    // Must come before the shared services are made: the data source copies the id and the secret
    // when it is built, and values stored later would not reach it.
    storeAnalyticsSettings(collector);
    // Installed before anything below asks for the shared services, which are then made with this
    // factory.
    ASSERT_TRUE(SharedServices::installFactories({.makeAnalyticsCenter = ApplicationAnalyticsCenter::make}));

    {
        MainWindow window;
        p1AppDelegate delegate(window, {"Ordwell"});
        delegate.applicationDidFinishLaunching();
        // The cast gives null for any other centre, so the assertion also proves that the
        // installed factory was used.
        auto* center = dynamic_cast<ApplicationAnalyticsCenter*>(&SharedServices::shared().analyticsService());
        ASSERT_TRUE(center);
        EXPECT_EQ(VXAnalyticsCenter::registered(), center->center()) << "the centre code below the shell reaches";

        // Longer than the launch event's one-second wait. A shorter pause would find the collector
        // empty even if consent were ignored.
        runUntil([] { return false; }, 2.0);
        EXPECT_TRUE(collector.events().empty());
        // The event is held back, not dropped. Its category here is what the measurement service
        // later receives as the event's name.
        const auto pending = center->center()->vxAnalyticsManager().pendingEvents();
        ASSERT_EQ(pending.size(), 1u);
        EXPECT_EQ(pending[0].first.category(), "app_launch");
        EXPECT_EQ(pending[0].first.action(), "ORX");

        PrivacyPolicyPrimaryButton* accept = nullptr;
        PrivacyPolicyCheckbox* improvement = nullptr;
        // The consent window is reached through Qt's list of top-level widgets. The search keeps
        // the first visible one that has the primary button and skips the rest.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible() || accept) continue;
            accept = w->findChild<PrivacyPolicyPrimaryButton*>();
            improvement = w->findChild<PrivacyPolicyCheckbox*>();
        }
        ASSERT_TRUE(accept && improvement) << "the consent window stands in for the main window";
        // Accepting without the improvement programme would turn anonymous data off.
        improvement->setState(1);
        QTest::mouseClick(accept, Qt::LeftButton);
        ASSERT_TRUE(runUntil([&] { return !collector.events().empty(); }, 30));
        // The event may arrive before the delegate has finished its steps after consent; waiting
        // for them keeps the window and the delegate alive until they are done.
        ASSERT_TRUE(runUntil([&] { return delegate.afterConsentRan(); }, 5));
        const auto events = collector.events();
        // Still one: Accept releases the waiting event and does not add a second launch event.
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].name, "app_launch");
        EXPECT_EQ(events[0].action, "ORX");
    }
    platform::UserDefaults::resetForTesting();
}

}  // namespace
