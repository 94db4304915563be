#include <mutex>
#include <string>

#include "diagram/radial_accessibility_elements.h"

#include "diagram/radial_controller.h"
#include "diagram/utilmod.h"
#include "foundation/display_name_cacher.h"
#include "localization/ui_accessibility_id.h"
#include "scan/tree/folder_system_item.h"

namespace {

RadialSectorAccessibilityElement element(QWidget* view, std::string label, std::int64_t value, const QRectF& bounds,
                                         std::string identifier) {
    RadialSectorAccessibilityElement e;
    e.setParentView(view);
    e.setSectorLabel(std::move(label));
    e.setSectorValue(Utilmod::stringFromFileSizeShort1(value));
    e.setBoundsInView(bounds);
    e.setSectorIdentifier(std::move(identifier));
    return e;
}

std::string sectorIdentifier(int& counter) { return "radial.sector." + std::to_string(counter++); }

}  // namespace

std::vector<RadialSectorAccessibilityElement> RadialAccessibilityElements::build(QWidget* view) const {
    std::vector<RadialSectorAccessibilityElement> list;
    if (!c_.m_pRoot || c_.m_lTotalSize <= 0) return list;
    std::unique_lock<TreeLock> guard;
    if (TreeLock* lock = c_.m_pRoot->treeLock()) guard = std::unique_lock<TreeLock>(*lock);
    list.push_back(element(view, DisplayNameCacher::vx_displayNameAtPath(c_.m_pRoot->getFullPath()), c_.m_lTotalSize,
                           c_.getBoundsOfItem(c_.m_pRoot->getObject(), 0, 0), std::string(UIAccessibilityID::radialSectorRoot)));
    if (c_.m_pRoot->isNotScannedVolume() || c_.m_pRoot->isNotScannedFolder()) {
        const std::int64_t occupied = c_.m_pRoot->getOccSize();
        list.push_back(element(view, "Occupied", occupied, c_.getBoundsOfItem(SectorMarker::Occupied, 1, 0),
                               std::string(UIAccessibilityID::radialSectorOccupied)));
        if (c_.m_pRoot->isNotScannedVolume()) {
            const std::int64_t whole = c_.m_pRoot->getWholeItemSize();
            const double from = whole > 0 ? static_cast<double>(occupied) / static_cast<double>(whole) : 0;
            list.push_back(element(view, "Free", whole - occupied, c_.getBoundsOfItem(SectorMarker::Free, 1, from),
                                   std::string(UIAccessibilityID::radialSectorFree)));
        }
        return list;
    }
    int counter = 0;
    for (const LaidSector& sector : c_.sectorLayout().sectors) {
        if (sector.kind == LaidSector::Kind::rest) {
            SectorPath path;
            const QRectF bounds =
                c_.FillSectorPath(path, sector.ring, sector.start, sector.span, 0.2) ? path.path.boundingRect() : QRectF();
            list.push_back(element(view, "Other items",
                                   static_cast<std::int64_t>(static_cast<double>(c_.m_lTotalSize) * sector.span), bounds,
                                   sectorIdentifier(counter)));
            continue;
        }
        const FileSystemItem& child = *sector.item;
        std::string label = child.name();
        if (label.empty()) label = child.getDesc().value_or("");
        list.push_back(element(view, std::move(label), child.gettotalsize(),
                               c_.getBoundsOfItem(sector.item, sector.ring, sector.start), sectorIdentifier(counter)));
    }
    if (c_.m_pRoot->isVol() && c_.isSelectedScanningRoot()) {
        const double counted =
            static_cast<double>(c_.m_pRoot->getChildrenCountedSize()) / static_cast<double>(c_.m_lTotalSize);
        if (counted < 1) {
            list.push_back(element(view, "Unscanned", static_cast<std::int64_t>(static_cast<double>(c_.m_lTotalSize) * (1 - counted)),
                                   c_.getCircleBoundRect(), std::string(UIAccessibilityID::radialSectorUnscanned)));
        }
    }
    return list;
}
