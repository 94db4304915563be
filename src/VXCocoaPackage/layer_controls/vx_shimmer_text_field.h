#pragma once

// A read-only label that can shimmer: a darker band sweeps across its text from left to right,
// again and again. While it shimmers the text is painted as a horizontal gradient cut to the
// glyphs' shape; property changes take effect at the next start.

#include <QColor>
#include <QGradientStops>
#include <QLabel>
#include <QVariantAnimation>

#include <array>
#include <optional>

// `color` with red, green and blue times `factor` (clamped to 0...1), alpha unchanged.
QColor shimmerDarkenedColor(const QColor& color, double factor);
// The band's three stop locations `progress` (0...1, eased) into one sweep.
std::array<double, 3> shimmerLocations(double progress);
// The gradient across the text at that point of the sweep: base, band in the middle, base.
QGradientStops shimmerGradientStops(double progress, const QColor& base, const QColor& band);
// How the mask lays out the text for a label alignment: left, right, centre, justified, else natural.
Qt::Alignment shimmerMaskAlignment(Qt::Alignment alignment);

class VXShimmerTextField : public QLabel {
    Q_OBJECT

public:
    explicit VXShimmerTextField(QWidget* parent = nullptr);

    std::optional<QColor> shimmerBaseColor() const { return baseColor_; }
    void setShimmerBaseColor(std::optional<QColor> color) { baseColor_ = color; }
    std::optional<QColor> shimmerHighlightColor() const { return highlightColor_; }
    void setShimmerHighlightColor(std::optional<QColor> color) { highlightColor_ = color; }
    double shimmerDarkeningFactor() const { return darkeningFactor_; }
    void setShimmerDarkeningFactor(double factor) { darkeningFactor_ = factor; }
    double shimmerDuration() const { return duration_; }
    void setShimmerDuration(double seconds) { duration_ = seconds; }

    bool isShimmering() const { return shimmering_; }
    void setShimmering(bool on);
    void startShimmering();
    void stopShimmering();

    // The colours of the running shimmer: outside the band and at its middle.
    QColor bandBaseColor() const { return base_; }
    QColor bandColor() const { return band_; }
    // The sweep under way (tests step it).
    QVariantAnimation& sweepAnimation() { return sweep_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<QColor> baseColor_;
    std::optional<QColor> highlightColor_;
    double darkeningFactor_ = 0.35;
    double duration_ = 1.3;
    bool shimmering_ = false;
    QColor base_;
    QColor band_;
    double progress_ = 0;
    QVariantAnimation sweep_;
};
