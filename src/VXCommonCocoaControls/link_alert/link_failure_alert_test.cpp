/*
 * Clicks a consent window link that cannot be opened and checks the alert that follows: its texts,
 * its buttons and what reaches the clipboard. The fixture makes the alert the workspace's link
 * failure handler and points PATH at a folder of its own, so the outcome hangs on a scripted
 * xdg-open and not on the machine's. Each case opens the window, clicks the link, waits for the
 * alert, presses one button and waits for the alert to go. PATH, the handler, the alert styles and
 * the main bundle are process-wide, so teardown undoes all four.
 */
#include "VXCommonCocoaControls/link_alert/link_failure_alert.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "VXAlert/vx_alert.h"
#include "VXAlert/vx_alert_test_support.h"
#include "VXAlert/vx_alerts_manager.h"
#include "VXCommonCocoaControls/consent/privacy_policy_views.h"
#include "VXCommonCocoaControls/consent/vx_privacy_policy_wc.h"
#include "foundation/appearance.h"
#include "platform/bundle.h"
#include "platform/qt_run_loop.h"
#include "testsupport/temp_home.h"
#include "testsupport/window_events.h"

namespace {

// An alert look, the alert as the link failure handler, and a PATH of the test's.
class LinkFailureAlertTest : public testing::Test {
protected:
    void SetUp() override {
        platform::Bundle::setMainForTesting(ORDWELL_BUNDLE_DIR);
        VXAlertsManager::shared().setStyles(alert_test::lookFor(Appearance::light));
        LinkFailureAlert::install();
        const char* path = std::getenv("PATH");
        // Copied into a string because a later setenv may invalidate what getenv returned; a null
        // result must not reach the string.
        savedPath = path ? path : "";
    }
    void TearDown() override {
        setenv("PATH", savedPath.c_str(), 1);
        VXWorkspace::setLinkFailureHandler({});
        VXAlertsManager::shared().resetStylesForTesting();
        platform::Bundle::restoreMainForTesting();
    }
    // PATH holds only a folder with, when given, an xdg-open running `script`.
    void pathWithOpener(const std::optional<std::string>& script) {
        if (script) {
            // The script's exit status is the whole answer: "exit 3" plays an xdg-open that ends
            // with status 3.
            dir.write("bin/xdg-open", "#!/bin/sh\n" + *script + "\n");
            // Without the execute permission the script could not be run as a program.
            std::filesystem::permissions(dir.path() / "bin/xdg-open", std::filesystem::perms::owner_all);
        } else {
            std::filesystem::create_directories(dir.path() / "bin");
        }
        // Replaces PATH instead of extending it, so an installed xdg-open cannot be found. The
        // script still runs, since it names /bin/sh in full and "exit" is built into the shell.
        setenv("PATH", (dir.str() + "/bin").c_str(), 1);
    }

    platform::QtRunLoopAttachment mainQueue;
    testsupport::TempDir dir;
    std::string savedPath;
};

using alert_test::shownAlert;

TEST_F(LinkFailureAlertTest, ALinkOfTheConsentWindowThatCannotOpenNamesItAndCopiesIt) {
    // The "&" and the escapes %3C and %3E show that the address is displayed and copied still
    // encoded, not as "<2>".
    const QString address = QStringLiteral("https://velmora.com/help/spanwick?a=1&b=%3C2%3E");
    const struct {
        const char* name;
        std::optional<std::string> opener;
        const char* why;
        bool copy;
    } cases[] = {
        {"no xdg-open", std::nullopt, "Links open with xdg-open, which is not installed on this computer.", true},
        {"no browser", "exit 3", "No web browser is set up to open it.", false},
        {"xdg-open fails", "exit 4", "xdg-open could not open it (it ended with status 4).", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pathWithOpener(c.opener);
        // A known text, so the "OK" case can prove that nothing was copied and no address is left
        // over from the round before.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        VXPrivacyPolicyWC wc;
        wc.setConfigurator(VXPrivacyPolicyWC::Configurator{
            .appearance = VXCommonCocoaControlsFigmaAppearance::orx,
            .privacyPolicyURL = std::nullopt,
            .termsAndConditionsURL = std::nullopt,
            .improvementProgram = VXPrivacyPolicyWC::ImprovementProgram{QUrl(address), false}});
        wc.window()->show();
        wc.window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(wc.window()));

        testsupport::click(wc.improvementLearnMoreLink());
        // The alert may come only once events have run, hence a wait of up to 5 seconds.
        ASSERT_TRUE(QTest::qWaitFor([] { return shownAlert() != nullptr; }, 5000)) << "the user is told";
        const std::shared_ptr<VXAlert> alert = shownAlert();
        EXPECT_EQ(alert->messageText(), "The link could not be opened");
        const QString shown = QString::fromStdString(alert->customAlertWindow().informativeTextLabel->attributedString().string());
        EXPECT_TRUE(shown.startsWith(address + "\n\n")) << shown.toStdString();
        EXPECT_TRUE(shown.contains(QString::fromUtf8(c.why))) << shown.toStdString();
        EXPECT_EQ(alert->customAlertWindow().firstButton->title(), "OK");
        EXPECT_EQ(alert->customAlertWindow().secondButton->title(), "Copy Link");

        testsupport::click(c.copy ? alert->customAlertWindow().secondButton.data()
                                  : alert->customAlertWindow().firstButton.data());
        ASSERT_TRUE(QTest::qWaitFor([] { return shownAlert() == nullptr; }, 5000));
        EXPECT_EQ(QGuiApplication::clipboard()->text(), c.copy ? address : QStringLiteral("before"));
        // Drops this round's script, so that a case without an opener finds none wherever it
        // stands in the table.
        std::filesystem::remove_all(dir.path() / "bin");
    }
}

}  // namespace
