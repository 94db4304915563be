/*
 * Turns Qt events into three flags (enabled, clicked, hovered) and hands the state derived from
 * them to a replaceable look that does the drawing. The look is created on first use and installed
 * once, before the first style, layout or move into a window reaches it. Flag changes go through
 * one update path that passes the state on and asks for a repaint. A completed click ends in the
 * base class's action request, which decides whether anything runs.
 */
#include "VXCocoaPackage/layer_controls/hover_button/hover_layer_based_button.h"

#include <QGraphicsOpacityEffect>
#include <QMouseEvent>
#include <QPainter>

#include "VXCocoaPackage/layer_controls/hover_button/glass_pill_appearance.h"
#include "VXCocoaPackage/layer_controls/hover_button/legacy_button_appearance.h"
#include "VXCocoaPackage/plumbing/view_extension.h"
#include "platform/system_version.h"

std::unique_ptr<HoverButtonAppearance> makeHoverButtonAppearance() {
    if (platform::SystemVersion::isAtLeast(27, 0, 0)) return std::make_unique<GlassPillAppearance>();
    return std::make_unique<LegacyButtonAppearance>();
}

HoverLayerBasedButton::HoverLayerBasedButton(QWidget* parent, MainQueue& queue)
    : HoverButtonBase(parent, queue, /*offersAccessibilityPress=*/true),
      keyWindowObserver_({.resignKey = [this](QWidget*) { windowDidResignKey(); }, .becomeKey = {}, .resized = {}}),
      appearanceObserver_(this) {
    setAttribute(Qt::WA_TranslucentBackground);
    appearanceObserver_.addApearanceUpdateHandlerFor("hoverButton", [this] { updateAppearanceState(); });
}

// The callback captures this and reaches the look, so observing ends while the members are still
// alive.
HoverLayerBasedButton::~HoverLayerBasedButton() { keyWindowObserver_.stop(); }

HoverButtonAppearance& HoverLayerBasedButton::buttonAppearance() {
    if (!buttonAppearance_) buttonAppearance_ = makeHoverButtonAppearance();
    return *buttonAppearance_;
}

void HoverLayerBasedButton::setButtonAppearance(std::unique_ptr<HoverButtonAppearance> appearance) {
    // Once installed, the look has been given the button, so a late replacement is ignored and
    // destroyed with the argument.
    if (isAppearanceInstalled_ || !appearance) return;
    buttonAppearance_ = std::move(appearance);
}

void HoverLayerBasedButton::installIfNeeded() {
    if (isAppearanceInstalled_) return;
    // Set before the call, so a nested request made during install returns at once instead of
    // installing twice.
    isAppearanceInstalled_ = true;
    buttonAppearance().install(this);
}

void HoverLayerBasedButton::applyStyle(const HoverButtonStyle& style, bool animated) {
    installIfNeeded();
    buttonAppearance().applyStyle(style);
    // Comes after the style, so the new style is shown in the state the button is in now.
    buttonAppearance().updateState(currentState(), animated);
    update();
}

void HoverLayerBasedButton::updateAppearanceState() {
    buttonAppearance().updateState(currentState(), false);
    update();
}

void HoverLayerBasedButton::setIsEnabled(bool enabled) {
    isEnabled_ = enabled;
    updateAppearanceState();
    announceEnabledChange();
}

void HoverLayerBasedButton::setIsHovered(bool hovered) {
    // Repeated enters or exits stop here and cause no further look updates or repaints.
    if (hovered == isHovered_) return;
    isHovered_ = hovered;
    updateAppearanceState();
}

void HoverLayerBasedButton::setAlphaValue(double alpha) {
    alphaValue_ = alpha;
    if (alpha >= 1) {
        // Qt deletes the effect it replaces, so full opacity leaves no offscreen pass behind.
        setGraphicsEffect(nullptr);
    } else {
        // Reuses the effect already in place, so a run of alpha changes does not rebuild it each
        // time.
        auto* effect = qobject_cast<QGraphicsOpacityEffect*>(graphicsEffect());
        if (!effect) {
            effect = new QGraphicsOpacityEffect(this);
            setGraphicsEffect(effect);
        }
        effect->setOpacity(alpha);
    }
}

void HoverLayerBasedButton::setVisible(bool visible) {
    // Compared with the value after the base call, so showing a button that was not hidden leaves
    // its hover flag alone.
    const bool wasHidden = isHidden();
    HoverButtonBase::setVisible(visible);
    if (isHidden()) {
        setIsHovered(false);
    } else if (wasHidden) {
        viewDidUnhide();
    }
}

// The pointer may already rest over the button when it reappears, so hovering is worked out from
// its position instead of waiting for an enter.
void HoverLayerBasedButton::viewDidUnhide() { setIsHovered(isMouseOverView(this) && isEnabled_); }

void HoverLayerBasedButton::mouseEntered() { setIsHovered(isEnabled_); }

void HoverLayerBasedButton::mouseExited() { setIsHovered(false); }

void HoverLayerBasedButton::windowDidResignKey() { setIsHovered(false); }

void HoverLayerBasedButton::viewDidMoveToWindow() {
    installIfNeeded();
    // Only the window the button is in now unhovers it.
    keyWindowObserver_.observe(viewWindow(this));
}

bool HoverLayerBasedButton::event(QEvent* event) {
    // The tracker is asked last, so it is consulted only for these two event types.
    if ((event->type() == QEvent::ParentChange || event->type() == QEvent::Show) && windowTracker_.changed(this)) {
        viewDidMoveToWindow();
    }
    return HoverButtonBase::event(event);
}

void HoverLayerBasedButton::layoutAppearance() {
    installIfNeeded();
    buttonAppearance().layoutInBounds(QRectF(rect()));
    update();
}

void HoverLayerBasedButton::resizeEvent(QResizeEvent* event) {
    HoverButtonBase::resizeEvent(event);
    layoutAppearance();
}

void HoverLayerBasedButton::paintEvent(QPaintEvent*) {
    if (!buttonAppearance_) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    buttonAppearance_->paint(painter, QRectF(rect()));
}

void HoverLayerBasedButton::mousePressEvent(QMouseEvent* event) {
    // Accepted even when ignored below, so a press on a disabled button or with another button
    // does not travel on to the parent widget.
    event->accept();
    if (event->button() != Qt::LeftButton || !isEnabled_) return;
    isClicked_ = true;
    buttonAppearance().updateState(ButtonState::clicked, false);
    update();
}

void HoverLayerBasedButton::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() != Qt::LeftButton) return;
    // Cleared before the update so the look leaves the pressed state, and without checking
    // isEnabled_, so a button disabled during a press does not stay clicked.
    isClicked_ = false;
    updateAppearanceState();
    // Goes by where the pointer is now, not by the position in the event.
    if (isMouseOverView(this)) performActionIfPossible();
}
