/*
 * Takes a run from the stored items through the destination question and the performer to the
 * closing reports. Performer callbacks arrive on its notification queue, so they write state_ only
 * through blocks sent to the main queue, and those blocks hold the manager strongly until they
 * have run. publishState copies state_ into the list model a main-queue turn later, while finish
 * updates the model directly. The list model exists only once someone has asked for it, so each
 * use inside the manager checks for it first.
 */
#include "collection/operations_manager.h"

#include <algorithm>
#include <mutex>
#include <utility>

#include "foundation/vx_alert_protocol.h"
#include "localization/alerts_localizable.h"
#include "localization/common_phrases_localizable.h"
#include "platform/dispatch.h"

namespace {

// Guards the slot below. reporterSlot returns a bare reference, so it may be touched only while
// this mutex is held.
std::mutex& reporterMutex() {
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<OperationsRateReporter>& reporterSlot() {
    static std::shared_ptr<OperationsRateReporter> reporter;
    return reporter;
}

}  // namespace

// Returns its own shared_ptr copy, so the reporter stays alive for the caller even if setShared
// replaces it meanwhile.
std::shared_ptr<OperationsRateReporter> OperationsRateReporter::shared() {
    std::lock_guard lock(reporterMutex());
    return reporterSlot();
}

void OperationsRateReporter::setShared(std::shared_ptr<OperationsRateReporter> reporter) {
    std::lock_guard lock(reporterMutex());
    reporterSlot() = std::move(reporter);
}

// The manager has to live in a shared_ptr: shared_from_this, used throughout a run, throws
// std::bad_weak_ptr otherwise.
std::shared_ptr<OperationsManager> OperationsManager::make(std::shared_ptr<SelectedItemsStorage> storage,
                                                           CollectionAction action,
                                                           std::weak_ptr<CollectionAccessProtocol> collection) {
    return std::make_shared<OperationsManager>(Private{}, std::move(storage), action, std::move(collection));
}

OperationsManager::OperationsManager(Private, std::shared_ptr<SelectedItemsStorage> storage, CollectionAction action,
                                     std::weak_ptr<CollectionAccessProtocol> collection)
    : action_(action), collection_(std::move(collection)), storage_(std::move(storage)) {
    // Reads storage_ rather than the parameter, which has been moved from by now. A stored item
    // for which init gives nothing is left out of the run.
    for (const auto& systemItem : storage_->getItems()) {
        if (auto item = OperationItem::init(systemItem, storage_)) items_.push_back(std::move(item));
    }
    // The storage keeps no order; by path, so that a run's numbered names come out the same each time.
    std::sort(items_.begin(), items_.end(), [](const auto& a, const auto& b) { return a->path() < b->path(); });
}

// With the interface this only asks the collection to show the list; the run itself begins with a
// later call to performOperations.
void OperationsManager::performOpeationsWithUI(bool withUI) {
    performingWithUI_ = withUI;
    if (!withUI) {
        performOperations();
        return;
    }
    if (auto collection = collection_.lock()) collection->operationModelShowUI(*this, false);
}

void OperationsManager::performOperations() {
    // Set before the destination is asked for, so isBusy() is already true while a modal panel is
    // open.
    state_ = OperationsManagerState::inProgress(0.0);
    publishState();
    if (auto collection = collection_.lock()) collection->operationModelDidStartAction(action_);
    std::optional<std::string> destination;
    if (auto collection = collection_.lock()) destination = collection->askDestinationFolderForAction(action_);
    if (!destination) {
        state_ = OperationsManagerState::review();
        publishState();
        // Queued, so the collection hears of the end only after this call has returned. Just a
        // removal shows the alert, since for move and copy a missing destination can simply mean a
        // cancelled choice.
        platform::DispatchQueue::main().async([self = shared_from_this()] {
            if (self->action_ == CollectionAction::remove) self->showNoDestinationAlert();
            if (auto collection = self->collection_.lock()) collection->operationModelDidFinishWithUI(self->performingWithUI_);
        });
        return;
    }
    // Kept in a member because the performer's own blocks hold it weakly: a local pointer would
    // end the reports when this method returns. finish also reads the destination from it.
    operationPerformer_ = OperationPerformerBuilder::performer(action_, *destination);
    OperationItems taking;
    for (const auto& item : items_) {
        // An item that has already succeeded stays in even when unchecked. With the interface, a
        // succeeded unchecked /a, a failed checked /b and a waiting unchecked /c leave /a and /b;
        // /c drops out of items_ for good.
        if (item->state().isSuccess() || !performingWithUI_ || item->isSelected()) taking.push_back(item);
    }
    items_ = std::move(taking);
    operationPerformer_->start(items_, weak_from_this());
}

void OperationsManager::showNoDestinationAlert() {
    std::shared_ptr<VXAlertProtocol> alert = VXAlertFactory::make();
    if (!alert) return;  // no alert package in this process
    alert->addButtonWithTitle(CommonPhrasesLocalizable::okString());
    alert->setMessageText(AlertsLocalizable::operationPerformErrorMessage());
    alert->setInformativeText(AlertsLocalizable::couldntCreateTheDestinationPathMessage());
    // The handler keeps the alert alive while it is shown.
    alert->beginSheetModalForWindow(nullptr, [keep = alert](long) mutable { keep.reset(); });
}

void OperationsManager::operationPerformerDidUpdateProgress(OperationPerformer&, double progress) {
    platform::DispatchQueue::main().async([self = shared_from_this(), progress] {
        self->state_ = OperationsManagerState::inProgress(progress);
        self->publishState();
    });
}

// Runs on the performer's queue and works in a fixed order: the completed state is queued, the
// collection is updated directly, and only then is finish queued. So finish finds both the final
// state and an updated collection.
void OperationsManager::operationPerformerDidComplete(const OperationItems& items,
                                                      const std::vector<std::string>& removedPaths,
                                                      const std::vector<std::string>& processedPaths) {
    int failedCount = 0, warningCount = 0, successCount = 0;
    std::int64_t removedSize = 0;
    CollectionAccessProtocol::CopiedFiles copiedFiles;
    for (const auto& item : items) {
        const OperationResult result = item->state();
        if (result.isFailed()) {
            ++failedCount;
        } else if (result.isSuccess()) {
            // A warning is counted on top of the success, not instead of it: a plain success, a
            // success with a warning and a failure give 2 successes, 1 warning and 1 failure.
            // Items that are neither failed nor successful are not counted.
            if (result.warning()) ++warningCount;
            ++successCount;
            removedSize += static_cast<std::int64_t>(item->size());
            const auto copy = item->copyItem();
            const auto folder = item->destFolderUrl();
            if (copy && folder) copiedFiles[*folder].push_back(*copy);
        }
    }
    auto self = shared_from_this();
    platform::DispatchQueue::main().async([self, successCount, removedSize, failedCount] {
        self->state_ = OperationsManagerState::completed(successCount, removedSize, failedCount);
        self->publishState();
    });
    if (auto collection = collection_.lock()) collection->updateOnOperationComplete(copiedFiles, removedPaths, processedPaths);
    platform::DispatchQueue::main().async([self, failedCount, warningCount] { self->finish(failedCount, warningCount); });
}

// Must run after the block that sets the completed state, because it hands state_ to the list
// model.
void OperationsManager::finish(int failedCount, int warningCount) {
    if (viewRepresentation_) {
        std::optional<std::string> folder;
        if (operationPerformer_) folder = operationPerformer_->destinationFolder();
        viewRepresentation_->update(state_, items_, std::move(folder));
    }
    if (!performingWithUI_ && (failedCount > 0 || warningCount > 0)) {
        // Set before the collection is called, so that operationModelDidFinishWithUI below reports
        // true and the collection keeps the manager whose list is now on screen.
        performingWithUI_ = true;
        if (auto collection = collection_.lock()) collection->operationModelShowUI(*this, true);
    }
    if (auto collection = collection_.lock()) collection->operationModelDidFinishWithUI(performingWithUI_);
    reportToRateManager(failedCount > 0);
}

void OperationsManager::reportToRateManager(bool hasFailures) {
    const std::shared_ptr<OperationsRateReporter> rate = OperationsRateReporter::shared();
    QObject* window = rate ? rate->mainWindow() : nullptr;
    if (!window) return;
    rate->onRemoveCompletedWithSuccess(!hasFailures, false, !items_.empty(), window,
                                       hasFailures ? true : kCanAutoShowInTheContext);
}

// Sends the state as it is when the block runs, not when it was queued. If 0.0 progress and then
// review are set before the main queue gets a turn, the model receives review twice.
void OperationsManager::publishState() {
    platform::DispatchQueue::main().async([self = shared_from_this()] {
        if (self->viewRepresentation_) self->viewRepresentation_->setState(self->state_);
    });
}

const std::shared_ptr<OperationsListViewRepresentation>& OperationsManager::viewRepresentation() {
    if (!viewRepresentation_) {
        // A new model starts out in review with the remove action, so the current state and action
        // are copied in; a model first requested after a run therefore shows its result.
        viewRepresentation_ = std::make_shared<OperationsListViewRepresentation>(items_);
        viewRepresentation_->setState(state_);
        viewRepresentation_->setAction(action_);
    }
    return viewRepresentation_;
}

// The new action counts from the next performOperations; a performer already made keeps its own.
void OperationsManager::actionTypeMenuControllerDidChangeAction(ActionTypeContextMenuController& controller) {
    action_ = controller.action();
    if (viewRepresentation_) viewRepresentation_->setAction(action_);
}

void OperationsManager::onSelectionChanged() {
    if (!viewRepresentation_) return;
    // Notifies the listener without a rebuild, which would replace the groups and open collapsed
    // ones again.
    if (auto listener = viewRepresentation_->listener()) listener->representationDidChangeItems();
}
