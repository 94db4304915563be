#pragma once

// The kit's base button: its whole look comes from one CustomButtonStyle (custom_button_style.h),
// its titles from two generators fed by that style, and a background drawer paints behind them.
//
// - Loading: made with CustomButton::create<T>() a button has run commonInit() when it returns;
//   made with new it loads at its first polish, as a button from an interface file loads when it
//   wakes. Until it is loaded updateStyle() does nothing.
// - The widget's own enabled state never changes. clickEnabled is the button's: while it is false
//   the button ignores clicks, its shortcut (key equivalent) and accessibility presses, has no
//   tracking area, and shows as disabled only through the style's alpha.
// - The content size is measured from the attributed title at most once per style update.
// - Main thread only.

#include <QCursor>

#include <memory>
#include <optional>
#include <string>

#include "VXCocoaPackage/buttons/custom_button_style_modifier.h"
#include "VXCocoaPackage/buttons/kit_button.h"
#include "VXCocoaPackage/plumbing/tracking_area.h"

// The content size of a button: the title's text size plus its padding and indents, combined with
// the image by position, widened by the increase, raised to the minimum width and to whole points.
// An image position the toolkit does not know gives 0 x 0 before the increase and the minimum.
QSizeF customButtonContentSize(QSizeF textSize, std::optional<QSizeF> imageSize, ImagePosition position,
                               const CustomButtonStyle& style);

class CustomButton : public KitButton, public TrackingAreaOwner {
    Q_OBJECT

public:
    explicit CustomButton(QWidget* parent = nullptr);
    ~CustomButton() override;

    // A button of type T, loaded.
    template <class T = CustomButton, class... Args>
    static T* create(Args&&... args) {
        T* button = new T(std::forward<Args>(args)...);
        button->commonInit();
        return button;
    }

    bool isLoaded() const { return isLoaded_; }
    CustomButtonStyle& style() { return style_; }
    const CustomButtonStyle& style() const { return style_; }
    CustomButtonAttributedStringGenerator& normalTextGenerator() const { return *normalTextGenerator_; }
    CustomButtonAttributedStringGenerator& alternateTextGenerator() const { return *alternateTextGenerator_; }

    TrackingAreaOptions trackingAreaOptions() const { return trackingAreaOptions_; }
    void setTrackingAreaOptions(TrackingAreaOptions options);
    bool isTrackingEnable() const { return isTrackingEnable_; }
    void setIsTrackingEnable(bool enable);
    const std::shared_ptr<const TrackingArea>& trackingArea() const { return trackingArea_; }
    const TrackingAreas& trackingAreas() const { return trackingAreas_; }

    bool clickEnabled() const { return clickEnabled_; }
    bool isEnabled() const override { return clickEnabled_; }
    void setEnabled(bool enabled) override;
    // The flag accessibility reads for the button's enabled state.
    bool accessibilityEnabled() const { return accessibilityEnabled_; }

    const std::optional<QCursor>& useCursor() const { return useCursor_; }
    void setUseCursor(std::optional<QCursor> cursor);

    std::string title() const override { return KitButton::title(); }
    void setTitle(const std::string& title) override;

    virtual void commonInit();
    // The modifier changes the style, the style is written into the generators, the button
    // re-reads the style: how every caller restyles a button.
    virtual void applyStyleModifier(const CustomButtonStyleModifierRef& modifier);
    virtual CustomButtonStyleModifierRef defaultStyleModifier() const;
    virtual void updateStyle();

    virtual AttributedString normalAttributedTitle(const std::string& text) const;
    virtual AttributedString alternateAttributedTitle(const std::string& text) const;
    virtual QSizeF contentSize(const AttributedString& title) const;
    QSizeF contentSize(const std::string& title) const { return contentSize(normalAttributedTitle(title)); }
    const std::optional<QSizeF>& intrinsicContentSizeCached() const { return intrinsicContentSizeCached_; }
    QSizeF intrinsicContentSize();

    virtual void updateTrackingArea();
    // What the toolkit's upkeep of tracking areas does on a change of bounds.
    virtual void updateTrackingAreas();

    // Key equivalent: the toolkit's answer while enabled, false without asking it while not.
    virtual bool performKeyEquivalent(QEvent* shortcut);
    // False while clicks are disabled; otherwise the button is clicked and the answer is true.
    virtual bool accessibilityPerformPress();
    // The widget's accessible name when it has more than one character, else the title.
    virtual std::string accessibilityLabel() const;

    // The opacity the whole button paints with (1, or the style's disabled alpha).
    double alphaValue() const { return alphaValue_; }
    CellBackgroundStyle cellBackgroundStyle() const { return cellBackgroundStyle_; }

    QSize sizeHint() const override;
    QSizeF titleContentSize() const override;
    QMarginsF titleIndents() const override;

protected:
    bool event(QEvent* event) override;
    double paintOpacity() const override { return alphaValue_; }
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void drawBackground(const QRectF& rect) override;

private:
    bool isLoaded_ = false;
    CustomButtonStyle style_;
    std::unique_ptr<CustomButtonAttributedStringGenerator> normalTextGenerator_;
    std::unique_ptr<CustomButtonAttributedStringGenerator> alternateTextGenerator_;
    TrackingAreaOptions trackingAreaOptions_ =
        tracking_area_option::mouseEnteredAndExited | tracking_area_option::activeInKeyWindow;
    bool clickEnabled_ = true;
    bool accessibilityEnabled_ = true;
    mutable std::optional<QSizeF> intrinsicContentSizeCached_;
    std::optional<QCursor> useCursor_;
    TrackingAreas trackingAreas_{this, this};
    std::shared_ptr<const TrackingArea> trackingArea_;
    bool isTrackingEnable_ = false;
    double alphaValue_ = 1;
    CellBackgroundStyle cellBackgroundStyle_ = CellBackgroundStyle::normal;
};

// A plain button that shows the pointing hand over its bounds.
class ButtonWithPointingHandCursor : public KitButton {
    Q_OBJECT

public:
    explicit ButtonWithPointingHandCursor(QWidget* parent = nullptr);
};
