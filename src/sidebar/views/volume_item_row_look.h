#pragma once

// What a location row shows beside its name, decided from the location's scanning state, the
// pointer over the row and whether some scan runs: the action button (its picture and tooltip)
// and the spinner. Any state outside the four is a programming error and stops the program.

#include <optional>
#include <string>

#include "scan/locations/top_level_item.h"

struct VolumeItemRowLook {
    bool buttonShown = false;
    // The named picture; empty while the button is hidden.
    std::string buttonImage;
    // The picture is drawn in the selected icon colour ("scanned_state" only).
    bool buttonImageTinted = false;
    // None: the tooltip stays as it was.
    std::optional<std::string> buttonToolTip;
    // None: the spinner is left as it is.
    std::optional<bool> spinnerRunning;

    bool operator==(const VolumeItemRowLook&) const = default;
};

// `label` is what the tooltips quote: a folder's path, a volume's name.
VolumeItemRowLook volumeItemRowLook(ScanningState state, bool hovered, bool busy, const std::string& label);
