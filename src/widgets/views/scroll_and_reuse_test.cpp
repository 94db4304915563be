/*
 * Sends wheel events to a horizontal scroll view nested in a vertical one and checks which of the
 * two moves, then checks the order and ownership rules of the view pool. The scrolling cases read
 * the result from the two scroll bars. The inner view either scrolls itself or leaves the event to
 * the outer area.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <QWheelEvent>

#include "widgets/views/compined_scroll_view.h"
#include "widgets/views/reuse_pool.h"

namespace {

// A horizontally scrolling strip inside a vertically scrolling page.
struct NestedScrolling {
    QScrollArea outer;
    // A plain pointer suffices because ownership passes through Qt: the page becomes its parent,
    // and the outer area takes the page.
    VXCompinedScrollView* inner = new VXCompinedScrollView;
    NestedScrolling() {
        outer.resize(200, 200);
        auto* page = new QWidget;
        page->resize(180, 1000);
        inner->setParent(page);
        inner->setGeometry(0, 50, 180, 80);
        auto* strip = new QWidget;
        // The strip is 2000 wide in a view of 180, and the page 1000 high in an area of 200, so
        // each has room to scroll along its own axis.
        strip->resize(2000, 60);
        inner->setWidget(strip);
        outer.setWidget(page);
        outer.show();
        // Showing and layout have to be processed before the scroll bars have their ranges; with
        // an empty range a value would stay at 0.
        QApplication::processEvents();
    }
    int innerX() const { return inner->horizontalScrollBar()->value(); }
    int outerY() const { return outer.verticalScrollBar()->value(); }
    // Negative deltas raise the scroll bar values. The event goes to the inner viewport, so the
    // outer area moves just when the inner view passes it on.
    void wheel(QPoint pixels, Qt::ScrollPhase phase) {
        QWheelEvent event(QPointF(20, 20), inner->viewport()->mapToGlobal(QPointF(20, 20)), pixels, pixels * 4,
                          Qt::NoButton, Qt::NoModifier, phase, false);
        QApplication::sendEvent(inner->viewport(), &event);
    }
};

}  // namespace

TEST(CompinedScrollViewTest, AGestureFollowsTheAxisItStartedOnUntilItsMomentumEnds) {
    NestedScrolling view;
    view.wheel({0, -30}, Qt::ScrollBegin);
    // Sideways movement inside a gesture that began vertically: the inner view must stay at 0,
    // although this delta alone would be horizontal.
    view.wheel({-80, 0}, Qt::ScrollUpdate);
    view.wheel({-60, -5}, Qt::ScrollMomentum);
    EXPECT_EQ(view.innerX(), 0);
    EXPECT_GT(view.outerY(), 0);

    const int outerY = view.outerY();
    // A new begin measures the axis again. Here 40 against 2 is horizontal, so the vertical deltas
    // that follow must not reach the page.
    view.wheel({-40, -2}, Qt::ScrollBegin);
    view.wheel({0, -50}, Qt::ScrollUpdate);
    view.wheel({0, -30}, Qt::ScrollMomentum);
    EXPECT_GT(view.innerX(), 0);
    EXPECT_EQ(view.outerY(), outerY);
}

TEST(CompinedScrollViewTest, EqualDeltasAndPhaselessWheelsDecideEveryTime) {
    NestedScrolling view;
    // Neither axis is larger, which counts as no match, so the page scrolls instead of the strip.
    view.wheel({-30, -30}, Qt::ScrollBegin);
    EXPECT_FALSE(view.inner->currentScrollMatches());
    EXPECT_EQ(view.innerX(), 0);
    EXPECT_GT(view.outerY(), 0);

    // A wheel without phases: each notch is measured on its own.
    view.wheel({-30, 0}, Qt::NoScrollPhase);
    EXPECT_GT(view.innerX(), 0);
    const int innerX = view.innerX();
    view.wheel({0, -30}, Qt::NoScrollPhase);
    EXPECT_EQ(view.innerX(), innerX);

    view.inner->setScrollDirection(VXCompinedScrollView::ScrollDirection::vertical);
    view.wheel({0, -30}, Qt::ScrollBegin);
    EXPECT_TRUE(view.inner->currentScrollMatches());
}

TEST(ReusePoolTest, TheLatestViewComesOutFirstAndAnEmptiedIdentifierIsGone) {
    ReusePool pool;
    auto* nameless = new QWidget;
    pool.enqueueView(nameless);
    EXPECT_EQ(pool.dequeueViewWithIdentifier(QString()), nullptr);
    // The pool did not keep the unnamed view, so it still belongs to the caller and is deleted
    // here.
    delete nameless;

    QWidget parent;
    auto* first = new QWidget(&parent);
    auto* second = new QWidget(&parent);
    auto* other = new QWidget(&parent);
    first->setObjectName(QStringLiteral("VolumeCell"));
    second->setObjectName(QStringLiteral("VolumeCell"));
    other->setObjectName(QStringLiteral("HeaderCell"));
    for (QWidget* view : {first, second, other}) pool.enqueueView(view);
    // Without this detachment the parent, destroyed before the pool, would delete views that the
    // pool or the caller owns.
    EXPECT_EQ(first->parentWidget(), nullptr);

    // A view taken out belongs to the caller, hence the unique_ptr. The second one enqueued under
    // the name is expected first.
    std::unique_ptr<QWidget> out1(pool.dequeueViewWithIdentifier(QStringLiteral("VolumeCell")));
    std::unique_ptr<QWidget> out2(pool.dequeueViewWithIdentifier(QStringLiteral("VolumeCell")));
    EXPECT_EQ(out1.get(), second);
    EXPECT_EQ(out2.get(), first);
    EXPECT_EQ(pool.dequeueViewWithIdentifier(QStringLiteral("VolumeCell")), nullptr);
    EXPECT_FALSE(pool.hasEntry(QStringLiteral("VolumeCell")));
    EXPECT_TRUE(pool.hasEntry(QStringLiteral("HeaderCell")));
    // `other` stays in the pool and goes with it.
}
