#include "diagram/views/disc_shadow.h"

#include <QPainterPath>
#include <QPainterPathStroker>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "VXCocoaPackage/painted/shadow_blur.h"

namespace {

// The blur paintShadow() applies for `blur`: three boxes of one odd width, whose variance is
// that of a Gaussian of this sigma (in pixels).
double boxBlurSigma(double blur, double ratio) {
    const double sigma = blur / 2 * ratio;
    if (!(sigma > 0)) return 0;
    const double ideal = std::sqrt(4 * sigma * sigma + 1);
    const int box = 2 * static_cast<int>(std::lround((ideal - 1) / 2)) + 1;
    return std::sqrt((box * box - 1) / 4.0);
}

// The blurred disc by distance from its centre, in steps of 1 / kSteps pixel. A disc's blur
// depends on the distance alone, so a table of a few hundred values stands in for blurring an
// image of the whole disc (tens of milliseconds for the view's disc).
class DiscProfile {
public:
    static constexpr double kSteps = 4;

    DiscProfile(double radius, double sigma) : radius_(radius), sigma_(sigma) {
        if (sigma_ < 0.25) return;  // sharp: inside or outside
        first_ = std::max(0.0, radius_ - 5 * sigma_);
        const auto count = static_cast<std::size_t>(std::ceil((radius_ + 5 * sigma_ - first_) * kSteps)) + 2;
        values_.resize(count);
        for (std::size_t i = 0; i < count; ++i) values_[i] = at(first_ + static_cast<double>(i) / kSteps);
    }

    double operator()(double distance) const {
        if (values_.empty()) return std::clamp(radius_ - distance + 0.5, 0.0, 1.0);
        const double position = (distance - first_) * kSteps;
        if (position <= 0) return values_.front();
        const auto below = static_cast<std::size_t>(position);
        if (below + 1 >= values_.size()) return 0;
        const double share = position - static_cast<double>(below);
        return values_[below] * (1 - share) + values_[below + 1] * share;
    }

private:
    // The Gaussian's mass over the disc, seen from a point `distance` from its centre: across
    // the line through both, the mass of each chord of the disc is an erf.
    double at(double distance) const {
        const double from = std::max(-radius_, distance - 5 * sigma_);
        const double to = std::min(radius_, distance + 5 * sigma_);
        if (to <= from) return 0;
        const int samples = std::max(16, static_cast<int>(std::ceil((to - from) / sigma_ * 8)));
        const double step = (to - from) / samples;
        double sum = 0;
        for (int i = 0; i < samples; ++i) {
            const double x = from + (i + 0.5) * step;
            const double u = (x - distance) / sigma_;
            const double chord = std::sqrt(std::max(0.0, radius_ * radius_ - x * x));
            sum += std::exp(-u * u / 2) * std::erf(chord / (sigma_ * std::numbers::sqrt2));
        }
        return std::clamp(sum * step / (sigma_ * std::sqrt(2 * std::numbers::pi)), 0.0, 1.0);
    }

    double radius_;
    double sigma_;
    double first_ = 0;
    std::vector<double> values_;
};

}  // namespace

void DiscShadow::paint(QPainter& painter, QPointF centre, double radius, const QColor& color, double blur,
                       QPointF offset) {
    if (!(radius > 0) || !std::isfinite(radius) || color.alpha() == 0) return;
    if (!std::isfinite(blur) || !std::isfinite(offset.x()) || !std::isfinite(offset.y())) return;
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const double half = radius + 3 * blur + std::max(std::abs(offset.x()), std::abs(offset.y())) + 1;
    if (image_.isNull() || radius != radius_ || blur != blur_ || color != color_ || offset != offset_ ||
        ratio != ratio_) {
        render(radius, color, blur, offset, half, ratio);
        radius_ = radius;
        blur_ = blur;
        color_ = color;
        offset_ = offset;
        ratio_ = ratio;
        ++renders_;
    }
    painter.drawImage(QPointF(centre.x() - half, centre.y() - half), image_);
}

// The disc sits at the image's centre; its shadow, moved by the offset, shows outside it only.
void DiscShadow::render(double radius, const QColor& color, double blur, QPointF offset, double half, qreal ratio) {
    const int side = static_cast<int>(std::ceil(2 * half * ratio));
    image_ = QImage(side, side, QImage::Format_ARGB32_Premultiplied);
    image_.setDevicePixelRatio(ratio);
    image_.fill(Qt::transparent);
    const double r = radius * ratio;
    const double sigma = boxBlurSigma(std::max(blur, 0.0), ratio);
    const DiscProfile profile(r, sigma);
    const double middle = half * ratio;
    const double shadowX = middle + offset.x() * ratio, shadowY = middle + offset.y() * ratio;
    const double inside = std::max(0.0, r - 0.5);
    // Beyond the profile's end the shadow is clear.
    const double reach = r + 5 * sigma + std::hypot(offset.x(), offset.y()) * ratio + 1;
    const QColor rgb = color.toRgb();
    const double alpha = rgb.alphaF();
    for (int y = 0; y < side; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image_.scanLine(y));
        const double py = y + 0.5;
        for (int x = 0; x < side; ++x) {
            const double px = x + 0.5;
            const double discSquared = (px - middle) * (px - middle) + (py - middle) * (py - middle);
            if (discSquared <= inside * inside || discSquared >= reach * reach) continue;
            const double outside = std::min(1.0, std::sqrt(discSquared) - r + 0.5);
            const double dx = px - shadowX, dy = py - shadowY;
            const double shade = profile(std::sqrt(dx * dx + dy * dy)) * outside * alpha;
            if (shade <= 0) continue;
            const auto channel = [shade](double value) { return static_cast<int>(std::lround(value * shade * 255)); };
            line[x] = qRgba(channel(rgb.redF()), channel(rgb.greenF()), channel(rgb.blueF()), channel(1));
        }
    }
}

void paintStrokeShadow(QPainter& painter, const QPainterPath& outline, double lineWidth, const QColor& color,
                       double blur) {
    QPainterPathStroker stroker;
    stroker.setWidth(lineWidth);
    stroker.setJoinStyle(Qt::RoundJoin);
    stroker.setCapStyle(Qt::RoundCap);
    const QPainterPath shape = stroker.createStroke(outline);
    const QRectF area = shape.boundingRect().adjusted(-3 * blur, -3 * blur, 3 * blur, 3 * blur);
    QPainterPath clip;
    clip.addRect(area);
    paintShadow(painter, shape, clip, area, color, blur, QPointF());
}
