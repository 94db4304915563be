/*
 * Drives a button from its style record: updateStyle() pushes titles, images and opacity into the
 * base class, then clears the size cache that sizeHint() and intrinsicContentSize() refill on
 * demand. Title changes, enabling and restyling all end in that one method, which does nothing
 * until commonInit() has run. Input takes another path: event() picks out polish, shortcut,
 * pointer and resize events, while the mouse and key handlers test clickEnabled_ before the base
 * class sees a press. An accessibility adapter, registered by the first constructor call, reads
 * its answers from the button's public methods.
 */
#include "VXCocoaPackage/buttons/custom_button.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>
#include <cmath>

namespace {

// What accessibility sees of a custom button: the label rule, the button's own enabled flag, and
// a press that goes through the button's gate.
class CustomButtonAccessible : public QAccessibleWidget {
public:
    explicit CustomButtonAccessible(CustomButton* button) : QAccessibleWidget(button, QAccessible::Button) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name) return QString::fromStdString(button()->accessibilityLabel());
        return QAccessibleWidget::text(kind);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        // Replaces the flag that the base class takes from the widget, because the widget itself
        // stays enabled while the button is switched off.
        state.disabled = !button()->accessibilityEnabled();
        return state;
    }
    // Offers the press action alone; the base class's own list, which can hold a focus action, is
    // not merged in.
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override {
        if (action == pressAction()) button()->accessibilityPerformPress();
    }

private:
    // The cast holds because the constructor accepts nothing but a CustomButton.
    CustomButton* button() const { return static_cast<CustomButton*>(widget()); }
};

// Returning null for other objects lets Qt go on to its other factories.
QAccessibleInterface* customButtonAccessibleFactory(const QString&, QObject* object) {
    if (auto* button = qobject_cast<CustomButton*>(object)) return new CustomButtonAccessible(button);
    return nullptr;
}

bool isActivationKey(const QKeyEvent* event) {
    return event->key() == Qt::Key_Space || event->key() == Qt::Key_Select || event->key() == Qt::Key_Return ||
           event->key() == Qt::Key_Enter;
}

}  // namespace

QSizeF customButtonContentSize(QSizeF textSize, std::optional<QSizeF> imageSize, ImagePosition position,
                               const CustomButtonStyle& style) {
    // Padding and indents count even when the text is empty, so a title of zero width still takes
    // up room beside an image.
    const QSizeF text(textSize.width() + 2 * kTitlePadding + style.headIndent() + style.tailIndent(), textSize.height());
    QSizeF size = text;
    // Without an image the position is not looked at and the size stays that of the padded text.
    // With a 16 x 16 image and padded text of 50 x 14, imageLeft gives 66 x 16, imageAbove 50 x 30
    // and imageOverlaps 50 x 16.
    if (imageSize) {
        const QSizeF image = *imageSize;
        switch (position) {
            case ImagePosition::noImage: size = text; break;
            case ImagePosition::imageOnly: size = image; break;
            case ImagePosition::imageLeft:
            case ImagePosition::imageRight:
            case ImagePosition::imageLeading:
            case ImagePosition::imageTrailing:
                size = QSizeF(image.width() + text.width(), std::max(image.height(), text.height()));
                break;
            case ImagePosition::imageBelow:
            case ImagePosition::imageAbove:
                size = QSizeF(std::max(image.width(), text.width()), image.height() + text.height());
                break;
            case ImagePosition::imageOverlaps:
                size = QSizeF(std::max(image.width(), text.width()), std::max(image.height(), text.height()));
                break;
            default: size = QSizeF(0, 0);
        }
    }
    // The increase comes before the minimum, so it counts towards it: 66 plus 4.5 is 70.5, which a
    // minimum of 80 raises to 80 and a minimum of 60 leaves to be rounded up to 71.
    double width = size.width() + style.horizontalСontentSizeIncrease();
    if (style.minContentWidth()) width = std::max(*style.minContentWidth(), width);
    return QSizeF(std::ceil(width), std::ceil(size.height()));
}

CustomButton::CustomButton(QWidget* parent)
    : KitButton(parent),
      normalTextGenerator_(std::make_unique<EmptyCustomButtonAttributedStringGenerator>()),
      alternateTextGenerator_(std::make_unique<EmptyCustomButtonAttributedStringGenerator>()) {
    // A function-local static runs its initialiser once, so the factory is installed by the first
    // button and not again for later ones.
    static const bool installed = [] {
        QAccessible::installFactory(customButtonAccessibleFactory);
        return true;
    }();
    (void)installed;
}

CustomButton::~CustomButton() = default;

void CustomButton::setTrackingAreaOptions(TrackingAreaOptions options) {
    trackingAreaOptions_ = options;
    updateTrackingArea();
}

// The wish is stored even while the button is disabled; setEnabled(true) then installs the area.
void CustomButton::setIsTrackingEnable(bool enable) {
    isTrackingEnable_ = enable;
    updateTrackingArea();
}

void CustomButton::setEnabled(bool enabled) {
    // Written on each call, ahead of the comparison that limits restyling and tracking to real
    // changes.
    accessibilityEnabled_ = enabled;
    const bool old = clickEnabled_;
    clickEnabled_ = enabled;
    if (enabled != old) {
        updateStyle();
        updateTrackingArea();
    }
}

void CustomButton::setUseCursor(std::optional<QCursor> cursor) {
    useCursor_ = std::move(cursor);
    if (useCursor_) {
        setCursor(*useCursor_);
    } else {
        // With no cursor of its own the widget shows its parent's.
        unsetCursor();
    }
}

void CustomButton::setTitle(const std::string& title) {
    // The base class must hold the new text first, since updateStyle() reads it back through
    // title().
    KitButton::setTitle(title);
    updateStyle();
}

// Virtual, so it is left out of the constructor, where a subclass's override would not be reached.
void CustomButton::commonInit() {
    // A button from create() still gets a polish event later; this keeps that second call from
    // overwriting its style.
    if (isLoaded_) return;
    // Set before the modifier is applied, or updateStyle() would return early and the first look
    // would never be shown.
    isLoaded_ = true;
    // The style starts from what the base button already has. Otherwise updateStyle() would
    // replace an image set before loading with the style's null one.
    style_.setFont(kitFont());
    style_.setAlignment(alignment());
    style_.setImage(image());
    style_.setAlternateImage(alternateImage());
    style_.setLineBreakMode(lineBreakMode());
    applyStyleModifier(defaultStyleModifier());
}

void CustomButton::applyStyleModifier(const CustomButtonStyleModifierRef& modifier) {
    // A null modifier changes nothing in the style, yet the generators and the button are still
    // refreshed from it.
    if (modifier) modifier->modify(style_);
    style_.applyTo(*normalTextGenerator_, *alternateTextGenerator_);
    updateStyle();
}

CustomButtonStyleModifierRef CustomButton::defaultStyleModifier() const {
    return std::make_shared<const CompoundCustomButtonStyleModifier>();
}

void CustomButton::updateStyle() {
    if (!isLoaded_) return;
    const std::string text = title();
    KitButton::setAttributedTitle(normalAttributedTitle(text));
    setAttributedAlternateTitle(alternateAttributedTitle(text));
    KitButton::setImage(style_.image());
    KitButton::setAlternateImage(style_.alternateImage());
    alphaValue_ = isEnabled() ? 1 : style_.alphaValueForDisabledState();
    cellBackgroundStyle_ = style_.backgroundStyle();
    // Cleared after titles and images are in place, so no size measured midway is kept, and before
    // updateGeometry() makes layouts ask again.
    intrinsicContentSizeCached_.reset();
    updateGeometry();
    update();
}

AttributedString CustomButton::normalAttributedTitle(const std::string& text) const {
    return normalTextGenerator_->attributedString(normalTextGenerator_->preparedString(text));
}

AttributedString CustomButton::alternateAttributedTitle(const std::string& text) const {
    return alternateTextGenerator_->attributedString(alternateTextGenerator_->preparedString(text));
}

QSizeF CustomButton::contentSize(const AttributedString& title) const {
    // Measures with the kit font if there is one, else with the widget's font.
    const QSizeF text = attributedTitleSize(title, kitFont() ? kitFont()->qFont() : font());
    const Image shown = image();
    const std::optional<QSizeF> imageSize = shown.isNull() ? std::nullopt : std::optional(shown.size());
    return customButtonContentSize(text, imageSize, imagePosition(), style_);
}

QSizeF CustomButton::intrinsicContentSize() {
    if (!intrinsicContentSizeCached_) intrinsicContentSizeCached_ = contentSize(attributedTitle());
    return *intrinsicContentSizeCached_;
}

QSize CustomButton::sizeHint() const {
    if (!intrinsicContentSizeCached_) intrinsicContentSizeCached_ = contentSize(attributedTitle());
    // The cast drops fractions. customButtonContentSize() has already rounded up, but an override
    // of contentSize() that returns 66.5 would give 66 here.
    return QSize(int(intrinsicContentSizeCached_->width()), int(intrinsicContentSizeCached_->height()));
}

QSizeF CustomButton::titleContentSize() const {
    const QSizeF text = KitButton::titleContentSize();
    // A text size with no width or no height gets no indents.
    if (text.isEmpty()) return text;
    return QSizeF(text.width() + style_.headIndent() + style_.tailIndent(), text.height());
}

QMarginsF CustomButton::titleIndents() const { return QMarginsF(style_.headIndent(), 0, style_.tailIndent(), 0); }

void CustomButton::updateTrackingArea() {
    // The old area is handed over together with the condition for a new one, so this call serves
    // to install, renew and remove.
    trackingArea_ = trackingAreas_.replace(trackingArea_, isTrackingEnable_ && isEnabled(), trackingAreaOptions_);
}

void CustomButton::updateTrackingAreas() {
    if (trackingArea_) updateTrackingArea();
}

bool CustomButton::performKeyEquivalent(QEvent* shortcut) {
    if (!isEnabled()) return false;
    // Calls the base class directly: this class's event() sends shortcuts here, so going through
    // it would recurse without end.
    return KitButton::event(shortcut);
}

bool CustomButton::accessibilityPerformPress() {
    if (!clickEnabled_) return false;
    click();
    return true;
}

std::string CustomButton::accessibilityLabel() const {
    const QString label = accessibleName();
    // QString counts UTF-16 units. A name of "X" has size 1 and gives way to the title; "OK" is
    // used.
    if (label.size() > 1) return label.toStdString();
    return title();
}

bool CustomButton::event(QEvent* event) {
    switch (event->type()) {
        // Loads the button before the base class handles the polish event, which it still receives
        // below.
        case QEvent::Polish: commonInit(); break;
        case QEvent::Shortcut: return performKeyEquivalent(event);
        case QEvent::Enter:
        case QEvent::Leave:
        case QEvent::MouseMove: trackingAreas_.deliver(event); break;
        case QEvent::Resize: updateTrackingAreas(); break;
        default: break;
    }
    return KitButton::event(event);
}

void CustomButton::mousePressEvent(QMouseEvent* event) {
    if (clickEnabled_) KitButton::mousePressEvent(event);
}

void CustomButton::mouseReleaseEvent(QMouseEvent* event) {
    if (clickEnabled_) KitButton::mouseReleaseEvent(event);
}

void CustomButton::keyPressEvent(QKeyEvent* event) {
    // Swallows just the keys that would press the button; others still reach the base class while
    // clicks are off.
    if (!clickEnabled_ && isActivationKey(event)) return;
    KitButton::keyPressEvent(event);
}

void CustomButton::keyReleaseEvent(QKeyEvent* event) {
    if (!clickEnabled_ && isActivationKey(event)) return;
    KitButton::keyReleaseEvent(event);
}

void CustomButton::drawBackground(const QRectF& rect) {
    if (std::optional<ButtonBackgroundDrawer> drawer = style_.backgroundDrawer()) drawer->draw(rect);
}

// Takes the same steps as applyStyleModifier() without calling it, so a subclass's override of
// that method does not run. The generators must be refilled before updateStyle() builds titles
// from them.
void CustomButtonImageModifier::applyTo(CustomButton& button) const {
    modify(button.style());
    button.style().applyTo(button.normalTextGenerator(), button.alternateTextGenerator());
    button.updateStyle();
}

// Derives from KitButton directly, so the style and click gate above do not apply to it.
ButtonWithPointingHandCursor::ButtonWithPointingHandCursor(QWidget* parent) : KitButton(parent) {
    setCursor(Qt::PointingHandCursor);
}
