#pragma once

// The main window controller as the collection panel sees it: the scan it starts and stops, the
// content container its review sheet slides over, the scanned trees and folder lists it updates
// after an action, and the preview. The window hands in its controller through this. Main thread
// only, except the two tree updates, which run wherever an action's completion is handled.

#include <string>
#include <vector>

#include "scan/tree/cut_items.h"
#include "scan/tree/file_system_item.h"

class MainContentContainer;

class CollectionWindow {
public:
    using Items = std::vector<ItemRef<FileSystemItem>>;

    virtual ~CollectionWindow() = default;
    virtual void startAction() = 0;
    virtual void stopAction() = 0;
    // None before the window is loaded.
    virtual MainContentContainer* contentView() const = 0;
    // Every scanned tree, the favourites and the recents drop the paths; the tree items taken
    // out are appended. Whether anything changed.
    virtual bool updateAllAfterRemovingFiles(const std::vector<std::string>& paths, Items& resItems) = 0;
    // The trees under the folder take the new files; the items made are appended.
    virtual bool updateAllAfterCreatingFiles(const std::vector<CopiedFileItem>& files, const std::string& toFolder,
                                             Items& resItems) = 0;
    virtual void setFileItemByPath(const std::string& path) = 0;
    virtual bool isPreviewPanelVisible() const = 0;
    virtual void showPreviewPanel() = 0;
};
