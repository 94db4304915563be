#pragma once

// Runs one action (remove, move, copy) on the items of one storage: asks the collection for the
// destination, starts the action's performer, follows its progress, and at the end hands the
// collection what went away and what appeared, updates the list model and tells the rate
// reporter. With the interface the review list comes first and only checked items take part;
// in fast mode every item takes part and the list is shown afterwards only after a failure or a
// warning. State and list model live on the main thread.

#include <QObject>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "collection/action_type_context_menu_controller.h"
#include "collection/operation_performer.h"
#include "collection/operations_list_view_representation.h"
#include "collection/operations_manager_state.h"
#include "collection/selected_items_storage.h"
#include "scan/tree/cut_items.h"

class OperationsManager;

// How the manager talks to the collection.
class CollectionAccessProtocol {
public:
    using CopiedFiles = std::map<std::string, std::vector<CopiedFileItem>>;  // by folder path

    virtual ~CollectionAccessProtocol() = default;
    // The Trash folder for removal, the chosen folder for move and copy; none when there is none
    // (a cancelled choice). Main thread; may show a modal panel.
    virtual std::optional<std::string> askDestinationFolderForAction(CollectionAction action) = 0;
    // Off the main thread, on the performer's notification queue.
    virtual void updateOnOperationComplete(const CopiedFiles& copiedFiles, const std::vector<std::string>& removedPaths,
                                           const std::vector<std::string>& processedPaths) = 0;
    virtual void operationModelShowUI(OperationsManager& manager, bool afterGotErrorInFastMode) = 0;
    virtual void operationModelDidStartAction(CollectionAction action) = 0;
    // Without the interface the collection lets the manager go.
    virtual void operationModelDidFinishWithUI(bool withUI) = 0;
};

// The rate manager and the application's main window, as the manager needs them. None is
// registered until the rating prompt exists; then the report is skipped.
class OperationsRateReporter {
public:
    virtual ~OperationsRateReporter() = default;
    // The main window; nullptr: no report.
    virtual QObject* mainWindow() const = 0;
    virtual void onRemoveCompletedWithSuccess(bool success, bool containsPL, bool containsRegularFiles,
                                              QObject* contextWindow, bool canAutoShowInTheContext) = 0;

    static std::shared_ptr<OperationsRateReporter> shared();
    static void setShared(std::shared_ptr<OperationsRateReporter> reporter);
};

class OperationsManager : public OperationPerformerListener,
                          public ActionTypeContextMenuControllerListener,
                          public std::enable_shared_from_this<OperationsManager> {
    struct Private {};

public:
    // Passed to the rate reporter after an action without failures.
    static constexpr bool kCanAutoShowInTheContext = true;

    static std::shared_ptr<OperationsManager> make(std::shared_ptr<SelectedItemsStorage> storage,
                                                   CollectionAction action,
                                                   std::weak_ptr<CollectionAccessProtocol> collection);
    OperationsManager(Private, std::shared_ptr<SelectedItemsStorage> storage, CollectionAction action,
                      std::weak_ptr<CollectionAccessProtocol> collection);

    const OperationItems& items() const { return items_; }
    void setItems(OperationItems items) { items_ = std::move(items); }
    bool isBusy() const { return state_.isInProgress(); }
    const OperationsManagerState& state() const { return state_; }
    CollectionAction action() const { return action_; }
    const std::shared_ptr<SelectedItemsStorage>& storage() const { return storage_; }
    bool performingWithUI() const { return performingWithUI_; }
    void setPerformingWithUI(bool withUI) { performingWithUI_ = withUI; }
    const std::shared_ptr<OperationPerformer>& operationPerformer() const { return operationPerformer_; }

    // Once, right after creation.
    void performOpeationsWithUI(bool withUI);
    // Starts a run; main thread.
    void performOperations();
    // Made on the first request.
    const std::shared_ptr<OperationsListViewRepresentation>& viewRepresentation();
    // The checked items changed outside the list.
    void onSelectionChanged();

    void operationPerformerDidUpdateProgress(OperationPerformer& performer, double progress) override;
    void operationPerformerDidComplete(const OperationItems& items, const std::vector<std::string>& removedPaths,
                                       const std::vector<std::string>& processedPaths) override;
    void actionTypeMenuControllerDidChangeAction(ActionTypeContextMenuController& controller) override;

private:
    void publishState();
    void finish(int failedCount, int warningCount);
    void reportToRateManager(bool hasFailures);
    void showNoDestinationAlert();

    OperationItems items_;
    OperationsManagerState state_ = OperationsManagerState::review();
    CollectionAction action_;
    std::weak_ptr<CollectionAccessProtocol> collection_;
    const std::shared_ptr<SelectedItemsStorage> storage_;
    bool performingWithUI_ = false;
    std::shared_ptr<OperationPerformer> operationPerformer_;
    std::shared_ptr<OperationsListViewRepresentation> viewRepresentation_;
};
