#include "promotion/about/about_factory.h"

#include "VXCocoaPackage/drawing/popup_window_background_vc.h"
#include "VXCommonCocoaControls/about/vx_about_wc.h"
#include "design_tokens/figma_color.h"
#include "foundation/image.h"
#include "promotion/manager/promo_manager.h"
#include "promotion/mode/promo_mode_manager.h"
#include "promotion/views/promo_mode_views.h"
#include "web/links/orx_link.h"
#include "widgets/text_style_applier_generator.h"

namespace {

using Modifier = CustomButtonStyleDefaultModifier;

HoverCustomButton::ImagesSet imagesSet(const std::string& name) {
    return {namedImage(name), namedImage(name + "_hover"), namedImage(name + "_click")};
}

CustomButtonStyleModifierRef compound(std::vector<CustomButtonStyleModifierRef> modifiers) {
    return std::make_shared<CompoundCustomButtonStyleModifier>(std::move(modifiers));
}

}  // namespace

std::unique_ptr<VXAboutWC> AboutFactory::generateAboutWithContactUsBlock(std::function<void()> contactUs) {
    auto about = std::make_unique<VXAboutWC>();
    const HoverCustomButton::ImagesSet logo = imagesSet("about_logo");
    about->setOnContactUs(std::move(contactUs));

    auto* background = new PopupWindowBackgroundVC;
    background->mainView()->setSolidBorderWidth(0.5);

    const std::string version = PromoManager::getAppReleaseVersionWithBuildNumberWithMarks();
    const std::string appName = PromoManager::getAppName();

    using Bridges = TextStyleApplierGenerator;
    VXAboutWC::Configurator c;
    c.cornerRadius = 12;
    c.getAppReleaseVersionWithBuildNumber = version;
    c.aboutLogoLabelTitle = Bridges::makeStyledTextBridge(FigmaTextStyle::title2, FigmaColor::varPopupsTitle);
    c.aboutVersionLabel = Bridges::makeStyledTextBridge(FigmaTextStyle::body2, FigmaColor::varPopupsSubtitle);
    c.aboutCopyrightLabel = Bridges::makeStyledTextBridge(FigmaTextStyle::caption3, FigmaColor::varPopupsTitle);
    c.dialogHeaderTitle = Bridges::makeStyledTextBridge(FigmaTextStyle::title3, FigmaColor::varPopupsTxtHeader);
    c.buttonsPlate = button_plates::about(8);
    c.button1Style = compound({makeButtonStyleModifier(FigmaTextStyle::callout),
                               std::make_shared<Modifier>(Modifier::textColor(FigmaColor::varButtonsAboutTxt.color())),
                               std::make_shared<Modifier>(Modifier::textMargin(10, 10))});
    c.button2Style = compound({makeButtonStyleModifier(FigmaTextStyle::footnote2),
                               std::make_shared<Modifier>(Modifier::textColor(FigmaColor::varPopupsContactTxtLink.color()))});
    c.backgroundView = background;
    c.separatorsColor = FigmaColor::varPopupsSeparator.color();
    c.companyIcon = logo.image;
    c.companyIconSet = logo;
    c.faceBookIcon = imagesSet("about_facebook");
    c.youtubeIcon = imagesSet("about_youtube");
    c.twitterIcon = imagesSet("about_twitter");
    c.controlsLeading = 27;
    c.controlsTop = 18;
    c.howUninstallURL = ORXLink(ORXLink::uninstallHelp).url();
    c.bottomButtonsStackRightWidth = 38;
    c.separatorDrawBody = nullptr;
    c.titleTopDistance = 9;
    c.haveContactUsWindow = true;
    c.showOnlyTermsAndConditions = false;
    c.defaultAppName = appName;
    c.isHidenHowToUninstallLink = false;
    c.shouldHideCreditsLink = false;
    c.buttonsStackViewTopDistance = 20;
    c.buttonsStackViewBottomDistance = 36;
    c.buttonsStackViewLeftDistance = 21;
    c.buttonsStackViewRightDistance = 21;
    c.informativeButtonsSpacing = 16;
    c.linksButtonsSpacing = 42;
    about->setConfigurator(std::move(c));

    if (QWidget* content = about->window() ? about->window()->contentView() : nullptr) {
        addTestModeMark(*content, PromoModeManager::shared());
    }
    return about;
}
