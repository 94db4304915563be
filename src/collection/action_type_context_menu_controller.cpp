/*
 * Keeps the chosen collection action as a number in the user defaults and builds the menu that
 * changes it. A pressed entry's tag passes a range check, is written under one key, and the
 * listeners are then called; readers go back to the defaults, so no copy of the choice here can go
 * stale. Titles and check marks are likewise worked out from the stored number when asked for.
 */
#include "collection/action_type_context_menu_controller.h"

#include <cmath>

#include "localization/action_type_context_menu_controller_localizable.h"
#include "localization/ui_accessibility_id.h"

namespace {
using Texts = ActionTypeContextMenuControllerLocalizable;
}

// Compares in 64 bits instead of casting, so a number outside the enum never becomes an action: 2
// gives copy, 3 gives none.
std::optional<CollectionAction> collectionActionFromRawValue(std::int64_t value) {
    for (CollectionAction action : kAllCollectionActions) {
        if (rawValue(action) == value) return action;
    }
    return std::nullopt;
}

std::string actionButtonTitle(CollectionAction action) {
    return localization::forAction(action, Texts::removeActionButtonTitle, Texts::moveActionButtonTitle,
                                   Texts::copyActionButtonTitle);
}

ActionTypeContextMenuController::ActionTypeContextMenuController(std::shared_ptr<platform::UserDefaults> defaults)
    : defaults_(std::move(defaults)) {
    // The order of kAllCollectionActions becomes the menu order, and each tag equals its entry's
    // index.
    for (CollectionAction action : kAllCollectionActions) {
        menu_.push_back({rawValue(action),
                         localization::forAction(action, Texts::removeMenuItemTitle, Texts::moveMenuItemTitle,
                                                 Texts::copyMenuItemTitle),
                         localization::forAction(
                             action, [] { return UIAccessibilityID::actionMenuRemove; },
                             [] { return UIAccessibilityID::actionMenuMoveToFolder; },
                             [] { return UIAccessibilityID::actionMenuCopyToFolder; })});
    }
}

void ActionTypeContextMenuController::addWithListener(
    const std::weak_ptr<ActionTypeContextMenuControllerListener>& listener) {
    listeners_.add(listener);
}

CollectionAction ActionTypeContextMenuController::action() const {
    const std::optional<platform::PlistValue> stored = defaults_->objectForKey(kActionKey);
    std::optional<std::int64_t> value;
    if (stored) {
        if (auto integer = stored->asInteger()) {
            // A whole number stored as a real counts too: 2.0 reads as copy, while 1.5 leaves the
            // value empty and reads as remove. The finite check and the 1e18 bound keep the cast
            // within the 64-bit range.
            value = *integer;
        } else if (auto real = stored->asReal(); real && std::isfinite(*real) && std::trunc(*real) == *real &&
                                                 std::fabs(*real) < 1e18) {
            value = static_cast<std::int64_t>(*real);
        }
    }
    if (value == 2) return CollectionAction::copy;
    if (value == 1) return CollectionAction::move;
    return CollectionAction::remove;
}

// The write comes before the calls, so a listener that asks for action() already gets the new
// value.
void ActionTypeContextMenuController::setAction(CollectionAction action) {
    defaults_->setInteger(rawValue(action), kActionKey);
    defaults_->synchronize();
    listeners_.forEach([this](ActionTypeContextMenuControllerListener& listener) {
        listener.actionTypeMenuControllerDidChangeAction(*this);
    });
}

bool ActionTypeContextMenuController::validateMenuItem(ActionMenuItem& item) const {
    item.checked = item.tag == rawValue(action());
    return true;
}

// Works on a copy, so the check marks never reach the menu built in the constructor.
std::vector<ActionMenuItem> ActionTypeContextMenuController::validatedMenu() const {
    std::vector<ActionMenuItem> items = menu_;
    for (ActionMenuItem& item : items) validateMenuItem(item);
    return items;
}

void ActionTypeContextMenuController::onMenuItemPressed(const ActionMenuItem& item) {
    // The tag read as unsigned, so a negative one is out of range too.
    if (static_cast<std::uint64_t>(item.tag) <= 2) setAction(static_cast<CollectionAction>(item.tag));
}
