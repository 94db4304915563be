#pragma once

// The sectors of the diagram as one refresh lays them out: the root's subtree ring by ring,
// each sorted folder's rest and its pseudo-items, with each sector's colour class. The frame
// painter draws it, hit-testing finds a point's item in it and the accessibility elements list
// it, so all three see the same sectors in the same order.
//
// - Depth-first: a sector, then the sectors inside it, then its next sibling; `end` is the
//   index past the sectors inside it.
// - Children in child order; each one that passes the visibility test at ring a is laid out
//   and, when it is drawn (rings 1 to the ring count), the folders among them are descended.
// - In a sorted folder the first child of positive size that fails the test ends the loop: the
//   rest of the folder (its occupied size less the children laid out and its pseudo-items) is
//   one sector when positive, then each drawable pseudo-item. A pseudo-item bigger than the
//   whole total ends that loop. The folder keeps where its loop ended (`tail`), so a point
//   inside the rest still names the small child there.
// - Shares are of the geometry's total. Built while the caller holds the tree's lock; the
//   sectors hold their items, so a layout outlives changes of the tree safely.
// - Main thread only.

#include <cstdint>
#include <vector>

#include "diagram/radial_geometry.h"
#include "scan/tree/file_system_item.h"

class VolumeFolderProtocol;

enum class SectorFlag : int {
    normal = 0,
    hidden = 1,
    encryptedHome = 2,
    collected = 3,
    notScanned = 4,
    occupied = 5,
    freeSpace = 6,
    trash = 7,
    purgeable = 8,
    rest = 9,
};

struct LaidSector {
    enum class Kind : std::uint8_t { item, rest, special };
    int ring = 0;
    double start = 0;
    double span = 0;
    SectorFlag flag = SectorFlag::normal;
    Kind kind = Kind::item;
    // The sector's item; for a rest, the folder it belongs to (none for the root's).
    ItemRef<FileSystemItem> item;
    std::uint32_t end = 0;
    // A sorted folder whose loop ended early: the index of the child that ended it and where
    // that child starts; -1 otherwise.
    std::int64_t tail = -1;
    double tailStart = 0;
};

struct SectorLayout {
    std::vector<LaidSector> sectors;
    // The end fraction of the root's children before its pseudo-items.
    double end = 0;
    // The root's own loop end, as LaidSector::tail.
    std::int64_t tail = -1;
    double tailStart = 0;

    // The layout of `root`; empty without a root, for a root not yet scanned, or without a total.
    static SectorLayout build(const DiagramGeometry& geometry, const VolumeFolderProtocol* root);
    // Lays out the pseudo-items of `folder` from child index `first` at ring a from fraction x;
    // the end fraction, 0 when one is bigger than the total.
    template <class Node>
    static double appendSpecialChildren(const DiagramGeometry& geometry, const Node& folder, int a, double x,
                                        std::uint64_t first, std::vector<LaidSector>& into);
    // The laid sector of the item, none when it has none.
    const LaidSector* sectorOf(const FileSystemItem* item) const;
};

// The size before the item, clockwise from fraction 0, in the diagram of `top`.
std::int64_t sizeBeforeItem(const FileSystemItem* item, const VolumeFolderProtocol& top);
