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
    fitToWidth(*toolBar, qRound(kMinItemWidth) * static_cast<int>(toolBar->items().size()));
    return toolBar;
}

void PreviewButtonsToolbar::fitToWidth(SignedIconsToolBarViewController& toolBar, int width) {
    // An item is never held wider than the bar has room for: one that was ran over its
    // neighbour, whose caption's end then stood beside it as stray letters. The short captions
    // stay whole while the longest one can be cut; with less room each gets an equal share, its
    // caption cut with an ellipsis inside its own item, down to the icons alone.
    const int iconOnly = qRound(Configurator::itemInsets.left + Configurator::iconFrameSize + Configurator::itemInsets.right);
    std::vector<SignedIconsToolBarItemView*> items;
    for (int i = 0; SignedIconsToolBarItemView* item = toolBar.itemView(i); ++i) items.push_back(item);
    if (items.empty()) return;
    const SignedIconsToolBarInsets insets = toolBar.itemsInsets();
    const int room = width - qRound(insets.left + insets.right) - qRound(toolBar.spacing()) * static_cast<int>(items.size() - 1);
    const auto widest = std::max_element(items.begin(), items.end(), [](QWidget* a, QWidget* b) {
        return a->sizeHint().width() < b->sizeHint().width();
    });
    int othersWhole = iconOnly;
    for (auto it = items.begin(); it != items.end(); ++it)
        if (it != widest) othersWhole += (*it)->sizeHint().width();
    const bool keepShortWhole = othersWhole <= room;
    const int share = std::max(iconOnly, room / static_cast<int>(items.size()));
    for (auto it = items.begin(); it != items.end(); ++it) {
        const int whole = (*it)->sizeHint().width();
        if (it == widest && keepShortWhole) (*it)->setMinimumWidth(iconOnly);
        else (*it)->setMinimumWidth(keepShortWhole ? whole : std::min(whole, share));
    }
}
