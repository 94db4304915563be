// The diagram's context menu on the results view: a secondary click opens it for the sector under
// the click, and the picture of it open over a sunburst (the chart and the menu have one look).

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>

#include "collection/collection_test_support.h"
#include "diagram/views/views_test_support.h"
#include "testsupport/screenshot.h"

using namespace diagram_test;

namespace {

// A home folder of a few sized folders and files, shown below its top so that every entry has
// its say.
struct Home : ShownChart {
    collectiontest::FreshDefaults defaults;
    ItemRef<FolderSystemItem> top = rootFolder("/home");
    ItemRef<FolderSystemItem> root = folder(top.get(), "ada");
    ItemRef<FolderSystemItem> photos = folder(root.get(), "Photos 2026");

    Home() : ShownChart({420, 420}) {
        file(photos.get(), "beach.raw", 4'200'000'000);
        file(photos.get(), "city.raw", 1'900'000'000);
        const auto videos = folder(root.get(), "Videos & clips");
        file(videos.get(), "trip.mov", 2'600'000'000);
        file(root.get(), "Archive.zip", 1'100'000'000);
        file(root.get(), "notes <old>.txt", 300'000'000);
        top->calctotalsize();
        top->sortChildrenBySize(true);
        show(root);
    }
    void rightClick(QPointF widgetPoint) {
        QContextMenuEvent event(QContextMenuEvent::Mouse, widgetPoint.toPoint(), view.mapToGlobal(widgetPoint.toPoint()));
        QCoreApplication::sendEvent(&view, &event);
    }
};

}  // namespace

TEST(RadialViewMenu, ASecondaryClickOpensTheMenuForTheSectorUnderIt) {
    Home home;
    QMenu* menu = home.controller.menuController().menu();
    home.rightClick(home.view.toDiagram(home.controller.center()));
    ASSERT_TRUE(menu->isVisible());
    // Over the centre disc: the root is the object, so "Go to Folder" is not offered.
    EXPECT_FALSE(home.controller.menuController().action(DiagramMenuEntry::goToFolder)->isVisible());
    EXPECT_TRUE(home.controller.menuController().action(DiagramMenuEntry::goToParent)->isVisible());
    menu->hide();

    home.rightClick(home.widgetPoint(0.2, 1));
    ASSERT_TRUE(menu->isVisible());
    EXPECT_EQ(home.controller.currentPointedSector().m_pItem(), DiagramItem(ItemRef<FileSystemItem>(home.photos)));
    EXPECT_TRUE(home.controller.menuController().action(DiagramMenuEntry::goToFolder)->isEnabled());
    menu->hide();
}

TEST(RadialViewMenu, Screenshot) {
    Home home;
    QMenu* menu = home.controller.menuController().menu();
    const QPointF at = home.widgetPoint(0.2, 1);
    home.rightClick(at);
    ASSERT_TRUE(menu->isVisible());
    menu->adjustSize();
    QApplication::processEvents();
    // The view, with the menu where it opened, on one picture with a margin around both.
    constexpr int kMargin = 8;
    const QPixmap chart = home.view.grab();
    const QPixmap opened = menu->grab();
    const QSizeF menuSize = opened.deviceIndependentSize();
    const QSize size(int(std::max<double>(home.view.width(), at.x() + menuSize.width())) + 2 * kMargin,
                     int(std::max<double>(home.view.height(), at.y() + menuSize.height())) + 2 * kMargin);
    QImage image(size * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    image.fill(QColor(246, 246, 246));
    QPainter painter(&image);
    painter.drawPixmap(QPoint(kMargin, kMargin), chart);
    painter.drawPixmap(at.toPoint() + QPoint(kMargin, kMargin), opened);
    painter.end();
    EXPECT_TRUE(saveScreenshot(image, QStringLiteral("diagram/diagram-context-menu")));
    menu->hide();
}
