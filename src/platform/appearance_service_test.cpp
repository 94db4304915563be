// The appearance service against a fake settings portal on a D-Bus daemon of the test's own
// (started here, so parallel tests never share the portal's name).

#include "platform/appearance_service.h"

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QPalette>
#include <QProcess>

#include <functional>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "platform/private_bus_test_support.h"

// Stands in for the desktop's portal: QtDBus exports its slots and signals under the interface
// named in the class info, and QDBusContext lets a slot answer with a D-Bus error. A test sets
// `scheme` before the service asks.
class FakePortal : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public:
    // What Read answers for the colour scheme; none makes it fail as a portal without the key does.
    std::optional<uint> scheme;
    int reads = 0;

public slots:
    QDBusVariant Read(const QString& nameSpace, const QString& key) {
        ++reads;
        if (nameSpace != "org.freedesktop.appearance" || key != "color-scheme" || !scheme) {
            // Once the error is sent, QtDBus sends no normal reply, so the empty variant returned
            // below goes nowhere.
            sendErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"), QStringLiteral("no such key"));
            return {};
        }
        // The portal wraps the value in a second variant.
        return QDBusVariant(QVariant::fromValue(QDBusVariant(*scheme)));
    }

signals:
    // Reaches the bus only when the object was registered with its signals exported.
    void SettingChanged(const QString& nameSpace, const QString& key, const QDBusVariant& value);
};

namespace {

using platform::AppearanceMode;
using platform::AppearanceService;

// Turns the event loop until the condition holds or five seconds have gone, since queued palette
// changes and bus messages are handled only there. It answers false on a timeout, so callers
// assert on it.
bool waitFor(const std::function<bool()>& condition) {
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return condition();
}

// Gives each test an application. One made here is destroyed with the fixture, and the shared
// service, its child, goes with it.
class AppearanceServiceTest : public testing::Test {
protected:
    void SetUp() override {
        if (!QCoreApplication::instance()) app_ = std::make_unique<QGuiApplication>(argc_, argv_);
        // A plain QCoreApplication has no palette, so there would be nothing to look at.
        if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) GTEST_SKIP() << "needs a GUI application";
        platformWindow_ = QGuiApplication::palette().color(QPalette::Window);
    }

    // Service and connection live on one thread, so the count has already risen when the emitting
    // call returns.
    void countChanges(AppearanceService& service) {
        QObject::connect(&service, &AppearanceService::appearanceChanged, &service, [this] { ++changes_; });
    }

    // QGuiApplication goes on using argc and argv for as long as it lives, so they are static and
    // outlast it.
    static inline int argc_ = 1;
    static inline char name_[] = "test";
    static inline char* argv_[] = {name_, nullptr};
    std::unique_ptr<QGuiApplication> app_;
    QColor platformWindow_;
    int changes_ = 0;
};

// Runs `seen` at each palette change the application hears.
class PaletteWatch : public QObject {
public:
    explicit PaletteWatch(std::function<void()> seen) : seen_(std::move(seen)) {}

protected:
    // Filters run before the application handles the event, the last installed first, so a watch
    // installed after the service looks before the service's own filter.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ApplicationPaletteChange && watched == qApp) seen_();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> seen_;
};

// The same limit as the service's: a grey of 0x20 has lightness 32 and is dark, 0xef has 239 and
// is light.
bool applicationPaletteIsDark() { return QGuiApplication::palette().color(QPalette::Window).lightness() < 128; }

TEST_F(AppearanceServiceTest, AForcedModeWinsAndGivesQtItsPaletteUntilTheSystemModeIsBack) {
    ASSERT_FALSE(applicationPaletteIsDark()) << "the offscreen platform's palette is light";
    AppearanceService service(std::nullopt);
    countChanges(service);
    EXPECT_FALSE(service.isDark());

    service.setForcedMode(AppearanceMode::dark);
    EXPECT_TRUE(service.isDark());
    EXPECT_TRUE(applicationPaletteIsDark());
    EXPECT_EQ(changes_, 1) << "the service's own palette change is not a second report";
    service.setForcedMode(AppearanceMode::dark);
    EXPECT_EQ(changes_, 1) << "the same mode again changes nothing";

    service.setForcedMode(AppearanceMode::light);
    EXPECT_FALSE(service.isDark());
    EXPECT_FALSE(applicationPaletteIsDark());
    service.setForcedMode(AppearanceMode::system);
    EXPECT_FALSE(service.isDark());
    EXPECT_EQ(QGuiApplication::palette().color(QPalette::Window), platformWindow_);
    // Dark is the first change and light the second; from light to the system mode the answer
    // stays light, so nothing is emitted.
    EXPECT_EQ(changes_, 2);
}

// What reacts to the new palette (a widget taking its colours again) reads the new answer.
TEST_F(AppearanceServiceTest, AForcedModesAnswerIsInPlaceWhenItsPaletteArrives) {
    AppearanceService service(std::nullopt);
    std::vector<bool> seen;
    PaletteWatch watch([&] { seen.push_back(service.isDark()); });
    qApp->installEventFilter(&watch);
    service.setForcedMode(AppearanceMode::dark);
    service.setForcedMode(AppearanceMode::light);
    // The watch goes before the system mode returns, so the last value in `seen` belongs to the
    // forced light mode.
    qApp->removeEventFilter(&watch);
    service.setForcedMode(AppearanceMode::system);
    ASSERT_FALSE(seen.empty());
    EXPECT_TRUE(seen.front()) << "the dark palette came while the answer was still light";
    EXPECT_FALSE(seen.back()) << "the light palette came while the answer was still dark";
}

TEST_F(AppearanceServiceTest, WithoutAPreferenceThePaletteDecidesAndEachOutsideChangeIsReported) {
    AppearanceService service(std::nullopt);
    countChanges(service);
    QPalette dark(QColor(0x20, 0x20, 0x20));
    QGuiApplication::setPalette(dark);
    // The service's filter only queues an outside change, so right after setPalette the old answer
    // still stands.
    ASSERT_TRUE(waitFor([&] { return service.isDark(); }));
    EXPECT_EQ(changes_, 1);
    // The window colour stays 0x20, so the answer stays dark and only the unconditional report of
    // an outside change raises the count.
    dark.setColor(QPalette::Highlight, Qt::red);
    QGuiApplication::setPalette(dark);
    ASSERT_TRUE(waitFor([&] { return changes_ == 2; })) << "new colours are reported even when the answer stays";

    // Forced light puts its own palette over the dark one the platform gives.
    service.setForcedMode(AppearanceMode::light);
    EXPECT_FALSE(service.isDark());
    EXPECT_FALSE(applicationPaletteIsDark());
    // The service owns the application palette: back in the system mode, Qt has the platform's.
    service.setForcedMode(AppearanceMode::system);
    EXPECT_FALSE(service.isDark());
    // Applying a mode first resets the palette, which also drops the dark one set above; that is
    // why the starting colour is back.
    EXPECT_EQ(QGuiApplication::palette().color(QPalette::Window), platformWindow_);
    // Had the service taken its own palette for an outside change, the queued report would run
    // here. The three expected are the dark palette, the new highlight and forced light.
    QCoreApplication::processEvents();
    EXPECT_EQ(changes_, 3) << "the service's own palette changes are not reported twice";
}

TEST_F(AppearanceServiceTest, FollowsTheDesktopsChoiceThroughThePortal) {
    PrivateBus bus;
    if (!bus.ok()) GTEST_SKIP() << "dbus-daemon did not start";
    QDBusConnection portalSide = bus.portalSide();
    FakePortal portal;
    portal.scheme = 1;
    ASSERT_TRUE(portalSide.registerObject("/org/freedesktop/portal/desktop", &portal,
                                          QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals));
    ASSERT_TRUE(portalSide.registerService("org.freedesktop.portal.Desktop"));

    AppearanceService service(AppearanceService::Portal{bus.client()});
    countChanges(service);
    ASSERT_TRUE(waitFor([&] { return service.isDark(); })) << "the portal prefers dark";
    EXPECT_EQ(service.desktopPrefersDark(), std::optional<bool>(true));
    EXPECT_EQ(portal.reads, 1);
    EXPECT_FALSE(applicationPaletteIsDark()) << "only a forced mode changes Qt's palette";

    auto announce = [&](const char* nameSpace, const char* key, uint value) {
        emit portal.SettingChanged(nameSpace, key, QDBusVariant(value));
    };
    announce("org.freedesktop.appearance", "color-scheme", 2);
    ASSERT_TRUE(waitFor([&] { return !service.isDark(); }));
    // Both carry 1 and would turn the answer dark if key or namespace were ignored. Messages of
    // one sender arrive in order, so once the 0 sent after them has been taken, these have been
    // passed over.
    announce("org.freedesktop.appearance", "accent-color", 1);
    announce("org.other.appearance", "color-scheme", 1);
    // No preference: back to the (light) palette, which changes nothing here.
    announce("org.freedesktop.appearance", "color-scheme", 0);
    ASSERT_TRUE(waitFor([&] { return !service.desktopPrefersDark().has_value(); }));
    EXPECT_FALSE(service.isDark());
    // Dark from the first Read, then light from the announced 2; the 0 leaves the answer light and
    // adds none.
    EXPECT_EQ(changes_, 2);

    // A forced mode wins over the desktop, and the desktop's choice is kept under it.
    announce("org.freedesktop.appearance", "color-scheme", 1);
    ASSERT_TRUE(waitFor([&] { return service.isDark(); }));
    service.setForcedMode(AppearanceMode::light);
    EXPECT_FALSE(service.isDark());
    service.setForcedMode(AppearanceMode::system);
    EXPECT_TRUE(service.isDark());
    // Three more: dark from the portal, light by force, and dark again as the kept desktop value
    // decides once more.
    EXPECT_EQ(changes_, 5);
}

TEST_F(AppearanceServiceTest, APortalWithoutTheSettingLeavesItToThePalette) {
    PrivateBus bus;
    if (!bus.ok()) GTEST_SKIP() << "dbus-daemon did not start";
    QDBusConnection portalSide = bus.portalSide();
    FakePortal portal;
    ASSERT_TRUE(portalSide.registerObject("/org/freedesktop/portal/desktop", &portal, QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(portalSide.registerService("org.freedesktop.portal.Desktop"));
    AppearanceService service(AppearanceService::Portal{bus.client()});
    // The count rises as the request reaches the fake; its error reply still has to come back,
    // hence the further turn of the event loop.
    ASSERT_TRUE(waitFor([&] { return portal.reads == 1; }));
    QCoreApplication::processEvents();
    EXPECT_FALSE(service.desktopPrefersDark().has_value());
    EXPECT_FALSE(service.isDark());
}

TEST_F(AppearanceServiceTest, OtherThreadsReadTheSharedServicesLastAnswer) {
    AppearanceService::shared().setForcedMode(AppearanceMode::dark);
    bool seenElsewhere = false;
    // Off the application's thread the answer comes from an atomic, without touching the service.
    // The join makes the write to `seenElsewhere` visible here, so a plain bool is enough.
    std::thread([&] { seenElsewhere = AppearanceService::effectiveIsDark(); }).join();
    EXPECT_TRUE(seenElsewhere);
    EXPECT_TRUE(AppearanceService::effectiveIsDark());
    // Also takes the forced palette off again for tests that run later in this process.
    AppearanceService::shared().setForcedMode(AppearanceMode::system);
    std::thread([&] { seenElsewhere = AppearanceService::effectiveIsDark(); }).join();
    EXPECT_FALSE(seenElsewhere);
}

}  // namespace

#include "appearance_service_test.moc"
