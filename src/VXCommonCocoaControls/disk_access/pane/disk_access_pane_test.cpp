// The disk access pane's two presentations on old and new systems, its layout constants, the
// picture area, the window's closing and presenting, and the texts of its table.

#include "VXCommonCocoaControls/disk_access/pane/vx_disk_access_vc.h"
#include "VXCommonCocoaControls/disk_access/pane/vx_disk_access_wc.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QTest>

#include <filesystem>

#include "VXCocoaPackage/controls/attributed_label.h"
#include "VXCocoaPackage/controls/image_view.h"
#include "VXCocoaPackage/sheets/window_sheets.h"
#include "VXCocoaPackage/windows/custom_control_button.h"
#include "VXCocoaPackage/windows/window_with_custom_controls.h"
#include "VXCommonCocoaControls/disk_access/controls/vx_custom_link_button.h"
#include "VXCommonCocoaControls/disk_access/pane/vx_disk_access_localizable.h"
#include "VXCommonCocoaControls/disk_access/pane/vx_disk_access_tab_name.h"
#include "VXCommonCocoaControls/text_views/vx_decorative_text_view_container.h"
#include "design_tokens/common_controls/resource_bundle_accessor.h"
#include "foundation/permission_state.h"
#include "foundation/text/styled_text_bridge_core.h"
#include "platform/bundle.h"
#include "platform/run_loop.h"
#include "platform/system_version.h"
#include "testsupport/temp_home.h"
#include "testsupport/window_events.h"

namespace {

// A translation of the new system's steps with tabs, under the package's bare key.
constexpr const char* kTranslatedSteps = "1.\tOpen «k2»System Settings«/k2»\n2.\tAdd the %@\n3. Switch on %@.";

// Gives the whole test program a main bundle of its own: a temporary Test.app holding copies of
// the real resource bundles plus one translated string table. The panes then find pictures and
// texts as they would in an installed application, and the new system's steps have a wording the
// tests know.
class Environment : public testing::Environment {
public:
    void SetUp() override {
        dir_ = std::make_unique<testsupport::TempDir>("ordwell-disk-access-pane");
        const std::string resources = "Test.app/Contents/Resources/";
        const std::string package = resources + VXCommonCocoaControls::kBundleName + ".bundle";
        // The package's pictures and the kit's window buttons.
        for (const char* bundle : {VXCommonCocoaControls::kBundleName, "VXCocoaPackage_VXCocoaPackage"}) {
            const std::string name = std::string(bundle) + ".bundle";
            std::filesystem::create_directories(dir_->path() / resources / name);
            // The recursive copy merges into the directory created just above.
            std::filesystem::copy(std::filesystem::path(ORDWELL_RESOURCES) / name, dir_->path() / resources / name,
                                  std::filesystem::copy_options::recursive);
        }
        // Written after the copy, because a copy without an overwrite option fails on a file that
        // already exists at its target.
        dir_->write(package + "/en.lproj/VXDiskAccessLocalizable.strings",
                    std::string("\"PreferencesStepsDescriptionStartFromVenturaLabel\" = \"") + kTranslatedSteps + "\";\n");
        // Set last, once the tree is complete, so that no lookup through the main bundle can meet
        // a half-filled one.
        platform::Bundle::setMainForTesting((dir_->path() / "Test.app").string());
    }
    void TearDown() override {
        // The main bundle is restored before the directory goes, so it never points at deleted
        // files.
        platform::Bundle::restoreMainForTesting();
        dir_.reset();
    }

private:
    std::unique_ptr<testsupport::TempDir> dir_;
};

// Registered during static initialisation, before the tests start. GoogleTest takes ownership of
// the object and deletes it, so the pointer is kept only to have something to initialise.
[[maybe_unused]] testing::Environment* const kEnvironment = testing::AddGlobalTestEnvironment(new Environment);

// The pane's tags resolved, no look of its own.
class PlainGenerator final : public StyledTextBridgeCore, public AttributedStringGenerator {
public:
    PlainGenerator() {
        // Each tag gets the same opaque black, which makes it known to the generator without
        // making any part stand out. The «k2» marks are not among them and are still present in
        // the descriptions the tests expect.
        for (const char* tag : {"step1", "step2", "step3", "a1", "a2", "link"}) setForegroundColor(Color(0, 0, 0, 1), tag);
    }
    AttributedString attributedString(std::string_view text) const override { return convertString(text); }
    std::string escapedText(std::string_view text) const override { return prepareString(text); }
};

// The base configuration the tests vary. Without access the action button shows and the help pane
// displays its steps; with access the button is hidden and the help pane is of the granted type.
// The logo is hidden in both, which leaves the picture area free, so a test about the logo has to
// turn hideLogoView off.
VXDiskAccessVC::Configurator configurator(bool granted) {
    auto plain = std::make_shared<PlainGenerator>();
    VXDiskAccessVC::Configurator c;
    c.isDiskAccessGranted = granted;
    // Holds a tag and a placeholder on purpose: a pane that formats or parses the name a second
    // time would lose or replace them, and the expected texts would no longer match.
    c.appName = "Ordwell <b>%@";
    c.titleStyle = plain;
    c.descriptionStyle.attrStringStyle = plain;
    c.linkBtnStyle = plain;
    c.noAccessNeededStyle = plain;
    c.titleString = "Let Ordwell read every folder to find all files";
    c.hideActionButton = granted;
    c.hideLogoView = true;
    c.grantAccessHelpViewConfig = GrantAccessHelpViewConfig(
        granted ? GrantAccessHelpViewType::granted : GrantAccessHelpViewType::displaySteps, "Ordwell", std::nullopt, true, 0.63);
    return c;
}

std::string textOf(const AttributedLabel* label) { return label->attributedString().string(); }
std::string descriptionOf(const VXDiskAccessVC& pane) { return pane.descriptionTextViewContainer()->text().string(); }

class DiskAccessPaneTest : public ::testing::Test {
protected:
    // Runs after each test, also after one stopped by a failed ASSERT, so a system version set in
    // one test cannot leak into the next.
    ~DiskAccessPaneTest() override { platform::SystemVersion::reset(); }
};

// Runs both states on an older and a newer system. The 15.0 case reads the table written by the
// environment: each tab of a step becomes five blanks, so "1.\tOpen" shows as "1.     Open", while
// step 3 has no tab and keeps its single blank. Both %@ take the application's name. With access
// the title is built from the name, although configurator() sets titleString in that state too.
TEST_F(DiskAccessPaneTest, eachSystemAndStateShowsItsTitleStepsAndButton) {
    struct Case {
        const char* version;
        bool granted;
        const char* title;
        std::vector<std::string> description;
        const char* button;
    };
    // The name shows as written: its "<b>" and "%@" are no tag and no placeholder.
    const Case cases[] = {
        {"12.6", false, "Let Ordwell read every folder to find all files",
         {"«k2»File Manager«/k2»", "Ask the folder's owner when it is not yours.", "then rescan with Ordwell <b>%@."},
         "Show in File Manager"},
        {"15.0", false, "Let Ordwell read every folder to find all files",
         {"1.     Open «k2»System Settings«/k2»\n2.     Add the Ordwell <b>%@\n3. Switch on Ordwell <b>%@."},
         "Show in File Manager"},
        {"13.0", true, "Ordwell <b>%@ could read every folder",
         {"The Ordwell <b>%@ uses access to your data to fully\nanalyze your disk"}, "Show in File Manager"},
        {"12.6", true, "Ordwell <b>%@ could read every folder", {"The Ordwell <b>%@ uses access"},
         "Show in File Manager"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version + std::string(c.granted ? " granted" : " steps"));
        // Set before the pane is made, so that its construction and its configuration see the same
        // system.
        platform::SystemVersion::set(c.version);
        VXDiskAccessVC pane;
        pane.setConfigurator(configurator(c.granted));
        EXPECT_EQ(textOf(pane.titleField()), c.title);
        // Only parts of the description are compared, which leaves the wording between them free
        // to change.
        for (const std::string& part : c.description) EXPECT_NE(descriptionOf(pane).find(part), std::string::npos) << descriptionOf(pane);
        EXPECT_EQ(pane.actionBtn()->title(), c.button);
        // The button keeps its title while hidden, so the title is checked in both states and only
        // the visibility differs.
        EXPECT_EQ(pane.actionBtn()->isHidden(), c.granted);
        EXPECT_EQ(pane.instructionBtn()->title(), "Read detailed instruction");
        EXPECT_TRUE(pane.noAccessNeededField()->isHidden());
        EXPECT_EQ(textOf(pane.noAccessNeededField()), "No extra permission is needed on this system");
    }
}

// Checks the constants alone first, then their effect on a real pane. The image matters only
// without access, where it raises the second value from 273 to 277; with access that value stays
// 264. Hiding the link swaps the last two flags, and with access neither is set.
TEST_F(DiskAccessPaneTest, layoutConstantsFollowTheStateThePictureAndTheHiddenLink) {
    using State = VXDiskAccessVC::LayoutState;
    auto with = [](bool granted, bool image, bool hideLink) {
        VXDiskAccessVC::Configurator c = configurator(granted);
        // The pixels stay uninitialised, which is harmless here because only the presence of an
        // image counts.
        if (image) c.leftContainerImageViewContent = Image::withRepresentations({QImage(8, 8, QImage::Format_ARGB32)});
        c.hideLinkButton = hideLink;
        return State::of(c);
    };
    EXPECT_EQ(with(true, true, false), (State{2, 264, 38, 17, false, false}));
    EXPECT_EQ(with(true, false, false), (State{2, 264, 38, 17, false, false}));
    EXPECT_EQ(with(false, false, false), (State{2, 273, 26, 29, true, false}));
    EXPECT_EQ(with(false, true, false), (State{2, 277, 26, 29, true, false}));
    EXPECT_EQ(with(false, true, true), (State{2, 277, 26, 29, false, true}));

    // Hiding the link puts the action button under the description instead of under the link.
    for (bool hideLink : {false, true}) {
        VXDiskAccessVC::Configurator c = configurator(false);
        c.hideLinkButton = hideLink;
        VXDiskAccessVC pane;
        // The pane is never shown in this test, so it needs an explicit size for the geometry read
        // below to mean anything.
        pane.view()->resize(560, 460);
        pane.setConfigurator(c);
        EXPECT_EQ(pane.instructionBtn()->isHidden(), hideLink);
        const int description = pane.descriptionTextViewContainer()->geometry().bottom();
        const int link = pane.instructionBtn()->geometry().bottom();
        // bottom() is the last row inside a widget, so a greater top means no overlap. With the
        // description ending at row 200, a hidden link allows the button a top from 201 to 229; a
        // visible link requires a top below the link's last row and allows up to 255.
        EXPECT_GT(pane.actionBtn()->geometry().top(), hideLink ? description : link) << hideLink;
        EXPECT_LT(pane.actionBtn()->geometry().top(), description + 30 + (hideLink ? 0 : 26)) << hideLink;
    }
}

// Walks the picture area through its cases: the help pane when there is no image, the image in its
// place once one is set, and neither while the logo shows, even though the configuration still
// carries both.
TEST_F(DiskAccessPaneTest, thePictureAreaHoldsTheImageOrTheHelpPaneOnlyWhenTheLogoIsHidden) {
    const Image picture = Image::withRepresentations({QImage(8, 8, QImage::Format_ARGB32)});
    {
        VXDiskAccessVC pane;
        VXDiskAccessVC::Configurator c = configurator(false);
        pane.setConfigurator(c);
        ASSERT_NE(pane.grantAccessHelpViewController(), nullptr);
        EXPECT_EQ(pane.leftView(), pane.grantAccessHelpViewController()->view());
        EXPECT_EQ(pane.leftView()->parentWidget(), pane.customScreenshotContainerView());
        EXPECT_EQ(pane.grantAccessHelpViewController()->config().scaleCoef, 0.63);

        // The image takes the help pane's place.
        c.leftContainerImageViewContent = picture;
        // Reconfiguring the same pane shows that the help pane is really taken out, controller and
        // view, and not just covered by the image.
        pane.setConfigurator(c);
        EXPECT_EQ(pane.grantAccessHelpViewController(), nullptr);
        EXPECT_EQ(pane.leftView(), nullptr);
        EXPECT_FALSE(pane.leftContainerImageView()->image().isNull());
    }
    VXDiskAccessVC pane;
    VXDiskAccessVC::Configurator c = configurator(false);
    c.hideLogoView = false;
    c.leftContainerImageViewContent = picture;
    pane.setConfigurator(c);
    EXPECT_TRUE(pane.leftContainerImageView()->image().isNull());
    EXPECT_EQ(pane.grantAccessHelpViewController(), nullptr);
}

TEST_F(DiskAccessPaneTest, aClickOnTheThumbnailShowsThePictureReadablyAndEscapeOrAClickClosesIt) {
    QImage drawn(800, 452, QImage::Format_ARGB32);
    drawn.fill(Qt::white);
    // At a ratio of 2 the 800 by 452 pixels measure 400 by 226 in widget units, which are the
    // sizes compared below.
    drawn.setDevicePixelRatio(2);
    VXDiskAccessVC pane;
    VXDiskAccessVC::Configurator c = configurator(false);
    c.leftContainerImageViewContent = Image::withRepresentations({drawn});
    pane.setConfigurator(c);
    pane.view()->resize(560, 320);
    pane.view()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(pane.view()));
    // The settings' room leaves only a thumbnail.
    ASSERT_LT(pane.leftContainerImageView()->height(), 226);
    EXPECT_EQ(pane.leftContainerImageView()->cursor().shape(), Qt::PointingHandCursor);

    // The second round also shows that the picture can be opened again after it was closed.
    for (const bool byEscape : {true, false}) {
        testsupport::click(pane.leftContainerImageView());
        // Held weakly because closing may destroy the widget; the check at the end of the round
        // accepts both a destroyed and a hidden one.
        QPointer<QWidget> enlarged = pane.enlargedPicture();
        ASSERT_TRUE(enlarged) << byEscape;
        ASSERT_TRUE(QTest::qWaitForWindowExposed(enlarged));
        EXPECT_GE(enlarged->width(), 400);
        EXPECT_GE(enlarged->height(), 226);
        if (byEscape) {
            testsupport::keyClick(enlarged, Qt::Key_Escape);
        } else {
            testsupport::click(enlarged);
        }
        QCoreApplication::processEvents();
        EXPECT_TRUE(!enlarged || !enlarged->isVisible()) << byEscape;
    }
}

// Applies one configuration twice and expects no trace of the second time: the logo is installed
// once, and a click runs the host's action once, so the button's action is replaced and not added.
TEST_F(DiskAccessPaneTest, theSameLogoViewTwiceStaysInstalledOnceAndTheActionsRunTheHosts) {
    VXDiskAccessVC pane;
    // Has no parent yet; once installed it belongs to the logo container, which deletes it with
    // the pane.
    auto* logo = new QWidget;
    int ran = 0;
    QWidget* animated = nullptr;
    VXDiskAccessVC::Configurator c = configurator(false);
    c.hideLogoView = false;
    c.actionBtnAction = [&] { ++ran; };
    VXDiskAccessVC::LogoViewConfigurator logoConfigurator;
    logoConfigurator.logoView = logo;
    logoConfigurator.logoAnimationAction = [&](QWidget* view) { animated = view; };
    logoConfigurator.logoContainerHeight = logoConfigurator.logoContainerWidth = 80;
    c.logoViewConfigurator = logoConfigurator;
    pane.setConfigurator(c);
    pane.setConfigurator(c);
    // The count covers the left view as well, so 1 also shows that no help pane was installed
    // beside the logo.
    EXPECT_EQ(pane.installations(), 1);
    EXPECT_EQ(logo->parentWidget(), pane.logoViewContainer());
    pane.runLogoAnimation();
    EXPECT_EQ(animated, logo);
    pane.actionBtn()->click();
    EXPECT_EQ(ran, 1);
}

// The window over a parent, presented as a sheet of it.
struct PresentedWindow {
    QWidget parent;
    VXDiskAccessWC wc;
    int completions = 0;
    // The present action must be set before present(), which does nothing without one. The
    // completion captures this, so the object has to stay where it was made.
    PresentedWindow() {
        parent.resize(800, 600);
        parent.show();
        wc.setPresentAction([](QWidget* parent, bool, QWidget* window, std::function<void()> completion) {
            vx_beginSheet(parent, window, std::move(completion));
        });
        wc.setDiskAccessContent(configurator(false));
        wc.present(&parent, true, [this] { ++completions; });
    }
    // Waits up to three seconds for the completion. Qt's events are delivered inside the
    // condition, since closing the sheet depends on them. A check that expects false has to wait
    // out the whole time.
    bool ends() {
        return platform::RunLoop::main().runUntil(
            [&] {
                QCoreApplication::processEvents();
                return completions > 0;
            },
            platform::Seconds(3));
    }
};

// Calls didBecomeActive() directly, in place of a real switch back to the application, with the
// permission's answer faked. The first window must survive an activation without access and end on
// one with it; the second ends through its close button alone, and its completion must run exactly
// once.
TEST_F(DiskAccessPaneTest, theWindowClosesOnItsButtonAndOnActivationOnlyWithAccess) {
    {
        PresentedWindow shown;
        ASSERT_NE(shown.wc.diskAccessVC(), nullptr);
        EXPECT_EQ(shown.wc.diskAccessVC()->view()->parentWidget(), shown.wc.contentContainer());
        SecurityAndPrivacyAccessManager::setAnswerForTesting(SecuryAndPrivacyPermissionType::fullDisk, false);
        shown.wc.didBecomeActive();
        EXPECT_FALSE(shown.ends()) << "no access yet: the window stays";
        SecurityAndPrivacyAccessManager::setAnswerForTesting(SecuryAndPrivacyPermissionType::fullDisk, true);
        shown.wc.didBecomeActive();
        EXPECT_TRUE(shown.ends());
    }
    {
        PresentedWindow shown;
        // Replaces the window's configuration while it is already shown; the close button must
        // still work afterwards.
        shown.wc.setConfigurator(VXDiskAccessWC::Configurator{});
        shown.wc.window()->button(WindowButtonKind::close)->click();
        EXPECT_TRUE(shown.ends());
        EXPECT_EQ(shown.completions, 1);
    }
    // Withdraws the faked answer, which is global and would otherwise reach later tests.
    SecurityAndPrivacyAccessManager::setAnswerForTesting(SecuryAndPrivacyPermissionType::fullDisk, std::nullopt);
}

// Uses pointer clicks at the widgets' places instead of calling click() on them, so a control
// lying under another widget would fail here though its action works.
TEST_F(DiskAccessPaneTest, theActionAndTheCloseButtonAreReachedWithThePointerOnTheShownSheet) {
    QWidget parent;
    parent.resize(800, 600);
    parent.show();
    VXDiskAccessWC wc;
    wc.setPresentAction([](QWidget* parent, bool, QWidget* window, std::function<void()> completion) {
        vx_beginSheet(parent, window, std::move(completion));
    });
    int actions = 0;
    VXDiskAccessVC::Configurator c = configurator(false);
    c.actionBtnAction = [&] { ++actions; };
    wc.setDiskAccessContent(c);
    int completions = 0;
    wc.present(&parent, true, [&] { ++completions; });
    // The sheet must be on screen first, as both the search for covered controls and the clicks
    // depend on its final layout.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(wc.window()));
    EXPECT_EQ(testsupport::coveredControls(wc.window()), std::vector<std::string>{});
    ASSERT_NE(wc.diskAccessVC(), nullptr);
    testsupport::click(wc.diskAccessVC()->actionBtn());
    EXPECT_EQ(actions, 1);
    testsupport::click(wc.window()->button(WindowButtonKind::close));
    // The sheet may end only after further events, so the completion is awaited and not checked
    // right after the click.
    EXPECT_TRUE(platform::RunLoop::main().runUntil(
        [&] {
            QCoreApplication::processEvents();
            return completions > 0;
        },
        platform::Seconds(3)));
}

// Without a present action the window stays hidden and the completion is dropped, so a caller must
// not count on being called back.
TEST_F(DiskAccessPaneTest, presentingWithoutAPresentActionDoesNothing) {
    VXDiskAccessWC wc;
    QWidget parent;
    bool completed = false;
    wc.present(&parent, true, [&] { completed = true; });
    // Gives a queued completion the chance to run, so that its absence means something.
    QCoreApplication::processEvents();
    EXPECT_FALSE(completed);
    EXPECT_FALSE(wc.window()->isVisible());
}

TEST(VXDiskAccessTabNameTest, isTheTabNameKeptForTheRun) {
    EXPECT_EQ(VXDiskAccessTabName::name(), "Disk Access");
    // Compares addresses, not texts: both calls must return a reference to the same stored string.
    EXPECT_EQ(&VXDiskAccessTabName::name(), &VXDiskAccessTabName::name());
    // Each tab becomes five blanks whatever its column, so the two at the end give ten.
    EXPECT_EQ(VXDiskAccessLocalizable::tabsAsBlanks("a\tb\t\t"), "a     b          ");
}

}  // namespace
