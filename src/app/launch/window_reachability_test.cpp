// In each state of the main window, every visible and enabled control a user aims at (buttons,
// check boxes, lists and tables, the chart, the search field, the path bar) is what the pointer
// reaches at the centre of its visible part: no empty view lies over it. Each state is reached
// with the pointer, as a user reaches it.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QTest>
#include <QWindow>

#include <functional>
#include <string>

#include "app/launch/launch_test_support.h"
#include "lists/outline/outline_cells.h"
#include "testsupport/screenshot.h"
#include "testsupport/window_events.h"
#include "widgets/buttons/main_action_button.h"

namespace {

namespace ev = testsupport;

// The main button's title and arrow lie over it and hand it their presses.
bool handsOnToMainButton(QWidget* under, QWidget* control) {
    // The cast gives null for any other kind of control, so only a main button is excused, and
    // only when the widget on top is its own content; anything else lying over it still counts as
    // covering.
    auto* button = qobject_cast<MainActionButton*>(control);
    return button && button->content() == under;
}

// The parameter is the name of a state, which reach() turns into the steps that lead there, so
// each state gets a fixture and a launch of its own.
class WindowReachability : public launchtest::LaunchOnMachine, public ::testing::WithParamInterface<const char*> {
protected:
    // The volume is filled before any launch. Sizes grow with the number, from 409600 bytes in
    // folder1 to 5 * 409600 = 2048000 in folder5, so no two folders tie.
    WindowReachability() {
        for (int f = 1; f < 6; ++f)
            file(volume + "/folder" + std::to_string(f) + "/file" + std::to_string(f), 409600u * static_cast<std::size_t>(f));
    }

    void scanned() {
        ASSERT_TRUE(launchAndScan());
        QApplication::setActiveWindow(&window());
    }
    void clickNamed(const char* name) {
        QWidget* control = ev::findControl(&window(), QString::fromLatin1(name));
        ASSERT_TRUE(control) << name;
        ev::click(control);
        windowtest::pump(0.8);
    }
    // The check box is painted by the row's delegate and is no widget to look up by name. Its
    // place is worked out from the row's look and visual rectangle, and the click goes to the
    // viewport, whose coordinates that rectangle uses.
    void tickFirstRow() {
        auto* view = qobject_cast<QAbstractItemView*>(ev::findControl(&window(), "outlineList.outline.table"));
        ASSERT_TRUE(view);
        const QModelIndex first = view->model()->index(0, 0);
        auto* cell = qobject_cast<OutlineFileCellView*>(view->itemDelegateForIndex(first));
        ASSERT_TRUE(cell && cell->lookAt(first, false));
        ev::click(view->viewport(), fileCellGeometry(*cell->lookAt(first, false), view->visualRect(first)).checkbox.center().toPoint());
        windowtest::pump(0.3);
    }

    // An ASSERT that fails in a helper leaves only that helper, so the caller has to look at
    // HasFatalFailure() before it trusts the state.
    void reach(const std::string& state) {
        if (state == "before a scan") {
            launchApp({});
            windowtest::pump(0.8);
        } else if (state == "scanning") {
            // The hold is placed before the launch that starts the scan; the window is then looked
            // at only once the scan is waiting there, not at a moment that depends on timing.
            files->hold(volume + "/folder3");
            launchApp({"pathToScan:" + volume});
            ASSERT_TRUE(windowtest::runUntil([&] { return files->isWaiting(); }, 10));
            windowtest::pump(0.8);
        } else if (state == "scanned") {
            scanned();
        } else if (state == "a sheet shown") {
            scanned();
            // The collection needs an item before its button can open the sheet.
            tickFirstRow();
            clickNamed("doCollection.action.button");
            ASSERT_TRUE(ev::findControl(&window(), "removeList.remove.button"));
        } else if (state == "search open") {
            scanned();
            // The search bar is enabled half a second after the scan.
            windowtest::pump(1.0);
            clickNamed("finderTextField.interactiveArea.button");
            ASSERT_FALSE(ev::findByRole(&window(), QAccessible::EditableText).empty()) << "the search field did not open";
            // The keys are sent to the window, not to the field, so they also rely on the opened
            // field having taken the focus.
            ev::keyClicks(&window(), "file");
            windowtest::pump(0.8);
        } else if (state == "biggest files") {
            scanned();
            clickNamed("segment.biggest.button");
        } else if (state == "chart hidden") {
            scanned();
            clickNamed("toolbar.hideDiagram.button");
        } else if (state == "sidebar collapsed") {
            scanned();
            clickNamed("toolbar.collapseCategoryList.button");
        } else {
            FAIL() << "no such state: " << state;
        }
    }
};

TEST_P(WindowReachability, EveryControlIsWhatThePointerReachesAtItsCentre) {
    const std::string state = GetParam();
    reach(state);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(window().isVisible());
    // Without any controls found, the loop below would have nothing to report and the test would
    // pass emptily.
    EXPECT_FALSE(ev::pointerControls(&window()).empty());
    for (const std::string& line : ev::coveredControls(&window(), handsOnToMainButton)) ADD_FAILURE() << state << ": " << line;
    QString picture = QString::fromStdString(state);
    picture.replace(' ', '_');
    EXPECT_TRUE(saveScreenshot(window().grab().toImage(), QStringLiteral("launch/reachable_") + picture));
}

INSTANTIATE_TEST_SUITE_P(States, WindowReachability,
                         ::testing::Values("before a scan", "scanning", "scanned", "a sheet shown", "search open",
                                           "biggest files", "chart hidden", "sidebar collapsed"),
                         [](const auto& info) {
                             // Test names in GoogleTest may hold only letters, digits and
                             // underscores: "before a scan" becomes "before_a_scan".
                             std::string name = info.param;
                             for (char& c : name) if (c == ' ') c = '_';
                             return name;
                         });

}  // namespace
