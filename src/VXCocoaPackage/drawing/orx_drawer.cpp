/*
 * Builds panel shapes as paths and paints them, and fills rectangles with named gradients. Each
 * shape function insets its rectangle and returns an empty path when nothing is left, which its
 * draw function takes as the sign to paint nothing. Strokes are centred on their path, so outlines
 * are inset by half the line width to keep the stroke within the edges. Nothing is stored between
 * calls; colours become QColor values during the call that uses them.
 */
#include "VXCocoaPackage/drawing/orx_drawer.h"

#include <QPen>
#include <QRadialGradient>

#include <cmath>

#include "VXCocoaPackage/drawing/ui_constants.h"
#include "VXCocoaPackage/painted/outline_path.h"
#include "design_tokens/figma_color.h"

namespace {

// The bar outline of the rectangle from (minX, minY) to (maxX, maxY), or nothing when it has no area.
QPainterPath cornerShape(double minX, double minY, double maxX, double maxY, double r1, double r2, double r3,
                         double r4) {
    // Written as negated comparisons so that a NaN coordinate also gives the empty path, which a
    // plain maxX <= minX test would let through.
    if (!(maxX > minX) || !(maxY > minY)) return {};
    return makeBarBackgroundPath(minX, minY, maxX - minX, maxY - minY, r1, r2, r3, r4);
}

void fillAndStroke(QPainter& painter, const QPainterPath& path, const Color& fill, const Color& stroke,
                   double lineWidth) {
    // An empty path ends the call before the fill. The stroke comes after the fill because its
    // inner half overlaps the filled area and would otherwise be covered.
    if (path.isEmpty()) return;
    painter.fillPath(path, fill.qColor());
    if (lineWidth > 0) painter.strokePath(path, QPen(stroke.qColor(), lineWidth));
}

QGradientStops twoStops(const Color& first, double firstLocation, const Color& second, double secondLocation) {
    return {{firstLocation, first.qColor()}, {secondLocation, second.qColor()}};
}

}  // namespace

namespace ORXDrawer {

QPainterPath roundedTopShape(const QRectF& rect, double lineWidth, const EdgeInsets& insets, double cornerRadius) {
    const double h = lineWidth / 2, y = rect.y(), width = rect.width(), height = rect.height();
    if (!(width > 0) || !(height > 0)) return {};
    // With rect (0, 10, 100, 30), line width 2 and no insets, h is 1 and the corners are (1, 11)
    // and (99, 39); the stroke then reaches exactly from 0 to 100 and from 10 to 40. The last two
    // radii belong to the high-y corners.
    return cornerShape(insets.left + h, y + insets.bottom + h, width - (insets.right + h), y + height - (insets.top + h),
                       0, 0, cornerRadius, cornerRadius);
}

void drawRoundedTopShape(QPainter& painter, const Color& rectFill, const Color& shapeFill, const Color& stroke,
                         const QRectF& rect, double lineWidth, const EdgeInsets& insets, double cornerRadius) {
    if (!(rect.width() > 0) || !(rect.height() > 0)) return;
    // The plain rectangle goes first, so rectFill remains visible in the insets and outside the
    // rounded corners once the shape is painted over it.
    painter.fillRect(rect, rectFill.qColor());
    fillAndStroke(painter, roundedTopShape(rect, lineWidth, insets, cornerRadius), shapeFill, stroke, lineWidth);
}

QPainterPath roundedBottomShape(const QRectF& rect, const EdgeInsets& insets, double cornerRadius) {
    const double width = rect.width(), height = rect.height();
    if (!(width > 0) || !(height > 0)) return {};
    // 0.25 is half of the 0.5 stroke that drawRoundedBottomShape uses, so the two must change
    // together. A 100 by 20 rectangle without insets gives (0.25, 0.25) to (99.75, 19.75).
    return cornerShape(insets.left + 0.25, insets.bottom + 0.25, width - (insets.right + 0.25),
                       height - insets.top - 0.25, cornerRadius, cornerRadius, 0, 0);
}

void drawRoundedBottomShape(QPainter& painter, const Color& fill, const QRectF& rect, const EdgeInsets& insets,
                            double cornerRadius) {
    fillAndStroke(painter, roundedBottomShape(rect, insets, cornerRadius), fill,
                  FigmaColor::varReviewAndRemoveGroupingStroke.color(), 0.5);
}

QPainterPath gradientBorderPath(const QRectF& rect, double lineWidth, double cornerRadius) {
    const double w = lineWidth;
    if (!(w > 0) || !(rect.width() - w > 0) || !(rect.height() - w > 0)) return {};
    // For a 100 by 50 rectangle and w = 2 the outline is (1, 1, 98, 48), and its stroke spans the
    // full 100 by 50.
    return outlinePath(QRectF(w / 2, w / 2, rect.width() - w, rect.height() - w), cornerRadius);
}

void drawGradientBorder(QPainter& painter, const Color& startColor, const Color& endColor, const QRectF& rect,
                        double lineWidth, double cornerRadius) {
    const QPainterPath path = gradientBorderPath(rect, lineWidth, cornerRadius);
    if (path.isEmpty()) return;
    const QPointF corner(0, rect.height());
    // The radius is the diagonal, so the end colour is reached just at the opposite corner (W, 0):
    // a 30 by 40 rectangle gives 50. Centre and focal point coincide, which keeps the colour rings
    // concentric.
    QRadialGradient gradient(corner, std::hypot(rect.width(), rect.height()), corner);
    gradient.setStops(twoStops(startColor, 0, endColor, 1));
    painter.save();
    painter.strokePath(path, QPen(QBrush(gradient), lineWidth));
    painter.restore();
}

void drawImageWithBorder(QPainter& painter, const QImage& image, const QRectF& rect) {
    if (!(rect.width() > 0) || !(rect.height() > 0)) return;
    if (!image.isNull()) {
        // Images drawn on the flipped painter come out upside down: draw them unflipped.
        painter.save();
        const QTransform flip = painter.transform();
        // This drops the whole transform, not just the flip, so the target rectangle is first
        // mapped through the old one to land in the same place. The restore below brings the flip
        // back for the border.
        painter.setTransform(QTransform());
        painter.drawImage(flip.mapRect(rect), image);
        painter.restore();
    }
    // The border of operation 3 at width 0.5: the quarter-point inset.
    const Color stroke = FigmaColor::varPopupsStroke.color();
    // A null image still gets its border. Equal start and end colours make the gradient a uniform
    // stroke.
    drawGradientBorder(painter, stroke, stroke, QRectF(0, 0, rect.width(), rect.height()), 0.5,
                       figmaValue(FigmaNumbers::cornerRadiusLarge));
}

}  // namespace ORXDrawer

namespace GradientDrawer {

// Stops hold resolved colours, so a result kept across an appearance change would show the old
// ones; draw asks for a fresh one each time.
NamedGradient named(Named gradient) {
    // The unit points are the design tool's own, fractions of the rectangle.
    const QPointF bottomCentre(0.5, -3.0616171314629196e-17), topCentre(0.5, 0.9999999999999999);
    switch (gradient) {
        case Named::bg_1:
            return {twoStops(FigmaColor::bg1Gradientcomponent0.color(), 0, FigmaColor::bg1Gradientcomponent1.color(), 1),
                    bottomCentre, topCentre};
        case Named::orx_fill:
            return {twoStops(FigmaColor::orxFillGradientcomponent0.color(), 1,
                             FigmaColor::orxFillGradientcomponent1.color(), 1),
                    bottomCentre, topCentre};
        case Named::homefolder_bg_1:
            // Points may lie outside the 0 to 1 range. In a 100 by 200 rectangle this gradient
            // runs from about (43, -15.3) to (78.8, 315.3), so the rectangle shows only a middle
            // part of the blend.
            return {twoStops(FigmaColor::homefolderBg1Gradientcomponent0.color(), 0,
                             FigmaColor::homefolderBg1Gradientcomponent1.color(), 1),
                    {0.42961167600668027, -0.07653065027823003}, {0.7876214309685663, 1.5765305844828164}};
        case Named::leftsidebar_bg_1:
            return {twoStops(FigmaColor::leftsidebarBg1Gradientcomponent0.color(), 0,
                             FigmaColor::leftsidebarBg1Gradientcomponent1.color(), 1),
                    {0.07750002208259599, -0.15379213060091287}, {0.4999999952781958, 0.9999999871053682}};
    }
    // Reached only by a value that is none of the enumerators; the result has no stops.
    return {};
}

void draw(QPainter& painter, Named gradient, const QRectF& rect) {
    const NamedGradient g = named(gradient);
    drawGradient(painter, g.stops, rect, g.startUnitPoint, g.endUnitPoint);
}

}  // namespace GradientDrawer
