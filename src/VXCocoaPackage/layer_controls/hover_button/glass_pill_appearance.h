#pragma once

// The hover button's look from 27.0 on: a glass pill behind the glyph, tinted per state, dimming
// the whole button when disabled, and growing by 1.11 while pressed (0.12 s ease-out in, 0.28 s
// out on a curve that springs slightly past the resting size).
//
// - A style without glass tints keeps the tints it had (none at first: the glass stays untinted);
//   alpha and the glyph's tint follow the state regardless.
// - Only a change into or out of the pressed state plays the press; it plays even when the state
//   update is not animated. Animated updates fade the tint over 0.15 s.
// - The state survives style changes, so a new style shows at once in the current state.
// - Main thread only.

#include <QPointer>
#include <QVariantAnimation>

#include <optional>

#include "VXCocoaPackage/layer_controls/hover_button/glass_effect_view.h"
#include "VXCocoaPackage/layer_controls/hover_button/glass_pill_geometry.h"
#include "VXCocoaPackage/layer_controls/hover_button/glyph_view.h"
#include "VXCocoaPackage/layer_controls/hover_button/hover_button_style.h"

class GlassPillAppearance : public HoverButtonAppearance {
public:
    GlassPillAppearance();
    ~GlassPillAppearance() override;

    void install(QWidget* button) override;
    void applyStyle(const HoverButtonStyle& style) override;
    void updateState(ButtonState state, bool animated) override;
    void layoutInBounds(const QRectF& bounds) override;
    float disabledStateOpacity() const override { return disabledStateOpacity_; }
    void setDisabledStateOpacity(float opacity) override { disabledStateOpacity_ = opacity; }

    // None until installed.
    GlassEffectView* glassView() const { return glassView_; }
    GlyphView* iconView() const { return iconView_; }
    const std::optional<GlassTintSet>& tints() const { return tints_; }
    GlassMaterial material() const { return material_; }
    const Color& iconColor() const { return iconColor_; }
    ButtonState lastState() const { return lastState_; }
    // The press or release and the tint fade under way (tests step them).
    QVariantAnimation& pressAnimation() { return press_; }
    QVariantAnimation& tintAnimation() { return tint_; }
    // Whether the press last played grew the pill (true) or let it go back (false); none yet.
    std::optional<bool> lastPress() const { return lastPress_; }

private:
    void runPress(bool pressed);
    void setButtonAlpha(double alpha);

    QPointer<GlassEffectView> glassView_;
    QPointer<GlyphView> iconView_;
    QPointer<QWidget> button_;
    std::optional<GlassTintSet> tints_;
    GlassMaterial material_ = GlassMaterial::regular;
    Color iconColor_;
    ButtonState lastState_ = ButtonState::none;
    float disabledStateOpacity_ = 1;
    QSizeF lastBounds_;
    QVariantAnimation press_;
    QVariantAnimation tint_;
    std::optional<bool> lastPress_;
    // What the running press moves from and to.
    GlassPillFrames pressFrom_;
    GlassPillFrames pressTo_;
    std::optional<Color> tintFrom_;
    Color tintTo_;
};
