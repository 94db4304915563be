#pragma once

// What the diagram shows at one refresh: the root, its geometry (rings, total), the sectors laid
// out for it, the pointed sector and the selected ones. The controller owns the one value and
// is its only writer; the painter, hit-testing, the accessibility elements and the pointer read
// it, so all of them see the same refresh. Main thread only.

#include <QRectF>

#include <cstdint>
#include <memory>
#include <vector>

#include "diagram/diagram_item.h"
#include "diagram/radial_geometry.h"
#include "diagram/sector_item.h"
#include "diagram/sector_layout.h"
#include "diagram/volume_folder_protocol.h"

struct DiagramModel : DiagramGeometry {
    std::shared_ptr<VolumeFolderProtocol> root;
    // The share of the turn the occupied space takes when the free sector shows.
    double fullRatio = 1;
    bool drawFreeSector = false;
    SectorLayout layout;
    SectorItem pointed;
    // The sizes before the pointed item in the turn, which set its colour; its sector itself may
    // be drawn further clockwise (a pseudo-item after its folder's rest).
    double pointedSizeBefore = 0;
    std::vector<std::shared_ptr<SectorItem>> selection;

    bool isRootNode(const FileSystemItem* item) const { return item && root && root->folderNode() == item; }
    // The bounding box of an object's sector (the whole circle for what has no share of its own).
    QRectF boundsOfItem(const DiagramItem& item, int ring, double start) const;
    // The item's start among its siblings, as a fraction of the total.
    double angleForItem(const FileSystemItem* item) const;
    std::int64_t unscannedScanningVolumeSize() const;
};
