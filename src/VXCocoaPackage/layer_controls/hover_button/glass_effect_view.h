#pragma once

// The glass behind the hover button's newer look. Linux has no glass material: this stand-in
// paints a translucent pill, frosted for the regular style and fainter for the clear one, with
// the tint laid over it. It keeps what the look sets on it (style, tint, corner radius, frame).

#include <optional>

#include "VXCocoaPackage/layer_controls/hover_button/button_underlay.h"
#include "VXCocoaPackage/layer_controls/hover_button/hover_button_style.h"
#include "foundation/color.h"

class GlassEffectView : public ButtonUnderlay {
    Q_OBJECT

public:
    using ButtonUnderlay::ButtonUnderlay;

    GlassMaterial style() const { return style_; }
    void setStyle(GlassMaterial style);
    const std::optional<Color>& tintColor() const { return tint_; }
    void setTintColor(std::optional<Color> tint);
    double cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(double radius);

protected:
    void paintUnderlay(QPainter& painter) override;

private:
    GlassMaterial style_ = GlassMaterial::regular;
    std::optional<Color> tint_;
    double cornerRadius_ = 0;
};
