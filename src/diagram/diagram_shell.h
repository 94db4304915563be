#pragma once

// What the diagram controller asks of the objects around it. The main window (src/app/)
// implements DiagramShell, the lists implement DiagramListController (declared with them), and the diagram's own
// views (DiagramViewPort, DiagramHintPanel) come with the chart; tests use fakes.
//
// All calls run on the main thread. Points and rectangles of the view are in the diagram's
// coordinates, y growing upwards from the bottom edge; screen points are Qt's global ones.

#include <QIcon>
#include <QObject>
#include <QPointF>
#include <QRectF>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lists/lists_radial_controller.h"
#include "scan/tree/file_system_item.h"

class FolderSystemItem;
class VolumeState;

// The folder outline: the scan refresh tells it to follow the tree; the hint counts the items
// of a folder that is not scanned.
class DiagramOutlineList : public DiagramListController {
public:
    // `item` is the diagram's folder node, or none while its root is a location.
    virtual void updateDuringTheScanWithItem(FolderSystemItem* item) = 0;
    virtual std::int64_t countOfUnscannedFiles() const = 0;
    virtual std::int64_t countOfUnscannedFolders() const = 0;
};

// The main window controller, its right-panel presenter, the collection and the preferences.
class DiagramShell {
public:
    virtual ~DiagramShell() = default;
    // The path of the location being scanned, none without a scan.
    virtual std::optional<std::string> getProcessingVol() const = 0;
    // The right panel takes the diagram's root (none when the root is not a folder node) with
    // its browse state.
    virtual void setRootForLists(FolderSystemItem* root, std::shared_ptr<VolumeState> stateObject) = 0;
    virtual bool isDiagramCollapsed() const = 0;
    virtual DiagramOutlineList* outlineListController() const = 0;
    // The collection's review window is shown.
    virtual bool isReviewWindowVisible() const = 0;
    // The collection refreshes its state after the root changed.
    virtual void updateCollectionState() = 0;
    virtual bool isPreferencesWindowVisible() const = 0;

    // The scans and the sidebar's locations.
    virtual void selectVolumeByName(const std::string& path) = 0;
    virtual void stopAction() = 0;
    // Starts scanning the location selected in the sidebar.
    virtual void startAction() = 0;
    virtual void doScanFolder(const std::string& path) = 0;
    // The favourite folders.
    virtual void addToFavoriteFolderWithPath(const std::string& path) = 0;
    virtual bool isFolderAtPathInFavorite(const std::string& path) const = 0;
    virtual void removeFolderFromFavoriteWithPath(const std::string& path) = 0;
    // The preview panel: what it is to show, then shown or closed. The main window controller
    // answers with the real panel (it is the panel's controller); a shell without one shows none.
    virtual void setFileItems(const std::vector<ItemRef<FileSystemItem>>& items, const std::vector<std::string>& paths) {}
    virtual bool isPreviewPanelVisible() const { return false; }
    virtual void showPreviewPanel() {}
    virtual void closePreviewPanel() {}
    // The collection learns that an item is being dragged out of the diagram.
    virtual void setIsDragging(bool dragging) {}
    // Tells the user that the folder at `path` does not answer.
    virtual void showFolderDoesNotAnswer(const std::string& path) {}
    // The collection marked or dropped the items at the paths: every scanned tree follows.
    virtual void updateAddedItemsToCollection(const std::vector<std::string>& paths) {}
    virtual void updateRemovedItemsInCollection(const std::vector<std::string>& paths) {}
};

// The hint panel beside the pointer.
class DiagramHintPanel {
public:
    virtual ~DiagramHintPanel() = default;
    // `taggedName` is markup-safe tagged text (names are escaped); the rest is plain text.
    virtual void setPathText(const std::string& taggedName, const std::string& size,
                             const std::optional<std::string>& fullPath, const std::string& sizeCaption) = 0;
    virtual void setFrameTopLeftPoint(QPointF screenPoint, double distance) = 0;
    virtual void showPanel() = 0;
    virtual void hidePanel() = 0;
};

// The results view, its selection layer and the window around them.
class DiagramViewPort {
public:
    virtual ~DiagramViewPort() = default;
    virtual QRectF bounds() const = 0;
    // The pointer in view coordinates, none while the view has no window.
    virtual std::optional<QPointF> mouseLocationInView() const = 0;
    virtual QPointF convertToScreen(QPointF viewPoint) const = 0;
    // The controller's view or one of its ancestors is hidden.
    virtual bool isHiddenOrHasHiddenAncestor() const = 0;
    virtual bool isWindowKey() const = 0;
    // Drops the accessibility elements and marks the chart for redrawing.
    virtual void setNeedsDisplay() = 0;
    // Redraws the hover and selection layer; `hideSelection` hides it until the next update.
    virtual void updateSelection() = 0;
    virtual void hideSelection() = 0;
    virtual void setShowsShadow(bool shows) = 0;
    // The scanning pulse and the panels shown while the shown location is scanned.
    virtual void setScanning(bool scanning) = 0;
    // The hint panel, none while the view has no window.
    virtual DiagramHintPanel* panelController() = 0;
    // Starts a drag of `entries` from the view point, showing `icon`; whether it started (the
    // payload was written). Views without drags start none.
    virtual bool startItemDrag(const std::vector<std::string>& entries, QPointF viewPoint, const QIcon& icon) {
        return false;
    }
    // The scanning pulse of the overlay, and whether the overlay is hidden.
    virtual void startPulse() {}
    virtual void stopPulse() {}
    virtual bool isAnimationViewHidden() const { return true; }
    // Holds the view's screen updates while one animation value is applied.
    virtual void setUpdatesSuspended(bool suspended) {}
    // Holds off the mouse and keys of the view's window (the cut animation).
    virtual void setWindowInputBlocked(bool blocked) {}
    // What the file manager and clipboard calls are made in (the view's window); none without one.
    virtual const QObject* windowObject() const { return nullptr; }
};
