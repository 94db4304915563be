// The window of the maker's other tools at launch: each launch is a program of its own (a child
// process) over one home, so the launch counts, the consent and a kept tools page carry over from
// one launch to the next as they do for a user.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QRect>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/launch/launch_test_support.h"
#include "promotion/VXCocoaPromo/windows/ambry_dialog_wc.h"
#include "promotion/manager/promo_manager_test_support.h"
#include "testsupport/screenshot.h"

namespace {

constexpr const char* kHomeVariable = "ORDWELL_TOOLS_LAUNCH_HOME";
constexpr const char* kContentVariable = "ORDWELL_TOOLS_LAUNCH_CONTENT";
constexpr const char* kResultMark = "tools-at-launch:";

// One launch, in the child: over the shared home, with a downloaded tools page when asked.
class ToolsLaunchChild : public launchtest::LaunchOnMachine {};

TEST_F(ToolsLaunchChild, DISABLED_Launch) {
    const char* shared = std::getenv(kHomeVariable);
    ASSERT_TRUE(shared);
    testsupport::ScopedEnv config("XDG_CONFIG_HOME", std::string(shared) + "/config");
    platform::UserDefaults::resetForTesting();
    testsupport::TempDir cache;
    if (std::getenv(kContentVariable)) promo_testing::keepDownloadedToolsPage(cache, 1);

    launchApp({});
    // The tools window is due once the after-consent steps ran, on a later pass of the queue.
    launchtest::pump(1.5);
    AmbryDialogWC& tools = AmbryDialogWC::sharedController();
    const bool shown = tools.isWindowLoaded() && tools.window()->isVisible();
    const QRect at = shown ? tools.window()->frameGeometry() : QRect();
    const QRect main = window().frameGeometry();
    if (shown) {
        EXPECT_TRUE(saveScreenshot(tools.window()->grab().toImage(), QStringLiteral("launch/tools_window")));
    }
    std::printf("%s %d %d %d %d %d %d %d %d %d\n", kResultMark, shown ? 1 : 0, at.x(), at.y(), at.width(), at.height(),
                main.x(), main.y(), main.width(), main.height());
    std::fflush(stdout);
}

struct Launch {
    bool ran = false;
    bool shown = false;
    QRect tools;
    QRect main;
    std::string output;
};

Launch launchOnce(const std::string& home, bool content) {
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kHomeVariable), QString::fromStdString(home));
    if (content) environment.insert(QString::fromLatin1(kContentVariable), QStringLiteral("1"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_also_run_disabled_tests"),
                                                           QStringLiteral("--gtest_filter=ToolsLaunchChild.DISABLED_Launch")});
    Launch launch;
    if (!child.waitForStarted(10000) || !child.waitForFinished(120000)) {
        child.kill();
        child.waitForFinished(5000);
    }
    launch.output = child.readAll().toStdString();
    const std::size_t at = launch.output.find(kResultMark);
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0 || at == std::string::npos) return launch;
    int shown = 0, tx = 0, ty = 0, tw = 0, th = 0, mx = 0, my = 0, mw = 0, mh = 0;
    const std::string format = std::string(kResultMark) + " %d %d %d %d %d %d %d %d %d";
    launch.ran = std::sscanf(launch.output.c_str() + at, format.c_str(), &shown, &tx, &ty, &tw, &th, &mx, &my, &mw, &mh) == 9;
    launch.shown = shown == 1;
    launch.tools = QRect(tx, ty, tw, th);
    launch.main = QRect(mx, my, mw, mh);
    return launch;
}

// Due from the second launch after consent, only with a downloaded page, and once.
TEST(ToolsWindowAtLaunch, ShownOnceAtTheSecondLaunchOverTheMainWindowAndOnlyWithADownloadedPage) {
    struct Case {
        const char* what;
        bool content;
        std::vector<bool> shownAtLaunch;
    };
    const Case cases[] = {
        {"nothing downloaded: the shipped page only", false, {false, false, false}},
        {"a downloaded page", true, {false, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TempDir home("ordwell-tools-launch");
        testsupport::storeConsent(home.path() / "config");
        for (std::size_t n = 0; n < c.shownAtLaunch.size(); ++n) {
            SCOPED_TRACE("launch " + std::to_string(n + 1));
            const Launch launch = launchOnce(home.str(), c.content);
            ASSERT_TRUE(launch.ran) << launch.output;
            EXPECT_EQ(launch.shown, c.shownAtLaunch[n]);
            if (!launch.shown) continue;
            EXPECT_TRUE(launch.main.contains(launch.tools)) << "over the main window";
            EXPECT_LE((launch.tools.center() - launch.main.center()).manhattanLength(), 2) << "centred on it";
        }
    }
}

}  // namespace
