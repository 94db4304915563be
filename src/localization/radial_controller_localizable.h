#pragma once

#include "localization/text_table.h"

// Texts of the radial diagram.
class RadialControllerLocalizable {
public:
    ORDWELL_TEXT_TABLE(RadialControllerLocalizable)

    ORDWELL_TEXT(diagramUnscannedDiskSpaceLabel,
                 "RadialControllerLocalizable_DiagramUnscannedDiskSpaceLabel", "Unscanned Disk Space")
};
