/*
 * Drives the promo shortcuts, the feed menu item and the marker dot through real Qt widgets and
 * checks what a user could see or trigger. The fixture resets the user defaults around each test
 * and swaps the manager's terminate action for a counter, so a requested quit becomes a number to
 * compare. Test mode comes on either by writing the defaults key directly or by sending the
 * shortcut itself.
 */
#include "promotion/views/promo_mode_views.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QTest>

#include "foundation/appearance.h"
#include "platform/bundle.h"
#include "platform/plist_value.h"
#include "platform/user_defaults.h"
#include "promotion/mode/promo_mode_manager.h"
#include "testsupport/screenshot.h"
#include "testsupport/temp_home.h"

namespace {

class PromoModeViewsTest : public ::testing::Test {
protected:
    PromoModeViewsTest() {
        // Members are built before this body runs, so the reset happens with the scoped home
        // already in place; the destructor's body likewise runs before home_ is given up.
        platform::UserDefaults::resetForTesting();
        manager.setTerminate([this] { ++quits; });
    }
    ~PromoModeViewsTest() override { platform::UserDefaults::resetForTesting(); }
    static void turnOnTestMode() {
        // The manager already exists when this is written, so the tests rely on the mode being
        // read at each call and not kept from construction.
        platform::UserDefaults::standard()->setObject(platform::PlistValue("TestMode"), PromoModeManager::kTestModeKey);
    }

    testsupport::ScopedHome home_;
    PromoModeManager manager;
    int quits = 0;
};

TEST_F(PromoModeViewsTest, TheHiddenShortcutsFireFromTheWindowThatShowsThemNowhere) {
    QMainWindow window;
    QMenu* help = window.menuBar()->addMenu(QStringLiteral("Help"));
    help->addAction(QStringLiteral("Help Desk"));
    const PromoModeActions actions = addShortcutsTo(window, manager);
    ASSERT_TRUE(actions.testMode && actions.resetData);
    EXPECT_EQ(actions.testMode->text(), "Promo Test Mode");
    EXPECT_EQ(actions.resetData->text(), "Reset Promo Data");
    const Qt::KeyboardModifiers modifiers = Qt::MetaModifier | Qt::ShiftModifier | Qt::ControlModifier;
    EXPECT_EQ(actions.testMode->shortcut(), QKeySequence(modifiers | Qt::Key_T));
    EXPECT_EQ(actions.resetData->shortcut(), QKeySequence(modifiers | Qt::Key_R));
    EXPECT_EQ(actions.testMode->shortcutContext(), Qt::ApplicationShortcut);
    // In no menu, yet enabled and visible, so that the shortcut works.
    EXPECT_EQ(help->actions().size(), 1);
    EXPECT_TRUE(actions.testMode->isVisible() && actions.testMode->isEnabled());

    window.show();
    window.activateWindow();
    // Shortcuts are delivered only while the application has an active window; without this wait
    // the key clicks below would prove nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_R, modifiers);  // normal mode: nothing
    EXPECT_EQ(quits, 0);
    QTest::keyClick(&window, Qt::Key_T, modifiers);
    EXPECT_TRUE(manager.isTestMode());
    EXPECT_EQ(quits, 1);  // no alert package here: the quit follows at once
    // The chord that did nothing in normal mode now counts, taking quits from 1 to 2.
    QTest::keyClick(&window, Qt::Key_R, modifiers);
    EXPECT_EQ(quits, 2);
}

TEST_F(PromoModeViewsTest, TheFeedSwitchItemComesOnlyInTestModeWithAFeed) {
    PromoModeManager& shared = PromoModeManager::shared();
    QMainWindow window;
    QMenu* menu = window.menuBar()->addMenu(QStringLiteral("Ordwell"));
    QAction* check = menu->addAction(QStringLiteral("Check for Updates"));
    menu->addAction(QStringLiteral("Quit"));
    installPromoModeManager(window);
    // This process's bundle names no feed, as the application's does not.
    addUpdateTo10000MenuItemBelow(check, shared);
    // The call above lacked both test mode and a feed, the next one lacks just the feed; the menu
    // must still hold its two items after both.
    turnOnTestMode();
    addUpdateTo10000MenuItemBelow(check, shared);
    EXPECT_EQ(menu->actions().size(), 2);

    testsupport::TempDir apps{"ordwell-promo-feed"};
    apps.write("Ordwell.app/Contents/Info.plist",
               platform::PlistValue(platform::PlistValue::Dictionary{
                                        {"SUFeedURL", platform::PlistValue("https://download.velmora.com/feed.xml")}})
                   .toXml());
    platform::Bundle::setMainForTesting((apps.path() / "Ordwell.app").string());
    addUpdateTo10000MenuItemBelow(check, shared);
    // Restored before the assertion, because a failing ASSERT leaves the test at once and would
    // hand the replaced bundle to later tests.
    platform::Bundle::restoreMainForTesting();
    ASSERT_EQ(menu->actions().size(), 3);
    // Index 1 is directly below "Check for Updates", with "Quit" pushed down to index 2.
    EXPECT_EQ(menu->actions()[1]->text(), "Enable Update to 10000 build");
}

TEST_F(PromoModeViewsTest, TheMarkerDotShowsOnlyInTestModeAgainstTheTopTrailingCorner) {
    QWidget view;
    view.resize(300, 200);
    view.show();
    EXPECT_EQ(addTestModeMark(view, manager), nullptr);
    turnOnTestMode();
    QWidget* mark = addTestModeMark(view, manager);
    ASSERT_NE(mark, nullptr);
    // The dot is 4 wide and 22 from the trailing edge: 300 - 22 - 4 = 274.
    EXPECT_EQ(mark->geometry(), QRect(274, 22, 4, 4));
    view.resize(420, 90);
    // The same mark follows the resize with no second call: 420 - 22 - 4 = 394, while the new
    // height changes nothing.
    EXPECT_EQ(mark->geometry(), QRect(394, 22, 4, 4));
    view.setLayoutDirection(Qt::RightToLeft);
    // Right to left, the trailing edge is the left one, so x is the bare margin of 22.
    EXPECT_EQ(mark->geometry(), QRect(22, 22, 4, 4));
    EXPECT_TRUE(mark->testAttribute(Qt::WA_TransparentForMouseEvents));
}

TEST_F(PromoModeViewsTest, WritesTheMarkerDot) {
    turnOnTestMode();
    for (const auto& look : kScreenshotLooks) {
        ScopedScreenshotLook current(look.appearance);
        QWidget view;
        view.setAutoFillBackground(true);
        QPalette palette = view.palette();
        // A fixed background for each look keeps the picture independent of the desktop's palette.
        palette.setColor(QPalette::Window, look.appearance == Appearance::dark ? QColor(0x1E1E1E) : QColor(0xFFFFFF));
        view.setPalette(palette);
        view.resize(120, 60);
        addTestModeMark(view, manager);
        const QImage image = view.grab().toImage();
        // The dot (94...98 across, 22...26 down) is light grey at its middle.
        const qreal ratio = image.devicePixelRatio();
        // Logical positions are scaled to device pixels: at a ratio of 2, (95, 23) is read at
        // (190, 46).
        EXPECT_EQ(image.pixelColor(QPoint(95, 23) * ratio), QColor(0xD3D3D3));
        // Four times as large, so that a person can see the dot.
        EXPECT_TRUE(saveScreenshot(image.scaled(image.size() * 4), "promo-test-mode-mark", look.suffix));
    }
}

}  // namespace
