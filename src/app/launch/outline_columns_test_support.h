#pragma once

// For launch tests that click in the column browser: its outlines as they stand on screen and the
// places of a row's parts, as the row's cell draws them.

#include <QAbstractItemView>
#include <QPoint>
#include <QWidget>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "lists/outline/outline_cells.h"
#include "testsupport/window_events.h"

namespace launchtest {

// The browser's outlines in `window`, left to right.
inline std::vector<QAbstractItemView*> outlineColumns(QWidget* window) {
    std::vector<QAbstractItemView*> views;
    for (QWidget* w : testsupport::findControls(window, "outlineList.outline.table"))
        views.push_back(qobject_cast<QAbstractItemView*>(w));
    std::sort(views.begin(), views.end(),
              [](QWidget* a, QWidget* b) { return a->mapToGlobal(QPoint()).x() < b->mapToGlobal(QPoint()).x(); });
    return views;
}

inline QModelIndex outlineRow(QAbstractItemView* view, int r) { return view->model()->index(r, 0); }

// How the row's file cell draws it; none for a row without one.
inline std::optional<OutlineFileCellLook> outlineRowLook(QAbstractItemView* view, int r) {
    auto* cell = qobject_cast<OutlineFileCellView*>(view->itemDelegateForIndex(outlineRow(view, r)));
    return cell ? cell->lookAt(outlineRow(view, r), false) : std::nullopt;
}

// The row's check box, in the view's viewport.
inline QRectF outlineCheckbox(QAbstractItemView* view, int r) {
    return fileCellGeometry(*outlineRowLook(view, r), view->visualRect(outlineRow(view, r))).checkbox;
}

// The row of the item named `name`; -1 when the view has none.
inline int outlineRowNamed(QAbstractItemView* view, const std::string& name) {
    for (int r = 0; r < view->model()->rowCount(); ++r) {
        if (const OutlineListItemPtr item = outlineRowAt(outlineRow(view, r)); item && item->name() == name) return r;
    }
    return -1;
}

}  // namespace launchtest
