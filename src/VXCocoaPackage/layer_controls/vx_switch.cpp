/*
 * Keeps an on/off value and paints it through a second number, onness_, which runs from 0 to 1 and
 * sets the knob's place, the knob's colour and the strength of the on fill. Every change of value
 * goes through updateState(), which either jumps onness_ to its end or animates it there, and is
 * followed by an accessibility notice. Mouse releases call toggle(), the one place that emits
 * triggered(). Painting works from onness_ and the stored colours and measures, so a frame in
 * mid-slide needs no code of its own.
 */
#include "VXCocoaPackage/layer_controls/vx_switch.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

#include "VXCocoaPackage/painted/shadow_blur.h"
#include "VXCocoaPackage/layer_controls/color_mix.h"
#include "VXCocoaPackage/layer_controls/layer_controls_accessible.h"
#include "VXCocoaPackage/tables/accessibility_notices.h"

namespace {

constexpr Color::Components bytes(int red, int green, int blue) {
    return {red / 255.0, green / 255.0, blue / 255.0, 1};
}
// The desktop's accent blue and neutral grey, each with its dark form.
const Color kSystemBlue(bytes(0, 122, 255), bytes(10, 132, 255));
const Color kSystemGray(bytes(142, 142, 147), bytes(152, 152, 157));

// A radius of half the height makes the ends full half circles.
QPainterPath pill(const QRectF& rect) {
    QPainterPath path;
    path.addRoundedRect(rect, rect.height() / 2, rect.height() / 2);
    return path;
}

}  // namespace

// The inset is the total taken off the height, so half of it is left at each end. For 60 by 20,
// inset 2 and multiplier 11/6, the height is 18, the width 33, offX 1 and onX 60 - 33 - 1 = 26. An
// empty size gives all zeros.
SwitchKnobGeometry switchKnobGeometry(QSizeF size, double knobInset, double knobWidthMultiplier) {
    SwitchKnobGeometry knob;
    if (size.isEmpty()) return knob;
    // An inset larger than the switch's height gives a knob of no height, which paintEvent() then
    // skips.
    knob.height = std::max(0.0, size.height() - knobInset);
    knob.width = knob.height * knobWidthMultiplier;
    knob.offX = knobInset * 0.5;
    knob.onX = size.width() - knob.width - knobInset * 0.5;
    return knob;
}

QPainterPath switchInnerShadowRing(const QRectF& bounds) {
    const QRectF grown = bounds.adjusted(-3, -3, 3, 3);
    QPainterPath ring = pill(grown);
    ring.addPath(pill(bounds));
    // Under the odd-even rule a point inside both pills counts as outside, so only the band of 3
    // between them is filled.
    ring.setFillRule(Qt::OddEvenFill);
    return ring;
}

VXSwitch::VXSwitch(QWidget* parent)
    : QWidget(parent), onStateTintColor_(kSystemBlue), offStateTintColor_(kSystemGray), appearance_(this) {
    installLayerControlsAccessibility();
    setAttribute(Qt::WA_TranslucentBackground);
    animation_.setStartValue(0.0);
    animation_.setEndValue(1.0);
    connect(&animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        // Each animation step lands here, making onness_ the single value that the painting code
        // reads.
        onness_ = value.toDouble();
        update();
    });
    appearance_.addApearanceUpdateHandlerFor("switch", [this] { update(); });
}

void VXSwitch::setOnStateTintColor(const Color& color) {
    onStateTintColor_ = color;
    // updateState(false) also ends a slide under way, so changing a tint, gradient, knob colour or
    // knob measure mid-slide puts the knob straight at its end.
    updateState(false);
}

void VXSwitch::setOffStateTintColor(const Color& color) {
    offStateTintColor_ = color;
    updateState(false);
}

void VXSwitch::setTintColors(const Color& on, const Color& off) {
    setOnStateTintColor(on);
    setOffStateTintColor(off);
}

void VXSwitch::setKnobColor(const Color& color) {
    knobColor_ = color;
    updateState(false);
}

void VXSwitch::setOffKnobColor(std::optional<Color> color) {
    offKnobColor_ = color;
    updateState(false);
}

void VXSwitch::setOnStateGradient(std::optional<Gradient> gradient) {
    onStateGradient_ = std::move(gradient);
    updateState(false);
}

void VXSwitch::setOffStateGradient(std::optional<Gradient> gradient) {
    offStateGradient_ = std::move(gradient);
    updateState(false);
}

void VXSwitch::setBorderColor(std::optional<Color> color) {
    borderColor_ = color;
    // A plain repaint, which leaves a running slide alone; the border and inner shadow setters all
    // do this.
    update();
}

void VXSwitch::setBorderWidth(double width) {
    borderWidth_ = width;
    update();
}

void VXSwitch::setKnobWidthMultiplier(double multiplier) {
    knobWidthMultiplier_ = multiplier;
    updateState(false);
}

void VXSwitch::setKnobInset(double inset) {
    knobInset_ = inset;
    updateState(false);
}

void VXSwitch::setInnerShadowColor(const Color& color) {
    innerShadowColor_ = color;
    update();
}

void VXSwitch::setInnerShadowOpacity(double opacity) {
    innerShadowOpacity_ = opacity;
    update();
}

void VXSwitch::setIsOn(bool on) {
    if (on == on_) return;
    on_ = on;
    // animating_ is true only while toggle() is posting its change, so a setIsOn() made in answer
    // to that notice slides, while any other jumps.
    updateState(animating_);
    postValueChanged();
}

void VXSwitch::setOnAnimated(bool on) {
    if (on == on_) return;
    on_ = on;
    updateState(true);
    postValueChanged();
}

// The order matters to listeners: the new value is in place before the notice goes out, and the
// notice comes before triggered(). By the time of the signal isAnimating() is false again, even
// though the slide has only begun.
void VXSwitch::toggle() {
    animating_ = true;
    on_ = !on_;
    updateState(true);
    postValueChanged();
    animating_ = false;
    emit triggered(this);
}

// Brings onness_ to the value of on_, which the caller must have set already. With a duration of
// zero or less, an animated change jumps as well.
void VXSwitch::updateState(bool animated) {
    const double target = on_ ? 1.0 : 0.0;
    // Stopped first in both cases: a slide left running would overwrite the jump, and could not be
    // started again with new ends.
    animation_.stop();
    if (animated && animationDuration_ > 0) {
        // A flip mid-slide turns back from where the knob is.
        animation_.setStartValue(onness_);
        animation_.setEndValue(target);
        // The full duration is used however far the knob has to go, so turning back from halfway
        // takes the same 200 ms at half the speed.
        animation_.setDuration(int(animationDuration_ * 1000));
        animation_.start();
    } else {
        onness_ = target;
    }
    update();
}

void VXSwitch::postValueChanged() { postAccessibilityNotice(this, QAccessible::ValueChanged); }

std::pair<std::vector<QColor>, std::vector<double>> VXSwitch::trackColorsAndLocations(bool on) const {
    const std::optional<Gradient>& gradient = on ? onStateGradient_ : offStateGradient_;
    std::vector<QColor> colors;
    if (!gradient) {
        const QColor flat = (on ? onStateTintColor_ : offStateTintColor_).qColor();
        // The flat colour is given twice so that paintTrack() can treat it as a gradient with a
        // stop at each end.
        return {{flat, flat}, {}};
    }
    for (const Color& color : gradient->colors()) colors.push_back(color.qColor());
    return {colors, gradient->locations()};
}

QColor VXSwitch::knobColorFor(bool on) const {
    return (on ? knobColor_ : offKnobColor_.value_or(knobColor_)).qColor();
}

QRectF VXSwitch::knobFrame() const {
    const SwitchKnobGeometry knob = switchKnobGeometry(size(), knobInset_, knobWidthMultiplier_);
    // Halfway, in a 60 by 20 switch with the default measures, this gives 1 + (26 - 1) * 0.5 =
    // 13.5.
    const double x = knob.offX + (knob.onX - knob.offX) * onness_;
    return {x, (height() - knob.height) / 2, knob.width, knob.height};
}

QColor VXSwitch::knobFill() const { return mixColors(knobColorFor(false), knobColorFor(true), onness_); }

void VXSwitch::paintTrack(QPainter& painter, const QRectF& bounds, bool on, double opacity) const {
    if (opacity <= 0) return;
    auto [colors, locations] = trackColorsAndLocations(on);
    QLinearGradient fill(bounds.topLeft(), bounds.bottomLeft());
    for (std::size_t i = 0; i < colors.size(); ++i) {
        // Locations are used only if there is one for each colour; otherwise the colours are
        // spaced evenly, three of them at 0, 0.5 and 1.
        const double at = locations.size() == colors.size() ? locations[i] : double(i) / double(colors.size() - 1);
        fill.setColorAt(std::clamp(at, 0.0, 1.0), colors[i]);
    }
    painter.setOpacity(opacity);
    painter.fillPath(pill(bounds), fill);
    // Put back to full, or the shadow, border and knob painted next would fade along with the
    // track.
    painter.setOpacity(1);
}

void VXSwitch::paintEvent(QPaintEvent*) {
    const QRectF bounds = rect();
    if (bounds.isEmpty()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath track = pill(bounds);

    // The off fill underneath, the on fill fading in over it as the knob slides.
    paintTrack(painter, bounds, false, onness_ < 1 ? 1.0 : 0.0);
    // The off fill is skipped once onness_ reaches 1, so a translucent on colour does not show it
    // through.
    paintTrack(painter, bounds, true, onness_);
    QColor shadow = innerShadowColor_.qColor();
    // The opacity multiplies the colour's own alpha: black at the default 0.2 gives an alpha of
    // 0.2, a half-transparent colour 0.1.
    shadow.setAlphaF(float(shadow.alphaF() * innerShadowOpacity_));
    paintShadow(painter, switchInnerShadowRing(bounds), track, bounds, shadow, 5, {});

    // Without a colour there is no border, whatever the width.
    const bool bordered = borderColor_ && borderWidth_ > 0;
    auto strokeBorder = [&](const QRectF& rect) {
        if (!bordered) return;
        painter.setPen(QPen(borderColor_->qColor(), borderWidth_));
        painter.setBrush(Qt::NoBrush);
        // A pen is centred on its path, so moving the path in by half the width keeps the whole
        // stroke inside the rectangle.
        const double half = borderWidth_ / 2;
        painter.drawPath(pill(rect.adjusted(half, half, -half, -half)));
    };
    strokeBorder(bounds);

    const QRectF knob = knobFrame();
    if (knob.isEmpty()) return;
    QPainterPath whole;
    whole.addRect(bounds);
    paintShadow(painter, pill(knob), whole, bounds, QColor::fromRgbF(0, 0, 0, 0.12F), 3, {0, 1});
    painter.setPen(Qt::NoPen);
    painter.setBrush(knobFill());
    painter.drawPath(pill(knob));
    strokeBorder(knob);
}

// Accepting the press makes this widget the one that gets the release, even if the pointer has
// left it by then.
void VXSwitch::mousePressEvent(QMouseEvent* event) {
    if (takesClicks() && event->button() == Qt::LeftButton) {
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

// The position is not looked at, so a release anywhere completes the flip.
void VXSwitch::mouseReleaseEvent(QMouseEvent* event) {
    if (takesClicks() && event->button() == Qt::LeftButton) {
        event->accept();
        toggle();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}
