#pragma once

#include <string_view>

#include "localization/text_table.h"

// Texts of the radial diagram: the hint's captions and names, and the labels of hidden, Trash
// and protected items. Members with a name fill the format's single "%@" with it.
class RadialControllerLocalizable {
public:
    ORDWELL_TEXT_TABLE(RadialControllerLocalizable)

    // Circular diagram - Size field name in diagram's popover
    ORDWELL_TEXT(diagramSizeFieldName, "RadialControllerLocalizable_DiagramSizeFieldName", "Size:")
    // Circular diagram - Free field name in diagram's popover
    ORDWELL_TEXT(diagramFreeFieldName, "RadialControllerLocalizable_DiagramFreeFieldName", "Free:")
    // Circular diagram - Items field name in diagram's popover
    ORDWELL_TEXT(diagramItemsFieldName, "RadialControllerLocalizable_DiagramItemsFieldName", "Items:")
    // Circular diagram - Occupied field name in diagram's popover
    ORDWELL_TEXT(diagramOccupiedFieldName, "RadialControllerLocalizable_DiagramOccupiedFieldName", "Occupied:")
    // Circular diagram - Unscanned Disk Space label in diagram's popover
    ORDWELL_TEXT(diagramUnscannedDiskSpaceLabel,
                 "RadialControllerLocalizable_DiagramUnscannedDiskSpaceLabel", "Unscanned Disk Space")
    // Circular diagram - size label in diagram's popover when it is not calculated
    ORDWELL_TEXT(diagramSizeNotCalculatedLabel, "RadialControllerLocalizable_DiagramSizeNotCalculatedLabel",
                 "Not Calculated")
    // Circular diagram - folder with FileVault protection label (%@ - argument for the folder name)
    ORDWELL_FORMATTED_TEXT(diagramFolderWithFileVaultProtectionLabelWithFolderName,
                           "RadialControllerLocalizable_DiagramFolderWithFileVaultProtectionLabel",
                           "%@, folder with FileVault protection", (std::string_view folderName), (folderName))
    // Circular diagram - macOS Trash folder name label
    ORDWELL_TEXT(diagramTrashFolderLabel, "RadialControllerLocalizable_DiagramTrashFolderLabel", "Trash")
    // Circular diagram - item in the trash label (%@ - argument for the item name)
    ORDWELL_FORMATTED_TEXT(diagramItemInTheTrashLabelWithItemName,
                           "RadialControllerLocalizable_DiagramItemInTheTrashLabel", "%@ (item in the Trash)",
                           (std::string_view itemName), (itemName))
    // Circular diagram - hidden item label (%@ - argument for the item name)
    ORDWELL_FORMATTED_TEXT(diagramHiddenItemLabelWithItemName, "RadialControllerLocalizable_DiagramHiddenItemLabel",
                           "%@ (hidden item)", (std::string_view itemName), (itemName))
    // Circular diagram - sub hidden item label (%@ - argument for the item name)
    ORDWELL_FORMATTED_TEXT(diagramSubHiddenItemLabelWithItemName,
                           "RadialControllerLocalizable_DiagramSubHiddenItemLabel", "%@ (sub hidden item)",
                           (std::string_view itemName), (itemName))
    // Circular diagram - hidden items at label (%@ - argument for the item name)
    ORDWELL_FORMATTED_TEXT(diagramHiddenItemsAtLabelWithItemName,
                           "RadialControllerLocalizable_DiagramHiddenItemsAtLabel", "Hidden items at %@",
                           (std::string_view itemName), (itemName))
    // Circular diagram - hidden item label (%@ - argument for the item name)
    ORDWELL_FORMATTED_TEXT(diagramNamedHiddenItemLabelWithItemName,
                           "RadialControllerLocalizable_DiagramNamedHiddenItemLabel", "Hidden item %@",
                           (std::string_view path), (path))
    // Circular diagram - trash item label (%@ - argument for the item name)
    ORDWELL_FORMATTED_TEXT(diagramNamedTrashItemLabelWithItemName,
                           "RadialControllerLocalizable_DiagramNamedTrashItemLabel", "Trash item %@",
                           (std::string_view path), (path))
};
