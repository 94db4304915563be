#pragma once

// What a caller says of a layer-based hover button's look: one value that carries the settings of
// both looks (the glass pill and the older drawn or image-set pill), so the same call works
// whichever look the button chose; and the protocol both looks implement.

#include <QPainter>
#include <QRectF>
#include <QSizeF>

#include <optional>
#include <string>
#include <variant>

#include "VXCocoaPackage/controls/button_paint.h"
#include "VXCocoaPackage/layer_controls/hover_button/hover_button_state.h"
#include "foundation/color.h"
#include "foundation/image.h"

enum class GlassMaterial { regular = 0, clear = 1 };

// The glass tint per state (`normal` also when disabled) and the glass style.
struct GlassTintSet {
    Color normal;
    Color hover;
    Color click;
    GlassMaterial material = GlassMaterial::regular;
};

struct LegacyDrawnStyle {
    // A drop shadow outside the pill; the offset's vertical component counts downwards.
    struct Shadow {
        QSizeF offset;
        double blur = 0;
        Color color;
    };
    ButtonPaintSet bg;
    std::optional<ButtonPaintStyle> border;
    double borderWidth = 0;
    std::optional<Shadow> shadow;
};

struct HoverButtonStyle {
    // The base name of named images, one per state (n, n_hover, n_click, n_disabled), or a pill
    // drawn from paints.
    using LegacyContent = std::variant<std::string, LegacyDrawnStyle>;

    Image glyph;                        // null: none; drawn as a template by both looks
    std::optional<Color> glyphColor;    // none keeps the look's current tint
    std::optional<GlassTintSet> glassTints;
    std::optional<LegacyContent> legacy;
};

// A look of the button. It is made by the button, holds it weakly (the button owns the look) and
// puts its pieces into it at install. Qt has no layers: what a look would show in layers it paints
// from paint(), which the button calls from its own paint.
class HoverButtonAppearance {
public:
    virtual ~HoverButtonAppearance() = default;
    virtual void install(QWidget* button) = 0;
    virtual void applyStyle(const HoverButtonStyle& style) = 0;
    virtual void updateState(ButtonState state, bool animated) = 0;
    virtual void layoutInBounds(const QRectF& bounds) = 0;
    virtual float disabledStateOpacity() const = 0;
    virtual void setDisabledStateOpacity(float opacity) = 0;
    virtual void paint(QPainter& painter, const QRectF& bounds) { (void)painter, (void)bounds; }
};

// A glyph of `glyph` size centred in `bounds` (Qt and y-up alike: it is symmetric).
QRectF centredGlyphFrame(QSizeF bounds, QSizeF glyph);
