// The drill's frames: at p = 0 the morphing sectors lie where the current diagram draws them, at
// p = 1 where the drilling root's own diagram will; the frame half-way is pictured, light and
// dark, in build/screenshots.

#include "diagram/views/drill_painter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <algorithm>

#include "diagram/diagram_test_support.h"
#include "diagram/views/views_test_support.h"
#include "foundation/appearance.h"
#include "testsupport/screenshot.h"

namespace {

using namespace diagram_test;
using Drawn = SectorPainter::Drawn;

// /data/Fixture: big (movie, clips with two files), docs, a loose file.
struct Fixture {
    // Members are initialised in the order declared, and each folder needs its parent's pointer,
    // so a parent has to stand above its children.
    ItemRef<FolderSystemItem> root = rootFolder("/data/Fixture");
    ItemRef<FolderSystemItem> big = folder(root.get(), "big");
    ItemRef<FolderSystemItem> clips = folder(big.get(), "clips");
    ItemRef<FolderSystemItem> docs = folder(root.get(), "docs");
    Fixture() {
        file(big.get(), "movie", 40'000);
        file(clips.get(), "one", 8'000);
        file(clips.get(), "two", 4'000);
        file(docs.get(), "letter", 9'000);
        file(docs.get(), "notes", 3'000);
        file(root.get(), "loose", 6'000);
        // The totals are computed before the sort that orders by size. The files add up to 70,000,
        // of which 52,000 lie under big.
        root->calctotalsize();
        root->sortChildrenBySize(true);
    }
};

// The controller is given the addresses of shell and view, so it is declared after them and
// destroyed before them.
struct DrillFrame {
    FakeShell shell;
    FakeViewPort view;
    RadialController controller;
    std::shared_ptr<ManualAnimationClock> clock = std::make_shared<ManualAnimationClock>();
    QImage image;
    std::vector<Drawn> outer, morph;

    DrillFrame() {
        view.viewBounds = QRectF(0, 0, 400, 400);
        controller.setTreeController(&shell);
        controller.setViewPort(&view);
        controller.animations().setAnimationClock(clock);
    }
    // Paints one frame and replaces both logs. With `drilling` false it draws the plain diagram,
    // and `morph` stays empty. The DrillPainter is made anew for each frame because it copies the
    // drill state, progress included, when constructed.
    void paint(bool drilling = true) {
        outer.clear();
        morph.clear();
        image = QImage(400, 400, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        SectorPainter sectors(controller, painter, 400);
        sectors.recordInto(&outer);
        if (!drilling) return sectors.DrawRadialSructure(view.viewBounds);
        DrillPainter drill(controller, painter, 400, sectors);
        drill.recordInto(&morph);
        drill.drawDrillAnimation(view.viewBounds);
    }
};

// Starts and shares come from different divisions and interpolations in the two layouts, so they
// are compared within 1e-9; ring and flag must match exactly.
bool sameSector(const Drawn& a, const Drawn& b) {
    return a.ring == b.ring && std::abs(a.start - b.start) < 1e-9 && std::abs(a.share - b.share) < 1e-9 && a.flag == b.flag;
}

bool contains(const std::vector<Drawn>& log, const Drawn& sector) {
    return std::any_of(log.begin(), log.end(), [&](const Drawn& d) { return sameSector(d, sector); });
}

TEST(DrillPainter, FramesStartInOneLayoutAndEndInTheOther) {
    Fixture f;
    // Where the drilling root's own diagram draws its children.
    DrillFrame inner;
    // A second controller with big as its plain root gives the reference for the end of the drill.
    inner.controller.setRoot(VolumeFolderProtocol::forFolder(f.big));
    inner.paint(false);
    ASSERT_FALSE(inner.outer.empty());

    DrillFrame d;
    d.controller.setRoot(VolumeFolderProtocol::forFolder(f.root));
    d.controller.startDrillInAnimation(f.big.get());
    // Morphing rings are counted from big and the outer diagram's from the fixture's root; adding
    // k turns the first into the second.
    const int k = d.controller.animations().drillState().rootSubLevel;
    d.controller.animations().updateDrillAnimationValue(0);
    d.paint();
    ASSERT_FALSE(d.morph.empty());
    // Checked in one direction, since the outer diagram also holds sectors outside big, such as
    // docs.
    for (const Drawn& m : d.morph) {
        EXPECT_TRUE(contains(d.outer, {m.ring + k, m.start, m.share, m.flag})) << m.ring << " " << m.start;
    }
    d.controller.animations().updateDrillAnimationValue(1);
    d.paint();
    // At the end the two diagrams should be the same, so the equal count joins the containment
    // check: a sector missing from the morph would fail here.
    ASSERT_EQ(d.morph.size(), inner.outer.size());
    for (const Drawn& m : d.morph) EXPECT_TRUE(contains(inner.outer, m)) << m.ring << " " << m.start;
}

TEST(DrillPainter, DrillOutMorphsBackIntoTheSector) {
    Fixture f;
    DrillFrame d;
    d.controller.setRoot(VolumeFolderProtocol::forFolder(f.big));
    d.controller.startDrillOutAnimation(f.root.get());
    // 2 is the drill out; the painter takes 1 for a drill in and treats other values as out.
    ASSERT_EQ(d.controller.animations().drillState().animating, 2);
    const int k = d.controller.animations().drillState().rootSubLevel;
    // For a drill out, progress 1 is the ancestor's layout, so this comparison needs the ring
    // offset that the drill in needed at progress 0.
    d.controller.animations().updateDrillAnimationValue(1);
    d.paint();
    ASSERT_FALSE(d.morph.empty());
    // At its end every morphing sector lies on the ancestor's diagram.
    for (const Drawn& m : d.morph) EXPECT_TRUE(contains(d.outer, {m.ring + k, m.start, m.share, m.flag})) << m.ring;
}

TEST(DrillPainter, HalfWayFramePicture) {
    for (auto [appearance, suffix] : kScreenshotLooks) {
        // Declared first in the loop body, so the appearance is in force while the chart is built,
        // grabbed and destroyed.
        ScopedCurrentAppearance current(appearance);
        Fixture f;
        ShownChart chart(QSize(400, 400));
        chart.controller.animations().setAnimationClock(std::make_shared<ManualAnimationClock>());
        chart.show(f.root);
        // Grabbed before the drill starts, so that a view which went on showing its earlier frame
        // would fail the comparison below.
        const QImage before = chart.view.grab().toImage();
        chart.controller.startDrillInAnimation(f.big.get());
        chart.controller.animations().updateDrillAnimationValue(0.5);
        const QImage half = chart.view.grab().toImage();
        // The frame is a drill's, not the diagram's kept frame.
        EXPECT_NE(half, before);
        EXPECT_TRUE(saveScreenshot(half, QStringLiteral("diagram/drill-half-way"), suffix));
        // The animation is released while its chart still exists, before the next look builds
        // another.
        chart.controller.animations().releaseRDAnimation();
    }
}

}  // namespace
