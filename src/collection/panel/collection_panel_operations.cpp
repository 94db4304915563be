// The road of a running action as the panel serves it: the destination, the review sheet, the
// start and end of the action, and the updates of storages, trees and diagram afterwards.

#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QWidget>

#include <optional>

#include "collection/panel/collection_panel_controller.h"
#include "collection/panel/collection_window.h"
#include "foundation/paths_generator.h"
#include "foundation/string_helpers.h"
#include "foundation/vx_alert_protocol.h"
#include "localization/common_phrases_localizable.h"
#include "localization/do_collection_controller_localizable.h"
#include "platform/dispatch.h"
#include "platform/run_loop.h"
#include "platform/tag_text_escape.h"
#include "platform/user_defaults.h"
#include "widgets/progress/flashing_label.h"
#include "widgets/views/main_content_container.h"

namespace {

using L = DoCollectionControllerLocalizable;
using OperationState = localization::DoCollectionCurrentOperationState;

// Only alertIsProcessing reads and writes this key; alertIsBusy ignores it, so a ticked box there
// never silences the busy alert.
constexpr const char* kSuppressAlertIsProcessingKey = "suppressAlertIsProcessing";

// The fallback that askFolderToOperation uses when the options carry no chooser. It blocks until
// the dialog closes, and cancelling gives nullopt.
std::optional<std::string> chooseFolderWithDialog(QWidget* window, const std::string& message,
                                                  const std::string& confirmTitle) {
    QFileDialog dialog(window, QString::fromStdString(message));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setLabelText(QFileDialog::Accept, QString::fromStdString(confirmTitle));
    dialog.setWindowModality(Qt::WindowModal);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    // encodeName turns the QString into the byte form used for file names, so the result can be
    // compared with the other std::string paths, as isFilePathInCollection does.
    return QFile::encodeName(dialog.selectedFiles().first()).toStdString();
}

std::string messageTextAlertIsProcessingOperationType(CollectionAction action) {
    switch (action) {
        case CollectionAction::remove: return L::cannotRemoveTheSelectedFilesM();
        case CollectionAction::move: return L::cannotMoveTheSelectedFilesM();
        case CollectionAction::copy: return L::cannotCopyTheSelectedFilesM();
    }
    // Reached only with a value outside the three enumerators; the alert would then have an empty
    // message text.
    return {};
}

// Runs on the main thread, waiting for it elsewhere.
template <class F>
void onMainAndWait(F&& block) {
    // The main thread runs the block directly, because a sync onto its own queue would wait for
    // itself. In both branches the block has ended on return, so callers may capture locals by
    // reference.
    if (platform::RunLoop::isMainThread()) block();
    else platform::DispatchQueue::main().sync(std::forward<F>(block));
}

}  // namespace

// ---- alerts ----

long CollectionPanelController::runAlert(const std::shared_ptr<VXAlertProtocol>& alert) const {
    // Before the view exists the alert is started with a null window.
    QWidget* window = view_ ? view_->window() : nullptr;
    // The optional tells "not answered yet" apart from any numeric answer, 0 included.
    auto answer = std::make_shared<std::optional<long>>();
    QEventLoop loop;
    alert->beginSheetModalForWindow(window, [answer, &loop](long response) {
        *answer = response;
        loop.quit();
    });
    // The handler may run before beginSheetModalForWindow returns. Its quit would then reach a
    // loop that has not started and have no effect, and an unconditional exec would wait for an
    // answer already given.
    if (!answer->has_value()) loop.exec();
    return answer->value_or(0);
}

// Unlike alertIsProcessing, this one offers no suppression box and appears on every call.
void CollectionPanelController::alertIsBusy(CollectionAction action) {
    std::shared_ptr<VXAlertProtocol> alert = VXAlertFactory::makeAlert();
    if (!alert) return;
    alert->addButtonWithTitle(CommonPhrasesLocalizable::okString());
    alert->setMessageText(messageTextAlertIsProcessingOperationType(action));
    alert->setInformativeText(L::cannotRemoveTheSelectedFilesI());
    alert->setShowsSuppressionButton(false);
    runAlert(alert);
}

void CollectionPanelController::alertIsProcessing(CollectionAction action) {
    const std::shared_ptr<platform::UserDefaults> defaults = platform::UserDefaults::standard();
    // Once the box has been ticked in an earlier alert, the method ends here and nothing is shown.
    if (defaults->boolForKey(kSuppressAlertIsProcessingKey)) return;
    std::shared_ptr<VXAlertProtocol> alert = VXAlertFactory::makeAlert();
    if (!alert) return;
    alert->addButtonWithTitle(CommonPhrasesLocalizable::okString());
    alert->setMessageText(messageTextAlertIsProcessingOperationType(action));
    alert->setInformativeText(L::cannotActionTheSelectedFilesI());
    alert->setShowsSuppressionButton(true);
    runAlert(alert);
    // The box is read only after runAlert has returned, since the user can tick it as long as the
    // alert is up. State 1 is ticked; otherwise the default stays unwritten.
    if (VXAlertSuppressionButton* box = alert->suppressionButton(); box && box->state() == 1)
        defaults->setBool(true, kSuppressAlertIsProcessingKey);
}

// ---- destination ----

std::optional<std::string> CollectionPanelController::askDestinationFolderForAction(CollectionAction action) {
    // Removal gets its folder without a question; move and copy may block in the chooser and the
    // alert, and return nullopt when the user gives up.
    switch (action) {
        case CollectionAction::remove: return PathsGenerator().buildTrashDirectory();
        case CollectionAction::move: return askFolderToOperation(false, L::selectFolderToMoveFiles());
        case CollectionAction::copy: return askFolderToOperation(true, L::selectFolderToCopyFiles());
    }
    return std::nullopt;
}

std::optional<std::string> CollectionPanelController::askFolderToOperation(bool copy, const std::string& message) {
    // The two branches differ in value category, so the reference binds to a temporary copy that
    // lives until the method ends. A setFolderChooser call made while a dialog is open therefore
    // does not disturb this loop.
    const FolderChooser& chooser = options_.chooser ? options_.chooser : FolderChooser(chooseFolderWithDialog);
    QWidget* window = view_ ? view_->window() : nullptr;
    for (;;) {
        std::optional<std::string> chosen = chooser(window, message, L::selectButtonTitle());
        // An empty path from a chooser counts as a cancel, like nullopt.
        if (!chosen || chosen->empty()) return std::nullopt;
        // Picking a collected folder such as /A/B leads to the alert; its first button goes round
        // to the chooser again, and any other answer ends with nullopt.
        if (!isFilePathInCollection(*chosen)) return chosen;
        std::shared_ptr<VXAlertProtocol> alert = VXAlertFactory::makeAlert();
        if (!alert) return std::nullopt;
        alert->addButtonWithTitle(L::cannotToTheChosenFolderChooseBtn());
        alert->addButtonWithTitle(L::cannotToTheChosenFolderCancelBtn());
        alert->setShowsSuppressionButton(false);
        // Shortening comes before escaping: the other way round, the cut could fall inside an
        // escape sequence and leave broken markup in the informative text.
        const std::string path = platform::escapeTaggedText(StringExtension::middleElidedPath(*chosen));
        alert->setMessageText(copy ? L::cannotCopyToTheChosenFolder() : L::cannotMoveToTheChosenFolder());
        alert->setInformativeText(copy ? L::cannotToTheChosenFolderICopiedForPath(path)
                                       : L::cannotToTheChosenFolderIMovedForPath(path));
        if (runAlert(alert) != VXAlertProtocol::kFirstButtonReturn) return std::nullopt;
    }
}

// ---- the sheet and the action's course ----

bool CollectionPanelController::isReviewWindowVisible() const {
    // A presenter alone is not enough: its view counts as visible only while it has a parent
    // widget.
    return removeListPresenter_ && removeListPresenter_->view() && removeListPresenter_->view()->parentWidget();
}

void CollectionPanelController::operationModelShowUI(OperationsManager& manager, bool afterGotErrorInFastMode) {
    updateState();
    // After a fast-mode error the main storage is emptied before the sheet is built, whereas
    // tempStorage_ is left alone.
    if (afterGotErrorInFastMode && mainStorage_->count() > 0) mainStorage_->doErase();
    if (radialController_) radialController_->onCollectionWillShowReviewWindow();
    MainContentContainer* container = treeController_ ? treeController_->contentView() : nullptr;
    if (!container) return;
    // This needs a manager already owned by a shared_ptr; one on the stack would make
    // shared_from_this throw.
    std::shared_ptr<OperationsManager> model = manager.shared_from_this();
    removeListPresenter_ = std::make_shared<RemoveListPresenter>(model, actionTypeMenuController_);
    removeListPresenter_->setDelegate(std::static_pointer_cast<RemoveListPresenterDelegate>(self_));
    removeListPresenter_->vc().setShowPreferences(showPreferences_);
    // The sheet's handler holds the controller weakly, so an open sheet does not keep it alive,
    // and a late call does nothing.
    std::weak_ptr<CollectionPanelController> weak = self_;
    const bool shown = container->presentAsSheet(removeListPresenter_, [weak] {
        auto self = weak.lock();
        if (!self) return;
        self->tempStorage_.reset();
        self->setOperationsManager(nullptr);
        self->removeListPresenter_.reset();
    });
    // Another sheet is up: the action cannot be reviewed and ends here.
    if (!shown) {
        removeListPresenter_.reset();
        tempStorage_.reset();
        setOperationsManager(nullptr);
    }
}

// Paired with operationModelDidFinishWithUI, which sets the diagram and the label back to none.
void CollectionPanelController::operationModelDidStartAction(CollectionAction action) {
    OperationState state = OperationState::none;
    switch (action) {
        case CollectionAction::remove: state = OperationState::removing; break;
        case CollectionAction::move: state = OperationState::moving; break;
        case CollectionAction::copy: state = OperationState::copying; break;
    }
    if (radialController_) radialController_->doCollectionDidChangeOperationStateTo(state);
    configureFreeingUpPurgeableSpaceLabelWith(state);
}

void CollectionPanelController::operationModelDidFinishWithUI(bool withUI) {
    // With a sheet, the storage, manager and presenter stay until the handler given to
    // presentAsSheet drops them. Without one they go here, before the diagram and label hear of
    // the end, so both already find currentStorage back at the main storage and isProcessingFiles
    // false.
    if (!withUI) dropActionOnceEnded();
    if (radialController_) radialController_->doCollectionDidChangeOperationStateTo(OperationState::none);
    configureFreeingUpPurgeableSpaceLabelWith(OperationState::none);
}

void CollectionPanelController::dropActionOnceEnded() {
    tempStorage_.reset();
    setOperationsManager(nullptr);
    removeListPresenter_.reset();
}

void CollectionPanelController::removeListPresenterWantsShowQuickLookFor(const std::string& path) {
    if (path.empty() || !treeController_) return;
    // The item is set even when the preview panel is already open, which then needs no second
    // opening.
    treeController_->setFileItemByPath(path);
    if (!treeController_->isPreviewPanelVisible()) treeController_->showPreviewPanel();
}

// ---- after an action ----

void CollectionPanelController::updateOnOperationComplete(const CopiedFiles& copiedFiles,
                                                          const std::vector<std::string>& removedPaths,
                                                          const std::vector<std::string>& processedPaths) {
    // The manager posts its last steps to the main queue after this call: posted now, the
    // updates run before them, and every tree and view changes on the main thread.
    std::weak_ptr<CollectionPanelController> weak = self_;
    // The lists are captured by value because the block outlives this call and the caller's
    // references may be gone when it runs.
    platform::DispatchQueue::main().async([weak, copiedFiles, removedPaths, processedPaths] {
        if (auto self = weak.lock()) self->completeOperation(copiedFiles, removedPaths, processedPaths);
    });
}

void CollectionPanelController::completeOperation(const CopiedFiles& copiedFiles,
                                                  const std::vector<std::string>& removedPaths,
                                                  const std::vector<std::string>& processedPaths) {
    // The collection is cleaned by the processed paths, the trees by the removed ones. With one
    // processed path and no removed ones, the item leaves the collection while
    // updateAllAfterRemovingFiles returns false at once.
    cleanRemovedFilesFromCollection(processedPaths);
    bool changed = updateAllAfterRemovingFiles(removedPaths);
    // The update stands left of the ||, so it runs for each folder. With changed first, one
    // earlier change would short-circuit the rest and their new files would not reach the trees.
    for (const auto& [folder, files] : copiedFiles) changed = updateAllAfterCreatingFiles(files, folder) || changed;
    if (changed && radialController_) radialController_->startCutAnimation();
}

// Unlike updateOnOperationComplete, this waits for the updates. The result says whether the trees
// changed; a change in the collection alone still gives false.
bool CollectionPanelController::processRemovedPaths(const std::vector<std::string>& paths) {
    bool changed = false;
    onMainAndWait([&] {
        cleanRemovedFilesFromCollection(paths);
        changed = updateAllAfterRemovingFiles(paths);
        if (changed && radialController_) radialController_->startCutAnimation();
    });
    return changed;
}

void CollectionPanelController::cleanRemovedFilesFromCollection(const std::vector<std::string>& paths) {
    {
        // The lock covers only the set, which other threads may query, and is released before the
        // storages change. A listener that took this non-recursive mutex again on the same thread
        // would otherwise deadlock.
        std::lock_guard lock(removedPathsLock_);
        removedPathsSet_.insert(paths.begin(), paths.end());
    }
    bool changed = tempStorage_ && tempStorage_->deselectItemsWith(paths, true);
    // The call precedes the || so that the main storage is cleaned even when the temporary one has
    // already changed.
    changed = mainStorage_->deselectItemsWith(paths, true) || changed;
    if (!changed) return;
    updatePreviewsInCollection();
    if (radialController_) radialController_->setNeedsDisplayRadialViewandSelection();
}

bool CollectionPanelController::updateAllAfterRemovingFiles(const std::vector<std::string>& paths) {
    if (paths.empty() || !treeController_) return false;
    FolderSystemItem* shown = radialController_ ? radialController_->rootFolder() : nullptr;
    FolderSystemItem* top = shown ? shown->getTopParent() : nullptr;
    // With no top parent reported, the shown folder serves as the top itself.
    if (!top) top = shown;
    const std::set<std::string> removed(paths.begin(), paths.end());
    // When the top folder itself was removed, no ancestor is left to show: the diagram is neither
    // re-rooted nor updated here, and only the tree controller handles the removal.
    const bool rootGone = top && removed.count(top->getFullPath()) != 0;
    if (!rootGone && shown && shown != top) {
        // The parent of the highest removed folder between the shown one and the top.
        FolderSystemItem* newRoot = nullptr;
        // The walk goes on after a match so that the highest one wins. Showing /T/a/b/c with /T/a
        // and /T/a/b removed, it first picks /T/a, then /T; stopping early would root the diagram
        // in a removed folder.
        for (FolderSystemItem* folder = shown; folder && folder != top; folder = folder->getParent()) {
            if (removed.count(folder->getFullPath()) != 0) newRoot = folder->getParent();
        }
        // The diagram moves to a surviving folder before the tree controller takes the removed
        // ones out of the tree below.
        if (newRoot) radialController_->setRootFolder(newRoot);
    }
    Items removedItems;
    const bool result = treeController_->updateAllAfterRemovingFiles(paths, removedItems);
    // removedItems is filled by the tree update above, so the diagram can only follow it.
    if (result && !rootGone && radialController_) radialController_->updateDiagramAfterRemovingItems(removedItems);
    return result;
}

bool CollectionPanelController::updateAllAfterCreatingFiles(const std::vector<CopiedFileItem>& files,
                                                            const std::string& folder) {
    if (files.empty() || !treeController_) return false;
    Items made;
    const bool result = treeController_->updateAllAfterCreatingFiles(files, folder, made);
    // The diagram is told even when the tree update returned false, unlike after a removal.
    if (radialController_) radialController_->updateDiagramAfterAddingItems(made);
    return result;
}
