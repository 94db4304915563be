/*
 * Shows one location as an icon, a name and, at the right, a slot shared by the action button and
 * the spinner. configureWith stores the item and its display name; the update methods then derive
 * what is shown from the item, the hover and selection, the menu's state and the listener. A press
 * of the button is passed to the listener as a start or a stop, and the cell does not change the
 * scanning state itself.
 */
#include "sidebar/views/volume_item_cell_view.h"

#include <algorithm>
#include <string>

#include "VXCocoaPackage/controls/attributed_label.h"
#include "VXCocoaPackage/plumbing/view_extension.h"
#include "design_tokens/figma_color.h"
#include "foundation/display_name_cacher.h"
#include "localization/ui_accessibility_id.h"
#include "sidebar/views/plain_tool_tip.h"
#include "sidebar/views/volume_item_action_button.h"
#include "sidebar/views/volume_item_row_look.h"
#include "widgets/progress/spinner_view.h"
#include "widgets/text_style_applier_generator.h"

namespace {

constexpr int kLeading = 16;
constexpr int kTrailing = 14;
constexpr int kGap = 8;
constexpr int kSpinnerSize = 16;

}  // namespace

VolumeItemCellView::VolumeItemCellView(QWidget* parent)
    : TableCellViewWithTracking(parent),
      iconImgView_(new QLabel(this)),
      nameLabel_(new AttributedLabel(this)),
      spinner_(new CVProgressIndicator(this)),
      actionBtn_(new VolumeItemActionButton(this)),
      isMenuCollapsed_([this] { updateTexts(); }) {
    iconImgView_->setAlignment(Qt::AlignCenter);
    // Stays hidden until updateActionControls finds a look that shows it.
    actionBtn_->hide();
    connect(actionBtn_, &QAbstractButton::clicked, this, [this] { onActionButtonPressed(); });
    layOut();
}

VolumeItemCellView::~VolumeItemCellView() = default;

void VolumeItemCellView::setIsMenuCollapsed(const std::shared_ptr<ObservableBoolean>& collapsed) {
    isMenuCollapsed_.setObservable(collapsed);
}

void VolumeItemCellView::setIsSelected(bool selected) {
    if (selected == isSelected_) return;
    isSelected_ = selected;
    // Refreshes the icon as well, whose tint depends on the highlight.
    updateActionControls();
    updateName();
}

void VolumeItemCellView::setIsHovered(bool hovered) {
    // Compared before the base class stores the new value; afterwards the two would always be
    // equal.
    const bool changed = hovered != isHovered();
    TableCellViewWithTracking::setIsHovered(hovered);
    // Each pointer move inside the cell arrives here with the same value, and the return spares
    // rebuilding icon and text.
    if (!changed) return;
    updateActionControls();
    updateIcon();
    updateName();
}

void VolumeItemCellView::configureWith(const std::shared_ptr<TopLevelItem>& item,
                                       const std::shared_ptr<ObservableBoolean>& menuCollapsed) {
    setIsMenuCollapsed(menuCollapsed);
    item_ = item;
    // Looked up once per configuration, because updateName runs at every change of hover or
    // selection. A changed display name shows after the next configureWith.
    nameValueCache_ = item ? DisplayNameCacher::vx_displayNameAtPath(item->getPath()) : std::string();
    updateName();
    setAccessibilityIdentifier(iconImgView_, std::string(UIAccessibilityID::volumeItemIcon));
    setAccessibilityIdentifier(nameLabel_, std::string(UIAccessibilityID::volumeItemName));
    setAccessibilityIdentifier(actionBtn_, std::string(UIAccessibilityID::volumeItemAction));
    // Also brings the action controls and the icon up to date, so this one call completes the
    // refresh for the new item.
    updateTexts();
}

// The colour is part of the attributed string, so a change of highlight means building the string
// again from the cached name.
void VolumeItemCellView::updateName() {
    const FigmaColor color = isHighlighted() ? FigmaColor::varLeftsidebarTitleSelect : FigmaColor::varLeftsidebarTitle;
    const auto bridge = TextStyleApplierGenerator::makeStyledTextBridge(FigmaTextStyle::callout, color);
    nameLabel_->setAttributedString(bridge->convertString(StyledTextBridge::prepareString(nameValueCache_)));
}

// A folder gives its full path, such as /home/ann/Pictures, and another location just its name,
// such as Backup. Without an item the text is empty.
std::string VolumeItemCellView::label() const {
    const auto location = item();
    if (!location) return {};
    return location->isFolder() ? location->getPath() : location->getName();
}

void VolumeItemCellView::updateTexts() {
    const QString tip = plainToolTip(label());
    nameLabel_->setToolTip(tip);
    iconImgView_->setToolTip(tip);
    // Only the name goes in a collapsed menu; the icon carries the same tooltip, so the location
    // can still be told.
    nameLabel_->setHidden(isMenuCollapsed_.isTrue());
    updateActionControls();
}

void VolumeItemCellView::updateIcon() {
    const auto location = item();
    const FigmaColor tint = isHighlighted() ? FigmaColor::varLeftsidebarIconSelect : FigmaColor::varLeftsidebarIcon;
    const QIcon icon = location ? location->provideIconWithTintColor(tint.color().qColor()) : QIcon();
    iconImgView_->setPixmap(icon.isNull() ? QPixmap() : icon.pixmap(QSize(kIconSize, kIconSize), devicePixelRatioF()));
}

// Hides the button first and shows it again only if the look for the current state asks for it, so
// a reused cell does not keep the last item's button. Without a listener the cell counts as not
// busy.
void VolumeItemCellView::updateActionControls() {
    updateIcon();
    actionBtn_->hide();
    const auto location = item();
    if (!location) return;
    const auto current = listener();
    const bool busy = current && current->hasProccessingVolume();
    const VolumeItemRowLook look = volumeItemRowLook(location->scanningState(), isHovered(), busy, label());
    if (look.buttonShown) {
        actionBtn_->setImageName(look.buttonImage, look.buttonImageTinted, FigmaColor::varLeftsidebarIconSelect.color());
        if (look.buttonToolTip) actionBtn_->setToolTip(plainToolTip(*look.buttonToolTip));
        actionBtn_->show();
    }
    // The value is optional: when the look leaves it unset, the spinner stays as it is.
    if (look.spinnerRunning) spinner_->setAnimate(*look.spinnerRunning);
}

void VolumeItemCellView::onActionButtonPressed() {
    const auto location = item();
    const auto current = listener();
    if (!location || !current) return;
    // The state is read at the press, not taken from the picture shown. Scanning stops; any other
    // state, such as never scanned, finished or cancelled, starts a scan.
    if (location->scanningState() == ScanningState::Scanning) {
        current->stopScanItem(location);
    } else {
        current->startScanItem(location);
    }
}

void VolumeItemCellView::resizeEvent(QResizeEvent* event) {
    TableCellViewWithTracking::resizeEvent(event);
    layOut();
    updateIcon();
}

// Everything is centred on the cell's middle line, and the name takes what is left between icon
// and controls. At width 240 that is 194 less two icon sizes; at width 40 it would be negative, so
// it is held at 0.
void VolumeItemCellView::layOut() {
    const int middle = height() / 2;
    iconImgView_->setGeometry(kLeading, middle - kIconSize / 2, kIconSize, kIconSize);
    const int controlsLeft = width() - kTrailing - kIconSize;
    actionBtn_->setGeometry(controlsLeft, middle - kIconSize / 2, kIconSize, kIconSize);
    // Centred in the button's own square, so spinner and button appear in the same place.
    spinner_->setGeometry(controlsLeft + (kIconSize - kSpinnerSize) / 2, middle - kSpinnerSize / 2, kSpinnerSize,
                          kSpinnerSize);
    const int nameLeft = kLeading + kIconSize + kGap;
    const int nameHeight = std::max(nameLabel_->sizeHint().height(), 1);
    nameLabel_->setGeometry(nameLeft, middle - nameHeight / 2, std::max(controlsLeft - kGap - nameLeft, 0), nameHeight);
}
