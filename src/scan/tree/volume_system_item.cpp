/*
 * Computes a volume's sizes from two sources, the figures of the disk and the totals of the
 * scanned tree, and keeps the root's extra state in step with its children. Changes to children
 * run the base class first and then look at what it really did, before the purgeable link or the
 * maxima per level are touched.
 */
#include "scan/tree/volume_system_item.h"

#include <algorithm>

VolumeSystemItem::VolumeSystemItem(Key key, std::string_view path, std::int64_t diskSize,
                                   std::int64_t diskFSze)
    : FolderSystemItem(key, path, nullptr, 0, false, 0, false, false),
      nVolSize_(diskSize),
      nVolFreeSize_(diskFSze) {}

ItemRef<VolumeSystemItem> VolumeSystemItem::initWithPath(std::string_view path,
                                                         std::int64_t diskSize,
                                                         std::int64_t diskFSze) {
    return makeItem<VolumeSystemItem>(path, diskSize, diskFSze);
}

std::int64_t VolumeSystemItem::getOccSize() const {
    // Takes the larger figure, as the scan may count more than the disk reports in use. With size
    // 1000 and free 100, a total of 35 gives 900 and a total of 950 gives 950.
    return std::max(nVolSize_ - nVolFreeSize_, gettotalsize());
}

double VolumeSystemItem::getFullRatio() const {
    const std::int64_t whole = getWholeItemSize();
    // A volume that reports no size has no ratio to draw.
    if (whole <= 0) return 0.0;
    return static_cast<double>(getOccSize()) / static_cast<double>(whole);
}

std::int64_t VolumeSystemItem::getTheSize() const {
    if (bUseFreeSector_) return nVolSize_;
    const std::int64_t total = gettotalsize();
    // Until the scan has summed something, the used space stands in for the total.
    return total > 0 ? total : nVolSize_ - nVolFreeSize_;
}

void VolumeSystemItem::addChild(const ItemRef<FileSystemItem>& item) {
    FolderSystemItem::addChild(item);
    // Linked only if the base class took the item, since the pointer does not own it.
    if (item && item->isPurgeable() && containsObject(item.get())) purgeableSpaceItem_ = item.get();
}

void VolumeSystemItem::removeChild(const FileSystemItem* item) {
    FolderSystemItem::removeChild(item);
    if (item == purgeableSpaceItem_ && !containsObject(item)) purgeableSpaceItem_ = nullptr;
}

void VolumeSystemItem::removeChildAndRecalc(const FileSystemItem* item) {
    FolderSystemItem::removeChildAndRecalc(item);
    // The removed item may have been the largest of its level, which cannot be undone in place, so
    // the maxima are cleared.
    initSizesByLevels();
}

void VolumeSystemItem::replaceChild(const FileSystemItem* oldChild,
                                    const ItemRef<FileSystemItem>& newChild) {
    FolderSystemItem::replaceChild(oldChild, newChild);
    // The link moves only when the old child is really gone; a replacement that is not purgeable
    // leaves it null.
    if (oldChild == purgeableSpaceItem_ && !containsObject(oldChild)) {
        purgeableSpaceItem_ =
            newChild && newChild->isPurgeable() && containsObject(newChild.get()) ? newChild.get()
                                                                                   : nullptr;
    }
}

std::int64_t VolumeSystemItem::calctotalsizeex() {
    initSizesByLevels();
    return calcTotalSizeWithMaxSizes(maxSizesByLevels_, 0);
}

// Maxima cleared since (a removal) are refilled by a whole pass.
std::int64_t VolumeSystemItem::calcStaleTotalSizeEx() {
    if (!isMaxSizesValid()) return calctotalsizeex();
    return calcStaleTotalSize(&maxSizesByLevels_, 0);
}

std::int64_t VolumeSystemItem::calctotalsize() {
    initSizesByLevels();
    return FolderSystemItem::calctotalsize();
}
