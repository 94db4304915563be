#pragma once

// The geometry of the glass pill look of the hover button: the pill and its glyph at rest and
// grown while pressed, and the timing of the press and the release.

#include <QEasingCurve>
#include <QRectF>
#include <QSizeF>

#include <optional>

struct GlassPillFrames {
    QRectF glass;
    double cornerRadius = 0;
    std::optional<QRectF> icon;  // none without a glyph: the icon is not moved
};

inline constexpr double kGlassPressedScale = 1.11;
inline constexpr double kGlassPressSeconds = 0.12;
inline constexpr double kGlassReleaseSeconds = 0.28;
inline constexpr double kGlassTintSeconds = 0.15;

// The pill and the glyph in `bounds`, pressed (grown about their centres) or at rest.
GlassPillFrames glassPillFrames(QSizeF bounds, std::optional<QSizeF> glyph, bool pressed);
// Ease-out for the press; a curve that overshoots a little for the release.
QEasingCurve glassPillCurve(bool pressed);
