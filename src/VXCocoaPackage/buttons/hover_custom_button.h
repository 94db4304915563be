#pragma once

// The custom button that changes its look with the pointer: one style modifier per state
// (normal, hovered, disabled) applied to its one style whenever the state may have changed, and
// the style's alternate background while the pointer button is held on it.
//
// - Every modifier writes into the same style, so a field that one state's modifier sets and
//   another's does not keeps the value of whichever was applied last.
// - The pointer test: the pointer is over the button (view_extension.h), its window is the key
//   window (key_window.h), and neither it nor an ancestor is hidden.
// - Only its own window's resigning key state unhovers it; another window's is never heard.
// - Images by name (n, n + "_click", n + "_hover", n + "_disabled") come from the shared named-image
//   lookup; a missing one is absent.
// - Main thread only.

#include <QWidget>

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "VXCocoaPackage/buttons/custom_button.h"
#include "VXCocoaPackage/plumbing/key_window.h"

class HoverCustomButton;
class HoverCustomButtonCell;

class HoverCustomButtonImageDrawer {
public:
    virtual ~HoverCustomButtonImageDrawer() = default;
    // True when it has drawn the image itself.
    virtual bool drawImage(const Image& image, QWidget* controlView, bool isPressed, int state, const QRectF& frame) = 0;
};

class HoverCustomButtonCellDelegate {
public:
    virtual ~HoverCustomButtonCellDelegate() = default;
    // True when the image has been drawn.
    virtual bool hoverCell(HoverCustomButtonCell& cell, const Image& image, const QRectF& frame, QWidget* controlView) = 0;
};

// Draws its picture through its delegate when the delegate does, else itself; titles unsmoothed.
class HoverCustomButtonCell : public KitUnsmoothableButtonCell {
public:
    HoverCustomButtonCellDelegate* delegate() const { return delegate_; }
    // The delegate is not owned; a button that is its cell's delegate owns the cell.
    void setDelegate(HoverCustomButtonCellDelegate* delegate) { delegate_ = delegate; }
    void drawImage(const Image& image, const QRectF& frame, KitButton* controlView) override;

private:
    HoverCustomButtonCellDelegate* delegate_ = nullptr;
};

class HoverCustomButton : public CustomButton, public HoverCustomButtonCellDelegate {
    Q_OBJECT

public:
    enum class State { normal, hovered, disabled };
    struct ImagesSet {
        Image image;
        Image hoverImage;
        Image alternativeImage;
    };
    using ImageLookup = std::function<Image(const std::string& name)>;

    explicit HoverCustomButton(QWidget* parent = nullptr);
    ~HoverCustomButton() override;

    HoverCustomButtonImageDrawer* drawer() const { return drawer_; }
    // Not owned: the caller keeps it alive while it is set.
    void setDrawer(HoverCustomButtonImageDrawer* drawer) { drawer_ = drawer; }
    const std::map<State, CustomButtonStyleModifierRef>& stateModifiers() const { return stateModifiers_; }
    bool didRunHoverCommonInit() const { return didRunHoverCommonInit_; }
    bool isStyleChangeable() const { return isStyleChangeable_; }
    virtual void setIsStyleChangeable(bool changeable);
    bool isHovered() const { return isHovered_; }
    virtual void setIsHovered(bool hovered);
    bool resetHoverOnHiding() const { return resetHoverOnHiding_; }
    void setResetHoverOnHiding(bool reset) { resetHoverOnHiding_ = reset; }
    bool isPressed() const { return isPressed_; }
    virtual void setIsPressed(bool pressed);

    virtual State hoverState() const;
    // The pointer test (see above).
    bool pointerTest() const;
    virtual void updateHoverState();
    virtual void applyState(State state);
    // The built-in modifier of a state; none here.
    virtual CustomButtonStyleModifierRef styleModifier(State state) const;
    virtual void setStateModifiers(CustomButtonStyleModifierRef normal, CustomButtonStyleModifierRef hovered,
                                   CustomButtonStyleModifierRef disabled);
    virtual void setWith(const Image& image, const Image& hoverImage, const Image& alternativeImage);
    void setWith(const ImagesSet& images) { setWith(images.image, images.hoverImage, images.alternativeImage); }
    virtual void setImages(const Image& image, const Image& hoverImage, const Image& clickImage,
                           const Image& disabledImage);
    void setImages(const std::string& named, const ImageLookup& lookup = namedImage);
    void setPaints(const ButtonPaintSet& fill, const std::optional<ButtonPaintSet>& border, double borderWidth,
                   double cornerRadius);
    // What setPaints() gives the three states, for a button that hands out its own per state.
    struct StateModifiers {
        CustomButtonStyleModifierRef normal;
        CustomButtonStyleModifierRef hovered;
        CustomButtonStyleModifierRef disabled;  // none without a disabled fill
    };
    static StateModifiers paintModifiers(const ButtonPaintSet& fill, const std::optional<ButtonPaintSet>& border,
                                         double borderWidth, double cornerRadius);
    // The same from colours and gradients: colours become colour paints, a gradient stands for all
    // four looks, and an absent colour is an absent paint.
    struct Colors {
        std::optional<Color> state;
        Color hover;
        Color click;
        std::optional<Color> disabled;
    };
    void setPaints(const Colors& fillColors, const std::optional<Colors>& borderColors, double borderWidth,
                   double cornerRadius);
    void setPaintsFillColorsBorderColor(const Colors& fillColors, const std::optional<Color>& borderColor,
                                        double borderWidth, double cornerRadius);
    void setPaints(const Colors& fillColors, const Gradient& borderGradient, double borderAngle, double borderWidth,
                   double cornerRadius);
    void setPaints(const Gradient& fillGradient, double fillAngle, const std::optional<Colors>& borderColors,
                   double borderWidth, double cornerRadius);
    void setPaints(const Gradient& fillGradient, double fillAngle, const Gradient& borderGradient, double borderAngle,
                   double borderWidth, double cornerRadius);

    void commonInit() override;
    void setEnabled(bool enabled) override;
    void setVisible(bool visible) override;
    void updateTrackingAreas() override;
    void mouseEntered() override { setIsHovered(true); }
    void mouseExited() override { setIsHovered(false); }

    bool hoverCell(HoverCustomButtonCell& cell, const Image& image, const QRectF& frame, QWidget* controlView) override;

    // What the window's resigning key state does: unhovers when it is this button's window.
    void userWindowDidResignKey(QWidget* window);

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void drawBackground(const QRectF& rect) override;
    virtual void viewDidMoveToWindow();
    virtual void viewDidUnhide();

private:
    void applyNow(const CustomButtonStyleModifierRef& modifier);

    HoverCustomButtonImageDrawer* drawer_ = nullptr;
    std::map<State, CustomButtonStyleModifierRef> stateModifiers_;
    bool didRunHoverCommonInit_ = false;
    bool isStyleChangeable_ = true;
    bool isHovered_ = false;
    bool resetHoverOnHiding_ = false;
    bool isPressed_ = false;
    WindowEventsObserver windowObserver_;
    WindowChangeTracker windowTracker_;
};

// Whether the view or one of its ancestors was hidden.
bool isHiddenOrHasHiddenAncestor(const QWidget* view);
