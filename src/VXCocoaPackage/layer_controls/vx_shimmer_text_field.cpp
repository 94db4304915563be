/*
 * Paints a label's text with a moving colour band by filling a gradient through the shape of the
 * glyphs. Starting fixes the two colours and runs an endless animation, whose every value is
 * stored as the progress and asks for a repaint. Painting turns that progress into gradient stops,
 * draws the text into an off-screen image, recolours it and puts the image on the widget. When the
 * shimmer is off, QLabel does the painting.
 */
#include "VXCocoaPackage/layer_controls/vx_shimmer_text_field.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include <algorithm>

#include "VXCocoaPackage/layer_controls/color_mix.h"
#include "VXCocoaPackage/painted/paint_scale.h"

QColor shimmerDarkenedColor(const QColor& color, double factor) {
    const QColor rgb = color.toRgb();
    // A factor of 1.7 counts as 1 and -0.2 as 0, so the result is never brighter than the colour
    // given.
    const float f = float(std::clamp(factor, 0.0, 1.0));
    return QColor::fromRgbF(rgb.redF() * f, rgb.greenF() * f, rgb.blueF() * f, rgb.alphaF());
}

std::array<double, 3> shimmerLocations(double progress) {
    // From (-1, -0.5, 0) to (1, 1.5, 2): the band enters at the left edge and leaves at the right.
    return {-1 + 2 * progress, -0.5 + 2 * progress, 2 * progress};
}

// At progress 0.25 the locations are -0.5, 0 and 0.5. The left edge then has the full band colour,
// the stop at 0.5 is base, and the right edge, past the band, is base too.
QGradientStops shimmerGradientStops(double progress, const QColor& base, const QColor& band) {
    const auto stops = shimmerLocations(progress);
    // Qt takes stops within 0...1 only: keep those, and give the edges the colour the band has there.
    auto colorAt = [&](double at) {
        if (at <= stops[0] || at >= stops[2]) return base;
        const bool first = at < stops[1];
        // Both halves of the band are 0.5 wide, so one divisor serves the rising and the falling
        // side.
        const double t = (at - stops[first ? 0 : 1]) / (stops[1] - stops[0]);
        return first ? mixColors(base, band, t) : mixColors(band, base, t);
    };
    QGradientStops result{{0.0, colorAt(0)}};
    const QColor colors[3] = {base, band, base};
    // Locations at exactly 0 or 1 are left out because the edge entries already cover them:
    // progress 0.5 gives 0, 0.5 and 1, and so three stops, not five.
    for (int i = 0; i < 3; ++i)
        if (stops[i] > 0 && stops[i] < 1) result.append({stops[i], colors[i]});
    result.append({1.0, colorAt(1)});
    return result;
}

Qt::Alignment shimmerMaskAlignment(Qt::Alignment alignment) {
    const Qt::Alignment horizontal = alignment & Qt::AlignHorizontal_Mask;
    for (Qt::Alignment known : {Qt::Alignment(Qt::AlignLeft), Qt::Alignment(Qt::AlignRight),
                                Qt::Alignment(Qt::AlignHCenter), Qt::Alignment(Qt::AlignJustify)})
        if (horizontal == known) return known;
    // Reached when no horizontal flag is set, or when several are combined and match none of the
    // four exactly.
    return Qt::AlignLeading;
}

VXShimmerTextField::VXShimmerTextField(QWidget* parent) : QLabel(parent) {
    setTextInteractionFlags(Qt::NoTextInteraction);
    setAttribute(Qt::WA_TranslucentBackground);
    sweep_.setStartValue(0.0);
    sweep_.setEndValue(1.0);
    sweep_.setLoopCount(-1);
    sweep_.setEasingCurve(QEasingCurve::InOutQuad);
    connect(&sweep_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        progress_ = value.toDouble();
        update();
    });
}

void VXShimmerTextField::setShimmering(bool on) {
    if (on)
        startShimmering();
    else
        stopShimmering();
}

// Colours and duration are read here and kept for the whole run, so a palette change while
// shimmering shows only after another start.
void VXShimmerTextField::startShimmering() {
    shimmering_ = true;
    base_ = baseColor_.value_or(palette().color(QPalette::WindowText));
    band_ = highlightColor_.value_or(shimmerDarkenedColor(base_, darkeningFactor_));
    // start() does nothing on a running animation, so without this stop a restart would not begin
    // again from the left.
    sweep_.stop();
    progress_ = 0;
    // Seconds become whole milliseconds, 1.3 giving 1300; the floor of 1 covers zero, negative and
    // tiny durations.
    sweep_.setDuration(std::max(1, int(duration_ * 1000)));
    sweep_.start();
    update();
}

void VXShimmerTextField::stopShimmering() {
    shimmering_ = false;
    sweep_.stop();
    update();
}

void VXShimmerTextField::paintEvent(QPaintEvent* event) {
    if (!shimmering_) {
        QLabel::paintEvent(event);
        return;
    }
    if (rect().isEmpty()) return;
    QPainter painter(this);
    // The glyphs' coverage as a mask, at the pixel ratio of what is painted on.
    const qreal ratio = paintScale(&painter).value_or(devicePixelRatioF());
    // The image is sized in device pixels, 240 by 40 for a 120 by 20 label at ratio 2. Setting the
    // ratio on it lets the drawing below keep to logical coordinates.
    QImage mask(size() * ratio, QImage::Format_ARGB32_Premultiplied);
    mask.setDevicePixelRatio(ratio);
    mask.fill(Qt::transparent);
    {
        // This painter lives in its own block so that it has finished with the image before the
        // image is drawn on the widget.
        QPainter text(&mask);
        text.setFont(font());
        // Any opaque colour would do: only the glyphs' alpha survives the recolouring below.
        text.setPen(Qt::white);
        const QRect area = contentsRect().marginsRemoved(QMargins(margin(), margin(), margin(), margin()));
        const Qt::Alignment vertical = alignment() & Qt::AlignVertical_Mask;
        const QString elided = fontMetrics().elidedText(this->text(), Qt::ElideRight, area.width());
        text.drawText(area, int(shimmerMaskAlignment(alignment()) | vertical), elided);
        // SourceIn keeps the gradient only where the glyphs left alpha, so the fill over the whole
        // label colours the text and nothing else.
        text.setCompositionMode(QPainter::CompositionMode_SourceIn);
        // The gradient spans the widget's width, not the text's, so a short text in a wide label
        // is lit for only part of each sweep.
        QLinearGradient gradient(QPointF(0, 0), QPointF(width(), 0));
        gradient.setStops(shimmerGradientStops(progress_, base_, band_));
        text.fillRect(QRectF(0, 0, width(), height()), gradient);
    }
    painter.drawImage(QPointF(0, 0), mask);
}
