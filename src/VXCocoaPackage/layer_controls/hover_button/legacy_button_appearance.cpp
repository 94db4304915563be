/*
 * Produces one bitmap per button state, from named images or by drawing a pill, and paints it with
 * an optional cross-fade and a shadow behind. State, style, size and light or dark changes all end
 * in render(), which fetches the image for the state and either starts a fade or switches at once.
 * paint() then only blends the outgoing picture with the current one. Drawn bitmaps are cached by
 * state alone, so whatever else affects them has to clear the cache before rendering.
 */
#include "VXCocoaPackage/layer_controls/hover_button/legacy_button_appearance.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <cmath>

#include "VXCocoaPackage/layer_controls/hover_button/button_underlay.h"
#include "VXCocoaPackage/painted/graphics_context.h"
#include "VXCocoaPackage/painted/shadow_blur.h"
#include "VXCocoaPackage/views/appearance_follower.h"
#include "VXCocoaPackage/views/flip.h"

namespace {

QPainterPath pillPath(const QRectF& rect) {
    QPainterPath path;
    path.addRoundedRect(rect, rect.height() * 0.5, rect.height() * 0.5);
    return path;
}

// A state without its own paint uses the normal one. The result can still be empty if the normal
// paint is missing too.
const std::optional<ButtonPaintStyle>& fillFor(const ButtonPaintSet& paints, ButtonState state) {
    // A pointer, because a reference could not be redirected in the switch.
    const std::optional<ButtonPaintStyle>* paint = &paints.state;
    switch (state) {
    case ButtonState::none: break;
    case ButtonState::isHovered: paint = &paints.hover; break;
    case ButtonState::clicked: paint = &paints.click; break;
    case ButtonState::disabled: paint = &paints.disabled; break;
    }
    return *paint ? *paint : paints.state;
}

const char* suffixFor(ButtonState state) {
    switch (state) {
    case ButtonState::none: return "";
    case ButtonState::isHovered: return "_hover";
    case ButtonState::clicked: return "_click";
    case ButtonState::disabled: return "_disabled";
    }
    return "";
}

}  // namespace

QImage drawLegacyPill(const LegacyDrawnStyle& style, ButtonState state, QSizeF size, double scale) {
    // Written as negated comparisons so that NaN sizes are refused too.
    if (!(size.width() >= 1) || !(size.height() >= 1)) return {};
    // At scale 2 the density is 4, so a pill of 100 by 30 points becomes 400 by 120 pixels.
    // Setting the same ratio on the bitmap lets the drawing below work in points.
    const double density = 2 * scale;
    QImage bitmap(int(size.width() * density), int(size.height() * density), QImage::Format_ARGB32_Premultiplied);
    // Qt returns a null image when the size is invalid or memory cannot be had; painting on it
    // would fail.
    if (bitmap.isNull()) return {};
    bitmap.setDevicePixelRatio(density);
    bitmap.fill(Qt::transparent);
    // Thin screens get no hairline: half a point would blur into a grey pixel.
    const double borderWidth = scale < 2 ? std::max(style.borderWidth, 1.0) : style.borderWidth;
    {
        // The inner block ends the painter before the bitmap is returned.
        QPainter painter(&bitmap);
        painter.setRenderHint(QPainter::Antialiasing);
        // Bitmaps are drawn y-up, as the drawer's angles expect.
        painter.setTransform(yUpToQt(size.height()), true);
        GraphicsContext context(&painter);
        ScopedCurrentContext current(&context);
        context.saveGraphicsState();
        ButtonBackgroundDrawer(size.height() * 0.5, borderWidth, fillFor(style.bg, state), style.border)
            .draw(QRectF(QPointF(0, 0), size));
        context.restoreGraphicsState();
    }
    return bitmap;
}

// Example: offset (0, -2), blur 8 and bounds of 100 by 30 give radius 4, offset (0, 2) and a
// spread e of 2 + 8 = 10. The mask frame is then (-10, -10, 120, 50), and the pill's hole lies at
// (10, 10) inside it.
LegacyShadowGeometry legacyShadowGeometry(const LegacyDrawnStyle::Shadow& shadow, const QRectF& bounds) {
    LegacyShadowGeometry geometry;
    geometry.radius = shadow.blur * 0.5;
    geometry.offset = QPointF(shadow.offset.width(), -shadow.offset.height());
    // Uses the larger offset for all four sides, so the frame has room for the blur whichever way
    // the shadow is moved.
    const double e = std::max(std::abs(shadow.offset.width()), std::abs(shadow.offset.height())) + shadow.blur;
    geometry.maskFrame = QRectF(0, 0, bounds.width(), bounds.height()).adjusted(-e, -e, e, e);
    geometry.maskPath.addRect(QRectF(QPointF(0, 0), geometry.maskFrame.size()));
    geometry.maskPath.addPath(pillPath(QRectF(e, e, bounds.width(), bounds.height())));
    geometry.maskPath.setFillRule(Qt::OddEvenFill);
    return geometry;
}

QImage crossFadeImages(const QImage& from, const QImage& to, double t) {
    // The common case outside a fade: the target is returned as it is, without touching pixels.
    if (t >= 1 || from.isNull()) return to;
    // The target sets the size and density of the result. A null target means fading out, so the
    // source sets them instead.
    const QImage& base = to.isNull() ? from : to;
    auto premultiplied = [&base](const QImage& image) {
        QImage converted = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        // The two pictures can differ in size, and the loop below reads both with the same x and
        // y.
        if (converted.size() != base.size()) {
            converted = converted.scaled(base.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }
        return converted;
    };
    const QImage a = premultiplied(from);
    const QImage b = to.isNull() ? QImage() : premultiplied(to);
    QImage blend(base.size(), QImage::Format_ARGB32_Premultiplied);
    blend.setDevicePixelRatio(base.devicePixelRatio());
    // A weight from 0 to 256, so the shift by 8 divides exactly and the added 128 rounds. With t =
    // 0.25 the weight is 64, and a channel going from 200 to 100 gives (200 * 192 + 100 * 64 +
    // 128) >> 8 = 175.
    const auto weight = int(std::lround(std::clamp(t, 0.0, 1.0) * 256));
    for (int y = 0; y < blend.height(); ++y) {
        const auto* fromLine = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* toLine = b.isNull() ? nullptr : reinterpret_cast<const QRgb*>(b.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(blend.scanLine(y));
        for (int x = 0; x < blend.width(); ++x) {
            // A missing target counts as transparent pixels.
            const QRgb p = fromLine[x], q = toLine ? toLine[x] : 0;
            // Premultiplied channels mix linearly, so transparent parts fade as well.
            auto mix = [weight](int u, int v) { return (u * (256 - weight) + v * weight + 128) >> 8; };
            out[x] = qRgba(mix(qRed(p), qRed(q)), mix(qGreen(p), qGreen(q)), mix(qBlue(p), qBlue(q)),
                           mix(qAlpha(p), qAlpha(q)));
        }
    }
    return blend;
}

// Lends the shadow a widget of its own and sends its painting back to the look. The look deletes
// it in its destructor, so the reference stays valid.
class LegacyButtonAppearance::ShadowView : public ButtonUnderlay {
public:
    ShadowView(LegacyButtonAppearance& owner, QWidget* button) : ButtonUnderlay(button), owner_(owner) {}

protected:
    void paintUnderlay(QPainter& painter) override { owner_.paintShadow(painter); }

private:
    LegacyButtonAppearance& owner_;
};

LegacyButtonAppearance::LegacyButtonAppearance(ImageLookup images)
    : images_(std::move(images)), iconView_(new GlyphView) {
    iconView_->hide();
    fade_.setStartValue(0.0);
    fade_.setEndValue(1.0);
    fade_.setDuration(int(kCrossFadeSeconds * 1000));
    // The connections have no context object; they end with fade_, which is a member, so the
    // captured this cannot outlive them.
    QObject::connect(&fade_, &QVariantAnimation::valueChanged, [this](const QVariant& value) {
        fadeProgress_ = value.toDouble();
        if (button_) button_->update();
    });
    // Qt emits this only when the fade reaches its end, not on stop(). render() relies on that:
    // after stopping a fade it still needs the old picture and the progress.
    QObject::connect(&fade_, &QVariantAnimation::finished, [this] {
        fadeProgress_ = 1;
        fadeFrom_ = QImage();
    });
}

// The views are the button's (and its parent's) children once installed; still ours to remove.
LegacyButtonAppearance::~LegacyButtonAppearance() {
    if (button_) stopFollowingAppearance(*button_, "legacyPill");
    // Both are QPointers, so a view that Qt has already deleted along with its parent reads as
    // null here and the delete does nothing.
    delete shadowView_;
    delete iconView_;
}

void LegacyButtonAppearance::install(QWidget* button) {
    button_ = button;
    // Recorded so that a first layout at this same size does not render again.
    lastLayoutBounds_ = QRectF(button->rect());
    iconView_->setParent(button);
    // A style may have been applied before installation, so the glyph's visibility follows the
    // content already set.
    iconView_->setVisible(std::holds_alternative<LegacyDrawnStyle>(content_));
    shadowView_ = new ShadowView(*this, button);
    shadowView_->setWanted(false);
    // The drawn pill shows a picture of the look it was drawn in: a new look draws it again.
    followAppearance(*button, "legacyPill", [this] {
        if (std::holds_alternative<LegacyDrawnStyle>(content_)) render(currentState_, false);
    });
}

void LegacyButtonAppearance::applyStyle(const HoverButtonStyle& style) {
    // Starts from nothing, so a style without a legacy part shows an empty button and no shadow.
    content_ = std::monostate{};
    shadowStyle_.reset();
    if (style.legacy) {
        if (const auto* name = std::get_if<std::string>(&*style.legacy)) content_ = *name;
        if (const auto* drawn = std::get_if<LegacyDrawnStyle>(&*style.legacy)) {
            content_ = *drawn;
            shadowStyle_ = drawn->shadow;
        }
    }
    iconView_->setVisible(button_ && std::holds_alternative<LegacyDrawnStyle>(content_));
    iconView_->setGlyph(style.glyph);
    if (style.glyphColor) iconView_->setTint(*style.glyphColor);
    // The cache key does not include the style, so old pictures must go before the render below.
    renderCache_.clear();
    // Rebuilds the shadow for the new style even when the size is unchanged.
    if (button_) layoutInBounds(QRectF(button_->rect()));
    render(currentState_, false);
}

void LegacyButtonAppearance::updateState(ButtonState state, bool animated) { render(state, animated); }

void LegacyButtonAppearance::render(ButtonState state, bool animated) {
    const ButtonState old = currentState_;
    // Going between normal and hovered fades even if the caller passes animated as false, which is
    // how the button reports hovering.
    const bool hoverChange = (old == ButtonState::none && state == ButtonState::isHovered) ||
                             (old == ButtonState::isHovered && state == ButtonState::none);
    // Kept apart from the bitmap and applied while painting, so cached images stay valid when the
    // disabled opacity changes.
    imageOpacity_ = state == ButtonState::disabled ? disabledStateOpacity_ : 1.0;
    currentState_ = state;
    if (shadowView_) shadowView_->setOpacity(imageOpacity_);
    // Paint colours resolve for the program's look, not for the button's own.
    ScopedAppAppearance appAppearance;
    QImage image = imageFor(state);
    if (hoverChange || animated) {
        // A new fade starts from what shows now, a fade under way included.
        fade_.stop();
        // Has to run before contents_ is replaced. If the pointer leaves halfway through a hover
        // fade, this freezes the half blend as the new start; with no fade running, progress is 1
        // and it yields contents_.
        fadeFrom_ = crossFadeImages(fadeFrom_, contents_, fadeProgress_);
        fadeProgress_ = 0;
        contents_ = std::move(image);
        fade_.start();
    } else {
        // Calls that repeat the current state without animation also come here and end a fade
        // under way at its final picture.
        fade_.stop();
        fadeFrom_ = QImage();
        fadeProgress_ = 1;
        contents_ = std::move(image);
    }
    if (button_) button_->update();
}

// Without a button, the size comes from the last layout, so the look can render on its own.
QSizeF LegacyButtonAppearance::size() const { return button_ ? QSizeF(button_->size()) : lastLayoutBounds_.size(); }

// The native window exists only once the window has been created. Before that the primary screen's
// ratio is used, and 2 if there is no screen.
double LegacyButtonAppearance::backingScale() const {
    if (button_) {
        if (const QWidget* window = button_->window(); window && window->windowHandle()) {
            return window->windowHandle()->devicePixelRatio();
        }
    }
    if (const QScreen* screen = QGuiApplication::primaryScreen()) return screen->devicePixelRatio();
    return 2.0;
}

std::optional<QImage> LegacyButtonAppearance::cachedImage(ButtonState state) {
    const std::optional<Appearance> name =
        QCoreApplication::instance() ? std::optional(appEffectiveAppearance()) : std::nullopt;
    // Remembers the new look and empties the cache together, so pictures from different looks
    // never mix. imageFor() must therefore store its image after this call, not before.
    if (name != cachedAppearanceName_) {
        cachedAppearanceName_ = name;
        renderCache_.clear();
        return std::nullopt;
    }
    if (auto found = renderCache_.find(state); found != renderCache_.end()) return found->second;
    return std::nullopt;
}

QImage LegacyButtonAppearance::imageFor(ButtonState state) {
    if (const auto* name = std::get_if<std::string>(&content_)) {
        Image image = images_(*name + suffixFor(state));
        // Only the disabled state falls back; a missing hover or click image gives a null result.
        if (image.isNull() && state == ButtonState::disabled) image = images_(*name);
        if (image.isNull()) return {};
        const QSizeF points = size();
        const double scale = backingScale();
        // Rendered at the display's own density: 100 by 30 points at scale 2 become 200 by 60
        // pixels, half the drawn pill's resolution in each direction.
        QImage bitmap = image.render(QSize(int(points.width() * scale), int(points.height() * scale)));
        bitmap.setDevicePixelRatio(scale);
        return bitmap;
    }
    if (const auto* drawn = std::get_if<LegacyDrawnStyle>(&content_)) {
        if (std::optional<QImage> cached = cachedImage(state)) return *cached;
        QImage image = drawLegacyPill(*drawn, state, size(), backingScale());
        renderCache_[state] = image;
        return image;
    }
    return {};
}

void LegacyButtonAppearance::layoutInBounds(const QRectF& bounds) {
    iconView_->centreIn(bounds);
    // Worked out afresh on each layout, so neither an earlier style's shadow nor one for an empty
    // button lingers.
    shadow_.reset();
    if (shadowStyle_ && bounds.height() > 0) shadow_ = legacyShadowGeometry(*shadowStyle_, bounds);
    if (shadowView_) {
        if (shadow_) shadowView_->setFrameInButton(shadow_->maskFrame);
        shadowView_->setWanted(shadow_.has_value());
    }
    // Only a real change redraws. The bounds are stored first because size() reads them when there
    // is no button, and the cache is cleared because its bitmaps have the old size.
    if (bounds != lastLayoutBounds_) {
        lastLayoutBounds_ = bounds;
        renderCache_.clear();
        render(currentState_, false);
    }
}

void LegacyButtonAppearance::paint(QPainter& painter, const QRectF& bounds) {
    const QImage shown = crossFadeImages(fadeFrom_, contents_, fadeProgress_);
    // Null when no style is set or the state's named image is missing; the button then stays
    // empty.
    if (bounds.isEmpty() || shown.isNull()) return;
    painter.save();
    painter.setOpacity(imageOpacity_);
    painter.drawImage(bounds, shown);
    painter.restore();
}

void LegacyButtonAppearance::paintShadow(QPainter& painter) const {
    if (!shadow_ || !shadowStyle_) return;
    // Moves the mask from its own coordinates into the button's: with a spread of 10, the hole at
    // (10, 10) lands on the pill at (0, 0). The call below takes the offset straight from the
    // style, not the one with negated y kept in the geometry.
    const QPainterPath clip = shadow_->maskPath.translated(shadow_->maskFrame.topLeft());
    ::paintShadow(painter, pillPath(QRectF(QPointF(0, 0), lastLayoutBounds_.size())), clip, shadow_->maskFrame,
                  shadowStyle_->color.qColor(), shadow_->radius,
                  QPointF(shadowStyle_->offset.width(), shadowStyle_->offset.height()));
}
