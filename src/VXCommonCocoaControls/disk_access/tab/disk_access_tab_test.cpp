// The disk access tab: its words on each system, the re-test that flips the two layouts while
// the tab is shown (ticks driven by the test), the left image's size, the grant button and
// the bounce, and what it does with missing values.

#include "VXCommonCocoaControls/disk_access/tab/vx_disk_access_tab_vc.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QTest>

#include "VXCocoaPackage/controls/attributed_label.h"
#include "VXCocoaPackage/controls/image_view.h"
#include "VXCocoaPackage/painted/colored_view.h"
#include "VXCocoaPackage/painted/render_test_support.h"
#include "VXCocoaPackage/windows/windows_test_support.h"
#include "VXCommonCocoaControls/disk_access/controls/vx_custom_link_button.h"
#include "VXCommonCocoaControls/disk_access/controls/vx_draggable_logo_view.h"
#include "VXCommonCocoaControls/disk_access/instruction/hover_image_link_button.h"
#include "VXCommonCocoaControls/disk_access/instruction/instruction_test_support.h"
#include "VXCommonCocoaControls/disk_access/instruction/vx_disk_access_background_view.h"
#include "VXCommonCocoaControls/text_views/vx_decorative_text_view_container.h"
#include "foundation/appearance.h"
#include "foundation/permission_state.h"
#include "foundation/text/font_source.h"
#include "foundation/workspace_helpers.h"
#include "platform/run_loop.h"
#include "testsupport/screenshot.h"

namespace {

using namespace disk_access_test;
using Tab = VXDiskAccessTabVC;
// Tests script the answer for this permission; updateAccessState asks hasAccess for the same one,
// so a scripted answer reaches the tab without touching the real system.
constexpr auto kFullDisk = SecuryAndPrivacyPermissionType::fullDisk;

// Initialising a namespace-scope variable is what registers the environment before the tests run.
// GoogleTest owns the object afterwards, so nothing here deletes it.
[[maybe_unused]] testing::Environment* const kBundle = testing::AddGlobalTestEnvironment(new BuiltBundleEnvironment);

// A window-like picture: a frame, a bar and rows, in the colour given.
Image screenshot(const Color& color, QSize size) {
    // Twice the pixels at a device pixel ratio of 2, so the painting below works in points: a size
    // of 260 x 320 is held as 520 x 640 pixels.
    QImage image(size * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink = color.qColor();
    p.setPen(QPen(ink, 1.5));
    p.setBrush(ink.lighter(185));
    p.drawRoundedRect(QRectF(2, 2, size.width() - 4, size.height() - 4), 10, 10);
    p.drawLine(QPointF(2, 30), QPointF(size.width() - 2, 30));
    // Rows start at 46 and repeat every 30 points while a row's top is more than 20 above the
    // bottom edge. A height of 180 gives tops 46, 76, 106 and 136, and the last row ends at 154,
    // inside the frame.
    for (int row = 0; row * 30 + 46 < size.height() - 20; ++row)
        p.drawRoundedRect(QRectF(16, 46 + row * 30, size.width() - 32, 18), 4, 4);
    // The painter is ended before the image is handed on, so no painting is still open on it when
    // it is copied.
    p.end();
    return Image::withRepresentations({image}, QSizeF(size));
}

// A round question mark.
Image help(const Color& color) {
    // 48 pixels at ratio 2 make 24 points, the side that layoutContents gives the help button, so
    // the picture needs no scaling there.
    QImage image(QSize(48, 48), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(color.qColor(), 1.5));
    p.drawEllipse(QRectF(2, 2, 20, 20));
    QFont font = p.font();
    font.setPixelSize(13);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRectF(2, 2, 20, 20), Qt::AlignCenter, QStringLiteral("?"));
    p.end();
    return Image::withRepresentations({image}, QSizeF(24, 24));
}

Image gradient(QSize size) {
    // The pixels start out uninitialised, which is harmless only because fillRect below covers the
    // whole image.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    QLinearGradient fill(0, 0, 0, size.height());
    fill.setColorAt(0, lightDarkColor(0xE8F0FF, 0x1E2A44).qColor());
    fill.setColorAt(1, lightDarkColor(0xF7F9FD, 0x2A2D34).qColor());
    p.fillRect(image.rect(), fill);
    p.end();
    return Image::withRepresentations({image}, QSizeF(size));
}

// Records what the tab asked of its host: how often the grant action ran, and the (isNewSystem,
// isGranted) pair of each screenshot request in order. The callbacks keep a plain pointer to it,
// so it is declared before the tab that uses it and outlives it.
struct Counts {
    int opened = 0;
    std::vector<std::pair<bool, bool>> asked;
};

// A complete set of values that the tests then take pieces out of. Without counts the screenshots
// are still supplied, but there is no grant action and nothing is recorded.
Tab::Configurator configurator(Counts* counts = nullptr) {
    using M = CustomButtonStyleDefaultModifier;
    Tab::Configurator c;
    c.titleLabelStyle = std::make_shared<TaggedStyle>(20, kInk, font_weight::bold);
    c.hoverImageLinkButtonImageSet = {help(kMuted), help(kAccent), Image()};
    c.descriptionLabelStyle = std::make_shared<TaggedStyle>(13, kMuted);
    c.descriptionString = "Ordwell needs to read every folder to measure your disk.";
    c.grantAccessButtonStyle = compoundModifier({M::bgFill(ButtonPaintStyle::color(kAccent)), M::textColor(Color(1, 1, 1)),
                                                 M::bgCornerRadius(8),
                                                 M::font(FontSource::installed()->systemFont(13, font_weight::medium))});
    VXDecorativeTextViewTagStyle number;
    number.backgroundColor = lightDarkColor(0xE3ECFD, 0x2B3A5C);
    number.cornerRadius = 4;
    number.backgroundInset = EdgeInsets {-2, -4, -2, -4};
    number.leftMargin = 4;
    number.rightMargin = 4;
    VXDecorativeTextViewTagStyle arrow;
    arrow.leftMargin = 4;
    arrow.rightMargin = 4;
    c.firstStepInstructionTextStyle = {std::make_shared<TaggedStyle>(13, kInk), {{"n", number}, {"ar", arrow}}};
    c.otherStepsInstructionTextStyle = {std::make_shared<TaggedStyle>(13, kInk), {{"n", number}}};
    if (counts) c.openDiskAccessAction = [counts] { ++counts->opened; };
    c.dragIconLabelStyle = std::make_shared<TaggedStyle>(12, kMuted);
    c.leftBackgroundImage = gradient(QSize(64, 64));
    // The steps and the granted layout get different sizes, so that a test can tell from the image
    // view alone which pair was applied.
    c.leftPanelWidth = 260;
    c.leftPanelHeight = 300;
    c.leftPanelGrantedWidth = 240;
    c.leftPanelGrantedHeight = 180;
    c.edgeInsets = Tab::EdgeInsets {20, 20, 20, 24};
    c.backgroundImageCornerRadius = 14;
    c.getScreenshotImage = [counts](bool isNewSystem, bool isGranted) -> std::optional<Image> {
        if (counts) counts->asked.emplace_back(isNewSystem, isGranted);
        // The steps picture is 320 high while the configured height is 300. An image view 300 high
        // therefore proves that the configured height won over the picture's own.
        return screenshot(isGranted ? lightDarkColor(0x2FA35A, 0x3DBE6C) : kAccent, QSize(260, isGranted ? 180 : 320));
    };
    c.accessGrantedTitleStyle = std::make_shared<TaggedStyle>(20, kInk, font_weight::bold);
    c.accessGrantedDescriptionStyle = std::make_shared<TaggedStyle>(13, kMuted);
    c.accessGrantedDescriptionString = "Ordwell can now read every folder it scans.";
    c.linkStyle = std::make_shared<TaggedStyle>(13, kAccent);
    c.linkUrl = QUrl("https://example.org/full-disk-access");
    return c;
}

// The test's clock: the tab's timer ticks only when the test says so (and once at its start).
struct DrivenTimer {
    std::function<void()> tick;
    double interval = 0;
    DrivenTimer() {
        // The factory is shared by all tabs and is read while a tab is being constructed, so the
        // clock must be made before the tab it is to drive. It captures this, which is why the
        // destructor takes it out again.
        Tab::setTimerFactoryForTesting([this](std::function<void()> action, double every) {
            // The action is copied for the test first, as the return below moves it into the real
            // timer.
            tick = action;
            interval = every;
            // A real timer is still returned, so starting, stopping and isRunning behave as usual;
            // an interval of an hour keeps it from ticking on its own during a test.
            return std::make_unique<VXTimer>(std::move(action), 3600);
        });
    }
    ~DrivenTimer() { Tab::setTimerFactoryForTesting(nullptr); }
    // 0.5 s later: one tick, and what it queued runs.
    void advance() {
        // The tick itself changes nothing in the tab: it only queues the access check on the main
        // queue, so the loop has to run afterwards.
        tick();
        // The condition is never true, so the loop runs for the whole 0.01 s and takes up what the
        // tick queued.
        platform::RunLoop::main().runUntil([] { return false; }, platform::Seconds(0.01));
    }
};

std::string plain(VXDecorativeTextViewContainer* view) { return view->text().string(); }

// Runs the same checks on both sides of the system change, then looks at a tab that never got a
// configurator.
TEST(DiskAccessTabTest, TheStepsButtonAndDragLabelOfEachSystem) {
    // The others are the steps after the first, one string for each line; they are joined with
    // newlines before the comparison.
    struct Case {
        const char* version;
        const char* path;
        std::vector<std::string> others;
        const char* button;
        const char* drag;
    };
    // The older system has three steps and the newer one two, so the numbering in the second text
    // ends at 3 or at 2.
    const Case cases[] = {
        {"12.6", "Properties «ar»->«/ar» Permissions «ar»->«/ar» Access",
         {"«n»2.«/n» Ask the owner when the folder is not yours", "«n»3.«/n» Give your user read access to the folder"},
         "Open Settings", "Ordwell reads every folder your user may read"},
        {"13.0", "Properties «ar»->«/ar» Permissions «ar»->«/ar» Access",
         {"«n»2.«/n» Let your user read the folder, or ask its owner to"}, "Open Settings",
         "Ordwell reads every folder your user may read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        // The version is in force before the tab is made, because the words are chosen when the
        // configurator is applied and are not chosen again by the later checks.
        System system(c.version);
        Tab tab;
        tab.setConfigurator(configurator());
        const std::string first = plain(tab.firstStepTextView());
        // Searching backwards from position 0 can match only at the very start, so this is a test
        // for a prefix. The path is looked for separately because other words may stand around it.
        EXPECT_EQ(first.rfind("«n»1.«/n» Open the folder\u2019s properties in the file manager", 0), 0u) << first;
        EXPECT_NE(first.find(c.path), std::string::npos) << first;
        std::string others;
        for (const std::string& line : c.others) others += (others.empty() ? "" : "\n") + line;
        EXPECT_EQ(plain(tab.otherStepsTextView()), others);
        EXPECT_EQ(tab.grantAccessButton()->title(), c.button);
        EXPECT_EQ(tab.dragIconLabel()->attributedString().string(), c.drag);
        EXPECT_EQ(tab.titleLabel()->attributedString().string(), "Allow Access to Every Folder");
        EXPECT_EQ(tab.linkImageButton()->accessibleName().toStdString(), "Read more about folder permissions");
        EXPECT_EQ(tab.accessGrantedTitle()->attributedString().string(), "Ordwell could read every folder");
        EXPECT_EQ(tab.readDetailsLinkBtn()->attributedTitle().string(), "Read detailed instruction");
        EXPECT_FALSE(tab.firstStepTextView()->isTextSelectionEnabled());
        EXPECT_FALSE(tab.otherStepsTextView()->isTextSelectionEnabled());
    }
    // This tab has no configurator: identifiers, parents and object names come from construction
    // alone.
    Tab tab;
    EXPECT_EQ(tab.heightRestoreIdentifier(), "VXDiskAccessTabVCView");
    EXPECT_FALSE(tab.isHeightResizable());
    EXPECT_EQ(tab.instructionContainer()->parentWidget(), tab.rightContainer());
    EXPECT_EQ(tab.accessGrantedContainer()->parentWidget(), tab.rightContainer());
    EXPECT_EQ(tab.readDetailsLinkBtn()->objectName(), "diskAccessTab.readDetails.button");
}

// Goes from no access to access and back, then hides and shows the view. The scripted answer alone
// changes nothing on screen; each flip needs a tick.
TEST(DiskAccessTabTest, WhileShownAGrantAndAWithdrawalFlipTheLayoutsAtTheNextTick) {
    System system("15.0");
    DrivenTimer clock;
    Counts counts;
    Tab tab;
    tab.setConfigurator(configurator(&counts));
    // The interval is what the tab passed to the factory while it was constructed, so it is known
    // before the timer ever starts.
    EXPECT_EQ(clock.interval, 0.5);
    EXPECT_FALSE(tab.timerAccessChecker()->isRunning()) << "not before it is shown";
    tab.view()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(tab.view()));
    EXPECT_TRUE(tab.timerAccessChecker()->isRunning());
    EXPECT_FALSE(tab.instructionContainer()->isHidden());
    EXPECT_TRUE(tab.accessGrantedContainer()->isHidden());
    EXPECT_TRUE(tab.instructionTextBottomConstraint().active);
    // The configured 260 x 300 applies, not the 320 of the picture.
    EXPECT_EQ(tab.leftImageView()->size(), QSize(260, 300));

    SecurityAndPrivacyAccessManager::setAnswerForTesting(kFullDisk, true);
    clock.advance();
    EXPECT_TRUE(tab.instructionContainer()->isHidden());
    EXPECT_FALSE(tab.accessGrantedContainer()->isHidden());
    EXPECT_FALSE(tab.instructionTextBottomConstraint().active);
    // Only the last request is compared, as the screenshot is asked for at each check and the
    // number of checks is not fixed here. 15.0 counts as a new system, hence the first true.
    EXPECT_EQ(counts.asked.back(), std::pair(true, true));
    EXPECT_EQ(tab.leftImageView()->size(), QSize(240, 180)) << "the granted image and size";

    SecurityAndPrivacyAccessManager::setAnswerForTesting(kFullDisk, false);
    clock.advance();
    EXPECT_FALSE(tab.instructionContainer()->isHidden());
    EXPECT_TRUE(tab.accessGrantedContainer()->isHidden());

    // Hidden, the timer stops; shown again, it runs again.
    tab.view()->hide();
    // Qt delivers hide and show events within the calls themselves, so the timer's state can be
    // read at once without running the loop.
    EXPECT_FALSE(tab.timerAccessChecker()->isRunning());
    tab.view()->show();
    EXPECT_TRUE(tab.timerAccessChecker()->isRunning());
}

// Applies four configurators in turn to one tab that is never shown, so the view keeps its design
// height of 470.
TEST(DiskAccessTabTest, TheLeftImageTakesTheConfiguredHeightElseItsOwnThatYields) {
    System system("15.0");
    Counts counts;
    Tab tab;
    Tab::Configurator c = configurator(&counts);
    c.leftPanelHeight.reset();
    c.leftPanelWidth.reset();
    // The picture is far taller than the tab, and its width of 200 differs from the 300 expected
    // below, which shows that a picture's width is never used for the layout.
    c.getScreenshotImage = [](bool, bool) -> std::optional<Image> { return screenshot(kAccent, QSize(200, 900)); };
    tab.setConfigurator(c);
    EXPECT_EQ(tab.leftViewHeightConstraint().priority, Tab::kImageHeightPriority);
    EXPECT_EQ(tab.leftViewHeightConstraint().constant, 900);
    EXPECT_EQ(tab.leftViewWidthConstraint().constant, 300) << "the width as it was";
    // With insets of 20 above and below, 430 of the 470 remain, and 390 after the panel's padding.
    // The image is cut from 900 to 390 and ends at 409 within its panel.
    EXPECT_LE(tab.leftImageView()->geometry().bottom(), tab.view()->height()) << "yields to the tab's height";

    c.leftPanelHeight = 700;
    tab.setConfigurator(c);
    EXPECT_EQ(tab.leftViewHeightConstraint().priority, Tab::kConfiguredHeightPriority);
    EXPECT_EQ(tab.leftImageView()->height(), 700) << "holds over the tab's height";

    // No image: the image and its size stay as they were.
    const Image shown = tab.leftImageView()->image();
    c.getScreenshotImage = [](bool, bool) -> std::optional<Image> { return std::nullopt; };
    // Changed together with the missing picture, so that a height taken without a picture would
    // show up as 100 instead of 700.
    c.leftPanelHeight = 100;
    tab.setConfigurator(c);
    EXPECT_TRUE(tab.leftImageView()->image().isSameImage(shown));
    EXPECT_EQ(tab.leftViewHeightConstraint().constant, 700);
    // An empty callback must act like one that returns no image.
    c.getScreenshotImage = nullptr;
    tab.setConfigurator(c);
    EXPECT_EQ(tab.leftViewHeightConstraint().constant, 700);
    // The other values are still applied when there is no picture.
    EXPECT_EQ(tab.insetConstraints().right, 24);
}

TEST(DiskAccessTabTest, GrantPressedTwiceRunsTheActionTwiceAndJumpsOnce) {
    System system("15.0");
    // With the clock driven by the test, no half-second check falls between the presses.
    DrivenTimer clock;
    Counts counts;
    Tab tab;
    tab.setConfigurator(configurator(&counts));
    tab.view()->show();
    tab.grantAccessButton()->click();
    QVariantAnimation* jump = tab.draggableLogoView()->jumpAnimation();
    ASSERT_NE(jump, nullptr);
    // Moves the bounce well into its course, so that a restart would be seen as a time below 500.
    jump->setCurrentTime(500);
    tab.grantAccessButton()->click();
    EXPECT_EQ(counts.opened, 2);
    EXPECT_GE(jump->currentTime(), 500) << "the running bounce goes on";
    EXPECT_TRUE(tab.draggableLogoView()->isAnimating());

    // Hidden, the bounce counts as stopped: the next press after showing starts it afresh.
    tab.view()->hide();
    EXPECT_FALSE(tab.draggableLogoView()->isAnimating());
    tab.view()->show();
    tab.grantAccessButton()->click();
    // A time below 500 shows that the bounce began anew and did not go on from where it was moved
    // to above.
    EXPECT_LT(tab.draggableLogoView()->jumpAnimation()->currentTime(), 500);
    EXPECT_EQ(counts.opened, 3);
}

// Notes the command lines instead of starting programs, and reports success so that the caller
// goes on as after a real start.
struct Launched : WorkspaceLauncher {
    std::vector<std::vector<std::string>> spawned;
    bool spawnDetached(const std::vector<std::string>& argv) override {
        spawned.push_back(argv);
        return true;
    }
};

TEST(DiskAccessTabTest, MissingValuesAreSkipped) {
    auto launched = std::make_shared<Launched>();
    // The launcher is shared by the whole process, so the test takes it out again at its end.
    VXWorkspace::setLauncherForTesting(launched);
    {
        Tab tab;  // no configurator: nothing to fill, nothing to run
        tab.loadDefaultInformation();
        tab.updateData();
        tab.grantAccess();
        tab.linkPressed();
        tab.imageLinkPressed();
        EXPECT_TRUE(tab.accessGrantedTitle()->attributedString().string().empty());
    }
    Tab tab;
    Tab::Configurator c = configurator();
    c.linkUrl.reset();
    c.edgeInsets.reset();
    c.leftBackgroundImage.reset();
    tab.setConfigurator(c);
    tab.readDetailsLinkBtn()->click();
    tab.linkImageButton()->click();
    EXPECT_TRUE(launched->spawned.empty());
    // The configurator's own left inset would have been 20, so 24 can only be the value the tab
    // started with.
    EXPECT_EQ(tab.insetConstraints().left, 24) << "the view's own insets";
    EXPECT_TRUE(tab.instructionBackgroundView()->backgroundImage().isNull());
    c.linkUrl = QUrl("https://example.org/full-disk-access");
    tab.setConfigurator(c);
    tab.readDetailsLinkBtn()->click();
    tab.linkImageButton()->click();
    // One launch for each of the two links: the same tab takes up an address that an earlier
    // configurator lacked.
    EXPECT_EQ(launched->spawned.size(), 2u);
    VXWorkspace::setLauncherForTesting(nullptr);
}

TEST(DiskAccessTabScreenshot, TheStepsAndTheGrantedLayout) {
    for (const char* version : {"15.0", "12.6"}) {
        for (bool granted : {false, true}) {
            // The granted layout is taken once, on 15.0 only, which leaves three pictures for each
            // look: the steps on both systems and the granted layout.
            if (granted && std::string(version) == "12.6") continue;
            System system(version);
            // Set before the configurator, which checks access as its last step, so the right
            // layout is there without waiting for a tick.
            SecurityAndPrivacyAccessManager::setAnswerForTesting(kFullDisk, granted);
            for (const auto& look : kScreenshotLooks) {
                ScopedScreenshotLook current(look.appearance);
                // In a window of the preferences' colour, as its tab.
                ColoredView window;
                window.setBackgroundColor(lightDarkColor(0xFFFFFF, 0x24262B));
                window.resize(820, 500);
                Tab tab;
                tab.view()->setParent(&window);
                tab.view()->setGeometry(window.rect());
                // Built anew for each look, after the look is set, because the sample pictures
                // hold fixed pixels and would not follow a later change of appearance.
                tab.setConfigurator(configurator());
                window.show();
                ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
                const QImage sheet = window.grab().toImage();
                // The first two characters of the version tell the steps pictures apart, as in
                // disk_access_tab_steps_15 and disk_access_tab_steps_12.
                const QString name = granted ? QStringLiteral("disk_access/disk_access_tab_granted")
                                             : QStringLiteral("disk_access/disk_access_tab_steps_") +
                                                   QString::fromLatin1(version).left(2);
                EXPECT_TRUE(saveScreenshot(sheet, name, look.suffix));
            }
        }
    }
}

}  // namespace
