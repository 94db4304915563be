// The window of the maker's other tools at launch: each launch is a program of its own (a child
// process) over one home, so the launch counts, the consent and a kept tools page carry over from
// one launch to the next as they do for a user.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QRect>
#include <QScreen>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/launch/launch_test_support.h"
#include "promotion/VXCocoaPromo/windows/ambry_dialog_wc.h"
#include "promotion/manager/promo_manager_test_support.h"
#include "testsupport/screenshot.h"

namespace {

constexpr const char* kHomeVariable = "ORDWELL_TOOLS_LAUNCH_HOME";
constexpr const char* kContentVariable = "ORDWELL_TOOLS_LAUNCH_CONTENT";
constexpr const char* kResultMark = "tools-at-launch:";

QString rectText(const QRect& r) { return QStringLiteral("%1 %2 %3 %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()); }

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
    if (shown) {
        EXPECT_TRUE(saveScreenshot(tools.window()->grab().toImage(), QStringLiteral("launch/tools_window")));
    }
    const std::string page = shown ? std::filesystem::path(tools.loadedPagePath()).filename().string() : "-";
    const QString line = QStringLiteral("%1 %2 %3 %4 %5 %6\n")
                             .arg(QString::fromLatin1(kResultMark), shown ? QStringLiteral("1") : QStringLiteral("0"),
                                  rectText(shown ? tools.window()->geometry() : QRect()), rectText(window().geometry()),
                                  rectText(window().screen()->availableGeometry()), QString::fromStdString(page));
    std::fputs(line.toUtf8().constData(), stdout);
    std::fflush(stdout);
}

struct Launch {
    bool ran = false;
    bool shown = false;
    QRect tools;
    QRect main;
    QRect screen;
    std::string page;
    std::string output;
};

Launch launchOnce(const std::string& home, bool content, const std::string& platform) {
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kHomeVariable), QString::fromStdString(home));
    if (content) environment.insert(QString::fromLatin1(kContentVariable), QStringLiteral("1"));
    if (!platform.empty()) environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QString::fromStdString(platform));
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
    int shown = 0, r[12] = {};
    char page[256] = {};
    const std::string format = std::string(kResultMark) + " %d %d %d %d %d %d %d %d %d %d %d %d %d %255s";
    launch.ran = std::sscanf(launch.output.c_str() + at, format.c_str(), &shown, &r[0], &r[1], &r[2], &r[3], &r[4], &r[5],
                             &r[6], &r[7], &r[8], &r[9], &r[10], &r[11], page) == 14;
    launch.shown = shown == 1;
    launch.tools = QRect(r[0], r[1], r[2], r[3]);
    launch.main = QRect(r[4], r[5], r[6], r[7]);
    launch.screen = QRect(r[8], r[9], r[10], r[11]);
    launch.page = page;
    return launch;
}

// Due once, at the second launch after consent, whether a page was downloaded or not, beside
// the main window when the screen has room there, else inside the screen's right edge.
TEST(ToolsWindowAtLaunch, ShownOnceAtTheSecondLaunchBesideTheMainWindowWithTheShippedOrTheDownloadedPage) {
    testsupport::TempDir screens("ordwell-tools-screens");
    // Narrower than the main window (1100) and the tools window with their gap.
    screens.write("narrow.json", R"({"screens": [{"name": "Narrow", "x": 0, "y": 0, "width": 1400, "height": 900,
                                     "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    struct Case {
        const char* what;
        bool content;
        std::string platform;  // empty: the launch tests' wide screen
        const char* page;
        QSize size;
        bool besideMain;
    };
    const Case cases[] = {
        {"nothing downloaded: the shipped page", false, "", "ambry_Site.html", {444, 604}, true},
        {"a downloaded page, on a narrow screen", true, "offscreen:configfile=" + (screens.path() / "narrow.json").string(),
         "ambry.html", {500, 400}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TempDir home("ordwell-tools-launch");
        testsupport::storeConsent(home.path() / "config");
        for (int n = 1; n <= 3; ++n) {
            SCOPED_TRACE("launch " + std::to_string(n));
            const Launch launch = launchOnce(home.str(), c.content, c.platform);
            ASSERT_TRUE(launch.ran) << launch.output;
            ASSERT_EQ(launch.shown, n == 2);
            if (!launch.shown) continue;
            EXPECT_EQ(launch.page, c.page);
            EXPECT_EQ(launch.tools.size(), c.size);
            const int gap = 20;
            const bool room = launch.screen.right() > launch.main.right() + gap + launch.tools.width();
            ASSERT_EQ(room, c.besideMain) << "the case's screen";
            if (room) {
                EXPECT_EQ(launch.tools.left(), launch.main.right() + 1 + gap) << "20 right of the main window";
                EXPECT_EQ(launch.tools.top(), launch.main.top()) << "tops aligned";
            } else {
                EXPECT_EQ(launch.tools.right(), launch.screen.right() - gap) << "20 inside the screen's right edge";
                EXPECT_EQ(launch.tools.top(), std::max(launch.screen.top(), launch.main.top() - gap))
                    << "20 above the main window's top, kept below the screen's";
            }
        }
    }
}

}  // namespace
