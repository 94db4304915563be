#pragma once

// The column browser of folder outlines beside the diagram, as the content view of a location
// and the right panel drive it (lists/browser/ builds it), and EmptyOutlineRootBrowser, the
// empty list that the content view's own tests put in its place. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "lists/list_proxy_controller.h"
#include "lists/placeholder_list_view.h"
#include "lists/volume_state_object.h"

class DoCollectionController;
class FileSystemItem;
class FolderSystemItem;
class GoToFolderHandler;
class ListsRadialController;
class QWidget;
class ScanningInfoObserver;

class OutlineRootBrowser : public ProxiedBrowser {
public:
    virtual QWidget* view() = 0;
    // Puts the browser's view into the container, filling it.
    virtual void addTo(QWidget* container) = 0;
    virtual void removeFromContainer() = 0;
    virtual bool isVisible() const = 0;
    virtual bool isFirstResponder() const = 0;
    // The columns show the diagram's root (none when it is not a folder node) with the
    // location's browse state.
    virtual void setWithRoot(FolderSystemItem* root, std::shared_ptr<VolumeStateObject> stateObject) = 0;
    virtual void showWithItem(FileSystemItem* item) = 0;
    virtual void restoreActiveColumnWithMakeActive(bool makeActive) = 0;
    virtual void makeActive() = 0;
    // Makes the outline active with nothing selected in the column of the folder at the path.
    virtual void makeActiveAndDeselectAllFor(const std::string& path) {}
    virtual void setScanningState(std::shared_ptr<ScanningInfoObserver> observer) = 0;
    virtual void setCollection(DoCollectionController* collection) = 0;
    // The diagram beside it, which follows the selection, and its drills in and out to a folder,
    // which follow the active column.
    using FolderDrill = std::function<void(FolderSystemItem* folder)>;
    virtual void setRadialController(ListsRadialController*) {}
    virtual void setDiagramDrills(FolderDrill /*in*/, FolderDrill /*out*/) {}
    // Where a folder row's open request goes.
    virtual void setGoToFolderHandler(const std::shared_ptr<GoToFolderHandler>&) {}
    // What the hidden-item popover's settings button opens.
    virtual void setShowPreferences(std::function<void()>) {}

    // What the diagram asks of it during a scan.
    bool isViewInWindow() const override = 0;
    virtual void updateDuringTheScanWithItem(FolderSystemItem* item) = 0;
    // While the shown location is being scanned, what the rows of its top folder's column add
    // up to as they stand; none otherwise. `rowsRefreshed` runs after each of the scan's updates.
    virtual std::optional<std::int64_t> scannedRowsTotal() const { return std::nullopt; }
    virtual void setRowsRefreshedDuringScan(std::function<void()> /*rowsRefreshed*/) {}
    virtual std::int64_t countOfUnscannedFiles() const = 0;
    virtual std::int64_t countOfUnscannedFolders() const = 0;
};

class EmptyOutlineRootBrowser : public OutlineRootBrowser {
public:
    QWidget* view() override { return list_.view(); }
    void addTo(QWidget* container) override { list_.addTo(container); }
    void removeFromContainer() override { list_.removeFromContainer(); }
    bool isVisible() const override { return list_.view() && list_.view()->isVisible(); }
    bool isFirstResponder() const override { return false; }
    void setWithRoot(FolderSystemItem* root, std::shared_ptr<VolumeStateObject> stateObject) override {
        root_ = root;
        stateObject_ = std::move(stateObject);
    }
    void showWithItem(FileSystemItem*) override {}
    void restoreActiveColumnWithMakeActive(bool) override {}
    void makeActive() override { ++activations_; }
    void setScanningState(std::shared_ptr<ScanningInfoObserver> observer) override { scanningState_ = std::move(observer); }
    void setCollection(DoCollectionController* collection) override { collection_ = collection; }
    bool isViewInWindow() const override { return list_.view() && list_.view()->window() != list_.view(); }
    void updateDuringTheScanWithItem(FolderSystemItem*) override {}
    std::int64_t countOfUnscannedFiles() const override { return 0; }
    std::int64_t countOfUnscannedFolders() const override { return 0; }
    bool canPerformMainMenuAction(MainMenuActionType, QAction*) override { return false; }
    void performMainMenuAction(MainMenuActionType) override {}
    void reloadWithSaveSelection(bool) override {}

    FolderSystemItem* root() const { return root_; }
    const std::shared_ptr<VolumeStateObject>& stateObject() const { return stateObject_; }
    const std::shared_ptr<ScanningInfoObserver>& scanningState() const { return scanningState_; }
    DoCollectionController* collection() const { return collection_; }
    int activations() const { return activations_; }

private:
    PlaceholderListView list_;
    FolderSystemItem* root_ = nullptr;
    std::shared_ptr<VolumeStateObject> stateObject_;
    std::shared_ptr<ScanningInfoObserver> scanningState_;
    DoCollectionController* collection_ = nullptr;
    int activations_ = 0;
};
