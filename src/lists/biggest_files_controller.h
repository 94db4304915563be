#pragma once

// The list of the biggest files beside the diagram, as the content view of a location and the
// right panel drive it, and EmptyBiggestFilesController, the empty list that stands in until the
// list is built. Main thread only.

#include <memory>

#include "lists/list_proxy_controller.h"
#include "lists/placeholder_list_view.h"

class DoCollectionController;
class FolderSystemItem;
class QWidget;
class ScanningInfoObserver;

class BiggestFilesController : public ProxiedList {
public:
    virtual QWidget* view() = 0;
    // The files of the folder's tree (none: an empty list).
    virtual void updateWithItem(FolderSystemItem* folder) = 0;
    virtual bool listIsFirstResponder() const = 0;
    // With the focus the table becomes first responder and selects its first row when none is.
    virtual void makeListActive(bool withFocus) = 0;
    virtual void setScanningState(std::shared_ptr<ScanningInfoObserver> observer) = 0;
    virtual void setCollection(DoCollectionController* collection) = 0;
};

class EmptyBiggestFilesController : public BiggestFilesController {
public:
    QWidget* view() override { return list_.view(); }
    void updateWithItem(FolderSystemItem* folder) override {
        folder_ = folder;
        ++updates_;
    }
    bool listIsFirstResponder() const override { return false; }
    void makeListActive(bool) override {}
    void setScanningState(std::shared_ptr<ScanningInfoObserver> observer) override { scanningState_ = std::move(observer); }
    void setCollection(DoCollectionController* collection) override { collection_ = collection; }
    bool canPerformMainMenuAction(MainMenuActionType, QAction*) override { return false; }
    void performMainMenuAction(MainMenuActionType) override {}
    void reloadWithSaveSelection(bool) override {}

    FolderSystemItem* folder() const { return folder_; }
    int updates() const { return updates_; }
    const std::shared_ptr<ScanningInfoObserver>& scanningState() const { return scanningState_; }
    DoCollectionController* collection() const { return collection_; }

private:
    PlaceholderListView list_;
    FolderSystemItem* folder_ = nullptr;
    int updates_ = 0;
    std::shared_ptr<ScanningInfoObserver> scanningState_;
    DoCollectionController* collection_ = nullptr;
};
