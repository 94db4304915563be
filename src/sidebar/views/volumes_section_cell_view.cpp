/*
 * Shows a section title and names the cell by its section kind. configureWithTitle binds the
 * collapse state, sets the styled text and the names, then applies the current visibility; later
 * changes of the state arrive through the follower's callback, and resizing places the label.
 */
#include "sidebar/views/volumes_section_cell_view.h"

#include <algorithm>

#include "VXCocoaPackage/controls/attributed_label.h"
#include "VXCocoaPackage/plumbing/view_extension.h"
#include "design_tokens/figma_color.h"
#include "localization/ui_accessibility_id.h"
#include "widgets/text_style_applier_generator.h"

namespace {

constexpr int kLeading = 16;

}  // namespace

std::optional<std::string> volumesSectionIdentifier(unsigned kind) {
    switch (kind) {
        case 1: return "storages";
        case 2: return "favorites";
        case 3: return "folders";
        default: return std::nullopt;
    }
}

// The label is created before the follower, whose callback hides or shows it.
VolumesSectionCellView::VolumesSectionCellView(QWidget* parent)
    : QWidget(parent), textLabel_(new AttributedLabel(this)), isMenuCollapsed_([this] { collapseStateChanged(); }) {
    setAccessibilityIdentifier(textLabel_, std::string(UIAccessibilityID::volumesSectionTitleLabel));
}

void VolumesSectionCellView::setIsMenuCollapsed(const std::shared_ptr<ObservableBoolean>& collapsed) {
    isMenuCollapsed_.setObservable(collapsed);
}

void VolumesSectionCellView::configureWithTitle(const std::string& title, unsigned sectionKind,
                                                const std::shared_ptr<ObservableBoolean>& menuCollapsed) {
    setIsMenuCollapsed(menuCollapsed);
    const auto bridge = TextStyleApplierGenerator::makeStyledTextBridge(FigmaTextStyle::caption3,
                                                                       FigmaColor::varLeftsidebarTitleMenu);
    textLabel_->setAttributedString(bridge->convertString(StyledTextBridge::prepareString(title)));
    if (const auto name = volumesSectionIdentifier(sectionKind)) {
        setAccessibilityIdentifier(this, "sidebarSection." + *name);
        setAccessibilityIdentifier(textLabel_, "sidebarSection." + *name + ".title.label");
    }
    // The cell may be reused, so the label must match the state given now without waiting for its
    // next change.
    collapseStateChanged();
}

void VolumesSectionCellView::collapseStateChanged() { textLabel_->setHidden(isMenuCollapsed_.isTrue()); }

void VolumesSectionCellView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int height = std::max(textLabel_->sizeHint().height(), 1);
    // Centred vertically, with the leading inset on both sides: a 240 wide cell gives a 208 wide
    // label, and one narrower than 32 gives 0 instead of a negative width.
    textLabel_->setGeometry(kLeading, (this->height() - height) / 2, std::max(width() - 2 * kLeading, 0), height);
}
