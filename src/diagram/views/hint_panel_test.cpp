// The hint panel: its sizing rule, when its look is applied again, hiding on deactivation, on a
// close post and under a modal window, its place at the screen's edges and with a long name, its
// form without a compositor, and PNGs of filled hints in build/screenshots.

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

#include <QElapsedTimer>

#include <algorithm>
#include <chrono>
#include <thread>

#include "VXCocoaPackage/controls/attributed_label.h"
#include "VXCocoaPackage/sheets/custom_sheet_controller.h"
#include "diagram/views/hint_panel.h"
#include "widgets/figma_text_style.h"
#include "platform/qt_run_loop.h"
#include "testsupport/screenshot.h"
#ifdef ORDWELL_HAVE_HANG_FUSE
#include "testsupport/hang_fuse/hang_fuse.h"
#include "testsupport/temp_home.h"
#include "testsupport/window_events.h"
#endif

// One panel goes through its whole life here, and the steps build on each other: the bare text
// sets the smallest size, the filled one grows it, and the later posts hide whatever is then
// shown. The order matters, since a hidden panel has no attached window to look into.
TEST(HintPanel, SizingLookAndHiding) {
    PanelController panel;
    // Size text, path and caption are all missing, so only the name is left and the panel falls
    // back to its smallest form: 30 high and at least 165 wide.
    panel.setPathText("x", "", std::nullopt, "");
    ASSERT_NE(panel.attachedWindow(), nullptr);
    EXPECT_EQ(panel.attachedWindow()->height(), 30);
    EXPECT_GE(panel.attachedWindow()->width(), 165);
    EXPECT_TRUE(panel.attachedWindow()->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_TRUE(panel.attachedWindow()->testAttribute(Qt::WA_ShowWithoutActivating));

    panel.setPathText("Photos", "1.23 GB", "/", "Size:");
    // Read after the panel has grown to its filled size, so that the count below can only rise if
    // the same texts apply the look a second time.
    const int looks = panel.lookApplications();
    EXPECT_GT(panel.attachedWindow()->height(), 30);
    panel.setPathText("Photos", "1.23 GB", "/", "Size:");
    EXPECT_EQ(panel.lookApplications(), looks);  // same size, look kept
    const auto* caption = panel.attachedWindow()->findChild<AttributedLabel*>("panel.dateCaption.label");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->attributedString().text(), "Modified:");
    // The captions in their text style and the hint's text colour.
    const auto runs = caption->attributedString().runs();
    // Both assertions guard the dereference of the first run's font below; a failure ends the test
    // instead of crashing it.
    ASSERT_FALSE(runs.empty());
    ASSERT_TRUE(runs[0].attributes.font);
    EXPECT_EQ(runs[0].attributes.font->size, FigmaTextStyle(FigmaTextStyle::callout1).textStyleData().size);
    // The root directory exists on the machine running the test, but its modification time varies,
    // so only the presence of a text is checked. The date has to be there when setPathText
    // returns, as no events are run in between.
    EXPECT_FALSE(panel.attachedWindow()->findChild<AttributedLabel*>("panel.date.label")->attributedString().text().isEmpty());
    EXPECT_EQ(panel.attachedWindow()->findChild<AttributedLabel*>("panel.sizeCaption.label")->attributedString().text(), "Size:");

    // Moves the panel that is already shown: 100 plus the distance of 14 puts its left edge at
    // 114, and standing right of the point it carries the arrow on its left.
    panel.setFrameTopLeftPoint(QPointF(100, 200), 14);
    EXPECT_EQ(panel.attachedWindow()->x(), 114);
    EXPECT_EQ(panel.arrowSide(), HintArrowSide::left);
    EXPECT_TRUE(saveScreenshot(panel.attachedWindow()->grab().toImage(), "diagram-hint"));

    platform::NotificationCenter::defaultCenter().post("applicationIsDeactivating");
    EXPECT_EQ(panel.attachedWindow(), nullptr);
    // Shows the panel again without new texts, so that the close post has a window to take down.
    panel.showPanel();
    platform::NotificationCenter::defaultCenter().post("performCloseHintPanel");
    EXPECT_EQ(panel.attachedWindow(), nullptr);
    // Activation alone must not bring a hint back; it takes a new text or showPanel.
    platform::NotificationCenter::defaultCenter().post("applicationActivated");
    EXPECT_EQ(panel.attachedWindow(), nullptr);

    // The caption survives hiding; the texts do not.
    panel.setPathText("y", "2 KB", std::nullopt, "");
    // The caption passed just above is empty, yet the label is expected to read "Size:" from the
    // earlier call: an empty caption keeps the last one given.
    EXPECT_EQ(panel.attachedWindow()->findChild<AttributedLabel*>("panel.sizeCaption.label")->attributedString().text(), "Size:");
}

TEST(HintPanel, TheArrowChangesSidesToStayOnTheScreen) {
    const QRect screen(0, 0, 1000, 800);
    const QSize size(180, 60);
    struct Case {
        QPointF point;
        QPoint topLeft;
        HintArrowSide side;
        double arrowAt;
    };
    // With a panel of 180 by 60, the first point gives x 100 + 14 = 114, y 200 - 30 = 170 and the
    // arrow at 200 - 170 = 30. At x 900 the right side would end at 1094, past 1000, so x is 900 -
    // 14 - 180 = 706. At y 10 the centred top of -20 becomes 0 and the arrow 10; at y 790 the top
    // of 760 becomes 740 and the arrow 50.
    const Case cases[] = {
        {{100, 200}, {114, 170}, HintArrowSide::left, 30},   // right of the point, centred
        {{900, 200}, {706, 170}, HintArrowSide::right, 30},  // no room on the right
        {{100, 10}, {114, 0}, HintArrowSide::left, 10},      // kept below the top edge
        {{100, 790}, {114, 740}, HintArrowSide::left, 50},   // and above the bottom one
    };
    for (const Case& c : cases) {
        const HintPlacement placement = placeHint(c.point, size, 14, screen);
        EXPECT_EQ(placement.topLeft, c.topLeft) << c.point.x() << "," << c.point.y();
        EXPECT_EQ(placement.side, c.side) << c.point.x();
        EXPECT_DOUBLE_EQ(placement.arrowAt, c.arrowAt) << c.point.y();
    }
    // Neither side fits: the side with more room.
    EXPECT_EQ(placeHint({140, 100}, size, 14, QRect(0, 0, 300, 800)).side, HintArrowSide::left);
    // The panel needs 194 to a side. At x 140 there is 160 to the right and 140 to the left, so it
    // goes right with its arrow on the left; at x 160 the numbers swap and so does the arrow.
    EXPECT_EQ(placeHint({160, 100}, size, 14, QRect(0, 0, 300, 800)).side, HintArrowSide::right);
}

TEST(HintPanel, NearEachScreenEdgeTheWholeHintStaysOnTheScreen) {
    const QRect screen(0, 0, 800, 600);
    const QSize size(300, 80);
    struct Case {
        const char* edge;
        QPointF point;
    };
    const Case cases[] = {{"left", {2, 300}},   {"right", {798, 300}},  {"top", {400, 1}},
                          {"bottom", {400, 599}}, {"top left", {1, 1}}, {"bottom right", {799, 599}},
                          // as wide as the room on either side: neither side fits
                          {"middle of a narrow screen", {400, 300}}};
    for (const Case& c : cases) {
        // Each point is also tried on a screen only 500 wide, where x 798 and 799 lie outside it.
        // Left of 798 the panel would span 484 to 784, so it has to be moved to be contained.
        for (const QRect& area : {screen, QRect(0, 0, 500, 600)}) {
            const HintPlacement placement = placeHint(c.point, size, 14, area);
            // QRect::contains accepts a rectangle that touches the edges from inside, so a panel
            // pushed flush against the screen's border passes.
            EXPECT_TRUE(area.contains(QRect(placement.topLeft, size))) << c.edge << " on " << area.width();
        }
    }
}

TEST(HintPanel, ALongNameWrapsWithinTheScreenAndAModalWindowKeepsTheHintAway) {
    PanelController panel;
    // Given before any text, so the point has to be remembered until the first setPathText shows
    // the window there.
    panel.setFrameTopLeftPoint(QPointF(5, 100), 14);
    // Without a space there is no word boundary to wrap at, so the label has to break inside the
    // word to stay within the maximum width.
    const std::string longName(250, 'n');  // one word of 250 bytes
    panel.setPathText(longName, "1.23 GB", std::nullopt, "Size:");
    ASSERT_NE(panel.attachedWindow(), nullptr);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_LE(panel.attachedWindow()->width(), std::min(kHintMaxWidth, area.width()));
    EXPECT_TRUE(area.contains(panel.attachedWindow()->frameGeometry())) << "placed on the screen";
    const auto* name = panel.attachedWindow()->findChild<AttributedLabel*>("panel.fileName.label");
    ASSERT_NE(name, nullptr);
    EXPECT_GT(name->height(), 2 * name->fontMetrics().height()) << "the name wraps onto several lines";
    // The wrapped panel is now moved while shown, to a point where neither its right nor its lower
    // part would fit unshifted.
    panel.setFrameTopLeftPoint(QPointF(area.right() - 5, area.bottom() - 5), 14);
    EXPECT_TRUE(area.contains(panel.attachedWindow()->frameGeometry())) << "near the other corner";
    EXPECT_TRUE(saveScreenshot(panel.attachedWindow()->grab().toImage(), "diagram-hint-long-name"));

    // An alert up: no hint, neither the one shown nor a new one.
    QWidget alert;
    // Set before show, because Qt applies a modality change to a visible window only once it is
    // hidden and shown again.
    alert.setWindowModality(Qt::ApplicationModal);
    alert.show();
    QApplication::processEvents();
    ASSERT_NE(QApplication::activeModalWidget(), nullptr);
    panel.setPathText("Photos", "1.23 GB", "/", "Size:");
    EXPECT_EQ(panel.attachedWindow(), nullptr);
    // showPanel has to refuse by itself too, as it can be called without a new text.
    panel.showPanel();
    EXPECT_EQ(panel.attachedWindow(), nullptr);
    alert.close();
    QApplication::processEvents();
    panel.setPathText("Photos", "1.23 GB", "/", "Size:");
    EXPECT_NE(panel.attachedWindow(), nullptr) << "back once the alert is gone";
}

TEST(HintPanel, WithoutACompositorTheHintIsOpaqueAndShapedToItsBalloon) {
    // The override is shared by all windows of the process, so it is set before the panel is made,
    // and each panel lives in its own block to be gone before the value changes. The nullopt at
    // the end removes the override for later tests.
    CustomSheetController::setTranslucentWindowsBlendForTesting(false);
    {
        PanelController panel;
        panel.setPathText("Photos", "1.23 GB", "/", "Size:");
        panel.setFrameTopLeftPoint(QPointF(100, 200), 14);
        QWidget* hint = panel.attachedWindow();
        ASSERT_NE(hint, nullptr);
        EXPECT_FALSE(hint->testAttribute(Qt::WA_TranslucentBackground));
        // The panel stands right of the point with its arrow on the left, so the top right pixel
        // belongs to a plain rounded corner.
        EXPECT_FALSE(hint->mask().contains(QPoint(hint->width() - 1, 0))) << "the rounded corner is cut away";
        EXPECT_TRUE(hint->mask().contains(QPoint(hint->width() / 2, hint->height() / 2)));
    }
    CustomSheetController::setTranslucentWindowsBlendForTesting(true);
    {
        PanelController panel;
        panel.setPathText("Photos", "1.23 GB", "/", "Size:");
        ASSERT_NE(panel.attachedWindow(), nullptr);
        EXPECT_TRUE(panel.attachedWindow()->testAttribute(Qt::WA_TranslucentBackground));
        // An empty region is what QWidget returns when no mask is set; with blending, transparent
        // pixels form the outline instead.
        EXPECT_TRUE(panel.attachedWindow()->mask().isEmpty());
    }
    CustomSheetController::setTranslucentWindowsBlendForTesting(std::nullopt);
}

#ifdef ORDWELL_HAVE_HANG_FUSE
namespace {
bool dateShows(const PanelController& panel) {
    // isVisibleTo asks whether the label would show if the window did, so the answer does not
    // depend on the window being on screen. A window must be attached, as the result is
    // dereferenced.
    return panel.attachedWindow()->findChild<AttributedLabel*>("panel.date.label")->isVisibleTo(panel.attachedWindow());
}
using testsupport::runEventsFor;
}  // namespace

// Hovering an item on a mount that does not answer shows the hint at once, without the date;
// a date that comes within the limit still shows, one for an item no longer hovered does not.
TEST(HintPanel, OnAMountThatDoesNotAnswerTheHintShowsWithoutWaitingForTheDate) {
    if (auto why = hangfuse::Mount::unavailableReason()) GTEST_SKIP() << *why;
    platform::QtRunLoopAttachment attachment;
    testsupport::TempDir shared("ordwell-hint-stall");
    const std::string flag = (shared.path() / "stalled").string();
    hangfuse::Mount fs({.hangSeconds = 30, .lateMilliseconds = 300, .stallFlag = flag});
    ASSERT_TRUE(fs.mounted());
    const std::string answering = fs.path() + "/ok1/f1";

    PanelController panel;
    QElapsedTimer clock;
    clock.start();
    panel.setPathText("slow", "1 MB", fs.path() + "/statstuck/slow", "Size:");
    // The bound lies far below the 30 seconds of the mount's hang, so a panel that waited for the
    // stuck lookup fails, while a slow machine still passes.
    EXPECT_LT(clock.elapsed(), 5000);
    ASSERT_NE(panel.attachedWindow(), nullptr);
    EXPECT_TRUE(panel.attachedWindow()->isVisible());
    EXPECT_FALSE(dateShows(panel));

    panel.setPathText("f1", "1 MB", answering, "Size:");
    EXPECT_TRUE(dateShows(panel));

    struct Case {
        const char* what;
        bool hoverElsewhere;
        bool dateShows;
    };
    for (const Case& c : {Case{"a late date for the hovered item", false, true},
                          Case{"a late date for an item left since", true, false}}) {
        SCOPED_TRACE(c.what);
        // Raised before the text is set, so that the lookup for f1 meets a stalled mount although
        // the same path answered in time just above.
        ASSERT_TRUE(hangfuse::Mount::stall(flag, true));
        // Off the main thread, so that a hint that waits is let go too.
        std::thread goOn([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            hangfuse::Mount::stall(flag, false);
        });
        panel.setPathText("f1", "1 MB", answering, "Size:");
        EXPECT_FALSE(dateShows(panel));
        // This text has no path and so no date of its own; a date row showing up later could only
        // come from the lookup for f1.
        if (c.hoverElsewhere) panel.setPathText("Photos", "2 KB", std::nullopt, "Size:");
        // Taken after the last text and before events run, so any growth from here on comes from
        // the late date's row.
        const int height = panel.attachedWindow()->height();
        // Long enough to cover the release after 400 ms and the date's arrival; events must run
        // for the panel to take the date in on the main thread.
        runEventsFor(1500);
        // Joined within each round, since destroying a thread that is still joinable ends the
        // process.
        goOn.join();
        EXPECT_EQ(dateShows(panel), c.dateShows);
        EXPECT_EQ(panel.attachedWindow()->height() > height, c.dateShows);
    }
}
#endif
