// The keyboard's road through the window main() builds, with keys sent to the shown window: Tab
// passes over what a search faded out, reaches the preview pane's buttons, and the outline's first
// Down takes its first row.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QWindow>

#include <string>
#include <vector>

#include "app/launch/launch_test_support.h"
#include "app/launch/outline_columns_test_support.h"
#include "app/state/app_appearance.h"
#include "testsupport/screenshot.h"
#include "testsupport/window_events.h"

namespace {

namespace ev = testsupport;
using launchtest::pump;
using launchtest::runUntil;

// Drives the launched window by keys and clicks and judges the result by which widget holds the
// focus, told apart by object name. Each test first launches, scans and activates the window,
// since the keys follow the application's focus. The helpers press Tab until a named control is
// reached, or for one whole round, and so move the focus as they go. What a test does next
// therefore starts from where the last helper left it.
class TabChainLaunchTest : public launchtest::LaunchOnMachine {
protected:
    TabChainLaunchTest() {
        file(volume + "/folder/file", 409600);
        file(volume + "/other/b", 80000);
    }
    // The appearance manager is shared and outlives the fixture, and one test switches its mode;
    // setting dark here keeps that choice from reaching the next test.
    ~TabChainLaunchTest() override { AppAppearanceManager::shared().setMode(AppAppearanceType::dark); }

    void launchScanAndActivate() {
        ASSERT_TRUE(launchAndScan());
        ASSERT_TRUE(activateWindow());
        pump(0.5);
    }
    QWidget* focused() const { return QApplication::focusWidget(); }
    QString focusedName() const { return focused() ? focused()->objectName() : QString(); }
    // Looks before it presses, so no key is sent when the focus is already there. The control has
    // to come within 29 presses, because nothing is checked after the thirtieth.
    bool tabTo(const QString& name) {
        for (int press = 0; press < 30; ++press) {
            if (focusedName() == name) return true;
            key(Qt::Key_Tab);
        }
        return false;
    }
    // The names of the controls a round of Tab from here reaches, in order.
    std::vector<QString> tabRound() {
        // The round ends when the first name reached comes up again, and that repeat is not
        // recorded. With a chain A, B, C and the focus on A, the presses give B, C, A and then B,
        // so the result is B, C, A and the focus rests on B. A press that leaves nothing focused,
        // or an unnamed widget, adds an empty name; 40 presses bound a chain that never comes
        // back.
        std::vector<QString> reached;
        for (int press = 0; press < 40; ++press) {
            key(Qt::Key_Tab);
            if (!reached.empty() && focused() && focusedName() == reached.front()) break;
            reached.push_back(focusedName());

        }
        return reached;
    }
    // Whether the ring shows around the focused control.
    bool ringed() const {
        // The control's rectangle is mapped to window coordinates before it is compared with the
        // ring's geometry. Only its centre has to lie inside, so the ring's margin does not
        // matter.
        auto* ring = launch->window().findChild<QWidget*>(QStringLiteral("focusRing"));
        if (!ring || ring->isHidden() || !focused()) return false;
        const QRect control(focused()->mapTo(&launch->window(), QPoint()), focused()->size());
        return ring->geometry().contains(control.center());
    }
    static bool has(const std::vector<QString>& names, const char* name) {
        return std::find(names.begin(), names.end(), QString::fromLatin1(name)) != names.end();
    }
};

TEST_F(TabChainLaunchTest, DuringASearchTabPassesOverTheFadedViewSwitch) {
    launchScanAndActivate();
    // Without this check a wrong or changed object name would let the later "not reached" checks
    // pass for nothing.
    ASSERT_TRUE(has(tabRound(), "segment.outline.button")) << "the view switch is reached while shown";
    ASSERT_TRUE(tabTo("finderTextField.interactiveArea.button"));
    key(Qt::Key_Space);
    // The typed text goes to whichever widget has the focus, so the line edit must have taken it
    // first.
    ASSERT_TRUE(runUntil([&] { return qobject_cast<QLineEdit*>(focused()) != nullptr; }, 3)) << "the field did not open";
    QTest::keyClicks(focused(), "file");
    pump(1.0);

    const std::vector<QString> reached = tabRound();
    EXPECT_FALSE(has(reached, "segment.outline.button")) << "Tab stopped on the faded switch";
    EXPECT_FALSE(has(reached, "segment.biggest.button")) << "Tab stopped on the faded switch";
    EXPECT_TRUE(has(reached, "doCollection.action.button"));
}

TEST_F(TabChainLaunchTest, TabReachesThePreviewPanesButtonsAndSpacePressesThem) {
    for (const ScreenshotLook& look : kScreenshotLooks) {
        SCOPED_TRACE(look.suffix);
        // Set before the launch, so the window is built in the look under test.
        AppAppearanceManager::shared().setMode(look.appearance == Appearance::dark ? AppAppearanceType::dark
                                                                                   : AppAppearanceType::light);
        launchScanAndActivate();
        QAbstractItemView* first = launchtest::outlineColumns(&window()).front();
        ev::click(first->viewport(), first->visualRect(launchtest::outlineRow(first, 0)).center());
        // The second column exists only once the folder's row has been chosen, so the columns are
        // fetched again after this wait.
        ASSERT_TRUE(runUntil([&] { return launchtest::outlineColumns(&window()).size() == 2u; }, 5));
        pump(0.5);
        QAbstractItemView* inner = launchtest::outlineColumns(&window()).back();
        ev::click(inner->viewport(), inner->visualRect(launchtest::outlineRow(inner, 0)).center());
        ASSERT_TRUE(runUntil([&] { return ev::findControl(&window(), "preview.more.button") != nullptr; }, 5));
        pump(0.5);

        // From the file's row on: the preview's text, then its buttons left to right, each ringed.
        std::vector<std::string> reached;
        for (int press = 0; press < 6 && focusedName() != "preview.more.button"; ++press) {
            key(Qt::Key_Tab);
            reached.push_back(focusedName().toStdString());
            if (reached.back().starts_with("preview.")) {
                EXPECT_TRUE(ringed()) << "no ring around " << reached.back();
            }
        }
        // Takes the last three names: of five reached, the third to the fifth. The minimum keeps
        // the start inside the vector when fewer were reached, and the comparison then fails with
        // the names it has.
        const std::vector<std::string> buttons(reached.end() - std::min<std::ptrdiff_t>(3, std::ssize(reached)),
                                               reached.end());
        EXPECT_EQ(buttons,
                  (std::vector<std::string>{"preview.remove.button", "preview.showInFinder.button", "preview.more.button"}));
        ASSERT_EQ(focusedName().toStdString(), "preview.more.button");
        pump(0.3);
        EXPECT_TRUE(saveScreenshot(window().grab().toImage(), QStringLiteral("launch/preview_button_focused"), look.suffix));
        key(Qt::Key_Space);
        EXPECT_TRUE(runUntil([&] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr; }, 3))
            << "Space on More opened no menu";
        if (QApplication::activePopupWidget()) key(Qt::Key_Escape);
        // Ends this look's launch before the next pass makes its own; the widget pointers taken
        // above are not used after this.
        launch.reset();
    }
}

TEST_F(TabChainLaunchTest, TheOutlinesFirstDownWithNothingSelectedSelectsTheFirstRow) {
    launchScanAndActivate();
    ASSERT_TRUE(tabTo("outlineList.outline.table"));
    auto* outline = qobject_cast<QAbstractItemView*>(focused());
    ASSERT_TRUE(outline);
    // Reaching the outline by Tab must not select a row itself, or the first Down would move on
    // from that row instead of choosing row 0.
    ASSERT_FALSE(outline->selectionModel()->hasSelection());
    key(Qt::Key_Down);
    const QModelIndexList selected = outline->selectionModel()->selectedRows();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected.front().row(), 0) << "the first Down skipped the first row";
    key(Qt::Key_Down);
    ASSERT_EQ(outline->selectionModel()->selectedRows().size(), 1);
    EXPECT_EQ(outline->selectionModel()->selectedRows().front().row(), 1) << "the next Down stays";
}

}  // namespace
