// The results view: it paints the controller's frame the right way up, hands the pointer over
// in the diagram's coordinates, starts drags or turns the diagram, casts its shadow, and is a
// group of sector elements for assistive technologies; grabs go to build/screenshots.

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QAccessible>
#include <QMimeData>
#include <QMouseEvent>

#include "diagram/views/views_test_support.h"
#include "diagram/utilmod.h"
#include "foundation/dragged_items.h"
#include "testsupport/screenshot.h"

using namespace diagram_test;

TEST(RadialView, PaintsTheFrameUprightAndFlipsThePointer) {
    auto root = rootFolder("/data/Photos");
    auto hidden = file(root.get(), "hidden", 1'000);
    hidden->setHiddenFlag(true);
    file(root.get(), "big", 3'000);
    root->calctotalsize();
    root->sortChildrenBySize(true);

    ShownChart chart({300, 200});
    chart.show(root);
    RadialView& view = chart.view;
    RadialController& controller = chart.controller;
    EXPECT_EQ(view.accessibleName(), "Disk space chart");

    const QImage image = view.grab().toImage();
    EXPECT_TRUE(saveScreenshot(image, "diagram-radial-view"));
    // The hidden file is the last quarter, fraction 0.75 to 1: left of 12 o'clock, in the
    // upper half of the widget.
    const QPointF p = pointAt(controller, 0.875, ringMiddle(controller, 1));
    const QPointF widgetPoint = view.toDiagram(p);
    EXPECT_LT(widgetPoint.y(), 100);
    EXPECT_EQ(image.pixelColor(widgetPoint.toPoint()).rgb(), Utilmod::sharedUtil().cHiddenColor().qColor().rgb());

    // A move over that point points at the hidden file.
    QMouseEvent move(QEvent::MouseMove, widgetPoint, view.mapToGlobal(widgetPoint), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &move);
    EXPECT_EQ(controller.currentPointedSector().m_pItem(), DiagramItem(hidden.get()));
}

namespace {

// A sorted root of a big folder (with a big file) and a file whose name is not UTF-8.
struct Chart : ShownChart {
    ItemRef<FolderSystemItem> root = rootFolder("/data/Chart");

    Chart() {
        auto big = folder(root.get(), "big");
        file(big.get(), "movie", 6'000);
        file(root.get(), "caf\xe9", 4'000);
        root->calctotalsize();
        root->sortChildrenBySize(true);
        show(root);
    }
    void mouse(QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, view.mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(&view, &event);
    }
};

}  // namespace

TEST(RadialView, IsAGroupOfSectorElementsDroppedAtEachRedraw) {
    Chart chart;
    QAccessibleInterface* group = QAccessible::queryAccessibleInterface(&chart.view);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->role(), QAccessible::Grouping);
    EXPECT_EQ(group->text(QAccessible::Name), "Disk space chart");
    ASSERT_EQ(group->childCount(), 6) << "four sectors, the background and the chart";
    const QStringList ids = {"radial.sector.root", "radial.sector.0", "radial.sector.1", "radial.sector.2"};
    const QStringList names = {"Chart", "big", "movie", QString::fromUtf8("caf\xe9")};
    for (int i = 0; i < 4; ++i) {
        QAccessibleInterface* sector = group->child(i);
        ASSERT_NE(sector, nullptr);
        EXPECT_EQ(sector->text(QAccessible::UserText), ids[i]);
        EXPECT_EQ(sector->text(QAccessible::Name), names[i]);
        EXPECT_EQ(sector->role(), QAccessible::Button);
        EXPECT_EQ(sector->parent(), group);
        EXPECT_EQ(group->indexOfChild(sector), i);
    }
    // The file's sector (the left part of ring 1) lies where the screen says.
    const QRect frame = group->child(3)->rect();
    EXPECT_TRUE(frame.contains(chart.view.mapToGlobal(chart.widgetPoint(0.8, 1).toPoint())));

    // The painted parts that are no sector: the background over the view, the chart over its disc.
    QAccessibleInterface* background = group->child(4);
    QAccessibleInterface* disc = group->child(5);
    ASSERT_TRUE(background && disc);
    EXPECT_EQ(background->text(QAccessible::UserText), "radial.background.image");
    EXPECT_EQ(background->role(), QAccessible::Graphic);
    EXPECT_EQ(background->rect(), QRect(chart.view.mapToGlobal(QPoint(0, 0)), chart.view.size()));
    EXPECT_EQ(disc->text(QAccessible::UserText), "radial.chart.view");
    EXPECT_EQ(disc->role(), QAccessible::Chart);
    EXPECT_EQ(disc->parent(), group);
    EXPECT_EQ(group->indexOfChild(disc), 5);
    EXPECT_TRUE(background->rect().contains(disc->rect()));
    // A point on a sector finds the sector, not the disc under it.
    const QPoint onFile = chart.view.mapToGlobal(chart.widgetPoint(0.8, 1).toPoint());
    EXPECT_EQ(group->childAt(onFile.x(), onFile.y()), group->child(3));

    const QAccessible::Id before = chart.view.accessibilityElementId(3);
    chart.controller.setNeedsDisplayRadialViewandSelection();
    EXPECT_EQ(QAccessible::accessibleInterface(before), nullptr);
    EXPECT_EQ(group->childCount(), 6);
    EXPECT_EQ(group->child(3)->text(QAccessible::UserText), "radial.sector.2");
}

TEST(RadialView, ADragOnASectorCarriesItsPathAndOneOnTheCentreRotates) {
    Chart chart;
    std::vector<QByteArray> payloads, texts;
    chart.view.setDragRunner([&](QMimeData* payload, QPointF) {
        payloads.push_back(payload->data(dragged_items::kMimeType));
        texts.push_back(payload->data("text/plain"));
        delete payload;
    });

    const double origin = gAngleOriginRadians;
    const QPointF onFile = chart.widgetPoint(0.8, 1);
    chart.mouse(QEvent::MouseButtonPress, onFile, Qt::LeftButton);
    chart.mouse(QEvent::MouseMove, onFile + QPointF(3, 3), Qt::LeftButton);
    ASSERT_EQ(payloads.size(), 1u);
    EXPECT_EQ(dragged_items::decode(payloads[0]), (std::vector<std::string>{"/data/Chart/caf\xe9"}));
    EXPECT_EQ(texts[0], QByteArray("/data/Chart/caf\xe9"));
    EXPECT_EQ(gAngleOriginRadians, origin);
    chart.mouse(QEvent::MouseButtonRelease, onFile + QPointF(3, 3), Qt::NoButton);

    // From the centre: no drag, the diagram turns; the release changes nothing else.
    const QPointF centre = chart.view.toDiagram(chart.controller.center());
    chart.mouse(QEvent::MouseButtonPress, centre + QPointF(10, 0), Qt::LeftButton);
    chart.mouse(QEvent::MouseMove, centre + QPointF(0, 10), Qt::LeftButton);
    EXPECT_EQ(payloads.size(), 1u);
    EXPECT_NE(gAngleOriginRadians, origin);
    chart.mouse(QEvent::MouseButtonRelease, centre + QPointF(0, 10), Qt::NoButton);
    EXPECT_FALSE(chart.controller.pointer().wasDragging());
    EXPECT_EQ(chart.controller.rootItem()->folderNode(), chart.root.get());

    // With mouse events off nothing happens.
    chart.view.setEnableMouseEvents(false);
    chart.mouse(QEvent::MouseButtonPress, onFile, Qt::LeftButton);
    chart.mouse(QEvent::MouseMove, onFile + QPointF(3, 3), Qt::LeftButton);
    EXPECT_EQ(payloads.size(), 1u);
}

TEST(RadialView, CastsItsShadowOnlyWhenAsked) {
    Chart chart;
    // Just below the circle, in Qt's coordinates.
    const QRectF circle = chart.controller.getCircleBoundRect();
    const QPoint below(static_cast<int>(circle.center().x()), static_cast<int>(chart.view.height() - circle.top() + 4));
    chart.view.setDisplayShadow(false);
    const QColor plain = chart.view.grab().toImage().pixelColor(below);
    chart.view.setDisplayShadow(true);
    const QImage shadowed = chart.view.grab().toImage();
    EXPECT_LT(shadowed.pixelColor(below).lightness(), plain.lightness());
    EXPECT_TRUE(saveScreenshot(shadowed, "diagram-radial-view-shadow"));
}

TEST(RadialView, RepaintsShowTheKeptFrameUntilARedrawIsAskedOrTheLookChanges) {
    Chart chart;
    FileSystemItem* big = chart.root->children()[0];
    const QPoint onBig = chart.widgetPoint(0.3, 1).toPoint();
    const auto colourOnBig = [&] { return chart.view.grab().toImage().pixelColor(onBig).rgb(); };
    const QRgb shown = colourOnBig();
    const QRgb hiddenColour = Utilmod::sharedUtil().cHiddenColor().qColor().rgb();
    ASSERT_NE(shown, hiddenColour);

    // The tree changes; a repaint (the pulse's) shows the frame as it was.
    big->setHiddenFlag(true);
    EXPECT_EQ(colourOnBig(), shown);
    chart.controller.setNeedsDisplayRadialViewandSelection();
    EXPECT_EQ(colourOnBig(), hiddenColour);

    big->setHiddenFlag(false);
    QEvent lookChanged(QEvent::PaletteChange);
    QCoreApplication::sendEvent(&chart.view, &lookChanged);
    EXPECT_EQ(colourOnBig(), shown);
}
