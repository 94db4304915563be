#pragma once

// The consent window's accept and quit buttons: hover buttons whose three state looks follow
// their appearance (4 until the window sets its own). The accept button lays its appearance's
// gloss image over itself (overlay, inside its rounded shape), never while disabled.

#include <functional>
#include <string>

#include "VXCocoaPackage/buttons/hover_custom_button.h"
#include "design_tokens/common_controls/vx_common_cocoa_controls_figma_appearance.h"

class PrivacyPolicyPrimaryButton : public HoverCustomButton {
    Q_OBJECT
public:
    using ImageLookup = std::function<Image(const std::string& name)>;

    explicit PrivacyPolicyPrimaryButton(QWidget* parent = nullptr);

    VXCommonCocoaControlsFigmaAppearance vxAppearance() const { return vxAppearance_; }
    void setVxAppearance(VXCommonCocoaControlsFigmaAppearance appearance) { vxAppearance_ = appearance; }
    // The state looks of the current appearance; the caller runs it after each change of it.
    void applyStyle();
    // Where the gloss image comes from: the package bundle unless a test says otherwise.
    void setImageLookup(ImageLookup lookup) { imageLookup_ = std::move(lookup); }

    CustomButtonStyleModifierRef defaultStyleModifier() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    VXCommonCocoaControlsFigmaAppearance vxAppearance_ = VXCommonCocoaControlsFigmaAppearance::cv;
    ImageLookup imageLookup_;
};

class PrivacyPolicySecondaryButton : public HoverCustomButton {
    Q_OBJECT
public:
    explicit PrivacyPolicySecondaryButton(QWidget* parent = nullptr);

    VXCommonCocoaControlsFigmaAppearance vxAppearance() const { return vxAppearance_; }
    void setVxAppearance(VXCommonCocoaControlsFigmaAppearance appearance) { vxAppearance_ = appearance; }
    void applyStyle();

    CustomButtonStyleModifierRef defaultStyleModifier() const override;

private:
    VXCommonCocoaControlsFigmaAppearance vxAppearance_ = VXCommonCocoaControlsFigmaAppearance::cv;
};
