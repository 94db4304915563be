#pragma once

// An on/off switch painted as a pill-shaped track with an inner shadow along its edge and a
// round-ended knob that slides from one end to the other.
//
// - It flips on a completed click (the release, wherever the pointer went in between), on an
//   accessibility press and under program control; the knob cannot be dragged.
// - Only a user flip (toggle) emits triggered(); the setters never do.
// - A flip slides the knob and cross-fades the track over animationDuration; a plain setIsOn
//   jumps. Colours resolve at paint time, so an appearance change only repaints.
// - A disabled switch, or one with interaction off, leaves clicks to its parent.
// - Main thread only.

#include <QPainterPath>
#include <QVariantAnimation>
#include <QWidget>

#include <optional>

#include "VXCocoaPackage/painted/gradient.h"
#include "VXCocoaPackage/views/appearance_observer.h"
#include "foundation/color.h"

// The knob's frame inside a switch of `size`, from its inset and its width per unit of height.
struct SwitchKnobGeometry {
    double height = 0;
    double width = 0;
    double offX = 0;
    double onX = 0;
};
SwitchKnobGeometry switchKnobGeometry(QSizeF size, double knobInset, double knobWidthMultiplier);

// The inner shadow's ring: the track grown by 3 on every side, less the track itself.
QPainterPath switchInnerShadowRing(const QRectF& bounds);

class VXSwitch : public QWidget {
    Q_OBJECT

public:
    explicit VXSwitch(QWidget* parent = nullptr);

    Color onStateTintColor() const { return onStateTintColor_; }
    void setOnStateTintColor(const Color& color);
    Color offStateTintColor() const { return offStateTintColor_; }
    void setOffStateTintColor(const Color& color);
    void setTintColors(const Color& on, const Color& off);
    Color knobColor() const { return knobColor_; }
    void setKnobColor(const Color& color);
    std::optional<Color> offKnobColor() const { return offKnobColor_; }
    void setOffKnobColor(std::optional<Color> color);
    void setOnStateGradient(std::optional<Gradient> gradient);
    void setOffStateGradient(std::optional<Gradient> gradient);
    std::optional<Color> borderColor() const { return borderColor_; }
    void setBorderColor(std::optional<Color> color);
    double borderWidth() const { return borderWidth_; }
    void setBorderWidth(double width);
    double knobWidthMultiplier() const { return knobWidthMultiplier_; }
    void setKnobWidthMultiplier(double multiplier);
    double knobInset() const { return knobInset_; }
    void setKnobInset(double inset);
    double animationDuration() const { return animationDuration_; }
    void setAnimationDuration(double seconds) { animationDuration_ = seconds; }
    Color innerShadowColor() const { return innerShadowColor_; }
    void setInnerShadowColor(const Color& color);
    double innerShadowOpacity() const { return innerShadowOpacity_; }
    void setInnerShadowOpacity(double opacity);
    bool isInteractionEnabled() const { return interactionEnabled_; }
    void setInteractionEnabled(bool enabled) { interactionEnabled_ = enabled; }
    bool isAnimating() const { return animating_; }

    bool isOn() const { return on_; }
    // A different value jumps to it and posts a value-changed notice; the same value does nothing.
    void setIsOn(bool on);
    // The user's flip: animated, posts the notice, emits triggered().
    void toggle();
    void switchOn() { setOnAnimated(true); }
    // Animated, with the notice, without triggered().
    void setOnAnimated(bool on);

    // The track's colours (resolved now) and their locations, top to bottom; no locations for a flat fill.
    std::pair<std::vector<QColor>, std::vector<double>> trackColorsAndLocations(bool on) const;
    // The knob's frame as painted now (mid-slide included) and the knob colour it ends at.
    QRectF knobFrame() const;
    QColor knobFill() const;
    // The slide under way (tests step it).
    QVariantAnimation& stateAnimation() { return animation_; }

    QSize sizeHint() const override { return {38, 22}; }

signals:
    void triggered(VXSwitch* sender);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void updateState(bool animated);
    void postValueChanged();
    bool takesClicks() const { return isEnabled() && interactionEnabled_; }
    QColor knobColorFor(bool on) const;
    void paintTrack(QPainter& painter, const QRectF& bounds, bool on, double opacity) const;

    Color onStateTintColor_;
    Color offStateTintColor_;
    Color knobColor_{1, 1, 1};
    std::optional<Color> offKnobColor_;
    std::optional<Gradient> onStateGradient_;
    std::optional<Gradient> offStateGradient_;
    std::optional<Color> borderColor_;
    double borderWidth_ = 0;
    double knobWidthMultiplier_ = 11.0 / 6.0;
    double knobInset_ = 2.0;
    double animationDuration_ = 0.2;
    Color innerShadowColor_{0, 0, 0};
    double innerShadowOpacity_ = 0.2;
    bool interactionEnabled_ = true;
    bool animating_ = false;
    bool on_ = false;
    // 0 off, 1 on; between them while the slide runs.
    double onness_ = 0;
    QVariantAnimation animation_;
    AppearanceObserver appearance_;
};
