/*
 * Connects the list's view controller to the operations manager, the selection summary and the
 * sheet's container. Summary changes come in through a small listener and set the main button;
 * requests from the list come in as delegate calls and go on to the manager, the container or the
 * presenter's own delegate. Main-menu commands are translated into context-menu actions and handed
 * back to the view controller for the selected row.
 */
#include "collection/remove_list/window/remove_list_presenter.h"

#include "VXCocoaPackage/plumbing/pin_layout.h"
#include "collection/footer/vx_selection_info_presenter_impl_factory.h"
#include "collection/operations_manager.h"

// A separate shared object, so the presenter itself need not be owned by a shared_ptr to be
// registered. It holds a plain reference, so it must be unregistered before the presenter goes.
class RemoveListPresenter::SummaryListener : public SelectionInfoListener {
public:
    explicit SummaryListener(RemoveListPresenter& owner) : owner_(owner) {}
    void onSelectionInfoChanged() override { owner_.onSelectionInfoChanged(); }

private:
    RemoveListPresenter& owner_;
};

// The model must not be null. selectionInfo_ reads model_, not the moved-from parameter, which
// works because model_ is declared before it.
RemoveListPresenter::RemoveListPresenter(std::shared_ptr<OperationsManager> model,
                                         std::shared_ptr<ActionTypeContextMenuController> actionTypeMenuController)
    : selectionInfoPresenter_(VXSelectionInfoPresenterImplFactory::generateSelectionInfoPresenter()),
      vc_(std::make_unique<RemoveListViewController>()),
      model_(std::move(model)),
      selectionInfo_(model_->storage()->selectionInfo()),
      summaryListener_(std::make_shared<SummaryListener>(*this)) {
    vc_->setDelegate(this);
    addToContainer(selectionInfoPresenter_->view(), vc_->sizeContainerView());
    vc_->setModelViewRepresentation(model_->viewRepresentation());
    vc_->setActionTypeMenuController(std::move(actionTypeMenuController));
    selectionInfoPresenter_->show(selectionInfo_);
    selectionInfo_->addListener(summaryListener_);
    // The listener hears changes only, so the button's first state is set by hand.
    onSelectionInfoChanged();
}

RemoveListPresenter::~RemoveListPresenter() {
    selectionInfo_->removeListener(summaryListener_.get());
    // The footer's view lies in the list's: it goes before the list.
    if (QWidget* footer = selectionInfoPresenter_->view()) footer->setParent(nullptr);
}

QWidget* RemoveListPresenter::view() { return vc_->view(); }

void RemoveListPresenter::onSelectionInfoChanged() { vc_->setIsRemoveActionEnable(selectionInfo_->selectedCount() > 0); }

void RemoveListPresenter::removeListViewControllerDidRequestClose(RemoveListViewController&) {
    // canHandleAction_ turns false when hiding begins, which stops a repeated request; container_
    // is a QPointer and reads null once the container is destroyed.
    if (!canHandleAction_ || !container_) return;
    container_->dismissSheet(true);
}

void RemoveListPresenter::removeListViewControllerDidRequestStart(RemoveListViewController&) { startOperation(); }

void RemoveListPresenter::removeListViewController(RemoveListViewController&, std::int64_t, bool) {}

void RemoveListPresenter::removeListViewController(RemoveListViewController&, const std::string& wantsQuickLookForPath) {
    // The delegate is held weakly; locking it keeps it alive for the length of the call.
    if (auto delegate = delegate_.lock()) delegate->removeListPresenterWantsShowQuickLookFor(wantsQuickLookForPath);
}

void RemoveListPresenter::startOperation() { model_->performOperations(); }

void RemoveListPresenter::changeActionTypeTo(CollectionAction action) {
    // The menu controller may be null, and then the change is dropped.
    if (const auto& menu = vc_->actionTypeMenuController()) menu->setAction(action);
}

RemoveListContextMenuType RemoveListPresenter::contextMenuType(MainMenuActionType action) {
    switch (action) {
        case MainMenuActionType::showInFinder: return RemoveListContextMenuType::showInFinder;
        case MainMenuActionType::quickLook: return RemoveListContextMenuType::quickLook;
        case MainMenuActionType::showInformation: return RemoveListContextMenuType::getInfo;
        default: break;
    }
    return RemoveListContextMenuType::none;
}

bool RemoveListPresenter::canPerformMainMenuAction(MainMenuActionType, QAction*) { return vc_->canActOnSelectedRow(); }

void RemoveListPresenter::performMainMenuAction(MainMenuActionType action) {
    const RemoveListContextMenuType type = contextMenuType(action);
    // Commands with no counterpart, such as find, stop here, although canPerformMainMenuAction may
    // have answered true for them.
    if (type == RemoveListContextMenuType::none) return;
    vc_->performContextAction(type, RemoveListOutlineViewSelectionType::selected);
}
