#pragma once

// Images that are tinted anew each time they are drawn, and the choice of representations by
// pixel size. Tinting itself (templates only) is imageWithTintColor of foundation/image.h.

#include "foundation/color.h"
#include "foundation/image.h"

// A new image of the receiver's size whose every draw tints the receiver with `color` and draws
// that: a dynamic colour resolves in the appearance current at that draw.
Image flexibleImageWith(const Image& image, const Color& color);

// The receiver's representations whose pixel width and height equal the given ones exactly, in
// their order, as a new image; the receiver itself when none matches.
Image imageWithPixelSize(const Image& image, double pixelWidth, double pixelHeight);
