/*
 * Draws the area as two stacked backgrounds and turns pointer, key and switch changes into their
 * opacities. The pointer handlers go through setIsHovered, which drops repeats; it and the two
 * switches call updateAppearance, which asks areaLook for the target and either applies it at once
 * or hands it to fadeTo. Left presses and the opening keys run the action only while both switches
 * are on. The two animations in the fade group have a fixed order that fadeTo relies on.
 */
#include "search/views/vx_finder_text_field_area_view.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QVariantAnimation>

#include "VXCocoaPackage/plumbing/view_extension.h"
#include "design_tokens/figma_color.h"
#include "search/views/vx_text_field_background.h"

// With widths 1 and 2, an expanded enabled area gives opacities 0 and 1, no fill and a line of 2,
// so only the outline shows; expanded but not enabled it gives 1 and 0 with a line of 1, the
// resting background alone.
AreaLook areaLook(bool userInteracionsEnabled, bool enabled, bool hovered, double borderWidth,
                  double activeBorderWidth) {
    if (userInteracionsEnabled) return {hovered ? 0.0 : 1.0, hovered ? 1.0 : 0.0, true, borderWidth};
    const double hover = enabled ? 1.0 : 0.0;
    return {hover == 1 ? 0.0 : 1.0, hover, false, enabled ? activeBorderWidth : borderWidth};
}

namespace {

QVariantAnimation* opacityAnimation(VXTextFieldBackground* background, QObject* parent) {
    auto* animation = new QVariantAnimation(parent);
    // The background is the connection's context object, so no value reaches it after it is
    // destroyed.
    QObject::connect(animation, &QVariantAnimation::valueChanged, background,
                     [background](const QVariant& value) { background->setOpacity(value.toDouble()); });
    return animation;
}

}  // namespace

VXFinderTextFieldAreaView::VXFinderTextFieldAreaView(QWidget* parent)
    : ViewWithTrackingAreas(parent), bgView_(new VXTextFieldBackground(this)), hoverBGView_(new VXTextFieldBackground(this)) {
    bgView_->setBorderColor(FigmaColor::varHeaderSearchStroke.color());
    bgView_->setBgColor(FigmaColor::varHeaderSearchBg.color());
    hoverBGView_->setBorderColor(FigmaColor::varHeaderSearchStroke.color());
    hoverBGView_->setBgColor(FigmaColor::varHeaderSearchBgHover.color());
    hoverBGView_->raise();
    // Collapsed, the area is the field's button: Tab reaches it, Space or Return opens the field.
    setFocusPolicy(Qt::TabFocus);
    // Hands the members' defaults to the backgrounds, so what is drawn agrees with the getters
    // before any setter is called.
    for (VXTextFieldBackground* background : {bgView_.data(), hoverBGView_.data()}) {
        background->setCornerRadius(cornerRadius_);
        background->setBorderWidth(borderWidth_);
    }
    // The hover animation must be added first: fadeTo fetches it at index 0 and the resting one at
    // index 1.
    fade_.addAnimation(opacityAnimation(hoverBGView_, &fade_));
    fade_.addAnimation(opacityAnimation(bgView_, &fade_));
    updateAppearance(false);
}

// The backgrounds are children deleted later by the QWidget base, so they are still alive when the
// fade is stopped here.
VXFinderTextFieldAreaView::~VXFinderTextFieldAreaView() { fade_.stop(); }

void VXFinderTextFieldAreaView::setCornerRadius(double radius) {
    cornerRadius_ = radius;
    for (VXTextFieldBackground* background : {bgView_.data(), hoverBGView_.data()}) {
        background->setCornerRadius(radius);
        background->setNeedsDisplay();
    }
}

void VXFinderTextFieldAreaView::setBorderWidth(double width) {
    borderWidth_ = width;
    for (VXTextFieldBackground* background : {bgView_.data(), hoverBGView_.data()}) {
        background->setBorderWidth(width);
        background->setNeedsDisplay();
    }
}

Color VXFinderTextFieldAreaView::hoverBorderColor() const { return hoverBGView_->borderColor(); }
void VXFinderTextFieldAreaView::setHoverBorderColor(const Color& color) { hoverBGView_->setBorderColor(color); }
Color VXFinderTextFieldAreaView::hoverBgColor() const { return hoverBGView_->bgColor(); }
void VXFinderTextFieldAreaView::setHoverBgColor(const Color& color) { hoverBGView_->setBgColor(color); }

// The hover state is kept while the field is expanded, so the look applied here on collapsing
// already takes it into account.
void VXFinderTextFieldAreaView::setUserInteracionsEnabled(bool enabled) {
    userInteracionsEnabled_ = enabled;
    setFocusPolicy(enabled ? Qt::TabFocus : Qt::NoFocus);
    updateAppearance(false);
}

void VXFinderTextFieldAreaView::setEnabled(bool enabled) {
    enabled_ = enabled;
    updateAppearance(false);
}

// Line width and fill change at once in either case; only the two opacities can fade.
void VXFinderTextFieldAreaView::updateAppearance(bool animated) {
    const AreaLook look = areaLook(userInteracionsEnabled_, enabled_, isHovered_, borderWidth_, activeBorderWidth_);
    hoverBGView_->setBorderWidth(look.hoverLineWidth);
    hoverBGView_->setFillBackground(look.hoverFill);
    hoverBGView_->setNeedsDisplay();
    if (userInteracionsEnabled_ && animated) {
        if (hoverBGView_->opacity() != look.hoverOpacity) fadeTo(look.hoverOpacity, look.bgOpacity);
        return;
    }
    // A running fade would overwrite the opacities set below, so it is stopped first.
    fade_.stop();
    hoverBGView_->setOpacity(look.hoverOpacity);
    bgView_->setOpacity(look.bgOpacity);
}

// Starts from the opacities now on screen, so a reversed fade does not jump: if the pointer leaves
// when hover is at 0.4 and rest at 0.6, they run to 0 and 1 from there, over the full duration.
void VXFinderTextFieldAreaView::fadeTo(double hoverOpacity, double bgOpacity) {
    fade_.stop();
    auto* hover = static_cast<QVariantAnimation*>(fade_.animationAt(0));
    auto* bg = static_cast<QVariantAnimation*>(fade_.animationAt(1));
    hover->setStartValue(hoverBGView_->opacity());
    hover->setEndValue(hoverOpacity);
    bg->setStartValue(bgView_->opacity());
    bg->setEndValue(bgOpacity);
    for (QVariantAnimation* animation : {hover, bg}) animation->setDuration(fadeDuration_);
    fade_.start();
}

void VXFinderTextFieldAreaView::setIsHovered(bool hovered) {
    if (isHovered_ == hovered) return;
    isHovered_ = hovered;
    updateAppearance(true);
}

void VXFinderTextFieldAreaView::mouseEntered() { setIsHovered(enabled_); }

void VXFinderTextFieldAreaView::mouseExited() { setIsHovered(false); }

void VXFinderTextFieldAreaView::mouseMoved() { setIsHovered(enabled_ && isMouseOverView(this)); }

// The area can move or change size under a resting pointer without a mouse event, so the hover is
// worked out again here.
void VXFinderTextFieldAreaView::updateTrackingAreas() {
    ViewWithTrackingAreas::updateTrackingAreas();
    setIsHovered(enabled_ && isMouseOverView(this));
}

void VXFinderTextFieldAreaView::mousePressEvent(QMouseEvent* event) {
    ViewWithTrackingAreas::mousePressEvent(event);
    if (event->button() != Qt::LeftButton) return;
    // Accepted even when the action does not run, so a left press on the area is not passed on to
    // its parent.
    event->accept();
    if (enabled_ && userInteracionsEnabled_ && actionBlock_) actionBlock_(true);
}

void VXFinderTextFieldAreaView::keyPressEvent(QKeyEvent* event) {
    const bool press = event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Qt reports Enter on the number pad with KeypadModifier, so that one is allowed; with another
    // modifier held the key goes to the base class.
    if (!press || (event->modifiers() & ~Qt::KeypadModifier)) return ViewWithTrackingAreas::keyPressEvent(event);
    event->accept();
    if (enabled_ && userInteracionsEnabled_ && actionBlock_) actionBlock_(true);
}

void VXFinderTextFieldAreaView::resizeEvent(QResizeEvent* event) {
    ViewWithTrackingAreas::resizeEvent(event);
    bgView_->setGeometry(rect());
    hoverBGView_->setGeometry(rect());
}
