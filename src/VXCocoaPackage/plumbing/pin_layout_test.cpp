// Pins and the view extension's geometry: insets, filling, constraint records, the border
// rectangle, the pointer test with a scroll area, and a sheet of inset bordered panes, light and
// dark, written to build/screenshots.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCursor>
#include <QImage>
#include <QPainter>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

#include "VXCocoaPackage/painted/graphics_context.h"
#include "VXCocoaPackage/painted/render_test_support.h"
#include "VXCocoaPackage/plumbing/pin_layout.h"
#include "VXCocoaPackage/plumbing/view_extension.h"
#include "foundation/appearance.h"
#include "testsupport/screenshot.h"

namespace {

// Lays the container out as a shown window would.
void layOut(QWidget& container) {
    if (container.layout()) container.layout()->activate();
    if (container.layout()) container.layout()->setGeometry(container.rect());
}

TEST(PinLayout, insetsKeepTheirSignsAndFollowTheContainer) {
    QWidget container;
    container.resize(100, 40);
    auto* pane = new QWidget;
    addSubviewWithInsets(&container, pane, EdgeInsets{.top = 8, .left = 8, .bottom = -8, .right = -4});
    EXPECT_EQ(pane->parentWidget(), &container);
    layOut(container);
    EXPECT_EQ(pane->geometry(), QRect(8, 8, 88, 24));  // 8 on top, left and bottom, 4 on the right

    container.resize(200, 100);
    layOut(container);
    EXPECT_EQ(pane->geometry(), QRect(8, 8, 188, 84));

    auto* plain = new QWidget;
    QWidget other;
    other.resize(30, 20);
    addSubviewWithInsets(&other, plain);  // no insets: all zero
    layOut(other);
    EXPECT_EQ(plain->geometry(), QRect(0, 0, 30, 20));
}

TEST(PinLayout, addToContainerFillsAtOnceWithFourConstraints) {
    QWidget container;
    container.resize(100, 40);
    QWidget view;
    addToContainer(&view, &container);
    EXPECT_EQ(view.geometry(), QRect(0, 0, 100, 40));  // before any layout pass
    auto* layout = qobject_cast<PinLayout*>(container.layout());
    ASSERT_NE(layout, nullptr);
    const std::vector<LayoutConstraint> expected{equalConstraint(&view, LayoutAttribute::height, &container),
                                                 equalConstraint(&view, LayoutAttribute::width, &container),
                                                 equalConstraint(&view, LayoutAttribute::left, &container),
                                                 equalConstraint(&view, LayoutAttribute::top, &container)};
    EXPECT_EQ(layout->constraints(), expected);
    container.resize(160, 90);
    layOut(container);
    EXPECT_EQ(view.geometry(), QRect(0, 0, 160, 90));
    view.setParent(nullptr);  // the stack object must not be deleted by its container
}

TEST(PinLayout, constraintRecordsAndWhatCannotBeApplied) {
    QWidget container;
    container.resize(120, 60);
    auto* child = new QWidget(&container);
    child->setGeometry(5, 6, 10, 10);

    const LayoutConstraint fixed = fixedConstraint(child, LayoutAttribute::width, 30);
    EXPECT_EQ(fixed.toItem, nullptr);
    EXPECT_FALSE(fixed.toAttribute.has_value());
    EXPECT_EQ(fixed.multiplier, 0);
    const LayoutConstraint equal = equalConstraint(child, LayoutAttribute::right, &container, -10);
    EXPECT_EQ(equal.toAttribute, LayoutAttribute::right);
    EXPECT_EQ(equal.multiplier, 1);

    // A fixed width and a right edge: the left edge follows from them, the unpinned top stays.
    EXPECT_TRUE(activateConstraints({fixed, equal}));
    layOut(container);
    EXPECT_EQ(child->geometry(), QRect(80, 6, 30, 10));
    // Pinning an attribute again replaces the pin.
    EXPECT_TRUE(activateConstraints({fixedConstraint(child, LayoutAttribute::width, 50)}));
    layOut(container);
    EXPECT_EQ(child->geometry(), QRect(60, 6, 50, 10));

    QWidget stranger;
    EXPECT_FALSE(activateConstraints({equalConstraint(child, LayoutAttribute::top, &stranger)}));
    EXPECT_FALSE(activateConstraints({fixedConstraint(child, LayoutAttribute::left, 3)}));
    EXPECT_FALSE(activateConstraints({equalConstraint(child, LayoutAttribute::left, &container, 0),
                                      LayoutConstraint{child, LayoutAttribute::left, &container, LayoutAttribute::top}}));
    EXPECT_EQ(qobject_cast<PinLayout*>(container.layout())->constraints().size(), 3u);

    QWidget boxed;
    new QVBoxLayout(&boxed);
    auto* inBox = new QWidget(&boxed);
    EXPECT_FALSE(activateConstraints({equalConstraint(inBox, LayoutAttribute::top, &boxed)}));
    pinEqualAttributes(inBox, &boxed, {});  // an empty set activates nothing
}

TEST(PinLayout, pinnedSubviewTakesTheContainersPlaceAndSize) {
    QWidget container;
    container.resize(70, 30);
    auto* subview = new QWidget;
    addPinnedSubview(&container, subview);
    layOut(container);
    EXPECT_EQ(subview->geometry(), QRect(0, 0, 70, 30));
    // A child added to a shown container is shown with it, as a subview would be.
    container.show();
    auto* late = new QWidget;
    addPinnedSubview(&container, late);
    EXPECT_TRUE(late->isVisible());
}

TEST(ViewExtension, borderLiesInsideTheBoundsFromTheWidthAlone) {
    EXPECT_EQ(borderRect(QSizeF(50, 30), 2), QRectF(1, 1, 48, 28));
    EXPECT_EQ(borderRect(QSizeF(50, 30), 0.5), QRectF(0.25, 0.25, 49.5, 29.5));

    // Stroked with width 2, the border covers exactly the two outer rows and columns.
    struct Painted : QWidget {
        void paintEvent(QPaintEvent*) override {
            ViewPaint paint(this, false);
            drawBorderWithWidth(this, 2, Color(1, 0, 0));
        }
    } view;
    view.resize(20, 12);
    view.setAttribute(Qt::WA_TranslucentBackground);
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    view.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    for (QPoint edge : {QPoint(0, 0), QPoint(1, 1), QPoint(19, 11), QPoint(18, 5), QPoint(9, 10)}) {
        EXPECT_EQ(image.pixelColor(edge), QColor(Qt::red)) << edge.x() << "," << edge.y();
    }
    for (QPoint inside : {QPoint(2, 2), QPoint(17, 9), QPoint(9, 6)}) {
        EXPECT_EQ(image.pixelColor(inside).alpha(), 0) << inside.x() << "," << inside.y();
    }
    drawBorderWithWidth(&view, 2, Color(1, 0, 0));  // outside a paint: nothing, no crash
}

TEST(ViewExtension, pointerTestIsHalfOpenInYUpTermsAndNeedsAWindow) {
    QWidget window;
    window.setGeometry(100, 100, 200, 150);
    auto* view = new QWidget(&window);
    view->setGeometry(10, 20, 40, 30);
    EXPECT_FALSE(isMouseOverViewBounds(view));  // not in a window yet
    EXPECT_FALSE(isMouseOverView(view));
    EXPECT_EQ(viewWindow(view), nullptr);
    EXPECT_FALSE(isMouseOverView(nullptr));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(viewWindow(view), &window);

    // The pointer's pixels inside the view are over it, edge rows and columns included, as Qt's
    // own enter and leave count them.
    struct Case {
        QPoint local;
        bool over;
    };
    for (Case c : {Case{{0, 0}, true}, Case{{39, 29}, true}, Case{{20, 15}, true}, Case{{0, 30}, false},
                   Case{{40, 15}, false}, Case{{-1, 15}, false}, Case{{20, -1}, false}}) {
        QCursor::setPos(view->mapToGlobal(c.local));
        EXPECT_EQ(isMouseOverViewBounds(view), c.over) << c.local.x() << "," << c.local.y();
    }
    // In y-up terms the left and lower edges belong to the bounds, the right and upper ones not.
    EXPECT_TRUE(pointInYUpBounds(QPointF(0, 0), QSizeF(40, 30)));
    EXPECT_FALSE(pointInYUpBounds(QPointF(40, 10), QSizeF(40, 30)));
    EXPECT_FALSE(pointInYUpBounds(QPointF(10, 30), QSizeF(40, 30)));
    EXPECT_TRUE(pointInYUpBounds(QPointF(39.99, 29.99), QSizeF(40, 30)));
    EXPECT_EQ(pointerInYUp(QPoint(0, 0), 30), QPointF(0.5, 29.5));  // the top-left pixel
    EXPECT_FALSE(pointInYUpBounds(QPointF(0, 0), QSizeF(0, 30)));  // empty bounds hold nothing
}

TEST(ViewExtension, aViewScrolledOutOfSightIsNotUnderThePointer) {
    QScrollArea area;
    area.setGeometry(100, 100, 120, 80);
    auto* content = new QWidget;
    content->resize(400, 80);
    auto* farView = new QWidget(content);
    farView->setGeometry(250, 10, 40, 40);
    auto* nearView = new QWidget(content);
    nearView->setGeometry(10, 10, 40, 40);
    area.setWidget(content);
    area.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));

    QCursor::setPos(farView->mapToGlobal(QPoint(20, 20)));  // beyond the area's right edge
    EXPECT_TRUE(isMouseOverViewBounds(farView));
    EXPECT_FALSE(isMouseOverView(farView));
    QCursor::setPos(nearView->mapToGlobal(QPoint(20, 20)));
    EXPECT_TRUE(isMouseOverView(nearView));
    EXPECT_EQ(enclosingScrollView(nearView), area.viewport());
    EXPECT_TRUE(isMouseOverView(area.viewport()));  // the scroll view itself
    EXPECT_EQ(enclosingScrollView(&area), nullptr);
}

TEST(ViewExtension, accessibilityIdentifierIsTheObjectName) {
    QWidget view;
    setAccessibilityIdentifier(&view, "MainWindow");
    EXPECT_EQ(view.objectName(), "MainWindow");
    setAccessibilityIdentifier(nullptr, "ignored");
}

// A pane that fills itself and strokes its border with the kit's helper.
class Pane : public QWidget {
public:
    Pane(Color fill, Color line, double width, double radius) : fill_(fill), line_(line), width_(width), radius_(radius) {}

protected:
    void paintEvent(QPaintEvent*) override {
        ViewPaint paint(this, false);
        QPainter& painter = paint.painter();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill_.qColor());
        painter.drawRoundedRect(borderRect(QSizeF(size()), width_), radius_, radius_);
        drawBorderWithWidth(this, width_, line_, radius_);
    }

private:
    Color fill_, line_;
    double width_, radius_;
};

TEST(PinLayoutScreenshot, insetPanesLightAndDark) {
    const Color window = lightDarkColor(0xF4F5F7, 0x1E1F22);
    const Color card = lightDarkColor(0xFFFFFF, 0x2B2D31);
    const Color line = lightDarkColor(0xC8CBD2, 0x4A4D55);
    const Color accent = lightDarkColor(0x3A6FF2, 0x6F97FF);

    for (const auto& look : kScreenshotLooks) {
        ScopedScreenshotLook current(look.appearance);
        struct Root : QWidget {
            Color background;
            void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), background.qColor()); }
        } root;
        root.background = window;
        root.resize(360, 140);
        // The preferences window's margins around an outer pane, a pane filling a well inside it.
        auto* outer = new Pane(card, line, 1, 0);
        addSubviewWithInsets(&root, outer, EdgeInsets{.top = 8, .left = 8, .bottom = -8, .right = -4});
        auto* well = new QWidget;
        addSubviewWithInsets(outer, well, EdgeInsets{.top = 24, .left = 24, .bottom = -24, .right = -24});
        auto* inner = new Pane(window, accent, 2, 8);
        addToContainer(inner, well);
        root.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&root));
        EXPECT_EQ(outer->geometry(), QRect(8, 8, 348, 124));
        EXPECT_EQ(inner->geometry(), QRect(0, 0, 300, 76));
        EXPECT_TRUE(saveScreenshot(root.grab().toImage(), "plumbing-inset-panes", look.suffix));
    }
}

}  // namespace
