// The overlay: the pulse's square, its two animations and how the controller starts, stops,
// suspends and resumes it; the selection layer drawing the hovered sector above the chart.

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>

#include "diagram/views/anim_view.h"
#include "diagram/views/views_test_support.h"
#include "testsupport/screenshot.h"

using namespace diagram_test;

// Follows one overlay from no pulse through start, resize and stop, without a controller. The
// animations are moved by setting their time, so the test waits for no timer.
TEST(AnimView, ThePulseIsTheCentredSquareWithTwoEndlessAnimations) {
    AnimView view;
    view.resize(400, 200);
    view.show();
    EXPECT_EQ(view.pulseLayer(), nullptr);
    view.showScanningAnimation(true);  // nothing to show yet
    EXPECT_EQ(view.pulseLayer(), nullptr);
    view.StartAnimation();
    ASSERT_NE(view.pulseLayer(), nullptr);
    // The smaller side is 200, and the remaining width of 200 is split evenly, which puts x at
    // 100.
    EXPECT_EQ(view.pulseLayer()->geometry(), QRect(100, 0, 200, 200));
    EXPECT_TRUE(view.pulseLayer()->testAttribute(Qt::WA_TransparentForMouseEvents));

    QVariantAnimation& opacity = view.opacityAnimation();
    QVariantAnimation& scale = view.scaleAnimation();
    EXPECT_EQ(opacity.state(), QAbstractAnimation::Running);
    EXPECT_EQ(scale.state(), QAbstractAnimation::Running);
    EXPECT_EQ(opacity.startValue().toDouble(), 0.0);
    EXPECT_EQ(opacity.endValue().toDouble(), 0.9);
    EXPECT_EQ(opacity.duration(), 500);
    EXPECT_EQ(scale.startValue().toDouble(), 0.75);
    EXPECT_EQ(scale.endValue().toDouble(), 1.1);
    EXPECT_EQ(scale.duration(), 1000);
    EXPECT_EQ(scale.loopCount(), -1);
    // The curves hold their ends and lie between them.
    EXPECT_NEAR(opacity.easingCurve().valueForProgress(1), 1, 1e-6);
    // The scale rises fast and then levels off: halfway through its time the curve is already at
    // about 0.85.
    EXPECT_GT(scale.easingCurve().valueForProgress(0.5), 0.5);

    // The opacity turns back at each end and goes on.
    opacity.setCurrentTime(500);
    EXPECT_EQ(opacity.direction(), QAbstractAnimation::Backward);
    EXPECT_EQ(opacity.state(), QAbstractAnimation::Running);
    // Time 0 is the end of a backward run, so the direction flips a second time.
    opacity.setCurrentTime(0);
    EXPECT_EQ(opacity.direction(), QAbstractAnimation::Forward);

    view.resize(300, 500);
    // Now the width is the smaller side, and the spare height of 200 puts y at 100. The running
    // pulse is refitted without a restart.
    EXPECT_EQ(view.pulseLayer()->geometry(), QRect(0, 100, 300, 300));

    view.StopAnimation();
    // `isHidden` tells that the layer itself was hidden, whatever the state of its parents.
    EXPECT_TRUE(view.pulseLayer()->isHidden());
    EXPECT_EQ(opacity.state(), QAbstractAnimation::Stopped);
    view.ResumeAnimation();  // made before: stays stopped
    EXPECT_EQ(scale.state(), QAbstractAnimation::Stopped);
}

// Separates the controller's own animating flag from the visibility of the pulse, which suspending
// changes independently.
TEST(AnimView, TheControllerDrivesThePulseWhileTheShownVolumeIsScanned) {
    auto volume = VolumeSystemItem::initWithPath("/v", 10'000, 0);
    file(volume.get(), "a", 2'500);
    volume->calctotalsizeex();
    ShownChart chart;
    // Has to match the path of the shown volume, as resuming depends on the shown location being
    // the scanned one.
    chart.shell.scanning = "/v";
    chart.show(volume);
    RadialController& controller = chart.controller;
    AnimView& overlay = *chart.view.animView();

    controller.StartAnimation();
    EXPECT_TRUE(controller.animations().isAnimating());
    ASSERT_NE(overlay.pulseLayer(), nullptr);
    EXPECT_TRUE(overlay.pulseLayer()->isVisible());
    controller.SuspendAnimation();
    // Suspending only hides the pulse; the flag stays set, so a later resume can show it again.
    EXPECT_TRUE(controller.animations().isAnimating());
    EXPECT_FALSE(overlay.pulseLayer()->isVisible());
    controller.ResumeAnimation();
    EXPECT_TRUE(overlay.pulseLayer()->isVisible());
    // The end of the upward run has the peak opacity of 0.9, so the screenshot catches the pulse
    // at its strongest.
    overlay.opacityAnimation().setCurrentTime(500);
    EXPECT_TRUE(saveScreenshot(chart.view.grab().toImage(), "diagram-pulse"));

    chart.shell.scanning.reset();  // the scan of another location: no resuming
    // The pulse is visible at this point, so it is suspended first; otherwise the check after the
    // resume could not tell whether the resume did nothing.
    controller.SuspendAnimation();
    controller.ResumeAnimation();
    EXPECT_FALSE(overlay.pulseLayer()->isVisible());
    controller.StopAnimation();
    // Unlike suspending, stopping clears the flag.
    EXPECT_FALSE(controller.animations().isAnimating());
}

// Compares one pixel before and after a hover to show that the overlay is painted above an
// otherwise unchanged chart.
TEST(AnimView, TheSelectionLayerDrawsTheHoveredSectorOverTheChart) {
    auto root = rootFolder("/data/Hover");
    auto a = file(root.get(), "a", 3'000);
    file(root.get(), "b", 1'000);
    root->calctotalsize();
    root->sortChildrenBySize(true);
    ShownChart chart;
    chart.show(root);

    // The first file has 3,000 of 4,000 bytes, a share of 0.75, and half of that is 0.375, well
    // away from the sector's edges.
    const QPointF onA = pointAt(chart.controller, 0.375, ringMiddle(chart.controller, 1));
    // Has to be grabbed before the mouse move, as the layer is made by the hover.
    const QImage before = chart.view.grab().toImage();
    chart.controller.operateMouseMoveFromRadialView(onA);
    AnimView& overlay = *chart.view.animView();
    ASSERT_NE(overlay.selectionLayer(), nullptr);
    EXPECT_TRUE(overlay.selectionLayer()->isVisible());
    EXPECT_TRUE(overlay.selectionLayer()->testAttribute(Qt::WA_TransparentForMouseEvents));
    const QImage hovered = chart.view.grab().toImage();
    EXPECT_TRUE(saveScreenshot(hovered, "diagram-hover-overlay"));
    // The hovered sector is refilled lighter (saturation × 0.75).
    const QPoint p = chart.view.toDiagram(onA).toPoint();
    // The point is converted first because the mouse position and the grabbed image use different
    // coordinates. A lighter fill shows as lower saturation, and comparing the two avoids fixing
    // an exact colour.
    EXPECT_LT(hovered.pixelColor(p).hsvSaturationF(), before.pixelColor(p).hsvSaturationF());
    overlay.HideSel();
    EXPECT_FALSE(overlay.selectionLayer()->isVisible());
    overlay.cleanSelLayer();
    // Hiding keeps the layer and cleaning deletes it, so only now is the pointer null again.
    EXPECT_EQ(overlay.selectionLayer(), nullptr);
}
