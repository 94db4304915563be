/*
 * Checks how the radial diagram turns points into items and items into sectors, using small
 * in-memory trees with known sizes. A typical test builds a tree, totals it, sorts it where child
 * order matters, and hands it to a Diagram as the root; then it hits a fraction and ring, or moves
 * the pointer, and reads back the controller and the fake view and shell. An expected start is the
 * size laid out before an item divided by the diagram's total, so changing a size in a tree
 * changes the numbers below it. The angle origin and the hint setting live outside a Diagram and
 * carry over between cases unless they are reset.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <atomic>
#include <functional>
#include <thread>
#include <vector>

#include <QString>

#include "diagram/diagram_test_support.h"
#include "diagram/radial_controller.h"
#include "foundation/cached_settings.h"
#include "lists/items_selection.h"
#include "localization/radial_controller_localizable.h"
#include "scan/locations/volume_item.h"
#include "scan/tree/special_system_item.h"

namespace {

using namespace diagram_test;

// The root (/r) holds a folder "big" of 900 (its files 600 and 300) and a file "small" of 100.
struct TwoLevels {
    // Members are initialised in declaration order, so a parent must be declared above its
    // children. With a total of 1000, big covers 0 to 0.9 on ring 1 and small 0.9 to 1; on ring 2,
    // big1 covers 0 to 0.6 and big2 0.6 to 0.9.
    ItemRef<FolderSystemItem> root = rootFolder();
    ItemRef<FolderSystemItem> big = folder(root.get(), "big");
    ItemRef<FileSystemItem> big1 = file(big.get(), "big1", 600);
    ItemRef<FileSystemItem> big2 = file(big.get(), "big2", 300);
    ItemRef<FileSystemItem> small = file(root.get(), "small", 100);
    TwoLevels() {
        // Totals come first: big is created without a size and gets its 900 from its files, and
        // the sort compares those sizes.
        root->calctotalsize();
        root->sortChildrenBySize(true);
    }
};

TEST(RadialHitTesting, RingsAndFractions) {
    TwoLevels tree;
    Diagram d;
    d.show(tree.root);
    ASSERT_EQ(d.controller.subLevels(), 2);
    // Neither -1 is a possible answer, so an output that the hit leaves unwritten fails the
    // checks.
    int ring = -1;
    double start = -1;
    EXPECT_EQ(d.hit(0.1, 1, &ring, &start), DiagramItem(tree.big.get()));
    EXPECT_EQ(ring, 1);
    EXPECT_EQ(start, 0.0);
    EXPECT_EQ(d.hit(0.95, 1, &ring, &start), DiagramItem(tree.small.get()));
    EXPECT_DOUBLE_EQ(start, 0.9);
    // big2 starts after big1 inside the same parent: 600 / 1000 = 0.6, measured on the whole turn
    // and not on big's share of it.
    EXPECT_EQ(d.hit(0.7, 2, &ring, &start), DiagramItem(tree.big2.get()));
    EXPECT_EQ(ring, 2);
    EXPECT_DOUBLE_EQ(start, 0.6);
    EXPECT_FALSE(d.hit(0.95, 2));  // a file has no ring outside it

    // A point on a bound belongs to the inner ring: the root disc ends at exactly 0.5 R.
    const QPointF c = d.controller.center();
    EXPECT_EQ(d.controller.getItemByPoint(c + QPointF(0, 142.5), &ring, &start), DiagramItem(tree.root.get()));
    EXPECT_EQ(ring, 0);
    // 0.1 points past the bound is already ring 1. Straight down is about fraction 0.5, inside
    // big. Either output pointer may be null.
    EXPECT_EQ(d.controller.getItemByPoint(c + QPointF(0, 142.6), &ring, nullptr), DiagramItem(tree.big.get()));
    EXPECT_EQ(ring, 1);
    // The radius is 285, so this point lies just outside the outermost ring.
    EXPECT_FALSE(d.controller.getItemByPoint(c + QPointF(285.1, 0), nullptr, nullptr));
}

TEST(RadialHitTesting, FractionsStayWithinTheTurn) {
    // Over an unscanned volume the free sector answers the point's own fraction.
    Diagram d;
    // With 600 of 1000 free, the occupied sector covers 0 to 0.4 and the free one the remainder,
    // which is why the fractions tried below begin at 0.41.
    d.controller.setRoot(VolumeFolderProtocol::forLocation(VolumeItem::initWithPath("/nowhere/vol", "Vol", 1000, 600, 0)));
    ASSERT_EQ(d.controller.subLevels(), 1);
    // 90, -270 and 450 are the same direction a whole turn apart, and 1e6 is many turns away. The
    // answer must be reduced to 0 to 1 for any of them.
    for (double origin : {90.0, 0.0, -270.0, 450.0, 1e6}) {
        // The origin is kept in degrees and in radians, and the two must change together or the
        // parts that read one would disagree with those that read the other.
        gAngleOriginDegrees = origin;
        gAngleOriginRadians = origin * std::numbers::pi / 180;
        // 0.999999 sits next to the wrap, where a small rounding error could turn the fraction
        // into about 0 or push it above 1.
        for (double k : {0.41, 0.5, 0.75, 0.999999}) {
            double start = -1;
            const DiagramItem hit = d.hit(k, 1, nullptr, &start);
            ASSERT_TRUE(hit.isMarker(SectorMarker::Free)) << origin << " " << k;
            EXPECT_NEAR(start, k, 1e-6);
            EXPECT_GE(start, 0.0);
            EXPECT_LE(start, 1.0);
        }
        double start = -1;
        // Unlike the free sector, the occupied one answers its own start, so a point at 0.2 gives
        // 0.
        EXPECT_TRUE(d.hit(0.2, 1, nullptr, &start).isMarker(SectorMarker::Occupied));
        EXPECT_EQ(start, 0.0);
    }
    // The loop leaves the origin at 1e6 degrees, so it must be restored before a fixed direction
    // can be checked against fraction 0.
    resetAngleOrigin();
    // Straight up is fraction 0 exactly.
    EXPECT_TRUE(d.controller.getItemByPoint(d.controller.center() + QPointF(0, 200), nullptr, nullptr)
                    .isMarker(SectorMarker::Occupied));
}

TEST(RadialHitTesting, RestOfASortedFolderNamesTheSmallChild) {
    // 10,000,000 bytes at R = 285: a child under 3 points is under about 16,750 bytes.
    auto build = [](bool sorted) {
        // The zero-size file stands between the two others in insertion order. Sorting by size
        // moves it behind "tiny", so it can't be taken for the small child that the rest stands
        // for.
        auto root = rootFolder();
        file(root.get(), "huge", 9'990'000);
        file(root.get(), "empty", 0);
        file(root.get(), "tiny", 10'000);
        root->calctotalsize();
        if (sorted) root->sortChildrenBySize(true);
        return root;
    };
    Diagram sorted;
    auto sortedRoot = build(true);
    sorted.show(sortedRoot);
    double start = -1;
    // "tiny" covers 0.999 to 1 and is below the size that gets a sector of its own, so the rest of
    // the folder answers for it. The rest starts after "huge": 9,990,000 / 10,000,000 = 0.999.
    const DiagramItem tiny = sorted.hit(0.9995, 1, nullptr, &start);
    ASSERT_TRUE(tiny.fileItem());
    EXPECT_EQ(tiny.fileItem()->relativePath(), "tiny");
    EXPECT_DOUBLE_EQ(start, 0.999);

    Diagram unsorted;
    unsorted.show(build(false));
    // Without the sort, the same point finds nothing, while the child large enough for its own
    // sector is still found.
    EXPECT_FALSE(unsorted.hit(0.9995, 1));
    const DiagramItem huge = unsorted.hit(0.5, 1);
    ASSERT_TRUE(huge.fileItem());
    EXPECT_EQ(huge.fileItem()->relativePath(), "huge");
}

TEST(RadialHitTesting, ZeroSizeChildrenCostNoAngle) {
    auto root = rootFolder();
    file(root.get(), "a", 500);
    file(root.get(), "zero", 0);
    auto b = file(root.get(), "b", 500);
    root->calctotalsize();  // unsorted, as during a scan
    Diagram d;
    d.show(root);
    double start = -1;
    // The point lies on the bound shared by "a", "zero" and "b". It must go to "b", which starts
    // at 500 / 1000; the empty file between them neither moves that bound nor catches the hit.
    EXPECT_EQ(d.hit(0.5, 1, nullptr, &start), DiagramItem(b.get()));
    EXPECT_DOUBLE_EQ(start, 0.5);
}

TEST(RadialHitTesting, RotationMovesWhatAPointHits) {
    TwoLevels tree;
    Diagram d;
    d.show(tree.root);
    // The point is computed once, before the origin moves, so the later checks ask about the same
    // place in the view under a different rotation.
    const QPointF point = pointAt(d.controller, 0.95, ringMiddle(d.controller, 1));
    EXPECT_EQ(d.controller.getItemByPoint(point, nullptr, nullptr), DiagramItem(tree.small.get()));
    gAngleOriginDegrees += 90;
    gAngleOriginRadians += std::numbers::pi / 2;
    // A quarter turn takes the point from 0.95 to 0.20 (or to 0.70 the other way round), and both
    // lie inside big's 0 to 0.9.
    EXPECT_EQ(d.controller.getItemByPoint(point, nullptr, nullptr), DiagramItem(tree.big.get()));
    // Constructing a controller resets the shared origin, so the first diagram's point hits small
    // again although nothing was called on that diagram.
    RadialController another;
    EXPECT_EQ(d.controller.getItemByPoint(point, nullptr, nullptr), DiagramItem(tree.small.get()));
}

TEST(RadialHitTesting, AScanningVolumeAnswersItsUnscannedPart) {
    auto volume = VolumeSystemItem::initWithPath("/v", 10'000, 0);
    auto a = file(volume.get(), "a", 2'500);
    volume->calctotalsizeex();
    Diagram d;
    // The shell must report this path as being scanned when the root is set and hit; the part not
    // yet found then answers as a marker.
    d.shell.scanning = "/v";
    d.controller.setRoot(VolumeFolderProtocol::forFolder(volume));
    // The total is the volume's 10,000 and not the 2,500 found so far, so "a" ends at 2,500 /
    // 10,000 = 0.25, where the unscanned part begins.
    ASSERT_EQ(d.controller.totalSize(), 10'000);
    double start = -1;
    EXPECT_TRUE(d.hit(0.5, 1, nullptr, &start).isMarker(SectorMarker::Unscanned));
    EXPECT_DOUBLE_EQ(start, 0.25);
    EXPECT_EQ(d.hit(0.1, 1), DiagramItem(a.get()));
}

TEST(RadialHitTesting, SectorsForItemsDeeperThanTheRings) {
    // Ten folders deep, each holding a file, behind a big file of the root: 7 rings show.
    auto root = rootFolder();
    file(root.get(), "first", 5000);
    // The raw pointers stay valid because the tree holds its children and root outlives the
    // vector.
    std::vector<FolderSystemItem*> chain{root.get()};
    for (int i = 0; i < 10; ++i) {
        // The new folder and the 100-byte file are siblings in the current last folder. Any folder
        // of the chain holds at least the 1000 bytes of "deepest", so it sorts ahead of that file.
        auto next = folder(chain.back(), "d" + std::to_string(i));
        file(chain.back(), "f" + std::to_string(i), 100);
        chain.push_back(next.get());
    }
    auto deepest = file(chain.back(), "deepest", 1000);
    root->calctotalsize();
    root->sortChildrenBySize(true);
    Diagram d;
    d.show(root);
    ASSERT_EQ(d.controller.subLevels(), 7);
    SectorItem sector;
    // The item is eleven levels below the root, but only seven rings show, so its sector is
    // reported on the outermost ring and still names the item itself. The total is 5000 + 10 * 100
    // + 1000 = 7000.
    ASSERT_TRUE(d.controller.fillSectorItem(sector, DiagramItem(deepest.get())));
    EXPECT_EQ(sector.m_pItem(), DiagramItem(deepest.get()));
    EXPECT_EQ(sector.m_nSubLevel(), 7);
    // Its own start: after "first"; inside the chain every folder comes before its file.
    EXPECT_DOUBLE_EQ(sector.m_dSkAngle(), 5000.0 / 7000.0);
    // Its anchor lies on ring 7.
    QPointF anchor;
    ASSERT_TRUE(d.controller.getRightPointerOfItemSector(DiagramItem(deepest.get()), &anchor));
    EXPECT_GE(QLineF(d.controller.center(), anchor).length(), 285 * 0.94 - 1e-6);

    // The root fills ring 0; an item of another tree fills nothing.
    ASSERT_TRUE(d.controller.fillSectorItem(sector, DiagramItem(root.get())));
    EXPECT_EQ(sector.m_nSubLevel(), 0);
    auto stranger = rootFolder("/elsewhere");
    // The sector still holds the root from the call above. A failed fill must clear it, or a
    // caller that reuses the object would see the previous item.
    EXPECT_FALSE(d.controller.fillSectorItem(sector, DiagramItem(stranger.get())));
    EXPECT_FALSE(sector.m_pItem());
}

TEST(RadialHitTesting, BadInputGivesNoHitAndNoSector) {
    TwoLevels tree;
    // A view without size.
    Diagram flat;
    flat.view.viewBounds = QRectF();
    // The controller takes the new bounds through this call, so it has to come before the centre
    // is asked for.
    flat.controller.viewFrameChanged();
    flat.show(tree.root);
    EXPECT_FALSE(flat.controller.getItemByPoint(flat.controller.center(), nullptr, nullptr));
    EXPECT_FALSE(flat.controller.getItemByPoint(QPointF(std::nan(""), 0), nullptr, nullptr));
    // A tree of no size.
    auto empty = rootFolder();
    file(empty.get(), "zero", 0);
    empty->calctotalsize();
    Diagram d;
    d.show(empty);
    // With a total of 0 no fraction can be formed, so hits, sectors and anchors must all be
    // refused instead of dividing by zero.
    EXPECT_EQ(d.controller.totalSize(), 0);
    EXPECT_FALSE(d.hit(0.5, 1));
    SectorItem sector;
    EXPECT_FALSE(d.controller.fillSectorItem(sector, DiagramItem(empty->childAtIndex(0))));
    EXPECT_FALSE(d.controller.getRightPointerOfItemSector(DiagramItem(empty->childAtIndex(0)), nullptr));
    EXPECT_FALSE(d.controller.getItemByPoint(QPointF(std::nan(""), std::nan("")), nullptr, nullptr));
}

TEST(RadialHitTesting, HoverAndSelection) {
    TwoLevels tree;
    Diagram d;
    d.show(tree.root);
    const QPointF onSmall = pointAt(d.controller, 0.95, ringMiddle(d.controller, 1));
    d.view.mouse = onSmall;
    QRectF rect;
    // The result tells whether the pointed item changed, and the rectangle covers the area to
    // redraw, which includes the new sector. A repeat at the same point therefore answers false.
    EXPECT_TRUE(d.controller.OperateMousePoint(onSmall, &rect));
    EXPECT_EQ(d.controller.currentPointedSector().m_pItem(), DiagramItem(tree.small.get()));
    EXPECT_TRUE(rect.contains(onSmall));
    EXPECT_FALSE(d.controller.OperateMousePoint(onSmall, &rect));  // nothing changed
    // The hover shows the hint at the pointer, 14 points away.
    ASSERT_FALSE(d.view.hint.texts.empty());
    EXPECT_EQ(d.view.hint.texts.back().taggedName, "small");
    EXPECT_EQ(d.view.hint.texts.back().size, "100 B");
    // The expected position is shifted by 1000 from the view's own point, so a hint placed without
    // converting the coordinates would fail here.
    EXPECT_EQ(d.view.hint.topLeft, onSmall + QPointF(1000, 0));
    EXPECT_EQ(d.view.hint.distance, 14);
    // While the review window is up the hover does nothing.
    d.shell.review = true;
    // The centre would hit the root, a change from small, so only the review window explains the
    // false.
    EXPECT_FALSE(d.controller.OperateMouseMoveByPoint(d.controller.center(), nullptr));
    d.shell.review = false;

    FakeOutline list;
    // The root and the null entry get no sector. The two others keep the order in which they were
    // passed, so big2 comes first.
    d.controller.selectItems({tree.big2, tree.root, nullptr, tree.small}, &list);
    ASSERT_EQ(d.controller.selectedSectors().size(), 2u);
    EXPECT_EQ(d.controller.selectedSectors()[0]->m_nSubLevel(), 2);
    EXPECT_DOUBLE_EQ(d.controller.selectedSectors()[0]->m_dSkAngle(), 0.6);
    // Lookup by path covers the tree and not just the selection: big1 is found although it isn't
    // selected.
    EXPECT_EQ(d.controller.getItemByFilePath("/r/big/big2"), tree.big2);
    EXPECT_EQ(d.controller.getItemByFilePath("/r/big/big1"), tree.big1);
    EXPECT_FALSE(d.controller.getItemByFilePath("/r/none"));
    // The tree doubles during the scan: the selection is measured against the new total.
    file(tree.root.get(), "late", 1000);
    tree.root->calctotalsize();
    // The total must be refreshed before the selection is measured again. big2 still has 600
    // before it, because "late" was appended and nothing was sorted, so its start goes from 600 /
    // 1000 to 600 / 2000 = 0.3.
    d.controller.UpdateRadialStructureDuringProcessByRoot(tree.root.get());
    d.controller.recacSelItemsParameters();
    EXPECT_DOUBLE_EQ(d.controller.selectedSectors()[0]->m_dSkAngle(), 0.3);
    EXPECT_EQ(d.controller.selectedSectors()[0]->m_nSubLevel(), 2);
    // A new root empties the pointed and selected sectors.
    d.controller.setRoot(VolumeFolderProtocol::forFolder(tree.big));
    EXPECT_TRUE(d.controller.selectedSectors().empty());
}

TEST(RadialHitTesting, HintTexts) {
    using L = RadialControllerLocalizable;
    EXPECT_EQ(L::diagramSizeFieldName(), "Size:");
    EXPECT_EQ(L::diagramFreeFieldName(), "Free:");
    EXPECT_EQ(L::diagramItemsFieldName(), "Items:");
    EXPECT_EQ(L::diagramOccupiedFieldName(), "Occupied:");
    EXPECT_EQ(L::diagramHiddenItemsAtLabelWithItemName(""), "Hidden items at ");
    EXPECT_EQ(L::diagramNamedTrashItemLabelWithItemName("/a"), "Trash item /a");

    Diagram volume;
    volume.controller.setRoot(VolumeFolderProtocol::forLocation(VolumeItem::initWithPath("/nowhere/vol", "Vol", 10'000, 6'000, 0)));
    const DiagramHintText free = volume.controller.hintTextForItem(SectorMarker::Free);
    EXPECT_EQ(free.caption, "Free:");
    // Sizes are shown in decimal units: 6,000 bytes read as 6 KB, and the occupied part is 10,000
    // - 6,000 = 4 KB.
    EXPECT_EQ(free.size, "6 KB");
    // The text follows the last part of the path, "vol", and not the given name "Vol".
    EXPECT_EQ(free.text, "vol");
    EXPECT_EQ(free.fullPath, "/nowhere/vol");
    const DiagramHintText occupied = volume.controller.hintTextForItem(SectorMarker::Occupied);
    EXPECT_EQ(occupied.caption, "Occupied:");
    EXPECT_EQ(occupied.size, "4 KB");
    const DiagramHintText location = volume.controller.hintTextForItem(volume.controller.rootItem()->getObject());
    EXPECT_EQ(location.caption, "Size:");
    EXPECT_EQ(location.size, "10 KB");

    Diagram folderLocation;
    folderLocation.controller.setRoot(VolumeFolderProtocol::forLocation(FolderItem::initWithPath("/nowhere/f", "f", 0, 0, 0)));
    // For a folder location the occupied marker reports a number of items where a volume reports a
    // size.
    const DiagramHintText items = folderLocation.controller.hintTextForItem(SectorMarker::Occupied);
    EXPECT_EQ(items.caption, "Items:");
    EXPECT_EQ(items.size, "7");
    EXPECT_EQ(folderLocation.controller.hintTextForItem(folderLocation.controller.rootItem()->getObject()).size,
              "Not Calculated");

    auto root = rootFolder();
    auto trash = FolderSystemItem::initWithPathSize(".Trash", root.get(), 0, false, 0, true, false);
    // The folder is built with the same arguments as ".cache" below; the flag alone makes it read
    // as the Trash, so the Trash label takes precedence over the hidden one.
    trash->setTrashFlag(true);
    auto trashed = file(trash.get(), "old", 10);
    auto hidden = FolderSystemItem::initWithPathSize(".cache", root.get(), 0, false, 0, true, false);
    auto underHidden = file(hidden.get(), "c", 10);
    auto group = FileSystemHiddenItem::initWithPathSize("", root.get(), 10, false);
    auto pseudo = SpecialSystemItem::initWithType(SpecialSystemItemType::Inaccessible, root.get(), "Unreadable", 10);
    root->calctotalsize();
    Diagram tree;
    tree.show(root);
    // Takes a base reference so that files, folders, groups and pseudo-items can all go through
    // the same check.
    const auto textOf = [&](const ItemRef<FileSystemItem>& item) { return tree.controller.hintTextForItem(DiagramItem(item)).text; };
    EXPECT_EQ(textOf(trash), "Trash");
    EXPECT_EQ(textOf(trashed), "old (item in the Trash)");
    EXPECT_EQ(textOf(hidden), ".cache (hidden item)");
    EXPECT_EQ(textOf(underHidden), "c (sub hidden item)");
    // A group of hidden items is labelled by the folder that holds it, here "r".
    EXPECT_EQ(textOf(group), "Hidden items at r");
    EXPECT_EQ(textOf(pseudo), "Unreadable");
    // A pseudo-item stands for no file on disk, so its hint carries no path.
    EXPECT_FALSE(tree.controller.hintTextForItem(DiagramItem(pseudo)).fullPath);
    EXPECT_EQ(tree.controller.hintTextForItem(SectorMarker::Unscanned).text, "Unscanned Disk Space");
}

TEST(RadialHitTesting, HintShowsNamesAsTextAndOnlyWhenAllowed) {
    auto root = rootFolder();
    auto markup = file(root.get(), "<b>x & y", 500);
    auto bytes = file(root.get(), "\xff\xfe", 500);
    root->calctotalsize();
    Diagram d;
    d.show(root);
    d.controller.ShowToolTipforItem(DiagramItem(markup), QPointF(5, 5), 0);
    ASSERT_EQ(d.view.hint.texts.size(), 1u);
    // Only "<" and "&" are escaped, which is enough to keep the name from being read as a tag or
    // an entity; ">" stays as it is.
    EXPECT_EQ(d.view.hint.texts[0].taggedName, "&lt;b>x &amp; y");
    d.controller.ShowToolTipforItem(DiagramItem(bytes), QPointF(5, 5), 0);
    ASSERT_EQ(d.view.hint.texts.size(), 2u);
    // Decoded for display (a lookup that took too long keeps the bytes; the panel decodes them alike).
    EXPECT_EQ(QString::fromUtf8(d.view.hint.texts[1].taggedName), QString::fromUtf8("\xef\xbf\xbd\xef\xbf\xbd"));
    EXPECT_EQ(d.view.hint.texts[1].fullPath, "/r/\xff\xfe");  // the path keeps its bytes
    EXPECT_EQ(d.view.hint.shows, 2);

    // One condition that must keep a hint from showing; the name identifies the failing case in
    // the output.
    struct Gate {
        const char* name;
        std::function<void(Diagram&)> set;
    };
    const Gate gates[] = {
        {"ShowHint off", [](Diagram&) { ASSERT_TRUE(setShowHintForSelectedItem(false)); }},
        {"diagram collapsed", [](Diagram& x) { x.shell.collapsed = true; }},
        {"window not key", [](Diagram& x) { x.view.key = false; }},
        {"review window", [](Diagram& x) { x.shell.review = true; }},
    };
    for (const Gate& gate : gates) {
        // A new diagram for each gate keeps the shell and view flags of one case from hiding the
        // effect of the next.
        Diagram g;
        g.show(root);
        gate.set(g);
        g.controller.ShowToolTipforItem(DiagramItem(markup), QPointF(5, 5), 0);
        EXPECT_TRUE(g.view.hint.texts.empty()) << gate.name;
        EXPECT_EQ(g.view.hint.shows, 0) << gate.name;
        // A refused hint also hides the panel once, so an older hint can't stay on screen.
        EXPECT_EQ(g.view.hint.hides, 1) << gate.name;
        // The setting is not part of the diagram and would otherwise stay off for the next gates
        // and tests. The checks above are EXPECTs, so a failure there still reaches this line.
        ASSERT_TRUE(setShowHintForSelectedItem(true));
    }
}

TEST(RadialHitTesting, AHighlightWaitsWithOneRetryAtATime) {
    TwoLevels tree;
    auto stranger = rootFolder("/elsewhere");
    Diagram d;
    d.show(tree.root);
    // The item belongs to another tree, so no call can show it. Each one hides the hint and asks
    // for a retry, but only one retry may be left waiting.
    for (int i = 0; i < 5; ++i) d.controller.setHiliteOnRadial(DiagramItem(stranger.get()));
    EXPECT_EQ(d.view.hint.hides, 5);
    EXPECT_TRUE(d.controller.hasPendingHighlightRetry());
    // One retry comes, tries again, fails and waits again.
    EXPECT_TRUE(platform::RunLoop::main().runUntil([&] { return d.view.hint.hides > 5; }, platform::Seconds(2.0)));
    // Had the five calls queued five retries, the others would arrive in this extra time and push
    // the count past 6. The check needs a retry delay longer than 0.1 seconds.
    platform::RunLoop::main().runUntil([] { return false; }, platform::Seconds(0.1));
    EXPECT_EQ(d.view.hint.hides, 6);
    EXPECT_TRUE(d.controller.hasPendingHighlightRetry());
    // A new root ends the retries; so does clearing the highlight.
    d.controller.setRoot(VolumeFolderProtocol::forFolder(tree.big));
    EXPECT_FALSE(d.controller.hasPendingHighlightRetry());
    d.controller.setHiliteOnRadial(DiagramItem(stranger.get()));
    EXPECT_TRUE(d.controller.hasPendingHighlightRetry());
    d.controller.setHiliteOnRadial(DiagramItem());
    EXPECT_FALSE(d.controller.hasPendingHighlightRetry());

    // A highlight that can be shown shows its hint at its anchor, 0 points away.
    d.show(tree.root);
    // The earlier calls share this counter, so the check below compares against its value from
    // here.
    const int shows = d.view.hint.shows;
    d.controller.setHiliteOnRadial(DiagramItem(tree.small.get()));
    EXPECT_EQ(d.controller.currentPointedSector().m_pItem(), DiagramItem(tree.small.get()));
    EXPECT_EQ(d.view.hint.shows, shows + 1);
    EXPECT_EQ(d.view.hint.distance, 0);
    EXPECT_FALSE(d.controller.hasPendingHighlightRetry());
}

TEST(RadialHitTesting, AHighlightStartsWhereItsSectorIsLaidOutBeforeAnyFrame) {
    // Pseudo-items that shrank after the totals: the rest before them grows, so the last one is
    // laid out further clockwise than the sizes before it say.
    auto root = rootFolder();
    file(root.get(), "huge", 9'990'000);
    file(root.get(), "tiny", 4'000);
    SpecialSystemItem::initWithType(SpecialSystemItemType::Unscanned, root.get(), "Unscanned", 3'000);
    SpecialSystemItem::initWithType(SpecialSystemItemType::Purgeable, root.get(), "Purgeable", 3'000);
    root->calctotalsize();
    root->sortChildrenBySize(true);
    const auto children = root->children();
    ASSERT_EQ(children.size(), 4u);
    ItemRef<FileSystemItem> purgeable(children[3]);
    // The size changes after the totals and the sort, so the root keeps its 10,000,000 while its
    // children now add up to 9,998,000.
    static_cast<SpecialSystemItem*>(children[2])->setSize(1'000);
    Diagram d;
    d.show(root);
    d.controller.setHiliteOnRadial(DiagramItem(purgeable.get()));
    const DiagramModel& model = d.controller.model();
    ASSERT_EQ(model.pointed.m_pItem().fileItem(), purgeable.get());
    // The last item is laid out back from the end: 1 - 3,000 / 10,000,000 = 0.9997. Adding up the
    // sizes before it would give 0.9995.
    EXPECT_NEAR(model.pointed.m_dSkAngle(), 0.9997, 1e-9);
    // Its colour still follows the sizes before it.
    EXPECT_DOUBLE_EQ(model.pointedSizeBefore, 9'995'000);
}

TEST(RadialHitTesting, TheScanRefreshNeverShrinksTheTotal) {
    // The volume is given no size of its own, so the diagram's total comes from the files found so
    // far.
    auto volume = VolumeSystemItem::initWithPath("/v", 0, 0);
    auto a = file(volume.get(), "a", 1'000);
    volume->calctotalsizeex();
    Diagram d;
    d.show(volume);
    ASSERT_EQ(d.controller.totalSize(), 1'000);
    // Another tree's root changes nothing.
    auto other = rootFolder("/o");
    d.controller.UpdateRadialStructureDuringProcessByRoot(other.get());
    EXPECT_TRUE(d.shell.outline.updates.empty());

    auto b = file(volume.get(), "b", 3'000);
    volume->calctotalsizeex();
    d.controller.UpdateRadialStructureDuringProcessByRoot(volume.get());
    EXPECT_EQ(d.controller.totalSize(), 4'000);
    // The tree falls back to 1,000 while the diagram keeps 4,000, so the sectors already shown
    // don't jump to a larger scale in the middle of a scan.
    volume->removeChildAndRecalc(b.get());
    ASSERT_EQ(volume->gettotalsize(), 1'000);
    d.controller.UpdateRadialStructureDuringProcessByRoot(volume.get());
    EXPECT_EQ(d.controller.totalSize(), 4'000);
    // Exactly two entries: the refresh that left the total alone still updates the outline, and
    // the one for the foreign root doesn't.
    EXPECT_EQ(d.shell.outline.updates, (std::vector<FolderSystemItem*>{volume.get(), volume.get()}));
    EXPECT_GE(d.view.displays, 2);

    // With the pointer in the view the hover follows the grown tree.
    d.view.mouse = pointAt(d.controller, 0.1, ringMiddle(d.controller, 1));
    d.controller.UpdateRadialStructureDuringProcessByRoot(volume.get());
    // Against the kept total, "a" covers 0 to 1,000 / 4,000 = 0.25, so the point at 0.1 is on it.
    EXPECT_EQ(d.controller.currentPointedSector().m_pItem(), DiagramItem(a.get()));
}

TEST(RadialHitTesting, TheScanRefreshReadsTheTreeUnderItsLock) {
    // A walk thread recomputes the totals and sizes by depth under the tree's lock while the
    // main thread refreshes and hovers (the sanitizer builds catch a read outside the lock).
    auto volume = VolumeSystemItem::initWithPath("/v", 0, 0);
    for (int f = 0; f < 20; ++f) {
        auto sub = folder(volume.get(), "d" + std::to_string(f));
        // f * 20 + i runs from 0 to 399 without repeats, so no two files have the same size.
        for (int i = 0; i < 20; ++i) file(sub.get(), "f" + std::to_string(i), 1000 + f * 20 + i);
    }
    volume->calctotalsizeex();
    Diagram d;
    d.show(volume);
    // With the pointer inside the view, the refresh runs its hover step as well, which reads the
    // tree too.
    d.view.mouse = pointAt(d.controller, 0.3, ringMiddle(d.controller, 1));
    std::atomic<bool> done{false};
    std::thread walk([&] {
        while (!done.load()) {
            // Only the walk takes the lock here. The main thread calls the controller without it,
            // so the controller has to lock for its own reads.
            std::lock_guard<TreeLock> guard(volume->totalSizeLock());
            volume->calctotalsizeex();
        }
    });
    for (int i = 0; i < 200; ++i) {
        d.controller.UpdateRadialStructureDuringProcessByRoot(volume.get());
        // Sweeps the whole turn on ring 2 in steps of 0.005, so the lookups go through different
        // folders while their totals are rewritten.
        d.controller.OperateMousePoint(pointAt(d.controller, i / 200.0, ringMiddle(d.controller, 2)), nullptr);
    }
    done = true;
    // The thread uses volume and done by reference, so it must end before they go out of scope. No
    // ASSERT may stand between its start and this join: an early return would destroy a joinable
    // thread, which calls std::terminate.
    walk.join();
    EXPECT_EQ(d.controller.subLevels(), 2);
    EXPECT_TRUE(d.controller.currentPointedSector().m_pItem().fileItem());
}

// A list whose view may leave the window.
struct SendingList : DiagramListController {
    bool inWindow = true;
    bool isViewInWindow() const override { return inWindow; }
};

TEST(RadialHitTesting, AListsSelectionReachesTheModelThroughItsOwnerAndEachDiagramClearEmptiesTheOwner) {
    // One operation that must drop the whole selection, with the text that names it in a failure.
    struct Clear {
        const char* what;
        std::function<void(Diagram&, TwoLevels&)> run;
    };
    const std::vector<Clear> clears = {
        {"drill", [](Diagram& d, TwoLevels& t) { d.controller.startDrillInAnimation(t.big.get(), {}); }},
        {"root change", [](Diagram& d, TwoLevels& t) { d.controller.setRoot(VolumeFolderProtocol::forFolder(t.big)); }},
        {"collection change", [](Diagram& d, TwoLevels& t) { d.controller.updateDiagramAfterRemovingItems({t.small}); }},
    };
    for (const Clear& c : clears) {
        TwoLevels t;
        Diagram d;
        d.show(t.root);
        SendingList list;
        // A reference to the selection held by the controller, so later checks see changes made
        // through either entry point.
        ItemsSelection& owner = d.controller.diagramSelection();
        owner.followList({t.big2, t.small}, &list);
        ASSERT_EQ(d.controller.selectedSectors().size(), 2u) << c.what;
        EXPECT_EQ(d.controller.selectedSectors()[0]->m_pItem(), DiagramItem(t.big2.get()));
        EXPECT_EQ(d.controller.selectedSectors()[1]->m_pItem(), DiagramItem(t.small.get()));
        // The diagram's own entry point writes the same owner.
        d.controller.selectItems({t.big1, t.small}, &list);
        EXPECT_EQ(owner.items(), (ItemsSelection::Items{t.big1, t.small}));
        EXPECT_EQ(d.controller.selectedSectors()[0]->m_pItem(), DiagramItem(t.big1.get()));
        // A list out of the window changes neither the owner nor the model.
        list.inWindow = false;
        owner.followList({t.big2}, &list);
        d.controller.selectItems({t.big2}, &list);
        EXPECT_EQ(owner.items(), (ItemsSelection::Items{t.big1, t.small})) << c.what;
        EXPECT_EQ(d.controller.selectedSectors().size(), 2u) << c.what;

        // None of the three calls touches the selection directly. The last one reports only small
        // as removed, yet big1 must leave the selection as well, and the owner and the model must
        // be emptied together.
        c.run(d, t);
        EXPECT_TRUE(owner.items().empty()) << c.what;
        EXPECT_TRUE(d.controller.selectedSectors().empty()) << c.what;
    }
}

}  // namespace
