#pragma once

// The biggest files of a scanned tree, shown as a files list beside its preview.
//
// - While a walk runs, the walk feeds it (it is the walk's BiggestFilesSink): the flushes offer
//   new files and grown packages, and the list keeps the 100 biggest of the walk's root, in
//   descending order of total size, the first kept ahead among equals. Offers come from the
//   flushes on the main thread under the root's tree lock; the collector takes no lock.
// - The live list is one shared object: while the walk's root is shown, the files list reads the
//   very list the walk fills, so new entries appear at the next refresh. Refreshes are coalesced
//   to one per turn of the main run loop, and none is asked while the list is out of the window.
// - For any other folder, and for the walk's root once the walk is over, the list is collected
//   from the tree afresh when the content view points the list at the folder.
// - An offer of a node outside the walk's root is refused: a superseded walk still flushing must
//   not fill the list of the next one.
// - Lives in a std::shared_ptr (make it with `create`): the content view owns it, a running walk
//   keeps it until its end, and the deferred refresh holds it weakly. The list's view goes with
//   the content view; a collector outliving it only collects. Main thread only.

#include <cstdint>
#include <memory>

#include "lists/biggest_files_controller.h"
#include "lists/files/two_columns_controller.h"
#include "scan/tree/folder_system_item.h"
#include "scan/walk/biggest_files_sink.h"

class BiggestFilesController final : public TwoColumnsControllerPresenter,
                                     public BiggestFilesList,
                                     public BiggestFilesSink,
                                     public std::enable_shared_from_this<BiggestFilesController> {
    struct Private {};

public:
    static std::shared_ptr<BiggestFilesController> create(
        const PreviewPaneFactory& previewFactory, MenuState::FolderTest isFolder = MenuState::timeLimitedFolderTest());
    BiggestFilesController(Private, const PreviewPaneFactory& previewFactory, MenuState::FolderTest isFolder);
    ~BiggestFilesController() override;

    // Held weakly; handed on to the list.
    FilesListViewControllerDelegate* delegate() const { return delegate_; }
    void setDelegate(FilesListViewControllerDelegate* delegate);
    const std::shared_ptr<BiggestFilesArray>& scanningFiles() const { return scanningFiles_; }
    // A refresh of the live list is scheduled and has not run yet.
    bool isWaitingForUpdate() const { return m_bWaitUpdate; }
    const ItemRef<FolderSystemItem>& scanningRoot() const { return scanningRoot_; }
    const ItemRef<FolderSystemItem>& displayRoot() const { return displayRoot_; }
    // The list's resize separator: drawn and draggable, or neither.
    bool columnResizingEnabled() const;
    void setColumnResizingEnabled(bool enabled);

    // ---- the walk ----
    void initScannningWithRoot(const ItemRef<FolderSystemItem>& root) override;
    void stopScanning() override;
    std::int64_t getPorogforScan() override;
    bool tryAddtoScanArray(FileSystemItem* item, bool bCheckforExist) override;
    void tryUpdateTableByScanning() override;
    void doUpdateTableByScanning();
    std::shared_ptr<BiggestFilesSink> sink() override { return shared_from_this(); }

    // ---- the display ----
    // Points the list at the folder (none: no folder).
    void updateWithItem(FolderSystemItem* folder) override;
    void showFiles(std::shared_ptr<const BiggestFilesArray> files, bool keepSelection);
    void reloadList(bool keepSelection) override;
    void resetScanning();
    void resetDisplay();
    // The top list of the folder's tree, collected afresh.
    static std::shared_ptr<BiggestFilesArray> collectBiggestFiles(FolderSystemItem& folder);

    // ---- what the content view asks ----
    QWidget* view() override { return TwoColumnsControllerPresenter::view(); }
    bool listIsFirstResponder() const override { return isListFirstResponder(); }
    void makeListActive(bool withFocus) override { activateList(withFocus); }
    void setScanningState(std::shared_ptr<ScanningInfoObserver> observer) override;
    void setCollection(DoCollectionController* collection) override {
        TwoColumnsControllerPresenter::setCollection(collection);
    }
    void setRadialController(ListsRadialController* controller) override {
        TwoColumnsControllerPresenter::setRadialController(controller);
    }
    void setShowPreferences(std::function<void()> show) override {
        TwoColumnsControllerPresenter::setShowPreferences(std::move(show));
    }
    void setListResizeEnabled(bool enabled) override { setColumnResizingEnabled(enabled); }

    void listSelectionDidChange() override;

private:
    bool isInWalk(const FileSystemItem& item) const;

    FilesListViewControllerDelegate* delegate_ = nullptr;
    std::shared_ptr<BiggestFilesArray> scanningFiles_ = std::make_shared<BiggestFilesArray>();
    bool m_bWaitUpdate = false;
    ItemRef<FolderSystemItem> scanningRoot_;
    ItemRef<FolderSystemItem> displayRoot_;
};
