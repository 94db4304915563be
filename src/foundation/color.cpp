/*
 * Converts between QColor and the colour's own channels, and picks the light or dark set before
 * checking or converting.
 */
#include "foundation/color.h"

#include <cmath>

namespace {

// Both ends count as inside; NaN and infinities do not.
bool inUnitRange(double value) { return std::isfinite(value) && value >= 0.0 && value <= 1.0; }

}  // namespace

bool Color::Components::isSRGB() const {
    return inUnitRange(red) && inUnitRange(green) && inUnitRange(blue) && inUnitRange(alpha);
}

Color Color::fromQColor(const QColor& color) {
    QColor rgb = color;
    // Other models, such as HSV, are converted; extended RGB is read directly, as its channels may
    // lie outside 0...1.
    if (rgb.spec() != QColor::Rgb && rgb.spec() != QColor::ExtendedRgb) rgb = rgb.toRgb();
    return Color(rgb.redF(), rgb.greenF(), rgb.blueF(), rgb.alphaF());
}

Color::Components Color::resolved(Appearance appearance) const {
    // A colour without a dark variant uses its light channels under both appearances.
    return appearance == Appearance::dark && dark_ ? *dark_ : light_;
}

std::optional<Color::Components> Color::usingSRGB() const {
    Components channels = resolved();
    if (!channels.isSRGB()) return std::nullopt;
    return channels;
}

QColor Color::qColor(Appearance appearance) const {
    const Components c = resolved(appearance);
    return QColor::fromRgbF(static_cast<float>(c.red), static_cast<float>(c.green), static_cast<float>(c.blue),
                            static_cast<float>(c.alpha));
}
