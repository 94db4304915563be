/*
 * Declares the phrases that several places share, each through a macro that is given the member's
 * name, the key its text is looked up under and the English default.
 */
#pragma once

#include <string_view>

#include "localization/text_table.h"

// Phrases used in several places of the application.
class CommonPhrasesLocalizable {
public:
    // The keys below follow one form: this class's name, an underscore and the member's name with
    // its first letter raised, so stopString has the key CommonPhrasesLocalizable_StopString. The
    // formatted member leaves its WithName ending out of the key. Renaming a member does not
    // require a new key, but a translation filed under an old key is no longer found once the key
    // changes.
    ORDWELL_TEXT_TABLE(CommonPhrasesLocalizable)

    ORDWELL_TEXT(stopString, "CommonPhrasesLocalizable_StopString", "Stop")
    ORDWELL_TEXT(rescanString, "CommonPhrasesLocalizable_RescanString", "Rescan")
    ORDWELL_TEXT(scanString, "CommonPhrasesLocalizable_ScanString", "Scan")
    ORDWELL_TEXT(selectFolderToScanString, "CommonPhrasesLocalizable_SelectFolderToScanString",
                 "Select folder to scan")
    ORDWELL_TEXT(selectString, "CommonPhrasesLocalizable_SelectString", "Select")
    ORDWELL_TEXT(deselectString, "CommonPhrasesLocalizable_DeselectString", "Deselect")
    ORDWELL_TEXT(viewInAppStoreString, "CommonPhrasesLocalizable_ViewInAppStoreString",
                 "View Product Page")
    ORDWELL_TEXT(rateTheAppString, "CommonPhrasesLocalizable_RateTheAppString", "Rate the App")
    ORDWELL_TEXT(inaccessibleDiskSpaceString, "CommonPhrasesLocalizable_InaccessibleDiskSpaceString",
                 "Inaccessible Disk Space")
    ORDWELL_TEXT(purgeableDiskSpaceString, "CommonPhrasesLocalizable_PurgeableDiskSpaceString",
                 "Purgeable Disk Space")
    ORDWELL_TEXT(addString, "CommonPhrasesLocalizable_AddString", "Add")
    // The folder's name (the last component of its path) in place of "%@".
    ORDWELL_FORMATTED_TEXT(scanPathStringWithName, "CommonPhrasesLocalizable_ScanPathString",
                           "Scan \"%@\"", (std::string_view name), (name))
    ORDWELL_TEXT(searchString, "CommonPhrasesLocalizable_SearchString", "Search")
    ORDWELL_TEXT(searchInString, "CommonPhrasesLocalizable_SearchInString", "Search in:")
    ORDWELL_TEXT(okString, "CommonPhrasesLocalizable_OkString", "OK")
};
