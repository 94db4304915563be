/*
 * Tests the instruction popup from its texts and small views up to the presenter that opens it,
 * reports what the user does and closes it. The function `configurator` supplies one full set of
 * styles, pictures and actions to the popup and presenter tests. Tests that build a popup set the
 * system version first, because words, picture and spacing follow it. The presenter tests call the
 * popup's handlers directly and read the outcome from three places: the recording delegate, the
 * counter of opened settings and the list of opened addresses. The last test saves pictures of the
 * popup for two systems in each look.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QPainter>
#include <QTest>
#include <QVariantAnimation>

#include "VXCocoaPackage/controls/attributed_label.h"
#include "VXCocoaPackage/controls/image_view.h"
#include "VXCocoaPackage/painted/render_test_support.h"
#include "VXCocoaPackage/windows/window_with_custom_controls.h"
#include "VXCocoaPackage/windows/windows_test_support.h"
#include "VXCommonCocoaControls/disk_access/instruction/draggable_image_view.h"
#include "VXCommonCocoaControls/disk_access/instruction/hover_image_link_button.h"
#include "VXCommonCocoaControls/disk_access/instruction/vx_disk_access_background_view.h"
#include "VXCommonCocoaControls/disk_access/instruction/vx_disk_access_instruction_popup_background_view.h"
#include "VXCommonCocoaControls/disk_access/instruction/vx_disk_access_instruction_popup_localizable.h"
#include "VXCommonCocoaControls/disk_access/instruction/vx_disk_access_instruction_popup_presenter.h"
#include "VXCommonCocoaControls/disk_access/instruction/vx_disk_access_instruction_popup_wc.h"
#include "VXCommonCocoaControls/text_views/vx_decorative_text_view_container.h"
#include "foundation/appearance.h"
#include "foundation/permission_state.h"
#include "foundation/text/font_source.h"
#include "foundation/text/styled_text_bridge_core.h"
#include "platform/run_loop.h"
#include "platform/system_version.h"
#include "VXCommonCocoaControls/disk_access/instruction/instruction_test_support.h"
#include "testsupport/screenshot.h"

namespace {

using namespace disk_access_test;

using L = VXDiskAccessInstructionPopupLocalizable;
using WC = VXDiskAccessInstructionPopupWC;
using Presenter = VXDiskAccessInstructionPopupPresenterImpl;
using Action = VXDiskAccessInstructionPopupAction;
using Reason = VXDiskAccessInstructionPopupCloseReason;
using Source = VXDiskAccessInstructionPopupSource;
constexpr auto kFullDisk = SecuryAndPrivacyPermissionType::fullDisk;

// Registered while the program's globals are set up, so it is in place before the tests run.
// GoogleTest takes ownership of the environment; the variable exists only to make the call happen.
[[maybe_unused]] testing::Environment* const kBundle = testing::AddGlobalTestEnvironment(new BuiltBundleEnvironment);

const Color kWindow = lightDarkColor(0xFFFFFF, 0x24262B);
const Color kLine = lightDarkColor(0xDDE0E5, 0x3A3D44);

Image picture(const Color& color, QSize size) {
    QImage image(size * 2, QImage::Format_ARGB32_Premultiplied);
    // Has to come before the painter is made, so that the drawing below is in points and not in
    // pixels.
    image.setDevicePixelRatio(2);
    // A new QImage has undefined contents, so it is cleared before anything is drawn over it.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(color.qColor(Appearance::light), 2));
    p.setBrush(color.qColor(Appearance::light).lighter(170));
    p.drawRoundedRect(QRectF(2, 2, size.width() - 4, size.height() - 4), 12, 12);
    p.drawLine(QPointF(24, 40), QPointF(size.width() - 24, 40));
    for (int row = 0; row < 4; ++row) p.drawRect(QRectF(24, 60 + row * 36, size.width() - 48, 22));
    // The painter is still in scope here, so painting is ended by hand before the image is passed
    // on.
    p.end();
    return Image::withRepresentations({image}, QSizeF(size));
}

// Counts how often the popup asked for the settings. The configurator's action keeps a plain
// pointer to it, so it must outlive the popup that uses the action.
struct Opened {
    int count = 0;
};

// Without a counter the settings action is left unset, which is enough for tests that never press
// the button.
WC::Configurator configurator(Opened* opened = nullptr) {
    using M = CustomButtonStyleDefaultModifier;
    // Builds a button style from a fill and a text colour, so the grant button and both states of
    // the continue button share corner radius and font.
    auto button = [](Color fill, Color text) {
        return compoundModifier({M::bgFill(ButtonPaintStyle::color(fill)), M::textColor(text), M::bgCornerRadius(8),
                                 M::font(FontSource::installed()->systemFont(13, font_weight::medium))});
    };
    WC::Configurator c;
    c.windowCornerRadius = 14;
    c.controlsLeading = 16;
    c.controlsTop = 16;
    // The pictures for newer and older systems differ in colour as well as identity, so a mix-up
    // can also be seen in the screenshots.
    c.newSystemsInstructionImage = picture(kAccent, QSize(280, 210));
    c.oldSystemsInstructionImage = picture(kMuted, QSize(280, 210));
    c.grantAccessButtonStyle = button(kAccent, Color(1, 1, 1));
    c.titleLabelStyle = std::make_shared<TaggedStyle>(22, kInk, font_weight::bold);
    c.descriptionLabelStyle = std::make_shared<TaggedStyle>(13, kMuted);
    c.descriptionString = "Ordwell needs to read every folder to measure your disk.";
    c.firstStepInstructionTextStyle.attrStringStyle = std::make_shared<TaggedStyle>(13, kInk);
    VXDecorativeTextViewTagStyle arrow;
    arrow.leftMargin = 4;
    arrow.rightMargin = 4;
    VXDecorativeTextViewTagStyle number;
    number.backgroundColor = lightDarkColor(0xE3ECFD, 0x2B3A5C);
    number.cornerRadius = 4;
    number.backgroundInset = EdgeInsets {-2, -4, -2, -4};
    number.leftMargin = 4;
    number.rightMargin = 4;
    // The keys must match the marks in the texts: "ar" styles what stands between «ar» and «/ar»,
    // and "n" the step number. The later steps contain no arrows, so their table below has the
    // number alone.
    c.firstStepInstructionTextStyle.decorativeTextViewStyles = {{"ar", arrow}, {"n", number}};
    c.otherStepsInstructionTextStyle.attrStringStyle = std::make_shared<TaggedStyle>(13, kInk);
    c.otherStepsInstructionTextStyle.decorativeTextViewStyles = {{"n", number}};
    c.backgroundColor = kWindow;
    c.mainBorderColor = kLine;
    c.mainBorderWidth = 1;
    c.gradientBg = Gradient::withColors(std::vector<Color> {lightDarkColor(0xE8F0FF, 0x1E2A44), lightDarkColor(0xF7F9FD, 0x2A2D34)});
    c.gradientAngle = 90;
    // Captures the pointer and not a copy, so presses are counted in the caller's object.
    if (opened) c.openDiskAccessAction = [opened] { ++opened->count; };
    c.dragIconLabelStyle = std::make_shared<TaggedStyle>(12, kMuted);
    c.helpUrl = "https://example.org/full-disk-access";
    c.helpBtnImagesSet = {picture(kMuted, QSize(24, 24)), picture(kAccent, QSize(24, 24)), Image()};
    c.continueButtonNormalStyle = button(lightDarkColor(0xE4E7EC, 0x3A3D44), kInk);
    c.continueButtonHoverStyle = button(lightDarkColor(0xD8DCE2, 0x454951), kInk);
    c.instructionTopDistance = 16;
    return c;
}

// Keeps the reported actions in order together with their source, so a test can compare a whole
// session with one list.
struct Recorder : VXDiskAccessInstructionPopupDelegate {
    std::vector<std::pair<Action, Source>> actions;
    void instructionPopupDidPerform(const Action& action, Source source) override { actions.emplace_back(action, source); }
    std::vector<std::string> names() const {
        std::vector<std::string> all;
        // The name is dereferenced without a check, so names() may be called only when the
        // recorded actions all have an analytics name.
        for (const auto& [action, source] : actions) all.push_back(*analyticsActionName(action));
        return all;
    }
};

// The text as the view holds it. The bold tags are gone by then but the «n» marks are still there,
// and the expected strings in the tests are written that way.
std::string plain(VXDecorativeTextViewContainer* view) { return view->text().string(); }

// Newer systems need two steps and older ones three. The numbering of the later steps therefore
// starts at 2 in both cases and ends at 2 or 3.
TEST(InstructionTextsTest, EnglishDefaultsAndTheStepsOfEachSystem) {
    EXPECT_EQ(L::tableName, std::string_view("VXDiskAccessInstructionPopupLocalizable"));
    EXPECT_EQ(L::helpButtonTooltip(), "Read more about folder permissions");
    // The number may have more than one digit, and a line break within the step is kept as it is.
    EXPECT_EQ(L::instructionStepText(12, "Line one\nLine two"), "<b>«n»12.«/n»</b> Line one\nLine two");
    EXPECT_EQ(L::otherStepsText(true), "<b>«n»2.«/n»</b> Let your user read the folder, or ask its owner to");
    EXPECT_EQ(L::otherStepsText(false),
              "<b>«n»2.«/n»</b> Ask the owner when the folder is not yours\n"
              "<b>«n»3.«/n»</b> Give your user read access to the folder");
    const std::string newer = L::firstStepText(true);
    const std::string older = L::firstStepText(false);
    // The first and the last occurrence are at the same position, so there is no second number
    // further on.
    EXPECT_EQ(newer.find("«n»"), newer.rfind("«n»"));  // one number, before the first line
    EXPECT_NE(newer.find("file manager\n<path>Properties «ar»->«/ar» Permissions «ar»->«/ar» Access</path>"),
              std::string::npos);
    EXPECT_NE(older.find("file manager\n<path>Properties «ar»->«/ar» Permissions «ar»->«/ar» Access</path>"),
              std::string::npos);
    {
        // The inner block ends this version before the next one is set, so the two never overlap.
        System system("12.6");
        EXPECT_FALSE(L::isNewSystem());
    }
    System system("13.0");
    EXPECT_TRUE(L::isNewSystem());
}

TEST(InstructionSmallViewsTest, NothingIsDrawnWithoutAGradientOrAPicture) {
    // Counts the pixels that are not fully transparent; a faint one counts as much as a solid one.
    auto opaquePixels = [](QWidget& view) {
        const QImage image = view.grab().toImage();
        int opaque = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) opaque += qAlpha(image.pixel(x, y)) > 0;
        return opaque;
    };
    QWidget host;
    // With a translucent background, a view that draws nothing leaves its pixels at alpha zero. A
    // filled background would be counted as drawing.
    host.setAttribute(Qt::WA_TranslucentBackground);
    auto* gradient = new VXDiskAccessInstructionPopupBackgroundView(&host);
    gradient->setAttribute(Qt::WA_TranslucentBackground);
    gradient->resize(40, 30);
    EXPECT_EQ(opaquePixels(*gradient), 0);
    gradient->setGradient(Gradient::withColors(std::vector<Color> {Color(1, 0, 0), Color(0, 0, 1)}));
    // Samples are taken one pixel in from the left and right edges, where one of the two colours
    // clearly outweighs the other. Comparing the channels avoids relying on exact blended values.
    gradient->setGradientAngle(0);
    const QImage drawn = gradient->grab().toImage();
    EXPECT_GT(qRed(drawn.pixel(1, 15)), qBlue(drawn.pixel(1, 15)));  // 0°: red on the left
    EXPECT_GT(qBlue(drawn.pixel(drawn.width() - 2, 15)), qRed(drawn.pixel(drawn.width() - 2, 15)));

    auto* background = new VXDiskAccessBackgroundView(&host);
    background->setAttribute(Qt::WA_TranslucentBackground);
    background->resize(40, 30);
    EXPECT_EQ(opaquePixels(*background), 0);
    QImage red(QSize(4, 4), QImage::Format_ARGB32_Premultiplied);
    red.fill(Qt::red);
    background->setBackgroundImage(Image::withRepresentations({red}, QSizeF(4, 4)));
    // The 4 by 4 picture has to cover the whole 40 by 30 view, so every pixel of the grab must
    // count as drawn.
    EXPECT_EQ(opaquePixels(*background), background->grab().toImage().width() * background->grab().toImage().height());

    DraggableImageView picture;
    EXPECT_TRUE(picture.property(kMouseDownCanMoveWindowProperty).toBool());
    HoverImageLinkButton link;
    // The hand is expected straight after construction, and a new button has no address yet.
    EXPECT_EQ(link.cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(link.url(), std::nullopt);
}

// Version 13.0 counts as new and 12.6 as old. The button's words are the same for both, while the
// last step, the picture and the spacing differ.
TEST(InstructionPopupTest, EachSystemHasItsWordsPictureStepsAndSpacing) {
    struct Case {
        const char* version;
        const char* button;
        const char* lastStep;
        bool newPicture;
        double spacing;
    };
    for (const Case& c : {Case {"13.0", "Open Settings", "«n»2.«/n» Let your user read", true, 24},
                          Case {"12.6", "Open Settings", "«n»3.«/n» Give your user read access", false, 18}}) {
        SCOPED_TRACE(c.version);
        // Set before the configurator and the popup are made, since the popup chooses its content
        // by version. It is also destroyed after them, so the version holds for the popup's whole
        // life.
        System system(c.version);
        FlushDeletes flush;
        // Kept in a variable so that the picture shown can be compared with the very images handed
        // over and not with newly drawn ones.
        const WC::Configurator config = configurator();
        WC popup;
        popup.setConfigurator(config);
        EXPECT_EQ(popup.grantAccessButton()->title(), c.button);
        EXPECT_EQ(popup.titleLabel()->attributedString().string(), "Allow Access to Every Folder");
        EXPECT_EQ(popup.continueButton()->title(), "Use with Limited Access");
        EXPECT_EQ(popup.helpButton()->toolTip().toStdString(), "Read more about folder permissions");
        EXPECT_TRUE(popup.instructionImageView()->image().isSameImage(
            c.newPicture ? config.newSystemsInstructionImage : config.oldSystemsInstructionImage));
        // A reverse search limited to position 0 tests whether the text starts with these words.
        EXPECT_EQ(plain(popup.firstStepTextView()).rfind("«n»1.«/n» Open the folder\u2019s properties", 0), 0u);
        EXPECT_NE(plain(popup.otherStepsTextView()).find(c.lastStep), std::string::npos);
        // One value serves both sides of the button: 24 above and below on the newer system, 18 on
        // the older.
        EXPECT_EQ(popup.actionButtonTopConstraint(), c.spacing);
        EXPECT_EQ(popup.actionButtonBottomConstraint(), c.spacing);
        EXPECT_FALSE(popup.firstStepTextView()->isTextSelectionEnabled());
        // Looked up by object name; the count must be exactly one, so neither a missing border nor
        // a doubled one passes.
        EXPECT_EQ(popup.window()->findChildren<QWidget*>(QStringLiteral("diskAccessInstructionPopup.border.view")).size(), 1);
    }
}

// The members are initialised in the order they are declared, and that order matters. The version
// is set before the presenter is made, and the counter exists before its address is handed to the
// configurator. In reverse, the counter is destroyed after the fixture has let go of the
// presenter.
class PresenterTest : public ::testing::Test {
protected:
    System system {"15.0"};
    FlushDeletes flush;
    QWidget parent;
    Opened opened;
    std::shared_ptr<Presenter> presenter = Presenter::make(configurator(&opened));
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
    std::vector<std::string> opens;
    void SetUp() override {
        parent.resize(900, 600);
        parent.show();
        presenter->setDelegate(recorder);
        // Replaces the way addresses are opened, so pressing the help button adds to the list and
        // starts no browser.
        presenter->popupWC().setURLOpener([this](const std::string& url) { opens.push_back(url); });
    }
};

// Plays a whole session. The same gesture is reported under a different name once the settings
// have been opened: "DragIcon" before, "DragIconAfterOpenSettings" after. Pressing the settings
// button again keeps its plain name.
TEST_F(PresenterTest, OpenedByTheApplicationItReportsFirstShownAndTheFlagAfterOpenSettings) {
    int completions = 0;
    // No source is given, so the session counts as opened by the application. That is why "Shown"
    // is reported and the icon does not jump at first.
    presenter->present(&parent, [&] { ++completions; });
    WC& popup = presenter->popupWC();
    EXPECT_TRUE(popup.diskAccessTimer().isRunning());
    EXPECT_FALSE(popup.draggableLogoView()->isAnimating());
    popup.draggableLogoViewDidBeginDragging();
    popup.helpButtonPressed();
    popup.grantAccessButtonPressed();
    // Moves the bounce to 500 ms. A second press that restarted it would set the time back to 0,
    // and the check after it would fail.
    popup.draggableLogoView()->jumpAnimation()->setCurrentTime(500);
    popup.grantAccessButtonPressed();  // the running bounce goes on, not from its start
    EXPECT_GE(popup.draggableLogoView()->jumpAnimation()->currentTime(), 500);
    popup.draggableLogoViewDidBeginDragging();
    popup.continueButtonPressed();
    EXPECT_EQ(recorder->names(), (std::vector<std::string> {"Shown", "DragIcon", "ReadMoreBtn", "OpenSettingsBtn",
                                                            "OpenSettingsBtn", "DragIconAfterOpenSettings",
                                                            "CloseWithLabelBtnAfterOpenSettings"}));
    for (const auto& [action, source] : recorder->actions) EXPECT_EQ(source, Source::application);
    // Both presses run the action, although the second does not restart the bounce.
    EXPECT_EQ(opened.count, 2);
    EXPECT_EQ(opens, (std::vector<std::string> {"https://example.org/full-disk-access"}));
    // Closing completes once, stops the timer that was running while the popup was open, and
    // clears the shown state.
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(popup.diskAccessTimer().isRunning());
    EXPECT_FALSE(presenter->isShown());
}

// Opened from the alert, the popup bounces its icon at once and does not report "Shown", so the
// list is still empty before the grant.
TEST_F(PresenterTest, FromTheAlertTheIconJumpsAndAGrantClosesItOnce) {
    int first = 0;
    int second = 0;
    presenter->show(Source::alert, [&] { ++first; });
    // Showing again while shown replaces the completion: in the end the first has run 0 times and
    // the second once.
    presenter->show(Source::alert, [&] { ++second; });  // the first completion is dropped
    WC& popup = presenter->popupWC();
    EXPECT_TRUE(popup.draggableLogoView()->isAnimating());
    EXPECT_TRUE(recorder->actions.empty());

    SecurityAndPrivacyAccessManager::setAnswerForTesting(kFullDisk, true);
    // No handler is called here. The popup has to notice the new answer by itself while the main
    // loop runs, within two seconds. The test stops if it does not, since actions[0] is read
    // below.
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return !recorder->actions.empty(); }, platform::Seconds(2)));
    popup.draggableLogoViewDidEndDraggingWithAccessGranted();  // a second report of the grant
    // Leaves time for a late second report to arrive. Without the wait, a duplicate sent through
    // the event loop would go unseen.
    QTest::qWait(50);
    EXPECT_EQ(recorder->names(), (std::vector<std::string> {"CloseWithFDA"}));
    EXPECT_EQ(recorder->actions[0].second, Source::alert);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(popup.window()->isVisible());
}

TEST_F(PresenterTest, EscapeClosesLikeTheCloseButton) {
    // This form takes only a completion and counts as opened by the application, so "Shown" comes
    // before the close.
    presenter->show([] {});
    WC& popup = presenter->popupWC();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(popup.window()));
    // Escape works through a shortcut of the close button, so the window is made active before the
    // key is sent.
    popup.window()->activateWindow();
    QTest::keyClick(popup.window(), Qt::Key_Escape);
    QTest::qWait(250);  // the button's click follows its shortcut a moment later
    EXPECT_EQ(recorder->names(), (std::vector<std::string> {"Shown", "CloseWithRoundBtn"}));
}

// Without a window there is nothing to show, yet the caller must still get its completion. The
// presenter reports the same action as for the close button, with the source it was given, and
// completes before present returns.
TEST_F(PresenterTest, WithoutAWindowPresentReportsACloseAndCompletes) {
    delete presenter->popupWC().window();
    int completions = 0;
    presenter->present(&parent, Source::alert, [&] { ++completions; });
    EXPECT_EQ(completions, 1);
    // Exactly one action, and it must exist before the first entry is read.
    ASSERT_EQ(recorder->actions.size(), 1u);
    EXPECT_EQ(recorder->names()[0], "CloseWithRoundBtn");
    EXPECT_EQ(recorder->actions[0].second, Source::alert);
    presenter->popupWC().closeButtonPressed();  // not passed on
    EXPECT_EQ(recorder->actions.size(), 1u);
}

// Builds a new popup for each pair of version and look, so no picture carries over state from the
// one before.
TEST(InstructionPopupScreenshot, TheNewerAndTheOlderSystem) {
    for (const char* version : {"15.0", "12.6"}) {
        System system(version);
        for (const auto& look : kScreenshotLooks) {
            ScopedScreenshotLook current(look.appearance);
            FlushDeletes flush;
            WC popup;
            popup.setConfigurator(configurator());
            popup.window()->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(popup.window()));
            const QImage image = popup.window()->grab().toImage();
            // Adds 48 to each dimension, which leaves a margin of 24 around the popup when it is
            // drawn at (24, 24).
            QImage sheet(image.size() + QSize(48, 48), QImage::Format_ARGB32_Premultiplied);
            sheet.fill(kSampleWindow.qColor());
            // The temporary painter ends with this statement, so the sheet is no longer being
            // painted on when it is saved.
            QPainter(&sheet).drawImage(QPoint(24, 24), image);
            // Only the first two characters of the version go into the file name: "15.0" gives
            // "15" and "12.6" gives "12".
            EXPECT_TRUE(saveScreenshot(sheet, QStringLiteral("disk_access/instruction_popup_") +
                                                  QString::fromLatin1(version).left(2), look.suffix));
        }
    }
}

}  // namespace
