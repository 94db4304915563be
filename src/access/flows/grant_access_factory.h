#pragma once

// GrantAccessFactory: the preferences' grant-access pane, a disk access pane filled with this
// application's texts, styles, pictures and the action that opens the system's settings.
//
// - Full disk access is tested once, when the pane is made; so is the emulated system version
//   (13 and later: the settings picture and texts; earlier: the help pane's miniature).
// - A new pane on every call; the caller owns it. Main thread only.

#include <memory>

#include "VXCommonCocoaControls/disk_access/pane/vx_disk_access_vc.h"

class GrantAccessFactory {
public:
    static std::unique_ptr<VXDiskAccessVC> generateGrantAccessVC();
    // The configurator of a pane made now.
    static VXDiskAccessVC::Configurator configurator();
    // The help page on full disk access; none when the site setting makes no URL.
    static std::optional<QUrl> fullDiskAccessHelpURL();
    // The fixed short name the help pane shows.
    static constexpr const char* kShortAppName = "Ordwell";
};
