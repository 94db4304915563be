// The grant-access alerts, the application's drag of itself, the preferences' grant-access pane
// on each system and state.

#include <gtest/gtest.h>

#include <QClipboard>
#include <QDrag>
#include <QGuiApplication>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "VXAlert/vx_alert.h"
#include "VXAlert/vx_alert_test_support.h"
#include "VXAlert/vx_alerts_manager.h"
#include "VXAlert/vx_recording_alert_test_support.h"
#include "VXCocoaPackage/controls/attributed_label.h"
#include "VXCocoaPackage/controls/image_view.h"
#include "VXCommonCocoaControls/disk_access/controls/vx_custom_link_button.h"
#include "VXCommonCocoaControls/disk_access/pane/vx_disk_access_wc.h"
#include "VXCommonCocoaControls/link_alert/link_failure_alert.h"
#include "VXCommonCocoaControls/text_views/vx_decorative_text_view_container.h"
#include "access/checks/unreadable_folders.h"
#include "access/flows/draggable_logo_view.h"
#include "access/flows/grant_access_alert_manager.h"
#include "access/flows/grant_access_factory.h"
#include "VXCocoaPackage/painted/colored_view.h"
#include "design_tokens/figma_color.h"
#include "foundation/appearance.h"
#include "foundation/no_file_manager_test_support.h"
#include "foundation/permission_state.h"
#include "foundation/vx_alert_protocol.h"
#include "foundation/workspace_helpers.h"
#include "platform/bundle.h"
#include "platform/qt_run_loop.h"
#include "platform/system_version.h"
#include "testsupport/screenshot.h"
#include "testsupport/window_events.h"
#include "widgets/styled_text_bridge.h"
#include "widgets/text_style_applier_generator.h"

namespace {

using alert_test::RecordingAlert;

class AlertsTest : public ::testing::Test {
protected:
    AlertsTest() {
        VXAlertFactory::setMaker([this] {
            alert = std::make_shared<RecordingAlert>();
            return alert;
        });
    }
    ~AlertsTest() override { VXAlertFactory::setMaker(nullptr); }
    std::shared_ptr<RecordingAlert> alert;
    QObject window;
};

TEST_F(AlertsTest, theNotScannedAlertNamesOneFolderOrSeveralAndOnlyTheFirstButtonSaysYes) {
    struct Case {
        std::vector<std::string> folders;
        const char* message;
        const char* informative;
    };
    // A name's "<b>" and "%@" stay as written: escaped for the tagged text, put in once.
    const Case cases[] = {
        {{}, "Some folders were not scanned due to lack of access",
         "These folders could not be read, so their sizes are not counted:\n\nAsk their owners to let your user read "
         "them, or change their permissions, then rescan."},
        {{"~/Downloads"}, "Folder was not scanned due to lack of access",
         "This folder could not be read, so its size is not counted:\n~/Downloads\nAsk its owner to let your user read "
         "it, or change its permissions, then rescan."},
        {{"~/Downloads", "~/a <b>%@"}, "Some folders were not scanned due to lack of access",
         "These folders could not be read, so their sizes are not counted:\n~/Downloads\n~/a &lt;b>%@\nAsk their "
         "owners to let your user read them, or change their permissions, then rescan."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folders.size());
        std::vector<std::pair<bool, bool>> answers;
        for (long response : {VXAlertProtocol::kFirstButtonReturn, VXAlertProtocol::kSecondButtonReturn, 0L}) {
            GrantAccessAlertManager::shared().showGrantAccessIn(&window, c.folders, {}, true, [&](bool grant, bool suppress) {
                answers.emplace_back(grant, suppress);
            });
            EXPECT_EQ(alert->buttons, (std::vector<std::string>{"How to Allow Access", "Later"}));
            EXPECT_EQ(alert->message, c.message);
            EXPECT_EQ(alert->informative, c.informative);
            EXPECT_EQ(alert->window, &window);
            EXPECT_TRUE(alert->showsBox);
            EXPECT_EQ(alert->windowId, "grantAccess.window");
            EXPECT_EQ(alert->boxId, "grantAccess.suppress.checkbox");
            alert->box.value = response == 0 ? 1 : 0;
            alert->completion(response);
        }
        EXPECT_EQ(answers, (std::vector<std::pair<bool, bool>>{{true, false}, {false, false}, {false, true}}));
    }

    GrantAccessAlertManager::shared().showGrantAccessIn(&window, {"/media/u/USB"}, {}, false, [](bool, bool) {});
    EXPECT_FALSE(alert->showsBox);
    EXPECT_EQ(alert->boxId, "");
}

// A folder that did not answer needs no access: a sheet naming only such folders offers none
// and never answers yes; beside folders without access it adds its paragraph to theirs.
TEST_F(AlertsTest, foldersThatDidNotAnswerGetNoAccessButtonAndTheirOwnWords) {
    struct Case {
        std::vector<std::string> denied, unanswered;
        std::vector<std::string> buttons;
        const char* message;
        const char* informative;
    };
    const std::vector<std::string> okOnly{"OK"}, grant{"How to Allow Access", "Later"};
    const Case cases[] = {
        {{}, {"/mnt/nas/stuck \u2014 did not answer within 30 s"}, okOnly,
         "Folder was not scanned because it did not answer",
         "This folder did not answer in time, so its size is not counted:\n/mnt/nas/stuck \u2014 did not answer within "
         "30 s\nIt may lie on a network or FUSE mount that hangs."},
        {{}, {"/mnt/a", "/mnt/<b>"}, okOnly, "Some folders were not scanned because they did not answer",
         "These folders did not answer in time, so their sizes are not counted:\n/mnt/a\n/mnt/&lt;b>\nThey may lie on "
         "a network or FUSE mount that hangs."},
        {{"~/Private"}, {"/mnt/a", "/mnt/b"}, grant, "Some folders were not scanned",
         "This folder could not be read, so its size is not counted:\n~/Private\nAsk its owner to let your user read "
         "it, or change its permissions, then rescan.\n\nThese folders did not answer in time, so their sizes are not "
         "counted:\n/mnt/a\n/mnt/b\nThey may lie on a network or FUSE mount that hangs."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        std::vector<std::pair<bool, bool>> answers;
        for (long response : {VXAlertProtocol::kFirstButtonReturn, 0L}) {
            GrantAccessAlertManager::shared().showGrantAccessIn(&window, c.denied, c.unanswered, true,
                                                                [&](bool grant, bool suppress) {
                                                                    answers.emplace_back(grant, suppress);
                                                                });
            EXPECT_EQ(alert->buttons, c.buttons);
            EXPECT_EQ(alert->message, c.message);
            EXPECT_EQ(alert->informative, c.informative);
            EXPECT_TRUE(alert->showsBox);
            alert->box.value = response == 0 ? 1 : 0;
            alert->completion(response);
        }
        const bool grants = !c.denied.empty();
        EXPECT_EQ(answers, (std::vector<std::pair<bool, bool>>{{grants, false}, {false, true}}));
    }
}

TEST_F(AlertsTest, theAccessRequiredAndRescanAlertsAnswerYesOnlyForTheirFirstButton) {
    std::vector<bool> answers;
    GrantAccessAlertManager::shared().showGrantAccessRequiredToScanIn(&window, true, "/media/u/<USB>",
                                                                      [&](bool grant) { answers.push_back(grant); });
    EXPECT_EQ(alert->message, "Cannot scan the volume");
    EXPECT_EQ(alert->informative, "Your user may not read the \"/media/u/&lt;USB>\" volume.\nAllow access to it, then rescan.");
    EXPECT_FALSE(alert->showsBox);
    alert->completion(VXAlertProtocol::kFirstButtonReturn);
    GrantAccessAlertManager::shared().showGrantAccessRequiredToScanIn(&window, false, "~/Documents",
                                                                      [&](bool grant) { answers.push_back(grant); });
    EXPECT_EQ(alert->message, "Cannot scan the folder");
    EXPECT_EQ(alert->informative, "Your user may not read the \"~/Documents\" folder.\nAllow access to it, then rescan.");
    alert->completion(VXAlertProtocol::kSecondButtonReturn);
    GrantAccessAlertManager::shared().showRescanAdviceAfterGrantingAccessIn(&window, [&](bool rescan) { answers.push_back(rescan); });
    EXPECT_EQ(alert->buttons, (std::vector<std::string>{"Rescan", "Later"}));
    EXPECT_EQ(alert->message, "The folder was not scanned");
    EXPECT_EQ(alert->informative, "Perform a rescan to refresh data.");
    alert->completion(VXAlertProtocol::kFirstButtonReturn);
    EXPECT_EQ(answers, (std::vector<bool>{true, false, true}));

    // Without the alert package nothing shows and the answer is no.
    VXAlertFactory::setMaker(nullptr);
    bool answered = true;
    GrantAccessAlertManager::shared().showGrantAccessRequiredToScanIn(&window, false, "/x", [&](bool grant) { answered = grant; });
    EXPECT_FALSE(answered);
}

struct Heard final : DraggableLogoViewListener {
    int ends = 0;
    void draggableLogoViewDidEndDragWithAccess() override { ++ends; }
};

TEST(DraggableLogoViewTest, offersALinkAndTellsTheEndOnlyWithAccess) {
    DraggableLogoView view;
    view.resize(64, 64);
    auto heard = std::make_shared<Heard>();
    view.setAppListener(heard);
    std::vector<Qt::DropActions> offered;
    view.setDragRunner([&](QDrag&, Qt::DropActions actions, Qt::DropAction) {
        offered.push_back(actions);
        return Qt::LinkAction;
    });
    for (bool granted : {false, true}) {
        SecurityAndPrivacyAccessManager::setAnswerForTesting(SecuryAndPrivacyPermissionType::fullDisk, granted);
        QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(20, 20));
        QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(20, 20));
    }
    SecurityAndPrivacyAccessManager::setAnswerForTesting(SecuryAndPrivacyPermissionType::fullDisk, std::nullopt);
    EXPECT_EQ(offered, (std::vector<Qt::DropActions>{Qt::LinkAction, Qt::LinkAction}));
    EXPECT_EQ(heard->ends, 1);
    EXPECT_EQ(GrantAccessUIType::preferences, GrantAccessUIType{1});
}

// Records what would be started.
struct RecordingLauncher final : WorkspaceLauncher {
    std::vector<std::vector<std::string>> started;
    std::vector<std::vector<std::string>> shown;
    bool showItems(const std::vector<std::string>& fileURIs) override {
        shown.push_back(fileURIs);
        return true;
    }
    bool spawnDetached(const std::vector<std::string>& argv) override {
        started.push_back(argv);
        return true;
    }
};

// The pane as the application makes it, over the built application's pictures and colours.
class FactoryTest : public ::testing::Test {
protected:
    FactoryTest() { platform::Bundle::setMainForTesting(ORDWELL_BUNDLE_DIR); }
    ~FactoryTest() override {
        UnreadableFolders::setLastScan({});
        SecurityAndPrivacyAccessManager::setAnswerForTesting(SecuryAndPrivacyPermissionType::fullDisk, std::nullopt);
        platform::SystemVersion::reset();
        platform::Bundle::restoreMainForTesting();
    }
    void given(const char* version, bool granted) {
        platform::SystemVersion::set(version);
        SecurityAndPrivacyAccessManager::setAnswerForTesting(SecuryAndPrivacyPermissionType::fullDisk, granted);
    }
    // Reasons as a scan running as alice would have found them.
    static std::vector<UnreadableFolder> twoFolders() {
        return {{"/srv/a <b>", "/srv/a <b>", "owner root, group root, mode rwx------ (700); Ordwell runs as alice"},
                {"/home/alice/Shared", "~/Shared",
                 "owner 54321 (no longer exists), group 54321 (no longer exists), mode --------- (000); Ordwell runs "
                 "as alice"}};
    }
    static ParagraphStyle::Alignment alignmentOf(const VXDiskAccessVC::Configurator& c) {
        auto bridge = std::dynamic_pointer_cast<const StyledTextBridge>(c.descriptionStyle.attrStringStyle);
        return bridge->defaultStyle().attributes.paragraphStyle->alignment;
    }
};

TEST_F(FactoryTest, grantedHidesTheActionAndAsksForTheGrantedHelpPicture) {
    given("15.0", true);
    const auto pane = GrantAccessFactory::generateGrantAccessVC();
    const VXDiskAccessVC::Configurator& c = *pane->configurator();
    EXPECT_TRUE(c.isDiskAccessGranted);
    EXPECT_TRUE(pane->actionBtn()->isHidden());
    EXPECT_FALSE(pane->instructionBtn()->isHidden());
    EXPECT_EQ(c.grantAccessHelpViewConfig.type, GrantAccessHelpViewType::granted);
    EXPECT_EQ(c.grantAccessHelpViewConfig.scaleCoef, 0.7);
    EXPECT_EQ(alignmentOf(c), ParagraphStyle::Alignment::center);
    EXPECT_EQ(pane->titleField()->attributedString().string(), "Ordwell could read every folder");
}

TEST_F(FactoryTest, deniedOnFifteenHidesTheLinkAlignsLeftAndShowsThePermissionsPicture) {
    given("15.0", false);
    const auto pane = GrantAccessFactory::generateGrantAccessVC();
    const VXDiskAccessVC::Configurator& c = *pane->configurator();
    EXPECT_TRUE(pane->instructionBtn()->isHidden());
    EXPECT_FALSE(pane->actionBtn()->isHidden());
    EXPECT_EQ(pane->actionBtn()->title(), "Show in File Manager");
    EXPECT_EQ(alignmentOf(c), ParagraphStyle::Alignment::left);
    EXPECT_FALSE(pane->leftContainerImageView()->image().isNull());
    EXPECT_EQ(pane->grantAccessHelpViewController(), nullptr);
    EXPECT_EQ(pane->titleField()->attributedString().string(), "Let Ordwell read every folder to find all files on this computer");
}

TEST_F(FactoryTest, deniedOnTwelveShowsTheHelpPane) {
    given("12.7", false);
    const auto pane = GrantAccessFactory::generateGrantAccessVC();
    ASSERT_NE(pane->grantAccessHelpViewController(), nullptr);
    EXPECT_EQ(pane->grantAccessHelpViewController()->config().scaleCoef, 0.63);
    EXPECT_EQ(pane->grantAccessHelpViewController()->config().type, GrantAccessHelpViewType::displaySteps);
    EXPECT_EQ(pane->actionBtn()->title(), "Show in File Manager");
    EXPECT_FALSE(pane->instructionBtn()->isHidden());
    EXPECT_EQ(pane->instructionBtn()->url(), GrantAccessFactory::fullDiskAccessHelpURL());
    EXPECT_EQ(pane->titleField()->attributedString().string(), "Let Ordwell read every folder to find all files");
}

// The last scan could not read two folders: whatever the simulated switch says, the pane names
// them with their reasons and its button shows the first in the file manager.
TEST_F(FactoryTest, foldersTheLastScanCouldNotReadAreNamedAndTheButtonShowsTheFirst) {
    given("15.0", true);
    UnreadableFolders::setLastScan(twoFolders());
    auto launcher = std::make_shared<RecordingLauncher>();
    VXWorkspace::setLauncherForTesting(launcher);
    const auto pane = GrantAccessFactory::generateGrantAccessVC();
    EXPECT_FALSE(pane->configurator()->isDiskAccessGranted);
    EXPECT_EQ(pane->titleField()->attributedString().string(), "Some folders could not be read");
    const std::string steps = pane->descriptionTextViewContainer()->text().string();
    EXPECT_NE(steps.find("Ordwell could not read these folders in the last scan:\n"
                         "/srv/a <b> \u2014 owner root, group root, mode rwx------ (700); Ordwell runs as alice\n"
                         "~/Shared \u2014 owner 54321 (no longer exists), group 54321 (no longer exists), mode --------- "
                         "(000); Ordwell runs as alice\n"),
              std::string::npos)
        << steps;
    EXPECT_NE(steps.find("chmod u+rx"), std::string::npos) << steps;
    ASSERT_FALSE(pane->actionBtn()->isHidden());
    pane->actionButtonPressed();
    VXWorkspace::setLauncherForTesting(nullptr);
    EXPECT_EQ(launcher->shown, (std::vector<std::vector<std::string>>{{"file:///srv/a%20%3Cb%3E"}}));

    // More than five: the first five, then how many more.
    std::vector<UnreadableFolder> many;
    for (int i = 0; i < 7; ++i) many.push_back({"/f" + std::to_string(i), "/f" + std::to_string(i), "why"});
    UnreadableFolders::setLastScan(many);
    const std::string listed = GrantAccessFactory::foldersStepsText();
    EXPECT_NE(listed.find("/f4 \u2014 why\nand 2 more\n<step2>"), std::string::npos) << listed;
    EXPECT_EQ(listed.find("/f5"), std::string::npos);
}

// The pane's "Show in File Manager" on a desktop without a file manager tells the user, over the
// pane's window, which folder and why, and copies the path.
TEST_F(FactoryTest, withoutAFileManagerTheButtonSaysSoAndCopiesThePath) {
    platform::QtRunLoopAttachment mainQueue;
    VXAlertsManager::shared().setStyles(alert_test::lookFor(Appearance::light));
    LinkFailureAlert::install();
    auto launcher = std::make_shared<NoFileManagerLauncher>();
    VXWorkspace::setLauncherForTesting(launcher);
    given("15.0", false);
    UnreadableFolders::setLastScan(twoFolders());
    ColoredView frame;
    frame.resize(560, 460);
    const auto pane = GrantAccessFactory::generateGrantAccessVC();
    pane->view()->setParent(&frame);
    pane->view()->setGeometry(frame.rect());
    frame.show();
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));

    testsupport::click(pane->actionBtn());
    using alert_test::shownAlert;
    const bool told = QTest::qWaitFor([&] { return shownAlert() != nullptr; }, 5000);
    VXWorkspace::setLauncherForTesting(nullptr);
    VXWorkspace::setLinkFailureHandler({});
    EXPECT_EQ(launcher->started, (std::vector<std::vector<std::string>>{{"xdg-open", "/srv"}}));
    ASSERT_TRUE(told) << "the user is told";
    const std::shared_ptr<VXAlert> alert = shownAlert();
    EXPECT_EQ(alert->messageText(), "The file manager could not be opened");
    const std::string why = alert->customAlertWindow().informativeTextLabel->attributedString().string();
    EXPECT_EQ(why.rfind("/srv\n\nNo file manager is set up to show this folder.", 0), 0u) << why;
    EXPECT_EQ(alert->customAlertWindow().secondButton->title(), "Copy Path");
    testsupport::click(alert->customAlertWindow().secondButton.data());
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownAlert() == nullptr; }, 5000));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "/srv");
    VXAlertsManager::shared().resetStylesForTesting();
}

TEST_F(FactoryTest, picturesOfThePaneAndItsWindow) {
    const struct {
        const char* name;
        const char* version;
        bool granted;
        bool folders;
    } shots[] = {{"steps", "15.0", false, false}, {"steps-12", "12.7", false, false}, {"granted", "15.0", true, false},
                 {"unreadable-folders", "15.0", true, true}};
    for (const auto& look : kScreenshotLooks) {
        ScopedScreenshotLook appearance(look.appearance);
        for (const auto& shot : shots) {
            given(shot.version, shot.granted);
            UnreadableFolders::setLastScan(shot.folders ? twoFolders() : std::vector<UnreadableFolder>{});
            // The preferences window's own background.
            ColoredView frame;
            frame.setBackgroundColor(FigmaColor::color(933));
            frame.resize(560, 460);
            const auto pane = GrantAccessFactory::generateGrantAccessVC();
            pane->view()->setParent(&frame);
            pane->view()->setGeometry(frame.rect());
            frame.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
            QTest::qWait(50);
            EXPECT_TRUE(saveScreenshot(frame.grab().toImage(), QStringLiteral("access/pane-%1").arg(shot.name), look.suffix));
            pane->view()->setParent(nullptr);
        }
        given("15.0", false);
        UnreadableFolders::setLastScan({});
        VXDiskAccessWC wc;
        VXDiskAccessWC::Configurator frame;
        frame.windowCornerRadius = 12;
        frame.bgColor = FigmaColor::color(933);
        frame.windowTitle = "Disk Access";
        frame.windowTitleStyle = TextStyleApplierGenerator::makeStyledTextBridge(
            *FigmaTextStyle::fromRaw(41), *FigmaColor::fromRaw(1002), ParagraphStyle::Alignment::center);
        wc.setConfigurator(frame);
        wc.setDiskAccessContent(GrantAccessFactory::configurator());
        wc.window()->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(wc.window()));
        QTest::qWait(50);
        EXPECT_TRUE(saveScreenshot(wc.window()->grab().toImage(), "access/disk-access-window", look.suffix));
        wc.window()->hide();
    }
}

}  // namespace
