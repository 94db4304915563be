/*
 * Builds the preferences toolbar and picks its colours from design tokens. The Configurator is a
 * pure function of an item's state: caption colours follow an order of precedence, backgrounds
 * come from a lookup table. makeToolBar() sets items and measures first and installs the
 * Configurator at the end.
 */
#include "app/preferences/preferences_toolbar_generator.h"

#include "VXCommonCocoaControls/disk_access/pane/vx_disk_access_tab_name.h"
#include "design_tokens/figma_color.h"
#include "localization/preferences_localizable.h"
#include "widgets/text_style_applier_generator.h"

namespace {

Color token(FigmaColor::RawValue raw) { return FigmaColor::color(raw); }

}  // namespace

// The first matching flag decides: pressed, then key window, then hovered. Hover therefore changes
// the caption only outside the key window, where a selected item goes from 989 to 987.
Color PreferencesToolBarGenerator::Configurator::titleColor(const State& s) const {
    if (s.isPressed) return token(s.isSelected ? 988 : 987);
    if (s.isInKeyWindow) return token(s.isSelected ? 988 : 989);
    if (s.isHovered) return token(s.isSelected ? 987 : 989);
    return token(s.isSelected ? 989 : 990);
}

Color PreferencesToolBarGenerator::Configurator::backgroundColor(const State& s) const {
    // Rows by key window, hovered, pressed; columns selected and not.
    struct Row {
        FigmaColor::RawValue selected;
        // No value means a clear background, as for an idle, unselected item.
        std::optional<FigmaColor::RawValue> unselected;
    };
    static constexpr Row kKey[2][2] = {{{985, std::nullopt}, {985, 986}}, {{984, 986}, {982, 983}}};
    static constexpr Row kNotKey[2][2] = {{{986, std::nullopt}, {982, 986}}, {{985, 986}, {982, 983}}};
    // The flags serve as indexes 0 and 1: hovered but not pressed in the key window is kKey[1][0],
    // giving 984 when selected and 986 when not.
    const Row& row = (s.isInKeyWindow ? kKey : kNotKey)[s.isHovered][s.isPressed];
    if (s.isSelected) return token(row.selected);
    return row.unselected ? token(*row.unselected) : Color();
}

std::shared_ptr<const AttributedStringGenerator> PreferencesToolBarGenerator::Configurator::titleTextStyle(
    const Color& color) const {
    return TextStyleApplierGenerator::makeStyledTextBridge(FigmaTextStyle::text_preferences, color);
}

std::unique_ptr<SignedIconsToolBarViewController> PreferencesToolBarGenerator::makeToolBar() {
    auto toolBar = SignedIconsToolBarViewController::makeFromNib();
    toolBar->setItems({{namedTemplateImage("preferences_tab_gear"), PreferencesLocalizable::generalTabTitle(), std::nullopt,
                        nullptr, nullptr},
                       {namedTemplateImage("preferences_tab_grant_access_disk"), VXDiskAccessTabName::name(),
                        std::nullopt, nullptr, nullptr}});
    toolBar->setBorderColor(Color());
    toolBar->setBorderWidth(0);
    toolBar->setCornerRadius(4);
    toolBar->setSpacing(12);
    toolBar->setFillColor(token(997));
    toolBar->setItemsInsets({4, 4, 4, 4});
    toolBar->setDistribution(SignedIconsToolBarDistribution::center);
    toolBar->setMinItemWidth(102);
    // Last: the items take their look from the configurator's write.
    toolBar->setItemConfigurator(std::make_shared<Configurator>());
    return toolBar;
}
