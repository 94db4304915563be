/*
 * Supplies the alert about a folder that cannot be scanned with its two buttons, its message and
 * an informative text, whose one argument, the folder's path, goes where "%@" stands.
 */
#pragma once

// The texts of the main window controller's alerts.

#include <string>

#include "localization/text_table.h"

class RQTreeControllerLocalizable {
public:
    ORDWELL_TEXT_TABLE(RQTreeControllerLocalizable)
    ORDWELL_TEXT(cannotScanTheFolderYesBtn, "CannotScanTheFolderYesBtn", "Yes")
    ORDWELL_TEXT(cannotScanTheFolderNoBtn, "CannotScanTheFolderNoBtn", "No")
    ORDWELL_TEXT(cannotScanTheFolderMessage, "CannotScanTheFolderM", "Cannot scan the folder")
    ORDWELL_FORMATTED_TEXT(cannotScanTheFolderInformative, "CannotScanTheFolderI",
                           "The folder \"%@\" does not exist.\nWould you like to remove it from the Favorites list?",
                           (const std::string& path), (path))
};
