/*
 * Builds a fresh Color with all four components zero on each call.
 */
#include "design_tokens/styles/dummy_color.h"

Color DummyColor::nsColor() const { return Color(0, 0, 0, 0); }
