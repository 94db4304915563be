/*
 * Drives a presenter with a real container, manager and menu controller, over the storage that the
 * Collected base supplies. Some tests call the delegate methods directly, others click in the list
 * or press its close button. Two kinds of waiting matter: the main queue is drained after
 * selection changes, and sheet animations are awaited through canHandleAction or hasSheetView.
 */
#include "collection/remove_list/window/remove_list_presenter.h"

#include <gtest/gtest.h>

#include <QTest>

#include "collection/operations_manager.h"
#include "collection/remove_list/cells/operation_cells.h"
#include "collection/remove_list/operations_outline_model.h"
#include "collection/remove_list/outline/remove_list_outline.h"
#include "collection/remove_list/window/remove_list_window_test_support.h"
#include "widgets/buttons/main_action_button.h"

namespace {

using namespace removelisttest;

// Collects the paths asked for. The presenter keeps its delegate weakly, so a test must hold the
// shared_ptr itself for as long as it expects calls.
struct QuickLooks : RemoveListPresenterDelegate {
    void removeListPresenterWantsShowQuickLookFor(const std::string& path) override { paths.push_back(path); }
    std::vector<std::string> paths;
};

struct ActionListener : ActionTypeContextMenuControllerListener {
    void actionTypeMenuControllerDidChangeAction(ActionTypeContextMenuController& controller) override {
        heard.push_back(controller.action());
    }
    std::vector<CollectionAction> heard;
};

// Declaration order matters: the manager needs the base's storage, and the presenter needs the
// manager and the menu. Being last, the presenter is released first, while the container still
// exists.
class RemoveListPresenterTest : public ::testing::Test, protected Collected {
protected:
    RemoveListPresenterTest() {
        container.resize(900, 600);
        container.show();
    }
    MainActionButton& mainButton() const { return *presenter->vc().removeButton(); }
    QModelIndex row(int index) const { return presenter->vc().outline().model()->index(index, 0); }

    MainContentContainer container;
    std::shared_ptr<OperationsManager> manager = OperationsManager::make(storage, CollectionAction::remove, {});
    std::shared_ptr<ActionTypeContextMenuController> menu = std::make_shared<ActionTypeContextMenuController>();
    std::shared_ptr<RemoveListPresenter> presenter = std::make_shared<RemoveListPresenter>(manager, menu);
};

}  // namespace

TEST_F(RemoveListPresenterTest, TheMainButtonFollowsWhetherAnythingIsSelected) {
    EXPECT_TRUE(mainButton().isEnabled());
    for (const auto& item : manager->items()) item->setSelected(false);
    // Draining the queue delivers a notification that is still pending before the button is read.
    collectiontest::drainMainQueue();
    EXPECT_FALSE(mainButton().isEnabled()) << "nothing selected";

    // A tick on a row's box selects its item again.
    ASSERT_TRUE(container.presentAsSheet(presenter));
    // canHandleAction turns true once the sheet has been shown, so the click does not land on a
    // list that is still sliding.
    ASSERT_TRUE(QTest::qWaitFor([&] { return presenter->canHandleAction(); }, 5000));
    ReviewOpearionsOutlineView* view = presenter->vc().outlineView();
    // The box is computed from the row's rectangle, which is in viewport coordinates; the click is
    // therefore sent to the viewport and not to the view.
    const QPointF box = operationItemCellGeometry(view->visualRect(row(1))).checkbox.center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, box.toPoint());
    collectiontest::drainMainQueue();
    // Everything was deselected above, so one tick brings the count from 0 to 1, which is enough
    // to enable the button.
    EXPECT_EQ(storage->selectionInfo()->selectedCount(), 1);
    EXPECT_TRUE(mainButton().isEnabled());
}

TEST_F(RemoveListPresenterTest, ACloseIsHonouredOnlyWhileTheSheetIsShown) {
    presenter->removeListViewControllerDidRequestClose(presenter->vc());  // not presented
    ASSERT_TRUE(container.presentAsSheet(presenter));
    EXPECT_EQ(presenter->container(), &container);
    // The container is set by now, but the sheet has not finished appearing, so only
    // canHandleAction_ holds this request back.
    presenter->removeListViewControllerDidRequestClose(presenter->vc());
    EXPECT_TRUE(container.hasSheetView()->value());
    ASSERT_TRUE(QTest::qWaitFor([&] { return presenter->canHandleAction(); }, 5000));
    // Leaves a fifth of the slide time for a wrongly accepted request to take effect before
    // checking that the sheet is still there.
    QTest::qWait(MainContentContainer::kSlideMilliseconds / 5);
    EXPECT_TRUE(container.hasSheetView()->value()) << "the early request was ignored";

    presenter->vc().onCloseButtonPressed();
    // The flag is already false when the press returns, without waiting for the slide, and this
    // makes the second press harmless.
    EXPECT_FALSE(presenter->canHandleAction());
    presenter->vc().onCloseButtonPressed();  // a second press while it leaves does nothing more
    ASSERT_TRUE(QTest::qWaitFor([&] { return !container.hasSheetView()->value(); }, 5000));
}

TEST_F(RemoveListPresenterTest, TheMainMenuActsOnTheSelectedRowAsItAllows) {
    auto looks = std::make_shared<QuickLooks>();
    presenter->setDelegate(looks);
    for (const auto type : {MainMenuActionType::showInFinder, MainMenuActionType::find, MainMenuActionType::none}) {
        EXPECT_FALSE(presenter->canPerformMainMenuAction(type, nullptr)) << "nothing selected";
    }
    ReviewOpearionsOutlineView* view = presenter->vc().outlineView();
    view->selectionModel()->select(row(0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // The answer depends on the selected row and not on the command, so find and none are accepted
    // here too.
    for (const auto type : {MainMenuActionType::quickLook, MainMenuActionType::find, MainMenuActionType::none}) {
        EXPECT_TRUE(presenter->canPerformMainMenuAction(type, nullptr)) << static_cast<int>(type);
    }
    // Both map to the context type none and return before reaching the list.
    presenter->performMainMenuAction(MainMenuActionType::find);
    presenter->performMainMenuAction(MainMenuActionType::none);
    EXPECT_TRUE(looks->paths.empty()) << "7 and 8 do nothing";
    presenter->performMainMenuAction(MainMenuActionType::quickLook);
    // Row 0 is the item at /r/a/x, and the preview gets its plain path.
    EXPECT_EQ(looks->paths, std::vector<std::string>{"/r/a/x"});

    EXPECT_EQ(RemoveListPresenter::contextMenuType(MainMenuActionType::showInFinder), RemoveListContextMenuType::showInFinder);
    EXPECT_EQ(RemoveListPresenter::contextMenuType(MainMenuActionType::showInformation), RemoveListContextMenuType::getInfo);
    EXPECT_EQ(RemoveListPresenter::contextMenuType(MainMenuActionType::remove), RemoveListContextMenuType::none);
}

TEST_F(RemoveListPresenterTest, AChangeOfActionReachesTheMenusListenersAndACompletionChangesNothing) {
    auto listener = std::make_shared<ActionListener>();
    menu->addWithListener(listener);
    presenter->changeActionTypeTo(CollectionAction::copy);
    EXPECT_EQ(listener->heard, std::vector<CollectionAction>{CollectionAction::copy});
    // The size and the success flag are ignored, and no sheet appears.
    presenter->removeListViewController(presenter->vc(), 100, true);
    EXPECT_FALSE(container.hasSheetView()->value());

    // A second presenter on the same storage, built on the stack with neither menu controller nor
    // delegate, to show that both may be absent.
    RemoveListPresenter without(OperationsManager::make(storage, CollectionAction::remove, {}), nullptr);
    without.changeActionTypeTo(CollectionAction::move);  // no menu controller: nothing
    without.removeListViewController(without.vc(), std::string("/r/f"));  // no delegate: nothing
    // Still the single copy from before: the move never reached the fixture's menu controller.
    EXPECT_EQ(listener->heard.size(), 1u);
}
