/*
 * Gives the menu width button its pictures, identifier and hint, and refreshes hint and picture
 * together when the width changes.
 */
#include "sidebar/views/switch_left_menu_width_state.h"

#include "localization/menu_text_choices.h"
#include "localization/ui_accessibility_id.h"

SwitchLeftMenuWidthState::SwitchLeftMenuWidthState(QWidget* parent, MainQueue& queue, ImageLookup images,
                                                   std::shared_ptr<platform::UserDefaults> defaults)
    : LeftMenuButton(parent, queue, std::move(images), std::move(defaults)) {}

std::string SwitchLeftMenuWidthState::pictureFamily(bool menuCollapsed) const {
    return menuCollapsed ? "change_menu_size_small" : "change_menu_size";
}

std::string_view SwitchLeftMenuWidthState::accessibilityIdentifier() const {
    return UIAccessibilityID::collapseCategoryListButton;
}

// Reads the stored width, not a flag kept here, so the new width has to be in the defaults before
// menuWidthDidChange runs for the hint to match it.
std::string SwitchLeftMenuWidthState::hintTitle() const {
    return localization::categoryListMenuItemTitle(isMenuCollapsedStored(defaults()));
}

void SwitchLeftMenuWidthState::menuWidthDidChange() {
    updateHintTitle();
    updateImageForMenuWidth();
}
