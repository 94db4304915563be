// The window a user gets, driven by the keyboard alone as on the desktops: Tab and Shift+Tab go
// through every control that acts in reading order, each ringed; Space and Return press the
// focused button, Return on a sidebar row scans it, the arrows and Return act in the lists; F10
// and Alt with a title's letter open the menus.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QSet>
#include <QWindow>

#include <algorithm>
#include <string>
#include <vector>


#include "VXAlert/vx_alert.h"
#include "app/launch/launch_test_support.h"
#include "app/right_panel/right_panel_presenter.h"
#include "app/state/app_appearance.h"
#include "collection/panel/collection_panel_controller.h"
#include "diagram/content/no_scanned_volume_view_controller.h"
#include "lists/list_proxy_controller.h"
#include "testsupport/screenshot.h"
#include "testsupport/window_events.h"
#include "widgets/buttons/main_action_button.h"

namespace {

namespace ev = testsupport;
using launchtest::pump;
using launchtest::runUntil;

// The controls a user reaches in the scanned window, in the order the eye reads them: the title
// band's buttons, the sidebar top down, the content's header, its lists, the chart, the footer.
const std::vector<QString> kReadingOrder = {
    "extraToolsPanel.helpDesk.button",  "extraToolsPanel.contactUs.button",
    "toolbar.collapseCategoryList.button", "toolbar.hideDiagram.button",
    "volumesTable.table",               "volumesTable.chooseFolder.button",
    "segment.outline.button",           "segment.biggest.button",
    "finderTextField.interactiveArea.button", "outlineList.outline.table",
    "radial.resultsRadial.view",        "doCollection.action.button",
};

class KeyboardLaunchTest : public launchtest::LaunchOnMachine {
protected:
    KeyboardLaunchTest() {
        file(volume + "/folder/file", 409600);
        file(volume + "/other/b", 80000);
    }

    void launchScanAndActivate() {
        ASSERT_TRUE(launchAndScan());
        ASSERT_TRUE(activateWindow());
        pump(0.5);
    }
    QWidget* focused() const { return QApplication::focusWidget(); }
    // Tab until the control named `name` has the focus; false after a round without it.
    bool tabTo(const QString& name) {
        for (int press = 0; press < 30; ++press) {
            if (focused() && focused()->objectName() == name) return true;
            key(Qt::Key_Tab);
        }
        return false;
    }
    // Whether the ring shows around the focused control.
    bool ringed() const {
        auto* ring = launch->window().findChild<QWidget*>(QStringLiteral("focusRing"));
        if (!ring || ring->isHidden() || !focused()) return false;
        const QRect control(focused()->mapTo(&launch->window(), QPoint()), focused()->size());
        return ring->geometry().intersects(control) && ring->geometry().contains(control.center());
    }
    CollectionPanelController& panel() const {
        return dynamic_cast<CollectionPanelController&>(launch->window().rightPanel().collection());
    }
};

TEST_F(KeyboardLaunchTest, TabAndShiftTabGoThroughEveryControlInReadingOrderEachRinged) {
    launchScanAndActivate();
    for (const bool back : {false, true}) {
        SCOPED_TRACE(back ? "Shift+Tab" : "Tab");
        std::vector<QString> reached;
        for (int press = 0; press < 40; ++press) {
            if (back) {
                key(Qt::Key_Backtab, Qt::ShiftModifier);
            } else {
                key(Qt::Key_Tab);
            }
            QWidget* now = focused();
            ASSERT_TRUE(now && now->window() == &window()) << "press " << press;
            EXPECT_TRUE(ringed()) << "no ring around " << ev::describe(now);
            if (!reached.empty() && now->objectName() == reached.front()) break;
            reached.push_back(now->objectName());
        }
        if (back) std::reverse(reached.begin(), reached.end());
        // Each named control once, in reading order round the window from wherever the focus
        // began; the others (a row's button, the browser's next column) may stand between them.
        std::vector<std::string> named, expected;
        for (const QString& name : reached)
            if (std::find(kReadingOrder.begin(), kReadingOrder.end(), name) != kReadingOrder.end())
                named.push_back(name.toStdString());
        for (const QString& name : kReadingOrder) expected.push_back(name.toStdString());
        const auto first = std::find(named.begin(), named.end(), expected.front());
        ASSERT_NE(first, named.end()) << "Tab never reached " << expected.front();
        std::rotate(named.begin(), first, named.end());
        EXPECT_EQ(named, expected) << "reached: " << QStringList(reached.begin(), reached.end()).join(", ").toStdString();
    }
}

TEST_F(KeyboardLaunchTest, SpaceAndReturnPressTheFocusedControlAndTheListsTakeTheirKeys) {
    launchScanAndActivate();
    ListProxyController& lists = window().rightPanel().contentController().listProxyController();
    RQTreeController& controller = window().treeController();

    // The view switch: Space on one half, Return on the other.
    ASSERT_TRUE(tabTo("segment.biggest.button"));
    key(Qt::Key_Space);
    EXPECT_TRUE(runUntil([&] { return lists.activeType() == ActiveControllerType::biggest; }, 3));
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(focused()->objectName(), "segment.outline.button");
    key(Qt::Key_Return);
    EXPECT_TRUE(runUntil([&] { return lists.activeType() == ActiveControllerType::outline; }, 3));

    // The outline: Down moves the selection, Return collects it.
    ASSERT_TRUE(tabTo("outlineList.outline.table"));
    EXPECT_TRUE(ringed());
    auto* outline = qobject_cast<QAbstractItemView*>(focused());
    ASSERT_TRUE(outline);
    key(Qt::Key_Down);
    EXPECT_EQ(outline->currentIndex().row(), 0) << "the first Down selects the first row";
    EXPECT_TRUE(outline->selectionModel()->isSelected(outline->currentIndex()));
    ASSERT_TRUE(panel().mainActionButton());
    key(Qt::Key_Return);
    EXPECT_TRUE(runUntil([&] { return panel().mainActionButton()->isEnabled(); }, 3)) << "Return collected nothing";

    // The search field opens on Space and takes the typing; Down goes on to its results.
    ASSERT_TRUE(tabTo("finderTextField.interactiveArea.button"));
    key(Qt::Key_Space);
    ASSERT_TRUE(runUntil([&] { return qobject_cast<QLineEdit*>(focused()) != nullptr; }, 3)) << "the field did not open";
    QWidget* field = focused();
    QTest::keyClicks(field, "file");
    pump(1.0);
    key(Qt::Key_Down);
    auto* results = qobject_cast<QAbstractItemView*>(focused());
    ASSERT_TRUE(results) << "Down left the focus on " << (focused() ? ev::describe(focused()) : "nothing");
    EXPECT_TRUE(results->selectionModel()->hasSelection());
    EXPECT_TRUE(ringed());
    key(Qt::Key_Backtab, Qt::ShiftModifier);

    // Return on a sidebar row scans it.
    ASSERT_TRUE(tabTo("volumesTable.table"));
    auto* table = qobject_cast<QAbstractItemView*>(focused());
    ASSERT_TRUE(table);
    key(Qt::Key_Up);
    key(Qt::Key_Up);
    key(Qt::Key_Up);
    ASSERT_NE(controller.getProcessingVol(), home);
    key(Qt::Key_Return);
    EXPECT_TRUE(runUntil([&] { return controller.getProcessingVol() == home; }, 5)) << "Return scanned nothing";
    runUntil([&] { return !controller.isProcessing() && !controller.isFinalizing(); }, 20);
}

TEST_F(KeyboardLaunchTest, TheKitsButtonsShowTheRingInBothLooks) {
    launchScanAndActivate();
    for (const AppAppearanceType mode : {AppAppearanceType::dark, AppAppearanceType::light}) {
        AppAppearanceManager::shared().setMode(mode);
        pump(0.3);
        const char* suffix = mode == AppAppearanceType::dark ? "-dark" : "";
        for (const char* name : {"volumesTable.chooseFolder.button", "segment.biggest.button", "toolbar.hideDiagram.button"}) {
            ASSERT_TRUE(tabTo(name));
            EXPECT_TRUE(ringed()) << name;
            const QRect area = QRect(focused()->mapTo(&window(), QPoint()), focused()->size()).adjusted(-16, -16, 16, 16);
            EXPECT_TRUE(saveScreenshot(window().grab().toImage().copy(area), QStringLiteral("launch/keyboard_") + name, suffix));
        }
    }
    AppAppearanceManager::shared().setMode(AppAppearanceType::dark);
}

TEST_F(KeyboardLaunchTest, F10AndAltWithATitlesLetterOpenTheMenus) {
    launchScanAndActivate();
    auto* bar = window().findChild<QMenuBar*>();
    ASSERT_TRUE(bar);
    // Every title marks a letter of its own, and reads as before.
    QStringList marks;
    for (QAction* title : bar->actions()) {
        const QString text = title->text();
        const qsizetype at = text.indexOf('&');
        ASSERT_GE(at, 0) << text.toStdString();
        marks << text.mid(at + 1, 1).toLower();
        EXPECT_FALSE(QString(text).remove('&').isEmpty());
    }
    EXPECT_EQ(marks.size(), QSet<QString>(marks.begin(), marks.end()).size()) << marks.join(',').toStdString();

    ASSERT_TRUE(tabTo("segment.outline.button"));
    key(Qt::Key_F10);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_TRUE(menu) << "F10 opened no menu";
    EXPECT_EQ(menu->menuAction(), bar->actions().front());
    key(Qt::Key_Escape);
    key(Qt::Key_Escape);
    EXPECT_TRUE(runUntil([] { return !QApplication::activePopupWidget(); }, 2));
    EXPECT_EQ(focused()->objectName(), "segment.outline.button") << "Escape left the focus elsewhere";

    // F10 chooses the first item ("About Ordwell"), which Return takes; the focus is then back
    // where it was, not in the menu bar.
    key(Qt::Key_F10);
    menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_TRUE(menu);
    ASSERT_TRUE(menu->activeAction()) << "F10 chose no item";
    EXPECT_EQ(menu->activeAction(), menu->actions().front());
    key(Qt::Key_Return);
    EXPECT_TRUE(runUntil([] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible() && top->objectName() == QStringLiteral("about.window")) return true;
        return false;
    }, 3)) << "Return on the first item opened no About window";
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top != &window() && top->isVisible()) top->close();
    QApplication::setActiveWindow(&window());
    window().windowHandle()->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    pump(0.3);
    ASSERT_TRUE(focused());
    EXPECT_EQ(focused()->objectName(), "segment.outline.button") << "the focus stayed in " << ev::describe(focused());

    key(Qt::Key_F, Qt::AltModifier);
    menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_TRUE(menu) << "Alt+F opened no menu";
    EXPECT_EQ(QString(menu->title()).remove('&'), "File");
    key(Qt::Key_Escape);
    key(Qt::Key_Escape);
}

TEST_F(KeyboardLaunchTest, TabGoesThroughASheetsControlsEachRingedAndReturnPressesTheFocusedOne) {
    launchScanAndActivate();
    std::vector<long> answers;
    auto alert = VXAlert::make();
    alert->setMessageText("Folder was not scanned due to lack of access");
    alert->setShowsSuppressionButton(true);
    alert->addButtons({"How to Allow Access", "Later"});
    alert->beginSheetModalForWindow(&window(), [&answers](long response) { answers.push_back(response); });
    QWidget* sheet = nullptr;
    ASSERT_TRUE(runUntil([&] { return (sheet = alert->window()) && sheet->isVisible(); }, 5));
    sheet = sheet->window();
    sheet->activateWindow();
    sheet->windowHandle()->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(sheet));
    pump(0.3);

    const auto sendKey = [&](Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(sheet->windowHandle(), key, modifiers);
        pump(0.15);
    };
    const auto ringedInSheet = [&] {
        auto* ring = sheet->findChild<QWidget*>(QStringLiteral("focusRing"));
        if (!ring || ring->isHidden() || !focused()) return false;
        const QRect control(focused()->mapTo(sheet, QPoint()), focused()->size());
        return ring->geometry().contains(control.center());
    };
    for (const bool back : {false, true}) {
        SCOPED_TRACE(back ? "Shift+Tab" : "Tab");
        QSet<QWidget*> reached;
        for (int press = 0; press < 6; ++press) {
            if (back) {
                sendKey(Qt::Key_Backtab, Qt::ShiftModifier);
            } else {
                sendKey(Qt::Key_Tab);
            }
            ASSERT_TRUE(focused() && focused()->window() == sheet) << "the focus left the sheet";
            EXPECT_TRUE(ringedInSheet()) << "no ring around " << ev::describe(focused());
            reached.insert(focused());
        }
        // The two buttons and the check box, and nothing else that does not act.
        EXPECT_EQ(reached.size(), 3);
    }
    // Tab onto "Later", which is not the default button: Return presses it, not the default.
    for (int press = 0; press < 6 && focused()->objectName() != "vxAlert.second.button"; ++press) sendKey(Qt::Key_Tab);
    ASSERT_EQ(focused()->objectName(), "vxAlert.second.button");
    sendKey(Qt::Key_Return);
    ASSERT_TRUE(runUntil([&] { return !answers.empty(); }, 3)) << "Return pressed nothing";
    EXPECT_EQ(answers.front(), VXAlertProtocol::kSecondButtonReturn);
}

}  // namespace
