#pragma once

// The font value of the program (what the toolkit's font object is elsewhere).
//
// - `size` is in points as the rest of the program counts them: one point is one logical pixel.
//   qFont() is the one place that makes a QFont, with its pixel size set from the points, so a
//   13-point font is 13 px high and not 13 of Qt's points (17.3 px at 96 dpi).
// - `system` marks the system fonts (the proportional and the monospaced one); code that must
//   tell a system font from a named family asks it, never the family name, which is the
//   desktop's own.
// - `styleName` picks one face of the family ("Bold", "Medium Italic"); empty leaves the choice
//   to weight and italic.
// - Weights are on Qt's scale (100 thin ... 900 black), kept as doubles so that the fonts
//   manager can key its cache by them.

#include <QFont>

#include <string>

namespace font_weight {
inline constexpr double light = 300;
inline constexpr double regular = 400;
inline constexpr double medium = 500;
inline constexpr double semibold = 600;
inline constexpr double bold = 700;
inline constexpr double heavy = 800;
}  // namespace font_weight

enum class SystemFontKind { none, proportional, monospaced };

struct Font {
    std::string family;
    std::string styleName;
    double size = 0;
    double weight = font_weight::regular;
    bool italic = false;
    SystemFontKind system = SystemFontKind::none;

    bool isSystemFont() const { return system != SystemFontKind::none; }
    // The same font with the italic trait.
    Font italicized() const;
    // The same font at another size.
    Font withSize(double points) const;
    QFont qFont() const;

    bool operator==(const Font&) const = default;
};
