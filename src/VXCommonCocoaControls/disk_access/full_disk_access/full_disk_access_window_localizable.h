#pragma once

// The words of the full-disk-access window, from the package bundle's table
// "FullDiskAccessWindowLocalizable" under keys that begin "GrantAccessWindow_". The two
// descriptions are tagged (<a> the file manager's path, <b> the name) and fill "%@" with the name as
// given: a caller escapes the name for its style first.

#include <string>

#include "VXCommonCocoaControls/base/package_localizable.h"

class FullDiskAccessWindowLocalizable {
public:
    ORDWELL_TEXT_TABLE(FullDiskAccessWindowLocalizable)
    VX_PACKAGE_TEXT(windowTitle, "GrantAccessWindow_Title", "Allow Access to Every Folder")
    VX_PACKAGE_TEXT(windowSubtitle, "GrantAccessWindow_Subtitle", "Let Ordwell read every folder to find all junk files")
    VX_PACKAGE_TEXT(readMoreBtnTitle, "GrantAccessWindow_ReadMoreBtnTitle", "Read more")
    // Two steps: open the folder's permissions, let the user read it.
    VX_PACKAGE_FORMATTED_TEXT(windowDescriptionNewWithAppName, "GrantAccessWindow_DescriptionNew",
                              "1. Open <a>File Manager → Properties → Permissions</a> of the folder.\n"
                              "2. Let your user read it, so that <b>%@</b> can scan it.",
                              (const std::string& appName), (appName))
    // Three steps: asking the owner between them.
    VX_PACKAGE_FORMATTED_TEXT(windowDescriptionOldWithAppName, "GrantAccessWindow_DescriptionOld",
                              "1. Open <a>File Manager → Properties → Permissions</a> of the folder.\n"
                              "2. Ask the folder's owner when it is not yours.\n"
                              "3. Let your user read it, so that <b>%@</b> can scan it.",
                              (const std::string& appName), (appName))
};
