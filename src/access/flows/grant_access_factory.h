#pragma once

// GrantAccessFactory: the preferences' grant-access pane, a disk access pane filled with this
// application's texts, styles, pictures and the action that opens the system's settings.
//
// - Full disk access is tested once, when the pane is made; so is the emulated system version
//   (13 and later: the settings picture and texts; earlier: the help pane's miniature).
// - On Linux access is a folder's owner and mode: when the last scan could not read folders the
//   pane shows the steps with those folders and their reasons (at most five, then how many
//   more), and its button shows the first of them in the file manager (the home folder when
//   there is none). Only with no such folder and the simulated switch on does it say "granted".
// - A new pane on every call; the caller owns it. Main thread only.

#include <memory>
#include <string>

#include "VXCommonCocoaControls/disk_access/pane/vx_disk_access_vc.h"

class GrantAccessFactory {
public:
    static std::unique_ptr<VXDiskAccessVC> generateGrantAccessVC();
    // The configurator of a pane made now.
    static VXDiskAccessVC::Configurator configurator();
    // The help page on full disk access; none when the site setting makes no URL.
    static std::optional<QUrl> fullDiskAccessHelpURL();
    // The steps naming the last scan's unreadable folders; empty when there are none.
    static std::string foldersStepsText();
    static constexpr std::size_t kPaneFolderLines = 5;
    // The fixed short name the help pane shows.
    static constexpr const char* kShortAppName = "Ordwell";
};
