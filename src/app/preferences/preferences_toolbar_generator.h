#pragma once

// The preferences window's toolbar: two captioned icons (General, Disk Access) on the popup's
// substrate, with the colours of every item state from Configurator's tables.

#include <memory>

#include "VXCocoaPackage/buttons/custom_button.h"
#include "VXCommonCocoaControls/toolbar/signed_icons_toolbar_view_controller.h"

class PreferencesToolBarGenerator {
public:
    class Configurator final : public SignedIconsToolBarItemStateConfigurator {
    public:
        static constexpr SignedIconsToolBarInsets itemInsets{6, 11, 7, 11};
        static constexpr double iconFrameSize = 32;
        static constexpr double iconTitleOffset = 3;
        static constexpr double kCornerRadius = 4;
        static constexpr double kBorderWidth = 0;

        // The caption's colour, which tints the icon too.
        Color titleColor(const State& state) const override;
        Color iconColor(const State& state) const override { return titleColor(state); }
        Color backgroundColor(const State& state) const override;
        Color borderColor(const State&) const override { return Color(); }
        double borderWidth() const override { return kBorderWidth; }
        SignedIconsToolBarInsets contentInsets() const override { return itemInsets; }
        QSizeF imageSize() const override { return {iconFrameSize, iconFrameSize}; }
        double imageToTitleSpacing() const override { return iconTitleOffset; }
        double cornerRadius() const override { return kCornerRadius; }
        std::shared_ptr<const AttributedStringGenerator> titleTextStyle(const Color& color) const override;
    };

    static std::unique_ptr<SignedIconsToolBarViewController> makeToolBar();
};

// The toolbar's button class for an interface file; no behaviour of its own.
class PreferencesToolBarButton : public CustomButton {
    Q_OBJECT

public:
    using CustomButton::CustomButton;
};
