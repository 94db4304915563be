/*
 * Turns the enabled, pressed and hovered flags into one state and renders its picture ahead of
 * painting. The event handlers change a flag and call updateState, which stores the state, opacity
 * and picture and asks for a repaint. Painting draws only what is stored, blending the old and new
 * pictures while a fade runs.
 */
#include "widgets/buttons/orx_hover_layer_based_button.h"

#include <QMouseEvent>
#include <QPainter>

#include "VXCocoaPackage/layer_controls/hover_button/legacy_button_appearance.h"
#include "VXCocoaPackage/plumbing/view_extension.h"
#include "foundation/appearance.h"

namespace {

const char* suffix(ButtonState state) {
    switch (state) {
        case ButtonState::isHovered:
            return "_hover";
        case ButtonState::clicked:
            return "_click";
        case ButtonState::disabled:
            return "_disabled";
        case ButtonState::none:
            break;
    }
    return "";
}

}  // namespace

ORXHoverLayerBasedButton::ORXHoverLayerBasedButton(QWidget* parent, MainQueue& queue, ImageLookup images)
    : HoverButtonBase(parent, queue, /*offersAccessibilityPress=*/false), images_(std::move(images)) {
    setAttribute(Qt::WA_TranslucentBackground);
}

ORXHoverLayerBasedButton::~ORXHoverLayerBasedButton() = default;

Image ORXHoverLayerBasedButton::image(ButtonState state) const {
    // Calling an empty std::function throws, so without a lookup the image is null and render()
    // returns an empty picture.
    if (!images_) return {};
    return images_(imageName_ + suffix(state));
}

QImage ORXHoverLayerBasedButton::render(ButtonState state) const {
    const Image picture = image(state);
    if (picture.isNull() || width() <= 0 || height() <= 0) return {};
    // Named images and colours resolve for the program's look, not the painting thread's.
    ScopedAppAppearance appearance;
    // Rendered in device pixels: a 20 by 20 button at scale 2 gets 40 by 40 pixels, which the
    // ratio set below makes count as 20 by 20 points.
    const double scale = devicePixelRatioF();
    QImage bitmap = picture.render(QSize(qRound(width() * scale), qRound(height() * scale)));
    bitmap.setDevicePixelRatio(scale);
    return bitmap;
}

void ORXHoverLayerBasedButton::updateState(bool animated) {
    const ButtonState state = hoverButtonState(isEnabled_, isClicked_, isHovered_);
    // Compares with the state still shown, so it has to come before currentState_ is overwritten.
    const bool hoverChange = (currentState_ == ButtonState::none && state == ButtonState::isHovered) ||
                             (currentState_ == ButtonState::isHovered && state == ButtonState::none);
    const bool fade = animated || hoverChange;
    imageOpacity_ = state == ButtonState::disabled ? disabledStateOpacity_ : 1.0;
    currentState_ = state;
    QImage next = render(state);
    // Stopping ends the earlier fade's updates before the pictures are exchanged. The animation
    // deletes itself once stopped, and the QPointer then turns null.
    if (fade_) fade_->stop();
    if (fade) {
        fadeFrom_ = contents_;
        contents_ = std::move(next);
        auto* animation = new QVariantAnimation(this);
        animation->setStartValue(0.0);
        animation->setEndValue(1.0);
        animation->setDuration(int(kCrossFadeSeconds * 1000));
        connect(animation, &QVariantAnimation::valueChanged, this, [this] { update(); });
        fade_ = animation;
        animation->start(QAbstractAnimation::DeleteWhenStopped);
    } else {
        contents_ = std::move(next);
    }
    update();
}

void ORXHoverLayerBasedButton::setImageName(const std::string& name, bool animated) {
    imageName_ = name;
    updateState(animated);
}

// The hover and press flags are left alone; they merely do not count while disabled wins.
void ORXHoverLayerBasedButton::setIsEnabled(bool enabled) {
    isEnabled_ = enabled;
    updateState(false);
    announceEnabledChange();
}

void ORXHoverLayerBasedButton::setAlphaValue(double alpha) {
    alphaValue_ = alpha;
    update();
}

void ORXHoverLayerBasedButton::mouseEntered() {
    const bool was = isHovered_;
    isHovered_ = isEnabled_;
    if (was != isHovered_) updateState(false);
}

void ORXHoverLayerBasedButton::mouseExited() {
    const bool was = isHovered_;
    isHovered_ = false;
    if (was) updateState(false);
}

// Tests the pointer's real position, but renders only when the answer changes, so a stream of
// moves costs no new pictures.
void ORXHoverLayerBasedButton::mouseMoved() {
    const bool was = isHovered_;
    isHovered_ = isEnabled_ && isMouseOverView(this);
    if (was != isHovered_) updateState(false);
}

void ORXHoverLayerBasedButton::mousePressEvent(QMouseEvent* event) {
    // Accepted even when disabled, so that the press does not pass on to the parent widget.
    event->accept();
    if (!isEnabled_) return;
    isClicked_ = true;
    updateState(false);
}

void ORXHoverLayerBasedButton::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    isClicked_ = false;
    // The picture leaves the pressed state before the action is asked for.
    updateState(false);
    performActionIfPossible();
}

bool ORXHoverLayerBasedButton::event(QEvent* event) {
    // The picture is made for the program's look: a change of it, or a first show, redraws it.
    if (event->type() == QEvent::Polish || event->type() == QEvent::PaletteChange ||
        event->type() == QEvent::StyleChange) {
        updateState(false);
    }
    return HoverButtonBase::event(event);
}

void ORXHoverLayerBasedButton::resizeEvent(QResizeEvent* event) {
    HoverButtonBase::resizeEvent(event);
    // A resize changes neither state nor opacity, so only the picture is made again. During a fade
    // fadeFrom_ keeps its old size, and paintEvent then skips the blend and draws the new picture
    // alone.
    contents_ = render(currentState_);
}

void ORXHoverLayerBasedButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The two opacities multiply: an alpha of 0.5 with a disabled opacity of 0.4 draws at 0.2.
    painter.setOpacity(alphaValue_ * imageOpacity_);
    if (isCrossFading() && !fadeFrom_.isNull() && !contents_.isNull() && fadeFrom_.size() == contents_.size()) {
        painter.drawImage(rect(), crossFadeImages(fadeFrom_, contents_, fade_->currentValue().toDouble()));
        return;
    }
    if (!contents_.isNull()) painter.drawImage(rect(), contents_);
}
