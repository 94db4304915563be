// The signals a desktop sends at log-out (SIGTERM) and a terminal sends (SIGINT, SIGHUP) end the
// program whatever it shows: an alert, a sheet, an open menu. The program is this executable run
// again as a child, making the launch main() makes with main()'s termination handler and ending
// the way main() ends; the parent sends the signal once the child shows what its row asks for,
// and times the end.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "VXAlert/vx_alert.h"
#include "VXAlert/vx_alerts_manager.h"
#include "app/launch/launch_test_support.h"
#include "app/state/app_states_recorder.h"
#include "app/window/termination.h"
#include "foundation/vx_alert_protocol.h"
#include "platform/user_defaults.h"
#include "testsupport/window_events.h"

namespace {

using launchtest::runUntil;

// Carries the row's name from the parent to the child through the environment.
constexpr const char* kRowVariable = "ORDWELL_END_ON_SIGNAL_SHOWN";
// The child prints this line and the parent waits for it, so both sides use the one constant.
constexpr const char* kShownMark = "ordwell-signal-test: shown";
constexpr const char* kRecordedMark = "ordwell-signal-test: the end was recorded";

// Being in the manager's list is not enough: the alert must also have a visible window. The
// message is compared whole.
bool alertShown(const std::string& message) {
    for (const auto& alert : VXAlertsManager::shared().alerts())
        if (alert->messageText() == message && alert->window() && alert->window()->isVisible()) return true;
    return false;
}

// Output to a pipe is buffered, so without the flush the mark could stay in the child and the
// parent would not know when to send the signal.
void tellShown() {
    std::fprintf(stdout, "%s\n", kShownMark);
    std::fflush(stdout);
}

// The child's side: the launch, what the row shows, then the loop main() runs and the end it makes.
class EndOnSignalChild : public launchtest::LaunchOnMachine {
protected:
    // Ends in std::exit, so the child's exit code is the program's own status and not a test
    // result. The launch is reset by hand first, because std::exit does not unwind the stack and
    // the fixture's destructor would not run.
    [[noreturn]] void runAndEnd() {
        const int status = launch->finishRun(QApplication::exec());
        const bool recorded =
            platform::UserDefaults::standard()->objectForKey(AppStatesRecorder::kAppTerminateTimeStampKey).has_value();
        if (recorded) std::fprintf(stdout, "%s\n", kRecordedMark);
        std::fflush(stdout);
        launch.reset();
        std::exit(status);
    }
    // Tells the parent once `shown` holds, from inside whatever loop runs then.
    void tellWhen(std::function<bool()> shown) {
        // A timer on the application also fires in the nested loops of a dialog, a modal alert or
        // a menu, where code after the blocking call could not run.
        auto* poll = new QTimer(qApp);
        QObject::connect(poll, &QTimer::timeout, qApp, [poll, shown = std::move(shown)] {
            if (!shown()) return;
            // deleteLater() takes effect only when control is back in an event loop, so the timer
            // is stopped first and cannot tell the parent twice.
            poll->stop();
            poll->deleteLater();
            tellShown();
        });
        poll->start(50);
    }
};

// The DISABLED_ prefix keeps this out of an ordinary test run; runChild() names it explicitly.
TEST_F(EndOnSignalChild, DISABLED_Run) {
    const std::string row = std::getenv(kRowVariable) ? std::getenv(kRowVariable) : "";
    installTerminationHandler(*qApp);
    if (row == "save dialog") {
        file(volume + "/Scanned/notes.txt", 3000);
        ASSERT_TRUE(launchAndScan());
        QApplication::setActiveWindow(&window());
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
        // The dialog runs its loop inside the key's handling.
        tellWhen([] { return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()) != nullptr; });
        // Posted, so that the key is handled inside the loop of runAndEnd(). Sent directly, it
        // would stay in the dialog's own loop and runAndEnd() would not be reached while the
        // dialog is up.
        QTimer::singleShot(0, &window(), [this] { testsupport::keyClick(&window(), Qt::Key_E, Qt::ControlModifier); });
        runAndEnd();
    }
    // The save dialog's row does not get here, since runAndEnd() does not return. The other rows
    // need no scan, only a visible window.
    launchApp({});
    ASSERT_TRUE(runUntil([&] { return window().isVisible(); }, 10));
    if (row == "missing-folder sheet") {
        window().treeController().showMissingFolderAlert(home + "/Gone");
        tellWhen([] { return alertShown("Cannot scan the folder"); });
    } else if (row == "modal alert") {
        // runModal() blocks until the alert is answered, so it is posted for the same reason as
        // the key above.
        QTimer::singleShot(0, qApp, [] {
            auto alert = std::dynamic_pointer_cast<VXAlert>(VXAlertFactory::makeAlert());
            if (!alert) return;
            alert->addButtonWithTitle("OK");
            alert->setMessageText("An alert run modally");
            alert->runModal();
        });
        tellWhen([] { return alertShown("An alert run modally") && QApplication::activeModalWidget(); });
    } else if (row == "open menu") {
        QMenuBar* bar = window().menuBar();
        ASSERT_TRUE(bar && !bar->actions().isEmpty() && bar->actions().front()->menu());
        QMenu* menu = bar->actions().front()->menu();
        // exec() blocks while the menu is open, so this too waits for the main loop. The menu is
        // the context object, so the call is dropped if the menu is gone by then.
        QTimer::singleShot(0, menu, [menu] { menu->exec(QPoint(20, 20)); });
        tellWhen([menu] { return menu->isVisible(); });
    } else {
        FAIL() << "no row given in " << kRowVariable;
    }
    runAndEnd();
}

// Uses kill() because QProcess::terminate() can send SIGTERM alone, while the rows also use SIGINT
// and SIGHUP.
launchtest::ChildEnding runChild(const char* row, int signal) {
    return launchtest::runTimedChild("EndOnSignalChild.DISABLED_Run", kRowVariable, row, kShownMark,
                                     [signal](QProcess& child) {
                                         ::kill(static_cast<pid_t>(child.processId()), signal);
                                     });
}

// The text in shown must be one that DISABLED_Run compares against; any other ends in its FAIL().
struct Row {
    const char* shown;
    int signal;
    const char* signalName;
};

// GoogleTest finds this by argument type and prints it for a failing row; without it the row would
// appear as raw bytes.
void PrintTo(const Row& row, std::ostream* out) { *out << row.shown << ", " << row.signalName; }

class EndOnSignal : public ::testing::TestWithParam<Row> {};

TEST_P(EndOnSignal, TheProgramEndsWithinASecondAsAQuitEndsIt) {
    const Row row = GetParam();
    const launchtest::ChildEnding ending = runChild(row.shown, row.signal);
    ASSERT_TRUE(ending.marked) << ending.output;
    ASSERT_TRUE(ending.ended) << "still running 30 s after " << row.signalName << "\n" << ending.output;
    // A process killed by the signal's default action would be reported as a crash, so a normal
    // exit with code 0 shows that the handler led to an orderly end.
    EXPECT_EQ(ending.exitStatus, QProcess::NormalExit) << ending.output;
    EXPECT_EQ(ending.exitCode, 0) << ending.output;
    EXPECT_LT(ending.millisecondsAfterMark, 1000) << ending.output;
    EXPECT_NE(ending.output.find(kRecordedMark), std::string::npos) << "the end as a Quit's\n" << ending.output;
}

INSTANTIATE_TEST_SUITE_P(WhileShown, EndOnSignal,
                         ::testing::Values(Row{"missing-folder sheet", SIGTERM, "SIGTERM"},
                                           Row{"missing-folder sheet", SIGHUP, "SIGHUP"},
                                           Row{"modal alert", SIGTERM, "SIGTERM"},
                                           Row{"save dialog", SIGTERM, "SIGTERM"},
                                           Row{"open menu", SIGINT, "SIGINT"}),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores here, and
                             // names must be unique. "missing-folder sheet" with SIGHUP becomes
                             // missing_folder_sheet_SIGHUP; the signal keeps it apart from the
                             // SIGTERM row.
                             std::string name = std::string(info.param.shown) + " " + info.param.signalName;
                             for (char& c : name)
                                 if (c == ' ' || c == '-') c = '_';
                             return name;
                         });

}  // namespace
