// The link buttons, the draggable icon (its picture, its drag and what it tells), and the bounce
// with its freeze while the window is hidden.

#include <gtest/gtest.h>

#include <QDrag>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMimeData>
#include <QTest>

#include "VXCommonCocoaControls/disk_access/controls/application_icon.h"
#include "VXCommonCocoaControls/disk_access/controls/vx_custom_link_button.h"
#include "VXCommonCocoaControls/disk_access/controls/vx_draggable_logo_view.h"
#include "VXCocoaPackage/painted/render_test_support.h"
#include "foundation/permission_state.h"
#include "foundation/text/fixed_look_generator_test_support.h"
#include "platform/user_defaults.h"
#include "testsupport/screenshot.h"
#include "testsupport/temp_home.h"

namespace {

// Styles a title in one colour, so a styled title is told from a plain one.
std::shared_ptr<FixedLookGenerator> colouring(Color color) {
    return std::make_shared<FixedLookGenerator>(TextAttributes{.foregroundColor = color});
}

// Reads the colour at the first character only. A nullopt means no foreground colour was set
// there, which is how the test recognises a plain title.
std::optional<Color> titleColor(const KitButton& button) { return button.attributedTitle().attributesAt(0).foregroundColor; }

TEST(VXCustomLinkButton, restylesOnlyWhenTheTitleIsSetAndPointsOverItsWholeSize) {
    VXCustomLinkButton button;
    EXPECT_EQ(button.title(), "");
    button.setTitle("Read details");
    EXPECT_EQ(titleColor(button), std::nullopt) << "no style: the plain title";

    const Color red(1, 0, 0), blue(0, 0, 1);
    button.setStyle(colouring(red));
    EXPECT_EQ(titleColor(button), std::nullopt) << "a style set after the title waits for the next title";
    button.setTitle("Read details");
    EXPECT_EQ(titleColor(button), red);
    EXPECT_EQ(button.title(), "Read details");
    button.setStyle(colouring(blue));
    button.setTitle("Open settings");
    EXPECT_EQ(titleColor(button), blue);
    EXPECT_EQ(button.title(), "Open settings");

    VXFullDiskAccessWCLinkButton plain;
    // The casts give both pointers one type, since a braced list of two different pointer types
    // would not deduce an element type for the loop.
    for (KitButton* each : {static_cast<KitButton*>(&button), static_cast<KitButton*>(&plain)}) {
        // Two sizes in a row, small then large: the cursor belongs to the widget itself, so a
        // resize must not leave part of it without the hand.
        each->resize(40, 12);
        each->resize(300, 40);
        EXPECT_EQ(each->cursor().shape(), Qt::PointingHandCursor);
        EXPECT_TRUE(each->testAttribute(Qt::WA_SetCursor));
    }
}

// The default side equals the size at which centre() renders, so such a picture is compared
// without scaling.
QImage filled(QColor color, int side = 32) {
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

// Samples the middle pixel of a 32 by 32 rendering, away from the edges, where smoothing could
// blend the colour with transparency.
QColor centre(const Image& image) { return image.render(QSize(32, 32)).pixelColor(16, 16); }

// A window icon of the test's own, put back afterwards.
struct ScopedWindowIcon {
    // The member initializer runs before the constructor's body, so this holds the icon from
    // before the replacement. Setting it in the body after setWindowIcon() would save the test's
    // own icon.
    QIcon previous = QGuiApplication::windowIcon();
    explicit ScopedWindowIcon(const QIcon& icon) { QGuiApplication::setWindowIcon(icon); }
    ~ScopedWindowIcon() { QGuiApplication::setWindowIcon(previous); }
};

// The application's icon is red and the bundle's picture blue, so the colour at the centre alone
// tells which of the two sources supplied the image.
TEST(VXDraggableLogoView, showsTheBundlesIconElseTheApplicationsOwn) {
    ScopedWindowIcon appIcon(QIcon(QPixmap::fromImage(filled(Qt::red))));
    testsupport::TempDir dir("ordwell-logo");
    const std::string plist = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>CFBundleIconFile</key><string>%1</string></dict></plist>)";
    // Builds an application folder under a name of its own, so that the cases do not share files.
    // Without `iconFile` no Info.plist is written at all, which leaves the bundle without the key.
    auto app = [&](const std::string& name, const std::optional<std::string>& iconFile, bool withPicture) {
        const std::filesystem::path root = dir.path() / (name + ".app");
        std::filesystem::create_directories(root / "Contents/Resources");
        if (iconFile) dir.write(name + ".app/Contents/Info.plist", QString::fromStdString(plist).arg(QString::fromStdString(*iconFile)).toStdString());
        // The picture is saved as AppIcon.png whatever the plist names. That is what makes the
        // name "Other" miss although the folder does hold a picture.
        if (withPicture) filled(Qt::blue).save(QString::fromStdString((root / "Contents/Resources/AppIcon.png").string()));
        return platform::Bundle(root.string());
    };
    struct Case {
        const char* what;
        platform::Bundle bundle;
        QColor shown;
    };
    // For "AppIcon.icns" the view looks up the stem "AppIcon", finds AppIcon.png and shows blue.
    // "AppIcon" is looked up as it stands. "Other" finds nothing, so the window icon shows red.
    const Case cases[] = {
        {"the named picture, its macOS extension dropped", app("Named", "AppIcon.icns", true), Qt::blue},
        {"the name without an extension", app("Bare", "AppIcon", true), Qt::blue},
        {"no such picture", app("Missing", "Other", true), Qt::red},
        {"no icon key", app("NoKey", std::nullopt, true), Qt::red},
        {"an empty bundle", platform::Bundle(), Qt::red},
    };
    for (const Case& c : cases) {
        // A new view for each case, so that a picture left from an earlier bundle cannot pass for
        // the result of this one.
        VXDraggableLogoView view;
        view.setBundle(c.bundle);
        EXPECT_EQ(centre(view.image()), c.shown) << c.what;
    }
}

// Keeps the calls in the order they arrive, so one comparison checks both which calls were made
// and their sequence.
struct Recorder : VXDraggableLogoViewListener {
    std::vector<std::string> heard;
    void draggableLogoViewDidBeginDragging() override { heard.push_back("begin"); }
    void draggableLogoViewDidEndDraggingWithAccessGranted() override { heard.push_back("granted"); }
};

TEST(VXDraggableLogoView, dragsTheBundleURLAloneAsALinkAndTellsTheEndOnlyWhenAccessIsGranted) {
    testsupport::ScopedHome home;
    // The bundle made below has no Info.plist, so the dragged picture comes from this icon. It
    // keeps the pixmap check independent of the desktop's theme.
    ScopedWindowIcon appIcon(QIcon(QPixmap::fromImage(filled(Qt::red))));
    testsupport::TempDir dir("ordwell-logo-drag");
    std::filesystem::create_directories(dir.path() / "Ordwell.app/Contents");
    VXDraggableLogoView view;
    view.resize(64, 64);
    view.setBundle(platform::Bundle((dir.path() / "Ordwell.app").string()));
    Recorder recorder;
    view.setListener(&recorder);

    struct Case {
        const char* what;
        Qt::DropAction outcome;
        bool denied;
        std::vector<std::string> heard;
    };
    // Outcome and access are crossed to show that only access counts: an ignored drag with access
    // reports "granted", while an accepted link without access reports nothing after "begin".
    const Case cases[] = {
        {"cancelled, access granted", Qt::IgnoreAction, false, {"begin", "granted"}},
        {"dropped, access granted", Qt::LinkAction, false, {"begin", "granted"}},
        {"dropped, access still denied by the setting", Qt::LinkAction, true, {"begin"}},
        {"cancelled, access still denied", Qt::IgnoreAction, true, {"begin"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Must be set before the press, because the view asks about access as soon as the runner
        // returns, still inside the press event.
        platform::UserDefaults::standard()->setBool(c.denied, SecurityAndPrivacyAccessManager::kFullDiskDeniedKey);
        recorder.heard.clear();
        int runs = 0;
        // Stands in for QDrag::exec(), which would wait for a real pointer to drop. The drag is
        // examined in here because the view schedules its deletion once the runner has returned.
        view.setDragRunner([&](QDrag& drag, Qt::DropActions offered, Qt::DropAction preferred) {
            ++runs;
            EXPECT_EQ(recorder.heard, std::vector<std::string>{"begin"}) << "the start is told before the drag runs";
            EXPECT_EQ(drag.mimeData()->formats(), QStringList{"text/uri-list"});
            const QList<QUrl> urls = drag.mimeData()->urls();
            EXPECT_EQ(urls, QList<QUrl>{QUrl::fromLocalFile(QString::fromStdString((dir.path() / "Ordwell.app").string()))});
            EXPECT_EQ(offered, Qt::DropActions(Qt::LinkAction));
            EXPECT_EQ(preferred, Qt::LinkAction);
            EXPECT_FALSE(drag.pixmap().isNull());
            return c.outcome;
        });
        // The event is delivered synchronously, so the whole drag, including the access check
        // after it, is over when this call returns and the counts can be read at once.
        QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(20, 20));
        EXPECT_EQ(runs, 1);
        EXPECT_EQ(recorder.heard, c.heard);
    }
    // Removes the key rather than setting it to false, so that no stored value is left for
    // whatever reads the setting next.
    platform::UserDefaults::standard()->removeObjectForKey(SecurityAndPrivacyAccessManager::kFullDiskDeniedKey);

    // The recorder is declared after the view and so is destroyed first. Clearing the pointer
    // keeps the rule that a listener outlives the view or is taken off it.
    view.setListener(nullptr);
    // The last runner holds references to `runs` and the loop's `c`, which no longer exist here,
    // so it has to be replaced before another press can call it.
    view.setDragRunner([](QDrag&, Qt::DropActions, Qt::DropAction) { return Qt::IgnoreAction; });
    QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(20, 20));  // no listener: nothing to tell
    QTest::mousePress(&view, Qt::RightButton, {}, QPoint(20, 20));
    EXPECT_EQ(view.cursor().shape(), Qt::OpenHandCursor);
}

TEST(VXJumpingDraggableLogoView, bouncesFourTimesToTheGivenPeaksAndThenRests) {
    const std::vector<double>& frames = jumpKeyframes();
    // The four arcs have 60 + 30 + 15 + 7 = 112 frames, and 60 frames at rest follow, which makes
    // 172.
    ASSERT_EQ(frames.size(), 172u);
    // `start` and `peakAt` are indices into the whole list, not into the arc: the second arc peaks
    // at its own frame 15, which is 60 + 15 = 75.
    struct Arc {
        std::size_t start, count, peakAt;
        double peak, last;
    };
    // The heights follow from v·i − 0.025·i². For the first arc, i = 30 gives 45 − 22.5 = 22.5 and
    // the last frame, i = 59, gives 88.5 − 87.025 = 1.475. In the third arc i = 7 and i = 8 both
    // give 1.4 on paper; the earlier one, 90 + 7 = 97, is expected.
    const Arc arcs[] = {{0, 60, 30, 22.5, 1.475}, {60, 30, 75, 5.625, 0.725}, {90, 15, 97, 1.4, 0.35}, {105, 7, 108, 0.2748, 0.0996}};
    for (const Arc& arc : arcs) {
        EXPECT_EQ(frames[arc.start], 0) << "each arc starts on the ground";
        const auto top = std::max_element(frames.begin() + std::ptrdiff_t(arc.start), frames.begin() + std::ptrdiff_t(arc.start + arc.count));
        EXPECT_EQ(std::size_t(top - frames.begin()), arc.peakAt);
        EXPECT_NEAR(*top, arc.peak, 1e-9);
        EXPECT_NEAR(frames[arc.start + arc.count - 1], arc.last, 1e-9);
    }
    EXPECT_TRUE(std::all_of(frames.begin() + 112, frames.end(), [](double v) { return v == 0; }));
}

TEST(VXJumpingDraggableLogoView, aSecondStartReplacesTheFirstAndHidingFreezesTheBounceWhereItIs) {
    QWidget window;
    window.resize(120, 120);
    auto* view = new VXJumpingDraggableLogoView(&window);
    view->setGeometry(28, 28, 64, 64);
    window.show();
    // The bounce runs only while the window can be seen, so the checks of a running animation have
    // to wait for the exposure.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_FALSE(view->isAnimating());

    view->startJumping();
    view->startJumping();
    EXPECT_TRUE(view->isAnimating());
    // The second start must reuse the animation. A second child would drive the same offset from
    // two clocks at once.
    EXPECT_EQ(view->findChildren<QVariantAnimation*>().size(), 1);
    QVariantAnimation* jump = view->jumpAnimation();
    ASSERT_NE(jump, nullptr);
    EXPECT_EQ(jump->duration(), kJumpDurationMs);
    EXPECT_EQ(jump->loopCount(), -1);
    EXPECT_EQ(jump->keyValues().size(), 172);
    EXPECT_EQ(jump->state(), QAbstractAnimation::Running);

    // currentTime() starts again at 0 in every loop, so whole loops are added to get a time that
    // only grows: 50 ms into the second loop counts as 1250 ms.
    auto elapsed = [&] { return jump->currentLoop() * kJumpDurationMs + jump->currentTime(); };
    QTest::qWait(150);
    window.hide();
    EXPECT_EQ(jump->state(), QAbstractAnimation::Paused);
    EXPECT_EQ(view->layerTiming().speed, 0);
    const int frozen = elapsed();
    EXPECT_GT(frozen, 0);
    // Longer than the 300 ms allowed after the resume below, so a bounce that had gone on counting
    // while hidden would land outside that limit.
    QTest::qWait(400);
    EXPECT_EQ(elapsed(), frozen);

    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(jump->state(), QAbstractAnimation::Running);
    EXPECT_GE(elapsed(), frozen);
    EXPECT_LT(elapsed(), frozen + 300) << "resumed from where it stood, not from the clock";

    // A view started outside any window stays frozen until it is shown.
    VXJumpingDraggableLogoView loose;
    loose.startJumping();
    EXPECT_EQ(loose.jumpAnimation()->state(), QAbstractAnimation::Paused);
}

TEST(DiskAccessControls, screenshots) {
    // With an empty bundle below, the logo falls back to this icon, so the picture does not depend
    // on the machine's theme.
    ScopedWindowIcon appIcon(QIcon(QPixmap::fromImage(filled(QColor(0x2f7cf6), 64))));
    for (const auto& look : kScreenshotLooks) {
        ScopedScreenshotLook appearance(look.appearance);
        SampleSheet sheet;
        sheet.root.resize(360, 120);
        // The controls are children of the sheet's root, which deletes them at the end of each
        // look, so nothing here frees them.
        auto* link = new VXCustomLinkButton(&sheet.root);
        link->setStyle(colouring(Color(0.18, 0.42, 0.85)));
        link->setTitle("How to grant access");
        link->setGeometry(12, 30, 150, 20);
        auto* plain = new VXFullDiskAccessWCLinkButton(&sheet.root);
        // Its owner colours the title, as the window's own texts are.
        TextAttributes label;
        label.foregroundColor = Color(Color::Components{0, 0, 0, 0.85}, Color::Components{1, 1, 1, 0.85});
        plain->setAttributedTitle(AttributedString::fromUtf8("Open Settings", label));
        plain->setGeometry(12, 70, 150, 20);
        auto* logo = new VXJumpingDraggableLogoView(&sheet.root);
        logo->setBundle(platform::Bundle());
        logo->setGeometry(220, 20, 64, 64);
        sheet.caption("link buttons", 12, 96, 150);
        sheet.caption("application icon", 190, 96, 124);
        ASSERT_TRUE(saveScreenshot(sheet.render(1), "disk_access/controls", look.suffix));
    }
}

}  // namespace
