#include "preview/pane/preview_toolbar.h"

#include <algorithm>

#include "design_tokens/figma_color.h"
#include "localization/preview_localizable.h"
#include "localization/ui_accessibility_id.h"
#include "widgets/text_style_applier_generator.h"

Color PreviewButtonsToolbar::Configurator::titleColor(const State& s) const {
    if (s.isDisabled) return FigmaColor::color(855);
    if (s.isPressed) return FigmaColor::color(854);
    if (s.isHovered) return FigmaColor::color(856);
    return FigmaColor::color(857);
}

Color PreviewButtonsToolbar::Configurator::backgroundColor(const State& s) const {
    if (s.isDisabled) return Color();
    if (s.isPressed) return FigmaColor::color(852);
    if (s.isHovered) return FigmaColor::color(853);
    return Color();
}

Color PreviewButtonsToolbar::Configurator::borderColor(const State& s) const {
    if (s.isDisabled) return Color();
    if (s.isPressed) return FigmaColor::color(858);
    if (s.isHovered) return FigmaColor::color(859);
    return Color();
}

std::shared_ptr<const AttributedStringGenerator> PreviewButtonsToolbar::Configurator::titleTextStyle(
    const Color& color) const {
    return TextStyleApplierGenerator::makeStyledTextBridge(FigmaTextStyle::footnote3, color);
}

std::unique_ptr<SignedIconsToolBarViewController> PreviewButtonsToolbar::makeToolbar() const {
    auto toolBar = SignedIconsToolBarViewController::makeFromNib();
    toolBar->view();
    // Buttons, so Tab reaches them.
    toolBar->setItemsTakeKeyboardFocus(true);
    toolBar->setItems({
        {namedTemplateImage("preview_remove_button_icon"), PreviewLocalizable::removeButtonTitle(),
         std::string(UIAccessibilityID::previewRemoveButton), nullptr, nullptr},
        {namedTemplateImage("show_in_finder_button_icon"), PreviewLocalizable::showInFinderButtonTitle(),
         std::string(UIAccessibilityID::previewShowInFinderButton), nullptr, nullptr},
        {namedTemplateImage("more_button_icon"), PreviewLocalizable::moreButtonTitle(),
         std::string(UIAccessibilityID::previewMoreButton), nullptr, nullptr},
    });
    toolBar->setBorderColor(Color());
    toolBar->setBorderWidth(0);
    toolBar->setCornerRadius(4);
    toolBar->setSpacing(kSpacing);
    toolBar->setFillColor(Color());
    toolBar->setItemsInsets({4, 4, 4, 4});
    toolBar->setDistribution(SignedIconsToolBarDistribution::center);
    toolBar->setMinItemWidth(kMinItemWidth);
    // Last: the items take their look from the configurator's write.
    toolBar->setItemConfigurator(std::make_shared<Configurator>());
    // The short titles give up their spare width before the long one is cut.
    for (int i = 0; SignedIconsToolBarItemView* item = toolBar->itemView(i); ++i)
        item->setMinimumWidth(std::min(qRound(kMinItemWidth), item->sizeHint().width()));
    return toolBar;
}
