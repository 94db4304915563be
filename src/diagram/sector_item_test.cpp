/*
 * Checks that a sector's copy is independent of its source and that an element's frame follows the
 * life of its view. The second test takes one element through no view, an unshown window, a shown
 * one, a detached view and a deleted one, so its steps depend on their order.
 */
#include "diagram/sector_item.h"

#include <gtest/gtest.h>

#include <QWidget>

#include "diagram/diagram_test_support.h"

namespace {

TEST(SectorItem, ACopySharesOnlyTheItem) {
    auto root = diagram_test::rootFolder();
    SectorItem sector;
    sector.setM_pItem(DiagramItem(root.get()));
    sector.setM_nSubLevel(2);
    sector.setM_dSkAngle(0.25);
    const auto copy = SectorItem::buildCopyOf(&sector);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->m_pItem().fileItem(), root.get());
    // Changing the copy must leave the source at ring 2 and start 0.25.
    copy->setM_nSubLevel(3);
    copy->setM_dSkAngle(0.5);
    EXPECT_EQ(sector.m_nSubLevel(), 2);
    EXPECT_EQ(sector.m_dSkAngle(), 0.25);
    EXPECT_FALSE(SectorItem::buildCopyOf(nullptr));
    // Clearing the source drops its object, while the copy still names the folder.
    sector.cleanSector();
    EXPECT_FALSE(sector.m_pItem());
    EXPECT_EQ(sector.m_nSubLevel(), 0);
    EXPECT_EQ(copy->m_pItem().fileItem(), root.get());
}

TEST(RadialSectorAccessibilityElement, FrameOnlyWhileTheViewIsInAShownWindow) {
    RadialSectorAccessibilityElement element;
    element.setSectorLabel("Documents");
    element.setBoundsInView(QRectF(10, 20, 30, 40));
    EXPECT_TRUE(element.isAccessibilityElement());
    EXPECT_EQ(element.accessibilityRole(), QAccessible::Button);
    EXPECT_EQ(element.accessibilityLabel(), "Documents");
    EXPECT_EQ(element.accessibilityFrame(), QRectF());  // no view

    QWidget window;
    window.setGeometry(100, 100, 400, 400);
    auto* view = new QWidget(&window);
    view->setGeometry(50, 50, 200, 200);
    element.setParentView(view);
    EXPECT_EQ(element.accessibilityFrame(), QRectF());  // the window is not shown
    window.show();
    // The bounds are y up: 20 above the bottom edge of a 200-high view is 140 below its top.
    const QRectF frame = element.accessibilityFrame();
    EXPECT_EQ(frame.size(), QSizeF(30, 40));
    EXPECT_EQ(frame.topLeft(), QPointF(view->mapToGlobal(QPoint(10, 200 - 20 - 40))));
    // Without a parent the view becomes its own window, which is not shown: the element still has
    // a view but no frame. The window no longer owns the view either, hence the explicit delete.
    view->setParent(nullptr);  // out of its window
    EXPECT_EQ(element.accessibilityFrame(), QRectF());
    delete view;
    // The element's guarded pointer turns null when the view is deleted.
    EXPECT_EQ(element.accessibilityParent(), nullptr);
    EXPECT_EQ(element.accessibilityFrame(), QRectF());
}

}  // namespace
