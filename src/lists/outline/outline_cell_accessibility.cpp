/*
 * Flattens what a cell shows and where it shows it into a list of parts for a screen reader, one
 * overload for file rows and one for groups. Both work only from the look and geometry passed in,
 * so the parts match the painting as long as both get the same values.
 */
#include "lists/outline/outline_cell_accessibility.h"

#include "localization/ui_accessibility_id.h"

std::vector<OutlineCellAccessibilityPart> accessibilityParts(const OutlineFileCellLook& look,
                                                             const OutlineFileCellGeometry& g) {
    std::vector<OutlineCellAccessibilityPart> parts;
    if (look.accessory == OutlineCellAccessory::checkbox) {
        // Named after the row, so a reader hears which item the box belongs to.
        parts.push_back({UIAccessibilityID::outlineFileCheckboxButton, QAccessible::CheckBox, look.name, g.checkbox,
                         look.checkboxEnabled, look.checked});
    } else if (look.accessory == OutlineCellAccessory::infoButton) {
        // Uses the check box's rectangle, as the two share one place. A row with no accessory
        // starts with its icon.
        parts.push_back({UIAccessibilityID::outlineFileInfoButton, QAccessible::Button, look.name, g.checkbox});
    }
    parts.push_back({UIAccessibilityID::outlineFileIconImage, QAccessible::Graphic, {}, g.icon});
    parts.push_back({UIAccessibilityID::outlineFileNameLabel, QAccessible::StaticText, look.name, g.name});
    parts.push_back({UIAccessibilityID::outlineFileSizeLabel, QAccessible::StaticText, look.size, g.size});
    return parts;
}

std::vector<OutlineCellAccessibilityPart> accessibilityParts(const OutlineGroupCellLook& look,
                                                             const OutlineGroupCellGeometry& g) {
    // The expand button carries the group's name; the image has none.
    return {
        {UIAccessibilityID::outlineListGroupIconImage, QAccessible::Graphic, {}, g.bullet},
        {UIAccessibilityID::outlineListGroupExpandButton, QAccessible::Button, look.name, g.expandButton},
        {UIAccessibilityID::outlineListGroupNameLabel, QAccessible::StaticText, look.name, g.name},
        {UIAccessibilityID::outlineListGroupSizeLabel, QAccessible::StaticText, look.size, g.size},
    };
}
