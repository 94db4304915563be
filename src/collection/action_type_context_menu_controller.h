#pragma once

// The action the collection is gathered for (remove, move to a folder, copy to a folder), kept
// in the user defaults and nowhere else, and the menu model that offers the three actions.
// Listeners hear of every write, on the writing thread. The pop-up menu widget that shows the
// model belongs to the views.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/weak_delegates.h"
#include "localization/collection_action.h"
#include "platform/user_defaults.h"

// 0 remove, 1 move, 2 copy: the values the user defaults and the rest of the application use.
using CollectionAction = localization::CollectionAction;

inline constexpr std::array<CollectionAction, 3> kAllCollectionActions = {
    CollectionAction::remove, CollectionAction::move, CollectionAction::copy};

constexpr int rawValue(CollectionAction action) { return static_cast<int>(action); }
// None for a value that names no action.
std::optional<CollectionAction> collectionActionFromRawValue(std::int64_t value);

// The main button's title for the action ("Review to Remove", ...).
std::string actionButtonTitle(CollectionAction action);

class ActionTypeContextMenuController;

class ActionTypeContextMenuControllerListener {
public:
    virtual ~ActionTypeContextMenuControllerListener() = default;
    virtual void actionTypeMenuControllerDidChangeAction(ActionTypeContextMenuController& controller) = 0;
};

// One entry of the action menu: its tag is the action's raw value.
struct ActionMenuItem {
    std::int64_t tag = 0;
    std::string title;
    std::string_view accessibilityIdentifier;
    bool checked = false;
};

class ActionTypeContextMenuController {
public:
    static constexpr const char* kActionKey = "CollecttionAction";

    explicit ActionTypeContextMenuController(
        std::shared_ptr<platform::UserDefaults> defaults = platform::UserDefaults::standard());

    // Held weakly; a listener that goes away drops out by itself.
    void addWithListener(const std::weak_ptr<ActionTypeContextMenuControllerListener>& listener);

    // Read from the user defaults each time: nothing stored, a value that is no integer or an
    // integer other than 1 and 2 reads as remove.
    CollectionAction action() const;
    // Stores the raw value, then tells every listener, also when the value was stored already.
    void setAction(CollectionAction action);

    std::string currentActionButtonTitle() const { return actionButtonTitle(action()); }
    void updateActionButtonTitle(const std::function<void(const std::string&)>& setTitle) const {
        setTitle(currentActionButtonTitle());
    }

    // The three entries in the order remove, move, copy, built once.
    const std::vector<ActionMenuItem>& menu() const { return menu_; }
    // Checks the entry of the current action and unchecks the others; every entry stays enabled.
    bool validateMenuItem(ActionMenuItem& item) const;
    // The menu as it shows: each entry validated.
    std::vector<ActionMenuItem> validatedMenu() const;
    // A tag from 0 to 2 becomes the action; any other tag changes nothing.
    void onMenuItemPressed(const ActionMenuItem& item);

private:
    std::shared_ptr<platform::UserDefaults> defaults_;
    WeakDelegates<ActionTypeContextMenuControllerListener> listeners_;
    std::vector<ActionMenuItem> menu_;
};
