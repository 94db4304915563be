// Escape, pressed in each sheet, alert and small window of the program a user gets, does what the
// desktops do: a sheet or an alert answers Cancel, Settings, Preview and About close. The window
// manager's close does the same for the windows.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QTest>
#include <QWindow>

#include <functional>
#include <memory>

#include "VXAlert/vx_alert.h"
#include "VXCocoaPackage/sheets/top_sheet.h"
#include "app/launch/launch_test_support.h"
#include "app/preferences/preferences_wc.h"
#include "app/right_panel/right_panel_presenter.h"
#include "collection/panel/collection_panel_controller.h"
#include "collection/remove_list/window/remove_list_presenter.h"
#include "diagram/radial_controller.h"
#include "preview/preview_panel.h"
#include "testsupport/window_events.h"
#include "widgets/buttons/main_action_button.h"

namespace {

using launchtest::pump;
using launchtest::runUntil;

// The About window is known by its object name; null means that it is not on screen.
QWidget* shownAbout() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && top->objectName() == QStringLiteral("about.window")) return top;
    return nullptr;
}

// The window brought to the front and given the keys, as the window manager does on a show.
bool activate(QWidget* top) {
    // A widget has no window handle until its native window exists, and the callers use the handle
    // after this succeeds.
    if (!top || !top->windowHandle()) return false;
    top->activateWindow();
    top->windowHandle()->requestActivate();
    return QTest::qWaitForWindowActive(top);
}

class EscapeLaunchTest : public launchtest::LaunchOnMachine {
protected:
    // The files are made in the constructor so that they are there when the test scans the volume.
    EscapeLaunchTest() {
        file(volume + "/folder/file", 409600);
        file(volume + "/other.txt", 3000);
    }
    // Windows left up by a failed step are hidden here, so they do not stay on screen for a later
    // test. The main window is left to the base class, whose destructor runs after this body.
    ~EscapeLaunchTest() override {
        PreferencesWC::resetSharedForTesting();
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top != &window() && top->isVisible()) top->hide();
    }

    CollectionPanelController& panel() const {
        return dynamic_cast<CollectionPanelController&>(launch->window().rightPanel().collection());
    }
    // Gives the top-level window that holds the review, which is the main window when the review
    // is a sheet inside it. The presenter is not touched until the panel says that the review is
    // visible.
    QWidget* shownReview() const {
        if (!panel().isReviewWindowVisible()) return nullptr;
        QWidget* view = panel().removeListPresenter()->view();
        return view && view->isVisible() ? view->window() : nullptr;
    }
    // Null when no entry begins with "About"; the about row then triggers nothing and its wait for
    // the window runs out.
    QAction* aboutItem() {
        for (QAction* action : window().findChild<QMenuBar*>()->findChildren<QAction*>())
            if (action->text().startsWith("About")) return action;
        return nullptr;
    }
};

// One window to try. show() returns null when the window does not come up, which stops the test,
// and gone() does its own waiting.
struct Kind {
    const char* name;
    // Brings the window up; the top-level window that shows it.
    std::function<QWidget*()> show;
    // Whether it went as Escape asks.
    std::function<bool()> gone;
    // A sheet inside the main window has no window of its own for the window manager to close.
    bool ownWindow = true;
};

TEST_F(EscapeLaunchTest, EscapeCancelsTheSheetsAndAlertsAndClosesTheSmallWindows) {
    ASSERT_TRUE(launchAndScan());
    std::vector<long> answers;
    const Kind kinds[] = {
        {"alert",
         [&]() -> QWidget* {
             auto alert = VXAlert::make();
             alert->setMessageText("Cannot scan the folder");
             alert->addButtons({"Yes", "No"});
             // The answer arrives later through this callback, so it is collected in a vector that
             // outlives the call.
             alert->beginSheetModalForWindow(&window(), [&answers](long response) { answers.push_back(response); });
             QWidget* shown = nullptr;
             runUntil([&] { return (shown = alert->window()) && shown->isVisible(); }, 5);
             return shown ? shown->window() : nullptr;
         },
         [&] {
             // The vector must hold exactly one answer, that of the second button, "No". An alert
             // that answered twice would fail here as well.
             return runUntil([&] { return !vx_hasAnySheet(&window()); }, 5) &&
                    answers == std::vector<long>{VXAlertProtocol::kSecondButtonReturn};
         }},
        {"review",
         [&]() -> QWidget* {
             const ItemRef<FileSystemItem> item =
                 window().rightPanel().radialViewController().getItemByFilePath(volume + "/other.txt");
             if (!item) return nullptr;
             // This row is skipped in the window manager's round, so the item is added to the
             // collection once.
             panel().addItemsToCollection({item});
             pump(0.3);
             testsupport::click(panel().mainActionButton());
             QWidget* shown = nullptr;
             runUntil([&] { return (shown = shownReview()) && panel().removeListPresenter()->canHandleAction(); }, 10);
             return shown;
         },
         [&] {
             return runUntil([&] { return !panel().isReviewWindowVisible() && !vx_hasAnySheet(&window()); }, 5);
         },
         false},
        {"settings",
         [&]() -> QWidget* {
             PreferencesWC::showPreferences();
             return PreferencesWC::isShown() ? PreferencesWC::shared().window() : nullptr;
         },
         [&] { return runUntil([] { return !PreferencesWC::isShown(); }, 5); }},
        {"about",
         [&]() -> QWidget* {
             if (QAction* about = aboutItem()) about->trigger();
             QWidget* shown = nullptr;
             runUntil([&] { return (shown = shownAbout()) != nullptr; }, 5);
             return shown;
         },
         [&] { return runUntil([] { return !shownAbout(); }, 5); }},
        {"preview",
         [&]() -> QWidget* {
             RadialController& radial = window().rightPanel().radialViewController();
             if (const ItemRef<FileSystemItem> item = radial.getItemByFilePath(volume + "/other.txt"))
                 radial.openQuickLookInFinder(item);
             PreviewPanel* shown = nullptr;
             runUntil([&] { return (shown = PreviewPanel::existingPreviewPanel()) && shown->isVisible(); }, 5);
             return shown;
         },
         [&] {
             return runUntil([] {
                 // A panel that was destroyed and one that is merely hidden both count as closed.
                 PreviewPanel* panel = PreviewPanel::existingPreviewPanel();
                 return !panel || !panel->isVisible();
             }, 5);
         }},
    };
    // The first round presses Escape in all five kinds, the second closes the four that have their
    // own window, nine passes in all. The second round also shows that each of those four opens
    // again after Escape closed it.
    for (const bool byWindowManager : {false, true}) {
        for (const Kind& kind : kinds) {
            if (byWindowManager && !kind.ownWindow) continue;
            SCOPED_TRACE(std::string(kind.name) + (byWindowManager ? ", closed by the window manager" : ", Escape"));
            // Drops the first round's answer, since the alert's check expects a single one.
            answers.clear();
            QWidget* shown = kind.show();
            ASSERT_TRUE(shown && shown->isVisible());
            ASSERT_TRUE(activate(shown));
            pump(0.2);
            if (byWindowManager) {
                // Closing the QWindow sends the close event that a window manager's request leads
                // to, unlike hiding the widget.
                shown->windowHandle()->close();
            } else {
                // The key goes to the window and not to a chosen widget, so Qt itself passes it to
                // whatever has the focus, as with a real key press.
                QTest::keyClick(shown->windowHandle(), Qt::Key_Escape);
            }
            EXPECT_TRUE(kind.gone());
            // The review is a sheet in the main window, so its Escape is sent to the main window
            // itself, which has to stay open.
            EXPECT_TRUE(window().isVisible());
            pump(0.3);
        }
    }
}

}  // namespace
