// The appearance choice against an appearance service of the test's own (no desktop portal, so
// the palette stands for the desktop's look) and a bus of the test's own.

#include "app/state/app_appearance.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPalette>

#include <memory>
#include <optional>
#include <vector>

#include "foundation/app_settings.h"
#include "foundation/appearance.h"
#include "foundation/plist_storage_test_support.h"
#include "platform/distributed_notification_center_test_support.h"

namespace {

using platform::AppearanceMode;
using platform::AppearanceService;
using platform::DistributedNotification;
using platform::DistributedNotificationCenter;
using platform::PlistValue;
using platform_test::spinFor;
using platform_test::spinUntil;

// Counts its calls, so a test can tell one notification from none or from two.
class CountingListener : public OWAppearanceObserverListener {
public:
    void onAppearanceChanged(OWAppearanceObserver&) override { ++calls; }
    int calls = 0;
};

// Stands for the desktop switching its look: a palette that reaches the application from outside.
void desktopTurns(bool dark) {
    // QPalette works out its remaining colours from this one button colour, so a dark or a light
    // grey is enough to make the whole palette look dark or light.
    QPalette palette(dark ? QColor(0x30, 0x30, 0x30) : QColor(0xf0, 0xf0, 0xf0));
    QApplication::setPalette(palette);
    // Lets the event loop run, so that the change has been delivered before the caller checks
    // anything.
    spinFor(100);
}

// Gives each test its own service, centre and manager, so a forced mode or a posted signal does
// not leak from one test into the next. Only the application palette is shared, and it is set at
// the start and reset at the end.
class AppAppearanceTest : public SettingsTest {
protected:
    void SetUp() override {
        // Without a bus the centre has nothing to post on, so the test is skipped instead of
        // failing.
        if (!bus_.ok()) GTEST_SKIP() << "no dbus-daemon";
        // A known light start makes the expected results independent of the desktop the tests run
        // on.
        desktopTurns(false);
    }
    void TearDown() override { QApplication::setPalette(QPalette()); }

    // The order of these members matters: the centre takes its connection from the bus, and the
    // manager keeps references to the service and the centre. Destruction runs in reverse, so the
    // manager goes first.
    platform_test::PrivateSessionBus bus_;
    AppearanceService service_{std::nullopt};
    DistributedNotificationCenter center_{bus_.connection("app")};
    AppAppearanceManager manager_{service_, center_};
};

// Runs stored values through prepareBeforeAppWindowAppearsWithUserDefaults() and checks the mode
// read, the mode forced on the service and the look that results.
TEST_F(AppAppearanceTest, TheStoredModeDecidesAndAFreshInstallationIsDark) {
    EXPECT_EQ(manager_.mode(), AppAppearanceType::dark) << "not prepared yet";

    struct Case {
        const char* what;
        std::optional<PlistValue> stored;
        AppAppearanceType mode;
        AppearanceMode applied;
        bool dark;
    };
    const Case cases[] = {
        {"fresh installation", std::nullopt, AppAppearanceType::dark, AppearanceMode::dark, true},
        {"0 follows the system", PlistValue(std::int64_t{0}), AppAppearanceType::automatic, AppearanceMode::system, false},
        {"1", PlistValue(std::int64_t{1}), AppAppearanceType::light, AppearanceMode::light, false},
        {"2", PlistValue(std::int64_t{2}), AppAppearanceType::dark, AppearanceMode::dark, true},
        {"7 counts as dark", PlistValue(std::int64_t{7}), AppAppearanceType::dark, AppearanceMode::dark, true},
        {"-1 counts as dark", PlistValue(std::int64_t{-1}), AppAppearanceType::dark, AppearanceMode::dark, true},
        {"a text reads as absent", PlistValue("0"), AppAppearanceType::dark, AppearanceMode::dark, true},
    };
    for (const Case& c : cases) {
        // Undoes the previous row's forced mode. The desktop is light, so a row that expects dark
        // can pass only if preparing really applied it.
        service_.setForcedMode(AppearanceMode::system);
        standard()->setObject(c.stored, AppSettings::kAppAppearanceTypeValueKey);
        manager_.prepareBeforeAppWindowAppearsWithUserDefaults(standard());
        EXPECT_EQ(manager_.mode(), c.mode) << c.what;
        EXPECT_EQ(service_.forcedMode(), c.applied) << c.what;
        EXPECT_EQ(service_.isDark(), c.dark) << c.what << " (the desktop looks light)";
    }
}

// Follows a choice to its three effects: the stored value, the forced mode and a signal that
// crosses the bus.
TEST_F(AppAppearanceTest, SettingTheModeStoresAppliesAndPostsOneSignal) {
    // A second connection to the same bus plays the other application, so the signal is received
    // from outside the posting centre.
    DistributedNotificationCenter elsewhere(bus_.connection("other application"));
    int posted = 0;
    auto token = elsewhere.addObserver("AppearanceChangedNotificationName", [&](const DistributedNotification& n) {
        EXPECT_TRUE(n.object.empty());
        EXPECT_TRUE(n.userInfo.isEmpty());
        ++posted;
    });

    manager_.prepareBeforeAppWindowAppearsWithUserDefaults(standard());
    // Gives a signal sent by mistake time to arrive; checking at once would pass even if one were
    // under way.
    spinFor(100);
    EXPECT_EQ(posted, 0) << "preparing posts nothing";

    manager_.setMode(AppAppearanceType::light);
    ASSERT_TRUE(spinUntil([&] { return posted == 1; }));
    // The wait above ends at the first signal, so only this further spin can reveal a second one
    // for the same choice.
    spinFor(200);
    EXPECT_EQ(posted, 1);
    EXPECT_EQ(onDisk(*standard(), AppSettings::kAppAppearanceTypeValueKey), PlistValue(std::int64_t{1}));
    EXPECT_EQ(service_.forcedMode(), AppearanceMode::light);

    // setDarkMode() goes through setMode(), so it posts as well and the count rises to 2.
    manager_.setDarkMode();
    ASSERT_TRUE(spinUntil([&] { return posted == 2; }));
    EXPECT_TRUE(service_.isDark());
    EXPECT_EQ(manager_.mode(), AppAppearanceType::dark);
}

// Here prepareBeforeAppWindowAppearsWithUserDefaults() is never called. The light mode is applied
// and posted but kept nowhere, so mode() goes on answering dark while the service is forced to
// light.
TEST_F(AppAppearanceTest, AManagerWithoutStoreOnlyAppliesAndPosts) {
    int posted = 0;
    auto token = center_.addObserver("", [&](const DistributedNotification&) { ++posted; });
    manager_.setMode(AppAppearanceType::light);
    ASSERT_TRUE(spinUntil([&] { return posted == 1; }));
    EXPECT_EQ(service_.forcedMode(), AppearanceMode::light);
    EXPECT_EQ(manager_.mode(), AppAppearanceType::dark);
    EXPECT_EQ(onDisk(*standard(), AppSettings::kAppAppearanceTypeValueKey), std::nullopt);
}

// Counts notifications through a series of switches. The observer is built over the fixture's
// service and not the shared one, so only changes made here reach it.
TEST_F(AppAppearanceTest, ListenersHearChangesOfTheLookInEffectOnly) {
    OWAppearanceObserver observer(service_);
    auto listener = std::make_shared<CountingListener>();
    auto released = std::make_shared<CountingListener>();
    observer.addListener(listener);
    observer.addListener(released);
    // The observer holds listeners weakly, so this one dies here while still registered; the
    // notifications below have to pass over it.
    released.reset();
    standard()->setObject(PlistValue(std::int64_t{0}), AppSettings::kAppAppearanceTypeValueKey);
    manager_.prepareBeforeAppWindowAppearsWithUserDefaults(standard());
    // Following a light desktop leaves the look as it was when the observer was built, so nothing
    // has been reported yet.
    ASSERT_EQ(listener->calls, 0);

    desktopTurns(true);
    EXPECT_EQ(listener->calls, 1) << "auto follows the desktop";
    desktopTurns(false);
    EXPECT_EQ(listener->calls, 2);

    // The forced mode changes from system to light, but isDark() stays false, so the comparison in
    // serviceChanged() stops it.
    manager_.setMode(AppAppearanceType::light);
    EXPECT_EQ(listener->calls, 2) << "forcing the look already in effect changes nothing";
    desktopTurns(true);
    desktopTurns(false);
    EXPECT_EQ(listener->calls, 2) << "under a forced mode the desktop's switch tells nobody";

    manager_.setMode(AppAppearanceType::dark);
    EXPECT_EQ(listener->calls, 3);
    observer.removeListener(listener.get());
    // The look does turn from dark to light here, so the count can stay at 3 only because the
    // listener was removed.
    manager_.setMode(AppAppearanceType::light);
    EXPECT_EQ(listener->calls, 3);
}

// Uses the shared service, because the functions under test take no service of their own.
TEST_F(AppAppearanceTest, DrawingWorkRunsUnderTheProgramsLook) {
    std::optional<Appearance> seen;
    // The drawing appearance starts as the opposite of the program's look, so seeing dark inside
    // the block proves that it was switched.
    ScopedCurrentAppearance drawing(Appearance::light);
    AppearanceService::shared().setForcedMode(AppearanceMode::dark);
    performWithEffectiveAppearance([&] { seen = currentAppearance(); });
    EXPECT_EQ(seen, Appearance::dark);
    EXPECT_EQ(currentAppearance(), Appearance::light) << "the drawing appearance is back";
    // An empty std::function throws when called, so this line passes only if the block is checked
    // first.
    withAppAppearanceObjc(nullptr);
    EXPECT_EQ(currentAppAppearanceType(), AppAppearanceType::dark);
    AppearanceService::shared().setForcedMode(AppearanceMode::light);
    EXPECT_EQ(currentAppAppearanceType(), AppAppearanceType::light);
    // The shared service outlives this test, so the forced mode is taken off again.
    AppearanceService::shared().setForcedMode(AppearanceMode::system);
}

}  // namespace
