/*
 * Checks the texts, buttons and answers of the cleaner's alerts. Most tests put a RecordingAlerts
 * in place, which catches the alerts made while it lives and lets the test answer them without a
 * window on screen. The last test installs a maker for the real alert package instead, clicks
 * through the sheets and saves pictures of them. The recorder is therefore created in each test
 * and not in the fixture.
 */
#include "sidebar/purgeable/ps_cleaner_alerts_manager.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPainter>
#include <QTest>

#include "VXAlert/vx_alert.h"
#include "VXAlert/vx_alert_default.h"
#include "VXAlert/vx_alert_test_support.h"
#include "foundation/cached_settings.h"
#include "platform/bundle.h"
#include "platform/main_bundle_test_support.h"
#include "platform/qt_run_loop.h"
#include "sidebar/purgeable/purgeable_test_support.h"
#include "testsupport/screenshot.h"

namespace {

using namespace purgeable_test;

// The tests switch the confirmation off, and the setting would carry over to the next test if it
// were not put back.
struct AlertsTest : ::testing::Test {
    void SetUp() override { setShowCleanPergeableSpaceAlert(true); }
    void TearDown() override { setShowCleanPergeableSpaceAlert(true); }
    QObject window;
};

TEST_F(AlertsTest, TheConfirmationFillsItsTextsInOrderAndKeepsTheBoxWhicheverButtonCloses) {
    struct Case {
        long response;
        bool ticked;
        bool answer;
        bool asksAgain;
    };
    // The answer follows the button alone and the setting follows the box alone, so the four pairs
    // cover each combination.
    const Case cases[] = {
        {VXAlertProtocol::kFirstButtonReturn, false, true, true},
        {VXAlertProtocol::kSecondButtonReturn, false, false, true},
        {VXAlertProtocol::kSecondButtonReturn, true, false, false},
        {VXAlertProtocol::kFirstButtonReturn, true, true, false},
    };
    for (const Case& c : cases) {
        // The case before may have turned the confirmation off, and then no alert would be made.
        setShowCleanPergeableSpaceAlert(true);
        RecordingAlerts alerts;
        std::vector<bool> answers;
        PSCleanerAlertsManager::showConfirmAlertIfNeed(&window, "/media/Backup <b>", 1'500'000,
                                                       [&](bool yes) { answers.push_back(yes); });
        ASSERT_EQ(alerts.made.size(), 1u);
        RecordingAlert& alert = alerts.last();
        EXPECT_EQ(alert.window, &window);
        EXPECT_EQ(alert.message, "Free Up Purgeable Disk Space");
        // The disk is named by its display name, not its path, and its "<" is escaped. The size
        // counts in decimal units: 1,500,000 bytes are 1.5 MB.
        EXPECT_EQ(alert.informative, PSCleanerAlertsManager::appName() +
                                         " will free up 1.5 MB on the disk Backup &lt;b>.\nThe process could take some "
                                         "significant time. Please wait until the process is finished.");
        EXPECT_EQ(alert.buttons, (std::vector<std::string>{"Free Up", "Cancel"}));
        EXPECT_TRUE(alert.showsBox);
        EXPECT_TRUE(answers.empty()) << "nothing before the sheet closes";
        alert.answer(c.response, c.ticked);
        EXPECT_EQ(answers, std::vector<bool>{c.answer});
        EXPECT_EQ(showCleanPergeableSpaceAlert(), c.asksAgain);
    }
    // Switched off: yes at once, and no window is touched.
    RecordingAlerts alerts;
    // The setting is still off from the last case, whose box was ticked.
    std::vector<bool> answers;
    PSCleanerAlertsManager::showConfirmAlertIfNeed(nullptr, "/", 1, [&](bool yes) { answers.push_back(yes); });
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_TRUE(alerts.made.empty());
}

TEST_F(AlertsTest, TheConfirmationNamesTheApplicationWithoutItsEdition) {
    // The two names differ on purpose: "Ordwell" can only come from the bundle name less its
    // suffix, not from the display name.
    platform_testing::ScopedMainBundle bundle({{"CFBundleName", "Ordwell Pro"}, {"CFBundleDisplayName", "Ordwell Disk Space"}});
    RecordingAlerts alerts;
    PSCleanerAlertsManager::showConfirmAlertIfNeed(&window, "/media/Backup", 1'500'000, [](bool) {});
    ASSERT_EQ(alerts.made.size(), 1u);
    EXPECT_TRUE(alerts.last().informative.starts_with("Ordwell will free up 1.5 MB")) << alerts.last().informative;
}

TEST_F(AlertsTest, ResultAndMessageAlertsHaveOnlyTheirOwnOK) {
    RecordingAlerts alerts;
    PSCleanerAlertsManager::showRecoveryResult(&window, 2'300'000'000);
    PSCleanerAlertsManager::showAlert(&window, "Undefined volume free size");
    ASSERT_EQ(alerts.made.size(), 2u);
    EXPECT_EQ(alerts.messages(), (std::vector<std::string>{
                                     "The space was freed up for 2.3 GB | Purgeable space was freed up.",
                                     "Free Up Purgeable Disk Space | Undefined volume free size"}));
    for (const auto& alert : alerts.made) {
        // An empty list means that the manager added no button; the alert brings its own OK.
        EXPECT_TRUE(alert->buttons.empty());
        EXPECT_TRUE(alert->shown);
        EXPECT_EQ(alert->window, &window);
    }
}

// The alerts as the application shows them, through the alert package, over a main window.
TEST_F(AlertsTest, PicturesOfTheConfirmationAndTheResult) {
    platform::Bundle::setMainForTesting(ORDWELL_BUNDLE_DIR);
    platform::QtRunLoopAttachment sheetQueue;
    QApplication::setWindowIcon(alert_test::testApplicationIcon());
    std::shared_ptr<VXAlertProtocol> made;
    // The manager does not hand out its alert, so the maker keeps a second reference through which
    // the test reaches the window.
    VXAlertFactory::setMaker([&] { return made = VXAlertPackage::makeAlert(VXAlertsManager::shared()); });
    for (const auto& look : kScreenshotLooks) {
        ScopedScreenshotLook current(look.appearance);
        const alert_test::SharedLook styles(alert_test::lookFor(look.appearance));
        for (const bool confirmation : {true, false}) {
            QWidget mainWindow;
            alert_test::showAsMainWindow(mainWindow, look.appearance);
            // Stays empty until the sheet has answered, which tells "not yet" from a no.
            std::optional<bool> answer;
            if (confirmation) {
                PSCleanerAlertsManager::showConfirmAlertIfNeed(&mainWindow, "/", 12'400'000'000,
                                                               [&](bool yes) { answer = yes; });
            } else {
                PSCleanerAlertsManager::showRecoveryResult(&mainWindow, 8'700'000'000);
            }
            auto* alert = dynamic_cast<VXAlert*>(made.get());
            ASSERT_NE(alert, nullptr);
            auto& window = alert->customAlertWindow();
            ASSERT_TRUE(window.window() && window.window()->isVisible());
            // Only the confirmation asks for the check box.
            EXPECT_EQ(window.suppressionButton->isHidden(), !confirmation);
            if (confirmation) {
                EXPECT_EQ(window.firstButton->title(), "Free Up");
                EXPECT_EQ(window.secondButton->title(), "Cancel");
            }
            EXPECT_TRUE(saveScreenshot(alert_test::pictureWithSheet(mainWindow, window),
                                       confirmation ? "purgeable/confirmation" : "purgeable/result", look.suffix));
            // The first button is "Free Up" in the confirmation and the alert's own button in the
            // result.
            window.firstButton->click();
            if (confirmation) {
                // The answer need not arrive within the click, so the event loop runs until it
                // does, for at most 2 s.
                QTRY_VERIFY_WITH_TIMEOUT(answer.has_value(), 2000);
                EXPECT_TRUE(*answer);
            }
            // Lets pending events of the closing sheet run before the main window under it is
            // destroyed.
            QTest::qWait(20);
            // Otherwise the next round could find this round's alert if none were made.
            made.reset();
        }
    }
    // The maker refers to a local variable, so it must be removed before the test returns.
    VXAlertFactory::setMaker({});
    QApplication::setWindowIcon(QIcon());
    platform::Bundle::restoreMainForTesting();
}

}  // namespace
