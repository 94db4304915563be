/*
 * Blends each channel as a + (b - a) * t without clamping t; 0.2 and 0.6 at 0.5 give 0.4.
 */
#include "VXCocoaPackage/layer_controls/color_mix.h"

QColor mixColors(const QColor& from, const QColor& to, double t) {
    auto lerp = [t](float a, float b) { return float(a + (b - a) * t); };
    return QColor::fromRgbF(lerp(from.redF(), to.redF()), lerp(from.greenF(), to.greenF()),
                            lerp(from.blueF(), to.blueF()), lerp(from.alphaF(), to.alphaF()));
}
