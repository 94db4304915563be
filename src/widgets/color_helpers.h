#pragma once

// Fixed colours that the older screens and some labels use by name, and the sRGB helpers around
// them. Colours from hexadecimal text (colorWithHexString) live with the kit's colour generator,
// VXCocoaPackage/views/color_generator.h, so that the design tokens below this folder reach them.
//
// All colours here are opaque sRGB values without a dark variant.

#include <QColorSpace>

#include "VXCocoaPackage/views/color_generator.h"
#include "foundation/color.h"

Color properColorWithRed(float red, float green, float blue, float alpha);
// The colour space of every colour made from text or by properColorWithRed: sRGB.
QColorSpace currentColorSpace();

Color commonTextColor();
Color welcomeTextColor();
Color fileSizeDescriptionLabelsColor();
Color fullDiskAccessWindowTitleColor();

Color leftPanelSelectionEmphasizedColor();
Color leftPanelSelectionBorderColor();
Color leftPanelTextColor();
Color pathControlTextColor();
Color selectedSegmentBackground();
Color rowSelectionEmphasizedColor();
Color rowSeparatorColor();
Color fileCellPathControlColor();
Color hoverTextColor();
Color leftPanelGroupSeparator();
