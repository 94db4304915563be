#pragma once

// The preview pane beside a list, as the two-column list and the column browser own it: they
// hand it their selection and read whether it shows anything to lay themselves out. The pane
// lies above this folder (src/preview/pane/), so owners get it from a factory that whoever
// makes them passes in. Main thread only.

#include <functional>
#include <memory>
#include <vector>

#include "scan/tree/file_system_item.h"

class DoCollectionController;
class GoToFolderHandler;
class QWidget;
class FileMenuDiagramActions;
class ScanningStateSource;

class PreviewPane {
public:
    virtual ~PreviewPane() = default;

    // The pane's view; its owner puts it beside the list.
    virtual QWidget* view() = 0;
    // The selection, in the owner's order; an empty list clears (and hides) the pane. The same
    // items in the same order change nothing.
    virtual void configureWithItems(const std::vector<ItemRef<FileSystemItem>>& items, bool animated) = 0;
    virtual bool hasItems() const = 0;
    // Shows the items again; with the check, only when their total size changed.
    virtual void reloadContent(bool skipIfTotalSizeUnchanged) = 0;

    // Links the pane does not own.
    virtual void setGoToFolderHandler(const std::shared_ptr<GoToFolderHandler>& handler) = 0;
    virtual void setRadialController(FileMenuDiagramActions* controller) = 0;
    virtual void setCollection(DoCollectionController* collection) = 0;
    virtual void setScanningState(const std::shared_ptr<ScanningStateSource>& state) = 0;
};

using PreviewPaneFactory = std::function<std::unique_ptr<PreviewPane>()>;
