// The keyboard focus is seen: each press of Tab in the window a user gets rings the control it
// reaches in the look's accent colour, and a click puts the ring away.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <cmath>

#include "VXCocoaPackage/controls/focus_ring.h"
#include "app/launch/launch_test_support.h"
#include "app/state/app_appearance.h"
#include "testsupport/screenshot.h"
#include "testsupport/window_events.h"

namespace {

namespace ev = testsupport;

// A pixel counts when its largest single-channel difference stays within the tolerance, alpha
// ignored: with 12, (100,100,100) matches (112,100,88) but not (113,100,100).
int pixelsNear(const QImage& picture, QColor color, int tolerance) {
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QColor p = picture.pixelColor(x, y);
            if (std::max({std::abs(p.red() - color.red()), std::abs(p.green() - color.green()),
                          std::abs(p.blue() - color.blue())}) <= tolerance)
                ++count;
        }
    return count;
}

class FocusRingLaunchTest : public launchtest::LaunchOnMachine {
protected:
    FocusRingLaunchTest() { file(volume + "/folder/file", 409600); }
    // The appearance manager is shared and the test ends in light, so the mode goes back to dark
    // here, even after a failed assertion.
    ~FocusRingLaunchTest() override { AppAppearanceManager::shared().setMode(AppAppearanceType::dark); }

    // The control with the focus and its surroundings as the window shows them.
    QRect ringArea(QWidget* control) {
        // Rounded up, so that a fractional outset can't cut the ring's outer edge off the area.
        const int outset = int(std::ceil(kFocusRingOutset));
        // Mapped to window coordinates because the area is cut out of a picture of the whole
        // window, however deeply the control is nested.
        return QRect(control->mapTo(&window(), QPoint()), control->size()).adjusted(-outset, -outset, outset, outset);
    }
};

TEST_F(FocusRingLaunchTest, EachTabRingsTheControlItReachesInTheAccentAndAClickPutsTheRingAway) {
    for (AppAppearanceType mode : {AppAppearanceType::dark, AppAppearanceType::light}) {
        AppAppearanceManager::shared().setMode(mode);
        const Appearance look = mode == AppAppearanceType::dark ? Appearance::dark : Appearance::light;
        SCOPED_TRACE(look == Appearance::dark ? "dark" : "light");
        // Only the first pass launches and scans; the light pass goes on in the same window, with
        // the focus where the fifth Tab left it.
        if (!launch) {
            ASSERT_TRUE(launchAndScan());
            QApplication::setActiveWindow(&window());
            window().windowHandle()->requestActivate();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
            windowtest::pump(1.0);
        }
        std::vector<QWidget*> reached;
        for (int press = 0; press < 5; ++press) {
            // Taken before the key press, so that the comparison below shows what this press
            // changed.
            const QImage before = window().grab().toImage();
            QTest::keyClick(window().windowHandle(), Qt::Key_Tab);
            windowtest::pump(0.1);
            QWidget* focused = QApplication::focusWidget();
            ASSERT_TRUE(focused && focused->window() == &window()) << "press " << press;
            reached.push_back(focused);
            const QImage after = window().grab().toImage();
            // Clipped to the picture, since the outset can reach past the window's edge.
            const QRect area = ringArea(focused) & after.rect();
            EXPECT_NE(before.copy(area), after.copy(area)) << "press " << press << ": " << ev::describe(focused);
            // More than two full widths of accent pixels: for an area 100 wide and 30 high, over
            // 200. A line along one edge gives 100 and fails; a closed outline one pixel thick
            // gives 256.
            EXPECT_GT(pixelsNear(after.copy(area), focusRingColor().qColor(look), 12), 2 * area.width())
                << "press " << press << ": no ring around " << ev::describe(focused);
            if (press == 2) {
                EXPECT_TRUE(saveScreenshot(after.copy(area.adjusted(-24, -24, 24, 24) & after.rect()), "launch/focus_ring",
                                           look == Appearance::dark ? "-dark" : ""));
            }
        }
        // Sorted because std::unique drops only neighbouring duplicates. Focus going A, B, A, B, A
        // counts as 2 and passes; five times A counts as 1 and fails.
        std::sort(reached.begin(), reached.end());
        EXPECT_GE(std::unique(reached.begin(), reached.end()) - reached.begin(), 2) << "Tab moves on";
    }

    // A click that moves the focus shows no ring.
    QWidget* list = ev::findControl(&window(), "outlineList.outline.table");
    ASSERT_TRUE(list);
    auto* view = qobject_cast<QAbstractItemView*>(list);
    // visualRect is in viewport coordinates, so the click goes to the viewport; the first row
    // exists only once the scan has filled the list.
    ev::click(view->viewport(), view->visualRect(view->model()->index(0, 0)).center());
    windowtest::pump(0.2);
    // Having no ring widget at all is as good as having a hidden one.
    QWidget* ring = window().findChild<QWidget*>("focusRing");
    EXPECT_TRUE(!ring || ring->isHidden()) << "a ring after a click";
}

}  // namespace
