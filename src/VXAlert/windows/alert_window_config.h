#pragma once

// The whole look of the older alert window (alert_window.h) as one value: icon, title and
// subtitle, and a style of background, controls and check box.
//
// - A control with no entry in `buttonsConfig` stays hidden.
// - `backgroundView` is a reference, not a copy: the window that applies the configuration takes
//   the view into its background container, which owns it from then on.

#include <QPointer>
#include <QWidget>

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "VXCocoaPackage/buttons/custom_button_style_modifier.h"
#include "VXCocoaPackage/buttons/hover_custom_button.h"
#include "foundation/image.h"
#include "foundation/text/attributed_string.h"

// The controls of the window, in the order they are listed.
enum class AlertWindowButtonType : unsigned char {
    m_okButton,  // the first button
    m_cancelButton,
    thirdButton,
    m_checkboxButton,
    readMoreButton,
};

inline constexpr AlertWindowButtonType kAllAlertWindowButtonTypes[] = {
    AlertWindowButtonType::m_okButton, AlertWindowButtonType::m_cancelButton, AlertWindowButtonType::thirdButton,
    AlertWindowButtonType::m_checkboxButton, AlertWindowButtonType::readMoreButton};

struct AlertWindowButtonConfig {
    std::optional<std::string> title;
    // Applied to the control's button style; none leaves it.
    CustomButtonStyleModifierRef style;
    std::optional<HoverCustomButton::ImagesSet> imagesSet;
};

struct AlertWindowCheckboxConfig {
    AttributedString titleWithAttr;
    std::optional<Image> image;
    // The ticked box.
    std::optional<Image> alternateImage;
};

struct AlertWindowStyleConfig {
    AlertWindowStyleConfig() = default;
    AlertWindowStyleConfig(QPointer<QWidget> backgroundView, std::function<void(QWidget* window)> backgroundConfigBlock,
                           std::map<AlertWindowButtonType, AlertWindowButtonConfig> buttonsConfig,
                           std::optional<AlertWindowCheckboxConfig> checkboxConfig)
        : backgroundView(std::move(backgroundView)),
          backgroundConfigBlock(std::move(backgroundConfigBlock)),
          buttonsConfig(std::move(buttonsConfig)),
          checkboxConfig(std::move(checkboxConfig)) {}

    // Laid into the window's background container, under its other views.
    QPointer<QWidget> backgroundView;
    // Called with the window each time the configuration is applied.
    std::function<void(QWidget* window)> backgroundConfigBlock;
    std::map<AlertWindowButtonType, AlertWindowButtonConfig> buttonsConfig;
    std::optional<AlertWindowCheckboxConfig> checkboxConfig;
};

struct AlertWindowConfig {
    AlertWindowConfig() = default;
    AlertWindowConfig(std::optional<Image> icon, AttributedString title, AttributedString text,
                      AlertWindowStyleConfig styleConfig)
        : icon(std::move(icon)), title(std::move(title)), text(std::move(text)), styleConfig(std::move(styleConfig)) {}

    // None: the application's icon.
    std::optional<Image> icon;
    AttributedString title;
    // The subtitle.
    AttributedString text;
    AlertWindowStyleConfig styleConfig;
};
