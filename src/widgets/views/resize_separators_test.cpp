/*
 * Drives both separators with synthetic mouse events and checks the constraint's constant, the
 * listener's counts and the cursor after the steps. Each event goes straight to the separator and
 * is handled before the call returns, so press, move and release run in the order written. A drag
 * needs a constraint set beforehand, and its moves are measured from the press.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>

#include <memory>

#include "widgets/views/resize_separators.h"

namespace {

struct Listener : ColumnResizeSeparatorListener {
    int started = 0, ended = 0;
    void separatorDidStartResize() override { ++started; }
    void separatorDidEndResize() override { ++ended; }
};

// Takes x in the window's coordinates, with y fixed at 5, and derives the local and global
// positions from it: for a separator at 400, window x 402 is local x 2. Sending to the view
// directly skips hit testing, so x may lie far outside the separator, as -900 does.
void mouse(QWidget* view, QEvent::Type type, double windowX) {
    const QPointF global = view->window()->mapToGlobal(QPointF(windowX, 5));
    const QPointF local = view->mapFromGlobal(global);
    // Qt's held buttons describe the state after the event, so a release carries none while a
    // press or a move carries the left one.
    QMouseEvent event(type, local, global, Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, {});
    QApplication::sendEvent(view, &event);
}

// With multiplier 0 the constant is the whole width; with 0.5 it is an offset from half the
// window's width.
LayoutConstraint widthConstraint(double multiplier, double constant) {
    LayoutConstraint constraint;
    constraint.attribute = LayoutAttribute::width;
    constraint.multiplier = multiplier;
    constraint.constant = constant;
    return constraint;
}

}  // namespace

TEST(ResizeSeparatorsTest, TheColumnFollowsThePointerAboveItsMinimum) {
    QWidget window;
    window.resize(1000, 100);
    auto* separator = new ColumnResizeSeparator(&window);
    separator->setGeometry(400, 0, 6, 100);
    // The separator holds its listener weakly, so this shared_ptr must outlive the drags or the
    // counts stop.
    auto listener = std::make_shared<Listener>();
    separator->setListener(listener);
    separator->setConstraint(widthConstraint(0, 400));
    std::vector<double> seen;
    QObject::connect(separator, &ResizeSeparatorBase::constantChanged, [&](double c) { seen.push_back(c); });

    mouse(separator, QEvent::MouseButtonPress, 402);
    EXPECT_EQ(listener->started, 1);
    struct Step {
        double x, constant;
    };
    // Right widens one to one, left stops at 257, and far left stays there.
    for (const Step& s : {Step{452, 450}, Step{302, 300}, Step{200, 257}, Step{-900, 257}, Step{262, 260}}) {
        // The press was at 402 with the constant at 400, so x 452 gives 400 + 50 = 450, and x 200
        // gives 198, which is raised to 257. The last step gives 400 - 140 = 260: movement counts
        // from the press, not from the clamped value, so the overshoot to -900 leaves no trace.
        mouse(separator, QEvent::MouseMove, s.x);
        EXPECT_EQ(separator->constraint()->constant, s.constant) << s.x;
    }
    EXPECT_EQ(seen.back(), 260);
    mouse(separator, QEvent::MouseButtonRelease, 262);
    EXPECT_EQ(listener->ended, 1);
    EXPECT_FALSE(separator->isDragging());
    EXPECT_EQ(separator->cursor().shape(), Qt::SplitHCursor);

    // Without a constraint no drag starts, yet the release is still told.
    separator->setConstraint(std::nullopt);
    mouse(separator, QEvent::MouseButtonPress, 402);
    mouse(separator, QEvent::MouseButtonRelease, 402);
    EXPECT_EQ(listener->started, 1);
    EXPECT_EQ(listener->ended, 2);

    // Resizing off: the ordinary cursor, and nothing changes or is told.
    separator->setConstraint(widthConstraint(0, 300));
    separator->setEnableResize(false);
    EXPECT_NE(separator->cursor().shape(), Qt::SplitHCursor);
    mouse(separator, QEvent::MouseButtonPress, 402);
    mouse(separator, QEvent::MouseMove, 600);
    mouse(separator, QEvent::MouseButtonRelease, 600);
    EXPECT_EQ(separator->constraint()->constant, 300);
    EXPECT_EQ(listener->ended, 2);
}

TEST(ResizeSeparatorsTest, ThePanelKeepsThreeHundredAndStartsFromWhereTheSeparatorIs) {
    struct Case {
        double constant;       // the panel: 0.5 × 1000 + constant
        double afterPress;     // the separator at x 599 leaves a gap of 400
    };
    for (const Case& c : {Case{-100, -100}, Case{-99.5, -99.5}, Case{-150, -100}}) {
        QWidget window;
        window.resize(1000, 100);
        auto* separator = new SplitViewResizeSeparator(&window);
        separator->setGeometry(599, 0, 4, 100);
        separator->setConstraint(widthConstraint(0.5, c.constant));
        // A constant of -99.5 describes a panel 400.5 wide, within a point of the real 400, and is
        // kept. One of -150 describes 350, so the press corrects it to -100 before any movement
        // counts.
        mouse(separator, QEvent::MouseButtonPress, 600);
        EXPECT_EQ(separator->constraint()->constant, c.afterPress) << c.constant;
        // The minimum is held as a constant: 300 wide less the multiplier's share of 500 is -200.
        EXPECT_EQ(separator->minPossibleConstantValue(), 300 - 500);
        mouse(separator, QEvent::MouseMove, 500);  // left widens
        EXPECT_EQ(separator->constraint()->constant, c.afterPress + 100);
        // Starting from -100, moving 300 to the right would give -400, which is below -200 and is
        // raised to it.
        mouse(separator, QEvent::MouseMove, 900);  // right stops at 300 wide
        EXPECT_EQ(separator->constraint()->constant, -200);
        mouse(separator, QEvent::MouseMove, -5000);  // no upper bound
        EXPECT_EQ(separator->constraint()->constant, 600 - (-5000) + c.afterPress);
        mouse(separator, QEvent::MouseButtonRelease, 0);
    }
}
