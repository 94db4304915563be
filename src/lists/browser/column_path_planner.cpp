/*
 * Holds the column browser's decisions as functions without state: which folder to open, the chain
 * of columns leading to it, widths, fades, which columns survive a reload and where to scroll.
 * They take plain values and tree pointers and return an answer, leaving the widgets to the
 * caller.
 */
#include "lists/browser/column_path_planner.h"

#include <algorithm>
#include <cmath>

#include "scan/tree/path_components.h"

namespace columns {

namespace {

bool hasChildren(const FolderSystemItem& folder) { return !folder.children().empty(); }

}  // namespace

FolderSystemItem* folderToOpen(const std::vector<FileSystemItem*>& items, const std::vector<FileSystemItem*>& rowItems,
                               std::size_t rowCount, const FolderSystemItem* rootItem) {
    // When all rows are selected, in the same order, the parent stays open instead of the first
    // item. A single selected row in a list of one falls through to the rules below.
    if ((items.size() >= 2 || rowCount >= 2) && rowItems == items && !items.empty()) {
        return items.front()->getParent();
    }
    if (items.empty()) return nullptr;
    FileSystemItem* first = items.front();
    if (auto* folder = dynamic_cast<FolderSystemItem*>(first)) {
        if (!folder->isPack() && hasChildren(*folder)) return folder;
        // An empty folder opens only when it is the root; elsewhere its parent is opened, as for
        // files and packages.
        if (!folder->isPack() && folder == rootItem) return folder;
    }
    return first->getParent();
}

std::vector<FolderSystemItem*> pathTo(FolderSystemItem* target, FolderSystemItem* root) {
    const FolderSystemItem* top = root ? root->getTopParent() : nullptr;
    std::vector<FolderSystemItem*> path;
    for (FolderSystemItem* folder = target; folder; folder = folder->getParent()) {
        path.insert(path.begin(), folder);
        // The top folder is included before the loop stops. With no root, or a target outside that
        // tree, the path runs up to the folder without a parent.
        if (folder == top) break;
    }
    return path;
}

PreviewWidth previewWidth(std::size_t columnCount, double scrollWidth) {
    if (columnCount == 1) return {true, std::max(kPreviewWidth, scrollWidth - kColumnMinWidth)};
    return {false, kPreviewWidth};
}

double slotWidth(double scrollWidth) {
    if (scrollWidth <= kColumnMinWidth) return kColumnMinWidth;
    // Divides the width evenly among as many whole columns as fit. Were the minimum 200, a width
    // of 700 would give three slots of about 233.
    return scrollWidth / std::floor(scrollWidth / kColumnMinWidth);
}

double previewSlotWidth(std::size_t columnCount, double scrollWidth, double firstColumn) {
    if (columnCount == 1) return std::max(kPreviewWidth, scrollWidth - firstColumn);
    return slotWidth(scrollWidth);
}

FadeFlags fadeFlags(bool animated, std::size_t pathLength, std::size_t oldCount, bool had, bool has) {
    FadeFlags flags;
    flags.animatePreview = pathLength == oldCount ? animated
                                                  : animated && oldCount == pathLength + 1 && has && !had;
    flags.fadeRemovedColumns = pathLength < oldCount ? animated && !has && !had : animated;
    return flags;
}

double emptyAreaWidth(const EmptyAreaChange& change) {
    // No empty area is kept when the active column is restored or a single column is left.
    // Otherwise, a closing preview of 300, 50 of visible empty space and a removed column of 200
    // give 300 + 50 + 2 + 200 = 552.
    if (change.restoreActiveColumn || change.columnsLeft == 1) return 0;
    double d = 0;
    if (change.previewHad && !change.previewHas) d += change.previewWidth;
    if (!change.previewHad && change.previewHas) d -= change.previewWidth;
    d += change.visibleEmptyWidth + 2;
    d += change.removedVisibleWidth - change.addedWidth;
    return std::max(d, 0.0);
}

ColumnFate columnFate(const FolderSystemItem* folder, bool hasRowsAfterReload, bool scanningShownLocation) {
    if (!folder) return ColumnFate::vanished;
    // A folder can still name a parent that no longer holds it, so the parent is asked as well.
    if (const FolderSystemItem* parent = folder->getParent(); parent && !parent->containsObject(folder)) {
        return ColumnFate::vanished;
    }
    if (!hasRowsAfterReload && !scanningShownLocation) return ColumnFate::emptied;
    return ColumnFate::keep;
}

std::optional<double> scrollTarget(const ScrollGeometry& geometry, std::size_t column, ScrollActionType action) {
    if (column >= geometry.columns.size()) return std::nullopt;
    QRectF target;
    double origin = 0;
    switch (action) {
        case ScrollActionType::backwardToParentOfActive:
            target = geometry.columns[column == 0 ? 0 : column - 1];
            origin = target.x();
            break;
        case ScrollActionType::backwardToActive:
            target = geometry.columns[column];
            origin = target.x();
            break;
        case ScrollActionType::forward:
            if (column + 1 == geometry.columns.size() && geometry.previewShowsItems) {
                target = geometry.preview;
            } else {
                target = geometry.columns[column];
                // Aims at the slot to the right of the column. A column from 200 to 400 becomes
                // 400 to 600, and a visible width of 500 gives an origin of 100.
                if (geometry.columns.size() > 1) target.translate(target.width(), 0);
            }
            origin = target.right() - geometry.visible.width();
            break;
    }
    // Containment by edges: a rectangle of no height still counts as in view.
    const QRectF& v = geometry.visible;
    if (target.left() >= v.left() && target.right() <= v.right()) return std::nullopt;
    return origin;
}

FolderSystemItem* restoreTarget(FolderSystemItem* activeItem, FolderSystemItem* root) {
    if (!activeItem) return nullptr;
    if (!root) return activeItem;
    const std::string above = activeItem->fullPath();
    const std::string rootPath = root->fullPath();
    // An active folder that is the root or lies above it would lead out of the shown tree, so the
    // root is taken: active /a with root /a/b gives /a/b.
    if (above == rootPath || isFolderParentPath(above, nullptr, rootPath, nullptr)) return root;
    return activeItem;
}

}  // namespace columns
