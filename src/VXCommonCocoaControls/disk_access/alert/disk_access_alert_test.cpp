/*
 * Exercises the disk access alert, its instruction popup and the manager that leads from one to
 * the other. Some tests call the button handlers directly, which checks the flow alone; others
 * click on exposed windows, which also checks that the pointer reaches the buttons. The results
 * are read from counters and from logs of reported names, whose order matters. The system version
 * is set before an alert is built, because titles and event reports depend on it. The permission
 * answer is set through a static call, so it is not tied to one manager.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QPainter>
#include <QTest>

#include "VXCocoaPackage/controls/attributed_label.h"
#include "VXCocoaPackage/controls/image_view.h"
#include "VXCocoaPackage/painted/render_test_support.h"
#include "VXCocoaPackage/windows/windows_test_support.h"
#include "VXCommonCocoaControls/disk_access/alert/vx_disk_access_alert_localizable.h"
#include "VXCommonCocoaControls/disk_access/alert/vx_disk_access_alert_presenter.h"
#include "VXCommonCocoaControls/disk_access/alert/vx_disk_access_alert_wc.h"
#include "VXCommonCocoaControls/disk_access/alert/vx_initial_alerts_manager.h"
#include "foundation/appearance.h"
#include "foundation/permission_state.h"
#include "foundation/text/font_source.h"
#include "foundation/text/styled_text_bridge_core.h"
#include "platform/run_loop.h"
#include "platform/system_version.h"
#include "VXCommonCocoaControls/disk_access/instruction/instruction_test_support.h"
#include "testsupport/screenshot.h"
#include "testsupport/window_events.h"

namespace {

using namespace disk_access_test;

using AlertAction = VXDiskAccessAlertAction;
using PopupAction = VXDiskAccessInstructionPopupAction;
using Source = VXDiskAccessInstructionPopupSource;
constexpr auto kFullDisk = SecuryAndPrivacyPermissionType::fullDisk;

// Registered while the program's statics are initialised, before the tests run. GoogleTest owns
// and deletes the environment, so the pointer is never used.
[[maybe_unused]] testing::Environment* const kBundle = testing::AddGlobalTestEnvironment(new BuiltBundleEnvironment);

Image shield(QSize size) {
    // Twice the pixels with a device pixel ratio of 2, so the drawing below is in logical points.
    // For 64 by 64 the image has 128 by 128 pixels, the disc spans 4 to 60, the stroke runs from
    // (32, 18) to (32, 38) and the dot sits at (32, 48).
    QImage image(size * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(kAccent.qColor(Appearance::light));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(4, 4, size.width() - 8, size.height() - 8));
    p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(size.width() / 2.0, 18), QPointF(size.width() / 2.0, size.height() - 26));
    p.drawPoint(QPointF(size.width() / 2.0, size.height() - 16));
    // The painter has to let go of the image before it is handed on.
    p.end();
    return Image::withRepresentations({image}, QSizeF(size));
}

// The alert's buttons differ only in their fill and text colours; corner radius and font are
// shared here.
CustomButtonStyleModifierRef button(Color fill, Color text) {
    using M = CustomButtonStyleDefaultModifier;
    return compoundModifier({M::bgFill(ButtonPaintStyle::color(fill)), M::textColor(text), M::bgCornerRadius(8),
                             M::font(FontSource::installed()->systemFont(13, font_weight::medium))});
}

VXDiskAccessAlertWC::Configurator alertConfigurator(int* opens = nullptr) {
    VXDiskAccessAlertWC::Configurator c;
    c.message = "Ordwell could not read some folders of your disk, so their sizes stay "
                "unknown. <link>Read more</link>";
    c.windowCornerRadius = 12;
    c.grantAccessButtonStyle = button(kAccent, Color(1, 1, 1));
    c.normalShowNotificationsButtonStyle = button(lightDarkColor(0xE4E7EC, 0x3A3D44), kInk);
    c.hoverShowNotificationsButtonStyle = button(lightDarkColor(0xD8DCE2, 0x454951), kInk);
    c.titleLabelStyle = std::make_shared<TaggedStyle>(17, kInk, font_weight::semibold);
    c.messageTextStyle = std::make_shared<TaggedStyle>(13, kMuted);
    c.backgroundColor = lightDarkColor(0xFFFFFF, 0x27292E);
    c.mainBorderColor = lightDarkColor(0xDDE0E5, 0x3A3D44);
    c.mainBorderWidth = 1;
    c.alertImage = shield(QSize(64, 64));
    // The pointer is captured as it is, so the counter has to outlive every use of the
    // configuration. Without a counter the action stays unset.
    if (opens) c.openDiskAccessAction = [opens] { ++*opens; };
    return c;
}

VXDiskAccessInstructionPopupWC::Configurator popupConfigurator() {
    VXDiskAccessInstructionPopupWC::Configurator c;
    c.backgroundColor = lightDarkColor(0xFFFFFF, 0x27292E);
    c.descriptionString = "Grant access to see every folder.";
    return c;
}

struct Events {
    std::vector<std::string> log;
    TrackEventAction action() {
        return [this](const std::string& event, const std::optional<std::string>& value) {
            // An event with a value is logged as "event:value", one without a value as the bare
            // event. The action points back to this object, which therefore has to outlive it.
            log.push_back(event + (value ? ":" + *value : ""));
        };
    }
};

// The start-up alert of the new system shown over a window, counting the opens of the settings
// and the manager's completions.
struct ShownAlert {
    System system{"15.0"};
    FlushDeletes flush;
    Events events;
    // Declared after events, whose action it is built with, and so destroyed before it.
    std::shared_ptr<VXInitialAlertsManager> manager = VXInitialAlertsManager::make(events.action());
    QWidget parent;
    int opens = 0;
    int completions = 0;
    ShownAlert() {
        parent.resize(800, 600);
        parent.show();
        // Both callbacks point into this object, so it has to stay where it was built.
        manager->showDiskAccessAlert(alertConfigurator(&opens), popupConfigurator(), &parent, [this] { ++completions; });
    }
};

// The names of the alert's reports, in their order.
struct Recorder : VXDiskAccessAlertDelegate {
    std::vector<std::string> names;
    void diskAccessAlertDidPerform(const AlertAction& action) override { names.push_back(*analyticsActionName(action)); }
};

TEST(DiskAccessAlertTest, WordsAndWhatEachButtonReports) {
    System system("15.0");
    FlushDeletes flush;
    auto recorder = std::make_shared<Recorder>();
    int opens = 0;
    QWidget parent;
    parent.resize(800, 600);
    parent.show();
    auto presenter = VXDiskAccessAlertPresenterImpl::make(alertConfigurator(&opens));
    presenter->setDelegate(recorder);
    VXDiskAccessAlertWC& alert = presenter->alertWC();
    EXPECT_EQ(alert.alertTitle()->attributedString().string(), "Some folders cannot be read");
    EXPECT_EQ(alert.grantAccessButton()->title(), "Open Settings to Grant Access");
    EXPECT_EQ(alert.showNotificationsButton()->title(), "Proceed with notifications");
    EXPECT_EQ(alert.textContainerWidthConstraint(), 461);

    presenter->present(&parent);
    EXPECT_TRUE(alert.diskAccessTimer().isRunning());
    // The link is reported as read more, yet the handler returns false.
    EXPECT_FALSE(alert.onVXTextViewContainerClickedOnLink(QUrl("https://example.org/full-disk-access")));
    EXPECT_TRUE(alert.diskAccessTimer().isRunning());  // shown and readMore keep it up
    EXPECT_TRUE(presenter->isShown());
    alert.grantAccessButtonPressed();
    EXPECT_EQ(opens, 1);
    // Opening the settings takes the alert down, and its timer stops with it.
    EXPECT_FALSE(alert.diskAccessTimer().isRunning());
    alert.onCloseBtnPressed();  // already down: not passed on
    // Four steps leave three names: showing, the link and the settings button are reported, the
    // late close is not.
    EXPECT_EQ(recorder->names, (std::vector<std::string> {"Shown", "ReadMoreBtn", "OpenSettingsBtn"}));

    System older("12.6");
    // The title is looked up under the version set just above, while the first alert was built
    // under 15.0.
    VXDiskAccessAlertWC again;
    again.setConfigurator(alertConfigurator());
    EXPECT_EQ(again.grantAccessButton()->title(), "Open Preferences to Grant Access");
    EXPECT_EQ(VXDiskAccessAlertLocalizable::grantFDAToFindAllServicesFilesAlertTitle(),
              "Grant disk access to find all services and temporary files");
}

TEST(InitialAlertsManagerTest, GrantedAlreadyCompletesAtOnceAndShowsNothing) {
    System system("15.0");
    SecurityAndPrivacyAccessManager::setAnswerForTesting(kFullDisk, true);
    Events events;
    auto manager = VXInitialAlertsManager::make(events.action());
    QWidget parent;
    int completions = 0;
    manager->showDiskAccessAlert(alertConfigurator(), popupConfigurator(), &parent, [&] { ++completions; });
    // Checked straight after the call, with no turn of the event loop: the completion has to come
    // from inside it.
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(manager->diskAccessAlert(), nullptr);
    EXPECT_TRUE(events.log.empty());
    // No configuration ends the step just as well.
    SecurityAndPrivacyAccessManager::setAnswerForTesting(kFullDisk, false);
    // The answer is false by now, so only the absent configuration can end the step.
    manager->showDiskAccessAlert(std::nullopt, popupConfigurator(), &parent, [&] { ++completions; });
    EXPECT_EQ(completions, 2);
}

TEST(InitialAlertsManagerTest, AlertThenPopupThenAlertAgainUntilTheGrant) {
    ShownAlert shown;
    auto& manager = shown.manager;
    QWidget& parent = shown.parent;
    ASSERT_NE(manager->diskAccessAlert(), nullptr);

    manager->diskAccessAlert()->alertWC().grantAccessButtonPressed();
    EXPECT_EQ(shown.opens, 1);
    // The same press removes the alert and brings up the popup, with no event loop in between.
    EXPECT_EQ(manager->diskAccessAlert(), nullptr);
    ASSERT_NE(manager->diskAccessInstructionPopup(), nullptr);
    EXPECT_EQ(manager->diskAccessInstructionPopup()->source(), Source::alert);
    EXPECT_EQ(manager->parentWindow(), &parent);

    manager->diskAccessInstructionPopup()->popupWC().closeButtonPressed();
    EXPECT_EQ(manager->diskAccessInstructionPopup(), nullptr);
    ASSERT_NE(manager->diskAccessAlert(), nullptr);  // access still missing: the alert again
    // Going round from alert to popup and back does not count as an end; the completion waits.
    EXPECT_EQ(shown.completions, 0);

    SecurityAndPrivacyAccessManager::setAnswerForTesting(kFullDisk, true);
    // No button is pressed from here on. The alert has to notice the grant by itself while the
    // loop runs, within two seconds.
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return shown.completions > 0; }, platform::Seconds(2)));
    // The wait above stops at the first completion; these extra milliseconds give a wrong second
    // one time to arrive before the count is checked.
    QTest::qWait(50);
    EXPECT_EQ(shown.completions, 1);
    EXPECT_EQ(manager->diskAccessAlert(), nullptr);
    // The alert appears twice, hence two Shown entries. The popup leaves only its close, and the
    // grant closes the second alert under a name of its own.
    EXPECT_EQ(shown.events.log, (std::vector<std::string> {
                              "WarningAlertFDA:Shown", "WarningAlertFDA:OpenSettingsBtn", "InstructionPopupFDA:CloseWithRoundBtn",
                              "WarningAlertFDA:Shown", "WarningAlertFDA:CloseWithFDA"}));
}

TEST(InitialAlertsManagerTest, TheAlertsButtonsAreReachedWithThePointerOnTheirShownWindows) {
    // Their rows are laid out over backdrops: no backdrop may lie over a button.
    ShownAlert shown;
    auto& manager = shown.manager;
    ASSERT_NE(manager->diskAccessAlert(), nullptr);
    VXDiskAccessAlertWC& alert = manager->diskAccessAlert()->alertWC();
    // A click needs a window that is really on the screen, so exposure is awaited before each one.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(alert.window()));
    // An empty list means that no control lies under another widget.
    EXPECT_EQ(testsupport::coveredControls(alert.window()), std::vector<std::string>{});
    // Goes through the pointer rather than the handler, so a backdrop over the button would make
    // this fail.
    testsupport::click(alert.grantAccessButton());
    EXPECT_EQ(shown.opens, 1);

    ASSERT_NE(manager->diskAccessInstructionPopup(), nullptr);
    VXDiskAccessInstructionPopupWC& popup = manager->diskAccessInstructionPopup()->popupWC();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(popup.window()));
    EXPECT_EQ(testsupport::coveredControls(popup.window()), std::vector<std::string>{});
    testsupport::click(popup.continueButton());
    EXPECT_EQ(manager->diskAccessInstructionPopup(), nullptr);
    // Stops the test before the indexing below could run past the end. Entry 0 is the alert's
    // showing, entry 1 its button, entry 2 the popup's.
    ASSERT_GE(shown.events.log.size(), 3u);
    EXPECT_EQ(shown.events.log[1], "WarningAlertFDA:OpenSettingsBtn");
    // rfind() with position 0 matches only at the start, so this tests the prefix and leaves the
    // action's name open.
    EXPECT_EQ(shown.events.log[2].rfind("InstructionPopupFDA:", 0), 0u) << shown.events.log[2];
}

TEST(InitialAlertsManagerTest, TheOlderSystemReportsNoEvents) {
    System system("12.6");
    FlushDeletes flush;
    Events events;
    auto manager = VXInitialAlertsManager::make(events.action());
    QWidget parent;
    parent.show();
    int completions = 0;
    manager->showDiskAccessAlert(alertConfigurator(), popupConfigurator(), &parent, [&] { ++completions; });
    ASSERT_NE(manager->diskAccessAlert(), nullptr);
    EXPECT_EQ(manager->diskAccessAlert()->alertWC().grantAccessButton()->title(), "Open Preferences to Grant Access");
    manager->diskAccessAlert()->alertWC().showNotificationsButtonPressed();
    // Proceeding with notifications ends the step at once, without the popup that the settings
    // button leads to.
    EXPECT_EQ(completions, 1);
    // The manager was given a logging action, so an empty log shows that it was not called.
    EXPECT_TRUE(events.log.empty());

    // The popup alone, opened by the application, ends with its close.
    manager->showDiskAccessInstructionPopup(popupConfigurator(), [&] { ++completions; });
    ASSERT_NE(manager->diskAccessInstructionPopup(), nullptr);
    EXPECT_EQ(manager->diskAccessInstructionPopup()->source(), Source::application);
    manager->diskAccessInstructionPopup()->popupWC().continueButtonPressed();
    // Here closing the popup completes the step, whereas a popup that came from the alert leads
    // back to the alert.
    EXPECT_EQ(completions, 2);
}

// The cross sits where a Linux desktop puts a window's close button, and a click there closes.
TEST(DiskAccessAlertTest, AClickOnTheCrossInTheTopRightCornerCloses) {
    System system("15.0");
    FlushDeletes flush;
    auto recorder = std::make_shared<Recorder>();
    QWidget parent;
    parent.resize(800, 600);
    parent.show();
    auto presenter = VXDiskAccessAlertPresenterImpl::make(alertConfigurator());
    presenter->setDelegate(recorder);
    presenter->present(&parent);
    VXDiskAccessAlertWC& alert = presenter->alertWC();
    QWidget* window = alert.window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    // The button's position is relative to its own parent, so it is mapped to the window before
    // being compared with the window's width. In a window 500 wide the left edge has to lie beyond
    // 375.
    const QRect cross(alert.closeBtn()->mapTo(window, QPoint()), alert.closeBtn()->size());
    EXPECT_GT(cross.left(), window->width() * 3 / 4) << "on the right";
    EXPECT_LT(cross.top(), 30) << "at the top";
    testsupport::click(alert.closeBtn());
    // The name tells this close apart from the one that follows a grant.
    EXPECT_EQ(recorder->names, (std::vector<std::string>{"Shown", "CloseWithRoundBtn"}));
}

TEST(DiskAccessAlertScreenshot, TheStartUpAlert) {
    System system("15.0");
    for (const auto& look : kScreenshotLooks) {
        // Set before the alert is built, so that it is made and drawn in the look being captured.
        ScopedScreenshotLook current(look.appearance);
        FlushDeletes flush;
        VXDiskAccessAlertWC alert;
        alert.setConfigurator(alertConfigurator());
        alert.window()->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(alert.window()));
        const QImage image = alert.window()->grab().toImage();
        // Leaves a border of 24 on each side: at a device pixel ratio of 1, a 500 by 300 grab
        // gives a 548 by 348 sheet.
        QImage sheet(image.size() + QSize(48, 48), QImage::Format_ARGB32_Premultiplied);
        sheet.fill(kSampleWindow.qColor());
        // The temporary painter ends with this statement, so the sheet is finished before it is
        // saved.
        QPainter(&sheet).drawImage(QPoint(24, 24), image);
        EXPECT_TRUE(saveScreenshot(sheet, "disk_access/start_up_alert", look.suffix));
    }
}

}  // namespace
