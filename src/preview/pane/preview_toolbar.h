#pragma once

// The pane's action bar: Remove, Show in File Manager and More as captioned icons, with the look of
// every item state answered by Configurator (disabled over pressed over hovered).

#include <memory>

#include "VXCommonCocoaControls/toolbar/signed_icons_toolbar_view_controller.h"

class PreviewButtonsToolbar {
public:
    // The item indexes the bar reports.
    enum class Action : int { remove = 0, showInFinder = 1, more = 2 };

    class Configurator final : public SignedIconsToolBarItemStateConfigurator {
    public:
        // Narrow at the sides, so that "Show in File Manager" is whole in a pane of its width.
        static constexpr SignedIconsToolBarInsets itemInsets{6, 6, 6, 6};
        static constexpr double iconFrameSize = 17;
        static constexpr double iconTitleOffset = 3;
        static constexpr double kCornerRadius = 4;
        static constexpr double kBorderWidth = 1;

        Color titleColor(const State& state) const override;
        Color iconColor(const State& state) const override { return titleColor(state); }
        Color backgroundColor(const State& state) const override;
        Color borderColor(const State& state) const override;
        double borderWidth() const override { return kBorderWidth; }
        SignedIconsToolBarInsets contentInsets() const override { return itemInsets; }
        QSizeF imageSize() const override { return {iconFrameSize, iconFrameSize}; }
        double imageToTitleSpacing() const override { return iconTitleOffset; }
        double cornerRadius() const override { return kCornerRadius; }
        std::shared_ptr<const AttributedStringGenerator> titleTextStyle(const Color& color) const override;
    };

    static constexpr double kSpacing = 7;
    static constexpr double kMinItemWidth = 75;

    std::unique_ptr<SignedIconsToolBarViewController> makeToolbar() const;
    // Sets the items' narrowest widths for a bar `width` wide (the pane calls it as it resizes).
    static void fitToWidth(SignedIconsToolBarViewController& toolBar, int width);
};
