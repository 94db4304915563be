/*
 * Turns plain title strings into styled text when a payload is built, and creates the widgets that
 * show an entry. The payload holds what is drawn and how wide it is; the display item owns a
 * shared reference to it and makes cells and row views on request. A cell is filled later, through
 * its configure().
 */
#include "widgets/menus/context_menu_default_items.h"

#include "design_tokens/figma_color.h"
#include "foundation/text/attributed_text_layout.h"
#include "widgets/menus/context_menu_default_cell.h"
#include "widgets/menus/context_menu_default_row_view.h"
#include "widgets/text_style_applier_generator.h"

ContextMenuDefaultConfigurationItem::ContextMenuDefaultConfigurationItem(
    const std::string& title, const std::optional<std::string>& alternativeTitle, bool isSelected, bool showSelection,
    double leftPadding, std::optional<VXContextMenuShortcutConfig> shortcutConfig,
    VXContextSubMenuDirection subMenuDirection)
    : isSelected_(isSelected),
      leftPadding_(leftPadding),
      showSelection_(showSelection),
      shortcutConfig_(std::move(shortcutConfig)),
      subMenuDirection_(subMenuDirection) {
    const auto bridge = TextStyleApplierGenerator::makeStyledTextBridge(
        FigmaTextStyle::popups_body2, FigmaColor::varContactmenuTxtActive, ParagraphStyle::Alignment::left,
        ParagraphStyle::LineBreakMode::byTruncatingTail);
    title_ = bridge->convertString(title);
    if (alternativeTitle) alternativeTitle_ = bridge->convertString(*alternativeTitle);
}

double ContextMenuDefaultConfigurationItem::requiredWidth() const {
    // A title 80 points wide with the default padding needs 80 + 30 + 12 = 122.
    const double titleWidth = measure_ ? measure_(title_) : AttributedTextLayout(title_).size().width();
    return titleWidth + leftPadding_ + kTrailingSpace;
}

const std::string& ContextMenuDefaultDisplayItem::kCellIdentifier() {
    static const std::string identifier = "ContextMenuDefaultCell";
    return identifier;
}

const std::string& ContextMenuDefaultDisplayItem::kRowViewIdentifier() {
    static const std::string identifier = "ContextMenuDefaultRowView";
    return identifier;
}

// The payload must not be null, because cellConfigurationItem() dereferences it.
ContextMenuDefaultDisplayItem::ContextMenuDefaultDisplayItem(std::shared_ptr<VXCellConfigurationItem> cellConfigurationItem)
    : cellConfigurationItem_(std::move(cellConfigurationItem)) {}

// Null is ignored and the old payload stays, which keeps that dereference valid.
void ContextMenuDefaultDisplayItem::setCellConfigurationItem(std::shared_ptr<VXCellConfigurationItem> item) {
    if (item) cellConfigurationItem_ = std::move(item);
}

VXContextMenuCellFactory ContextMenuDefaultDisplayItem::cellNib() const {
    return [] { return new ContextMenuDefaultCell; };
}

// The row gets the separator and enabled state as they are now; later changes to the item do not
// reach a row already made.
std::unique_ptr<QWidget> ContextMenuDefaultDisplayItem::makeRowView() const {
    auto row = std::make_unique<ContextMenuDefaultRowView>();
    row->setHasSeparator(hasSeparator_);
    row->setIsEnabled(isEnable_);
    return row;
}
