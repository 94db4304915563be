/*
 * Derives the resting and the pressed frames from one formula, so both share their centres, and
 * picks an easing curve for each direction.
 */
#include "VXCocoaPackage/layer_controls/hover_button/glass_pill_geometry.h"

#include "VXCocoaPackage/layer_controls/hover_button/hover_button_style.h"

GlassPillFrames glassPillFrames(QSizeF bounds, std::optional<QSizeF> glyph, bool pressed) {
    // Pressed gives k = -0.11, and negative insets move the edges outwards: 100 by 30 becomes 111
    // by 33.3 at (-5.5, -1.65).
    const double k = pressed ? 1 - kGlassPressedScale : 0;
    auto grown = [k](const QRectF& rect) {
        const double dx = rect.width() * k * 0.5, dy = rect.height() * k * 0.5;
        return rect.adjusted(dx, dy, -dx, -dy);
    };
    GlassPillFrames frames;
    frames.glass = grown(QRectF(QPointF(0, 0), bounds));
    frames.cornerRadius = frames.glass.height() / 2;
    if (glyph) frames.icon = grown(centredGlyphFrame(bounds, *glyph));
    return frames;
}

QEasingCurve glassPillCurve(bool pressed) {
    if (pressed) return QEasingCurve(QEasingCurve::OutQuad);
    QEasingCurve spring(QEasingCurve::BezierSpline);
    // The first control point lies above 1, which lifts the curve past its end value before it
    // settles there.
    spring.addCubicBezierSegment(QPointF(0.34, 1.56), QPointF(0.64, 1.0), QPointF(1, 1));
    return spring;
}
