/*
 * Checks the menu entries, their validation and their effects against three items and a group. The
 * items differ in state: one failed with EACCES, one is left as created and one succeeded without
 * a recorded place. A recording launcher stands in for the desktop, and a lambda collects preview
 * requests, so a test performs an action and then compares the recorded strings. The clipboard is
 * the application's real one.
 */
#include "collection/remove_list/remove_list_context_actions.h"

#include <QClipboard>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <cerrno>

#include "collection/collection_test_support.h"
#include "foundation/workspace_helpers.h"

namespace {

using namespace collectiontest;
using Type = RemoveListContextMenuType;

struct RecordingLauncher : WorkspaceLauncher {
    std::vector<std::string> calls;
    bool answers = true;
    bool showItems(const std::vector<std::string>& uris) override { return record("show", uris); }
    bool showFolders(const std::vector<std::string>& uris) override { return record("folders", uris); }
    bool showItemProperties(const std::vector<std::string>& uris) override { return record("info", uris); }
    bool spawnDetached(const std::vector<std::string>& argv) override { return record("spawn", argv); }
    bool record(const std::string& what, const std::vector<std::string>& args) {
        for (const std::string& arg : args) calls.push_back(what + " " + arg);
        return answers;
    }
};

class RemoveListContextActionsTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so the group already holds the failed item when
    // its state is set; both share one object. The review item is left out here because its
    // untouched state is the case wanted.
    RemoveListContextActionsTest() {
        failed->setState(OperationResult::failedWithErrno(EACCES));
        removed->setState(OperationResult::success());
        VXWorkspace::setLauncherForTesting(launcher);
        target.window = &window;
        target.quickLook = [this](const std::string& path) { quickLooked.push_back(path); };
    }
    // The launcher is set through a static call and would outlast the fixture, so it is reset for
    // the tests that follow.
    ~RemoveListContextActionsTest() override { VXWorkspace::setLauncherForTesting(nullptr); }

    SmallTree tree;
    std::shared_ptr<OperationItem> failed = OperationItem::init(tree.x, {});
    std::shared_ptr<OperationItem> review = OperationItem::init(tree.y, {});
    std::shared_ptr<OperationItem> removed = OperationItem::init(tree.f, {});
    OperationsGroup group{"Not removed items", {failed}};
    std::shared_ptr<RecordingLauncher> launcher = std::make_shared<RecordingLauncher>();
    QObject window;
    RemoveListActionTarget target;
    std::vector<std::string> quickLooked;
};

TEST_F(RemoveListContextActionsTest, ItemsStillInPlaceOfferFourActionsAndASeparator) {
    // Order counts, as vectors compare element by element. The separator equals an entry with no
    // action and an empty title.
    const std::vector<RemoveListMenuEntry> expected = {
        {Type::showInFinder, "Show in File Manager"},
        {Type::getInfo, "Properties"},
        {Type::quickLook, "Preview"},
        {std::nullopt, ""},
        {Type::copyFilePath, "Copy Path"},
    };
    EXPECT_EQ(removeListContextMenuEntries(failed.get()), expected);
    EXPECT_EQ(removeListContextMenuEntries(review.get()), expected);
    EXPECT_TRUE(removeListContextMenuEntries(removed.get()).empty());
    EXPECT_TRUE(removeListContextMenuEntries(&group).empty());
    EXPECT_TRUE(removeListContextMenuEntries(nullptr).empty());
}

TEST_F(RemoveListContextActionsTest, ActionsAreUsableOnlyWithAPlace) {
    for (Type action : {Type::showInFinder, Type::getInfo, Type::quickLook, Type::copyFilePath}) {
        // Names the action in a failure message, as the same expectations run for four values.
        SCOPED_TRACE(int(action));
        EXPECT_TRUE(validateRemoveListMenuAction(action, failed.get()));
        EXPECT_FALSE(validateRemoveListMenuAction(action, removed.get()));  // removed without a recorded place
        EXPECT_FALSE(validateRemoveListMenuAction(action, &group));
        EXPECT_FALSE(validateRemoveListMenuAction(action, nullptr));
    }
    EXPECT_FALSE(validateRemoveListMenuAction(Type::none, failed.get()));
    // Success alone does not rule out an action: once a result place is recorded, the same item
    // validates. The menu is stricter, since it turns away succeeded items whatever their place.
    removed->update(OperationResult::success(), "/dest/f");
    EXPECT_TRUE(validateRemoveListMenuAction(Type::showInFinder, removed.get()));
}

TEST_F(RemoveListContextActionsTest, EachActionReachesTheDesktopWithTheItemsPath) {
    performRemoveListContextAction(Type::showInFinder, failed.get(), target);
    performRemoveListContextAction(Type::getInfo, failed.get(), target);
    // The launcher receives file URIs, while the preview and the clipboard below get the plain
    // path.
    EXPECT_EQ(launcher->calls, (std::vector<std::string>{"show file:///r/a/x", "info file:///r/a/x"}));

    performRemoveListContextAction(Type::quickLook, review.get(), target);
    EXPECT_EQ(quickLooked, std::vector<std::string>{"/r/a/y"});

    performRemoveListContextAction(Type::copyFilePath, failed.get(), target);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "/r/a/x");
}

TEST_F(RemoveListContextActionsTest, GetInformationWithoutAPropertiesWindowRevealsTheItem) {
    launcher->answers = false;
    performRemoveListContextAction(Type::getInfo, failed.get(), target);
    // An assertion that stops the test, because the next lines index the first two calls. Further
    // calls are allowed, as the refusing launcher also turns down the second one.
    ASSERT_GE(launcher->calls.size(), 2u);
    EXPECT_EQ(launcher->calls[0], "info file:///r/a/x");
    EXPECT_EQ(launcher->calls[1], "show file:///r/a/x");
}

TEST_F(RemoveListContextActionsTest, WithoutAPlaceNothingHappens) {
    // A known text is put in first, so an unwanted copy would show as a change.
    QGuiApplication::clipboard()->setText("kept");
    for (Type action : {Type::showInFinder, Type::getInfo, Type::quickLook, Type::copyFilePath, Type::none}) {
        // The element type is spelled out because the three entries have different pointer types
        // and need the common base.
        const std::vector<const OperationsListItem*> rows = {removed.get(), &group, nullptr};
        for (const OperationsListItem* row : rows) {
            performRemoveListContextAction(action, row, target);
        }
    }
    // The failed item does have a place, so this call gets past the early return and reaches the
    // switch, where none has no effect.
    performRemoveListContextAction(Type::none, failed.get(), target);
    EXPECT_TRUE(launcher->calls.empty());
    EXPECT_TRUE(quickLooked.empty());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "kept");
}

}  // namespace
