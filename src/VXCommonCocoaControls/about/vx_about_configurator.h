#pragma once

// What differs between applications in the about window: one value, copied on assignment, and
// what a social icon shows. The window controller that applies it comes with the window itself.
//
// - `backgroundView` is not owned here: the window takes it into its background container and
//   owns it from then; a later configurator's other view replaces (and deletes) it.
// - Generators and style modifiers are shared immutable values.

#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "VXCocoaPackage/buttons/button_plates.h"
#include "VXCocoaPackage/buttons/custom_button_style_modifier.h"
#include "VXCocoaPackage/buttons/hover_custom_button.h"
#include "VXCocoaPackage/painted/custom_draw_view.h"
#include "foundation/color.h"
#include "foundation/image.h"
#include "foundation/text/attributed_string_generator.h"

// One image, or an image per state (normal, hover, pressed).
using VXAboutWCButtonImageContent = std::variant<Image, HoverCustomButton::ImagesSet>;

struct VXAboutWCConfigurator {
    using Generator = std::shared_ptr<const AttributedStringGenerator>;

    double cornerRadius = 0;
    std::string getAppReleaseVersionWithBuildNumber;
    Generator aboutLogoLabelTitle;
    Generator aboutVersionLabel;
    Generator aboutCopyrightLabel;
    Generator dialogHeaderTitle;
    HoverCustomButton::ImagesSet buttonsImagesSet;
    // Painted under the three buttons in place of buttonsImagesSet when given.
    std::optional<ButtonPlate> buttonsPlate;
    CustomButtonStyleModifierRef button1Style;
    CustomButtonStyleModifierRef button2Style;
    QPointer<QWidget> backgroundView;
    Color separatorsColor;
    Image companyIcon;
    std::optional<HoverCustomButton::ImagesSet> companyIconSet;
    VXAboutWCButtonImageContent faceBookIcon;
    VXAboutWCButtonImageContent youtubeIcon;
    VXAboutWCButtonImageContent twitterIcon;
    double controlsLeading = 0;
    double controlsTop = 0;
    std::optional<QUrl> howUninstallURL;
    double bottomButtonsStackRightWidth = 0;
    VXCustomDrawView::DrawBody separatorDrawBody;
    double titleTopDistance = 0;
    bool haveContactUsWindow = false;
    bool showOnlyTermsAndConditions = false;
    std::optional<std::string> defaultAppName;
    bool isHidenHowToUninstallLink = false;
    bool shouldHideCreditsLink = false;
    double buttonsStackViewTopDistance = 0;
    double buttonsStackViewBottomDistance = 0;
    double buttonsStackViewLeftDistance = 0;
    double buttonsStackViewRightDistance = 0;
    double informativeButtonsSpacing = 0;
    double linksButtonsSpacing = 0;
};
