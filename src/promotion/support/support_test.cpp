// The application's support dialog (its values, a send through them, pictures), the presenter of
// the one dialog, and the hang guard's cover.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <thread>

#include <unistd.h>

#include "VXAlert/vx_alert.h"
#include "VXAlert/vx_alert_test_support.h"
#include "VXAlert/vx_alerts_manager.h"
#include "VXCocoaPackage/buttons/button_readability_test_support.h"
#include "VXCocoaPackage/painted/render_test_support.h"
#include "VXCocoaPackage/windows/windows_test_support.h"
#include "VXCommonCocoaControls/support/support_dialog_checkbox_button.h"
#include "VXCommonCocoaControls/support/support_dialog_text_view.h"
#include "VXCommonCocoaControls/support/vx_support_dialog_scroller.h"
#include "VXCommonCocoaControls/windows/window_classes.h"
#include "foundation/app_settings.h"
#include "foundation/appearance.h"
#include "foundation/workspace_helpers.h"
#include "platform/bundle.h"
#include "platform/distributed_notification_center_test_support.h"
#include "platform/qt_run_loop.h"
#include "platform/user_defaults.h"
#include "promotion/manager/promo_manager.h"
#include "promotion/support/limited_time_performer_controller_objc_cover.h"
#include "promotion/support/support_dialog_window_presenter.h"
#include "promotion/support/vx_support_dialog_factory.h"
#include "scan/hang_guard/limited_time_performer_controller.h"
#include "scan/hang_guard/limited_time_performer_manager.h"
#include "testsupport/screenshot.h"
#include "testsupport/temp_home.h"
#include "testsupport/window_events.h"
#include "web/mail_draft.h"

namespace {

// Registered while the program's globals are initialised, so it is in place before the tests run;
// GoogleTest owns the object and deletes it.
testing::Environment* const kBundle = testing::AddGlobalTestEnvironment(new BuiltBundleEnvironment);

// Stands in for the desktop's launcher: it notes each command line and starts nothing. The call is
// recorded even when answers is false, so a refused start still adds to the count.
class RecordingLauncher : public WorkspaceLauncher {
public:
    std::vector<std::vector<std::string>> spawned;
    bool answers = true;
    bool spawnDetached(const std::vector<std::string>& argv) override {
        spawned.push_back(argv);
        return answers;
    }
};

// Swaps the launcher for one scope. The destructor hands back null, so a test that returns early
// on a failed assertion does not leave its recorder behind.
struct ScopedLauncher {
    std::shared_ptr<RecordingLauncher> launcher = std::make_shared<RecordingLauncher>();
    ScopedLauncher() { VXWorkspace::setLauncherForTesting(launcher); }
    ~ScopedLauncher() { VXWorkspace::setLauncherForTesting(nullptr); }
};

// One call of the dialog's createEmail, kept for comparison after the send.
struct Draft {
    std::string subject, message;
    bool attach;
};

}  // namespace

// Runs the same send twice, first with no stored attachment flag and then with false stored,
// because a missing value and a false one must give different results.
TEST(VXSupportDialogFactoryTest, ASendWithTheApplicationsValuesPassesTheEmptySubjectTheMessageAndTheStoredFlag) {
    platform::UserDefaults::resetForTesting();
    const auto defaults = platform::UserDefaults::standard();
    // Without this a value left by an earlier test would turn the "never written" round into
    // something else.
    defaults->removeObjectForKey(AppSettings::kIsNeedToAttachProfileReportKey);
    for (const std::optional<bool> stored : {std::optional<bool>(), std::optional<bool>(false)}) {
        SCOPED_TRACE(stored ? "written false" : "never written");
        if (stored) defaults->setBool(*stored, AppSettings::kIsNeedToAttachProfileReportKey);
        // Declared before the dialog, so it is destroyed after it: the callback set below holds a
        // reference to this list.
        std::vector<Draft> drafts;
        auto dialog = VXSupportDialogFactory::generateSupportDialog();
        // Works on a copy and sets it back, so the application's other values stay as the factory
        // made them and only the sending is replaced.
        auto c = *dialog->configurator();
        c.createEmail = [&](const std::string& s, const std::string& m, bool a,
                            const VXSupportDialogWC::Configurator::EmailOutcome& outcome) {
            drafts.push_back({s, m, a});
            // The outcome is reported inside the call, so the draft can be checked right after the
            // signal without waiting.
            outcome(std::nullopt);
        };
        dialog->setConfigurator(c);
        QTest::keyClicks(dialog->messageTextView(), "The scan stops at 40 %");

        emit dialog->sendButton()->actionSent();
        ASSERT_EQ(drafts.size(), 1u);
        EXPECT_EQ(drafts[0].subject, "");
        EXPECT_EQ(drafts[0].message, "The scan stops at 40 %");
        // With nothing stored the flag must arrive as true; with false stored it must arrive as
        // false.
        EXPECT_EQ(drafts[0].attach, stored.value_or(true));
    }
    // The second round stored false, which later tests in this process would otherwise read.
    defaults->removeObjectForKey(AppSettings::kIsNeedToAttachProfileReportKey);
}

TEST(VXSupportDialogFactoryTest, TheApplicationsDialogHidesTheBoxDrawsNoBorderAndOpensThePromotionManagersDraft) {
    // This test keeps the dialog's real createEmail, so the recorder is what stops a mail program
    // from being started.
    ScopedLauncher launcher;
    auto dialog = VXSupportDialogFactory::generateSupportDialog();
    const auto& c = *dialog->configurator();
    EXPECT_EQ(c.emailCustomSubject, std::string());
    EXPECT_EQ(c.defaultAppName, PromoManager::getAppName());
    EXPECT_EQ(dialog->window()->windowTitle().toStdString(), PromoManager::getAppName() + " Support");
    EXPECT_TRUE(dialog->attachmentCheckbox()->isHidden());
    EXPECT_FALSE(dialog->textViewBGView()->borderColor());
    EXPECT_FALSE(dialog->onUserAction());
    // The cast gives null for a scroll bar of another class, hence the assertion before its colour
    // is read.
    auto* scroller = qobject_cast<VXSupportDialogScroller*>(dialog->messageTextView()->verticalScrollBar());
    ASSERT_NE(scroller, nullptr);
    EXPECT_EQ(scroller->knobColor(), Color(0.5, 0.5, 0.5, 0.5)) << "the scrollers keep their own colours";
    EXPECT_NE(dialog->installedBackgroundView(), nullptr);

    QTest::keyClicks(dialog->messageTextView(), "Hello");
    emit dialog->sendButton()->actionSent();
    ASSERT_EQ(launcher.launcher->spawned.size(), 1u) << "one draft through the mail program";
    const std::vector<std::string>& argv = launcher.launcher->spawned[0];
    ASSERT_FALSE(argv.empty());
    EXPECT_EQ(argv[0], "xdg-email");
    // The text is the argument after "--body". Both assertions are needed before body[1] is read:
    // one for a missing option, one for an option that ends the list.
    const auto body = std::find(argv.begin(), argv.end(), "--body");
    ASSERT_NE(body, argv.end());
    ASSERT_NE(body + 1, argv.end());
    // rfind with position 0 is a test for a prefix: the body must begin with the typed text, and
    // whatever follows it is left open.
    EXPECT_EQ(body[1].rfind("Hello", 0), 0u) << body[1];
}

// Draws the dialog in each look, first empty and then with a text of several lines, and fails only
// if a picture cannot be saved.
TEST(VXSupportDialogFactoryTest, PicturesEmptyAndTypedIn) {
    for (const auto& look : kScreenshotLooks) {
        ScopedScreenshotLook current(look.appearance);
        auto dialog = VXSupportDialogFactory::generateSupportDialog();
        QWidget& window = *dialog->window();
        // Lets pending layout and style events run, so that the picture shows the settled window.
        QApplication::processEvents();
        EXPECT_TRUE(saveScreenshot(renderAt(window, 2), "support-dialog-empty", look.suffix));
        dialog->messageTextView()->setPlainText(
            "The scan of my external disk stops at about 40 % and the window no longer answers.\n\n"
            "It happens every time since yesterday.");
        QApplication::processEvents();
        EXPECT_TRUE(saveScreenshot(renderAt(window, 2), "support-dialog-typed", look.suffix));
    }
}

// The send button's title against its plate, as shown and under the pointer, in both looks.
TEST(VXSupportDialogFactoryTest, TheSendButtonCanBeReadInBothLooks) {
    for (const auto& look : kScreenshotLooks) {
        SCOPED_TRACE(look.suffix);
        ScopedScreenshotLook current(look.appearance);
        auto dialog = VXSupportDialogFactory::generateSupportDialog();
        QWidget& window = *dialog->window();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // The plain state has to come first: hovering moves the pointer onto the button, and
        // nothing here moves it away again. The string also becomes part of the picture's name.
        for (const char* state : {"", "-hover"}) {
            if (*state) testsupport::hover(dialog->sendButton());
            QApplication::processEvents();
            const QImage picture = renderAt(window, 2);
            EXPECT_TRUE(saveScreenshot(picture, QStringLiteral("support-dialog-send") + state, look.suffix));
            const auto findings = button_readability::judgeButtons(&window, picture);
            // Guards against an empty success: if the send button were not found or its contrast
            // not measured, the list of unreadable buttons below could be empty all the same.
            const bool judged = std::any_of(findings.begin(), findings.end(), [](const auto& f) {
                return f.title == "Preview and Send" && f.contrast > 0;
            });
            EXPECT_TRUE(judged) << state;
            EXPECT_EQ(button_readability::unreadable(findings), std::vector<std::string>{}) << state;
        }
    }
}

// With no mail program on the desktop, Send keeps the window and what was typed, and the alert
// over it says why and copies the text.
TEST(VXSupportDialogFactoryTest, WithoutAMailProgramTheTypedTextStaysAndCanBeCopied) {
    platform::QtRunLoopAttachment mainQueue;
    VXAlertsManager::shared().setStyles(alert_test::lookFor(Appearance::light));
    testsupport::TempDir dir;
    dir.write("bin/xdg-email", "#!/bin/sh\necho 'xdg-email: no method available' >&2\nexit 3\n");
    // The file has to be executable, or the search through PATH would not start it.
    std::filesystem::permissions(dir.path() / "bin/xdg-email", std::filesystem::perms::owner_all);
    const char* pathBefore = std::getenv("PATH");
    // Copied into a string because the pointer from getenv may no longer be valid once setenv has
    // changed the variable.
    const std::string savedPath = pathBefore ? pathBefore : "";
    setenv("PATH", (dir.str() + "/bin").c_str(), 1);
    // A known text on the clipboard, so that the last check cannot pass on something left there
    // earlier.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));

    auto dialog = VXSupportDialogFactory::generateSupportDialog();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog->window()));
    testsupport::keyClicks(dialog->messageTextView(), QStringLiteral("The scan stops at 40 %"));
    testsupport::click(dialog->sendButton());
    using alert_test::shownAlert;
    // The result is kept instead of asserted at once, so PATH is restored before a failure can
    // leave the test.
    const bool told = QTest::qWaitFor([&] { return shownAlert() != nullptr; }, 10000);
    setenv("PATH", savedPath.c_str(), 1);
    ASSERT_TRUE(told) << "the user is told";
    EXPECT_TRUE(dialog->window()->isVisible());
    EXPECT_EQ(dialog->messageTextView()->toPlainText(), "The scan stops at 40 %");
    const std::shared_ptr<VXAlert> alert = shownAlert();
    EXPECT_EQ(alert->messageText(), "The e-mail could not be written");
    const std::string why = alert->customAlertWindow().informativeTextLabel->attributedString().string();
    EXPECT_NE(why.find("No mail program is set up to write to " + MailDraftSender::supportAddress()), std::string::npos) << why;
    EXPECT_LE(alert->window()->width(), dialog->window()->width()) << "the sheet stays within the window";
    EXPECT_TRUE(saveScreenshot(alert_test::pictureWithSheet(*dialog->window(), alert->customAlertWindow()),
                               "support-dialog-no-mail-program"));
    // The alert's second button is the one that copies the typed text; the clipboard is read only
    // after the alert has gone.
    testsupport::click(alert->customAlertWindow().secondButton.data());
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownAlert() == nullptr; }, 5000));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "The scan stops at 40 %");
    EXPECT_TRUE(dialog->window()->isVisible());
    VXAlertsManager::shared().resetStylesForTesting();
}

// Counts the factory's calls through opening, closing and reopening. One call in all, an unchanged
// window pointer and the surviving text together show that the dialog is kept, not rebuilt.
TEST(SupportDialogWindowPresenterTest, TwoShowWindowCallsMakeOneDialogAndShowTheSameWindowAgain) {
    int made = 0;
    SupportDialogWindowPresenter presenter([&] {
        ++made;
        return std::make_unique<VXSupportDialogWC>();
    });
    ASSERT_NE(presenter.vc(), nullptr);
    QWidget* window = presenter.vc()->window();
    // The accessibility identifier set by the presenter's constructor can be read back as the
    // object name.
    EXPECT_EQ(window->objectName(), "contactUs.window");
    presenter.showWindow();
    presenter.showWindow();
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(window->isVisible());

    QTest::keyClicks(presenter.vc()->messageTextView(), "kept");
    presenter.vc()->closeWindow();
    // Confirms that the window really was closed; otherwise the check after the next showWindow
    // would prove nothing.
    ASSERT_FALSE(window->isVisible());
    presenter.showWindow();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(presenter.vc()->window(), window);
    EXPECT_EQ(presenter.vc()->messageTextView()->toPlainText(), "kept");
    EXPECT_EQ(made, 1);

    // A factory may answer with null: showWindow must then return quietly, and vc() stays null.
    SupportDialogWindowPresenter none([] { return std::unique_ptr<VXSupportDialogWC>(); });
    none.showWindow();
    EXPECT_EQ(none.vc(), nullptr);
}

// Gives the cover a watchdog of its own and services that only count or record, so the tests can
// call the installed hooks directly without a hang, a restart or an e-mail.
class CoverTest : public ::testing::Test {
protected:
    CoverTest() {
        LimitedTimePerformerController::Options options;
        // The watchdog is given a plain pointer. The manager is declared before it, so it is
        // already built here and is destroyed later.
        options.manager = &manager;
        options.cloudFolders = std::vector<std::string>{};
        watchdog = LimitedTimePerformerController::create(options);
    }

    // The services capture the fixture, so the hooks must not be called after it is gone. The
    // empty endForRelaunch is filled with the real one, which ends the program, but only the
    // default relaunch calls it and that is replaced here.
    std::shared_ptr<LimitedTimePerformerControllerObjcCover> makeCover() {
        return LimitedTimePerformerControllerObjcCover::create(
            {.watchdog = watchdog.get(),
             .relaunch = [this] { ++relaunches; },
             .createEmail = [this](const std::string& type, const std::string& body) { emails.push_back({type, body}); },
             .mainWindow = [this] { return &mainWindow; },
             .endForRelaunch = {}});
    }

    static LimitedTimePerformerManager::Options unchecked() {
        LimitedTimePerformerManager::Options options;
        // Set through a helper because the manager receives its options in its member initialiser.
        options.startChecking = false;
        return options;
    }

    LimitedTimePerformerManager manager{unchecked()};
    std::shared_ptr<LimitedTimePerformerController> watchdog;
    int relaunches = 0;
    std::vector<std::pair<std::string, std::string>> emails;
    // Never shown; the tests only compare its address.
    QWidget mainWindow;
};

TEST_F(CoverTest, AHangReportIsAFreezesDraftOfTheTextUnchangedAndARestartRelaunches) {
    auto cover = makeCover();
    // The ampersand, the line break and the tab would be altered by a step that escapes or trims
    // the text, so equality shows that the report passes through untouched.
    const std::string report = "Stuck: /media/nas/Photos & more\n\tsince 12:00";
    watchdog->createEmail()(report);
    ASSERT_EQ(emails.size(), 1u);
    EXPECT_EQ(emails[0].first, "Freezes");
    EXPECT_EQ(emails[0].second, report);
    watchdog->relaunchBlock()();
    EXPECT_EQ(relaunches, 1);
}

// Goes through the hook's cases in turn: no block, a block with a window, a block answering null,
// and a cover that no longer exists. A null answer must not be mistaken for a missing block.
TEST_F(CoverTest, TheAlertsWindowIsTheBlocksAnswerEvenNoneElseTheMainWindow) {
    auto cover = makeCover();
    EXPECT_EQ(watchdog->getWindowForAlert()(), &mainWindow) << "no block";
    QWidget other;
    cover->setWindow([&] { return &other; });
    EXPECT_EQ(watchdog->getWindowForAlert()(), &other);
    cover->setWindow([] { return static_cast<QWidget*>(nullptr); });
    EXPECT_EQ(watchdog->getWindowForAlert()(), nullptr) << "a block giving none gives none";
    // This is the last strong reference, since the hook holds a weak one. The cover is destroyed
    // and the block with it, yet the hook can still be called.
    cover.reset();
    EXPECT_EQ(watchdog->getWindowForAlert()(), &mainWindow) << "the cover is gone";
}

TEST(CoverRelaunchTest, TheBundlesHelperStartsWithThisProcesssIdentifier) {
    ScopedLauncher launcher;
    ASSERT_TRUE(LimitedTimePerformerControllerObjcCover::relaunchWithBundleHelper());
    ASSERT_EQ(launcher.launcher->spawned.size(), 1u);
    const auto& argv = launcher.launcher->spawned[0];
    ASSERT_EQ(argv.size(), 3u);
    // The helper must come from the bundle's Resources folder by its full path, not from a search
    // through PATH.
    EXPECT_EQ(argv[0], std::string(ORDWELL_BUNDLE_DIR) + "/Contents/Resources/relaunch");
    EXPECT_EQ(argv[1], std::to_string(::getpid()));
    EXPECT_EQ(argv[2], LimitedTimePerformerControllerObjcCover::instanceName());

    // The helper is found this time but its start is refused, so the attempt is recorded and the
    // count rises to two.
    launcher.launcher->answers = false;
    EXPECT_FALSE(LimitedTimePerformerControllerObjcCover::relaunchWithBundleHelper());
    testsupport::TempDir empty;
    // An empty folder serves as the bundle: the lookup fails before the launcher is reached, which
    // is why the count below is still two.
    platform::Bundle::setMainForTesting(empty.str());
    EXPECT_FALSE(LimitedTimePerformerControllerObjcCover::relaunchWithBundleHelper()) << "no helper";
    EXPECT_EQ(launcher.launcher->spawned.size(), 2u);
    // The main bundle is shared by the whole process, so it is put back for the tests that follow.
    platform::Bundle::setMainForTesting(ORDWELL_BUNDLE_DIR);
}

// Leaves relaunch empty so that the cover builds its default from the given endForRelaunch, which
// here only counts. The first restart starts the helper and raises ends to 1; the second is
// refused and ends stays at 1.
TEST(CoverRelaunchTest, TheRestartEndsTheProgramOnlyOnceTheHelperRuns) {
    ScopedLauncher launcher;
    LimitedTimePerformerManager::Options options;
    options.startChecking = false;
    // Declared before the watchdog, which holds a pointer to it, and therefore destroyed after it.
    LimitedTimePerformerManager manager(options);
    LimitedTimePerformerController::Options controllerOptions;
    controllerOptions.manager = &manager;
    controllerOptions.cloudFolders = std::vector<std::string>{};
    auto watchdog = LimitedTimePerformerController::create(controllerOptions);
    int ends = 0;
    auto cover = LimitedTimePerformerControllerObjcCover::create(
        {.watchdog = watchdog.get(), .relaunch = {}, .createEmail = {}, .mainWindow = {},
         .endForRelaunch = [&] { ++ends; }});
    watchdog->relaunchBlock()();
    EXPECT_EQ(launcher.launcher->spawned.size(), 1u);
    EXPECT_EQ(ends, 1);
    // A helper that does not start leaves the program as it is: nothing waits to fire later.
    launcher.launcher->answers = false;
    watchdog->relaunchBlock()();
    EXPECT_EQ(ends, 1);
}

// The forced end would take the test program with it, so the sequence runs in a child process and
// is judged by its exit status.
TEST(CoverRelaunchDeathTest, TheEndForARelaunchReleasesTheNameHidesTheWindowsAndEndsDespiteAHeldThread) {
    // In this style the child starts the test program afresh instead of going on from a bare fork,
    // which would carry over only the calling thread.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The instance name is the user's: on the shared session bus a program that another test
    // started may hold it, so the child gets a bus of its own. The child runs this body again and
    // keeps the parent's bus, since a daemon of its own would outlive its _exit.
    const char* const kChildsBus = "ORDWELL_TEST_CHILDS_BUS";
    // Lives at function scope so that the parent's bus is still running while the child uses it.
    std::optional<platform_test::PrivateSessionBus> privateBus;
    const QByteArray sharedBus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    // The variable tells the two processes apart: the parent finds it unset, starts the bus and
    // sets it; the child inherits it together with the bus address and skips this block.
    if (!qEnvironmentVariableIsSet(kChildsBus)) {
        privateBus.emplace();
        // Skips before the environment is changed, so there is nothing to put back.
        if (!privateBus->ok()) GTEST_SKIP() << "no dbus-daemon";
        qputenv("DBUS_SESSION_BUS_ADDRESS", privateBus->address().toUtf8());
        qputenv(kChildsBus, "1");
    }
    // Each failure has its own status: 3 the name could not be taken, 4 it is still registered, 5
    // the window is still visible, 6 the held thread ran out. The hour of sleep keeps 6 far away,
    // so 0 comes from the forced end after two seconds.
    EXPECT_EXIT(
        {
            QDBusConnection bus = QDBusConnection::sessionBus();
            const QString name = QString::fromStdString(LimitedTimePerformerControllerObjcCover::instanceName());
            if (!bus.registerService(name)) ::_exit(3);
            QWidget window;
            window.show();
            LimitedTimePerformerControllerObjcCover::endProgramForRelaunch();
            if (bus.interface()->isServiceRegistered(name).value()) ::_exit(4);
            if (window.isVisible()) ::_exit(5);
            QCoreApplication::exec();
            // As a thread the kernel holds inside a call would keep the end waiting.
            std::thread([] { std::this_thread::sleep_for(std::chrono::hours(1)); }).join();
            ::_exit(6);
        },
        testing::ExitedWithCode(0), "");
    // Later tests in this process use the shared bus again, and the private one stops when the
    // function returns.
    qputenv("DBUS_SESSION_BUS_ADDRESS", sharedBus);
    qunsetenv(kChildsBus);
}

