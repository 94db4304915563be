// Fitting windows to the visible screen area: the minimum size and the frame, the debug size, and
// the vertical gaps of registered containers that give way and come back exactly.

#include <gtest/gtest.h>

#include <QBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QTest>

#include <memory>

#include "VXCocoaPackage/windows/system_text_size_manager.h"
#include "VXCocoaPackage/windows/windows_test_support.h"

namespace {

// Stands in for the real timers: it records each interval and tick, and tick() runs them by hand.
// The factory captures this object, so it must stay in place while a manager can still call it.
struct ManualTimers {
    std::vector<std::chrono::milliseconds> intervals;
    std::vector<std::function<void()>> ticks;
    PollTimerFactory factory() {
        return [this](std::chrono::milliseconds interval, std::function<void()> tick) {
            intervals.push_back(interval);
            ticks.push_back(std::move(tick));
            // The timer handed out does nothing, and destroying it leaves the recorded tick in the
            // list.
            return std::make_unique<PollTimer>();
        };
    }
    void tick() {
        for (const auto& t : ticks) t();
    }
};

// Member order matters: the manager's initialiser calls timers.factory(), so timers must be made
// before it and destroyed after it. Each test has a manager of its own instead of shared(), whose
// windows would carry over.
class SystemTextSizeManagerTest : public testing::Test {
protected:
    // A frameless window of `size` whose minimum size is `minimum`.
    static std::unique_ptr<QWidget> window(QSize size, QSize minimum) {
        auto made = std::make_unique<QWidget>(nullptr, Qt::Window | Qt::FramelessWindowHint);
        // Set before the geometry, which Qt then holds to it: a size of 600 x 400 with a minimum
        // of 600 x 520 gives a window 520 high.
        made->setMinimumSize(minimum);
        made->setGeometry(40, 40, size.width(), size.height());
        return made;
    }
    // Changes just the visible part of the first fake screen, not its frame, so the flip between
    // y-up and Qt coordinates stays the same. The area starts 25 above the bottom edge.
    void setVisible(QSizeF size) { screens.fake.all.front().visibleFrame = QRectF(QPointF(0, 25), size); }

    ScopedScreens screens;
    ManualTimers timers;
    SystemTextSizeManager manager{timers.factory()};
};

TEST_F(SystemTextSizeManagerTest, shrinksTheMinimumAndTheFrameToTheVisibleArea) {
    setVisible(QSizeF(1280, 560));
    auto big = window(QSize(900, 640), QSize(800, 600));
    manager.addWindow(big.get());
    ASSERT_EQ(timers.intervals, std::vector<std::chrono::milliseconds>{std::chrono::milliseconds(500)});
    EXPECT_EQ(big->minimumSize(), QSize(800, 600)) << "nothing before the first poll";
    timers.tick();
    // Width min(1280, 800) = 800 and height min(560, 600) = 560; the window, 900 x 640, is larger
    // than that and is set to it.
    EXPECT_EQ(big->minimumSize(), QSize(800, 560));
    EXPECT_EQ(big->size(), QSize(800, 560));
    // At the origin of the visible frame: y-up (0, 25) on a 900-high screen.
    EXPECT_EQ(big->geometry().topLeft(), QPoint(0, 900 - 25 - 560));

    // The debug size acts at once, for every registered window; clearing it waits for a poll.
    manager.setDebugVisibleFrameSize(QSizeF(700, 500));
    EXPECT_EQ(manager.debugVisibleFrameSize(), QSizeF(700, 500));
    EXPECT_EQ(big->minimumSize(), QSize(700, 500));
    EXPECT_EQ(big->size(), QSize(700, 500));
    manager.setDebugVisibleFrameSize(std::nullopt);
    EXPECT_FALSE(manager.debugVisibleFrameSize());
    // The visible size is the screen's 1280 x 560 again, so the minimum is worked out anew from
    // the designed 800 x 600, not from the debug 700 x 500.
    timers.tick();
    EXPECT_EQ(big->minimumSize(), QSize(800, 560));
    EXPECT_EQ(big->size(), QSize(800, 560));

    // A larger screen gives the designed minimum back.
    setVisible(QSizeF(1440, 850));
    timers.tick();
    // 850 visible leaves the designed height of 600 in force, and the window, 560 high until now,
    // is raised to its new minimum.
    EXPECT_EQ(big->minimumSize(), QSize(800, 600));
    EXPECT_EQ(big->size(), QSize(800, 600));
}

TEST_F(SystemTextSizeManagerTest, aChildWindowShrinksCentredOverItsParent) {
    setVisible(QSizeF(1280, 500));
    auto parent = window(QSize(1000, 800), QSize(100, 100));
    parent->move(100, 50);
    auto sheet = window(QSize(600, 400), QSize(600, 520));
    sheet->setParent(parent.get(), Qt::Window | Qt::FramelessWindowHint);
    // The minimum of 600 x 520 holds the height at 520, so the sheet is taller than the 500
    // visible and has to shrink.
    sheet->setGeometry(0, 0, 600, 400);
    manager.addWindow(sheet.get());
    timers.tick();
    EXPECT_EQ(sheet->minimumSize(), QSize(600, 500));
    // Centred over the parent at (100, 50), 1000 x 800: (1000 - 600) / 2 = 200 across and (800 -
    // 500) / 2 = 150 down.
    EXPECT_EQ(sheet->geometry(), QRect(100 + 200, 50 + 150, 600, 500));
    sheet->setParent(nullptr);
}

TEST_F(SystemTextSizeManagerTest, windowsAndViewsRegisterInOrder) {
    manager.addWindow(nullptr);
    EXPECT_TRUE(manager.windowManagers().empty());
    EXPECT_FALSE(manager.debugVisibleFrameSize());
    auto first = window(QSize(400, 300), QSize(100, 100));
    auto* early = new QWidget(first.get());
    // No manager has this window yet, so the view is dropped; registering the window afterwards
    // does not bring it back.
    manager.addFlexibleView(early);
    manager.addWindow(first.get());
    manager.addWindow(first.get());
    ASSERT_EQ(manager.windowManagers().size(), 2u) << "twice: two managers";
    EXPECT_TRUE(manager.windowManagers()[0]->viewFlexManagers().empty()) << "registered before its window";
    manager.addFlexibleView(early);
    EXPECT_EQ(manager.windowManagers()[0]->viewFlexManagers().size(), 1u);
    EXPECT_TRUE(manager.windowManagers()[1]->viewFlexManagers().empty()) << "the first manager takes it";
    QWidget stray;
    // A widget without a parent is its own window, and that one is not registered, so nothing
    // takes it.
    manager.addFlexibleView(&stray);

    // A manager whose window is gone does nothing.
    first.reset();
    timers.tick();
    // Both managers are still in the list and store the size, but their guarded window pointers
    // are null and poll() returns first.
    manager.setDebugVisibleFrameSize(QSizeF(10, 10));
}

// A container: two labels 20 high with what `between` puts between them, in a window of its own.
struct Container {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>(nullptr, Qt::Window | Qt::FramelessWindowHint);
    QVBoxLayout* layout = new QVBoxLayout(window.get());
    QLabel* upper = new QLabel("Upper");
    QLabel* lower = new QLabel("Lower");

    // The labels have a fixed height, so a change of the window's height can go only to the
    // margins and to what lies between them. With the default margins and a spacing of 20 the
    // window starts 12 + 20 + 20 + 20 + 12 = 84 high.
    explicit Container(const std::function<void(QVBoxLayout*)>& between, int spacing = 0, int margin = 12) {
        layout->setContentsMargins(8, margin, 8, margin);
        layout->setSpacing(spacing);
        for (QLabel* label : {upper, lower}) label->setFixedHeight(20);
        layout->addWidget(upper);
        between(layout);
        layout->addWidget(lower);
        window->setGeometry(40, 40, 300, window->sizeHint().height());
        // Shown, so that a resize lays the container out at once.
        window->show();
        layout->activate();
    }
    // QRect::bottom() is the last row inside, hence the extra 1: an upper label at 12 ends at 31,
    // a lower one at 52 leaves 52 - 31 - 1 = 20.
    int gap() const { return lower->geometry().top() - upper->geometry().bottom() - 1; }
    int top() const { return upper->geometry().top(); }
    // The layout squeezed to its least height.
    void squeeze() {
        layout->activate();
        // A minimum left on the window would stop the resize before the layout's least height is
        // reached.
        window->setMinimumHeight(0);
        window->resize(300, layout->minimumSize().height());
        layout->activate();
    }
    // Plain pointers, so a comparison before and after shows whether the same items came back, not
    // merely equal ones.
    std::vector<QLayoutItem*> items() const {
        std::vector<QLayoutItem*> all;
        for (int i = 0; i < layout->count(); ++i) all.push_back(layout->itemAt(i));
        return all;
    }
};

TEST_F(SystemTextSizeManagerTest, flexibleGapsPreferTheirValueAndGiveWayToHalf) {
    Container spaced([](QVBoxLayout* layout) { layout->addSpacing(20); });
    const std::vector<VerticalGap> gaps = collectVerticalConstraints(spaced.window.get());
    // Top margin, spacer and bottom margin; the layout's spacing is 0 and yields no gap.
    ASSERT_EQ(gaps.size(), 3u);
    EXPECT_EQ(gaps[0], (VerticalGap{VerticalGap::Kind::topMargin, 12, nullptr}));
    EXPECT_EQ(gaps[1].kind, VerticalGap::Kind::spacer);
    EXPECT_EQ(gaps[1].value, 20);
    EXPECT_EQ(gaps[2].kind, VerticalGap::Kind::bottomMargin);

    const std::vector<QLayoutItem*> before = spaced.items();
    const QRect upperBefore = spaced.upper->geometry();
    EXPECT_EQ(spaced.gap(), 20);
    ViewHeightConstraintsHeightFlexible flexible(spaced.window.get());
    flexible.makeFlexible();
    ASSERT_TRUE(flexible.isFlexible());
    EXPECT_TRUE(flexible.antiOverlapConstraints().empty()) << "the spacer relates the pair";
    ASSERT_EQ(flexible.flexibleConstraints().size(), 3u);
    for (FlexibleGapItem* item : flexible.flexibleConstraints()) {
        // Half of each preferred value: 6 for the margins of 12 and 10 for the spacer of 20.
        EXPECT_EQ(item->minimumSize().height(), item->sizeHint().height() / 2);
    }
    EXPECT_EQ(spaced.gap(), 20) << "with room, the preferred values";
    EXPECT_EQ(spaced.upper->geometry(), upperBefore);
    spaced.squeeze();
    // Squeezed, the window is 6 + 20 + 10 + 20 + 6 = 62 high instead of 84, and each gap is at its
    // half.
    EXPECT_EQ(spaced.gap(), 10);
    EXPECT_EQ(spaced.top(), 6);

    // A second call on a flexible container must not wrap the gaps again; there are still three.
    flexible.makeFlexible();
    EXPECT_EQ(flexible.flexibleConstraints().size(), 3u) << "once";
    flexible.restore();
    EXPECT_FALSE(flexible.isFlexible());
    EXPECT_EQ(spaced.items(), before) << "the very items, in their order";
    EXPECT_EQ(spaced.layout->contentsMargins(), QMargins(8, 12, 8, 12));
    EXPECT_EQ(spaced.layout->spacing(), 0);
    // The window is still at its squeezed height, so it needs its full height back before the gap
    // can be 20 again.
    spaced.window->resize(300, spaced.window->sizeHint().height());
    spaced.layout->activate();
    EXPECT_EQ(spaced.gap(), 20);
    EXPECT_EQ(spaced.upper->geometry(), upperBefore);
}

TEST_F(SystemTextSizeManagerTest, theLayoutsSpacingGivesWayAndUnrelatedNeighboursKeepAGap) {
    // No margins and nothing added between: the layout's own spacing is the one gap left to find.
    Container spacing([](QVBoxLayout*) {}, 20, 0);
    ViewHeightConstraintsHeightFlexible bySpacing(spacing.window.get());
    ASSERT_EQ(bySpacing.originalConstraints(), (std::vector<VerticalGap>{{VerticalGap::Kind::spacing, 20, nullptr}}));
    bySpacing.makeFlexible();
    ASSERT_EQ(bySpacing.flexibleConstraints().size(), 1u);
    EXPECT_EQ(bySpacing.flexibleConstraints()[0]->sizeHint().height(), 20);
    EXPECT_EQ(bySpacing.flexibleConstraints()[0]->minimumSize().height(), 10);
    spacing.squeeze();
    EXPECT_EQ(spacing.gap(), 10);
    bySpacing.restore();
    EXPECT_EQ(spacing.layout->spacing(), 20);

    // Only stretchable space between: nothing relates the two, so they keep 5 apart at least.
    Container stretched([](QVBoxLayout* layout) { layout->addStretch(1); });
    const std::vector<QLayoutItem*> before = stretched.items();
    ViewHeightConstraintsHeightFlexible byStretch(stretched.window.get());
    byStretch.makeFlexible();
    ASSERT_EQ(byStretch.antiOverlapConstraints().size(), 1u);
    stretched.squeeze();
    EXPECT_EQ(stretched.gap(), kAntiOverlapGap);
    byStretch.restore();
    EXPECT_EQ(stretched.items(), before);
    // Index 1 is the stretch between the two labels. The factor belongs to the layout, not to the
    // item, so comparing the items would not show its loss.
    EXPECT_EQ(stretched.layout->stretch(1), 1) << "the stretch factor comes back";

    // A container without gaps, or without a box layout, never changes.
    Container bare([](QVBoxLayout*) {}, 0, 0);
    ViewHeightConstraintsHeightFlexible none(bare.window.get());
    none.makeFlexible();
    EXPECT_FALSE(none.isFlexible());
    QWidget plain;
    EXPECT_TRUE(collectVerticalConstraints(&plain).empty());
    QWidget row;
    // The spacing of a row runs across, so it is no vertical gap.
    auto* across = new QHBoxLayout(&row);
    across->addSpacing(20);
    EXPECT_TRUE(collectVerticalConstraints(&row).empty());
}

TEST_F(SystemTextSizeManagerTest, aTallWindowMakesItsViewsFlexibleUntilTheVisibleSizeChanges) {
    setVisible(QSizeF(1280, 60));
    Container spaced([](QVBoxLayout* layout) { layout->addSpacing(20); });
    // A designed minimum below the visible height stays as it is, so the poll leaves the frame
    // alone and the window remains too tall. With a larger minimum the window itself would be
    // shrunk.
    spaced.window->setMinimumSize(10, 10);
    manager.addWindow(spaced.window.get());
    manager.addFlexibleView(spaced.window.get());
    const auto& windowManager = *manager.windowManagers().front();
    const auto& flexible = *windowManager.viewFlexManagers().front();
    ASSERT_GT(spaced.window->height(), 60);

    // A resize before the first poll already switches; the first poll restores and switches again.
    spaced.window->resize(300, spaced.window->height() + 1);
    EXPECT_TRUE(flexible.isFlexible());
    EXPECT_TRUE(windowManager.activateFlexibleModeForViewsFlag());
    timers.tick();
    EXPECT_TRUE(flexible.isFlexible());
    // Taken after the first poll, because that poll restored the gaps and made new flexible ones.
    const std::vector<FlexibleGapItem*> items = flexible.flexibleConstraints();

    // Polls and resizes at the same visible size leave the flexible layout alone.
    for (int i = 0; i < 3; ++i) {
        timers.tick();
        // The height goes from 85 to 84, 83 and 82, still above the 60 visible, so each pass asks
        // for the flexible mode again.
        spaced.window->resize(300, spaced.window->height() - 1);
        QTest::qWait(1);
    }
    // The same pointers as before: no poll or resize in the loop restored and rebuilt the gaps.
    EXPECT_EQ(flexible.flexibleConstraints(), items);

    // A taller screen: restored, and not switched again.
    setVisible(QSizeF(1280, 850));
    // The visible size differs from the last poll, so the gaps are restored and the flag is
    // cleared; the window now fits in 850, so neither is set again.
    timers.tick();
    EXPECT_FALSE(flexible.isFlexible());
    EXPECT_FALSE(windowManager.activateFlexibleModeForViewsFlag());
    EXPECT_EQ(spaced.layout->contentsMargins().top(), 12);
}

}  // namespace
