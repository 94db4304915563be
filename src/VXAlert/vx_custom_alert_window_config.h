#pragma once

// The vocabulary of the custom alert window: the role of each of its controls, the arrangement
// of the button row, and the look the application hands it once at launch.
//
// The default configuration is what a window holds until it is given the application's: its
// generators resolve the tags to unstyled text (rather than blanking it), no paints, 105-point
// answer buttons.

#include <QWidget>

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <variant>

#include "VXCocoaPackage/buttons/custom_button_style_modifier.h"
#include "VXCocoaPackage/buttons/hover_custom_button.h"
#include "VXCocoaPackage/controls/button_paint.h"
#include "foundation/image.h"
#include "foundation/text/attributed_string.h"
#include "foundation/text/attributed_string_generator.h"

// The role of a control of the custom alert window. Two roles are equal when case and nested
// case are; `support(readMoreButton)` and `response(second)` share the index 1 and still differ.
struct VXAlertButtonType {
    enum class Support { suppressionButton, readMoreButton };
    // The index into the alert's buttons; answers 1000 + index.
    enum class Response { first, second, third };
    enum class Hidden { escBtn, returnBtn };

    std::variant<Support, Response, Hidden> value;

    static VXAlertButtonType support(Support s) { return {s}; }
    static VXAlertButtonType response(Response r) { return {r}; }
    static VXAlertButtonType hidden(Hidden h) { return {h}; }

    bool operator==(const VXAlertButtonType&) const = default;
    std::optional<Response> asResponse() const {
        if (const auto* r = std::get_if<Response>(&value)) return *r;
        return std::nullopt;
    }

    // The seven roles, support first; callers may replace the list.
    static std::vector<VXAlertButtonType>& allCases();
};

constexpr std::size_t index(VXAlertButtonType::Response response) { return static_cast<std::size_t>(response); }

template <>
struct std::hash<VXAlertButtonType> {
    std::size_t operator()(const VXAlertButtonType& type) const noexcept {
        return type.value.index() * 8 + std::visit([](auto nested) { return static_cast<std::size_t>(nested); }, type.value);
    }
};

// The arrangement of the button row.
enum class VXCustomAlertWindowLayoutType {
    standard = 1,           // the third button beside the second, all at the right
    thirdButtonOnLeft = 2,  // the third button at the left end of the row
};
// 1 and 2 only; anything else gives none.
std::optional<VXCustomAlertWindowLayoutType> layoutTypeFromRawValue(long rawValue);

// The icon: an image of its own (none: the application icon) or the application icon.
struct VXCustomAlertIconTypeLayoutConfig {
    struct Custom { std::optional<Image> image; };
    struct AppIcon {};
    std::variant<Custom, AppIcon> value;
};

// The icon's kind, insets and size, in points.
class VXCustomAlertIconLayoutConfig {
public:
    VXCustomAlertIconLayoutConfig(VXCustomAlertIconTypeLayoutConfig iconImageType, double left, double top, double right,
                                  double width, double height)
        : iconImageType(std::move(iconImageType)),
          iconLeftConstraintConstant(left),
          iconTopConstraintConstant(top),
          iconRightConstraintConstant(right),
          iconWidthConstraintConstant(width),
          iconHeightConstraintConstant(height) {}

    const VXCustomAlertIconTypeLayoutConfig iconImageType;
    const double iconLeftConstraintConstant;
    const double iconTopConstraintConstant;
    // The gap between the icon and the texts.
    const double iconRightConstraintConstant;
    const double iconWidthConstraintConstant;
    const double iconHeightConstraintConstant;
};

// The look of one answer button: drawn from its images, or from paints when `bgPaint` is set.
struct VXCustomAlertButtonConfig {
    // Drawn from its images: no paints, no border, square corners.
    static VXCustomAlertButtonConfig withImages(CustomButtonStyleModifierRef style,
                                                std::optional<HoverCustomButton::ImagesSet> imagesSet) {
        return {std::move(style), std::move(imagesSet), std::nullopt, std::nullopt, 0, 0};
    }
    static VXCustomAlertButtonConfig withPaints(CustomButtonStyleModifierRef style, std::optional<ButtonPaintSet> bgPaint,
                                                std::optional<ButtonPaintSet> borderPaint, double borderWidth,
                                                double cornerRadius) {
        return {std::move(style), std::nullopt, std::move(bgPaint), std::move(borderPaint), borderWidth, cornerRadius};
    }

    CustomButtonStyleModifierRef style;
    std::optional<HoverCustomButton::ImagesSet> imagesSet;
    std::optional<ButtonPaintSet> bgPaint;
    std::optional<ButtonPaintSet> borderPaint;
    double borderWidth = 0;
    double cornerRadius = 0;
};

// The do-not-show-again check box's look.
struct AlertWindowSuppressionButtonConfig {
    // The title while the check box has been given no plain one.
    AttributedString titleWithAttr;
    std::optional<Image> image;
    std::optional<Image> alternateImage;
    // Renders a plain title given to the check box.
    std::shared_ptr<const AttributedStringGenerator> titleStyle;
};

struct AlertWindowLinkButtonConfig {
    CustomButtonStyleModifierRef style;
};

struct VXCustomAlertWindowConfig {
    // The default configuration (see the top of this file).
    VXCustomAlertWindowConfig();
    VXCustomAlertWindowConfig(std::shared_ptr<const AttributedStringGenerator> messageTextStyle,
                              std::shared_ptr<const AttributedStringGenerator> informativeTextStyle,
                              VXCustomAlertButtonConfig mainButtonStyle, VXCustomAlertButtonConfig standartButtonStyle,
                              std::function<QWidget*()> backgroundViewCreater,
                              std::function<void(QWidget* window)> backgroundConfigBlock,
                              std::optional<AlertWindowSuppressionButtonConfig> suppressionButtonConfig,
                              std::optional<AlertWindowLinkButtonConfig> linkButtonConfig, double minBtnWidth,
                              double minBtnHeight);

    std::shared_ptr<const AttributedStringGenerator> messageTextStyle;
    std::shared_ptr<const AttributedStringGenerator> informativeTextStyle;
    // The button that Return reports.
    VXCustomAlertButtonConfig mainButtonStyle;
    VXCustomAlertButtonConfig standartButtonStyle;
    // Makes a new view for the window's background container.
    std::function<QWidget*()> backgroundViewCreater;
    // Adjusts the alert window; the one field callers may change later.
    std::function<void(QWidget* window)> backgroundConfigBlock;
    // None: the window never shows the check box.
    std::optional<AlertWindowSuppressionButtonConfig> suppressionButtonConfig;
    std::optional<AlertWindowLinkButtonConfig> linkButtonConfig;
    double minBtnWidth = 105;
    double minBtnHeight = 0;
};
