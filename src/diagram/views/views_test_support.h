#pragma once

// The results view shown with its controller and a fake shell, for the views' tests.

#include <QSize>

#include <memory>

#include "diagram/diagram_test_support.h"
#include "diagram/views/radial_view.h"

namespace diagram_test {

struct ShownChart {
    FakeShell shell;
    RadialView view;
    RadialController controller;

    explicit ShownChart(QSize size = {300, 300}) {
        view.resize(size);
        view.show();
        view.setController(&controller);
        controller.setTreeController(&shell);
        controller.setViewPort(&view);
    }
    void show(std::shared_ptr<VolumeFolderProtocol> root) { controller.setRoot(std::move(root)); }
    void show(const ItemRef<FolderSystemItem>& root) { show(VolumeFolderProtocol::forFolder(root)); }
    // The widget point at fraction k in the middle of ring `ring`.
    QPointF widgetPoint(double k, int ring) const {
        return view.toDiagram(pointAt(controller, k, ringMiddle(controller, ring)));
    }
};

}  // namespace diagram_test
