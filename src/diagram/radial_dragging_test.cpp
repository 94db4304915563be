// The press, drag and release of the diagram: a drag that starts on nothing rotates and its
// release is no click; what a drag of each kind of sector carries.

#include <gtest/gtest.h>

#include <numbers>

#include "diagram/diagram_test_support.h"
#include "scan/tree/special_system_item.h"

using namespace diagram_test;

namespace {

std::optional<std::string> carried(Diagram& d, const ItemRef<FolderSystemItem>& root, double k, int ring) {
    d.show(root);
    return d.controller.pointer().getDragFileInfoByPoint(pointAt(d.controller, k, ringMiddle(d.controller, ring)));
}

TEST(RadialDragging, ADragFromTheCentreRotatesAndItsReleaseIsNoClick) {
    auto root = rootFolder();
    file(root.get(), "a", 100);
    root->calctotalsize();
    Diagram d;
    d.controller.setRoot(VolumeFolderProtocol::forFolder(root));
    const QPointF c = d.controller.center();
    const int displays = d.view.displays;

    // On the centre disc: a quarter turn counter-clockwise about the centre.
    EXPECT_TRUE(d.controller.pointer().LMouseDown(c + QPointF(10, 0)));
    EXPECT_TRUE(d.controller.pointer().LMouseDragged(c + QPointF(0, 10)));
    EXPECT_NEAR(gAngleOriginRadians, std::numbers::pi / 2 + std::numbers::pi / 2, 1e-9);
    EXPECT_NEAR(gAngleOriginDegrees, 180, 1e-9);
    EXPECT_TRUE(d.controller.pointer().wasDragging());
    EXPECT_GT(d.view.displays, displays);
    // The same point again turns nothing.
    d.controller.pointer().LMouseDragged(c + QPointF(0, 10));
    EXPECT_NEAR(gAngleOriginDegrees, 180, 1e-9);
    EXPECT_FALSE(d.controller.pointer().LMouseClick(c + QPointF(0, 10)));
    EXPECT_FALSE(d.controller.pointer().wasDragging());
    EXPECT_FALSE(d.controller.isRDAnimating());

    // A press and release without a drag is a click: on the centre of the top it toggles the
    // free sector.
    d.controller.pointer().LMouseDown(c);
    d.controller.pointer().LMouseClick(c);
    EXPECT_TRUE(d.controller.drawFreeSector());
    d.controller.animations().releaseRDAnimation();
}

TEST(RadialDragging, WhatADragCarries) {
    auto root = rootFolder("/r");
    auto plain = file(root.get(), "plain", 400);
    auto hiddenFolder = folder(root.get(), ".cache");
    hiddenFolder->setHiddenFlag(true);
    file(hiddenFolder.get(), "c", 300);
    auto trash = folder(root.get(), ".Trash");
    trash->setTrashFlag(true);
    file(trash.get(), "old", 200);
    auto group = FileSystemHiddenItem::initWithPathSize("", root.get(), 0, 1, 50, false);
    SpecialSystemItem::initWithType(SpecialSystemItemType::Inaccessible, root.get(), "Unreadable", 50);
    root->calctotalsize();
    // Unsorted: children stay in the order made, fractions 0-0.4, 0.4-0.7, 0.7-0.9, 0.9-0.95, 0.95-1.
    Diagram d;
    EXPECT_EQ(carried(d, root, 0.2, 1), "/r/plain");
    EXPECT_EQ(carried(d, root, 0.55, 2), "Hidden item /r/.cache/c");
    EXPECT_EQ(carried(d, root, 0.8, 2), "Trash item /r/.Trash/old");
    EXPECT_EQ(carried(d, root, 0.925, 1), "Hidden items at " + group->getFullPath());
    EXPECT_EQ(carried(d, root, 0.975, 1), "Unreadable");
    // Nothing on the centre disc or an empty ring, nor while the root is being scanned.
    EXPECT_EQ(d.controller.pointer().getDragFileInfoByPoint(d.controller.center()), std::nullopt);
    EXPECT_EQ(carried(d, root, 0.2, 2), std::nullopt);
    d.shell.scanning = "/r";
    EXPECT_EQ(carried(d, root, 0.2, 1), std::nullopt);
}

}  // namespace
