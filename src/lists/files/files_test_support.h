#pragma once

// For the files list's tests: a preview pane that records what it is shown, a diagram that can
// say its root is being scanned, and a small tree.

#include <QWidget>

#include <string>
#include <vector>

#include "lists/outline/outline_list_test_support.h"
#include "lists/preview_pane.h"

namespace filestest {

using namespace outlinetest;

class RecordingPreview : public PreviewPane {
public:
    QWidget* view() override { return &view_; }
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

}  // namespace filestest
