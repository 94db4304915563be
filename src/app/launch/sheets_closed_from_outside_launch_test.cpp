// Each kind of sheet of the program a user gets, closed as the window manager closes a window
// (its close button, Alt+F4: QWindow::close() on the sheet's own window, the request a window
// manager sends), leaves the main window usable: the next sheet shows and answers.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QWindow>

#include <functional>
#include <vector>

#include "VXAlert/vx_alert.h"
#include "VXAlert/vx_alerts_manager.h"
#include "VXCocoaPackage/plumbing/not_event_transparent_view.h"
#include "VXCocoaPackage/sheets/top_sheet.h"
#include "app/launch/launch_test_support.h"
#include "app/preferences/preferences_wc.h"
#include "testsupport/window_events.h"

namespace {

using launchtest::pump;
using launchtest::runUntil;

std::shared_ptr<VXAlert> missingFolderAlert() {
    for (const auto& alert : VXAlertsManager::shared().alerts())
        if (alert->messageText() == "Cannot scan the folder") return alert;
    return nullptr;
}

QWidget* shownFileDialog() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* files = qobject_cast<QFileDialog*>(top); files && files->isVisible()) return files;
    return nullptr;
}

struct Kind {
    const char* name;
    // Shows the sheet; the window the manager closes, once it is up.
    std::function<QWidget*(MainWindow& window, const std::string& home)> show;
};

class SheetsClosedFromOutsideLaunchTest : public launchtest::LaunchOnMachine {
protected:
    // The shared preferences must go before the application object does.
    ~SheetsClosedFromOutsideLaunchTest() override { PreferencesWC::resetSharedForTesting(); }

    // Nothing is left blocking: the next sheet shows at once and its answer comes through.
    void expectTheNextSheetShowsAndAnswers() {
        window().treeController().showMissingFolderAlert(home + "/Gone");
        std::shared_ptr<VXAlert> next;
        ASSERT_TRUE(runUntil([&] { return (next = missingFolderAlert()) && next->window() && next->window()->isVisible(); }, 5));
        testsupport::click(next->customAlertWindow().secondButton);
        EXPECT_TRUE(runUntil([&] { return !vx_hasAnySheet(&window()) && !missingFolderAlert(); }, 5));
        EXPECT_TRUE(window().findChildren<NotEventTransparentView*>().isEmpty()) << "the overlay is gone";
    }
};

TEST_F(SheetsClosedFromOutsideLaunchTest, EachKindClosedLeavesTheWindowToTheNextSheet) {
    launchApp({});
    ASSERT_TRUE(runUntil([&] { return window().isVisible(); }, 10));
    const Kind kinds[] = {
        {"alert",
         [](MainWindow& window, const std::string& home) -> QWidget* {
             window.treeController().showMissingFolderAlert(home + "/Gone");
             QWidget* shown = nullptr;
             runUntil([&] { return (shown = missingFolderAlert() ? missingFolderAlert()->window() : nullptr) && shown->isVisible(); }, 5);
             return shown ? shown->window() : nullptr;
         }},
        {"choose folder",
         [](MainWindow& window, const std::string&) -> QWidget* {
             window.treeController().actionScanFolder();
             QWidget* shown = nullptr;
             runUntil([&] { return (shown = shownFileDialog()) != nullptr; }, 5);
             return shown;
         }},
        {"preferences",
         [](MainWindow&, const std::string&) -> QWidget* {
             PreferencesWC::showPreferences();
             return PreferencesWC::isShown() ? PreferencesWC::shared().window() : nullptr;
         }},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        QWidget* shown = kind.show(window(), home);
        ASSERT_TRUE(shown && shown->windowHandle());
        shown->windowHandle()->close();
        // A second Alt+F4 on whatever is still there.
        if (shown->isVisible()) shown->windowHandle()->close();
        EXPECT_TRUE(runUntil([&] { return !vx_hasAnySheet(&window()) && !shown->isVisible(); }, 5));
        expectTheNextSheetShowsAndAnswers();
    }
}

// Shows the alert, and closes it as the window manager does: at once, in the turn its window
// first shows (before it is drawn or mapped), or once it is up; each time twice.
std::shared_ptr<VXAlert> beginAlertAndClose(QWidget& window, bool whileAppearing, std::vector<long>& answers) {
    auto alert = VXAlert::make();
    alert->setMessageText("Closed from outside");
    alert->addButtonWithTitle("OK");
    alert->addButtonWithTitle("Cancel");
    alert->beginSheetModalForWindow(&window, [&answers](long response) { answers.push_back(response); });
    QElapsedTimer waited;
    waited.start();
    while (!(alert->window() && alert->window()->window()->isVisible()) && waited.elapsed() < 5000)
        QCoreApplication::processEvents();
    QWidget* shown = alert->window() ? alert->window()->window() : nullptr;
    if (!shown || !shown->windowHandle()) return nullptr;
    if (!whileAppearing) {
        EXPECT_TRUE(runUntil([&] { return shown->windowHandle()->isExposed(); }, 5));
        pump(0.3);
    }
    EXPECT_EQ(answers.size(), 0u);
    shown->windowHandle()->close();
    if (shown->windowHandle()) shown->windowHandle()->close();
    return alert;
}

TEST_F(SheetsClosedFromOutsideLaunchTest, AClosedWhileItAppearsOrTwiceAnswersOnceAndTheNextSheetShows) {
    launchApp({});
    ASSERT_TRUE(runUntil([&] { return window().isVisible(); }, 10));
    for (const bool whileAppearing : {true, false}) {
        SCOPED_TRACE(whileAppearing ? "alert closed as it appears" : "alert closed once up");
        std::vector<long> answers;
        ASSERT_TRUE(beginAlertAndClose(window(), whileAppearing, answers));
        EXPECT_TRUE(runUntil([&] { return !vx_hasAnySheet(&window()); }, 5)) << "the sheet stays";
        pump(0.5);
        EXPECT_EQ(answers, std::vector<long>{VXAlertProtocol::kSecondButtonReturn}) << "the cancel answer, once";
        expectTheNextSheetShowsAndAnswers();
    }
    {
        SCOPED_TRACE("preferences closed as they appear");
        PreferencesWC::showPreferences();
        ASSERT_TRUE(PreferencesWC::isShown());
        QWidget* shown = PreferencesWC::shared().window();
        ASSERT_TRUE(shown && shown->windowHandle());
        shown->windowHandle()->close();
        shown->windowHandle()->close();
        EXPECT_TRUE(runUntil([&] { return !PreferencesWC::isShown() && !shown->isVisible(); }, 5));
        expectTheNextSheetShowsAndAnswers();
    }
}

}  // namespace
