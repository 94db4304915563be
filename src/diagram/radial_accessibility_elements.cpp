/*
 * Turns the diagram's model into a flat list of labelled, measured elements. An unscanned location
 * gets fixed elements for its occupied and free space and returns early; otherwise the laid-out
 * sectors are walked in order, and a volume being scanned gets one more for what is left to count.
 * Everything is read under the tree's lock when the root has one.
 */
#include <mutex>
#include <string>

#include "diagram/radial_accessibility_elements.h"

#include "diagram/diagram_control.h"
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

// The counter goes up with each call, so numbers follow the order of the list and "Other items"
// takes one too.
std::string sectorIdentifier(int& counter) { return "radial.sector." + std::to_string(counter++); }

}  // namespace

std::vector<RadialSectorAccessibilityElement> RadialAccessibilityElements::build(QWidget* view) const {
    std::vector<RadialSectorAccessibilityElement> list;
    const auto& root = c_.rootItem();
    if (!root || c_.totalSize() <= 0) return list;
    // Holds nothing if the root has no lock; otherwise it is kept until the function returns,
    // since the names and sizes read below belong to the tree.
    std::unique_lock<TreeLock> guard;
    if (TreeLock* lock = root->treeLock()) guard = std::unique_lock<TreeLock>(*lock);
    const DiagramModel& model = c_.model();
    list.push_back(element(view, DisplayNameCacher::vx_displayNameAtPath(model.root->getFullPath()), model.total,
                           model.boundsOfItem(model.root->getObject(), 0, 0),
                           std::string(UIAccessibilityID::radialSectorRoot)));
    if (model.root->isNotScannedVolume() || model.root->isNotScannedFolder()) {
        const std::int64_t occupied = model.root->getOccSize();
        list.push_back(element(view, "Occupied", occupied, model.boundsOfItem(SectorMarker::Occupied, 1, 0),
                               std::string(UIAccessibilityID::radialSectorOccupied)));
        if (model.root->isNotScannedVolume()) {
            const std::int64_t whole = model.root->getWholeItemSize();
            // The free sector begins where the occupied one ends: 4,000 of 10,000 bytes gives 0.4.
            // A whole size of zero would divide by zero, so it starts at 0.
            const double from = whole > 0 ? static_cast<double>(occupied) / static_cast<double>(whole) : 0;
            list.push_back(element(view, "Free", whole - occupied, model.boundsOfItem(SectorMarker::Free, 1, from),
                                   std::string(UIAccessibilityID::radialSectorFree)));
        }
        return list;
    }
    int counter = 0;
    for (const LaidSector& sector : model.layout.sectors) {
        // A rest stands for several items and has none of its own, so its size is worked back from
        // its share of the turn. This branch must come before sector.item is dereferenced. A path
        // that cannot be filled leaves the bounds empty, but the element is still listed.
        if (sector.kind == LaidSector::Kind::rest) {
            SectorPath path;
            const QRectF bounds =
                model.fillSectorPath(path, sector.ring, sector.start, sector.span, 0.2) ? path.path.boundingRect() : QRectF();
            list.push_back(element(view, "Other items",
                                   static_cast<std::int64_t>(static_cast<double>(model.total) * sector.span), bounds,
                                   sectorIdentifier(counter)));
            continue;
        }
        const FileSystemItem& child = *sector.item;
        std::string label = child.name();
        // An item without a name is labelled by its description, or left blank if it has neither.
        if (label.empty()) label = child.getDesc().value_or("");
        list.push_back(element(view, std::move(label), child.gettotalsize(),
                               model.boundsOfItem(sector.item, sector.ring, sector.start), sectorIdentifier(counter)));
    }
    if (model.root->isVol() && c_.isSelectedScanningRoot()) {
        const double counted =
            static_cast<double>(model.root->getChildrenCountedSize()) / static_cast<double>(model.total);
        // With 2,500 of 10,000 bytes counted the share is 0.25 and the element reports 7,500. Once
        // all is counted there is nothing to report and no element is added.
        if (counted < 1) {
            list.push_back(element(view, "Unscanned", static_cast<std::int64_t>(static_cast<double>(model.total) * (1 - counted)),
                                   model.circleBounds(), std::string(UIAccessibilityID::radialSectorUnscanned)));
        }
    }
    return list;
}
