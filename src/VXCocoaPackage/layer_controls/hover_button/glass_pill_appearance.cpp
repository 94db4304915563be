/*
 * Drives a glass pill and an icon through a button's states with two animations, one for the press
 * geometry and one for the tint. updateState() is the hub: it starts a press when the clicked
 * state is entered or left, sets the opacity and picks the tint. Both animations start from what
 * is on show, so an interrupted change carries on without a jump. A style may be applied before
 * install(), which then hands the stored material to the new glass.
 */
#include "VXCocoaPackage/layer_controls/hover_button/glass_pill_appearance.h"

#include "VXCocoaPackage/layer_controls/color_mix.h"
#include "VXCocoaPackage/layer_controls/hover_button/hover_layer_based_button.h"

namespace {

// The desktop's label ink, light and dark.
const Color kLabelColor({0, 0, 0, 0.85}, {1, 1, 1, 0.85});

QRectF mixRects(const QRectF& from, const QRectF& to, double t) {
    auto mix = [t](double a, double b) { return a + (b - a) * t; };
    return {mix(from.x(), to.x()), mix(from.y(), to.y()), mix(from.width(), to.width()),
            mix(from.height(), to.height())};
}

}  // namespace

// The icon exists from the start, without a parent, so that applyStyle() and updateState() can use
// it before there is a button.
GlassPillAppearance::GlassPillAppearance() : iconView_(new GlyphView), iconColor_(kLabelColor) {
    iconView_->hide();
    press_.setStartValue(0.0);
    press_.setEndValue(1.0);
    QObject::connect(&press_, &QVariantAnimation::valueChanged, [this](const QVariant& value) {
        const double t = value.toDouble();
        if (glassView_) {
            glassView_->setFrameInButton(mixRects(pressFrom_.glass, pressTo_.glass, t));
            const double radius = pressFrom_.cornerRadius + (pressTo_.cornerRadius - pressFrom_.cornerRadius) * t;
            glassView_->setCornerRadius(radius);
        }
        // The icon moves only if both ends have a frame for it; without a glyph the start has
        // none.
        if (pressFrom_.icon && pressTo_.icon) iconView_->setFrame(mixRects(*pressFrom_.icon, *pressTo_.icon, t));
    });
    tint_.setStartValue(0.0);
    tint_.setEndValue(1.0);
    tint_.setDuration(int(kGlassTintSeconds * 1000));
    tint_.setEasingCurve(QEasingCurve::InOutQuad);
    QObject::connect(&tint_, &QVariantAnimation::valueChanged, [this](const QVariant& value) {
        if (!glassView_) return;
        const QColor to = tintTo_.qColor();
        QColor from = tintFrom_ ? tintFrom_->qColor() : to;
        // With no tint to start from, the fade begins at the target colour with alpha 0, so only
        // its opacity grows and no other hue shows on the way.
        if (!tintFrom_) from.setAlpha(0);
        glassView_->setTintColor(Color::fromQColor(mixColors(from, to, value.toDouble())));
    });
    // The last step lands on the colour itself, so a light-and-dark tint keeps both.
    QObject::connect(&tint_, &QVariantAnimation::finished, [this] {
        if (glassView_) glassView_->setTintColor(tintTo_);
    });
}

// The views are the button's (and its parent's) children once installed; still ours to remove.
GlassPillAppearance::~GlassPillAppearance() {
    delete glassView_;
    delete iconView_;
}

void GlassPillAppearance::install(QWidget* button) {
    button_ = button;
    // Recorded before any layout, so a first layoutInBounds() at this size sees no change and
    // leaves the glass frame alone.
    lastBounds_ = QSizeF(button->size());
    glassView_ = new GlassEffectView(button);
    glassView_->setStyle(material_);
    glassView_->setFrameInButton(QRectF(button->rect()));
    iconView_->setParent(button);
    iconView_->show();
    // Passing the state already held cannot start a press; it only applies the opacity, icon
    // colour and tint to the new views.
    updateState(lastState_, false);
}

void GlassPillAppearance::applyStyle(const HoverButtonStyle& style) {
    iconView_->setGlyph(style.glyph);
    // A style without a glyph colour or tints leaves the earlier ones in force.
    if (style.glyphColor) iconColor_ = *style.glyphColor;
    if (style.glassTints) {
        tints_ = style.glassTints;
        material_ = tints_->material;
        if (glassView_) glassView_->setStyle(material_);
    }
    if (button_) layoutInBounds(QRectF(button_->rect()));
    updateState(lastState_, false);
}

void GlassPillAppearance::setButtonAlpha(double alpha) {
    if (auto* button = qobject_cast<HoverLayerBasedButton*>(button_.data())) button->setAlphaValue(alpha);
    // The glass is the button's sibling, not its child, so it has to be faded separately.
    if (glassView_) glassView_->setOpacity(alpha);
}

void GlassPillAppearance::updateState(ButtonState state, bool animated) {
    const ButtonState old = lastState_;
    lastState_ = state;
    // Runs only when the clicked state is entered or left; a move from normal to hovered leaves
    // the shape alone. The animated flag governs the tint alone.
    if ((old == ButtonState::clicked) != (state == ButtonState::clicked)) runPress(state == ButtonState::clicked);
    if (button_) setButtonAlpha(state == ButtonState::disabled ? disabledStateOpacity_ : 1.0);
    iconView_->setTint(iconColor_);
    if (!tints_) return;
    // The disabled state shares the normal tint and differs by the opacity set above.
    const Color& tint = state == ButtonState::isHovered ? tints_->hover
                        : state == ButtonState::clicked ? tints_->click
                                                        : tints_->normal;
    if (!glassView_) return;
    // Stopped before either branch, as a fade still running would overwrite a directly set tint at
    // its next step.
    tint_.stop();
    if (!animated) {
        glassView_->setTintColor(tint);
        return;
    }
    tintFrom_ = glassView_->tintColor();
    tintTo_ = tint;
    tint_.start();
}

void GlassPillAppearance::runPress(bool pressed) {
    if (!button_ || !glassView_) return;
    lastPress_ = pressed;
    press_.stop();
    const QSizeF bounds(button_->size());
    const std::optional<QSizeF> glyph =
        iconView_->glyph().isNull() ? std::nullopt : std::optional(iconView_->glyph().size());
    pressTo_ = glassPillFrames(bounds, glyph, pressed);
    // From wherever the pill is now, a press under way included.
    pressFrom_ = {glassView_->frameInButton(), glassView_->cornerRadius(),
                  glyph ? std::optional(iconView_->frame()) : std::nullopt};
    // Qt takes whole milliseconds, and press and release have durations of their own.
    press_.setDuration(int((pressed ? kGlassPressSeconds : kGlassReleaseSeconds) * 1000));
    press_.setEasingCurve(glassPillCurve(pressed));
    press_.start();
}

void GlassPillAppearance::layoutInBounds(const QRectF& bounds) {
    if (glassView_) {
        // Half the height makes the ends full semicircles: a height of 36 gives 18.
        glassView_->setCornerRadius(bounds.height() * 0.5);
        // The glass keeps its margins to the button as the button grows or shrinks.
        const QSizeF delta = bounds.size() - lastBounds_;
        if (!delta.isNull()) {
            // Only the right and bottom edges move. A frame from -2 to 102 on a button 100 wide
            // becomes -2 to 122 at width 120, so both margins stay 2.
            glassView_->setFrameInButton(glassView_->frameInButton().adjusted(0, 0, delta.width(), delta.height()));
        }
    }
    // Updated after the delta is taken; done earlier, the delta would be zero and the glass would
    // not follow the resize.
    lastBounds_ = bounds.size();
    iconView_->centreIn(bounds);
}
