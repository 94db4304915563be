#pragma once

// The remove-list sheet's content: the items of one removal, move or copy to review, the
// action's progress, and its result. It follows the action's list representation alone.
//
// - Three display states (review, in progress, completed with or without failures) come from the
//   representation's state; before the first representation the window shows its defaults.
// - The completion step (the rate notice, the success animation, the delegate's notice) runs only
//   on a change into completed from a present, not-completed state: at most once per run, and the
//   animation at most once per list.
// - After a completion without failures the main button closes the list; the success line shows
//   only once "Show details" has taken the animation away.
// - What is absent (delegate, menu controller, destination, window) skips the step that needs it.
// - The rate notice goes through the operations' rate reporter: after a success once the
//   animation has begun, at once after a failure.
// - Main thread only.

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "collection/action_type_context_menu_controller.h"
#include "collection/operations_list_view_representation.h"
#include "collection/operations_manager_state.h"
#include "collection/remove_list/remove_list_context_actions.h"
#include "foundation/owned_view.h"
#include "platform/notification_center.h"

class AttributedLabel;
class CustomProgressBar;
class MainActionButton;
class RemoveAnimationContainer;
class RemoveListBottomBarView;
class RemoveListOutline;
class RemoveListUnderBlurView;
class RemoveListViewController;
class ReviewOpearionsOutlineView;
class ShowInFinderButton;
class SimpleObservableBoolean;
class CancelButton;

class RemoveListViewControllerDelegate {
public:
    virtual ~RemoveListViewControllerDelegate() = default;
    virtual void removeListViewControllerDidRequestClose(RemoveListViewController& controller) = 0;
    // Start, or after a completion with failures, retry.
    virtual void removeListViewControllerDidRequestStart(RemoveListViewController& controller) = 0;
    virtual void removeListViewController(RemoveListViewController& controller, std::int64_t didCompleteWithRemovedSize,
                                          bool allSucceeded) = 0;
    virtual void removeListViewController(RemoveListViewController& controller, const std::string& wantsQuickLookForPath) = 0;
};

class RemoveListViewController {
public:
    static constexpr int kCornerRadius = 24;
    static constexpr int kBottomBarHeight = 72;
    static constexpr const char* kAllowRemovingHiddenFilesChanged = "allowRemovingHiddenFilesChanged";

    RemoveListViewController();
    ~RemoveListViewController();
    RemoveListViewController(const RemoveListViewController&) = delete;
    RemoveListViewController& operator=(const RemoveListViewController&) = delete;

    QWidget* view() const { return view_; }

    RemoveListViewControllerDelegate* delegate() const { return delegate_; }
    // Not owned; the presenter outlives its list.
    void setDelegate(RemoveListViewControllerDelegate* delegate) { delegate_ = delegate; }
    // What the rows' info popover's settings button opens; the outlines made later take it too.
    void setShowPreferences(std::function<void()> show);

    // The outlets.
    QWidget* removeContentArea() const { return removeContentArea_; }
    QWidget* customScrollView() const { return customScrollView_; }
    ReviewOpearionsOutlineView* outlineView() const;
    AttributedLabel* topDescriptionField() const { return topDescriptionField_; }
    MainActionButton* removeButton() const { return removeButton_; }
    CancelButton* closeButton() const { return closeButton_; }
    QWidget* sizeContainerView() const { return sizeContainerView_; }
    CustomProgressBar* progressBar() const { return progressBar_; }
    QWidget* bottomBarContainer() const { return bottomBarContainer_; }
    ShowInFinderButton* showInFinderBtn() const { return showInFinderBtn_; }
    RemoveListUnderBlurView* underBlurView() const { return underBlurView_; }
    RemoveListBottomBarView* bottomBarView() const { return bottomBarView_; }
    QWidget* successInfoTextContainer() const { return successInfoTextContainer_; }
    AttributedLabel* successInfoTextField() const { return successInfoTextField_; }
    // The options arrow of the main button (none before the button has its content).
    QWidget* optionsButton() const;
    RemoveListOutline& outline() const { return *outline_; }

    const std::shared_ptr<OperationsListViewRepresentation>& modelViewRepresentation() const { return representation_; }
    void setModelViewRepresentation(std::shared_ptr<OperationsListViewRepresentation> representation);
    const std::optional<OperationsManagerState>& state() const { return state_; }
    RemoveAnimationContainer* animationContainer() const { return animationContainer_.get(); }
    bool isRemoveActionEnable() const { return isRemoveActionEnable_; }
    void setIsRemoveActionEnable(bool enable);
    const std::shared_ptr<SimpleObservableBoolean>& isProcessing() const { return isProcessing_; }
    const std::shared_ptr<ActionTypeContextMenuController>& actionTypeMenuController() const { return actionTypeMenuController_; }
    void setActionTypeMenuController(std::shared_ptr<ActionTypeContextMenuController> controller) {
        actionTypeMenuController_ = std::move(controller);
    }

    void applyRepresentationState();
    void showResultAnimation(std::int64_t removedSize, int successCount, CollectionAction action);
    void updateControls();
    void representationDidChangeState() { applyRepresentationState(); }
    void representationDidChangeItems();

    // The buttons' actions.
    void onRemoveButtonPressed();
    void onCloseButtonPressed();
    void onOptionsButtonPressed();
    void onShowInFinderPressed() { showDestinationInFinder(); }
    void showDestinationInFinder();

    // The main menu's way to the list's selected row.
    bool canActOnSelectedRow() const;
    void performContextAction(RemoveListContextMenuType action, RemoveListOutlineViewSelectionType selection);

private:
    class Listeners;
    class Root;
    void loadView();
    void makeOutline(const std::shared_ptr<OperationsListViewRepresentation>& representation);
    void layoutViews();

    RemoveListViewControllerDelegate* delegate_ = nullptr;
    std::function<void()> showPreferences_;
    QWidget* removeContentArea_ = nullptr;
    QWidget* customScrollView_ = nullptr;
    AttributedLabel* topDescriptionField_ = nullptr;
    MainActionButton* removeButton_ = nullptr;
    CancelButton* closeButton_ = nullptr;
    QWidget* sizeContainerView_ = nullptr;
    CustomProgressBar* progressBar_ = nullptr;
    QWidget* bottomBarContainer_ = nullptr;
    ShowInFinderButton* showInFinderBtn_ = nullptr;
    RemoveListUnderBlurView* underBlurView_ = nullptr;
    RemoveListBottomBarView* bottomBarView_ = nullptr;
    QWidget* successInfoTextContainer_ = nullptr;
    AttributedLabel* successInfoTextField_ = nullptr;
    int bottomBarTrailing_ = 0;

    std::shared_ptr<Listeners> listeners_;
    RemoveListOutline* outline_ = nullptr;  // a child of the content area
    std::shared_ptr<OperationsListViewRepresentation> representation_;
    std::optional<OperationsManagerState> state_;
    std::unique_ptr<RemoveAnimationContainer> animationContainer_;
    bool isRemoveActionEnable_ = true;
    bool mainButtonCloses_ = false;
    std::shared_ptr<SimpleObservableBoolean> isProcessing_;
    std::shared_ptr<ActionTypeContextMenuController> actionTypeMenuController_;
    platform::ObserverToken hiddenFilesObserver_;
    OwnedView<QWidget> view_;  // last, so it goes first, as a delete in the destructor did
};
