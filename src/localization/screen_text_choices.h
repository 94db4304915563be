#pragma once

// Which texts the preferences window and the content view's notes show, chosen once here. Texts
// with a "Preferences" and a "Settings" wording follow usesSettingsWording() on every call.

#include <optional>
#include <string>

namespace localization {

std::string preferencesWindowTitle();

// The title of the Full Disk Access pane.
std::string fullDiskAccessPaneTitle();

// Why an item of the content view cannot be selected (worked out by the content view).
enum class UnselectableReason : int {
    hidden = 0,
    inHiddenFolder = 1,
    requiredForSystem = 2,
    inSelectedFolder = 3,  // a file in a folder that is already collected
    cloudStored = 4,       // a file stored in the cloud only
};

// The note that explains it. The two hidden reasons have a button that opens the preferences.
struct UnselectableItemNote {
    std::string message;
    std::optional<std::string> preferencesButtonTitle;

    bool operator==(const UnselectableItemNote&) const = default;
};

// isFolder picks the folder or file form where the reason has both.
UnselectableItemNote unselectableItemNote(UnselectableReason reason, bool isFolder);

// The appearance pop-up's name of a mode: 0 auto, 1 light, any other value dark.
std::string appearanceModeName(int mode);

}  // namespace localization
