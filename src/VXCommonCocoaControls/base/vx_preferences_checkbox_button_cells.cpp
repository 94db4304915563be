#include "VXCommonCocoaControls/base/vx_preferences_checkbox_button_cells.h"

VXPreferencesCheckboxButtonCell::VXPreferencesCheckboxButtonCell() {
    setTextPaddingLeft(14);
    setTextPaddingTop(-0.5);
}

VXPreferencesCheckboxButtonP8605Cell::VXPreferencesCheckboxButtonP8605Cell() {
    setTextPaddingLeft(8);
    setTextPaddingTop(-0.5);
}
