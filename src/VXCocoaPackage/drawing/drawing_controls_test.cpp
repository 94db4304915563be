// Scrollers, the non-scrolling scroll view, the attached-window background, the older core's
// font helpers and autoresizing masks.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QWheelEvent>

#include "VXCocoaPackage/drawing/attached_window_content_view.h"
#include "VXCocoaPackage/drawing/autoresizing_mask.h"
#include "VXCocoaPackage/drawing/custom_scroller.h"
#include "VXCocoaPackage/drawing/ns_scroll_view_not_scrollable.h"
#include "VXCocoaPackage/drawing/ow_font.h"
#include "VXCocoaPackage/painted/graphics_context.h"
#include "VXCocoaPackage/painted/outline_path.h"
#include "VXCocoaPackage/painted/render_test_support.h"

// Each shape function is called through a pointer with plain rectangles, so the formulas are
// checked without creating a widget.
TEST(CustomScroller, KnobAndSlotRectangles) {
    struct Case {
        const char* name;
        QRectF (*shape)(const QRectF&);
        QRectF in;
        QRectF out;
    };
    // The list knob gives up 1 point at each end when vertical (10 to 40 becomes 11 to 39) but 2
    // when horizontal (10 to 40 becomes 12 to 38). For the 8 x 8 square the cross position is (0 +
    // 8) * 0.5 - 2 = 2.
    const Case cases[] = {
        {"plain vertical knob", customScrollerKnobRect, {0, 10, 4, 30}, {0, 10, 4, 30}},
        // The centring term is (x + w) / 2, not x + w / 2.
        {"plain vertical knob off the origin", customScrollerKnobRect, {6, 10, 4, 30}, {3, 10, 4, 30}},
        {"plain horizontal knob", customScrollerKnobRect, {10, 0, 30, 4}, {10, 0, 30, 4}},
        {"plain square knob is horizontal", customScrollerKnobRect, {0, 0, 8, 8}, {0, 2, 8, 4}},
        {"list vertical knob", listScrollerKnobRect, {0, 10, 4, 30}, {0, 11, 4, 28}},
        {"list horizontal knob", listScrollerKnobRect, {10, 0, 30, 4}, {12, 0, 26, 4}},
        {"list square knob is horizontal", listScrollerKnobRect, {0, 0, 8, 8}, {2, 2, 4, 4}},
        {"list vertical slot", listScrollerSlotRect, {0, 0, 4, 100}, {0, 3, 4, 94}},
        {"list horizontal slot", listScrollerSlotRect, {0, 0, 100, 4}, {4, 0, 92, 4}},
    };
    for (const auto& c : cases) EXPECT_EQ(c.shape(c.in), c.out) << c.name;
}

TEST(CustomScroller, IsFourWideAndOnlyTheListOneHasASlot) {
    CustomScroller plain(Qt::Vertical);
    ListCustomScroller list(Qt::Vertical);
    // Going through the base pointer puts both scrollers in the same state, so any difference in
    // the images comes from the overridden shapes.
    for (CustomScroller* scroller : {&plain, static_cast<CustomScroller*>(&list)}) {
        scroller->resize(4, 100);
        scroller->setRange(0, 0);  // nothing to scroll: no knob
    }
    EXPECT_EQ(plain.width(), 4);
    const QImage plainImage = renderAt(plain, 1), listImage = renderAt(list, 1);
    // Column 2 lies inside the 4-point bar and row 50 halfway along it, so a slot would have to
    // show here.
    EXPECT_EQ(plainImage.pixelColor(2, 50).alpha(), 0);
    EXPECT_GT(listImage.pixelColor(2, 50).alpha(), 0);
    EXPECT_EQ(listImage.pixelColor(2, 1).alpha(), 0);  // 3 points short of each end

    plain.setRange(0, 100);
    // A page of 100 over a range of 100 makes the knob about half of the 100-point track, well
    // above the 20 asked for below.
    plain.setPageStep(100);
    plain.setValue(0);
    const QRectF knob = plain.knobRect();
    EXPECT_GT(knob.height(), 20);
    EXPECT_EQ(knob.top() + knob.height(), 100);  // y-up: at value 0 the knob sits at the top
    // Image rows count down from the top, so a painted row 5 shows that painting turned the y-up
    // rectangle the right way round.
    EXPECT_GT(renderAt(plain, 1).pixelColor(2, 5).alpha(), 0);
}

// Both contents are 1000 high, far taller than their areas, so each area could scroll; otherwise a
// value of 0 would prove nothing.
TEST(NSScrollViewNotScrollable, WheelMovesNeitherItNorItsEnclosingScrollArea) {
    QScrollArea outer;
    outer.resize(200, 200);
    auto* outerContent = new QWidget;
    outerContent->resize(200, 1000);
    outer.setWidget(outerContent);
    auto* inner = new NSScrollViewNotScrollable(outerContent);
    inner->setGeometry(0, 0, 150, 150);
    auto* innerContent = new QLabel("content");
    innerContent->resize(150, 1000);
    inner->setWidget(innerContent);
    // Showing the outer area lays out both areas and gives their scroll bars a range.
    outer.show();

    // The viewport and the scroll bar each receive wheel events of their own, so both have to be
    // tried.
    for (QWidget* target : {static_cast<QWidget*>(inner->viewport()), static_cast<QWidget*>(inner->verticalScrollBar())}) {
        // An angle delta of -120 is one notch downwards, away from the value 0 at which both areas
        // start.
        QWheelEvent wheel(QPointF(10, 10), target->mapToGlobal(QPointF(10, 10)), QPoint(0, -120), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        // sendEvent goes through the application's delivery, which offers an ignored wheel event
        // to the parent widgets. The outer area therefore stays still only if the inner one takes
        // the event.
        QApplication::sendEvent(target, &wheel);
    }
    EXPECT_EQ(inner->verticalScrollBar()->value(), 0);
    EXPECT_EQ(outer.verticalScrollBar()->value(), 0);
}

TEST(AttachedWindowContentView, FillsTheOutlineAndShowsHalfTheBorder) {
    AttachedWindowContentView view;
    view.resize(60, 40);
    // No creator at all and a creator that returns no path both give no image.
    EXPECT_FALSE(view.makeBackgroundImage().has_value());
    view.setBackgroundPathCreator([] { return std::optional<QPainterPath>(); });
    EXPECT_FALSE(view.makeBackgroundImage().has_value());

    // In a view 40 high the y-up span 10 to 30 is also rows 10 to 30 in the image, so the flip
    // does not affect the pixels chosen here.
    view.setBackgroundPathCreator([] { return std::optional(outlinePath(QRectF(10, 10, 40, 20), 0)); });
    view.updateWith(Color(0, 1, 0), Color(1, 0, 0), 0);
    QImage image = *view.makeBackgroundImage();
    EXPECT_EQ(image.pixelColor(10, 10), QColor(0, 255, 0));
    EXPECT_EQ(image.pixelColor(9, 20).alpha(), 0);

    // A line of 2 centred on x = 10 covers 9 to 11. Pixel 9 stays clear because the outer half is
    // not shown, pixel 10 has the border and pixel 11 the fill.
    view.updateWith(Color(0, 1, 0), Color(1, 0, 0), 2);  // a window border of 1
    image = *view.makeBackgroundImage();
    EXPECT_EQ(image.pixelColor(10, 20), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(11, 20), QColor(0, 255, 0));
    EXPECT_EQ(image.pixelColor(9, 20).alpha(), 0);
}

TEST(AutoresizingMask, FixAndFreeTable) {
    struct Case {
        const char* name;
        std::uint32_t start;
        void (*change)(AutoresizingMask&);
        std::uint32_t expected;
    };
    // 63 is all six bits. Applying all leaves width and height, 2 + 16 = 18; removing all leaves
    // the four margins, 1 + 4 + 8 + 32 = 45. The starts at 0 and the repeated freeing of width
    // show that a bit is set or cleared, not toggled.
    const Case cases[] = {
        {"apply all on 63", 63, [](AutoresizingMask& m) { m.applyAllMasks(); }, 18},
        {"remove all on 63", 63, [](AutoresizingMask& m) { m.removeAllMasks(); }, 45},
        {"apply all on 0", 0, [](AutoresizingMask& m) { m.applyAllMasks(); }, 18},
        {"fix width on 2", 2, [](AutoresizingMask& m) { m.fixWidth(true); }, 0},
        {"free width on 2", 2, [](AutoresizingMask& m) { m.fixWidth(false); }, 2},
        {"fix top edge on 63", 63, [](AutoresizingMask& m) { m.fixTopEdge(true); }, 31},
        {"free bottom edge on 0", 0, [](AutoresizingMask& m) { m.fixBottomEdge(false); }, 8},
    };
    for (const auto& c : cases) {
        // Every case starts from a fresh mask, so no change carries over to the next.
        AutoresizingMask mask{c.start};
        c.change(mask);
        EXPECT_EQ(mask.bits, c.expected) << c.name;
    }
}

TEST(AutoresizingMask, ParentResizeMovesAndStretches) {
    QWidget parent;
    parent.resize(200, 100);
    auto* stretching = new QWidget(&parent);
    stretching->setGeometry(10, 10, 180, 80);
    AutoresizingMask all;
    all.applyAllMasks();
    // Created before the parent is resized, since the constructor records 200 x 100 as the size to
    // measure growth from. The view owns it, so it needs no delete.
    new Autoresizer(stretching, all);
    auto* pinnedToBottomRight = new QWidget(&parent);
    pinnedToBottomRight->setGeometry(150, 70, 40, 20);
    // The left and top margins take all the growth. The view starts 100 - 70 - 20 = 10 above the
    // bottom and keeps that, so at a height of 160 its Qt y is 160 - 10 - 20 = 130, while x goes
    // from 150 to 250.
    new Autoresizer(pinnedToBottomRight, AutoresizingMask{autoresizing::minXMargin | autoresizing::maxYMargin});
    parent.resize(250, 130);
    parent.resize(300, 160);
    parent.show();  // a hidden widget's resizes arrive now, as one
    // All the growth of 100 x 60 goes into the size, as both dimensions are the only flexible
    // parts of their axes: 180 + 100 and 80 + 60.
    EXPECT_EQ(stretching->geometry(), QRect(10, 10, 280, 140));
    EXPECT_EQ(pinnedToBottomRight->geometry(), QRect(250, 130, 40, 20));
}

TEST(OWFont, SystemFontsAndSmoothingOff) {
    const Font font = OWFontWithSize(16);
    EXPECT_TRUE(font.isSystemFont());
    EXPECT_EQ(font.size, 16);
    EXPECT_GT(OWBoldFontWithSize(16).weight, font.weight);

    prepareCurrentContextForTextDraw();  // no context: nothing happens
    QImage image(10, 10, QImage::Format_ARGB32);
    QPainter painter(&image);
    GraphicsContext context(&painter);
    // Makes the context current until the end of the test. The locals are destroyed in reverse
    // order, so the painter is gone before the image it draws on.
    ScopedCurrentContext current(&context);
    prepareCurrentContextForTextDraw();
    // The helper takes no argument, so the change can only have reached this context as the
    // current one.
    EXPECT_FALSE(context.allowsFontSmoothing());
}
