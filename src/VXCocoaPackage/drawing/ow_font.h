#pragma once

// The older core's font helpers: its plain and bold system fonts, and the switch that turns
// font smoothing off for what the current drawing draws next (graphics_context.h).

#include "foundation/text/font.h"

Font OWFontWithSize(float size);
Font OWBoldFontWithSize(float size);
// Nothing without a current graphics context.
void prepareCurrentContextForTextDraw();
