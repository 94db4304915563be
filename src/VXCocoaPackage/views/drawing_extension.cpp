/*
 * Paints linear gradients over rectangles, given either an angle or a pair of unit points. Each
 * drawing function works out two end points and passes them to fillLinearGradient, which does the
 * painting. The visual-angle overload first corrects its angle for the rectangle's proportions,
 * then takes the end points from gradientLineAtAngle.
 */
#include "VXCocoaPackage/views/drawing_extension.h"

#include <QLinearGradient>
#include <QPainter>

#include <cmath>
#include <numbers>

void fillLinearGradient(QPainter& painter, const QGradientStops& stops, const QRectF& area, QPointF start, QPointF end) {
    // Without stops Qt would paint its default black-to-white gradient. The negated comparisons
    // reject NaN sizes as well as zero and negative ones.
    if (stops.isEmpty() || !(area.width() > 0) || !(area.height() > 0)) return;
    QLinearGradient gradient(start, end);
    gradient.setStops(stops);
    gradient.setSpread(QGradient::PadSpread);
    painter.fillRect(area, gradient);
}

void drawGradientInRect(QPainter& painter, const QGradientStops& stops, const QRectF& rect, double degrees) {
    const auto [start, end] = gradientLineAtAngle(rect, degrees);
    fillLinearGradient(painter, stops, rect, start, end);
}

void drawGradient(QPainter& painter, const QGradientStops& stops, const QRectF& rect, QPointF fromUnitPoint,
                  QPointF toUnitPoint) {
    auto at = [&](QPointF unit) {
        return QPointF(rect.x() + unit.x() * rect.width(), rect.y() + unit.y() * rect.height());
    };
    fillLinearGradient(painter, stops, rect, at(fromUnitPoint), at(toUnitPoint));
}

void drawGradient(QPainter& painter, const QGradientStops& stops, const QRectF& rect, double visualAngle) {
    if (!(rect.width() > 0) || !(rect.height() > 0)) return;
    const auto [start, end] = gradientLineAtAngle(rect, visualGradientAngle(visualAngle, rect.size()));
    fillLinearGradient(painter, stops, rect, start, end);
}

// Scales the slope by height / width: 45 degrees in 200 x 100 gives atan(0.5), about 26.57.
double visualGradientAngle(double degrees, QSizeF size) {
    if (!(size.width() > 0) || !(size.height() > 0)) return degrees;
    const double r = degrees / 180 * std::numbers::pi;
    double b = std::atan(size.height() * std::tan(r) / size.width()) / std::numbers::pi * 180;
    const bool sinRNegative = std::sin(r) < 0;
    const bool sinBNegative = std::sin(b / 180 * std::numbers::pi) < 0;
    // atan only returns angles between -90 and 90, so a direction pointing left comes back
    // reversed. For 135 degrees in 200 x 100 it gives -26.57; the sines differ in sign, and adding
    // 180 gives 153.43.
    if (sinRNegative != sinBNegative) b += 180;
    return b;
}

std::pair<QPointF, QPointF> gradientLineAtAngle(const QRectF& rect, double degrees) {
    const double r = degrees / 180 * std::numbers::pi;
    const QPointF direction(std::cos(r), std::sin(r));
    // Half the extent of the rectangle projected onto the direction: the corners farthest along it.
    const double half = (std::abs(rect.width() * direction.x()) + std::abs(rect.height() * direction.y())) / 2;
    const QPointF centre = rect.center();
    return {centre - direction * half, centre + direction * half};
}

// Nothing is clamped: insets larger than the rectangle give a negative width or height.
QRectF insetBy(const QRectF& rect, const EdgeInsets& insets) {
    return QRectF(rect.x() + insets.left, rect.y() + insets.bottom, rect.width() - insets.left - insets.right,
                  rect.height() - insets.top - insets.bottom);
}
