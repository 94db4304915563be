/*
 * Declares the text table from which ItemParameter takes its row captions, together with labels
 * for the controls around the overview.
 */
#pragma once

// The texts of the overview of an unscanned location and of a few controls beside it. The keys
// carry no table prefix.

#include <string>

#include "localization/text_table.h"

// The captions are called by accessor name, as in Texts::kindPrameterName(), so renaming an
// accessor means changing its callers too. The tests compare captions with the English texts given
// here, such as "Kind" and "Where".
class NoScannedVolumeViewControllerLocalizable {
public:
    // Formatted entries list their arguments in the order of the "%@" marks. For the volume label
    // the available size comes first and the full size second: "100 GB" and "500 GB" are meant for
    // "100 GB available of 500 GB". Swapping the words in a text therefore has to keep that order
    // in mind.
    ORDWELL_TEXT_TABLE(NoScannedVolumeViewControllerLocalizable)
    ORDWELL_TEXT(kindPrameterName, "KindParameterName", "Kind")
    ORDWELL_TEXT(createdPrameterName, "CreatedParameterName", "Created")
    ORDWELL_TEXT(modifiedPrameterName, "ModifiedParameterName", "Modified")
    ORDWELL_TEXT(lastOpenedPrameterName, "LastOpenedParameterName", "Last opened")
    ORDWELL_TEXT(wherePrameterName, "WherePrameterName", "Where")
    ORDWELL_TEXT(capacityPrameterName, "CapacityParameterName", "Capacity")
    ORDWELL_TEXT(availablePrameterName, "AvailableParameterName", "Available")
    ORDWELL_TEXT(typePrameterName, "TypeParameterName", "Type")
    // Tagged text: "b" marks the bold words.
    ORDWELL_TEXT(clickScanButtonLabel, "ClickScanButtonLabel",
                 "Click the <b>Start Scanning</b> button to review its content")
    ORDWELL_TEXT(contactUsTooltip, "ContactUsButtonTooltip", "Premium Support")
    ORDWELL_TEXT(helpDeskTooltip, "HelpDeskTooltip", "Help Desk")
    ORDWELL_TEXT(foldersOutlineSegmentTitle, "FoldersOutlineSegmentTitle", "Folders Outline")
    ORDWELL_TEXT(biggestSegmentTitle, "BiggestSegmentTitle", "Biggest Files")
    ORDWELL_FORMATTED_TEXT(volumeAvailableSizeLabelWithAvailabelSizeString, "VolumeAvailableSize",
                           "%@ available of %@", (const std::string& availableSize, const std::string& fullSize),
                           (availableSize, fullSize))
    ORDWELL_FORMATTED_TEXT(folderSizeLabelWithSizeString, "FolderSizeLabel", "Size: %@", (const std::string& size),
                           (size))
    ORDWELL_TEXT(showPieChart, "ShowPieChart", "Show Chart")
    ORDWELL_TEXT(hidePieChart, "HidePieChart", "Hide Chart")
    ORDWELL_TEXT(showMenu, "ShowMenu", "Show Menu")
    ORDWELL_TEXT(hideMenu, "HideMenu", "Hide Menu")
};
