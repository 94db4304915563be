#include "diagram/radial_controller.h"

#include <gtest/gtest.h>

#include <QTransform>

#include <cmath>
#include <numbers>

#include "VXCocoaPackage/views/flip.h"
#include "diagram/diagram_test_support.h"
#include "scan/locations/volume_item.h"
#include "scan/tree/special_system_item.h"

namespace {

using namespace diagram_test;

constexpr double kTwoPi = 2 * std::numbers::pi;

// A chain of `depth` folders below the root, each holding a file as big as itself.
ItemRef<FolderSystemItem> chainTree(int depth) {
    auto root = rootFolder();
    FolderSystemItem* at = root.get();
    for (int i = 0; i < depth; ++i) {
        auto next = folder(at, "d" + std::to_string(i));
        file(at, "f" + std::to_string(i), 1000);
        at = next.get();
    }
    file(at, "leaf", 1000);
    root->calctotalsize();
    root->sortChildrenBySize(true);
    return root;
}

TEST(RadialGeometry, RingTableRowsEndAtOneAndRowsEightOnAreEmpty) {
    for (int rings = 1; rings <= 7; ++rings) {
        EXPECT_FLOAT_EQ(ringBound(rings, rings), 1.0f) << rings;
        EXPECT_EQ(ringBound(rings, rings + 1), 0.0f) << rings;
    }
    for (int rings = 8; rings < kRingRows; ++rings) {
        for (int i = 0; i < kRingRows; ++i) EXPECT_EQ(ringBound(rings, i), 0.0f) << rings << "," << i;
    }
    EXPECT_FLOAT_EQ(gRingBounds[7 * 14 + 3], 0.7f);  // a stride of 14
    EXPECT_EQ(ringBound(-1, 0), 0.0f);
    EXPECT_EQ(ringBound(3, 14), 0.0f);
}

TEST(RadialController, ParametersComeFromTheSmallerSide) {
    Diagram d(QRectF(0, 0, 800, 600));
    EXPECT_EQ(d.controller.center(), QPointF(400, 300));
    EXPECT_FLOAT_EQ(d.controller.fullRadius(), 285.0f);
    EXPECT_EQ(d.controller.getCircleBoundRect(), QRectF(115, 15, 570, 570));
}

TEST(RadialController, RingCountByRoot) {
    const std::int64_t total = 1'000'000'000;
    struct Case {
        const char* name;
        MaxSizesByLevels sizes;
        int expected;
    };
    MaxSizesByLevels rootOnly{};
    rootOnly[0] = total;
    // The largest item at depth 7 is 0.1 % of the total: about 1.8 points, below the 3-point test.
    MaxSizesByLevels smallSeventh = sizesDownTo(7, total);
    smallSeventh[7] = total / 1000;
    const Case cases[] = {
        {"all zero below depth 0", rootOnly, 0},
        {"sizes to depth 13", sizesDownTo(13, total), 7},
        {"a small seventh ring", smallSeventh, 6},
        {"sizes to depth 3", sizesDownTo(3, total), 3},
    };
    for (const Case& c : cases) {
        Diagram d;
        d.controller.setRoot(std::make_shared<SizesRoot>(total, c.sizes));
        EXPECT_EQ(d.controller.subLevels(), c.expected) << c.name;
    }

    // A tree 20 levels deep, walked since it has no sizes by depth.
    Diagram deep;
    deep.controller.setRoot(VolumeFolderProtocol::forFolder(chainTree(20)));
    EXPECT_EQ(deep.controller.subLevels(), 7);
    Diagram shallow;
    shallow.controller.setRoot(VolumeFolderProtocol::forFolder(chainTree(2)));
    EXPECT_EQ(shallow.controller.subLevels(), 3);
    // The deepest branch comes after a shallow one: the root, a, then b, b1 .. b4 and a file.
    auto branches = rootFolder();
    auto a = folder(branches.get(), "a");
    file(a.get(), "a1", 600);
    FolderSystemItem* at = folder(branches.get(), "b").get();
    for (int i = 1; i <= 4; ++i) at = folder(at, "b" + std::to_string(i)).get();
    file(at, "deep", 400);
    branches->calctotalsize();
    Diagram twoBranches;
    twoBranches.controller.setRoot(VolumeFolderProtocol::forFolder(branches));
    EXPECT_EQ(twoBranches.controller.subLevels(), 6);

    // A view of no size has no rings.
    Diagram flat(QRectF(0, 0, 0, 0));
    flat.controller.setRoot(VolumeFolderProtocol::forFolder(chainTree(3)));
    EXPECT_EQ(flat.controller.fullRadius(), 0.0f);
    EXPECT_EQ(flat.controller.subLevels(), 0);
}

TEST(RadialController, UnscannedLocationsShowOneRing) {
    Diagram volume;
    volume.controller.setRoot(VolumeFolderProtocol::forLocation(VolumeItem::initWithPath("/nowhere/vol", "Vol", 1000, 600, 0)));
    EXPECT_EQ(volume.controller.subLevels(), 1);
    // A folder location counts no size before its scan, yet shows its ring.
    Diagram folderLocation;
    folderLocation.controller.setRoot(VolumeFolderProtocol::forLocation(FolderItem::initWithPath("/nowhere/f", "f", 0, 0, 0)));
    EXPECT_EQ(folderLocation.controller.totalSize(), 0);
    EXPECT_EQ(folderLocation.controller.subLevels(), 1);
}

TEST(RadialController, ScanningVolumeAddsOneRingPerSecond) {
    AnimController anim;
    const auto start = AnimController::Clock::now();
    EXPECT_EQ(anim.checkNewLevels(5, start), 5);  // no limit
    EXPECT_FALSE(anim.holdsBack(5));
    anim.initAnimation(start);
    EXPECT_TRUE(anim.holdsBack(5));
    EXPECT_FALSE(anim.holdsBack(1));  // what is allowed needs no clock
    EXPECT_EQ(anim.checkNewLevels(5, start), 1);
    EXPECT_EQ(anim.checkNewLevels(5, start + std::chrono::milliseconds(999)), 1);
    EXPECT_EQ(anim.checkNewLevels(5, start + std::chrono::seconds(1)), 2);
    EXPECT_EQ(anim.checkNewLevels(2, start + std::chrono::seconds(5)), 2);
    anim.stopAnimation();
    EXPECT_FALSE(anim.holdsBack(5));
    EXPECT_EQ(anim.checkNewLevels(5, start), 5);
}

TEST(RadialController, VisibilityNeedsAnArcOfThreePoints) {
    // One ring around the root; R = 285, so an arc is size / total × 2π × 285.
    const std::int64_t total = 1'000'000'000;
    const double perPoint = static_cast<double>(total) / (kTwoPi * 285.0);
    auto root = rootFolder();
    auto under = file(root.get(), "under", static_cast<std::int64_t>(std::floor(2.9 * perPoint)));
    auto justUnder = file(root.get(), "justUnder", static_cast<std::int64_t>(std::floor(3.0 * perPoint)));
    auto at = file(root.get(), "at", static_cast<std::int64_t>(std::ceil(3.0 * perPoint)));
    auto pseudo = SpecialSystemItem::initWithType(SpecialSystemItemType::Unscanned, root.get(), "x", 0);
    // Where the system keeps no purgeable space the empty pseudo-item gets no sector; one with space does.
    auto noPurgeable = SpecialSystemItem::initWithType(SpecialSystemItemType::Purgeable, root.get(), "", 0);
    file(root.get(), "rest", total - under->gettotalsize() - justUnder->gettotalsize() - at->gettotalsize());
    ASSERT_EQ(root->calctotalsize(), total);
    Diagram d;
    d.controller.setRoot(VolumeFolderProtocol::forFolder(root));
    ASSERT_EQ(d.controller.subLevels(), 1);
    EXPECT_FALSE(d.controller.CanDrawItem(under.get(), 1));
    EXPECT_FALSE(d.controller.CanDrawItem(justUnder.get(), 1));
    EXPECT_TRUE(d.controller.CanDrawItem(at.get(), 1));
    EXPECT_TRUE(d.controller.CanDrawItem(pseudo.get(), 1));
    EXPECT_FALSE(d.controller.CanDrawItem(noPurgeable.get(), 1));
    static_cast<SpecialSystemItem&>(*noPurgeable).setSize(1);
    EXPECT_TRUE(d.controller.CanDrawItem(noPurgeable.get(), 1));
    EXPECT_TRUE(d.controller.CanDrawItem(root.get(), 0));
}

TEST(RadialController, SectorPaths) {
    Diagram d;
    d.controller.setRoot(VolumeFolderProtocol::forFolder(chainTree(1)));
    ASSERT_EQ(d.controller.subLevels(), 2);
    const double r0 = 285 * 0.5;
    const QPointF c = d.controller.center();

    SectorPath disc, wedge;
    ASSERT_TRUE(d.controller.FillSectorPath(disc, 0, 0, 1.0, 2));
    ASSERT_TRUE(d.controller.FillSectorPath(wedge, 0, 0, 0.999, 2));
    EXPECT_EQ(disc.lineWidth, 2);
    EXPECT_EQ(disc.joinStyle, Qt::RoundJoin);
    // Just left of 12 o'clock lies in the disc and in the gap of the wedge.
    const QPointF gap = pointAt(d.controller, 0.9995, r0 / 2);
    EXPECT_TRUE(disc.path.contains(gap));
    EXPECT_FALSE(wedge.path.contains(gap));
    EXPECT_TRUE(wedge.path.contains(pointAt(d.controller, 0.5, r0 / 2)));

    // A quarter of ring 1 from fraction 0 spans 12 to 3 o'clock on screen.
    SectorPath quarter;
    ASSERT_TRUE(d.controller.FillSectorPath(quarter, 1, 0, 0.25, 1));
    const QPainterPath onScreen = yUpToQt(600).map(quarter.path);
    const double middle = ringMiddle(d.controller, 1);
    const QPointF screenCentre(c.x(), 600 - c.y());
    EXPECT_TRUE(onScreen.contains(screenCentre + QPointF(middle * 0.7071, -middle * 0.7071)));   // upper right
    EXPECT_FALSE(onScreen.contains(screenCentre + QPointF(-middle * 0.7071, -middle * 0.7071))); // upper left
    EXPECT_FALSE(onScreen.contains(screenCentre + QPointF(middle * 0.7071, middle * 0.7071)));   // lower right
    const QPointF start = onScreen.elementAt(0);
    EXPECT_NEAR(start.x(), screenCentre.x(), 1e-6);
    EXPECT_NEAR(start.y(), screenCentre.y() - r0, 1e-6);  // 12 o'clock, on the inner edge
    const QRectF box = onScreen.boundingRect();
    EXPECT_NEAR(box.right(), screenCentre.x() + 285 * 0.8, 1e-3);  // out to 3 o'clock
    EXPECT_NEAR(box.top(), screenCentre.y() - 285 * 0.8, 1e-3);

    // No path for a share that is not a number or a view without size.
    SectorPath none;
    EXPECT_FALSE(d.controller.FillSectorPath(none, 1, 0, std::nan(""), 1));
    Diagram flat(QRectF(0, 0, 0, 0));
    EXPECT_FALSE(flat.controller.FillSectorPath(none, 0, 0, 1.0, 1));
    EXPECT_TRUE(none.path.isEmpty());
}

TEST(RadialController, AngleOriginIsSharedAndResetByANewController) {
    RadialController first;
    gAngleOriginDegrees = 0;
    gAngleOriginRadians = 0;
    RadialController second;
    EXPECT_DOUBLE_EQ(gAngleOriginDegrees, 90);
    EXPECT_DOUBLE_EQ(gAngleOriginRadians, std::numbers::pi / 2);
}

TEST(RadialController, StartPositionsFollowChildOrder) {
    auto root = rootFolder();
    auto a = folder(root.get(), "a");
    file(a.get(), "a1", 30);
    auto a2 = file(a.get(), "a2", 10);
    auto b = file(root.get(), "b", 60);
    root->calctotalsize();
    Diagram d;
    const auto top = VolumeFolderProtocol::forFolder(root);
    d.controller.setRoot(top);
    EXPECT_EQ(d.controller.getPrevSizesOfItem(b.get(), *top), 40);
    EXPECT_EQ(d.controller.getPrevSizesOfItem(a2.get(), *top), 30);
    EXPECT_EQ(d.controller.getPrevSizesOfItem(root.get(), *top), 0);
    // Against a drilled root the sizes before it in its parent do not count.
    EXPECT_EQ(d.controller.getPrevSizesOfItem(a2.get(), *VolumeFolderProtocol::forFolder(a)), 30);
    EXPECT_DOUBLE_EQ(d.controller.angleForItem(b.get()), 0.4);
}

TEST(RadialController, SettingTheRootTellsTheListsOnceAndKeepsTheBrowseState) {
    auto root = chainTree(2);
    Diagram d;
    auto saver = std::make_shared<StateSaverManager>();
    d.controller.setStateSaverManager(saver);
    d.controller.setRoot(VolumeFolderProtocol::forFolder(root));
    d.controller.setRoot(VolumeFolderProtocol::forFolder(root));  // the same object: nothing
    EXPECT_EQ(d.shell.listRoots, std::vector<FolderSystemItem*>{root.get()});
    EXPECT_EQ(d.shell.collectionUpdates, 1);
    d.controller.setRoot(VolumeFolderProtocol::forFolder(root), true, false);
    EXPECT_EQ(d.shell.listRoots.size(), 2u);
    EXPECT_EQ(saver->getStateObjectForRoot(root.get())->rootPath(), "/r");
    EXPECT_TRUE(d.view.shadow);

    // A location reaches the lists as none; the redraw comes 0.1 s later.
    d.view.displays = 0;
    d.controller.setRoot(VolumeFolderProtocol::forLocation(FolderItem::initWithPath("/nowhere/f", "f", 0, 0, 0)));
    EXPECT_EQ(d.shell.listRoots.back(), nullptr);
    EXPECT_FALSE(d.view.shadow);
    EXPECT_TRUE(platform::RunLoop::main().runUntil([&] { return d.view.displays > 0; }, platform::Seconds(2.0)));

    // No root is ignored.
    d.controller.setRoot(nullptr);
    EXPECT_TRUE(d.controller.rootItem());
}

TEST(RadialController, TheLocationBeingScannedIsMeasuredByItsOccupiedSize) {
    auto volume = VolumeSystemItem::initWithPath("/v", 10'000, 4'000);
    file(volume.get(), "a", 1'000);
    volume->calctotalsizeex();
    Diagram d;
    d.shell.scanning = "/v";
    d.controller.setRoot(VolumeFolderProtocol::forFolder(volume));
    EXPECT_TRUE(d.controller.isSelectedScanningRoot());
    EXPECT_TRUE(d.view.scanning);
    EXPECT_EQ(d.controller.totalSize(), 6'000);
    EXPECT_EQ(d.controller.getUnscannedScanningVolumeSize(), 5'000);
}

}  // namespace
