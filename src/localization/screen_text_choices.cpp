/*
 * Picks the texts for the preferences window, the appearance pop-up and the notes on items that
 * cannot be selected. Where a text has two wordings, both of its functions go to worded(), which
 * calls the one that fits the system version. A note carries its button title as an optional, and
 * an empty one stands for a note without a button.
 */
#include "localization/screen_text_choices.h"

#include "localization/preferences_localizable.h"
#include "localization/settings_wording.h"
#include "localization/volume_content_container_localizable.h"

namespace localization {

namespace {

using P = PreferencesLocalizable;
using V = VolumeContentContainerLocalizable;

UnselectableItemNote withPreferencesButton(std::string message) {
    // The message is this function's own copy and can be moved into the note. The button title
    // goes through worded() too, so message and button name the same place.
    return {std::move(message), worded(V::goToBiggestButtonTitle, V::goToBiggestButtonTitleWithSettings)};
}

}  // namespace

std::string preferencesWindowTitle() { return worded(P::preferencesWindowTitle, P::preferencesWindowTitleWithSettings); }

std::string fullDiskAccessPaneTitle() { return worded(P::gaTitleNeedsAccess, P::gaTitleNeedsAccessStartFromVentura); }

UnselectableItemNote unselectableItemNote(UnselectableReason reason, bool isFolder) {
    switch (reason) {
        case UnselectableReason::hidden:
            return withPreferencesButton(isFolder
                                             ? worded(V::folderIsHiddenInfoMessage, V::folderIsHiddenInfoMessageWithSettings)
                                             : worded(V::fileIsHiddenInfoMessage, V::fileIsHiddenInfoMessageWithSettings));
        case UnselectableReason::inHiddenFolder:
            return withPreferencesButton(
                isFolder ? worded(V::folderIsLocatedInHiddenFolderInfoMessage,
                                  V::folderIsLocatedInHiddenFolderInfoMessageWithSettings)
                         : worded(V::fileIsLocatedInHiddenFolderInfoMessage,
                                  V::fileIsLocatedInHiddenFolderInfoMessageWithSettings));
        case UnselectableReason::requiredForSystem:
            // One wording serves every system version here, so worded() is not involved.
            return {isFolder ? V::folderRequiredForTheSystemInfoMessage() : V::fileRequiredForTheSystemInfoMessage(),
                    std::nullopt};
        case UnselectableReason::inSelectedFolder:
            // isFolder plays no part in this reason or the next: each has a single text, which
            // speaks of a file.
            return {V::fileLocatedInTheSelectedFolderInfoMessage(), std::nullopt};
        case UnselectableReason::cloudStored:
            return {V::isCloudStoredFileInfoMessage(), std::nullopt};
    }
    // Reached only by a value outside the enumeration, such as one cast from an int; the note then
    // has an empty message and no button.
    return {};
}

std::string appearanceModeName(int mode) {
    if (mode == 0) return P::autoAppearanceOptionName();
    if (mode == 1) return P::lightAppearanceOptionName();
    // There is no range check: 2, 3 and -1 all end up here.
    return P::darkAppearanceOptionName();
}

}  // namespace localization
