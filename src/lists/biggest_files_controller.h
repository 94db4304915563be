#pragma once

// The list of the biggest files beside the diagram, as the content view of a location, the right
// panel and the main window controller drive it (lists/biggest/ builds it), and
// EmptyBiggestFilesController, the empty list that the content view's own tests put in its
// place. The content view owns it by std::shared_ptr: a running walk keeps what it feeds. Main
// thread only.

#include <functional>
#include <memory>

#include "lists/list_proxy_controller.h"
#include "lists/placeholder_list_view.h"

class BiggestFilesSink;
class DoCollectionController;
class FolderSystemItem;
class ListsRadialController;
class QWidget;
class ScanningInfoObserver;

class BiggestFilesList : public virtual ProxiedList {
public:
    virtual QWidget* view() = 0;
    // The files of the folder's tree (none: an empty list).
    virtual void updateWithItem(FolderSystemItem* folder) = 0;
    virtual bool listIsFirstResponder() const = 0;
    // With the focus the table becomes first responder and selects its first row when none is.
    virtual void makeListActive(bool withFocus) = 0;
    virtual void setScanningState(std::shared_ptr<ScanningInfoObserver> observer) = 0;
    virtual void setCollection(DoCollectionController* collection) = 0;
    // Where the rows' file commands (Show in File Manager, Get Info, Preview, Scan) go.
    virtual void setRadialController(ListsRadialController*) {}
    // What the hidden-item popover's settings button opens.
    virtual void setShowPreferences(std::function<void()>) {}

    // The walk: what it feeds (none for a list that follows nothing), its start with the root
    // the model returned, and its end, finished or cancelled.
    virtual std::shared_ptr<BiggestFilesSink> sink() { return nullptr; }
    virtual void initScannningWithRoot(const ItemRef<FolderSystemItem>&) {}
    virtual void stopScanning() {}
};

class EmptyBiggestFilesController : public BiggestFilesList {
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
