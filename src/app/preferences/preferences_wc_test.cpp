// The preferences window: showing it on a tab, its visibility, the tab shortcuts, where sheets
// hang, the title by system version, the grant-access pane's rebuilds and a picture of it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QTest>

#include "app/preferences/preferences_test_support.h"
#include "VXCocoaPackage/sheets/window_sheets.h"
#include "foundation/app_settings.h"
#include "foundation/appearance.h"
#include "testsupport/screenshot.h"

namespace {

using Tab = PreferencesMainViewTab;

// Sends a key press to the window as the window system would after its focus widget passed it on.
bool keyTaken(int key, Qt::KeyboardModifiers modifiers) {
    QKeyEvent event(QEvent::KeyPress, key, modifiers);
    // A new event counts as accepted. Clearing the flag first means that the value read after
    // delivery tells whether the window took the key.
    event.setAccepted(false);
    QApplication::sendEvent(PreferencesWC::shared().window(), &event);
    return event.isAccepted();
}

// Gives 0 for General, 1 for disk access and -1 while no tab has been selected.
int shownTab() {
    const auto index = PreferencesWC::shared().mainView()->toolBar()->selectedIndex();
    return index.value_or(-1);
}

TEST_F(PreferencesTest, theWindowLoadsHiddenAndAVisibleOneIsOnlyRaised) {
    // The number of top-level widgets is the witness: it must not change when isShown() is asked,
    // as a controller made by that call would add its window.
    const qsizetype windows = QApplication::topLevelWidgets().size();
    EXPECT_FALSE(PreferencesWC::isShown());
    EXPECT_EQ(QApplication::topLevelWidgets().size(), windows) << "isShown() makes no window";
    EXPECT_FALSE(PreferencesWC::isVisible());
    ASSERT_NE(PreferencesWC::shared().window(), nullptr);  // asking made it
    // Loading the window selects no tab; the first show does that.
    EXPECT_EQ(shownTab(), -1);

    PreferencesWC::showPreferences();
    EXPECT_TRUE(PreferencesWC::isVisible());
    EXPECT_TRUE(PreferencesWC::isShown());
    EXPECT_EQ(shownTab(), 0);
    EXPECT_EQ(PreferencesWC::shared().window()->objectName(), "preferences.window");
    PreferencesWC::showPreferencesFullDiskAccess();
    // show() returned early on the visible window, before it reached selectTab().
    EXPECT_EQ(shownTab(), 0);  // already open: stays on General

    PreferencesWC::shared().mainView()->onPressCloseButton();
    EXPECT_FALSE(PreferencesWC::isVisible());
    EXPECT_FALSE(PreferencesWC::isShown());
    // Closing only hid the window, so this show finds it hidden and goes on to select the
    // requested tab.
    PreferencesWC::showPreferencesFullDiskAccess();
    EXPECT_EQ(shownTab(), 1);
    // Only direct children count: the container must hold the disk-access pane alone, with the
    // General pane taken out.
    EXPECT_EQ(PreferencesWC::shared().mainView()->tabContainerView()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly),
              QList<QWidget*>{PreferencesWC::shared().mainView()->grantAccessView()});
}

TEST_F(PreferencesTest, ctrlOneAndTwoSwitchTabsAndOtherKeysGoOnToTheWindow) {
    PreferencesWC::showPreferences();
    EXPECT_TRUE(keyTaken(Qt::Key_2, Qt::ControlModifier));
    EXPECT_EQ(shownTab(), 1);
    EXPECT_TRUE(keyTaken(Qt::Key_1, Qt::ControlModifier));
    EXPECT_EQ(shownTab(), 0);
    // With Shift held the event carries the typed character's key, not Key_2, so the shortcut has
    // to find the digit in another way than by comparing key codes.
    EXPECT_TRUE(keyTaken(Qt::Key_At, Qt::ControlModifier | Qt::ShiftModifier));  // Shift+2 types "@"
    EXPECT_EQ(shownTab(), 1);
    // A digit without Ctrl and a digit without a tab both fall through to the base class, which
    // leaves them unaccepted, and the tab stays where it was.
    EXPECT_FALSE(keyTaken(Qt::Key_1, Qt::NoModifier));
    EXPECT_FALSE(keyTaken(Qt::Key_3, Qt::ControlModifier));
    EXPECT_EQ(shownTab(), 1);
}

TEST_F(PreferencesTest, aSheetHangsFromTheLowerEdgeOfTheTitleBar) {
    PreferencesWC& wc = PreferencesWC::shared();
    const double height = wc.window()->frameGeometry().height();
    // 89 is the title bar's height. Only y is replaced; x, width and height come back as proposed.
    EXPECT_EQ(wc.windowWillPositionSheet(QRectF(40, 0, 300, 120)), QRectF(40, height - 89, 300, 120));

    PreferencesWC::showPreferences();
    wc.window()->move(100, 80);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(wc.window()));
    auto* sheet = new QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint);
    sheet->resize(240, 120);
    // The sheet has no parent and beginSheet() hands it to the sheet layer, so the test never
    // deletes it. This pointer turns null once the layer has.
    QPointer<QWidget> alive(sheet);
    bool ended = false;
    wc.beginSheet(sheet, [&] { ended = true; });
    ASSERT_TRUE(sheet->isVisible());
    // Screen coordinates count downwards, so the edge that was height - 89 above is 89 below the
    // top of the frame here.
    EXPECT_EQ(sheet->frameGeometry().top(), wc.window()->frameGeometry().top() + 89);
    vx_endSheet(sheet);
    // The completion and the deletion may need the event loop, so the test waits for both instead
    // of checking at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return ended && alive.isNull(); }));
}

TEST_F(PreferencesTest, theTitleReadsSettingsFromMacOS13OnAndPreferencesBefore) {
    EXPECT_EQ(PreferencesWC::shared().mainView()->windowTitle()->attributedString().string(), "Settings");
    // The reset comes before the version change, so the next shared() builds a whole new window
    // under version 12.0.
    PreferencesWC::resetSharedForTesting();
    platform::SystemVersion::set("12.0");
    EXPECT_EQ(PreferencesWC::shared().mainView()->windowTitle()->attributedString().string(), "Preferences");
}

TEST_F(PreferencesTest, becomingActiveRebuildsTheGrantAccessPaneAlsoWhileHiddenOrOnGeneral) {
    PreferencesMainView* view = PreferencesWC::shared().mainView();
    PreferencesGrantAccessView* pane = view->grantAccessView();
    // This guarded pointer turns null when its widget is deleted, which is how the test tells a
    // rebuilt content view from one that was kept. It has to be fetched again after each rebuild.
    QPointer<QWidget> hosted = pane->contentVC()->view();
    emit qApp->applicationStateChanged(Qt::ApplicationActive);  // window hidden
    EXPECT_TRUE(hosted.isNull());
    ASSERT_NE(pane->contentVC()->view(), nullptr);
    EXPECT_EQ(pane->contentVC()->view()->parentWidget(), pane);

    PreferencesWC::showPreferences();
    hosted = pane->contentVC()->view();
    // Going inactive must leave the content alone; only becoming active rebuilds it.
    emit qApp->applicationStateChanged(Qt::ApplicationInactive);
    EXPECT_FALSE(hosted.isNull());
    emit qApp->applicationStateChanged(Qt::ApplicationActive);  // on General
    EXPECT_TRUE(hosted.isNull());

    hosted = pane->contentVC()->view();
    view->selectTab(Tab::grantAccess);  // the tab shown builds a fresh one
    EXPECT_TRUE(hosted.isNull());
    // Exactly one child is left, so the replaced views were removed and did not pile up in the
    // pane.
    EXPECT_EQ(pane->findChildren<QWidget*>(Qt::FindDirectChildrenOnly), QList<QWidget*>{pane->contentVC()->view()});
}

TEST_F(PreferencesTest, selectingTheShownTabAgainDoesNotReadTheSettingsAgainButComingBackDoes) {
    PreferencesWC::showPreferences();
    PreferencesMainView* view = PreferencesWC::shared().mainView();
    KitButton* hint = view->generalView()->showHintForSelectedItemCheckbox();
    EXPECT_EQ(hint->state(), control_state::on);
    // The setting changes behind the checkbox. Selecting the tab already shown leaves the old
    // state on screen; leaving the tab and returning reads the setting again.
    setShowHintForSelectedItem(false);  // changed elsewhere while the window is open
    view->selectTab(Tab::general);
    EXPECT_EQ(hint->state(), control_state::on);
    view->selectTab(Tab::grantAccess);
    view->selectTab(Tab::general);
    EXPECT_EQ(hint->state(), control_state::off);
}

// The translucent window over a desktop of the look.
QImage onBackdrop(const QImage& picture, const ScreenshotLook& look) {
    // The extra 48 in each direction leaves a margin of 24 on every side of the picture, which is
    // drawn at (24, 24).
    QImage sheet(picture.size() + QSize(48, 48), QImage::Format_ARGB32_Premultiplied);
    sheet.fill(look.appearance == Appearance::dark ? QColor(0x20, 0x22, 0x26) : QColor(0xE8, 0xEA, 0xED));
    // The painter is a temporary that ends with this statement, so drawing is finished before the
    // image is returned.
    QPainter(&sheet).drawImage(QPoint(24, 24), picture);
    return sheet;
}

TEST_F(PreferencesTest, TheSettingsWindowOnEachTab) {
    for (const auto& look : kScreenshotLooks) {
        ScopedScreenshotLook current(look.appearance);
        // The reset follows the change of look, so each pass builds its window under the current
        // appearance and starts on General again.
        PreferencesWC::resetSharedForTesting();
        PreferencesWC::showPreferences();
        PreferencesWindow* window = PreferencesWC::shared().window();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        // Lets pending layout and paint events run before the window is grabbed; the same is done
        // after the tab change.
        QApplication::processEvents();
        PreferencesMainView* view = PreferencesWC::shared().mainView();
        EXPECT_EQ(view->windowTitle()->attributedString().string(), "Settings");
        EXPECT_EQ(view->toolBar()->items().size(), 2u);
        EXPECT_TRUE(saveScreenshot(onBackdrop(window->grab().toImage(), look), "preferences/settings_general",
                                   look.suffix));
        view->selectTab(Tab::grantAccess);
        QApplication::processEvents();
        EXPECT_TRUE(saveScreenshot(onBackdrop(window->grab().toImage(), look), "preferences/settings_disk_access",
                                   look.suffix));
    }
}

}  // namespace
