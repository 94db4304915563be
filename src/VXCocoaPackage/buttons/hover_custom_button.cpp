/*
 * Keeps a button's look in step with the pointer, the enabled flag and the key window. Events,
 * visibility changes and rebuilt tracking areas end in setIsHovered, which acts on a change and
 * has applyState pick the modifier stored for the current state. Setters for images and paints
 * fill the same table of modifiers. Modifiers write into one lasting style, so each state has to
 * write again what another state changed. The pressed look is separate: it uses the alternate
 * image and background and is driven by isPressed_.
 */
#include "VXCocoaPackage/buttons/hover_custom_button.h"

#include <QEvent>
#include <QMouseEvent>

#include "VXCocoaPackage/plumbing/view_extension.h"

using M = CustomButtonStyleDefaultModifier;

namespace {

template <class T>
std::optional<T> orElse(const std::optional<T>& first, const std::optional<T>& second) {
    // Gives nullopt when both are empty, which later clears the paint.
    return first ? first : second;
}

}  // namespace

// Tests the hidden flag of the view and its parents up to its window. A null view counts as not
// hidden.
bool isHiddenOrHasHiddenAncestor(const QWidget* view) {
    // Stops after the window itself: a dialog's parent widget may be hidden without hiding the
    // dialog.
    for (const QWidget* w = view; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        if (w->isHidden()) return true;
    }
    return false;
}

void HoverCustomButtonCell::drawImage(const Image& image, const QRectF& frame, KitButton* controlView) {
    // The delegate returns true when it has drawn the image itself; otherwise the normal cell
    // drawing runs.
    if (delegate_ && delegate_->hoverCell(*this, image, frame, controlView)) return;
    KitUnsmoothableButtonCell::drawImage(image, frame, controlView);
}

HoverCustomButton::HoverCustomButton(QWidget* parent)
    : CustomButton(parent),
      windowObserver_({.resignKey = [this](QWidget* window) { userWindowDidResignKey(window); },
                       .becomeKey = {},
                       .resized = {}}) {
    // Installs the cell that can pass image drawing on; the delegate is connected later, in
    // commonInit.
    setCell(std::make_unique<HoverCustomButtonCell>());
    // Its click images are its pressed look.
    setButtonType(ButtonType::momentaryChange);
}

// The observer's callback captures this, so observing ends before the members are torn down.
HoverCustomButton::~HoverCustomButton() { windowObserver_.stop(); }

// Freezes or frees the look. isHovered_ is still recorded while frozen, so switching back on can
// go straight to the state that applies now.
void HoverCustomButton::setIsStyleChangeable(bool changeable) {
    if (changeable == isStyleChangeable_) return;
    isStyleChangeable_ = changeable;
    if (changeable) {
        applyState(hoverState());
        return;
    }
    // Frozen means the normal look, whatever state was showing; without a stored normal modifier
    // the style stays as it is.
    if (auto normal = stateModifiers_.find(State::normal); normal != stateModifiers_.end()) {
        applyStyleModifier(normal->second);
    }
    // The pressed look shows the same image.
    KitButton::setAlternateImage(image());
}

void HoverCustomButton::setIsHovered(bool hovered) {
    if (hovered == isHovered_) return;
    isHovered_ = hovered;
    // The flag has been stored by now; just the restyling is held back.
    if (!isStyleChangeable_) return;
    update();
    applyState(hoverState());
}

void HoverCustomButton::setIsPressed(bool pressed) {
    if (pressed == isPressed_) return;
    isPressed_ = pressed;
    // drawBackground reads isPressed_, so the change needs a repaint even if the hover state stays
    // the same.
    update();
    // The pointer may have left during the press, so hover is worked out anew: a release outside
    // the button ends it.
    setIsHovered(pointerTest());
}

// Disabled beats hovered, and hovered beats normal. The stored flag is enough for hovered; without
// it the pointer is tested live, which covers a pointer already over the button before any hover
// was recorded.
HoverCustomButton::State HoverCustomButton::hoverState() const {
    if (!isEnabled()) return State::disabled;
    if (isHovered_) return State::hovered;
    if (isMouseOverView(this) && isInKeyWindow(this)) return State::hovered;
    return State::normal;
}

bool HoverCustomButton::pointerTest() const {
    return isMouseOverView(this) && isInKeyWindow(this) && !isHiddenOrHasHiddenAncestor(this);
}

void HoverCustomButton::updateHoverState() { setIsHovered(pointerTest()); }

// Looks for the state's own modifier, then the normal one, then the default. With just normal and
// hovered stored, a disabled button therefore gets the normal look. find is used rather than
// operator[], which would insert null entries and defeat the fallback.
void HoverCustomButton::applyState(State state) {
    CustomButtonStyleModifierRef modifier;
    if (auto found = stateModifiers_.find(state); found != stateModifiers_.end()) {
        modifier = found->second;
    } else if (auto normal = stateModifiers_.find(State::normal); normal != stateModifiers_.end()) {
        modifier = normal->second;
    } else {
        modifier = defaultStyleModifier();
    }
    applyStyleModifier(modifier);
    update();
}

// Offers nothing for any state, so commonInit stores no entry and applyState falls through to the
// default modifier.
CustomButtonStyleModifierRef HoverCustomButton::styleModifier(State) const { return nullptr; }

void HoverCustomButton::setStateModifiers(CustomButtonStyleModifierRef normal, CustomButtonStyleModifierRef hovered,
                                          CustomButtonStyleModifierRef disabled) {
    // A null argument leaves the stored modifier in place; it does not remove it.
    if (normal) stateModifiers_[State::normal] = std::move(normal);
    if (hovered) stateModifiers_[State::hovered] = std::move(hovered);
    if (disabled) stateModifiers_[State::disabled] = std::move(disabled);
    applyState(hoverState());
}

// Does by hand what a style change needs, in this order: change the style, write it into both text
// generators, refresh the button. The modifier is dereferenced unchecked, so it must not be null.
void HoverCustomButton::applyNow(const CustomButtonStyleModifierRef& modifier) {
    modifier->modify(style());
    style().applyTo(normalTextGenerator(), alternateTextGenerator());
    updateStyle();
}

void HoverCustomButton::setWith(const Image& image, const Image& hoverImage, const Image& alternativeImage) {
    stateModifiers_[State::normal] = compoundModifier({M::customImage(image), M::customAlternateImage(alternativeImage)});
    // The alternate image is repeated here because it is the pressed image, and a press usually
    // starts from the hovered state.
    stateModifiers_[State::hovered] =
        compoundModifier({M::customImage(hoverImage), M::customAlternateImage(alternativeImage)});
    // The current state is not consulted: the normal images show until the next change.
    applyNow(stateModifiers_[State::normal]);
}

void HoverCustomButton::setImages(const Image& image, const Image& hoverImage, const Image& clickImage,
                                  const Image& disabledImage) {
    stateModifiers_[State::normal] = compoundModifier({M::customImage(image), M::customAlternateImage(clickImage)});
    stateModifiers_[State::hovered] = compoundModifier({M::customImage(hoverImage), M::customAlternateImage(clickImage)});
    // A null disabled image adds no entry, so unless one was stored earlier a disabled button
    // falls back to the normal images.
    if (!disabledImage.isNull()) {
        stateModifiers_[State::disabled] =
            compoundModifier({M::customImage(disabledImage), M::customAlternateImage(disabledImage)});
    }
    applyNow(stateModifiers_[State::normal]);
}

// Builds the names from one base: "play" looks up "play", "play_click", "play_hover" and
// "play_disabled". A null result for the last one is handled by the overload called below.
void HoverCustomButton::setImages(const std::string& named, const ImageLookup& lookup) {
    const Image image = lookup(named);
    const Image click = lookup(named + "_click");
    const Image hover = lookup(named + "_hover");
    const Image disabled = lookup(named + "_disabled");
    setImages(image, hover, click, disabled);
}

HoverCustomButton::StateModifiers HoverCustomButton::paintModifiers(const ButtonPaintSet& fill,
                                                                     const std::optional<ButtonPaintSet>& border,
                                                                     double borderWidth, double cornerRadius) {
    // No border set becomes a set of empty paints, so the border is written as nullopt and cleared
    // rather than left from before.
    const ButtonPaintSet b = border.value_or(ButtonPaintSet{});
    auto list = [&](std::vector<M> paints) {
        // Radius and width lead each list, so a state brings its full geometry with it and does
        // not depend on the one shown before.
        std::vector<M> all{M::bgCornerRadius(cornerRadius), M::borderWidth(borderWidth)};
        all.insert(all.end(), paints.begin(), paints.end());
        return compoundModifier(std::move(all));
    };
    // Empty paints are written too: if hover has a fill and normal has none, going back to normal
    // must clear it. A missing click paint falls back to the state's own, so a press then changes
    // nothing. The disabled list depends on the fill alone; a disabled border without a disabled
    // fill gives no modifier.
    return {list({M::bgFill(fill.state), M::altBgFill(orElse(fill.click, fill.state)), M::border(b.state),
                  M::altBorder(orElse(b.click, b.state))}),
            list({M::bgFill(fill.hover), M::altBgFill(orElse(fill.click, fill.hover)), M::border(b.hover),
                  M::altBorder(orElse(b.click, b.hover))}),
            fill.disabled ? list({M::bgFill(fill.disabled), M::border(b.disabled)}) : nullptr};
}

void HoverCustomButton::setPaints(const ButtonPaintSet& fill, const std::optional<ButtonPaintSet>& border,
                                  double borderWidth, double cornerRadius) {
    const StateModifiers modifiers = paintModifiers(fill, border, borderWidth, cornerRadius);
    // Stores the lists and applies the one for the current state at once; a null disabled list
    // keeps whatever was stored before.
    setStateModifiers(modifiers.normal, modifiers.hovered, modifiers.disabled);
}

namespace {

// No colour stays no paint, instead of turning into some default colour.
std::optional<ButtonPaintStyle> colorPaint(const std::optional<Color>& color) {
    return color ? std::optional(ButtonPaintStyle::color(*color)) : std::nullopt;
}

// Hover and click colours are required, so with colours the click fallback in paintModifiers never
// applies; the normal and disabled ones may be missing.
ButtonPaintSet paintsOf(const HoverCustomButton::Colors& colors) {
    return {colorPaint(colors.state), ButtonPaintStyle::color(colors.hover), ButtonPaintStyle::color(colors.click),
            colorPaint(colors.disabled)};
}

std::optional<ButtonPaintSet> paintsOf(const std::optional<HoverCustomButton::Colors>& colors) {
    return colors ? std::optional(paintsOf(*colors)) : std::nullopt;
}

ButtonPaintSet gradientPaints(const Gradient& gradient, double angle) {
    return ButtonPaintSet::all(ButtonPaintStyle::nsGradient(gradient, angle));
}

}  // namespace

void HoverCustomButton::setPaints(const Colors& fillColors, const std::optional<Colors>& borderColors,
                                  double borderWidth, double cornerRadius) {
    setPaints(paintsOf(fillColors), paintsOf(borderColors), borderWidth, cornerRadius);
}

void HoverCustomButton::setPaintsFillColorsBorderColor(const Colors& fillColors, const std::optional<Color>& borderColor,
                                                       double borderWidth, double cornerRadius) {
    // The single colour serves as the border for the whole set; without a colour the set carries
    // empty paints.
    setPaints(paintsOf(fillColors), ButtonPaintSet::all(colorPaint(borderColor)), borderWidth, cornerRadius);
}

void HoverCustomButton::setPaints(const Colors& fillColors, const Gradient& borderGradient, double borderAngle,
                                  double borderWidth, double cornerRadius) {
    setPaints(paintsOf(fillColors), gradientPaints(borderGradient, borderAngle), borderWidth, cornerRadius);
}

void HoverCustomButton::setPaints(const Gradient& fillGradient, double fillAngle,
                                  const std::optional<Colors>& borderColors, double borderWidth, double cornerRadius) {
    setPaints(gradientPaints(fillGradient, fillAngle), paintsOf(borderColors), borderWidth, cornerRadius);
}

void HoverCustomButton::setPaints(const Gradient& fillGradient, double fillAngle, const Gradient& borderGradient,
                                  double borderAngle, double borderWidth, double cornerRadius) {
    setPaints(gradientPaints(fillGradient, fillAngle), gradientPaints(borderGradient, borderAngle), borderWidth,
              cornerRadius);
}

void HoverCustomButton::commonInit() {
    CustomButton::commonInit();
    // Guards the part below against a second run, which would overwrite modifiers set since the
    // first one.
    if (didRunHoverCommonInit_) return;
    didRunHoverCommonInit_ = true;
    // The modifiers are stored before tracking is switched on, since updating the tracking areas
    // can change the hover state and already apply one of them.
    for (State state : {State::normal, State::hovered, State::disabled}) {
        if (CustomButtonStyleModifierRef modifier = styleModifier(state)) stateModifiers_[state] = modifier;
    }
    setIsTrackingEnable(true);
    applyState(hoverState());
    // Does nothing if the cell has been replaced by another kind, which then draws its images
    // without the delegate.
    if (auto* hoverCell = dynamic_cast<HoverCustomButtonCell*>(cell())) hoverCell->setDelegate(this);
}

void HoverCustomButton::setEnabled(bool enabled) {
    const bool was = isEnabled();
    CustomButton::setEnabled(enabled);
    // Compares the state before and after the base call, so a repeated setEnabled with the same
    // value does not restyle.
    if (isEnabled() != was && isStyleChangeable_) {
        update();
        applyState(hoverState());
    }
}

void HoverCustomButton::setVisible(bool visible) {
    const bool wasHidden = isHidden();
    CustomButton::setVisible(visible);
    // Acts on a real change of the hidden flag, not on each call.
    if (isHidden() == wasHidden) return;
    // On hiding, pointerTest is false because the button itself is hidden, so the hover ends even
    // with the pointer still over it.
    if (resetHoverOnHiding_) setIsHovered(pointerTest());
    if (!isHidden()) viewDidUnhide();
}

void HoverCustomButton::viewDidUnhide() {
    if (!resetHoverOnHiding_) return;
    setIsHovered(pointerTest());
    // setIsHovered returns early when the flag has not changed, so the state is applied here to
    // make sure the look is current.
    applyState(hoverState());
}

void HoverCustomButton::updateTrackingAreas() {
    CustomButton::updateTrackingAreas();
    // When the button moves or is resized under a resting pointer there may be no enter or leave
    // to react to, so hover is tested afresh with the new area.
    if (isTrackingEnable() && isEnabled()) setIsHovered(pointerTest());
}

bool HoverCustomButton::hoverCell(HoverCustomButtonCell&, const Image& image, const QRectF& frame,
                                  QWidget* controlView) {
    if (!drawer_) return false;
    // The drawer's answer is passed on: false lets the cell draw the image itself.
    return drawer_->drawImage(image, controlView, isPressed_, int(hoverState()), frame);
}

void HoverCustomButton::userWindowDidResignKey(QWidget* window) {
    // A null window is ruled out first, so a button without a window does not match it by
    // accident.
    if (window && window == viewWindow(this)) setIsHovered(false);
}

void HoverCustomButton::viewDidMoveToWindow() { windowObserver_.observe(viewWindow(this)); }

bool HoverCustomButton::event(QEvent* event) {
    // The tracker is asked on these two events alone, when the button may have come to another
    // window; the observer is then moved to it.
    if ((event->type() == QEvent::ParentChange || event->type() == QEvent::Show) && windowTracker_.changed(this)) {
        viewDidMoveToWindow();
    }
    return CustomButton::event(event);
}

void HoverCustomButton::mousePressEvent(QMouseEvent* event) {
    // Set before the base handles the press, so anything painted during it already has the pressed
    // look.
    setIsPressed(true);
    CustomButton::mousePressEvent(event);
    // Without clicks there is no tracking of the press: it ends at once.
    if (!clickEnabled()) setIsPressed(false);
}

void HoverCustomButton::mouseReleaseEvent(QMouseEvent* event) {
    CustomButton::mouseReleaseEvent(event);
    // Cleared after the base has handled the release; this repaints the button and tests the
    // pointer again.
    setIsPressed(false);
}

// While pressed the alternate background is used if there is one, otherwise the normal one. With
// neither, nothing is painted.
void HoverCustomButton::drawBackground(const QRectF& rect) {
    std::optional<ButtonBackgroundDrawer> drawer;
    if (isPressed_) drawer = style().alternateBackgroundDrawer();
    if (!drawer) drawer = style().backgroundDrawer();
    if (drawer) drawer->draw(rect);
}
