#pragma once

// The colour value of the program (what the toolkit's colour object is elsewhere).
//
// - Four channels red, green, blue, alpha as doubles, nominally 0...1, in sRGB; made from
//   0-255 bytes or from a QColor as well.
// - Optionally a second set of channels for the dark appearance. Such a colour resolves when it
//   is used, under the calling thread's resolving appearance (foundation/appearance.h), so a
//   view that takes its QColor while painting follows light and dark without being told.
// - A plain value: cheap to copy, safe to share between threads; equal when both variants are.
// - Channels outside 0...1 (or not finite) are kept as given; such a colour is "not expressible
//   in sRGB" and operations that need sRGB (blending) answer none for it.

#include <QColor>

#include <optional>

#include "foundation/appearance.h"

class Color {
public:
    struct Components {
        double red = 0;
        double green = 0;
        double blue = 0;
        double alpha = 1;
        bool operator==(const Components&) const = default;
        // Every channel finite and within 0...1.
        bool isSRGB() const;
    };

    // Transparent black.
    constexpr Color() : light_{0, 0, 0, 0} {}
    constexpr Color(double red, double green, double blue, double alpha = 1.0) : light_{red, green, blue, alpha} {}
    constexpr explicit Color(Components light) : light_(light) {}
    // A colour that is `light` under the light appearance and `dark` under the dark one.
    constexpr Color(Components light, Components dark) : light_(light), dark_(dark) {}

    // Channels given as 0-255 values.
    static constexpr Color fromBytes(int red, int green, int blue, double alpha = 1.0) {
        return Color(red / 255.0, green / 255.0, blue / 255.0, alpha);
    }
    // A QColor's channels, converted to RGB where it was given in another model.
    static Color fromQColor(const QColor& color);

    const Components& light() const { return light_; }
    const std::optional<Components>& dark() const { return dark_; }
    bool isDynamic() const { return dark_.has_value(); }

    Components resolved(Appearance appearance) const;
    // Under the calling thread's resolving appearance.
    Components resolved() const { return resolved(resolvingAppearance()); }
    // The resolved channels when they are expressible in sRGB, else none.
    std::optional<Components> usingSRGB() const;

    // What Qt paints with, resolved now (take it while painting, not before).
    QColor qColor() const { return qColor(resolvingAppearance()); }
    QColor qColor(Appearance appearance) const;

    bool operator==(const Color&) const = default;

private:
    Components light_;
    std::optional<Components> dark_;
};
