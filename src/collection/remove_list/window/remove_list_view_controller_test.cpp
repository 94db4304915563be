/*
 * Runs the controller in a real window over a scripted representation and checks its texts,
 * buttons, delegate calls and rate notices. The first tests call the text functions alone; the
 * others share a fixture that shows a state and then plays a run to its end. A run passes through
 * progress first, because the controller acts on a change into completed. Success notices wait on
 * the main queue, so tests drain it before they count them.
 */
#include "collection/remove_list/window/remove_list_view_controller.h"

#include <gtest/gtest.h>

#include <QMenu>
#include <QPushButton>
#include <QTest>

#include "VXCocoaPackage/controls/attributed_label.h"
#include "collection/remove_list/animation/remove_animation_container.h"
#include "collection/remove_list/window/action_type_menu.h"
#include "collection/remove_list/window/remove_list_window_test_support.h"
#include "collection/remove_list/window/remove_list_window_texts.h"
#include "foundation/observable_boolean.h"
#include "widgets/buttons/app_button_styles.h"
#include "widgets/buttons/main_action_button.h"
#include "widgets/progress/custom_progress_bar.h"

namespace {

using namespace removelisttest;
using State = OperationsManagerState;

// The list in a window, over a representation the test scripts.
class RemoveListWindowTest : public ::testing::Test, protected Collected {
protected:
    RemoveListWindowTest() {
        window.resize(900, 600);
        list.view()->setParent(&window);
        list.view()->setGeometry(window.rect());
        list.setDelegate(&delegate);
        window.show();
    }
    // The state is set before the list has the representation, so it is the first one the list
    // sees and not a change.
    void show(State state = State::review()) {
        representation->setState(state);
        list.setModelViewRepresentation(representation);
    }
    // The step through progress makes each call a fresh change into completed, even after an
    // earlier completion. With failed at 1 it reports 2 successes and 1 failure. The destination
    // is read at the call, so a test sets it beforehand.
    void complete(int failed, std::int64_t size = 1'500'000'000) {
        representation->setState(State::inProgress(0.5));
        finishRun(items, failed > 0);
        representation->update(State::completed(3 - failed, size, failed), items, destination);
    }
    std::string title() const { return list.removeButton()->title(); }
    // The text after the markup is parsed, so the bold tags do not appear in it.
    std::string successLine() const { return list.successInfoTextField()->attributedString().string(); }

    ScopedRate scopedRate;
    RecordingDelegate delegate;
    QWidget window;
    // Declared after the rate, the delegate and the window, so it is destroyed before them and
    // never outlives what it points to.
    RemoveListViewController list;
    OperationsListViewRepresentation::Items items = Collected::items();
    std::shared_ptr<OperationsListViewRepresentation> representation =
        std::make_shared<OperationsListViewRepresentation>(items);
    std::optional<std::string> destination = std::string("/home/anna/.local/share/Trash/files");
};

}  // namespace

TEST(RemoveListWindowTexts, TheNumberOfTheSizeIsBoldOnlyWhenTheSizeIsANumberAndAUnit) {
    // Three digits, as the footer and the rows say the same sizes.
    const struct {
        std::int64_t bytes;
        const char* shown;
    } sums[] = {{130'900'000, "<b>131</b> MB"},   {3'690'000, "<b>3.69</b> MB"}, {12'340'000, "<b>12.3</b> MB"},
                {1'500'000'000, "<b>1.5</b> GB"}, {999, "<b>999</b> B"},        {-1, "<b>0</b> B"}};
    // Three digits round 130.9 to 131 and 12.34 to 12.3, and 1.50 loses its last zero. A size of
    // -1 counts as zero.
    for (const auto& sum : sums) EXPECT_EQ(removeListSizeText(sum.bytes), sum.shown) << sum.bytes;
    const struct {
        const char* size;
        const char* shown;
    } cases[] = {{"1.5 GB", "<b>1.5</b> GB"}, {"1 234 MB", "1 234 MB"}, {"GB", "GB"}, {"", ""}, {"1.5  GB", "1.5  GB"}};
    // The number is bold only in the form of one number, one space and one unit. A grouped number,
    // a doubled space, a missing number and an empty text come back unchanged.
    for (const auto& c : cases) EXPECT_EQ(boldNumberOfSizeText(c.size), c.shown) << c.size;
}

TEST(RemoveListWindowTexts, TheSuccessLineNamesTheDestinationsLastComponentEscaped) {
    // The path ends in files, yet the line names the Trash.
    EXPECT_EQ(removeListSuccessInfoText(3, CollectionAction::remove, std::string("/home/anna/.local/share/Trash/files")),
              "3 items removed to <b>Trash.</b>");
    // The closing slash does not lead to an empty name.
    EXPECT_EQ(removeListSuccessInfoText(2, CollectionAction::copy, std::string("/srv/backup/")),
              "2 items copied to <b>backup.</b>");
    // The opening bracket and the ampersand are escaped, so the name cannot start a tag; the
    // closing bracket may stay.
    EXPECT_EQ(removeListSuccessInfoText(2, CollectionAction::move, std::string("/tmp/<b>x&y")),
              "2 items moved to <b>&lt;b>x&amp;y.</b>");
    // With no destination there is no line at all.
    EXPECT_EQ(removeListSuccessInfoText(2, CollectionAction::move, std::nullopt), "");
}

TEST(RemoveListWindowTexts, TheResultNamesFilesFoldersOrItemsAndOneTakesTheSingular) {
    const struct {
        int count, folders;
        CollectionAction action;
        const char* text;
    } cases[] = {{1, 0, CollectionAction::remove, "You just successfully removed 1 file"},
                 {1, 0, CollectionAction::move, "You just successfully moved 1 file"},
                 {1, 0, CollectionAction::copy, "You just successfully copied 1 file"},
                 {2, 0, CollectionAction::remove, "You just successfully removed 2 files"},
                 {0, 0, CollectionAction::copy, "You just successfully copied 0 files"},
                 {1, 1, CollectionAction::remove, "You just successfully removed 1 folder"},
                 {2, 2, CollectionAction::move, "You just successfully moved 2 folders"},
                 {3, 1, CollectionAction::remove, "You just successfully removed 3 items"},
                 {3, 2, CollectionAction::copy, "You just successfully copied 3 items"}};
    // No folders gives files, as many folders as successes gives folders, and a mix gives items. A
    // count of 0 with 0 folders falls to files, in the plural.
    for (const auto& c : cases)
        EXPECT_EQ(removeListSuccessText(c.count, c.folders, c.action), c.text) << c.count << " " << c.folders;
    // This line says item whatever the kind, unlike the result text above.
    EXPECT_EQ(removeListSuccessInfoText(1, CollectionAction::remove, std::string("/home/anna/.local/share/Trash/files")),
              "1 item removed to <b>Trash.</b>");
}

TEST_F(RemoveListWindowTest, EachStateShowsItsTextsAndControls) {
    show();
    EXPECT_EQ(list.topDescriptionField()->attributedString().string(), "Review and confirm removal");
    EXPECT_EQ(title(), "Remove");
    EXPECT_TRUE(list.removeButton()->isEnabled());
    EXPECT_TRUE(list.closeButton()->isEnabled());
    EXPECT_EQ(list.closeButton()->title(), "Cancel");
    EXPECT_TRUE(list.progressBar()->isHidden());
    EXPECT_TRUE(list.optionsButton()->isVisibleTo(&window));
    EXPECT_FALSE(list.isProcessing()->value());

    // Set before the state, so the refresh that the state change brings reads the new action.
    representation->setAction(CollectionAction::copy);
    representation->setState(State::inProgress(0.4));
    EXPECT_EQ(list.topDescriptionField()->attributedString().string(), "Copying selected items...");
    EXPECT_EQ(title(), "Copy to Folder...");
    EXPECT_FALSE(list.removeButton()->isEnabled());
    EXPECT_FALSE(list.closeButton()->isEnabled());
    EXPECT_FALSE(list.optionsButton()->isEnabled());
    EXPECT_FALSE(list.progressBar()->isHidden());
    EXPECT_TRUE(list.isProcessing()->value()) << "the rows' boxes follow it";
}

// The completion step, over runs of one list and a list first shown completed.
TEST_F(RemoveListWindowTest, TheCompletionStepRunsOnlyOnAChangeIntoCompleted) {
    show();
    // One of three fails, which is enough for the retry branch.
    complete(1);
    EXPECT_EQ(title(), "Retry");
    EXPECT_TRUE(list.closeButton()->isEnabled());
    EXPECT_FALSE(list.closeButton()->isHidden());
    EXPECT_EQ(list.animationContainer(), nullptr) << "no animation after a failure";
    EXPECT_EQ(list.topDescriptionField()->attributedString().string(),
              "Removal process completed, some items were not removed.");
    ASSERT_EQ(scopedRate.rate->calls.size(), 1u) << "a failure is told at once";
    EXPECT_FALSE(scopedRate.rate->calls[0].success);
    EXPECT_EQ(scopedRate.rate->calls[0].window, &window);
    EXPECT_TRUE(scopedRate.rate->calls[0].containsRegularFiles);
    ASSERT_EQ(delegate.completions.size(), 1u);
    EXPECT_FALSE(delegate.completions[0].allSucceeded);
    EXPECT_TRUE(list.successInfoTextContainer()->isHidden());

    // Retry, and this time everything goes: the animation plays; the rate hears after it began.
    complete(0, -1);
    ASSERT_NE(list.animationContainer(), nullptr);
    EXPECT_TRUE(list.animationContainer()->started());
    // Still the failure's notice alone: the success has been queued but has not run.
    EXPECT_EQ(scopedRate.rate->calls.size(), 1u);
    collectiontest::drainMainQueue();
    ASSERT_EQ(scopedRate.rate->calls.size(), 2u);
    EXPECT_TRUE(scopedRate.rate->calls[1].success);
    ASSERT_EQ(delegate.completions.size(), 2u);
    EXPECT_EQ(delegate.completions[1].size, 0) << "-1 is reported as 0";
    EXPECT_TRUE(delegate.completions[1].allSucceeded);
    EXPECT_EQ(title(), "Close");
    EXPECT_TRUE(list.closeButton()->isHidden());
    EXPECT_TRUE(list.successInfoTextContainer()->isHidden()) << "until Show details";
    // The text is already set although its container is hidden; Show details only has to reveal
    // it.
    EXPECT_EQ(successLine(), "3 items removed to Trash.");

    // A later completion plays no second animation.
    RemoveAnimationContainer* first = list.animationContainer();
    complete(0);
    // The same object as before shows that the second success did not build a new container.
    EXPECT_EQ(list.animationContainer(), first);

    // Show details: the success line shows; the main button now closes.
    QTest::mouseClick(first->showDetailsButton(), Qt::LeftButton);
    EXPECT_FALSE(list.successInfoTextContainer()->isHidden());
    // The button that asks for a start in review now asks for a close, so the count of starts
    // stays at 0.
    list.removeButton()->sendAction();
    EXPECT_EQ(delegate.closes, 1);
    EXPECT_EQ(delegate.starts, 0);
}

TEST_F(RemoveListWindowTest, AListFirstShownCompletedShowsCloseAloneWithoutAnimationOrNotices) {
    finishRun(items, false);
    // Completed before the list knows the representation. The controller then has no stored state
    // to compare with, so it finds no completion.
    representation->update(State::completed(3, 4096, 0), items, destination);
    show(representation->state());
    EXPECT_EQ(title(), "Close");
    EXPECT_EQ(list.topDescriptionField()->attributedString().string(), "Removal successfully completed");
    EXPECT_EQ(list.animationContainer(), nullptr);
    // Drained first, so that a queued success notice would show up in the check below.
    collectiontest::drainMainQueue();
    EXPECT_TRUE(scopedRate.rate->calls.empty());
    EXPECT_TRUE(delegate.completions.empty());
    EXPECT_TRUE(list.successInfoTextContainer()->isHidden());
}

TEST_F(RemoveListWindowTest, WithNothingSelectedTheMainButtonWaitsExceptToClose) {
    show();
    // Set once and not repeated: the flag has to hold through the states that follow.
    list.setIsRemoveActionEnable(false);
    EXPECT_FALSE(list.removeButton()->isEnabled());
    complete(1);
    EXPECT_FALSE(list.removeButton()->isEnabled()) << "Retry";
    // With Cancel hidden after a success, a disabled main button would leave no button to close
    // the list.
    complete(0);
    EXPECT_TRUE(list.removeButton()->isEnabled()) << "Close";
}

TEST_F(RemoveListWindowTest, AFolderAmongTheRemovedItemsIsCountedAsAFolderOnlyWhenItWent) {
    const OperationsListViewRepresentation::Items mixed{item(tree.a), item(tree.x), item(tree.f)};
    finishRun(mixed, false);
    // One of the three counts as a folder, so the text below says items, not files or folders.
    EXPECT_EQ(succeededFolderCount(mixed), 1);
    EXPECT_EQ(removeListSuccessText(3, succeededFolderCount(mixed), CollectionAction::remove),
              "You just successfully removed 3 items");
    finishRun(mixed, true);  // the folder stayed
    // The count goes by each item's outcome and not its kind alone, so a folder that failed is
    // left out.
    EXPECT_EQ(succeededFolderCount(mixed), 0);
}

TEST_F(RemoveListWindowTest, AFolderNameWithMarkupShowsLiterally) {
    representation->setAction(CollectionAction::move);
    // Changed before the run, because complete passes the destination on with the final state.
    destination = std::string("/tmp/<b>x&y");
    show();
    complete(0);
    // The name is escaped when the line is built and read back when it is parsed, so its own bold
    // tag shows as plain text.
    EXPECT_EQ(successLine(), "3 items moved to <b>x&y.") << "the folder's name as it is, the rest styled";
}

TEST_F(RemoveListWindowTest, ShowInFinderOpensTheTrashAfterARemovalAndRevealsTheFolderAfterACopy) {
    auto launcher = std::make_shared<RecordingLauncher>();
    launcher->foldersAnswer = false;  // no file manager: xdg-open instead
    VXWorkspace::setLauncherForTesting(launcher);
    show();
    list.onShowInFinderPressed();
    // The representation gets its destination from complete, so the press before it has nothing to
    // open.
    EXPECT_TRUE(launcher->requests().empty()) << "no destination yet";
    complete(0);
    list.onShowInFinderPressed();
    // Opening the Trash makes its requests in the background, so the test waits up to five seconds
    // for both: the first is refused and the second is the fallback.
    ASSERT_TRUE(QTest::qWaitFor([&] { return launcher->requests().size() == 2; }, 5000));
    EXPECT_EQ(launcher->requests(), (std::vector<std::string>{"showFolders trash:///", "spawn xdg-open trash:///"}));

    // A second run of the same list with another action; the press now takes the reveal branch and
    // adds one request to the two before.
    representation->setAction(CollectionAction::copy);
    destination = std::string("/srv/backup");
    complete(0);
    list.onShowInFinderPressed();
    ASSERT_EQ(launcher->requests().size(), 3u);
    EXPECT_EQ(launcher->requests()[2], "showItems file:///srv/backup");
    // The launcher is set through a static call and would otherwise stay in place for later tests.
    VXWorkspace::setLauncherForTesting(nullptr);
}

TEST_F(RemoveListWindowTest, TheOptionsArrowPopsTheActionMenuNearItsLowerLeftCorner) {
    show();
    list.onOptionsButtonPressed();  // no menu controller: nothing
    auto controller = std::make_shared<ActionTypeContextMenuController>();
    controller->setAction(CollectionAction::move);
    list.setActionTypeMenuController(controller);
    QWidget* arrow = list.optionsButton();
    // Returns while the menu is still open, so its entries can be checked and triggered here.
    QMenu* menu = showContextMenuForView(*controller, arrow);
    ASSERT_NE(menu, nullptr);
    // The point lies 15 from the arrow's left edge and 9 above its bottom: an arrow 40 high gives
    // (15, 31) in its own coordinates.
    EXPECT_EQ(actionTypeMenuPosition(*arrow), arrow->mapToGlobal(QPoint(15, arrow->height() - 9)));
    ASSERT_EQ(menu->actions().size(), 3);
    // Entry 1 stands for move, the controller's current action, and entry 2 for copy; triggering
    // an entry writes its action back to the controller.
    EXPECT_TRUE(menu->actions()[1]->isChecked());
    EXPECT_FALSE(menu->actions()[0]->isChecked());
    menu->actions()[2]->trigger();
    EXPECT_EQ(controller->action(), CollectionAction::copy);
    menu->close();

    QWidget hidden;
    EXPECT_EQ(showContextMenuForView(*controller, &hidden), nullptr) << "not shown in a window";
}

TEST_F(RemoveListWindowTest, OutsideAWindowTheRateHearsNothingButTheResultStillPlays) {
    // Without a parent the controller treats the window as absent, although Qt would call the view
    // its own window.
    list.view()->setParent(nullptr);
    show();
    complete(1);
    complete(0);
    // Shows that the success queued nothing either, not just that the notice is late.
    collectiontest::drainMainQueue();
    EXPECT_TRUE(scopedRate.rate->calls.empty());
    EXPECT_NE(list.animationContainer(), nullptr);
    // The delegate does not depend on a window and hears of both the failure and the success.
    EXPECT_EQ(delegate.completions.size(), 2u);
}
