/*
 * Picks message and button title from the localized table by which alternative the variant holds;
 * only the message also tells volumes from folders.
 */
#include "access/checks/open_dialog_mode.h"

#include "localization/choose_folder_controller_localizable.h"

std::string OpenDialogMode::message() const {
    using L = ChooseFolderControllerLocalizable;
    // get_if gives null for ChooseFolder, which then falls through to the plain message.
    if (const auto* grant = std::get_if<GrantAccessToFolder>(&value))
        return grant->isVolume ? L::grantAccessToVolumeMessageForPath(grant->path)
                               : L::grantAccessMessageForPath(grant->path);
    return L::chooseFolderMessage();
}

std::string OpenDialogMode::buttonTitle() const {
    using L = ChooseFolderControllerLocalizable;
    return std::holds_alternative<GrantAccessToFolder>(value) ? L::grantButtonTitle() : L::chooseButtonTitle();
}
