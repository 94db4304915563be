// The panel's set-up and refresh, membership, drops, and the start of actions. The road of a
// running action (destination, sheet, end) is in collection_panel_operations.cpp.

#include "collection/panel/collection_panel_controller.h"

#include <QMimeData>
#include <QPushButton>
#include <QResizeEvent>
#include <QWidget>

#include <algorithm>

#include "VXCocoaPackage/drawing/separator_view.h"
#include "VXCocoaPackage/plumbing/pin_layout.h"
#include "VXCocoaPackage/plumbing/view_extension.h"
#include "collection/footer/vx_selection_info_presenter_impl_factory.h"
#include "collection/panel/collection_drop_view.h"
#include "collection/panel/collection_window.h"
#include "collection/remove_list/window/action_type_menu.h"
#include "collection/selection_lock_reason.h"
#include "design_tokens/figma_color.h"
#include "foundation/cached_settings.h"
#include "foundation/dragged_items.h"
#include "sidebar/purgeable/purgeable_space_cleaner.h"
#include "localization/action_type_context_menu_controller_localizable.h"
#include "widgets/buttons/main_action_button.h"
#include "widgets/progress/flashing_label.h"

namespace {

constexpr int kMargin = 16;
constexpr int kFooterWidth = 280;
constexpr QSize kMainButtonSize(210, 40);
constexpr int kLabelGap = 16;

enum ScanState { notScanned = 0, scanning = 1, scanned = 2 };

const char* accessibilityValueOf(int scanState) {
    switch (scanState) {
        case scanned: return "scanned";
        case scanning: return "scanning";
        default: return "idle";
    }
}

// What a drop or a rescan may bring into the collection.
bool mayEnterCollection(const FileSystemItem& item, bool allowHidden) {
    if (item.isVol() || item.isTopCollected() || !isItemSelectable(item)) return false;
    return allowHidden || !item.isTopHiddenFlag();
}

}  // namespace

// The panel's own view: it lays its parts out at each resize.
class CollectionPanelController::Root : public QWidget {
public:
    explicit Root(CollectionPanelController& owner) : owner_(owner) {}
    // The right panel gives its bottom bar the height its view asks for.
    QSize sizeHint() const override { return {600, kPanelHeight}; }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        owner_.layoutViews();
    }

private:
    CollectionPanelController& owner_;
};

CollectionPanelController::CollectionPanelController(Options options)
    : self_(this, [](CollectionPanelController*) {}), options_(std::move(options)) {
    mainStorage_ = SelectedItemsStorage::initWithSaveSelectionToItem(
        true, std::weak_ptr<SelectedItemsStorageListener>(std::static_pointer_cast<SelectedItemsStorageListener>(self_)),
        options_.storageAlerts);
    actionTypeMenuController_ =
        options_.actionMenu ? options_.actionMenu : std::make_shared<ActionTypeContextMenuController>();
    loadView();

    // What waking from the interface file does.
    topSeparatorView_->setBackgroundColor(FigmaColor::varFooterStroke.color());
    actionTypeMenuController_->addWithListener(std::static_pointer_cast<ActionTypeContextMenuControllerListener>(self_));
    sizeController_ = VXSelectionInfoPresenterImplFactory::generateSelectionInfoPresenter();
    addToContainer(sizeController_->view(), selectedInfoContainer_);
    sizeController_->showWithSelectionInfoState(mainStorage_->selectionInfo());
    updatePreviewsInCollection();
    updateState();
    dropView_->loadInitialConfiguration();
    dropView_->setController(this);
    setIsDragging(false);
    hiddenFilesObserver_ = platform::NotificationCenter::defaultCenter().addObserver(
        "allowRemovingHiddenFilesChanged", nullptr, [this](const platform::Notification&) {
            onAllowRemovingHiddenFilesStateChanged();
        });
    updateActionTypeBoxHiddenStateTo(true);
    if (auto* options = static_cast<QPushButton*>(optionsButton())) {
        QObject::connect(options, &QPushButton::clicked, view_, [this] { onChooseActionTypeButtonPressed(); });
    }
    QObject::connect(mainActionButton_, &KitButton::actionSent, view_, [this] { onMainActionButtonPressed(); });
    setAccessibilityIdentifier(mainActionButton_, "doCollection.action.button");
    if (QWidget* options = optionsButton()) setAccessibilityIdentifier(options, "doCollection.options.button");
    setAccessibilityIdentifier(dropView_, "doCollection.drop.view");
    setAccessibilityIdentifier(flashingLabel_, "doCollection.status.label");
    layoutViews();
}

CollectionPanelController::~CollectionPanelController() {
    // The manager, the storage and the presenter lose their way back first.
    self_.reset();
    if (removeListPresenter_) removeListPresenter_->setDelegate({});
    operationsManager_.reset();
}

void CollectionPanelController::loadView() {
    view_ = new Root(*this);
    view_->setObjectName(QStringLiteral("DoCollectionController"));
    view_->setFixedHeight(kPanelHeight);
    view_->resize(600, kPanelHeight);
    topSeparatorView_ = new SeparatorView(view_);
    selectedInfoContainer_ = new QWidget(view_);
    dropView_ = new CollectionDropView(view_);
    flashingLabel_ = new FlashingLabel(view_);
    flashingLabel_->hide();
    mainActionButton_ = new MainActionButton(view_);
    mainActionButton_->awakeFromNib();
}

void CollectionPanelController::layoutViews() {
    if (!view_) return;
    const int w = view_->width(), h = view_->height();
    topSeparatorView_->setGeometry(0, 0, w, 1);
    const QRect footer(kMargin, 12, std::min(kFooterWidth, std::max(0, w - 3 * kMargin - kMainButtonSize.width())), h - 24);
    selectedInfoContainer_->setGeometry(footer);
    dropView_->setGeometry(footer);
    const QPoint mainAt(w - kMargin - kMainButtonSize.width(), (h - kMainButtonSize.height()) / 2);
    mainActionButton_->setGeometry(QRect(mainAt, kMainButtonSize));
    const int labelLeft = footer.right() + 1 + kLabelGap;
    flashingLabel_->setGeometry(labelLeft, (h - 20) / 2, std::max(0, mainAt.x() - kLabelGap - labelLeft), 20);
}

QWidget* CollectionPanelController::optionsButton() const {
    MainActionButtonContent* content = mainActionButton_ ? mainActionButton_->content() : nullptr;
    return content ? content->optionsButton() : nullptr;
}

void CollectionPanelController::setRadialController(CollectionDiagram* controller) {
    radialController_ = controller;
    updateState();
}

void CollectionPanelController::setOperationsManager(std::shared_ptr<OperationsManager> manager) {
    operationsManager_ = std::move(manager);
    updateState();
}

bool CollectionPanelController::isDiagramScanning() const {
    return radialController_ && radialController_->isProcessingVolume();
}

// ---- the panel ----

void CollectionPanelController::updateState() {
    using L = ActionTypeContextMenuControllerLocalizable;
    if (isDiagramScanning()) {
        updateActionTypeBoxHiddenStateTo(true);
        mainActionButton_->setEnabled(true);
        updateMainActionButtonWithTitle(L::stopScanButtonTitle(), scanning);
        return;
    }
    if (!radialController_ || !radialController_->isRootScanned() || radialController_->isSelectedScanningRoot()) {
        updateActionTypeBoxHiddenStateTo(true);
        mainActionButton_->setEnabled(true);
        updateMainActionButtonWithTitle(L::startScanButtonTitle(), notScanned);
        return;
    }
    const bool ready = mainStorage_->count() > 0 && (!operationsManager_ || operationsManager_->performingWithUI());
    if (QWidget* options = optionsButton()) options->setEnabled(ready);
    updateActionTypeBoxHiddenStateTo(false);
    updateMainActionButtonWithTitle(actionTypeMenuController_->currentActionButtonTitle(), scanned);
    mainActionButton_->setEnabled(ready);
}

void CollectionPanelController::updateMainActionButtonWithTitle(const std::string& title, int scanState) {
    mainActionButton_->setTitle(title);
    const QString value = QString::fromLatin1(accessibilityValueOf(scanState));
    mainActionButton_->setProperty("accessibilityValue", value);
    mainActionButton_->setAccessibleDescription(value);
}

void CollectionPanelController::updateActionTypeBoxHiddenStateTo(bool hidden) {
    if (QWidget* options = optionsButton()) options->setVisible(!hidden);
}

void CollectionPanelController::updatePreviewsInCollection() {
    updateSelectionInfoAndDnDArea();
    const bool empty = mainStorage_->count() == 0;
    if (QWidget* options = optionsButton()) options->setEnabled(!empty);
    selectedInfoContainer_->setVisible(!empty);
    updateState();
}

void CollectionPanelController::updateSelectionInfoAndDnDArea() {
    selectedInfoContainer_->setVisible(mainStorage_->count() > 0 && !isDragging_);
    dropView_->setVisible(isDragging_);
}

void CollectionPanelController::setIsDragging(bool dragging) {
    isDragging_ = dragging;
    updateSelectionInfoAndDnDArea();
}

void CollectionPanelController::configureFreeingUpPurgeableSpaceLabelWith(localization::DoCollectionCurrentOperationState state) {
    // The label holds the state it shows (the same values in the widgets' own enum).
    const auto oldState = static_cast<localization::DoCollectionCurrentOperationState>(flashingLabel_->currentState());
    flashingLabel_->configureWith(static_cast<long long>(state));
    flashingLabel_->setVisible(state != localization::DoCollectionCurrentOperationState::none);
    // A move, remove or copy that ended changed what the shown volume can free.
    if (!PurgeableSpaceCleaner::needUpdatePurgeableSpaceWithOldState(oldState, state)) return;
    const std::shared_ptr<PurgeableSpaceCleaner> cleaner = psCleaner_.lock();
    if (!cleaner || !radialController_) return;
    if (FolderSystemItem* root = radialController_->rootFolder()) cleaner->updateValueFor(root);
}

void CollectionPanelController::purgeableSpaceCleanerStateChanged(int state) {
    if (state != 0) return;
    flashingLabel_->hide();
    configureFreeingUpPurgeableSpaceLabelWith(localization::DoCollectionCurrentOperationState::none);
}

void CollectionPanelController::onAllowRemovingHiddenFilesStateChanged() {
    if (allowRemovingHiddenFiles()) {
        if (listProxyController_) listProxyController_->updateContent();
        return;
    }
    bool removed = deselectHiddenItemsInStorage(mainStorage_);
    if (!removed) removed = deselectHiddenItemsInStorage(tempStorage_);
    if (removed) {
        if (operationsManager_) operationsManager_->onSelectionChanged();
    } else if (listProxyController_) {
        listProxyController_->updateContent();
    }
}

bool CollectionPanelController::deselectHiddenItemsInStorage(const std::shared_ptr<SelectedItemsStorage>& storage) {
    if (!storage || storage->count() == 0) return false;
    Items hidden;
    for (const auto& item : storage->getItems()) {
        if (item && item->isTopHiddenFlag()) hidden.push_back(item);
    }
    if (hidden.empty()) return false;
    storage->deselectItem(hidden);
    return true;
}

void CollectionPanelController::selectedItemsStorageDidAddItems(SelectedItemsStorage& storage,
                                                                const std::vector<std::string>& paths) {
    if (&storage != mainStorage_.get()) return;
    if (radialController_) radialController_->updateRadialView();
    updatePreviewsInCollection();
    if (listProxyController_) listProxyController_->reloadWithSaveSelection(true);
    if (radialController_) radialController_->updateAddedItemsToCollection(paths);
}

void CollectionPanelController::selectedItemsStorageDidRemoveItems(SelectedItemsStorage& storage,
                                                                   const std::vector<std::string>& paths) {
    if (&storage != mainStorage_.get()) return;
    if (radialController_) radialController_->updateRemovedItemsInCollection(paths);
    updatePreviewsInCollection();
    if (radialController_) radialController_->setNeedsDisplayRadialViewandSelection();
    if (!paths.empty() && listProxyController_) listProxyController_->updateContent();
}

void CollectionPanelController::selectedItemsStorageUpdated(SelectedItemsStorage& storage) {
    if (&storage != mainStorage_.get()) return;
    updatePreviewsInCollection();
    if (radialController_) radialController_->setNeedsDisplayRadialViewandSelection();
}

// ---- membership ----

void CollectionPanelController::addItemsToCollection(const Items& items) { mainStorage_->selectItems(items); }

void CollectionPanelController::removeFromCollectionItems(const Items& items) { mainStorage_->deselectItem(items); }

bool CollectionPanelController::isParentOfItemInCollection(const FileSystemItem& item,
                                                           ItemRef<FileSystemItem>* resParent) const {
    ItemRef<FileSystemItem> parent = mainStorage_->tryFindSelectedParentOfItem(item);
    if (!parent) return false;
    if (resParent) *resParent = std::move(parent);
    return true;
}

void CollectionPanelController::removeChildrenOfFolderItem(const FileSystemItem& folder) {
    Items left;
    mainStorage_->removeChildrenOf(folder, &left);
    if (tempStorage_) tempStorage_->removeChildrenOf(folder);
    const std::string rootPath = folder.getFullPath();
    // Read now: the old tree's links are gone once it is let go of.
    for (const ItemRef<FileSystemItem>& item : left) {
        if (const std::optional<platform::ItemIdentity> identity = item->recordedIdentity())
            awaitingRescan_.push_back({rootPath, item->getFullPath(), *identity});
    }
}

void CollectionPanelController::followRescannedTree(FolderSystemItem& root) {
    const std::string rootPath = root.getFullPath();
    Items back;
    const bool allowHidden = allowRemovingHiddenFiles();
    std::erase_if(awaitingRescan_, [&](const AwaitingItem& awaiting) {
        if (awaiting.rootPath != rootPath) return false;
        ItemRef<FileSystemItem> now = root.getItemByFilePath(awaiting.path);
        if (!now || now.get() == &root || !mayEnterCollection(*now, allowHidden)) return true;
        const std::optional<platform::ItemIdentity> identity = now->recordedIdentity();
        if (identity && identity->matches(awaiting.identity)) back.push_back(std::move(now));
        return true;
    });
    mainStorage_->readmitItems(back);
}

bool CollectionPanelController::isFilePathInCollection(const std::string& path) const {
    return mainStorage_->containsItemWith(path) || (tempStorage_ && tempStorage_->containsItemWith(path));
}

void CollectionPanelController::doEraseCurrentStorage() {
    currentStorage()->doErase();
    if (operationsManager_) operationsManager_->onSelectionChanged();
}

bool CollectionPanelController::getPathsArray(std::vector<std::string>& paths) const {
    for (const auto& item : mainStorage_->getItems()) {
        if (item) paths.push_back(item->getFullPath());
    }
    return !paths.empty();
}

bool CollectionPanelController::isFileWasRemovedAfterLastOperationAtPath(const std::string& path) const {
    std::lock_guard lock(removedPathsLock_);
    return removedPathsSet_.count(path) != 0;
}

// ---- drops ----

std::vector<std::string> CollectionPanelController::readablePasteboardTypes() const { return {dragged_items::kMimeType}; }

bool CollectionPanelController::draggingEntered(const QMimeData& mime) {
    for (const std::string& type : readablePasteboardTypes()) {
        if (mime.hasFormat(QString::fromStdString(type))) {
            mbHighLite_ = true;
            return true;
        }
    }
    return false;
}

bool CollectionPanelController::performDragOperation(const QMimeData& mime) {
    mbHighLite_ = false;
    if (!mime.hasFormat(QString::fromLatin1(dragged_items::kMimeType))) return false;
    // A payload the codec refuses (not ours, another version, not a list of paths) adds nothing.
    const std::optional<std::vector<std::string>> paths = dragged_items::read(mime);
    return paths && addItemsByFilePaths(*paths);
}

bool CollectionPanelController::addItemsByFilePaths(const std::vector<std::string>& paths) {
    if (!radialController_) return false;
    const bool allowHidden = allowRemovingHiddenFiles();
    Items kept;
    for (const std::string& path : paths) {
        ItemRef<FileSystemItem> item = radialController_->getItemByFilePath(path);
        if (item && mayEnterCollection(*item, allowHidden)) kept.push_back(std::move(item));
    }
    return mainStorage_->selectItems(kept);
}

// ---- starting actions ----

void CollectionPanelController::onMainActionButtonPressed() {
    if (isDiagramScanning()) {
        if (treeController_) treeController_->stopAction();
    } else if (!radialController_ || !radialController_->isRootScanned() || radialController_->isSelectedScanningRoot()) {
        if (treeController_) treeController_->startAction();
    } else {
        performAction(actionTypeMenuController_->action(), mainStorage_, true);
    }
}

void CollectionPanelController::onChooseActionTypeButtonPressed() {
    showContextMenuForView(*actionTypeMenuController_, mainActionButton_);
}

void CollectionPanelController::actionTypeMenuControllerDidChangeAction(ActionTypeContextMenuController& controller) {
    updateMainActionButtonWithTitle(controller.currentActionButtonTitle(), scanned);
    if (!operationsManager_) onMainActionButtonPressed();
}

void CollectionPanelController::performAction(CollectionAction action, const std::shared_ptr<SelectedItemsStorage>& storage,
                                              bool withUI) {
    if (operationsManager_) return;
    {
        std::lock_guard lock(removedPathsLock_);
        removedPathsSet_.clear();
    }
    setOperationsManager(OperationsManager::make(storage, action, std::static_pointer_cast<CollectionAccessProtocol>(self_)));
    // Kept here: the manager may be dropped while it runs its first steps.
    const std::shared_ptr<OperationsManager> manager = operationsManager_;
    actionTypeMenuController_->addWithListener(manager);
    manager->performOpeationsWithUI(withUI);
}

void CollectionPanelController::performAction(CollectionAction action, const Items& items, bool withUI) {
    if (operationsManager_) {
        alertIsBusy(action);
        return;
    }
    tempStorage_ = SelectedItemsStorage::initWithSaveSelectionToItem(false, {}, options_.storageAlerts);
    if (tempStorage_->selectItems(items)) performAction(action, tempStorage_, withUI);
}

void CollectionPanelController::doDeleteItemsToTrash(const Items& items, bool showReviewWindow) {
    performAction(CollectionAction::remove, items, showReviewWindow);
}

void CollectionPanelController::doMoveFilesFromArray(const Items& items) { performAction(CollectionAction::move, items, false); }

void CollectionPanelController::doCopyFilesToFolderForItems(const Items& items) {
    performAction(CollectionAction::copy, items, false);
}

void CollectionPanelController::doMainMenuCommand(CollectionAction action) {
    if (isProcessingFiles()) {
        alertIsBusy(action);
        return;
    }
    if (isDiagramScanning()) {
        alertIsProcessing(action);
        return;
    }
    appMenuExecuteForMainStorageOperation(action);
}

void CollectionPanelController::appMenuExecuteForMainStorageOperation(CollectionAction action) {
    if (isReviewWindowVisible()) {
        removeListPresenter_->changeActionTypeTo(action);
        removeListPresenter_->startOperation();
        return;
    }
    performAction(action, mainStorage_, true);
}

bool CollectionPanelController::canPerformMainMenuAction(MainMenuActionType action, QAction* menuItem) {
    switch (action) {
        case MainMenuActionType::copyToFolder:
        case MainMenuActionType::moveToFolder:
        case MainMenuActionType::remove:
            return mainStorage_->count() > 0 && !isDiagramScanning() && !isProcessingFiles();
        case MainMenuActionType::deselectAll: return currentStorage()->count() > 0;
        default: return removeListPresenter_ && removeListPresenter_->canPerformMainMenuAction(action, menuItem);
    }
}

void CollectionPanelController::performMainMenuAction(MainMenuActionType action) {
    switch (action) {
        case MainMenuActionType::copyToFolder: doMainMenuCommand(CollectionAction::copy); break;
        case MainMenuActionType::moveToFolder: doMainMenuCommand(CollectionAction::move); break;
        case MainMenuActionType::remove: doMainMenuCommand(CollectionAction::remove); break;
        case MainMenuActionType::deselectAll: doEraseCurrentStorage(); break;
        default:
            if (removeListPresenter_) removeListPresenter_->performMainMenuAction(action);
            break;
    }
}
