#pragma once

// The hover button's look before 27.0: one image per state filling the button, either named
// images (n, n_hover, n_click, n_disabled) or a pill drawn from the style's paints, and an
// optional soft shadow that shows only outside the pill.
//
// - A drawn pill is rendered offscreen at twice the display's density and kept per state; the
//   images are dropped when the program's light or dark look changes, when the size changes and
//   with every new style. Image-set images are not kept.
// - Only the change between normal and hovered cross-fades (0.2 s); pressing, releasing, disabling
//   and enabling switch at once unless the caller asks for animation.
// - The disabled state dims the image and the shadow to disabledStateOpacity.
// - A missing hovered or pressed named image leaves the button empty in that state; a missing
//   disabled one falls back to the normal image.
// - Main thread only.

#include <QImage>
#include <QPainterPath>
#include <QPointer>
#include <QVariantAnimation>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>

#include "VXCocoaPackage/layer_controls/hover_button/glyph_view.h"
#include "VXCocoaPackage/layer_controls/hover_button/hover_button_style.h"
#include "foundation/appearance.h"

// The pill of `style` in `state`, `size` points large, as a bitmap of 2 x `scale` pixels per
// point; the null image below 1 point in either direction.
QImage drawLegacyPill(const LegacyDrawnStyle& style, ButtonState state, QSizeF size, double scale);

// Where the shadow of a pill in `bounds` falls. Offsets and the mask are in the kit's y-up terms.
struct LegacyShadowGeometry {
    double radius = 0;
    QPointF offset;
    QRectF maskFrame;
    // In the mask's own coordinates; even-odd: everything within the spread but outside the pill.
    QPainterPath maskPath;
};
LegacyShadowGeometry legacyShadowGeometry(const LegacyDrawnStyle::Shadow& shadow, const QRectF& bounds);

// Every pixel `t` of the way from `from` to `to` (premultiplied, so transparent parts blend too).
QImage crossFadeImages(const QImage& from, const QImage& to, double t);

class LegacyButtonAppearance : public HoverButtonAppearance {
public:
    using ImageLookup = std::function<Image(const std::string& name)>;
    static constexpr double kCrossFadeSeconds = 0.2;

    explicit LegacyButtonAppearance(ImageLookup images = namedImage);
    ~LegacyButtonAppearance() override;

    void install(QWidget* button) override;
    void applyStyle(const HoverButtonStyle& style) override;
    void updateState(ButtonState state, bool animated) override;
    void layoutInBounds(const QRectF& bounds) override;
    float disabledStateOpacity() const override { return disabledStateOpacity_; }
    void setDisabledStateOpacity(float opacity) override { disabledStateOpacity_ = opacity; }
    void paint(QPainter& painter, const QRectF& bounds) override;

    ButtonState currentState() const { return currentState_; }
    // What the image shows once any cross-fade is over.
    const QImage& contents() const { return contents_; }
    double imageOpacity() const { return imageOpacity_; }
    const std::map<ButtonState, QImage>& renderCache() const { return renderCache_; }
    // The cross-fade under way (tests step it); stopped when none runs.
    QVariantAnimation& fadeAnimation() { return fade_; }
    // The shadow in effect: none without a drawn shadow or for an empty button.
    const std::optional<LegacyShadowGeometry>& shadow() const { return shadow_; }
    GlyphView* iconView() const { return iconView_; }

private:
    class ShadowView;
    void paintShadow(QPainter& painter) const;
    using Content = std::variant<std::monostate, std::string, LegacyDrawnStyle>;
    void render(ButtonState state, bool animated);
    QImage imageFor(ButtonState state);
    std::optional<QImage> cachedImage(ButtonState state);
    QSizeF size() const;
    double backingScale() const;

    ImageLookup images_;
    float disabledStateOpacity_ = 1;
    Content content_;
    ButtonState currentState_ = ButtonState::none;
    QPointer<QWidget> button_;
    QPointer<GlyphView> iconView_;
    QPointer<ShadowView> shadowView_;
    QImage contents_;
    QImage fadeFrom_;
    double fadeProgress_ = 1;
    double imageOpacity_ = 1;
    std::optional<LegacyShadowGeometry> shadow_;
    std::optional<LegacyDrawnStyle::Shadow> shadowStyle_;
    std::map<ButtonState, QImage> renderCache_;
    std::optional<Appearance> cachedAppearanceName_;
    QRectF lastLayoutBounds_;
    QVariantAnimation fade_;
};
