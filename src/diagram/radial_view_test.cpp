// The results view: it paints the controller's frame the right way up and hands the pointer
// over in the diagram's coordinates; a grab of it is written to build/screenshots.

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QMouseEvent>

#include "diagram/diagram_test_support.h"
#include "diagram/radial_view.h"
#include "diagram/utilmod.h"

using namespace diagram_test;

TEST(RadialView, PaintsTheFrameUprightAndFlipsThePointer) {
    auto root = rootFolder("/data/Photos");
    auto hidden = file(root.get(), "hidden", 1'000);
    hidden->setHiddenFlag(true);
    file(root.get(), "big", 3'000);
    root->calctotalsize();
    root->sortChildrenBySize(true);

    FakeShell shell;
    RadialView view;
    view.resize(300, 200);
    view.show();
    RadialController controller;
    view.setController(&controller);
    controller.setTreeController(&shell);
    controller.setViewPort(&view);
    controller.setRoot(VolumeFolderProtocol::forFolder(root));
    EXPECT_EQ(view.accessibleName(), "Disk space chart");

    const QImage image = view.grab().toImage();
    QDir().mkpath("screenshots");
    EXPECT_TRUE(image.save("screenshots/diagram-radial-view.png"));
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
