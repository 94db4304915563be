/*
 * Gathers the values a support dialog needs and hands them to a new one. Each request builds a
 * complete configurator from design tokens, named images and fixed measures, so dialogs share no
 * configurator. Two entries reach back into the application while a dialog is in use: the attach
 * flag goes through a small adapter to AppSettings, and sending goes to the PromoManager
 * singleton.
 */
#include "promotion/support/vx_support_dialog_factory.h"

#include "VXCocoaPackage/drawing/popup_window_main_view.h"
#include "VXCocoaPackage/views/color_generator.h"
#include "design_tokens/figma_color.h"
#include "foundation/app_settings.h"
#include "foundation/image.h"
#include "promotion/manager/promo_manager.h"
#include "widgets/text_style_applier_generator.h"

namespace {

using Generator = TextStyleApplierGenerator;
using Modifier = CustomButtonStyleDefaultModifier;

// The other text styles need just a style and a colour and come from Generator. This one also
// carries a baseline offset of 10 under the default tag, so its bridge is put together by hand.
std::shared_ptr<StyledTextBridge> headerTitleStyle() {
    auto bridge = std::make_shared<StyledTextBridge>();
    bridge->setBaselineOffset(10, StyledTextBridge::DefaultTag());
    apply(*bridge, FigmaTextStyle::title3, FigmaColor::varPopupsTxtHeader);
    return bridge;
}

// The send plates are the main button's dark-look plates in either look, so the title is the
// dark look's too: the light one is near-black and could not be read on them.
Color sendTitleColor() { return *colorWithHexString(FigmaColor::varButtonsMainTxt.fallback()); }

// The dialog's flag is the shell's setting.
class SettingsAttachProfile : public NeedToAttachProfileDataSource {
public:
    bool isNeedToAttachProfileReport() const override { return settings_.isNeedToAttachProfileReport(); }
    void setIsNeedToAttachProfileReport(bool attach) override { settings_.setIsNeedToAttachProfileReport(attach); }

private:
    AppSettings settings_;
};

}  // namespace

VXSupportDialogWC::Configurator VXSupportDialogFactory::applicationConfigurator() {
    VXSupportDialogWC::Configurator c;
    c.windowCornerRadius = 12;
    c.controlsTop = 18;
    c.controlsLeading = 24;
    c.placeholderAttrStringStyle =
        Generator::makeStyledTextBridge(FigmaTextStyle::callout, FigmaColor::varPopupsContactTxtInput);
    c.headerTitleStyle = headerTitleStyle();
    c.messageLabelStyle = Generator::makeStyledTextBridge(FigmaTextStyle::popups_header1, FigmaColor::varPopupsTitle);
    c.cursorColor = FigmaColor::varPopupsContactTxtBody.color();
    // Alpha 0 makes the area fully transparent, so what lies behind it shows through.
    c.activeAreaBackgroundColor = Color(0, 0, 0, 0);
    c.textViewBackgroundColor = FigmaColor::varPopupsContactPlaceholder.color();
    c.textViewTextColor = FigmaColor::varPopupsContactTxtBody.color();
    // The set is filled by position, so the order counts: plain, hover, click.
    c.sendButtonImageSet = {namedImage("support_dialog_send"), namedImage("support_dialog_send_hover"),
                            namedImage("support_dialog_send_click")};
    c.sendButtonStyle = std::make_shared<CompoundCustomButtonStyleModifier>(std::vector<CustomButtonStyleModifierRef>{
        makeButtonStyleModifier(FigmaTextStyle::button_secondary),
        std::make_shared<Modifier>(Modifier::textColor(sendTitleColor())),
        std::make_shared<Modifier>(Modifier::baseLineOffset(1)), std::make_shared<Modifier>(Modifier::textMargin(10, 10))});
    // Each configurator gets an adapter of its own, held by shared ownership, so it lives as long
    // as anything still holds the pointer.
    c.attachProfileDataOwner = std::make_shared<SettingsAttachProfile>();
    c.textViewtypingAttrs = makeTextAttributes(FigmaTextStyle::callout);
    // The block captures nothing and looks the manager up when it is called, so it may outlive
    // this configurator. The outcome callback is moved on, which leaves the manager to report the
    // result.
    c.createEmail = [](const std::string& subject, const std::string& message, bool,
                       VXSupportDialogWC::Configurator::EmailOutcome outcome) {
        PromoManager::getInstance().createEmailOfType(subject, message, std::move(outcome));
    };
    c.emailCustomSubject = std::string();
    c.defaultAppName = PromoManager::getAppName();
    c.titleTopDistance = 17;
    // Made anew in each call because a widget can sit under one parent only; two dialogs could not
    // share it.
    auto* background = new PopupWindowMainView;
    background->setGeometry(0, 0, 100, 100);
    background->setDrawHeader(true);
    background->setGradientBorderConfig(std::nullopt);
    background->setSolidBorderWidth(0.5);
    c.backgroundView = background;
    return c;
}

std::unique_ptr<VXSupportDialogWC> VXSupportDialogFactory::generateSupportDialog() {
    auto dialog = std::make_unique<VXSupportDialogWC>();
    dialog->setConfigurator(applicationConfigurator());
    return dialog;
}
