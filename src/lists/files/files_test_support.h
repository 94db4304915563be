/*
 * Stands in for what surrounds a files list, so that a test can drive the list and then compare
 * plain values. The preview double logs the names of each configuration and keeps the items of the
 * latest, while the diagram double answers from a flag the test sets. The picture helper renders a
 * view into an image at double resolution and fails the test when saving fails.
 */
#pragma once

// For the files list's tests: a preview pane that records what it is shown, a diagram that can
// say its root is being scanned, a small tree, and the list's pictures.

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QWidget>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lists/outline/outline_list_test_support.h"
#include "design_tokens/figma_color.h"
#include "lists/preview_pane.h"
#include "testsupport/screenshot.h"

namespace filestest {

using namespace outlinetest;

class RecordingPreview : public PreviewPane {
public:
    QWidget* view() override { return &view_; }
    // Adds one entry per call, an empty one for an empty list, so a test can count the calls as
    // well as read them. `hasItems` follows the latest call alone.
    void configureWithItems(const std::vector<ItemRef<FileSystemItem>>& items, bool) override {
        std::vector<std::string> names;
        for (const auto& item : items) names.push_back(item->name());
        shown.push_back(names);
        items_ = items;
    }
    bool hasItems() const override { return !items_.empty(); }
    void reloadContent(bool) override {}
    void setGoToFolderHandler(const std::shared_ptr<GoToFolderHandler>& handler) override { goToFolderHandler = handler; }
    void setRadialController(FileMenuDiagramActions* controller) override { radialController = controller; }
    void setCollection(DoCollectionController* value) override { collection = value; }
    void setScanningState(const std::shared_ptr<ScanningStateSource>&) override {}

    std::vector<std::vector<std::string>> shown;
    std::shared_ptr<GoToFolderHandler> goToFolderHandler;
    FileMenuDiagramActions* radialController = nullptr;
    DoCollectionController* collection = nullptr;

private:
    QWidget view_;
    std::vector<ItemRef<FileSystemItem>> items_;
};

class ScanningRootDiagram : public RecordingDiagram {
public:
    bool isSelectedScanningRoot() const override { return scanningRoot; }
    bool scanningRoot = false;
};

inline std::vector<std::string> namesOf(const std::vector<ItemRef<FileSystemItem>>& items) {
    std::vector<std::string> names;
    for (const auto& item : items) names.push_back(item->name());
    return names;
}

// Writes the list's area, on the sidebar's backdrop, as screenshots/lists/NAME SUFFIX.
inline void saveArea(QWidget* view, const QString& name, const char* suffix) {
    // Pending layout and paint events run first, or the picture could show the state before them.
    QApplication::processEvents();
    QImage image(view->size() * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    image.fill(FigmaColor::varCentalsidebarBg.color().qColor());
    QPainter painter(&image);
    // With `DrawChildren` alone the view's own background is left out and the backdrop filled
    // above shows through.
    view->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    // The painter must let go of the image before the image is saved.
    painter.end();
    EXPECT_TRUE(saveScreenshot(image, QStringLiteral("lists/") + name, suffix));
}

}  // namespace filestest
