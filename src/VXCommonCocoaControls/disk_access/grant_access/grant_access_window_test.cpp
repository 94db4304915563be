// The grant-access window and its content: the simplified form's own layout, the left side
// (help pane, picture, logo or nothing), the right container's one width, the closing on
// activation, presenting only through the owner's action, and the window's look.

#include "VXCommonCocoaControls/disk_access/grant_access/vx_grant_access_vc.h"
#include "VXCommonCocoaControls/disk_access/grant_access/vx_grant_access_wc.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QTest>

#include "VXCocoaPackage/controls/attributed_label.h"
#include "VXCocoaPackage/controls/image_view.h"
#include "VXCocoaPackage/painted/colored_view.h"
#include "VXCocoaPackage/painted/render_test_support.h"
#include "VXCocoaPackage/sheets/window_sheets.h"
#include "VXCocoaPackage/windows/custom_control_button.h"
#include "VXCocoaPackage/windows/windows_test_support.h"
#include "VXCommonCocoaControls/disk_access/controls/vx_custom_link_button.h"
#include "VXCommonCocoaControls/disk_access/controls/vx_draggable_logo_view.h"
#include "VXCommonCocoaControls/disk_access/instruction/instruction_test_support.h"
#include "foundation/appearance.h"
#include "foundation/permission_state.h"
#include "foundation/text/font_source.h"
#include "foundation/text/styled_text_bridge_core.h"
#include "platform/run_loop.h"
#include "testsupport/screenshot.h"

namespace {

using namespace disk_access_test;
using VC = VXGrantAccessVC;
using WC = VXGrantAccessWC;
using Layout = VC::LayoutConfigurator;
constexpr auto kFullDisk = SecuryAndPrivacyPermissionType::fullDisk;

// Registered during static initialisation, before main() runs the tests. GoogleTest takes
// ownership of the environment; the variable exists only to make the call happen.
[[maybe_unused]] testing::Environment* const kBundle = testing::AddGlobalTestEnvironment(new BuiltBundleEnvironment);

// The window's title: one line, centred.
class TitleStyle final : public StyledTextBridgeCore, public AttributedStringGenerator {
public:
    TitleStyle() {
        ParagraphStyle paragraph;
        paragraph.alignment = ParagraphStyle::Alignment::center;
        setDefaultStyle({"", TextAttributes {.font = FontSource::installed()->systemFont(13, font_weight::semibold),
                                             .foregroundColor = kMuted,
                                             .paragraphStyle = paragraph}});
    }
    // The base class does the conversion and the escaping; these overrides only offer them through
    // the generator interface that the window's configurator takes.
    AttributedString attributedString(std::string_view text) const override { return convertString(text); }
    std::string escapedText(std::string_view text) const override { return prepareString(text); }
};

Image picture(QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(0x2F, 0x6F, 0xEB));
    return Image::withRepresentations({image}, QSizeF(size));
}

// Leaves rightContainerWidth unset, so the right container ends 20 before the view's right edge,
// which the width test relies on. Except for the description's top distance of 12, the numbers
// differ from those expected of the simplified form, so a mix-up of the two layouts shows.
Layout fullLayout() {
    Layout l;
    l.leftContainerWidth = 340;
    l.leftContainerHeight = 330;
    l.distanceBetweenContainers = 24;
    l.rightContainerTopDistance = 70;
    l.leftContainerTopDistance = 20;
    l.leftContainerLeadingDistance = 20;
    l.titleTrailing = 32;
    l.descriptionTrailing = 32;
    l.descriptionTopDistance = 12;
    l.linkBtnTopDistance = 10;
    l.actionBtnTopDistance = 24;
    l.titleLeadingDistance = 0;
    l.descriptionLeadingDistance = 0;
    l.linkBtnLeadingDistance = 0;
    l.actionBtnLeadingDistance = 0;
    l.activeButtonWidth = 260;
    l.rightContainerTrailingDistance = 20;
    return l;
}

// The baseline of these tests: the full form with the logo hidden and no picture, which puts the
// help pane on the left. Tests take a copy and change the fields they are about. No button action,
// logo configurator or simplified layout is set.
VC::Configurator content() {
    using M = CustomButtonStyleDefaultModifier;
    VC::Configurator c;
    c.titleStyle = std::make_shared<TaggedStyle>(22, kInk, font_weight::bold);
    c.descriptionStyle = std::make_shared<TaggedStyle>(13, kMuted);
    c.actionBtnStyle = compoundModifier({M::bgFill(ButtonPaintStyle::color(kAccent)), M::textColor(Color(1, 1, 1)),
                                         M::bgCornerRadius(8),
                                         M::font(FontSource::installed()->systemFont(13, font_weight::medium))});
    c.layoutConfigurator = fullLayout();
    c.grantAccessHelpViewConfig =
        GrantAccessHelpViewConfig(GrantAccessHelpViewType::displaySteps, "Ordwell", std::nullopt, true, 0.63);
    c.titleString = "Let Ordwell read every folder to find all files";
    c.titleStringSimplified = "Allow Access to Every Folder";
    c.descriptionString = "Ordwell needs to read every folder to measure your disk.";
    c.linkString = "Read detailed instruction";
    c.btnTitle = "Open System Settings";
    c.linkBtnStyle = std::make_shared<TaggedStyle>(13, kAccent);
    c.linkBtnURL = QUrl("https://example.org/full-disk-access");
    c.hideLogoView = true;
    c.noAccessNeededString = "No extra access is needed here";
    return c;
}

// Runs the simplified form with and without its action button, since the button decides where the
// link and the description go, then checks a simplified layout given by the caller and a missing
// simplified title.
TEST(GrantAccessContentTest, TheSimplifiedFormHasItsOwnNumbersTitleAndCentring) {
    for (bool hideAction : {false, true}) {
        SCOPED_TRACE(hideAction);
        VC vc;
        VC::Configurator c = content();
        c.useSimplifiedLayout = true;
        c.hideActionButton = hideAction;
        vc.setConfigurator(c);
        const VC::Constraints& k = vc.constraints();
        // The two arrays are matched by position, 13 values each. A constant is checked even where
        // its constraint is inactive: the button's leading distance is 20 here, though the
        // centring below replaces it.
        const double numbers[] = {k.leftContainerWidth.constant,           k.leftContainerHeight.constant,
                                  k.titleTrailing.constant,                k.descriptionTrailingConstraint.constant,
                                  k.descriptionTopConstraint.constant,     k.linkBtnTopConstraint.constant,
                                  k.actionBtnTopConstraint.constant,       k.linkBtnLeadingConstraint.constant,
                                  k.actionBtnLeadingConstraint.constant,   k.titleLeadingConstraint.constant,
                                  k.descriptionLeadingConstraint.constant, k.activeButtonWidthConstraint.constant,
                                  k.rightContainerTopConstraint.constant};
        // Only the last value, the right container's top, depends on the button: 46 with it, 37
        // without.
        const double expected[] = {0, 351, 50, 200, 12, 2, 17, 231, 20, 40, 233, 304, hideAction ? 37.0 : 46.0};
        // An exact comparison; a new value must go into both arrays, since expected is read as far
        // as numbers goes.
        EXPECT_TRUE(std::equal(std::begin(numbers), std::end(numbers), std::begin(expected)));
        EXPECT_EQ(k.distanceBetweenContainersConstraint.constant + k.leftContainerTopConstraint.constant +
                      k.leftContainerLeadingConstraint.constant + k.leftContainerBottomConstraint.constant +
                      k.rightContainerTrailingConstraint.constant,
                  0);
        EXPECT_EQ(k.rightContainerWidth, std::nullopt);
        EXPECT_EQ(vc.titleField()->attributedString().string(), "Allow Access to Every Folder");

        // Centred title and button; the link centred under the button, or after the text without one.
        EXPECT_TRUE(k.titleCenterConstraint.active && !k.titleLeadingConstraint.active);
        EXPECT_TRUE(k.activeButtonCenterConstraint.active && !k.actionBtnLeadingConstraint.active);
        // With the button, the link is centred and sits under it and the description is hidden.
        // Without it, the description shows and the link takes its own leading and top distances
        // of 231 and 2.
        EXPECT_EQ(k.linkBtnCenterConstraint.active, !hideAction);
        EXPECT_EQ(k.linkBtnLeadingConstraint.active, hideAction);
        EXPECT_EQ(k.linkBtnTopConstraint.active, hideAction);
        EXPECT_EQ(vc.descriptionField()->isHidden(), !hideAction);
        const QRect right = vc.rightContainer()->geometry();
        EXPECT_EQ(right.top(), hideAction ? 37 : 46);
        EXPECT_NEAR(vc.titleField()->geometry().center().x(), right.width() / 2.0, 1);
        if (!hideAction) {
            EXPECT_EQ(vc.actionBtn()->width(), 304);
            EXPECT_NEAR(vc.actionBtn()->geometry().center().x(), right.width() / 2.0, 1);
            EXPECT_GT(vc.instructionBtn()->geometry().top(), vc.actionBtn()->geometry().bottom());
        } else {
            EXPECT_TRUE(vc.actionBtn()->isHidden());
            EXPECT_EQ(vc.instructionBtn()->x(), 231);
            // QRect::bottom() is the last pixel row inside, so + 1 gives the edge below the text
            // and + 2 is the link's top distance.
            EXPECT_EQ(vc.instructionBtn()->y(), vc.descriptionField()->geometry().bottom() + 1 + 2);
        }
    }
    // Its own layout, when given, and the full title without a simplified one.
    VC vc;
    VC::Configurator c = content();
    c.useSimplifiedLayout = true;
    c.titleStringSimplified.reset();
    Layout own = fullLayout();
    // 180 is neither the form's own 304 nor the full layout's 260, so it shows which layout was
    // used.
    own.activeButtonWidth = 180;
    c.simplifiedLayoutConfigurator = own;
    vc.setConfigurator(c);
    EXPECT_EQ(vc.constraints().activeButtonWidthConstraint.constant, 180);
    EXPECT_EQ(vc.titleField()->attributedString().string(), "Let Ordwell read every folder to find all files");
}

// What the left side gets follows from three flags. A logo that is not hidden is shown; with it
// hidden, a picture wins in both forms; with neither, the full form shows the help pane and the
// simplified one shows nothing.
TEST(GrantAccessContentTest, TheLeftSideShowsTheHelpPaneAPictureTheLogoOrNothing) {
    enum Left { help, image, logo, empty };
    struct Case {
        bool hideLogo;
        bool withPicture;
        bool simplified;
        Left left;
    };
    for (const Case& t : {Case {true, false, false, help}, Case {true, true, false, image}, Case {true, true, true, image},
                          Case {true, false, true, empty}, Case {false, true, false, logo}}) {
        SCOPED_TRACE(testing::Message() << t.hideLogo << t.withPicture << t.simplified);
        VC vc;
        VC::Configurator c = content();
        c.hideLogoView = t.hideLogo;
        c.useSimplifiedLayout = t.simplified;
        if (t.withPicture) c.leftContainerImageViewContent = picture(QSize(40, 30));
        vc.setConfigurator(c);
        EXPECT_EQ(vc.grantAccessHelpViewController() != nullptr, t.left == help);
        if (t.left == help) {
            EXPECT_EQ(vc.leftView()->parentWidget(), vc.imageContainer());
        }
        EXPECT_EQ(!vc.leftContainerImageView()->isHidden(), t.left == image);
        EXPECT_EQ(!vc.leftContainerImageView()->image().isNull(), t.left == image);
        EXPECT_EQ(!vc.logoBackgroundView()->isHidden(), t.left == logo);
        EXPECT_TRUE(vc.noAccessNeededField()->isHidden());
    }
    // A picture given later takes the help pane's place.
    VC vc;
    VC::Configurator c = content();
    vc.setConfigurator(c);
    ASSERT_NE(vc.grantAccessHelpViewController(), nullptr);
    // A QPointer turns null when its widget is deleted, so the last check proves that the help
    // pane is destroyed, not just hidden. No events are processed here in between: the deletion
    // happens within setConfigurator().
    QPointer<QWidget> helpView = vc.leftView();
    c.leftContainerImageViewContent = picture(QSize(40, 30));
    vc.setConfigurator(c);
    EXPECT_EQ(vc.grantAccessHelpViewController(), nullptr);
    EXPECT_EQ(vc.leftView(), nullptr);
    EXPECT_TRUE(helpView.isNull());
}

// Applies 300, then 360, then no width to one controller: the later width must replace the earlier
// one, and clearing it must hand the width back to the edges.
TEST(GrantAccessContentTest, TheRightContainerKeepsOneWidth) {
    VC vc;
    VC::Configurator c = content();
    c.layoutConfigurator.rightContainerWidth = 300;
    vc.setConfigurator(c);
    c.layoutConfigurator.rightContainerWidth = 360;
    vc.setConfigurator(c);
    EXPECT_EQ(vc.constraints().rightContainerWidth, 360);
    EXPECT_EQ(vc.rightContainer()->width(), 360);
    c.layoutConfigurator.rightContainerWidth.reset();
    vc.setConfigurator(c);
    EXPECT_EQ(vc.constraints().rightContainerWidth, std::nullopt);
    // right() is the last column inside, so right() + 1 is the container's edge, 20 short of the
    // view's width, as fullLayout() asks.
    EXPECT_EQ(vc.rightContainer()->geometry().right() + 1, vc.view()->width() - 20);
}

TEST(GrantAccessContentTest, TheLogoIsInstalledOnceAndTheButtonsRunTheHosts) {
    VC vc;
    // Made without a parent; once installed it is a child of the controller's logo container and
    // goes with it.
    auto* logo = new VXDraggableLogoView;
    int actions = 0;
    QWidget* animated = nullptr;
    VC::Configurator c = content();
    c.hideLogoView = false;
    c.actionBtnAction = [&] { ++actions; };
    VC::LogoViewConfigurator l;
    l.logoContainerColor = kAccent;
    l.logoContainerCornerRadius = 16;
    l.logoView = logo;
    l.logoAnimationAction = [&](QWidget* view) { animated = view; };
    l.logoContainerWidth = 120;
    l.logoContainerHeight = 110;
    l.logoContainerBottomDistance = 30;
    c.logoViewConfigurator = l;
    vc.setConfigurator(c);
    // The same configurator a second time must find the logo in place: installations() stays at 1.
    vc.setConfigurator(c);
    EXPECT_EQ(vc.installations(), 1);
    EXPECT_EQ(logo->parentWidget(), vc.logoViewContainer());
    EXPECT_EQ(vc.logoBackgroundView()->size(), QSize(120, 110));
    EXPECT_EQ(vc.logoBackgroundView()->geometry().bottom() + 1, vc.imageContainer()->height() - 30);
    vc.runLogoAnimation();
    EXPECT_EQ(animated, logo);
    vc.actionBtn()->click();
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(vc.instructionBtn()->url(), QUrl("https://example.org/full-disk-access"));
    EXPECT_EQ(vc.instructionBtn()->objectName(), "grantAccess.instruction.button");

    // Without a logo configurator, an animation or an action nothing runs.
    VC bare;
    VC::Configurator none = content();
    // content() does carry a URL, so it is removed to make the link press a call with nothing to
    // open.
    none.linkBtnURL.reset();
    bare.setConfigurator(none);
    bare.runLogoAnimation();
    bare.actionButtonPressed();
    bare.linkButtonPressed();
    EXPECT_EQ(bare.logoView(), nullptr);
}

// A window presented by its owner's action as a sheet over a parent.
struct Presented {
    // Members are destroyed in reverse order: the window controller first, then the parent, and
    // this counter last, so a completion that runs while the controller goes away still finds it.
    // The completion keeps a pointer to this object, which must therefore stay where it was built.
    int completions = 0;
    QWidget parent;
    WC wc;
    Presented() {
        parent.resize(900, 600);
        parent.show();
        wc.setPresentAction([](QWidget* parent, bool, QWidget* window, std::function<void()> completion) {
            vx_beginSheet(parent, window, std::move(completion));
        });
        wc.setGrantAccessContent(content());
        wc.present(&parent, true, [this] { ++completions; });
    }
    // Runs the main loop until the completion has been called, for at most two seconds. A check
    // that the window stays up therefore waits the full time. The count is never reset, so after
    // one true result a later call is true at once.
    bool ends() {
        return platform::RunLoop::main().runUntil(
            [&] {
                QCoreApplication::processEvents();
                return completions > 0;
            },
            platform::Seconds(2));
    }
};

// First comes activation without access, which must leave the sheet up, then with access, which
// must end it; a second sheet is then ended by its close button.
TEST(GrantAccessWindowTest, ActivationWithAccessClosesItWithoutItStays) {
    // Declared first, so its destructor runs after the windows below are gone.
    FlushDeletes flush;
    System system("15.0");
    {
        Presented shown;
        ASSERT_NE(shown.wc.grantAccessVC(), nullptr);
        EXPECT_EQ(shown.wc.grantAccessVC()->view()->parentWidget(), shown.wc.contentContainer());
        EXPECT_EQ(shown.wc.window()->objectName(), "grantAccess.window");
        EXPECT_EQ(shown.wc.contentContainer()->objectName(), "grantAccess.content.container");
        EXPECT_FALSE(shown.wc.window()->property(kMouseDownCanMoveWindowProperty).toBool());
        EXPECT_FALSE(shown.wc.window()->styleMask() & window_style::titled);
        shown.wc.didBecomeActive();
        EXPECT_FALSE(shown.ends());
        // The answer is global and outlasts the window, which is why it is set back to false
        // below: the second sheet must end by its button alone.
        SecurityAndPrivacyAccessManager::setAnswerForTesting(kFullDisk, true);
        shown.wc.didBecomeActive();
        EXPECT_TRUE(shown.ends());
    }
    SecurityAndPrivacyAccessManager::setAnswerForTesting(kFullDisk, false);
    Presented shown;
    shown.wc.setConfigurator(WC::Configurator {});
    shown.wc.window()->button(WindowButtonKind::close)->click();
    EXPECT_TRUE(shown.ends());
}

// With no action set, present() neither shows the window nor calls the completion. With one set,
// the action alone decides: this one keeps the arguments and drops the completion, so completed
// must stay false.
TEST(GrantAccessWindowTest, WithoutAPresentActionNothingIsShownAndNothingCompletes) {
    FlushDeletes flush;
    WC wc;
    QWidget parent;
    bool completed = false;
    wc.present(&parent, true, [&] { completed = true; });
    QCoreApplication::processEvents();
    EXPECT_FALSE(completed);
    EXPECT_FALSE(wc.window()->isVisible());

    // The owner's action decides alone: it gets the parent, the flag and the window.
    QWidget* given = nullptr;
    bool flag = false;
    wc.setPresentAction([&](QWidget* to, bool validate, QWidget* window, std::function<void()>) {
        given = to;
        flag = validate;
        EXPECT_EQ(window, wc.window());
    });
    wc.present(&parent, true, [&] { completed = true; });
    EXPECT_EQ(given, &parent);
    EXPECT_TRUE(flag);
    EXPECT_FALSE(completed);
}

TEST(GrantAccessWindowScreenshot, TheFullAndTheSimplifiedForm) {
    System system("15.0");
    for (bool simplified : {false, true}) {
        for (const auto& look : kScreenshotLooks) {
            // The look is in force before any widget is made. On leaving the pass, the window
            // controller is destroyed first, then the flush object, and the look object last.
            ScopedScreenshotLook current(look.appearance);
            FlushDeletes flush;
            WC wc;
            auto* bg = new ColoredView;
            bg->setBackgroundColor(lightDarkColor(0xFFFFFF, 0x25272C));
            bg->setBorderColor(lightDarkColor(0xDADDE2, 0x3A3D44));
            bg->setBorderWidth(1);
            bg->setCornerRadius(14);
            WC::Configurator window;
            window.windowCornerRadius = 14;
            window.backgroundView = bg;
            window.controlsLeading = 16;
            window.controlsTop = 16;
            window.windowTitle = "Ordwell";
            window.windowTitleStyle = std::make_shared<TitleStyle>();
            wc.setConfigurator(window);
            VC::Configurator c = content();
            c.useSimplifiedLayout = simplified;
            wc.window()->resize(simplified ? 760 : 800, simplified ? 280 : 460);
            wc.setGrantAccessContent(c);
            wc.window()->show();
            // An unexposed window ends the whole test here, before an empty picture could be
            // saved.
            ASSERT_TRUE(QTest::qWaitForWindowExposed(wc.window()));
            const QImage image = wc.window()->grab().toImage();
            // A border of 24 on every side: a grab of 800 by 460 becomes 848 by 508. The fill
            // shows through where the window is transparent, as at its rounded corners.
            QImage sheet(image.size() + QSize(48, 48), QImage::Format_ARGB32_Premultiplied);
            sheet.fill(kSampleWindow.qColor());
            // The temporary painter ends with this statement, so the image is finished before it
            // is saved.
            QPainter(&sheet).drawImage(QPoint(24, 24), image);
            EXPECT_TRUE(saveScreenshot(sheet, simplified ? QStringLiteral("disk_access/grant_access_simplified")
                                                         : QStringLiteral("disk_access/grant_access_full"),
                                       look.suffix));
        }
    }
}

}  // namespace
