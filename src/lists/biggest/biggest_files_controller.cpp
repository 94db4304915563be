/*
 * Keeps two roots, the folder being walked and the folder on display, and compares them to decide
 * what the list reads. When they are the same, the list is handed the array the walk is filling
 * and needs only a reload; otherwise it gets an array collected from the folder's tree. Offers
 * pass a check against the walk's root before they reach the array, and a flag holds back further
 * refreshes while one is queued.
 */
#include "lists/biggest/biggest_files_controller.h"

#include <utility>

#include "lists/files/files_list_view_controller.h"
#include "lists/list_proxy_controller.h"
#include "platform/dispatch.h"
#include "scan/locations/scanning_info_observer.h"
#include "widgets/views/resize_separators.h"

std::shared_ptr<BiggestFilesController> BiggestFilesController::create(const PreviewPaneFactory& previewFactory,
                                                                       MenuState::FolderTest isFolder) {
    // The Private tag keeps outside code from constructing one directly, so each object has the
    // shared owner that weak_from_this and shared_from_this rely on.
    return std::make_shared<BiggestFilesController>(Private{}, previewFactory, std::move(isFolder));
}

BiggestFilesController::BiggestFilesController(Private, const PreviewPaneFactory& previewFactory,
                                               MenuState::FolderTest isFolder)
    : TwoColumnsControllerPresenter(previewFactory, std::move(isFolder)) {}

BiggestFilesController::~BiggestFilesController() {
    resetDisplay();
    resetScanning();
}

void BiggestFilesController::setDelegate(FilesListViewControllerDelegate* delegate) {
    delegate_ = delegate;
    listController().setDelegate(delegate);
}

bool BiggestFilesController::columnResizingEnabled() const {
    const FilesListView* view = listController().view();
    return view && view->columnResizeSeparator() && view->columnResizeSeparator()->enableResize();
}

void BiggestFilesController::setColumnResizingEnabled(bool enabled) {
    // The separator exists only with a view, so without one the setting is dropped and not
    // remembered.
    const FilesListView* view = listController().view();
    ColumnResizeSeparator* separator = view ? view->columnResizeSeparator() : nullptr;
    if (!separator) return;
    separator->setDrawSepararator(enabled);
    separator->setEnableResize(enabled);
}

void BiggestFilesController::setScanningState(std::shared_ptr<ScanningInfoObserver> observer) {
    TwoColumnsControllerPresenter::setScanningState(std::move(observer));
}

// ---- the walk ----

void BiggestFilesController::initScannningWithRoot(const ItemRef<FolderSystemItem>& root) {
    // The reset comes first, as it clears the root too.
    resetScanning();
    scanningRoot_ = root;
}

void BiggestFilesController::stopScanning() { resetScanning(); }

void BiggestFilesController::resetScanning() {
    // A new array, not a cleared one: the files list may still hold the old array, whose rows must
    // stay on display after the walk stops.
    scanningFiles_ = std::make_shared<BiggestFilesArray>();
    scanningRoot_.reset();
}

std::int64_t BiggestFilesController::getPorogforScan() {
    // Until the list is full there is no threshold. Once full, it is the size of the last entry,
    // the smallest: with a limit of 100, 99 files give 0.
    if (static_cast<std::int64_t>(scanningFiles_->size()) < static_cast<std::int64_t>(kBiggestFilesLimit)) return 0;
    return scanningFiles_->empty() ? 0 : scanningFiles_->back()->gettotalsize();
}

bool BiggestFilesController::isInWalk(const FileSystemItem& item) const {
    // Climbs the parents from the item itself, so the walk's root counts as part of its own walk.
    for (const FileSystemItem* node = &item; node != nullptr; node = node->getParent()) {
        if (node == scanningRoot_.get()) return true;
    }
    return false;
}

bool BiggestFilesController::tryAddtoScanArray(FileSystemItem* item, bool bCheckforExist) {
    // Idle, or a node of a walk that a newer one superseded.
    if (!item || !scanningRoot_ || !isInWalk(*item)) return false;
    return bCheckforExist ? item->insert2BiggestFilesArrayWithCheck_Added(*scanningFiles_)
                          : item->insert2BiggestFilesArray(*scanningFiles_);
}

void BiggestFilesController::tryUpdateTableByScanning() {
    const QWidget* list = view();
    if (!list || !list->parentWidget() || m_bWaitUpdate) return;
    // Set before queueing, so further flushes in the same turn return early.
    m_bWaitUpdate = true;
    platform::DispatchQueue::main().async([weak = weak_from_this()] {
        if (const auto self = weak.lock()) self->doUpdateTableByScanning();
    });
}

void BiggestFilesController::doUpdateTableByScanning() {
    // The roots are compared now because either may have changed since the refresh was queued. The
    // flag is cleared even when nothing is reloaded, or no later refresh would ever be queued.
    if (scanningRoot_ == displayRoot_) reloadList(true);
    m_bWaitUpdate = false;
}

// ---- the display ----

std::shared_ptr<BiggestFilesArray> BiggestFilesController::collectBiggestFiles(FolderSystemItem& folder) {
    auto files = std::make_shared<BiggestFilesArray>();
    folder.fillBiggestFilesArray(*files);
    return files;
}

void BiggestFilesController::updateWithItem(FolderSystemItem* folder) {
    const ItemRef<FolderSystemItem> root(folder);
    if (root && root == displayRoot_) {
        // The live list shows and refreshes itself.
        if (scanningRoot_ && scanningRoot_ == displayRoot_) return;
        // Same folder asked for again with no walk on it: its tree may have changed, so it is
        // collected anew and the selection kept.
        showFiles(collectBiggestFiles(*root), true);
        return;
    }
    if (!root && !displayRoot_) return;
    resetDisplay();
    if (!root) {
        // The rows stay as they were.
        reloadList(false);
        return;
    }
    // Set before showFiles, which passes displayRoot_ on to the list.
    displayRoot_ = root;
    // For the walk's root the shared array itself is passed, not a copy, so later offers reach the
    // list.
    showFiles(root == scanningRoot_ ? scanningFiles_ : collectBiggestFiles(*root), false);
}

// A view gone with a window took the list's rows with it: nothing is left to show.
void BiggestFilesController::showFiles(std::shared_ptr<const BiggestFilesArray> files, bool keepSelection) {
    if (view()) listController().setDisplayData(displayRoot_, std::move(files), keepSelection);
}

void BiggestFilesController::reloadList(bool keepSelection) {
    if (view()) TwoColumnsControllerPresenter::reloadList(keepSelection);
}

void BiggestFilesController::resetDisplay() { displayRoot_.reset(); }

void BiggestFilesController::listSelectionDidChange() {
    if (ListProxyController* proxy = listProxyController()) proxy->tableViewSelectionDidChange(ActiveControllerType::biggest);
}
