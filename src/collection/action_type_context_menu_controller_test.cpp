/*
 * Tests how the stored number becomes an action, a title and a checked menu entry, and how a
 * choice travels back into the defaults and out to the listeners. Each test declares its
 * FreshDefaults before the controller, so the controller starts on reset defaults and is destroyed
 * before they are reset again. Listeners count their calls and read the action during the call,
 * which lets the tests check the order of storing and telling as well as the result.
 */
#include "collection/action_type_context_menu_controller.h"

#include <gtest/gtest.h>

#include "collection/collection_test_support.h"
#include "platform/plist_value.h"

namespace {

using collectiontest::FreshDefaults;

// Reads the action inside the callback rather than afterwards, so `seen` shows what was stored at
// the moment of the call.
struct CountingListener : ActionTypeContextMenuControllerListener {
    void actionTypeMenuControllerDidChangeAction(ActionTypeContextMenuController& controller) override {
        ++calls;
        seen = controller.action();
    }
    int calls = 0;
    // Starts as remove, so a test that chooses move can tell a real call from none.
    CollectionAction seen = CollectionAction::remove;
};

// Covers the values on both sides of the valid range as well as wrong types: the text "2" is not
// parsed into copy, and a list holding 2 is not unpacked.
TEST(CollectionAction, TheStoredValueDecidesAndAnythingElseReadsRemove) {
    struct Case {
        const char* name;
        std::optional<platform::PlistValue> stored;
        CollectionAction action;
        const char* buttonTitle;
    };
    const std::vector<Case> cases = {
        {"nothing stored", std::nullopt, CollectionAction::remove, "Review to Remove"},
        {"0", platform::PlistValue(0), CollectionAction::remove, "Review to Remove"},
        {"1", platform::PlistValue(1), CollectionAction::move, "Review to Move"},
        {"2", platform::PlistValue(2), CollectionAction::copy, "Review to Copy"},
        {"7", platform::PlistValue(7), CollectionAction::remove, "Review to Remove"},
        {"-1", platform::PlistValue(-1), CollectionAction::remove, "Review to Remove"},
        {"a text", platform::PlistValue("2"), CollectionAction::remove, "Review to Remove"},
        {"a list", platform::PlistValue(platform::PlistValue::Array{2}), CollectionAction::remove, "Review to Remove"},
    };
    // Fresh defaults for each case keep one case's stored value from reaching the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshDefaults fresh;
        fresh.defaults()->setObject(c.stored, ActionTypeContextMenuController::kActionKey);
        ActionTypeContextMenuController controller(fresh.defaults());
        EXPECT_EQ(controller.action(), c.action);
        EXPECT_EQ(controller.currentActionButtonTitle(), c.buttonTitle);
        // The title is checked right after the call, so the setter has to run before
        // updateActionButtonTitle returns.
        std::string title;
        controller.updateActionButtonTitle([&](const std::string& t) { title = t; });
        EXPECT_EQ(title, c.buttonTitle);
    }
}

TEST(CollectionAction, RawValuesRoundTrip) {
    for (CollectionAction action : kAllCollectionActions) {
        EXPECT_EQ(collectionActionFromRawValue(rawValue(action)), action);
    }
    // 3 is the first number past copy, the nearest one that must give none.
    EXPECT_EQ(collectionActionFromRawValue(3), std::nullopt);
    EXPECT_EQ(rawValue(CollectionAction::copy), 2);
}

TEST(ActionMenu, OffersTheThreeActionsInOrder) {
    FreshDefaults fresh;
    ActionTypeContextMenuController controller(fresh.defaults());
    const auto& menu = controller.menu();
    ASSERT_EQ(menu.size(), 3u);
    EXPECT_EQ(menu[0].title, "Remove");
    EXPECT_EQ(menu[1].title, "Move to Folder...");
    EXPECT_EQ(menu[2].title, "Copy to Folder...");
    EXPECT_EQ(menu[0].accessibilityIdentifier, "actionMenu.remove.menuItem");
    EXPECT_EQ(menu[1].accessibilityIdentifier, "actionMenu.moveToFolder.menuItem");
    EXPECT_EQ(menu[2].accessibilityIdentifier, "actionMenu.copyToFolder.menuItem");
    // Tags equal to the indices let the other tests pick an action by its place in the menu, such
    // as menu()[1] for move.
    for (std::size_t i = 0; i < menu.size(); ++i) EXPECT_EQ(menu[i].tag, static_cast<std::int64_t>(i));
}

TEST(ActionMenu, ChoosingAnActionStoresItTellsEveryListenerOnceAndMovesTheCheck) {
    FreshDefaults fresh;
    ActionTypeContextMenuController controller(fresh.defaults());
    auto first = std::make_shared<CountingListener>();
    auto second = std::make_shared<CountingListener>();
    controller.addWithListener(first);
    controller.addWithListener(second);

    controller.onMenuItemPressed(controller.menu()[1]);
    // The key is spelled out here instead of taken from kActionKey, so a changed spelling fails
    // the test; under a new key, choices users stored earlier would no longer be found.
    EXPECT_EQ(fresh.defaults()->objectForKey("CollecttionAction"), platform::PlistValue(1));
    EXPECT_EQ(first->calls, 1);
    EXPECT_EQ(second->calls, 1);
    // Holds only if the value was stored before the listeners were called; the other order would
    // leave remove here.
    EXPECT_EQ(first->seen, CollectionAction::move);
    const auto menu = controller.validatedMenu();
    EXPECT_FALSE(menu[0].checked);
    EXPECT_TRUE(menu[1].checked);
    EXPECT_FALSE(menu[2].checked);

    // The value survives the controller: a new one reads it back from the defaults.
    EXPECT_EQ(ActionTypeContextMenuController(fresh.defaults()).action(), CollectionAction::move);
}

// The second write of copy changes nothing in the store but still counts, giving 2 calls. The tags
// after it must leave both the count and the action alone.
TEST(ActionMenu, EveryWriteNotifiesAndOtherTagsChangeNothing) {
    FreshDefaults fresh;
    ActionTypeContextMenuController controller(fresh.defaults());
    auto listener = std::make_shared<CountingListener>();
    controller.addWithListener(listener);
    controller.setAction(CollectionAction::copy);
    controller.setAction(CollectionAction::copy);
    EXPECT_EQ(listener->calls, 2);
    // 3 lies just past the last valid tag, and -1 turns into a huge number when read as unsigned,
    // so one upper bound turns both away.
    for (std::int64_t tag : {3, -1, 100}) controller.onMenuItemPressed(ActionMenuItem{tag, "", "", false});
    EXPECT_EQ(listener->calls, 2);
    EXPECT_EQ(controller.action(), CollectionAction::copy);
}

// The released listener cannot report a call once it is gone, so its expired weak pointer is the
// evidence: had the controller kept it alive, the pointer would still lock. The one that is kept
// must still be told once, with the dead entry in the same list.
TEST(ActionMenu, AReleasedListenerIsNotCalled) {
    FreshDefaults fresh;
    ActionTypeContextMenuController controller(fresh.defaults());
    auto kept = std::make_shared<CountingListener>();
    auto released = std::make_shared<CountingListener>();
    controller.addWithListener(kept);
    controller.addWithListener(released);
    std::weak_ptr<CountingListener> weak = released;
    released.reset();
    controller.setAction(CollectionAction::move);
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(kept->calls, 1);
}

}  // namespace
