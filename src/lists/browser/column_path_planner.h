#pragma once

// The arithmetic of the column browser, apart from its widgets: which folder the last column
// opens for a selection, the folders the columns show, the preview's width, the empty area's
// width after a change of columns, the fade flags, where a reload cuts the columns, where a
// scroll goes and which column a saved active item restores. Pure functions of what they are
// given; the controller applies the answers.

#include <QRectF>

#include <cstddef>
#include <optional>
#include <vector>

#include "scan/tree/folder_system_item.h"

namespace columns {

// The folder the last column must show for the selected items, made in a list whose selected
// rows hold `rowItems` (the items of its file rows, in order) among `rowCount` rows. None for no
// items.
FolderSystemItem* folderToOpen(const std::vector<FileSystemItem*>& items, const std::vector<FileSystemItem*>& rowItems,
                               std::size_t rowCount, const FolderSystemItem* rootItem);

// The folders from the top of `root`'s tree (or the first without a parent) down to `target`.
std::vector<FolderSystemItem*> pathTo(FolderSystemItem* target, FolderSystemItem* root);

inline constexpr double kPreviewWidth = 280;
inline constexpr double kColumnMinWidth = 257;
inline constexpr double kAnimationSeconds = 0.2;

// The preview's width: beside a single column it fills the scroll view but for one column's
// minimum (never narrower than its own minimum); otherwise its fixed width.
struct PreviewWidth {
    bool fills = false;
    double width = kPreviewWidth;
};
PreviewWidth previewWidth(std::size_t columnCount, double scrollWidth);

// Until the user sizes a column, the columns and the preview beside them share the view in
// whole slots, as many of at least a column's minimum as fit, so that no column stands half
// scrolled away at the view's edge, with the preview or without it. The preview's width with
// such slots, the first column `firstColumn` wide: a slot (so it may be a little narrower than
// its own width), or the rest of the view beside a single column.
double slotWidth(double scrollWidth);
double previewSlotWidth(std::size_t columnCount, double scrollWidth, double firstColumn);

// Whether the preview's change is animated, and whether removed columns fade out, for a path of
// `pathLength` folders replacing `oldCount` columns; `had`/`has` whether the preview showed
// items before and after.
struct FadeFlags {
    bool animatePreview = false;
    bool fadeRemovedColumns = false;
};
FadeFlags fadeFlags(bool animated, std::size_t pathLength, std::size_t oldCount, bool had, bool has);

// What the empty area to the right of the preview must absorb so that the columns left of the
// change stay where they are.
struct EmptyAreaChange {
    bool previewHad = false;
    bool previewHas = false;
    double previewWidth = 0;
    // The part of the empty area in view before the change.
    double visibleEmptyWidth = 0;
    // The widths of the columns added, and of those removed that were in view.
    double addedWidth = 0;
    double removedVisibleWidth = 0;
    bool restoreActiveColumn = false;
    std::size_t columnsLeft = 0;
};
double emptyAreaWidth(const EmptyAreaChange& change);

// A column in a reload: kept, its folder gone from the tree (the cut drops it and the rest), or
// emptied (the same, but its folder goes to the preview) unless the shown location is being
// scanned.
enum class ColumnFate { keep, vanished, emptied };
ColumnFate columnFate(const FolderSystemItem* folder, bool hasRowsAfterReload, bool scanningShownLocation);

enum class ScrollActionType { forward = 0, backwardToParentOfActive = 1, backwardToActive = 2 };

struct ScrollGeometry {
    std::vector<QRectF> columns;  // frames in the document, left to right
    QRectF preview;
    bool previewShowsItems = false;
    QRectF visible;  // the part of the document in view
};
// The horizontal origin to scroll to for the column, none when its target is in view (or the
// index is outside the columns).
std::optional<double> scrollTarget(const ScrollGeometry& geometry, std::size_t column, ScrollActionType action);

// The folder a saved active item restores: the root when the item lies at or above it, by path
// components ("/home/a" is not above "/home/ab").
FolderSystemItem* restoreTarget(FolderSystemItem* activeItem, FolderSystemItem* root);

}  // namespace columns
