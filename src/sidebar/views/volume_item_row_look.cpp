/*
 * Maps the four scanning states to a row's look, keeping no state of its own, so that it can be
 * recomputed on any change and tested without widgets.
 */
#include "sidebar/views/volume_item_row_look.h"

#include <cstdint>

#include "design_tokens/unexpected_enum_case.h"
#include "localization/volumes_table_localizable.h"

namespace {

std::string toolTip(const std::string& text, const std::string& label) { return text + " \"" + label + "\""; }

}  // namespace

VolumeItemRowLook volumeItemRowLook(ScanningState state, bool hovered, bool busy, const std::string& label) {
    using L = VolumesTableLocalizable;
    switch (state) {
        case ScanningState::NeverScanned:
            // The last {} leaves the spinner untouched here; the other returns set it explicitly.
            if (hovered && !busy) return {true, "start_scan_btn", false, toolTip(L::startScanningToolTip(), label), {}};
            return {false, {}, false, {}, false};
        case ScanningState::Scanning:
            if (hovered) return {true, "stop_scan_btn", false, toolTip(L::stopScanningToolTip(), label), false};
            return {false, {}, false, {}, true};
        case ScanningState::Cancelled:
            if (hovered && !busy) return {true, "rescan_btn", false, toolTip(L::rescanToolTip(), label), false};
            return {false, {}, false, {}, false};
        case ScanningState::Finished:
            // With another scan running, hovering keeps the "scanned_state" picture, as no rescan
            // is offered then.
            if (hovered && !busy) return {true, "rescan_btn", false, toolTip(L::rescanToolTip(), label), false};
            return {true, "scanned_state", true, {}, false};
    }
    // Reached only by a value outside the enumerators, since every case above returns.
    unexpectedEnumCase("ScanningState", static_cast<std::int64_t>(state));
}
