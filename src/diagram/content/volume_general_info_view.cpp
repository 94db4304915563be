/*
 * Shows a location's name and size in two stacked labels. The size text has two forms, chosen by
 * whether the scan root is a volume; refresh records the choice in showsTotal_, and showListedSize
 * later replaces the size text only where that flag allows it. A refresh with a location therefore
 * has to come first: until then showListedSize returns false and leaves the label alone.
 */
#include "diagram/content/volume_general_info_view.h"

#include <QVBoxLayout>

#include <algorithm>

#include "VXCocoaPackage/controls/attributed_label.h"
#include "VXCocoaPackage/plumbing/view_extension.h"
#include "design_tokens/figma_color.h"
#include "foundation/size_texts.h"
#include "localization/ui_accessibility_id.h"
#include "scan/locations/top_level_item.h"
#include "scan/tree/volume_system_item.h"
#include "sidebar/no_scanned_volume_view_controller_localizable.h"
#include "widgets/text_style_applier_generator.h"

namespace {

// The figures of both size lines pass through here, so a negative one such as -40 is shown as 0.
std::string sizeText(std::int64_t bytes) {
    return FileSize::itemSizeText(std::max<std::int64_t>(bytes, 0));
}

AttributedString styled(FigmaColor color, const std::string& plain) {
    const auto bridge = TextStyleApplierGenerator::makeStyledTextBridge(FigmaTextStyle::body2, color);
    return bridge->attributedString(StyledTextBridge::prepareString(plain));
}

}  // namespace

std::string volumeGeneralInfoSizeLine(const TopLevelItem& item, std::optional<std::int64_t> listed) {
    using Texts = NoScannedVolumeViewControllerLocalizable;
    const ItemRef<FolderSystemItem> root = item.scannedRoot();
    // The cast also fails on a null root, so a volume without a scan falls through to the total
    // below. For a scanned volume `listed` is ignored.
    if (const auto* volume = dynamic_cast<const VolumeSystemItem*>(root.get())) {
        return Texts::volumeAvailableSizeLabelWithAvailabelSizeString(sizeText(volume->getVolFreeSize()),
                                                                      sizeText(volume->getVolSize()));
    }
    // A scanned folder's size is its tree's, which removals and moves keep up to date; the
    // location's own figure is only its size before it was scanned.
    const std::int64_t total = listed ? *listed : root ? root->getWholeItemSize() : item.calculateTotalSize();
    // With listed 500, a tree of 9000 and a recorded 3000 the line tells 500; without `listed`
    // 9000; without a root as well 3000. A `listed` of 0 still counts as given.
    return Texts::folderSizeLabelWithSizeString(sizeText(total));
}

VolumeGeneralInfoView::VolumeGeneralInfoView(QWidget* parent)
    : QWidget(parent), itemNameLabel_(new AttributedLabel(this)), sizeLabel_(new AttributedLabel(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // This stretch and the one after the labels share the spare height, which keeps the two lines
    // centred.
    layout->addStretch();
    layout->addWidget(itemNameLabel_);
    layout->addWidget(sizeLabel_);
    layout->addStretch();
    setAccessibilityIdentifier(itemNameLabel_, std::string(UIAccessibilityID::volumeGeneralInfoItemNameLabel));
    setAccessibilityIdentifier(sizeLabel_, std::string(UIAccessibilityID::volumeGeneralInfoSizeLabel));
}

void VolumeGeneralInfoView::refresh(const TopLevelItem* item, std::optional<std::int64_t> listed) {
    if (!item) return;
    // Has to use the same test as volumeGeneralInfoSizeLine, since the flag tells which form the
    // label holds. An unscanned volume shows a total, so it sets the flag too.
    showsTotal_ = !dynamic_cast<const VolumeSystemItem*>(item->scannedRoot().get());
    const std::string name = item->getDisplayName();
    itemNameLabel_->setAttributedString(styled(FigmaColor::varHeaderMainTitle, name));
    itemNameLabel_->setToolTip(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    sizeLabel_->setAttributedString(styled(FigmaColor::varHeaderNumber, volumeGeneralInfoSizeLine(*item, listed)));
}

bool VolumeGeneralInfoView::showListedSize(std::int64_t listed) {
    if (!showsTotal_) return false;
    const AttributedString line = styled(FigmaColor::varHeaderNumber,
                                         NoScannedVolumeViewControllerLocalizable::folderSizeLabelWithSizeString(sizeText(listed)));
    // Compares the formatted texts, not the byte counts: two totals that format alike leave the
    // label untouched and return false.
    if (line.string() == sizeLabel_->attributedString().string()) return false;
    sizeLabel_->setAttributedString(line);
    return true;
}
