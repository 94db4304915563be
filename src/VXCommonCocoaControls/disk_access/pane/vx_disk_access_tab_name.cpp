/*
 * A function-local static does the lookup on the first call, so later calls return the same
 * string.
 */
#include "VXCommonCocoaControls/disk_access/pane/vx_disk_access_tab_name.h"

#include "VXCommonCocoaControls/disk_access/pane/vx_disk_access_localizable.h"

const std::string& VXDiskAccessTabName::name() {
    static const std::string kept = VXDiskAccessLocalizable::tabName();
    return kept;
}
