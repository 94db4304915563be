/*
 * Turns a folder tree into a flat, depth-first list of sectors. The builder's two main methods
 * call each other: one walks a folder's children along a ring, the other chooses a child's colour
 * class, appends its sector and goes one ring further out for a folder that is drawn. Marks travel
 * down with the recursion, while the shared output vector grows in drawing order. Fractions are of
 * one total at every depth, so a child's share needs no scaling by its parent.
 */
#include "diagram/sector_layout.h"

#include "diagram/volume_folder_protocol.h"
#include "scan/tree/folder_system_item.h"

namespace {

// The marks a folder hands down to what lies inside it.
struct Marks {
    bool collected = false;
    bool hidden = false;
    bool trash = false;
};

SectorFlag specialFlag(const FileSystemItem& item) {
    return item.isUnscanned()      ? SectorFlag::notScanned
           : item.isInaccessible() ? SectorFlag::hidden
           : item.isPurgeable()    ? SectorFlag::purgeable
                                   : SectorFlag::normal;
}

// A sector with nothing inside it (yet).
void append(std::vector<LaidSector>& into, int a, double x, double q, SectorFlag flag, LaidSector::Kind kind,
            ItemRef<FileSystemItem> item) {
    LaidSector sector;
    sector.ring = a;
    sector.start = x;
    sector.span = q;
    sector.flag = flag;
    sector.kind = kind;
    sector.item = std::move(item);
    into.push_back(std::move(sector));
    // One past the sector itself, so the range of sectors inside it starts out empty; a folder
    // that is descended gets its real end afterwards.
    into.back().end = static_cast<std::uint32_t>(into.size());
}

class Builder {
public:
    Builder(const DiagramGeometry& geometry, std::vector<LaidSector>& into) : g_(geometry), into_(into) {}

    // The end fraction before the pseudo-items; `tail` and `tailStart` say where a sorted
    // folder's loop ended.
    template <class Node>
    double children(const Node& folder, int a, double s, Marks marks, std::int64_t& tail, double& tailStart) {
        const double total = static_cast<double>(g_.total);
        if (!(total > 0)) return s;
        double x = s;
        std::int64_t handed = 0;
        const std::int64_t count = folder.numberOfChildren();
        for (std::int64_t i = 0; i < count; ++i) {
            FileSystemItem* child = folder.childAtIndex(static_cast<std::uint64_t>(i));
            if (!child) continue;
            const std::int64_t size = child->gettotalsize();
            const double q = static_cast<double>(size) / total;
            // A child that fails the test without ending the loop still moves x on, leaving a gap
            // of its size.
            if (g_.canDraw(child, a)) {
                item(*child, a, x, q, marks);
                handed += size;
            } else if (folder.isSorted() && size > 0) {
                // The loop stops before x moves on, so x is both the start of this child and that
                // of the rest. With a total of 1000 and children of 500, 300 and 5, where the
                // third fails, tail is 2 and tailStart 0.8.
                tail = i;
                tailStart = x;
                break;
            }
            x += q;
        }
        // Callers pass tail in as -1. If it still is, the loop reached the last child and the
        // pseudo-items, being children too, have had their turn.
        if (tail < 0) return x;
        std::uint64_t first = 0;
        const std::int64_t pseudo = folder.specialItemsSize(first);
        // With 1000 occupied, 800 laid out and 50 in pseudo-items, the rest is 150, or 0.15 of a
        // total of 1000.
        const double r = static_cast<double>(folder.getOccSize() - handed - pseudo) / total;
        // A negative rest (sizes changing under a frame) is left out.
        if (r > 0) {
            const SectorFlag flag = marks.collected ? SectorFlag::collected
                                    : marks.trash   ? SectorFlag::trash
                                    : marks.hidden  ? SectorFlag::hidden
                                                    : SectorFlag::rest;
            push(a, x, r, flag, LaidSector::Kind::rest, restOwner(folder));
            x += r;
        }
        // The end of the pseudo-items is dropped on purpose: the result is the end before them.
        if (pseudo > 0) SectorLayout::appendSpecialChildren(g_, folder, a, x, first, into_);
        return x;
    }

private:
    // The root's rest names no folder; the overload below names the folder for the others.
    static ItemRef<FileSystemItem> restOwner(const VolumeFolderProtocol&) { return {}; }
    static ItemRef<FileSystemItem> restOwner(const FolderSystemItem& folder) {
        return ItemRef<FileSystemItem>(const_cast<FolderSystemItem*>(&folder));
    }

    void push(int a, double x, double q, SectorFlag flag, LaidSector::Kind kind, ItemRef<FileSystemItem> item) {
        append(into_, a, x, q, flag, kind, std::move(item));
    }

    void item(FileSystemItem& c, int a, double x, double q, Marks marks) {
        // Only these marks reach the contents. An item that is hidden by isHidden() alone, or is
        // inaccessible, gets the hidden class without passing it down.
        Marks inside{marks.collected || c.isCollected(), marks.hidden || c.isHiddenFlag(), false};
        SectorFlag flag;
        if (marks.trash) {
            inside.trash = true;
            // Collected wins over trash for the colour, yet the trash mark is still handed down.
            flag = inside.collected ? SectorFlag::collected : SectorFlag::trash;
        } else if (inside.collected || c.isTrashFlag()) {
            inside.trash = c.isTrashFlag();
            flag = inside.collected ? SectorFlag::collected : SectorFlag::trash;
        } else if (c.isHidden() || inside.hidden || c.isInaccessible()) {
            flag = SectorFlag::hidden;
        } else if (c.isPurgeable()) {
            flag = SectorFlag::purgeable;
        } else if (c.isUnscanned()) {
            flag = SectorFlag::notScanned;
        } else if (c.isFileVaultDir()) {
            flag = SectorFlag::encryptedHome;
        } else {
            flag = SectorFlag::normal;
        }
        // An index, because the recursion appends to the same vector and may move its elements; a
        // reference taken here could dangle.
        const std::size_t at = into_.size();
        push(a, x, q, flag, LaidSector::Kind::item, ItemRef<FileSystemItem>(&c));
        // The sector is already in the list, so one that isn't drawn, or is a package, stays there
        // with nothing inside it.
        if (!drawn(a, x, q, flag) || !c.isDir() || c.isPack()) return;
        const auto* sub = dynamic_cast<const FolderSystemItem*>(&c);
        if (!sub) return;
        std::int64_t tail = -1;
        double tailStart = 0;
        // The contents begin at the folder's own start, one ring further out.
        children(*sub, a + 1, x, inside, tail, tailStart);
        LaidSector& sector = into_[at];
        sector.tail = tail;
        sector.tailStart = tailStart;
        sector.end = static_cast<std::uint32_t>(into_.size());
    }

    // Whether the frame draws the sector, so that what lies inside it is laid out as well.
    bool drawn(int a, double x, double q, SectorFlag flag) const {
        if (a < 1 || a > g_.rings) return false;
        // A sector not yet scanned counts as drawn however narrow it is.
        return flag == SectorFlag::notScanned || g_.canFillSectorPath(a, x, q);
    }

    const DiagramGeometry& g_;
    std::vector<LaidSector>& into_;
};

}  // namespace

template <class Node>
double SectorLayout::appendSpecialChildren(const DiagramGeometry& geometry, const Node& folder, int a, double x,
                                           std::uint64_t first, std::vector<LaidSector>& into) {
    const double total = static_cast<double>(geometry.total);
    if (!(total > 0)) return 0;
    const std::int64_t count = folder.numberOfChildren();
    // The test of count comes first, as a negative count would become a huge unsigned bound.
    for (std::uint64_t i = first; count > 0 && i < static_cast<std::uint64_t>(count); ++i) {
        FileSystemItem* child = folder.childAtIndex(i);
        if (!child) continue;
        const double q = static_cast<double>(child->gettotalsize()) / total;
        // Sectors appended before the oversized one stay in the list.
        if (q > 1) return 0;
        if (geometry.canDraw(child, a))
            append(into, a, x, q, specialFlag(*child), LaidSector::Kind::special, ItemRef<FileSystemItem>(child));
        x += q;
    }
    return x;
}

// The template's body is in this source file, so other sources can link only against the node
// types instantiated here.
template double SectorLayout::appendSpecialChildren(const DiagramGeometry&, const VolumeFolderProtocol&, int, double,
                                                    std::uint64_t, std::vector<LaidSector>&);
template double SectorLayout::appendSpecialChildren(const DiagramGeometry&, const FolderSystemItem&, int, double,
                                                    std::uint64_t, std::vector<LaidSector>&);

SectorLayout SectorLayout::build(const DiagramGeometry& geometry, const VolumeFolderProtocol* root) {
    SectorLayout layout;
    if (!root || root->isNotScannedVolume() || root->isNotScannedFolder() || geometry.total <= 0) return layout;
    Builder builder(geometry, layout.sectors);
    // The root has no sector of its own: its children start at ring 1, and its marks are given in
    // the field order of Marks.
    layout.end = builder.children(*root, 1, 0.0, {root->isTopCollected(), root->isTopHiddenFlag(), root->isTopTrashFlag()},
                                  layout.tail, layout.tailStart);
    return layout;
}

const LaidSector* SectorLayout::sectorOf(const FileSystemItem* item) const {
    if (!item) return nullptr;
    for (const LaidSector& sector : sectors) {
        // A rest holds the folder it belongs to and must not pass for that folder's own sector.
        if (sector.kind != LaidSector::Kind::rest && sector.item.get() == item) return &sector;
    }
    return nullptr;
}

// Adds up the earlier siblings at each level up to the top. An item after 30 in a folder that
// itself comes after 200 gives 230; dividing by the diagram's total makes that a start fraction.
std::int64_t sizeBeforeItem(const FileSystemItem* item, const VolumeFolderProtocol& top) {
    if (!item || item->isVol() || item == top.folderNode()) return 0;
    const FolderSystemItem* parent = item->getParent();
    if (!parent) return 0;
    std::int64_t before = 0;
    for (const FileSystemItem* sibling : parent->children()) {
        if (sibling == item) break;
        before += sibling->gettotalsize();
    }
    return before + sizeBeforeItem(parent, top);
}
