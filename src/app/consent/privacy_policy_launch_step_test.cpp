// The consent step of the launch over the real main window: a first launch, Quit, Accept, a later
// launch (in this process and in two child processes), and defaults that cannot be read.

#include "app/consent/privacy_policy_launch_step.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "VXCocoaPackage/bundle/package_bundle_test_support.h"
#include "VXCocoaPackage/painted/render_test_support.h"
#include "VXCommonCocoaControls/consent/privacy_policy_buttons.h"
#include "analytics/settings/improvement_program_settings.h"
#include "analytics/settings/privacy_policy_consent.h"
#include "app/consent/consent_app_test_support.h"
#include "foundation/appearance.h"
#include "app/consent/privacy_policy_window_presenter_impl.h"
#include "app/window/main_window.h"
#include "testsupport/screenshot.h"
#include "testsupport/stored_consent.h"

namespace {

namespace fs = std::filesystem;

// The main window's buttons come from the built application.
[[maybe_unused]] testing::Environment* const kPackageEnvironment =
    testing::AddGlobalTestEnvironment(new BuiltPackageBundleEnvironment(ORDWELL_BUNDLE_DIR));

// "<accept|expectMain>:<config home>" for the child process.
constexpr const char* kChild = "ORDWELL_CONSENT_CHILD";

// Counts the times a window is shown.
class ShowCounter : public QObject {
public:
    // The filter only watches: it returns false, so the window still handles its own events.
    explicit ShowCounter(QWidget& window) { window.installEventFilter(this); }
    int shows = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show) ++shows;
        return false;
    }
};

std::vector<QWidget*> visibleWindows() {
    std::vector<QWidget*> windows;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible()) windows.push_back(w);
    }
    return windows;
}

// What the step reports, and what the accept hook saw when it ran.
struct Launch {
    // Members are destroyed in reverse order: the step goes first, while the counters its
    // callbacks write to and the main window it was given still exist.
    MainWindow main;
    ShowCounter counter{main};
    int completions = 0;
    int hookCalls = 0;
    bool consentStoredAtHook = false;
    // Empty until the hook runs, which tells "not called" from "called with the box off".
    std::optional<bool> participatingAtHook;
    PrivacyPolicyLaunchStep step{[this] {
        ++hookCalls;
        consentStoredAtHook = isUserAcceptedPrivacyPolicy();
        participatingAtHook = ImprovementProgramSettings::shared()->isParticipating();
    }};

    void start() {
        step.showPrivacyPolicyWindowWithCompletion(&main, [this] { ++completions; });
    }
    // Dereferences the presenter, so call it only while the consent window is up; before start()
    // and after the completion there is none.
    VXPrivacyPolicyWC& consent() { return step.presenter()->privacyPolicyWC(); }
};

// Defaults read back from the files, as a new process would.
std::shared_ptr<platform::UserDefaults> readAfresh() {
    platform::UserDefaults::resetForTesting();
    return platform::UserDefaults::standard();
}

fs::path standardDefaultsFile(const fs::path& configHome) {
    return configHome / "com.velmora.ordwell" / "com.velmora.ordwell.plist";
}

class PrivacyPolicyLaunch : public ConsentAppTest {};

// The screen as the user sees it: every visible window where it stands, on a plain desktop.
QImage screenPicture() {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Twice the pixels with a device pixel ratio of 2: an 800x600 screen gives a 1600x1200 image,
    // while the painter below still works in screen coordinates.
    QImage picture(screen.size() * 2, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(2);
    picture.fill(QColor(0x5A, 0x6B, 0x7C));
    QPainter painter(&picture);
    for (QWidget* window : visibleWindows()) painter.drawImage(window->frameGeometry().topLeft(), renderAt(*window, 2));
    return picture;
}

TEST_F(PrivacyPolicyLaunch, AFirstLaunchShowsOnlyTheConsentWindow) {
    for (const auto& look : kScreenshotLooks) {
        ScopedScreenshotLook current(look.appearance);
        // A new launch for each look. Nothing is accepted here, so the second round is a first
        // launch as well.
        Launch launch;
        launch.start();
        ASSERT_NE(launch.step.presenter(), nullptr);
        QWidget* consent = launch.consent().window();
        EXPECT_EQ(visibleWindows(), std::vector<QWidget*>{consent});
        EXPECT_FALSE(launch.main.isVisible());
        // The windows are compared right after start(), but the picture needs a window that is
        // really on screen and has handled its pending events.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(consent));
        QApplication::processEvents();
        EXPECT_TRUE(saveScreenshot(screenPicture(), "first-launch", look.suffix));
    }
}

TEST_F(PrivacyPolicyLaunch, QuitEndsTheEventLoopWithZeroAndTheMainWindowNeverShows) {
    // Quit, or the window manager closing the frameless window, which is no way to accept.
    for (const bool byButton : {true, false}) {
        SCOPED_TRACE(byButton ? "the Quit button" : "closed by the window manager");
        // The step of the last round is gone by now, so a close check it left in the queue finds
        // its alive flag expired and cannot end this round's loop.
        Launch launch;
        launch.start();
        // Queued rather than called at once: exit() has no effect before exec() has started, so
        // the decision must come from inside the loop.
        QTimer::singleShot(0, [&] {
            if (byButton) {
                QTest::mouseClick(launch.consent().quitButton(), Qt::LeftButton);
            } else {
                launch.consent().window()->close();
            }
        });
        QTimer guard;  // never waits for ever
        guard.setSingleShot(true);
        // A status other than 0 keeps a timeout from passing for a real Quit in the check below.
        QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
        guard.start(20000);
        EXPECT_EQ(QApplication::exec(), 0);
        // Counts show events instead of asking isVisible(), so a window that came up briefly and
        // was hidden again would be caught too.
        EXPECT_EQ(launch.counter.shows, 0) << "the main window never showed";
        EXPECT_EQ(launch.completions, 0);
        EXPECT_EQ(launch.hookCalls, 0);
        // Read back from the files, which also proves that the next round starts without consent.
        EXPECT_FALSE(isUserAcceptedPrivacyPolicy(*readAfresh()));
    }
}

TEST_F(PrivacyPolicyLaunch, AcceptStoresTheChoiceTellsTheHookThenShowsTheMainWindow) {
    for (const bool box : {true, false}) {
        SCOPED_TRACE(box ? "box on" : "box off");
        // A fresh home for each round: the consent stored with the box on would otherwise make the
        // second round skip the consent window.
        testsupport::ScopedHome home;
        platform::UserDefaults::resetForTesting();
        Launch launch;
        launch.start();
        // A QPointer turns null when the widget is deleted, which is how the check below can tell
        // that the window is gone and not merely hidden.
        QPointer<QWidget> consent = launch.consent().window();
        setImprovementBox(launch.consent(), box);
        QTest::mouseClick(launch.consent().acceptButton(), Qt::LeftButton);

        // No event loop has run since the click returned, so these checks prove that storing, the
        // hook and showing the main window all happen within the click.
        EXPECT_EQ(launch.hookCalls, 1);
        EXPECT_TRUE(launch.consentStoredAtHook);
        EXPECT_EQ(launch.participatingAtHook, box);
        EXPECT_TRUE(launch.main.isVisible());
        // The completion waits for the next turn, so the loop has to run before it can be seen.
        ASSERT_TRUE(QTest::qWaitFor([&] { return launch.completions == 1; }));
        EXPECT_EQ(launch.step.presenter(), nullptr) << "dropped";
        EXPECT_TRUE(consent.isNull());
        EXPECT_EQ(visibleWindows(), std::vector<QWidget*>{&launch.main});
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &launch.main; }));

        const auto stored = readAfresh();
        EXPECT_TRUE(isUserAcceptedPrivacyPolicy(*stored));
        EXPECT_EQ(ImprovementProgramSettings(stored).isParticipating(), box);
        // Leaves time for a second completion or hook call, such as one from the close check, to
        // show itself in the counts below.
        QTest::qWait(20);
        EXPECT_EQ(launch.completions, 1);
        EXPECT_EQ(launch.hookCalls, 1);
    }
}

TEST_F(PrivacyPolicyLaunch, StoredConsentShowsTheMainWindowAtOnce) {
    testsupport::storeConsent();
    // Forces the defaults to be loaded anew, so the launch sees the consent as a later process
    // would.
    platform::UserDefaults::resetForTesting();
    Launch launch;
    launch.start();
    EXPECT_EQ(launch.step.presenter(), nullptr);
    // Checked before the loop runs: the main window is shown by start() itself, and only the
    // completion is deferred.
    EXPECT_TRUE(launch.main.isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return launch.completions == 1; }));
    QTest::qWait(20);
    EXPECT_EQ(launch.completions, 1) << "once";
    // The hook belongs to a new acceptance; consent that was already stored goes past onDecision.
    EXPECT_EQ(launch.hookCalls, 0);
    EXPECT_EQ(visibleWindows(), std::vector<QWidget*>{&launch.main});
}

TEST_F(PrivacyPolicyLaunch, UnreadableConsentAsksAgainAndLosesNothingElse) {
    struct Case {
        const char* name;
        std::string contents;
    };
    const std::string header =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
        "<key>KeptSetting</key><string>kept</string>\n";
    // One file that breaks off inside a key, and two that parse but hold the consent under the
    // wrong type. Neither the text "YES" nor a list containing true may count as acceptance.
    for (const Case& c : {Case{"corrupt file", "<plist><dict><key>PrivacyPolicyWindow_"},
                          Case{"a text", header + "<key>PrivacyPolicyWindow_UserAcceptedPrivacyPolicy</key>"
                                                  "<string>YES</string>\n</dict>\n</plist>\n"},
                          Case{"a list", header + "<key>PrivacyPolicyWindow_UserAcceptedPrivacyPolicy</key>"
                                                  "<array><true/></array>\n</dict>\n</plist>\n"}}) {
        SCOPED_TRACE(c.name);
        testsupport::ScopedHome home;
        const fs::path file = standardDefaultsFile(home.configHome());
        fs::create_directories(file.parent_path());
        fs::permissions(file.parent_path(), fs::perms::owner_all);
        // The temporary stream closes at the end of the statement, so the contents are on disk
        // before the defaults are reset and read.
        std::ofstream(file) << c.contents;
        // Another domain beside it keeps its settings.
        std::ofstream(file.parent_path() / "com.velmora.Common.plist") << header + "</dict>\n</plist>\n";
        platform::UserDefaults::resetForTesting();

        Launch launch;
        launch.start();
        ASSERT_NE(launch.step.presenter(), nullptr) << "asked again";
        EXPECT_FALSE(launch.main.isVisible());
        QTest::mouseClick(launch.consent().acceptButton(), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return launch.completions == 1; }));

        const auto stored = readAfresh();
        EXPECT_TRUE(isUserAcceptedPrivacyPolicy(*stored));
        // A damaged standard domain, and the writing of the new consent, must leave the
        // neighbouring domain as it was.
        EXPECT_EQ(platform::UserDefaults::suite("com.velmora.Common")->stringForKey("KeptSetting"), "kept");
        std::vector<fs::path> aside;
        for (const auto& entry : fs::directory_iterator(file.parent_path())) {
            if (entry.path().filename().string().find(".corrupt-") != std::string::npos) aside.push_back(entry.path());
        }
        // Only the cut-off file lacks KeptSetting, so this tells it from the two that parse. Those
        // must stay in place and keep their other setting when the consent is replaced.
        if (c.contents.find("KeptSetting") == std::string::npos) {
            ASSERT_EQ(aside.size(), 1u) << "the corrupt file is kept aside";
            // The copy must hold the very bytes that could not be read, so nothing in it is lost.
            EXPECT_EQ(testsupport::readFile(aside[0]), c.contents);
        } else {
            EXPECT_TRUE(aside.empty());
            EXPECT_EQ(stored->stringForKey("KeptSetting"), "kept");
        }
    }
}

// Run only as a child process by the test below: one launch of the application's step, over the
// defaults in the folder the parent gives.
TEST(PrivacyPolicyLaunchChild, Launches) {
    const char* child = std::getenv(kChild);
    if (!child) GTEST_SKIP() << "run by TwoProcessesAcceptThenGoStraightToTheMainWindow";
    const std::string value = child;
    // Splits at the first colon only: "accept:/tmp/x" gives the action "accept" and the folder
    // "/tmp/x", and a folder with a colon in its name stays whole.
    const std::string action = value.substr(0, value.find(':'));
    // Set before the reset and the first launch, so the defaults are looked up in the parent's
    // folder.
    testsupport::ScopedEnv configHome("XDG_CONFIG_HOME", value.substr(value.find(':') + 1));
    platform::UserDefaults::resetForTesting();
    platform::QtRunLoopAttachment attachment;
    Launch launch;
    launch.start();
    if (action == "accept") {
        ASSERT_NE(launch.step.presenter(), nullptr);
        EXPECT_FALSE(launch.main.isVisible());
        setImprovementBox(launch.consent(), true);
        QTest::mouseClick(launch.consent().acceptButton(), Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([&] { return launch.completions == 1; }));
    } else {
        // This process has accepted nothing itself, so the missing consent window shows that the
        // consent came from the files.
        EXPECT_EQ(launch.step.presenter(), nullptr) << "no consent window";
        EXPECT_TRUE(QTest::qWaitFor([&] { return launch.completions == 1; }));
    }
    EXPECT_TRUE(launch.main.isVisible());
    EXPECT_EQ(visibleWindows(), std::vector<QWidget*>{&launch.main});
}

TEST_F(PrivacyPolicyLaunch, TwoProcessesAcceptThenGoStraightToTheMainWindow) {
    // The link names the running test program, so the children are the same build as the parent.
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    const std::string config = home_.configHome().string();
    const std::string test = "PrivacyPolicyLaunchChild.Launches";
    // The order matters: the first child stores the consent that the second one expects to find.
    // Each argument is an environment assignment, with the action and the folder after the equals
    // sign.
    ASSERT_EQ(testsupport::runTestInChildProcess(self, test, std::string(kChild) + "=accept:" + config), 0);
    ASSERT_EQ(testsupport::runTestInChildProcess(self, test, std::string(kChild) + "=expectMain:" + config), 0);
    // The children wrote the files, so the parent drops whatever defaults it holds and reads them
    // again.
    const auto stored = readAfresh();
    EXPECT_TRUE(isUserAcceptedPrivacyPolicy(*stored));
    EXPECT_TRUE(ImprovementProgramSettings(stored).isParticipating());
}

}  // namespace
