#pragma once

// Stateless drawing routines of the application's panels, in the kit's y-up coordinates: the
// painter is already flipped (flip.h) and the rectangles are the formulas' own.
//
// - The shape functions give the path alone, so that tests check the geometry without pixels;
//   the draw functions paint it. x runs from 0, not from the rectangle's x (only the rounded-top
//   shape adds the rectangle's y), as the group rows and the popup header expect.
// - A shape with no area (zero or negative size after the insets) is an empty path and draws
//   nothing; a line width of 0 or less strokes nothing.
// - Colours are resolved when they draw, under the thread's resolving appearance.

#include <QGradientStops>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>

#include "VXCocoaPackage/views/drawing_extension.h"
#include "foundation/color.h"

namespace ORXDrawer {

// Two rounded corners at the high-y edge; `insets` are top (high y), left, bottom, right.
QPainterPath roundedTopShape(const QRectF& rect, double lineWidth, const EdgeInsets& insets, double cornerRadius);
void drawRoundedTopShape(QPainter& painter, const Color& rectFill, const Color& shapeFill, const Color& stroke,
                         const QRectF& rect, double lineWidth, const EdgeInsets& insets, double cornerRadius);

// Two rounded corners at the low-y edge, drawn at a quarter-point offset with a 0.5 stroke in
// the grouping stroke colour. `insets.bottom` is the low-y edge, `insets.top` the high-y one.
QPainterPath roundedBottomShape(const QRectF& rect, const EdgeInsets& insets, double cornerRadius);
void drawRoundedBottomShape(QPainter& painter, const Color& fill, const QRectF& rect, const EdgeInsets& insets,
                            double cornerRadius);

// The rounded rectangle (w/2, w/2, W - w, H - w) stroked at w, filled with a radial gradient
// from the top-left corner (0, H) out to the rectangle's diagonal.
QPainterPath gradientBorderPath(const QRectF& rect, double lineWidth, double cornerRadius);
void drawGradientBorder(QPainter& painter, const Color& startColor, const Color& endColor, const QRectF& rect,
                        double lineWidth, double cornerRadius);

// `image` (the caller looks it up by name) into `rect`, then a 0.5 border at a quarter-point
// inset in the popup stroke colour.
void drawImageWithBorder(QPainter& painter, const QImage& image, const QRectF& rect);

}  // namespace ORXDrawer

// The design tokens' named two-stop gradients, drawn between points given as fractions of the
// rectangle and continued before and after their ends.
namespace GradientDrawer {

enum class Named { bg_1, orx_fill, homefolder_bg_1, leftsidebar_bg_1 };

struct NamedGradient {
    QGradientStops stops;  // resolved now
    QPointF startUnitPoint;
    QPointF endUnitPoint;
};
NamedGradient named(Named gradient);

void draw(QPainter& painter, Named gradient, const QRectF& rect);
inline void draw_bg_1In(QPainter& painter, const QRectF& rect) { draw(painter, Named::bg_1, rect); }
inline void draw_orx_fillIn(QPainter& painter, const QRectF& rect) { draw(painter, Named::orx_fill, rect); }
inline void draw_homefolder_bg_1In(QPainter& painter, const QRectF& rect) {
    draw(painter, Named::homefolder_bg_1, rect);
}
inline void draw_leftsidebar_bg_1In(QPainter& painter, const QRectF& rect) {
    draw(painter, Named::leftsidebar_bg_1, rect);
}

}  // namespace GradientDrawer
