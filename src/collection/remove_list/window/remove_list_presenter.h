#pragma once

// The presenter of the remove-list sheet: it owns the list's view controller, connects it to the
// action's operations manager and to the summary of the storage acted on, and answers the main
// menu while the sheet is up.
//
// - The main button is enabled exactly while the summary counts more than 0 selected items.
// - A close request is honoured only between presenterDidShow and presenterWillHide, so a second
//   press during the slide out does nothing.
// - Start and Retry (and the collection's startOperation) run the manager's performOperations().
// - Main-menu commands 0, 1 and 2 act on the list's selected row as its context menu would; the
//   others answer as the selected row allows and do nothing.
// - Quick Look goes to the delegate; without one nothing happens. Main thread only.

#include <memory>
#include <string>

#include "collection/action_type_context_menu_controller.h"
#include "collection/main_menu_delegate.h"
#include "collection/remove_list/remove_list_context_actions.h"
#include "collection/remove_list/window/remove_list_view_controller.h"
#include "widgets/views/main_content_container.h"

class OperationsManager;
class SelectionInfo;
class VXSelectionInfoPresenterImpl;

class RemoveListPresenterDelegate {
public:
    virtual ~RemoveListPresenterDelegate() = default;
    virtual void removeListPresenterWantsShowQuickLookFor(const std::string& path) = 0;
};

class RemoveListPresenter : public PresentableAsSheetController,
                            public MainMenuDelegate,
                            public RemoveListViewControllerDelegate {
public:
    // initWithModel:actionTypeMenuController:
    RemoveListPresenter(std::shared_ptr<OperationsManager> model,
                        std::shared_ptr<ActionTypeContextMenuController> actionTypeMenuController);
    ~RemoveListPresenter() override;
    RemoveListPresenter(const RemoveListPresenter&) = delete;
    RemoveListPresenter& operator=(const RemoveListPresenter&) = delete;

    VXSelectionInfoPresenterImpl& selectionInfoPresenter() const { return *selectionInfoPresenter_; }
    std::shared_ptr<RemoveListPresenterDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<RemoveListPresenterDelegate> delegate) { delegate_ = std::move(delegate); }
    MainContentContainer* container() const { return container_; }
    RemoveListViewController& vc() const { return *vc_; }
    const std::shared_ptr<OperationsManager>& model() const { return model_; }
    const std::shared_ptr<SelectionInfo>& selectionInfo() const { return selectionInfo_; }
    bool canHandleAction() const { return canHandleAction_; }

    QWidget* view() override;
    void setContainer(MainContentContainer* container) override { container_ = container; }
    void presenterDidShow() override { canHandleAction_ = true; }
    void presenterWillHide() override { canHandleAction_ = false; }

    void onSelectionInfoChanged();

    void removeListViewControllerDidRequestClose(RemoveListViewController& controller) override;
    void removeListViewControllerDidRequestStart(RemoveListViewController& controller) override;
    void removeListViewController(RemoveListViewController& controller, std::int64_t didCompleteWithRemovedSize,
                                  bool allSucceeded) override;
    void removeListViewController(RemoveListViewController& controller, const std::string& wantsQuickLookForPath) override;

    bool canPerformMainMenuAction(MainMenuActionType action, QAction* menuItem) override;
    void performMainMenuAction(MainMenuActionType action) override;

    void startOperation();
    void changeActionTypeTo(CollectionAction action);

    // 0 show in Finder, 1 Quick Look, 2 Get Info; every other type none.
    static RemoveListContextMenuType contextMenuType(MainMenuActionType action);

private:
    class SummaryListener;

    std::unique_ptr<VXSelectionInfoPresenterImpl> selectionInfoPresenter_;
    std::weak_ptr<RemoveListPresenterDelegate> delegate_;
    QPointer<MainContentContainer> container_;
    std::unique_ptr<RemoveListViewController> vc_;
    std::shared_ptr<OperationsManager> model_;
    std::shared_ptr<SelectionInfo> selectionInfo_;
    bool canHandleAction_ = false;
    std::shared_ptr<SummaryListener> summaryListener_;
};
