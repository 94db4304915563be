#pragma once

// The one text of the disk-access package that the preferences window shows before that package
// is here: the caption of its tab.

#include "localization/text_table.h"

class VXDiskAccessLocalizable {
public:
    ORDWELL_TEXT_TABLE(VXDiskAccessLocalizable)

    ORDWELL_TEXT(tabName, "TabName", "Disk Access")
};
