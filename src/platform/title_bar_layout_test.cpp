// The desktop's button layout: its text read as a desktop reads it, and the settings portal asked
// for it.

#include "platform/title_bar_layout.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusContext>
#include <QElapsedTimer>
#include <QGuiApplication>

#include <functional>
#include <memory>

#include "platform/private_bus_test_support.h"

namespace {

using platform::TitleBarButton;
using platform::TitleBarLayout;
// The short names keep each row of the table below on one line.
constexpr TitleBarButton kClose = TitleBarButton::close;
constexpr TitleBarButton kMax = TitleBarButton::maximize;
constexpr TitleBarButton kMin = TitleBarButton::minimize;

TEST(TitleBarLayout, ReadsBothEndsOfTheLayout) {
    // A `layout` of nullopt stands for a text that yields no button at either end.
    struct Case {
        const char* text;
        std::optional<TitleBarLayout> layout;
    };
    // Names that are no button, such as appmenu, icon or spacer, are skipped without spoiling the
    // rest of the text. In "close:close,minimize" the left end takes close first, so the right end
    // keeps only minimize.
    const Case cases[] = {
        {"appmenu:minimize,maximize,close", TitleBarLayout{{}, {kMin, kMax, kClose}}},
        {":close", TitleBarLayout{{}, {kClose}}},
        {"close,minimize:", TitleBarLayout{{kClose, kMin}, {}}},
        {"close,maximize,minimize", TitleBarLayout{{kClose, kMax, kMin}, {}}},  // no colon: all at the left
        {"icon,menu:spacer,minimize,maximize,close", TitleBarLayout{{}, {kMin, kMax, kClose}}},
        {"close:maximize", TitleBarLayout{{kClose}, {kMax}}},
        {" minimize , close ", TitleBarLayout{{kMin, kClose}, {}}},
        {"close:close,minimize", TitleBarLayout{{kClose}, {kMin}}},  // a button shows once
        {"minimize:maximize:close", TitleBarLayout{{kMin}, {}}},     // past a second colon nothing counts
        {"", std::nullopt},
        {":", std::nullopt},
        {"appmenu:", std::nullopt},
        {"Close,MAXIMIZE", std::nullopt},  // the names are lower case
    };
    // The text is printed in quotes so that an empty or space-padded one can still be told apart
    // in a failure.
    for (const Case& c : cases) EXPECT_EQ(platform::parseTitleBarLayout(c.text), c.layout) << '"' << c.text << '"';
}

}  // namespace

// The portal's side: answers the button layout it holds, wrapped in a second variant as the portal
// does, or fails as a portal without the key does.
class FakeSettingsPortal : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public:
    // While this is unset, Read answers with an error. A test sets it before it builds the source.
    std::optional<QString> layout;

public slots:
    QDBusVariant Read(const QString& nameSpace, const QString& key) {
        if (nameSpace != "org.gnome.desktop.wm.preferences" || key != "button-layout" || !layout) {
            // Sending the error marks the call as answered, so the empty value returned next never
            // goes out as a second reply.
            sendErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"), QStringLiteral("no such key"));
            return {};
        }
        // The slot's return type is one variant and the value inside it another, so a reader has
        // to unwrap twice. SettingChanged carries a single layer.
        return QDBusVariant(QVariant::fromValue(QDBusVariant(*layout)));
    }

signals:
    void SettingChanged(const QString& nameSpace, const QString& key, const QDBusVariant& value);
};

namespace {

// Both ends of the bus depend on this thread's event loop, so a plain sleep would let nothing
// arrive. The condition is asked once more at the end, which counts one met in the last round
// before the five seconds ran out.
bool waitFor(const std::function<bool()>& condition) {
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return condition();
}

class TitleBarLayoutPortalTest : public testing::Test {
protected:
    void SetUp() override {
        // Qt allows one application object per process, so one is made only when none exists.
        if (!QCoreApplication::instance()) app_ = std::make_unique<QGuiApplication>(argc_, argv_);
        if (!bus_.ok()) GTEST_SKIP() << "dbus-daemon did not start";
        portalSide_ = bus_.portalSide();
        // The object is exported before the service name is taken, so whoever sees the name finds
        // the object behind it. Exporting the signals is what carries an emit onto the bus.
        ASSERT_TRUE(portalSide_.registerObject("/org/freedesktop/portal/desktop", &portal_,
                                               QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals));
        ASSERT_TRUE(portalSide_.registerService("org.freedesktop.portal.Desktop"));
    }

    // QGuiApplication keeps a reference to argc and uses argv for its whole life, so both are
    // static and outlive app_.
    static inline int argc_ = 1;
    static inline char arg0_[] = "test";
    static inline char* argv_[] = {arg0_, nullptr};
    std::unique_ptr<QGuiApplication> app_;
    PrivateBus bus_;
    // QDBusConnection has no default constructor. This unconnected one is replaced in SetUp.
    QDBusConnection portalSide_{QString()};
    FakeSettingsPortal portal_;
};

TEST_F(TitleBarLayoutPortalTest, TakesThePortalsLayoutAndItsChanges) {
    portal_.layout = "close,minimize:";
    platform::TitleBarLayoutSource source(platform::TitleBarLayoutSource::Portal{bus_.client()}, false);
    // The first answer from the portal counts as change one, so the signal sent below is awaited
    // as change two.
    int changes = 0;
    QObject::connect(&source, &platform::TitleBarLayoutSource::changed, [&] { ++changes; });
    ASSERT_TRUE(waitFor([&] { return source.layout().has_value(); }));
    EXPECT_EQ(source.layout(), (TitleBarLayout{{kClose, kMin}, {}}));

    emit portal_.SettingChanged("org.gnome.desktop.wm.preferences", "button-layout", QDBusVariant(QString(":close")));
    ASSERT_TRUE(waitFor([&] { return changes == 2; }));
    EXPECT_EQ(source.layout(), (TitleBarLayout{{}, {kClose}}));
    // The foreign namespace goes first on the same connection, and D-Bus keeps one sender's order.
    // By the time the third change is seen, that signal has been passed over uncounted.
    emit portal_.SettingChanged("org.gnome.desktop.interface", "button-layout", QDBusVariant(QString("close:")));
    emit portal_.SettingChanged("org.gnome.desktop.wm.preferences", "button-layout", QDBusVariant(QString("appmenu:")));
    ASSERT_TRUE(waitFor([&] { return changes == 3; }));
    EXPECT_FALSE(source.layout()) << "a layout without buttons publishes none; another namespace is not ours";
}

TEST_F(TitleBarLayoutPortalTest, APortalWithoutTheKeyPublishesNothing) {
    platform::TitleBarLayoutSource source(platform::TitleBarLayoutSource::Portal{bus_.client()}, false);
    // The failed read has had time to come back.
    QElapsedTimer timer;
    // Nothing is published here, so there is no condition to wait for. The loop simply runs for
    // 300 ms.
    timer.start();
    while (timer.elapsed() < 300) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_FALSE(source.layout());
}

}  // namespace

#include "title_bar_layout_test.moc"
