// The full-disk-access window: its words on each system with the bundle's name, how it shows
// (sheet, free window, nothing without a parent), the bounce, what closes it, and its
// background view.

#include "VXCommonCocoaControls/disk_access/full_disk_access/vx_full_disk_access_wc.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPainter>
#include <QTest>

#include "VXCocoaPackage/controls/attributed_label.h"
#include "VXCocoaPackage/painted/colored_view.h"
#include "VXCocoaPackage/painted/render_test_support.h"
#include "VXCocoaPackage/sheets/presentable_sheet.h"
#include "VXCocoaPackage/windows/windows_test_support.h"
#include "VXCommonCocoaControls/disk_access/full_disk_access/full_disk_access_window_localizable.h"
#include "VXCommonCocoaControls/disk_access/instruction/instruction_test_support.h"
#include "VXCommonCocoaControls/text_views/vx_text_view_container.h"
#include "foundation/appearance.h"
#include "foundation/permission_state.h"
#include "foundation/text/font_source.h"
#include "foundation/text/styled_text_bridge_core.h"
#include "foundation/workspace_helpers.h"
#include "platform/notification_center.h"
#include "platform/run_loop.h"
#include "testsupport/screenshot.h"
#include "testsupport/temp_home.h"
#include "testsupport/window_events.h"

namespace {

using namespace disk_access_test;
using WC = VXFullDiskAccessWC;
using L = FullDiskAccessWindowLocalizable;
constexpr auto kFullDisk = SecuryAndPrivacyPermissionType::fullDisk;

// Registered while the program's statics are initialised, before the tests run. GoogleTest owns
// the environment, and the variable exists only to have an initializer that makes the call.
[[maybe_unused]] testing::Environment* const kBundle = testing::AddGlobalTestEnvironment(new BuiltBundleEnvironment);

// The window's tags: <a> the path in the accent, <b> bold; the name is escaped by it.
class StepsStyle final : public StyledTextBridgeCore, public AttributedStringGenerator {
public:
    // The default style covers all the text, and the two tags then override only what differs: "b"
    // gets a semibold font of the same size, "a" the accent colour.
    explicit StepsStyle(double size = 13, double weight = font_weight::regular, Color color = kInk) {
        ParagraphStyle paragraph;
        paragraph.lineBreakMode = ParagraphStyle::LineBreakMode::byWordWrapping;
        paragraph.lineSpacing = 4;
        setDefaultStyle({"", TextAttributes {.font = FontSource::installed()->systemFont(size, weight),
                                             .foregroundColor = color,
                                             .paragraphStyle = paragraph}});
        setFont(FontSource::installed()->systemFont(size, font_weight::semibold), "b");
        setForegroundColor(kAccent, "a");
    }
    AttributedString attributedString(std::string_view text) const override { return convertString(text); }
    // What a caller applies to a name before it is put into a tagged text, so that "<b>" inside
    // the name is shown and not read as a tag.
    std::string escapedText(std::string_view text) const override { return prepareString(text); }
};

// An application bundle whose Info.plist holds only a name (none: no name at all).
struct AppBundle {
    // The folder lives as long as the bundle that points into it, so the Info.plist stays on disk
    // while a test uses the bundle.
    testsupport::TempDir dir {"ordwell-fda-window"};
    platform::Bundle bundle;
    explicit AppBundle(const char* name, const char* folder = "Lab.app") {
        // The name goes into the XML as it is, so a caller has to escape it for XML. An empty dict
        // is written for a null name, which leaves the plist valid but without the key.
        std::string dict = name ? std::string("<key>CFBundleName</key><string>") + name + "</string>" : "";
        dir.write(std::string(folder) + "/Contents/Info.plist",
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" + dict + "</dict></plist>\n");
        bundle = platform::Bundle((dir.path() / folder).string());
    }
};

// Records the command lines and reports success without starting anything, so a test can see what
// would have been opened.
struct Launched : WorkspaceLauncher {
    std::vector<std::vector<std::string>> spawned;
    bool spawnDetached(const std::vector<std::string>& argv) override {
        spawned.push_back(argv);
        return true;
    }
};

// Returned without a parent. The window gives it one when a configurator carrying it is set; until
// then the caller is responsible for it.
ColoredView* background() {
    auto* view = new ColoredView;
    view->setBackgroundColor(lightDarkColor(0xFFFFFF, 0x25272C));
    view->setBorderColor(lightDarkColor(0xDADDE2, 0x3A3D44));
    view->setBorderWidth(1);
    view->setCornerRadius(14);
    return view;
}

// A configuration with every optional row switched on but no background view. Tests change single
// fields of the copy they get.
WC::Configurator configurator(const platform::Bundle& bundle) {
    WC::Configurator c;
    c.windowCornerRadius = 14;
    c.windowControlsTop = 16;
    c.windowControlsLeading = 16;
    c.titleStyle = std::make_shared<StepsStyle>(20, font_weight::bold);
    c.generalTextStyle = std::make_shared<StepsStyle>();
    c.linkStyle = std::make_shared<StepsStyle>(13, font_weight::medium, kAccent);
    c.logoContainerConfig = {lightDarkColor(0xF1F4F9, 0x30333A), 18, lightDarkColor(0xDADDE2, 0x40434B), 1};
    c.linkToOpen = QUrl("https://example.org/full-disk-access");
    c.showSubtitle = true;
    c.subtitleStyle = std::make_shared<StepsStyle>(13, font_weight::regular, kMuted);
    c.showLinkButton = true;
    c.bundle = bundle;
    return c;
}

// The members are destroyed in reverse order: the parent widget goes first, then the bundle's
// folder, and the system version set for the test goes last.
class FullDiskAccessWindowTest : public ::testing::Test {
protected:
    System system {"15.0"};
    FlushDeletes flush;
    // Escaped for XML only: once the plist is parsed the name is "Ordwell <b>Lab", which looks
    // like markup and so tests the escaping in the window's text.
    AppBundle app {"Ordwell &lt;b&gt;Lab"};
    QWidget parent;
    void SetUp() override {
        parent.setGeometry(40, 40, 720, 640);
        // The parent is visible before any test body runs, because the tests place free windows
        // over it or attach sheets to it.
        parent.show();
    }
};

TEST_F(FullDiskAccessWindowTest, TheStepsOfEachSystemNameTheBundleAsText) {
    struct Case {
        const char* version;
        int steps;
        bool lock;
    };
    // The rows lie on both sides of the change between 12.6 and 13.0: the older system gets the
    // three steps with the question to the owner, the newer ones two steps without it.
    for (const Case& c : {Case {"12.6", 3, true}, Case {"13.0", 2, false}, Case {"15.0", 2, false}}) {
        SCOPED_TRACE(c.version);
        // Overrides the fixture's version for this round. It has to be in place before the window
        // is configured, since the text is read right after that.
        System version(c.version);
        WC wc(false, true);
        wc.setConfigurator(configurator(app.bundle));
        const std::string text = wc.textView()->text().string();
        // Line breaks stand between the steps and not after the last one, so three steps contain
        // two of them.
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), c.steps - 1);
        EXPECT_EQ(text.find("Ask the folder's owner") != std::string::npos, c.lock);
        // The name's "<b>" is part of the name, not a tag.
        EXPECT_NE(text.find("so that Ordwell <b>Lab can scan it."), std::string::npos) << text;
        // rfind() with position 0 can match only at the start, so this checks the beginning of the
        // text, and also that the <a> tags are gone from what is shown.
        EXPECT_EQ(text.rfind("1. Open File Manager → Properties → Permissions of the folder.", 0), 0u);
        EXPECT_EQ(wc.titleLabel()->attributedString().string(), "Allow Access to Every Folder");
        EXPECT_EQ(wc.subtitleLabel()->attributedString().string(), "Let Ordwell read every folder to find all junk files");
        EXPECT_EQ(wc.readMoreButton()->attributedTitle().string(), "Read more");
    }
    EXPECT_EQ(L::tableName, std::string_view("FullDiskAccessWindowLocalizable"));

    // Without a name the folder's display name stands in; without styles the own texts stay.
    AppBundle nameless(nullptr, "Nameless.app");
    WC wc(false, true);
    WC::Configurator c = configurator(nameless.bundle);
    c.subtitleStyle = nullptr;
    c.linkStyle = nullptr;
    c.showSubtitle = false;
    c.showLinkButton = false;
    wc.setConfigurator(c);
    EXPECT_NE(wc.textView()->text().string().find("so that Nameless.app can scan it"), std::string::npos) << wc.textView()->text().string();
    EXPECT_TRUE(wc.subtitleLabel()->isHidden());
    EXPECT_TRUE(wc.readMoreButton()->isHidden());
    // The subtitle is hidden and has no style here, yet its label still holds the plain words.
    EXPECT_EQ(wc.subtitleLabel()->attributedString().string(), L::windowSubtitle());
    EXPECT_EQ(wc.logoImageView()->listener(), &wc);
    EXPECT_EQ(wc.logoImageView()->bundle(), nameless.bundle);
    EXPECT_EQ(wc.logoImageView()->objectName(), "fullDiskAccess.logo.image");
    EXPECT_EQ(wc.mainViewContainer()->objectName(), "fullDiskAccess.mainView.container");
}

TEST_F(FullDiskAccessWindowTest, WithoutAParentOnlyTheCompletionRuns) {
    WC wc(false, true);
    wc.setConfigurator(configurator(app.bundle));
    int completions = 0;
    // The count is read straight after the call with no events processed between, so the
    // completion has to run before show() returns.
    wc.show(nullptr, [&] { ++completions; });
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(wc.window()->isVisible());
    EXPECT_FALSE(wc.isAnimating());
    // The animation is created by the first startJumping(), so a null pointer proves that the
    // bounce was never started, not merely that it stopped.
    EXPECT_EQ(wc.logoImageView()->jumpAnimation(), nullptr);
}

TEST_F(FullDiskAccessWindowTest, AFreeWindowShownTwiceIsRaisedAndBouncesOnceFrozenWhileHidden) {
    WC wc(false, true);
    wc.setConfigurator(configurator(app.bundle));
    int completions = 0;
    wc.show(&parent, [&] { ++completions; });
    ASSERT_TRUE(QTest::qWaitForWindowExposed(wc.window()));
    const QRect window = wc.window()->frameGeometry();
    const QRect over = parent.frameGeometry();
    // One pixel of tolerance, because the centre of a rectangle with an even side falls between
    // two pixels and is rounded.
    EXPECT_NEAR(window.center().x(), over.center().x(), 1);
    EXPECT_NEAR(window.center().y(), over.center().y(), 1);
    QVariantAnimation* bounce = wc.logoImageView()->jumpAnimation();
    ASSERT_NE(bounce, nullptr);
    // Moves the bounce far from its beginning, to 500 of 1200 ms. Had the second show() restarted
    // it, the time would be close to 0 and the check below would fail.
    bounce->setCurrentTime(500);
    wc.show(&parent, [&] { ++completions; });
    EXPECT_EQ(wc.logoImageView()->jumpAnimation(), bounce);
    EXPECT_GE(bounce->currentTime(), 500) << "the bounce goes on, not from its start";
    // Both calls on the free window run their completion, unlike the sheet in the next test, where
    // only the latest one is kept.
    EXPECT_EQ(completions, 2);
    EXPECT_TRUE(wc.isAnimating());
    EXPECT_TRUE(wc.window()->property(kMouseDownCanMoveWindowProperty).toBool());

    wc.window()->hide();
    // Hiding may reach the view through queued window events, so they are delivered before the
    // layer's speed is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(wc.logoImageView()->layerTiming().speed, 0) << "frozen while it cannot be seen";
}

TEST_F(FullDiskAccessWindowTest, EscapeAndActivationWithAccessCloseIt) {
    {
        WC wc(false, false);
        wc.setConfigurator(configurator(app.bundle));
        // The second constructor argument is false here and true in the test above, and the
        // window's property follows it in both.
        EXPECT_FALSE(wc.window()->property(kMouseDownCanMoveWindowProperty).toBool());
        wc.show(&parent, [] {});
        ASSERT_TRUE(QTest::qWaitForWindowExposed(wc.window()));
        wc.window()->activateWindow();
        QTest::keyClick(wc.window(), Qt::Key_Escape);
        // The window need not be gone when the key press returns, so events are pumped until it is
        // hidden, for at most two seconds.
        EXPECT_TRUE(platform::RunLoop::main().runUntil(
            [&] {
                QCoreApplication::processEvents();
                return !wc.window()->isVisible();
            },
            platform::Seconds(2)));
    }
    // As a sheet, shown twice: one sheet, which ends with the latest completion. Activation
    // without access leaves it, with access ends it at its parent.
    bool ended = false;
    int first = 0;
    WC wc(true, false);
    wc.setConfigurator(configurator(app.bundle));
    wc.show(&parent, [&] { ++first; });
    // Replaces the first completion without opening a second sheet, which is why `first` is still
    // 0 at the end.
    wc.show(&parent, [&] { ended = true; });
    wc.didBecomeActive();
    auto ends = [&] {
        return platform::RunLoop::main().runUntil(
            [&] {
                QCoreApplication::processEvents();
                return ended;
            },
            platform::Seconds(2));
    };
    // Waits the full two seconds, as it has to show that nothing happens. A check straight after
    // the activation would also pass if the sheet were about to close.
    EXPECT_FALSE(ends());
    // Nothing but the answer about access changes between the two activations, so the closing that
    // follows can be put down to it.
    SecurityAndPrivacyAccessManager::setAnswerForTesting(kFullDisk, true);
    wc.didBecomeActive();
    EXPECT_TRUE(ends());
    EXPECT_EQ(first, 0);
}

TEST_F(FullDiskAccessWindowTest, ASheetWithoutAParentIsAskedToCloseAndADropWithAccessCloses) {
    WC wc(true, true);
    wc.setConfigurator(configurator(app.bundle));
    int asked = 0;
    // Listens for this window's notifications only, so another window asked to close would not be
    // counted.
    platform::ObserverToken token = platform::NotificationCenter::defaultCenter().addObserver(
        kShouldBeClosedNotification, wc.window(), [&](const platform::Notification&) { ++asked; });
    // This sheet was never shown and so has no parent to end it. Closing then comes down to the
    // notification, posted once by closeSelf() and once by the drag that ended with access; the
    // start of a drag posts none.
    wc.closeSelf();
    wc.draggableLogoViewDidEndDraggingWithAccessGranted();
    EXPECT_EQ(asked, 2);
    wc.draggableLogoViewDidBeginDragging();
    EXPECT_EQ(asked, 2);
}

TEST_F(FullDiskAccessWindowTest, TheSameBackgroundStaysAnotherReplacesIt) {
    WC wc(false, true);
    WC::Configurator c = configurator(app.bundle);
    // A guarded pointer, so the checks would see null and fail, and not read freed memory, if
    // setting the same configurator again deleted the view.
    QPointer<QWidget> first = background();
    c.backgroundView = first;
    wc.setConfigurator(c);
    wc.setConfigurator(c);
    EXPECT_EQ(wc.backgroundView(), first);
    EXPECT_EQ(first->parentWidget(), wc.mainViewContainer());
    // Qt paints sibling widgets in the order of the child list, so index 0 is the bottom of the
    // stack.
    EXPECT_EQ(wc.mainViewContainer()->children().indexOf(first), 0) << "below the content";

    // The window gives a replaced background back without a parent and so without an owner, so the
    // test takes on deleting it.
    std::unique_ptr<QWidget> kept(first.data());
    c.backgroundView = background();
    wc.setConfigurator(c);
    EXPECT_EQ(first->parentWidget(), nullptr);
    EXPECT_EQ(wc.backgroundView()->parentWidget(), wc.mainViewContainer());
    EXPECT_EQ(wc.backgroundView()->size(), wc.mainViewContainer()->size());
}

TEST_F(FullDiskAccessWindowTest, ReadMoreOpensTheLinkOnlyWhenThereIsOne) {
    auto launched = std::make_shared<Launched>();
    VXWorkspace::setLauncherForTesting(launched);
    WC wc(false, true);
    // Without a configurator there is no link to look up. The press must do nothing, which the
    // check for an empty record below confirms together with the click that has no link.
    wc.readMorePressed();  // no configurator
    WC::Configurator c = configurator(app.bundle);
    c.linkToOpen.reset();
    wc.setConfigurator(c);
    wc.readMoreButton()->click();
    EXPECT_TRUE(launched->spawned.empty());
    c.linkToOpen = QUrl("https://example.org/full-disk-access");
    wc.setConfigurator(c);
    // Through the shown window: the rows lie over the caller's background, which must not cover them.
    wc.show(&parent, [] {});
    ASSERT_TRUE(QTest::qWaitForWindowExposed(wc.window()));
    // A background laid over the rows would still let click() on the button succeed, so the
    // covering is checked separately and the click below goes through the window.
    EXPECT_EQ(testsupport::coveredControls(wc.window()), std::vector<std::string>{});
    testsupport::click(wc.readMoreButton());
    ASSERT_EQ(launched->spawned.size(), 1u);
    // Only the last argument is compared, because the program that opens the link and its options
    // may differ between desktops.
    EXPECT_EQ(launched->spawned[0].back(), "https://example.org/full-disk-access");
    // Puts the normal launcher back, so that later tests do not record into this one.
    VXWorkspace::setLauncherForTesting(nullptr);
}

TEST(FullDiskAccessWindowScreenshot, TheOlderAndTheNewerSystem) {
    AppBundle app("Ordwell");
    // One version from each side of the change in the text: the three steps are pictured under
    // 12.6, the two steps under 15.0.
    for (const char* version : {"12.6", "15.0"}) {
        System system(version);
        for (const auto& look : kScreenshotLooks) {
            ScopedScreenshotLook current(look.appearance);
            FlushDeletes flush;
            WC wc(false, true);
            WC::Configurator c = configurator(platform::Bundle::main());
            c.backgroundView = background();
            wc.setConfigurator(c);
            // Shown directly, because the controller's show() without a parent would run only its
            // completion and leave the window hidden.
            wc.window()->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(wc.window()));
            const QImage image = wc.window()->grab().toImage();
            // The sheet is 48 pixels larger each way and the window is drawn at (24, 24), which
            // leaves an even margin of 24 on all sides.
            QImage sheet(image.size() + QSize(48, 48), QImage::Format_ARGB32_Premultiplied);
            sheet.fill(kSampleWindow.qColor());
            QPainter(&sheet).drawImage(QPoint(24, 24), image);
            // Only the first two characters of the version go into the name, so "12.6" is saved as
            // full_disk_access_12 plus the look's suffix.
            EXPECT_TRUE(saveScreenshot(sheet, QStringLiteral("disk_access/full_disk_access_") +
                                                  QString::fromLatin1(version).left(2), look.suffix));
        }
    }
}

}  // namespace
