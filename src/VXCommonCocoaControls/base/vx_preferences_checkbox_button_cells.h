#pragma once

// The check-box cells of the preference panes: the kit's padded cell with text paddings left 14
// (VXPreferencesCheckboxButtonCell) or 8 (VXPreferencesCheckboxButtonP8605Cell) and top -0.5,
// as the panes were designed; the image paddings stay 0.

#include "VXCocoaPackage/buttons/button_cells.h"

class VXPreferencesCheckboxButtonCell : public VXButtonCellWithPaddingLocal {
public:
    VXPreferencesCheckboxButtonCell();
};

class VXPreferencesCheckboxButtonP8605Cell : public VXButtonCellWithPaddingLocal {
public:
    VXPreferencesCheckboxButtonP8605Cell();
};
