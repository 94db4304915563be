/*
 * Derives sector bounds and start positions from item sizes taken as fractions of the total.
 */
#include "diagram/diagram_model.h"

#include <algorithm>

#include "scan/tree/folder_system_item.h"

QRectF DiagramModel::boundsOfItem(const DiagramItem& item, int ring, double start) const {
    const FileSystemItem* file = item.fileItem();
    // A total of zero or less is caught here, before the division below.
    if (!file || isRootNode(file) || total <= 0) {
        if (ring == 0) {
            const double r0 = fullRadius * ringBound(rings, 0);
            return QRectF(center.x() - r0, center.y() - r0, 2 * r0, 2 * r0);
        }
        return circleBounds();
    }
    SectorPath sector;
    const double share = static_cast<double>(file->gettotalsize()) / static_cast<double>(total);
    if (!fillSectorPath(sector, ring, start, share, 0)) return circleBounds();
    return sector.path.boundingRect();
}

double DiagramModel::angleForItem(const FileSystemItem* item) const {
    if (!item || total <= 0) return 0;
    const FolderSystemItem* parent = item->getParent();
    if (!parent) return 0;
    double angle = 0;
    // Sums the siblings ahead in child order: with sizes 30, 50, 20 and a total of 200, the third
    // starts at 0.4.
    for (const FileSystemItem* sibling : parent->children()) {
        if (sibling == item) return angle;
        angle += static_cast<double>(sibling->gettotalsize()) / static_cast<double>(total);
    }
    return 0;
}

std::int64_t DiagramModel::unscannedScanningVolumeSize() const {
    if (!root) return 0;
    // Stays at zero when the children counted so far exceed the occupied size.
    return std::max<std::int64_t>(0, root->getOccSize() - root->getChildrenCountedSize());
}
