/*
 * Returns fixed colours by name, built from byte channels or a hexadecimal text, plus two small
 * sRGB helpers.
 */
#include "widgets/color_helpers.h"

// Components are fractions with 1 as full, unlike the 0 to 255 channels given to fromBytes()
// below.
Color properColorWithRed(float red, float green, float blue, float alpha) { return Color(red, green, blue, alpha); }

QColorSpace currentColorSpace() { return QColorSpace(QColorSpace::SRgb); }

Color commonTextColor() { return Color::fromBytes(76, 78, 83); }
// One step bluer than commonTextColor(), 84 against 83, so the two are not interchangeable.
Color welcomeTextColor() { return Color::fromBytes(76, 78, 84); }
Color fileSizeDescriptionLabelsColor() { return Color::fromBytes(95, 97, 102); }
// A constant text of a valid length: never none.
Color fullDiskAccessWindowTitleColor() { return colorWithHexString("3f5184").value_or(Color()); }

Color leftPanelSelectionEmphasizedColor() { return Color::fromBytes(62, 73, 105); }
Color leftPanelSelectionBorderColor() { return Color::fromBytes(113, 135, 192); }
Color leftPanelTextColor() { return Color::fromBytes(243, 244, 253); }
Color pathControlTextColor() { return Color::fromBytes(203, 206, 232); }
Color selectedSegmentBackground() { return Color::fromBytes(65, 73, 103); }
Color rowSelectionEmphasizedColor() { return Color::fromBytes(50, 61, 91); }
Color rowSeparatorColor() { return Color::fromBytes(66, 72, 115); }
Color fileCellPathControlColor() { return Color::fromBytes(168, 172, 190); }
Color hoverTextColor() { return Color::fromBytes(173, 176, 206); }
// Calls rowSeparatorColor() so that the two separators stay equal when that colour changes.
Color leftPanelGroupSeparator() { return rowSeparatorColor(); }
