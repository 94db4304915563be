/*
 * Tests the size arithmetic on fixed rectangles and then the manager on a real window, measured
 * against whatever primary screen the machine has. The values expected of the manager are
 * therefore worked out from that screen, not written as numbers.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "app/menu/minimal_window_size_manager.h"

namespace {

// In the second case the room of 80x0 is halved and added to the origin: 100 + 40 = 140 and 25 + 0
// = 25. The last frame is exactly as high as the area, and equal still counts as fitting.
TEST(MinimalWindowLimitsTest, TheMinimumFitsTheScreenAndAWindowThatDoesNotIsCentred) {
    struct Case {
        const char* name;
        QSize minimum;
        QRect visible;
        QRect frame;
        WindowLimits limits;
    };
    const Case cases[] = {
        {"too tall for a low screen", {1000, 700}, {0, 0, 1280, 680}, {0, 0, 1200, 750},
         {{1000, 680}, QRect(40, 0, 1200, 680)}},
        {"the visible area's origin counts", {1000, 700}, {100, 25, 1280, 680}, {500, 300, 1200, 750},
         {{1000, 680}, QRect(140, 25, 1200, 680)}},
        {"too wide and too tall", {1000, 700}, {0, 0, 900, 600}, {10, 10, 1000, 800},
         {{900, 600}, QRect(0, 0, 900, 600)}},
        {"a larger screen keeps the designed minimum", {1000, 700}, {0, 0, 2560, 1415}, {200, 100, 1200, 750},
         {{1000, 700}, std::nullopt}},
        {"a window that fits is not moved", {1000, 700}, {0, 0, 1280, 680}, {300, 0, 1000, 680},
         {{1000, 680}, std::nullopt}},
    };
    for (const Case& c : cases) EXPECT_EQ(minimalWindowLimits(c.minimum, c.visible, c.frame), c.limits) << c.name;
}

TEST(MinimalWindowLimitsTest, WithoutAScreenTheWindowsOwnFrameStandsIn) {
    EXPECT_EQ(visibleFrameOf(nullptr, QRect(5, 6, 700, 500)), QRect(5, 6, 700, 500));
    QScreen* screen = QGuiApplication::primaryScreen();
    // Stops the test on null, as the next check reads from the screen.
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(visibleFrameOf(screen, QRect(5, 6, 700, 500)), screen->availableGeometry());
}

TEST(MinimalWindowSizeManagerTest, AWindowLargerThanItsScreenIsShrunkAndCentred) {
    const QRect visible = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget window;
    window.setMinimumSize(visible.width() + 200, visible.height() + 100);
    window.resize(visible.width() + 300, visible.height() + 300);
    // The window is the manager's parent and deletes it. It is never shown, so the primary screen
    // is used and no frame margins are taken off.
    auto* manager = new MinimalWindowSizeManager(&window);

    EXPECT_EQ(manager->originalMinSize(), QSize(visible.width() + 200, visible.height() + 100));
    EXPECT_EQ(manager->availableSize(), visible.size());
    EXPECT_EQ(window.minimumSize(), visible.size());
    EXPECT_EQ(window.size(), visible.size());
    EXPECT_EQ(window.frameGeometry().topLeft(), visible.topLeft());

    // Nothing changed on the screen: measuring again leaves the window alone.
    window.move(visible.topLeft() + QPoint(30, 20));
    manager->didBecomeActive();
    EXPECT_EQ(window.pos(), visible.topLeft() + QPoint(30, 20));
}

}  // namespace
