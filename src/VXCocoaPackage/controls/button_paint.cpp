/*
 * Paints a button background in the current graphics context: the fill first, then the border over
 * it. The free functions work out gradient ends, border width and stroke geometry without a
 * context, and draw() combines them. Both paints take the same route, a plain colour directly and
 * anything else through gradientAndAngle(), whose empty result skips that paint alone.
 */
#include "VXCocoaPackage/controls/button_paint.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "VXCocoaPackage/views/drawing_extension.h"
#include "VXCocoaPackage/painted/graphics_context.h"
#include "VXCocoaPackage/painted/outline_path.h"

namespace {

void drawGradientOver(QPainter& painter, const Gradient& gradient, double angle, const QRectF& rect) {
    const auto [start, end] = gradientEndPoints(angle, rect);
    fillLinearGradient(painter, gradient.stops(), rect, start, end);
}

std::optional<std::pair<Gradient, double>> gradientAndAngle(const ButtonPaintStyle& paint) {
    auto gradient = paintGradient(paint);
    if (!gradient) return std::nullopt;
    const double angle = std::visit(
        [](const auto& p) -> double {
            // std::visit needs the lambda to compile for every paint, and ColorPaint has no angle.
            // Its 0 is never used, since a colour has already left with no gradient above.
            if constexpr (requires { p.angle; }) {
                return p.angle;
            } else {
                return 0;
            }
        },
        paint.paint);
    return std::pair{std::move(*gradient), angle};
}

// A NaN width or height already fails the comparison with 0; the finite checks also stop infinite
// sizes and bad origins.
bool isDrawable(const QRectF& rect) {
    return rect.width() > 0 && rect.height() > 0 && std::isfinite(rect.x()) && std::isfinite(rect.y()) &&
           std::isfinite(rect.width()) && std::isfinite(rect.height());
}

}  // namespace

// Width and height are scaled separately, so the line follows the angle exactly only in a square
// or along an axis. For a 100 by 20 rectangle at the origin, 90 runs from (50, 0) to (50, 20), and
// 45 from about (14.6, 2.9) to (85.4, 17.1).
std::pair<QPointF, QPointF> gradientEndPoints(double degrees, const QRectF& rect) {
    const double t = degrees * std::numbers::pi / 180;
    const QPointF centre = rect.center();
    const QPointF half(rect.width() * std::cos(t) * 0.5, rect.height() * std::sin(t) * 0.5);
    return {centre - half, centre + half};
}

double buttonBorderWidth(double borderWidth, std::optional<double> scale) {
    // At scale 1 a width of 0.5 becomes 1, and so does 0; at scale 2 both are kept.
    if (borderWidth < 1 && (!scale || *scale < 2)) return 1;
    return borderWidth;
}

ButtonBorderStroke buttonBorderStroke(const QRectF& rect, double lineWidth, double cornerRadius) {
    const double half = lineWidth / 2;
    ButtonBorderStroke stroke;
    // A stroke is centred on its path, so insetting by half the line keeps it inside the
    // rectangle. With line width 2 and radius 5, a 100 by 20 rectangle becomes 98 by 18 with
    // radius 4, and the stroke's outer edge is back at radius 5.
    stroke.rect = rect.adjusted(half, half, -half, -half);
    stroke.rounded = cornerRadius > 0;
    if (stroke.rounded) stroke.radius = std::max(cornerRadius - half, 0.0);
    return stroke;
}

std::optional<Gradient> paintGradient(const ButtonPaintStyle& paint) {
    if (const auto* g = std::get_if<ButtonPaintStyle::GradientPaint>(&paint.paint)) {
        return g->locations ? Gradient::withColors(g->colors, *g->locations) : Gradient::withColors(g->colors);
    }
    if (const auto* ns = std::get_if<ButtonPaintStyle::NSGradientPaint>(&paint.paint)) return ns->gradient;
    return std::nullopt;
}

void ButtonBackgroundDrawer::draw(const QRectF& rect) const {
    GraphicsContext* context = GraphicsContext::current();
    if (!context || !context->painter()) return;
    QPainter& painter = *context->painter();
    context->saveGraphicsState();
    if (isDrawable(rect)) {
        // Intersecting keeps a clip the caller has set. This one stays on for the border too,
        // until the final restore.
        if (cornerRadius_ > 0) painter.setClipPath(outlinePath(rect, cornerRadius_), Qt::IntersectClip);
        if (fill_) {
            if (const auto* c = std::get_if<ButtonPaintStyle::ColorPaint>(&fill_->paint)) {
                painter.fillRect(rect, c->color.qColor());
            } else if (auto g = gradientAndAngle(*fill_)) {
                drawGradientOver(painter, g->first, g->second, rect);
            }
        }
        if (border_) {
            const double g = buttonBorderWidth(borderWidth_, context->userToDeviceScale());
            if (const auto* c = std::get_if<ButtonPaintStyle::ColorPaint>(&border_->paint)) {
                const ButtonBorderStroke stroke = buttonBorderStroke(rect, g, cornerRadius_);
                const QPainterPath path = outlinePath(stroke.rect, stroke.rounded ? stroke.radius : 0);
                // The miter join keeps square corners sharp; QPen's default bevel would cut them
                // off.
                painter.strokePath(path, QPen(c->color.qColor(), g, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
            } else if (auto gradient = gradientAndAngle(*border_)) {
                context->saveGraphicsState();
                // The gradient is laid over the whole rectangle and clipped to the ring, so its
                // colours run across the button and not along the line. The inner save and restore
                // confine that clip to the border.
                painter.setClipPath(ringPath(rect, g, cornerRadius_), Qt::IntersectClip);
                drawGradientOver(painter, gradient->first, gradient->second, rect);
                context->restoreGraphicsState();
            }
        }
    }
    context->restoreGraphicsState();
}
