#pragma once

// The parts a screen reader finds in the outline's rows: a file row's check box or info button,
// icon, name and size; a group's image, button, name and size.

#include <vector>

#include "VXCocoaPackage/tables/row_accessibility_elements.h"
#include "lists/outline/outline_cells.h"

std::vector<OutlineCellAccessibilityPart> accessibilityParts(const OutlineFileCellLook& look,
                                                             const OutlineFileCellGeometry& geometry);
std::vector<OutlineCellAccessibilityPart> accessibilityParts(const OutlineGroupCellLook& look,
                                                             const OutlineGroupCellGeometry& geometry);
