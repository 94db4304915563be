// The frame painter: colour classes and order of the sectors drawn for small trees, the band's
// pieces, the rest and pseudo-item rules, and PNGs of the frames, light and dark, written to
// build/screenshots with pixels checked at known angles.

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>

#include <atomic>
#include <mutex>
#include <string>
#include <chrono>
#include <thread>
#include <vector>

#include "diagram/diagram_test_support.h"
#include "diagram/radial_accessibility_elements.h"
#include "diagram/views/sector_painter.h"
#include "diagram/utilmod.h"
#include "foundation/appearance.h"
#include "scan/locations/volume_item.h"
#include "scan/tree/special_system_item.h"
#include "testsupport/screenshot.h"

using namespace diagram_test;

namespace {

using Drawn = SectorPainter::Drawn;

// Bundles one controller with the fake shell and view it works with, the recorded sectors and the
// painted image. The shell and view are declared before the controller because members are
// destroyed in reverse order: the controller is then gone before the objects whose addresses it
// was given.
struct Frame {
    FakeShell shell;
    FakeViewPort view;
    RadialController controller;
    std::vector<Drawn> log;
    QImage image;

    explicit Frame(std::shared_ptr<VolumeFolderProtocol> root, int side = 400) {
        // The view has its size before the controller is given it, and the root comes last, once
        // shell and view are both in place.
        view.viewBounds = QRectF(0, 0, side, side);
        controller.setTreeController(&shell);
        controller.setViewPort(&view);
        controller.setRoot(std::move(root));
    }
    void paint() {
        // Only the latest frame stays in the log, so a test that paints repeatedly never sees
        // sectors of an earlier frame.
        log.clear();
        image = QImage(static_cast<int>(view.viewBounds.width()), static_cast<int>(view.viewBounds.height()),
                       QImage::Format_ARGB32_Premultiplied);
        // A QImage made from a size has uninitialised pixels; without this fill, places the
        // painter leaves alone would hold arbitrary values.
        image.fill(Qt::transparent);
        // The painter is local, so painting on the image has ended by the time a test reads its
        // pixels.
        QPainter painter(&image);
        SectorPainter sectors(controller, painter, view.viewBounds.height());
        sectors.recordInto(&log);
        sectors.DrawRadialSructure(view.viewBounds);
    }
    // The pixel at fraction k of the turn in the middle of ring `ring` (image y down).
    QColor at(double k, int ring) const {
        const QPointF p = pointAt(controller, k, ringMiddle(controller, ring));
        // The controller's y runs up and the image's runs down: in a 400 high view, y = 300 is
        // image row 100.
        return image.pixelColor(static_cast<int>(p.x()), static_cast<int>(view.viewBounds.height() - p.y()));
    }
};

// Keeps the order of drawing, so the expectations check the sequence of sectors as well as their
// classes.
std::vector<SectorFlag> flagsAtRing(const std::vector<Drawn>& log, int ring) {
    std::vector<SectorFlag> flags;
    for (const Drawn& d : log)
        if (d.ring == ring) flags.push_back(d.flag);
    return flags;
}

// One big folder with a big file, a small one (too small for a sector) and an unreadable
// pseudo-item last; a collected folder holding a Trash file; a hidden file.
ItemRef<FolderSystemItem> fixtureTree() {
    // The sizes add up to 60'015: 40'015 in "big", 12'000 in "kept" and 8'000 hidden. "note" and
    // "tiny" together are 15, about 0.00025 of the turn, which is why they end up in a rest.
    auto root = rootFolder("/data/Fixture");
    auto big = folder(root.get(), "big");
    file(big.get(), "movie", 40'000);
    file(big.get(), "note", 10);
    file(big.get(), "tiny", 5);
    auto kept = folder(root.get(), "kept");
    kept->setCollected(true);
    auto inTrash = file(kept.get(), "old", 12'000);
    inTrash->setTrashFlag(true);
    auto hidden = file(root.get(), ".cache", 8'000);
    hidden->setHiddenFlag(true);
    // Totals come before the sort, since the folders' sizes are sums over their children. The sort
    // is also what lets "big" show a rest: an unsorted folder leaves gaps instead.
    root->calctotalsize();
    root->sortChildrenBySize(true);
    return root;
}


}  // namespace

// The tables are globals, so the values filled in here stay until something fills them again.
TEST(SectorPainter, RingTablesAndHue) {
    fillRingSaturation(0.9f, 1.0f);
    fillRingBrightness(1.0f, 1.0f);
    EXPECT_FLOAT_EQ(gRingSaturation[1], 1.0f);
    // Ring 1 has the maximum and each ring further out loses 0.1 / 13, so ring 13 is twelve steps
    // down: 1 - 12 * 0.00769 = 0.9077.
    EXPECT_NEAR(gRingSaturation[13], 0.9077f, 1e-4);
    EXPECT_FLOAT_EQ(gRingBrightness[7], 1.0f);
    EXPECT_FLOAT_EQ(sectorHue(0.0f), 0.7f);
    EXPECT_FLOAT_EQ(sectorHue(0.5f), 0.2f);
    struct Case {
        double share;
        int pieces;
    } const cases[] = {{0.1, 5}, {0.9, 30}, {0.0, 5}, {1.0, 33}};
    // 0.9 / 0.03 gives 30 pieces and 1.0 / 0.03 = 33.3 is cut to 33, while 0.1 would give 3 and is
    // raised to the minimum of 5.
    for (const Case& c : cases) EXPECT_EQ(SectorPainter::bandPieces(c.share), c.pieces) << c.share;
}

TEST(SectorPainter, FixtureFolderFlagsOrderAndPixels) {
    for (auto [appearance, suffix] : kScreenshotLooks) {
        // Stays in scope for the painting and for the colour lookups below, so both sides of each
        // comparison belong to the same appearance.
        ScopedCurrentAppearance current(appearance);
        Frame frame(VolumeFolderProtocol::forFolder(fixtureTree()));
        frame.paint();
        ASSERT_GE(frame.controller.subLevels(), 2);
        // Ring 1 in size order: big, the collected folder, the hidden file.
        EXPECT_EQ(flagsAtRing(frame.log, 1),
                  (std::vector{SectorFlag::normal, SectorFlag::collected, SectorFlag::hidden}));
        // Inside "big": the movie, then one rest for the two small files; inside "kept" the Trash
        // file stays collected.
        EXPECT_EQ(flagsAtRing(frame.log, 2),
                  (std::vector{SectorFlag::normal, SectorFlag::rest, SectorFlag::collected}));
        const Utilmod& util = Utilmod::sharedUtil();
        const double total = static_cast<double>(frame.controller.totalSize());
        // With the total of 60'015, "big" ends at about 0.667 and "kept" at 0.867. The pixels are
        // therefore taken at the sector middles 0.767, 0.933 and 0.333, away from the edges.
        const double bigShare = 40'015 / total;
        const double keptShare = 12'000 / total;
        EXPECT_EQ(frame.at(bigShare + keptShare / 2, 1).rgb(), util.cCollectedColor().qColor().rgb());
        EXPECT_EQ(frame.at(bigShare + keptShare + 8'000 / total / 2, 1).rgb(), util.cHiddenColor().qColor().rgb());
        // The first sector's hue comes from its middle fraction.
        EXPECT_NEAR(frame.at(bigShare / 2, 1).hsvHueF(), sectorHue(static_cast<float>(bigShare / 2)), 0.02);
        EXPECT_TRUE(saveScreenshot(frame.image, "diagram-fixture", suffix));
    }
}

// A flagged folder passes its class down: "gone" has no flag of its own and is drawn as trash.
// Collected wins over trash, so "inner" and its file "x" both stay collected, while "secret" under
// the unflagged "plain" shows its own hidden flag.
TEST(SectorPainter, ColourClassesUnderFlaggedFolders) {
    auto root = rootFolder("/r");
    auto trash = folder(root.get(), ".Trash");
    trash->setTrashFlag(true);
    file(trash.get(), "gone", 5'000);
    auto kept = folder(root.get(), "kept");
    kept->setCollected(true);
    auto inner = folder(kept.get(), "inner");
    inner->setTrashFlag(true);
    file(inner.get(), "x", 4'000);
    auto plain = folder(root.get(), "plain");
    auto hiddenChild = file(plain.get(), "secret", 3'000);
    hiddenChild->setHiddenFlag(true);
    root->calctotalsize();
    root->sortChildrenBySize(true);
    Frame frame(VolumeFolderProtocol::forFolder(root));
    frame.paint();
    EXPECT_EQ(flagsAtRing(frame.log, 1), (std::vector{SectorFlag::trash, SectorFlag::collected, SectorFlag::normal}));
    EXPECT_EQ(flagsAtRing(frame.log, 2), (std::vector{SectorFlag::trash, SectorFlag::collected, SectorFlag::hidden}));
    EXPECT_EQ(flagsAtRing(frame.log, 3), (std::vector{SectorFlag::collected}));
}

TEST(SectorPainter, UnsortedFolderLeavesGapsAndDrawsNoRest) {
    auto root = rootFolder("/r");
    file(root.get(), "a", 50'000);
    file(root.get(), "crumb", 1);
    file(root.get(), "b", 50'000);
    // There is deliberately no sort after this: the children keep the order they were added in,
    // and the crumb, 1 of 100'001, becomes a gap.
    root->calctotalsize();
    Frame frame(VolumeFolderProtocol::forFolder(root));
    frame.paint();
    const auto ring1 = flagsAtRing(frame.log, 1);
    // An assertion rather than an expectation, because the next check indexes the second log
    // entry.
    ASSERT_EQ(ring1, (std::vector{SectorFlag::normal, SectorFlag::normal}));
    // The second sector starts after the gap the crumb leaves.
    EXPECT_DOUBLE_EQ(frame.log[1].start, 50'001.0 / frame.controller.totalSize());
}

TEST(SectorPainter, EmptyTreeAndNoRootDrawNothingButTheDisc) {
    auto root = rootFolder("/r");
    root->calctotalsize();
    Frame frame(VolumeFolderProtocol::forFolder(root));
    frame.paint();
    // The root disc is not recorded as a sector, so an empty log is right even though the disc is
    // painted.
    EXPECT_TRUE(frame.log.empty());

    FakeShell shell;
    RadialController none;
    QImage image(10, 10, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    SectorPainter sectors(none, painter, 10);
    sectors.DrawRadialSructure(QRectF(0, 0, 10, 10));  // no crash without a root
}

TEST(SectorPainter, LongNonUtf8RootLabelIsFittedWithoutCrashing) {
    // The name ends in two bytes that are not valid UTF-8, and its 60 wide letters are there to
    // make the label need fitting.
    auto root = rootFolder(std::string("/r/") + std::string(60, 'W') + "\xff\xfe");
    file(root.get(), "a", 10);
    root->calctotalsize();
    Frame frame(VolumeFolderProtocol::forFolder(root));
    frame.paint();
    EXPECT_TRUE(saveScreenshot(frame.image, "diagram-long-label"));
}

TEST(SectorPainter, VolumeMidScanShowsChildrenThenTheBandToTwelve) {
    auto volume = VolumeSystemItem::initWithPath("/v", 10'000, 0);
    file(volume.get(), "a", 2'500);
    volume->calctotalsizeex();
    Frame frame(VolumeFolderProtocol::forFolder(volume));
    frame.shell.scanning = "/v";
    // The constructor set the root before the shell reported a scan of this volume, so the root is
    // set again now that it does.
    frame.controller.setRoot(frame.controller.rootItem(), true, true);
    frame.paint();
    ASSERT_EQ(flagsAtRing(frame.log, 1), (std::vector{SectorFlag::normal, SectorFlag::occupied}));
    // The scan has found 2'500 of the 10'000 in use, a quarter of the turn; the occupied band
    // takes the remaining 0.75.
    EXPECT_DOUBLE_EQ(frame.log[1].start, 0.25);
    EXPECT_DOUBLE_EQ(frame.log[1].share, 0.75);
    // The band's hue follows the position after its start.
    const float u = static_cast<float>(0.375 / 0.75) * 0.8f + 0.3f;
    // 0.625 is the middle of the band, 0.375 past its start, so u = 0.5 * 0.8 + 0.3 = 0.7. The
    // band has 25 pieces, each about 0.032 of u, which the tolerance covers.
    EXPECT_NEAR(frame.at(0.625, 1).hsvHueF(), sectorHue(u), 0.05);
    EXPECT_TRUE(saveScreenshot(frame.image, "diagram-volume-scanning"));
}

TEST(SectorPainter, UnscannedVolumeFortyPercentFull) {
    for (auto [appearance, suffix] : kScreenshotLooks) {
        ScopedCurrentAppearance current(appearance);
        Frame frame(VolumeFolderProtocol::forLocation(VolumeItem::initWithPath("/nowhere/vol", "Vol", 10'000, 6'000, 0)));
        frame.paint();
        ASSERT_EQ(flagsAtRing(frame.log, 1), (std::vector{SectorFlag::occupied, SectorFlag::freeSpace}));
        // 10'000 less 6'000 free leaves 4'000 occupied, 0.4 of the turn, and the free sector
        // begins where that ends.
        EXPECT_DOUBLE_EQ(frame.log[0].share, 0.4);
        EXPECT_DOUBLE_EQ(frame.log[1].start, 0.4);
        // The free part is the gradient, not a band colour.
        const QColor free = frame.at(0.7, 1);
        EXPECT_LT(free.hsvSaturationF(), 0.5) << free.name().toStdString();
        EXPECT_TRUE(saveScreenshot(frame.image, "diagram-volume-unscanned", suffix));
    }
}

TEST(SectorPainter, OverlayDrawsThePointedAndSelectedSectors) {
    auto tree = fixtureTree();
    Frame frame(VolumeFolderProtocol::forFolder(tree));
    frame.paint();
    QImage overlay(400, 400, QImage::Format_ARGB32_Premultiplied);
    overlay.fill(Qt::transparent);
    QPainter painter(&overlay);
    SectorPainter sectors(frame.controller, painter, 400);
    EXPECT_FALSE(sectors.DrawFocusItem());
    EXPECT_FALSE(sectors.DrawSelectedItem());

    // Hover the collected folder on ring 1.
    const double total = static_cast<double>(frame.controller.totalSize());
    // The middle of "kept": it starts after the 40'015 of "big" and is 12'000 long.
    const double k = (40'015 + 6'000) / total;
    QRectF dirty;
    frame.controller.OperateMouseMoveByPoint(pointAt(frame.controller, k, ringMiddle(frame.controller, 1)), &dirty);
    EXPECT_TRUE(sectors.DrawFocusItem());
    // After the sort the first child is "big", whose ring 1 sector ends before k. The selection
    // therefore does not paint over the pixel checked for the hovered sector.
    frame.controller.selectItems({ItemRef<FileSystemItem>(tree->children()[0])}, &frame.shell.outline);
    EXPECT_TRUE(sectors.DrawSelectedItem());
    // This painter lives until the end of the test, so it is ended by hand before the image is
    // read.
    painter.end();
    const QPointF p = pointAt(frame.controller, k, ringMiddle(frame.controller, 1));
    // The hovered sector uses the second collected colour, not the one of the plain frame. rgb()
    // leaves alpha out, so only the hue and shade are compared.
    EXPECT_EQ(overlay.pixelColor(static_cast<int>(p.x()), static_cast<int>(400 - p.y())).rgb(),
              Utilmod::sharedUtil().cCollectedColor2().qColor().rgb());
    EXPECT_TRUE(saveScreenshot(overlay, "diagram-overlay"));
}

TEST(SectorPainter, BandStartingAtOneDrawsNothing) {
    Frame frame(VolumeFolderProtocol::forLocation(VolumeItem::initWithPath("/nowhere/vol", "Vol", 10'000, 6'000, 0)));
    QImage image(400, 400, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    SectorPainter sectors(frame.controller, painter, 400);
    // Nothing is left of the turn after 1.0, yet bandPieces still gives 5 for a share of 0. The
    // call returns true without changing a pixel, so its result does not tell whether anything was
    // painted.
    EXPECT_TRUE(sectors.DrawOccupiedSector(1, 1.0, 0.0, false));
    painter.end();
    QImage empty(400, 400, QImage::Format_ARGB32_Premultiplied);
    empty.fill(Qt::transparent);
    EXPECT_EQ(image, empty);
}

TEST(SectorPainter, APseudoItemBiggerThanTheTotalEndsItsLoop) {
    auto root = rootFolder("/data/Pseudo");
    file(root.get(), "a", 1'000);
    auto huge = SpecialSystemItem::initWithType(SpecialSystemItemType::Unscanned, root.get(), "Unscanned", 10);
    SpecialSystemItem::initWithType(SpecialSystemItemType::Purgeable, root.get(), "Purgeable", 10);
    root->calctotalsize();
    Frame frame(VolumeFolderProtocol::forFolder(root));
    huge->setSize(5'000);  // grown after the totals, as a walk may leave it for a moment
    frame.paint();
    std::vector<LaidSector> laid;
    // Called directly on the model the frame has just used: the oversized item ends the loop
    // before anything is laid, so the fraction used is 0.
    EXPECT_EQ(SectorLayout::appendSpecialChildren(frame.controller.model(), *root, 1, 0.5, 1, laid), 0.0);
    EXPECT_TRUE(laid.empty());  // not even the purgeable item after it
}

TEST(SectorPainter, FramesAndElementsWhileAWalkerChangesTheTree) {
    auto root = rootFolder("/data/Live");
    auto live = folder(root.get(), "live");
    file(live.get(), "seed", 1'000);
    root->calctotalsize();
    Frame frame(VolumeFolderProtocol::forFolder(root));
    TreeLock& lock = root->totalSizeLock();
    std::atomic<bool> stop{false};
    // As a walker links new items: under the tree's lock, totals recomputed, with pauses between
    // as a walk has them. Bounded, so that each recompute stays small under the sanitizers.
    std::thread walker([&] {
        for (int i = 0; !stop.load() && i < 2'000; ++i) {
            {
                // Linking and recomputing happen under one hold of the lock, so a frame, which
                // holds the same lock throughout, cannot see a new file without its totals. Sizes
                // run from 100 to 6'100, so the order by size keeps changing.
                std::lock_guard guard(lock);
                file(live.get(), "f" + std::to_string(i), 100 + i % 7 * 1'000);
                root->calctotalsize();
            }
            // Sleeps after the guard is released; otherwise the painting thread would hardly get
            // the lock.
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
    });
    for (int i = 0; i < 30; ++i) {
        // A frame is laid out again only on request, so without this call the later frames would
        // reuse the first layout and miss the walker's changes.
        frame.controller.UpdateRadialStructureDuringProcessByRoot(root.get());
        frame.paint();
        // An expectation, not an assertion: returning early here would destroy a thread that is
        // still joinable, which terminates the program.
        EXPECT_FALSE(RadialAccessibilityElements(frame.controller).build(nullptr).empty());
    }
    // The flag is set before the join, so the walker ends after its current round instead of
    // running through all 2'000.
    stop = true;
    walker.join();
}
