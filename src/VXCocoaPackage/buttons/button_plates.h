#pragma once

// The plates of the titled buttons, painted from the colour tokens: a fill and a border for each
// look of the button (normal, hovered, pressed, disabled). The tokens resolve when the plate is
// drawn, so a plate follows a change of look, and its light colours come from the tokens' light
// column like every other light colour; a picture drawn in one look cannot do either.
//
// - Each plate is meant for the title colour its comment names, which stays readable on it in
//   both looks.
// - Main thread only (as the buttons).

#include "VXCocoaPackage/controls/button_paint.h"

class HoverCustomButton;
class KitButton;

struct ButtonPlate {
    ButtonPaintSet fill;
    ButtonPaintSet border;
    double borderWidth = 1;
    double cornerRadius = 8;
};

namespace button_plates {

// A secondary answer (Cancel, Show details, an alert's other answers); titles in
// var_buttons_second_txt.
ButtonPlate secondary(double cornerRadius);
// The About window's buttons; titles in var_buttons_about_txt.
ButtonPlate about(double cornerRadius);
// The sidebar's Choose Folder button; titles in var_buttons_choosefolder_txt.
ButtonPlate chooseFolder(double cornerRadius);
// The default answer, an accent fill; titles in var_buttons_main_txt.
ButtonPlate accent(double cornerRadius);

}  // namespace button_plates

// Gives the button the plate's paints for its four looks (its images are left as they are).
void applyPlate(HoverCustomButton& button, const ButtonPlate& plate);

// The height of a plate for the button's title as it is measured now, so that it grows with the
// text's size: the title's lines with room above and below in the plates' proportion (28 for a
// 16-point line), never under `minimum`.
int plateHeight(const KitButton& button, double minimum = 0);
