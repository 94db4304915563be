#pragma once

// The outline around the rows a context menu acts on. A menu opened on a row outside the
// selection frames that row alone; one opened in a multiple selection frames each block of
// consecutive selected rows as one outline, every row drawing its share (the first its sides and
// top, the inner ones their sides, the last its sides and bottom).

#include <QPolygonF>
#include <QRectF>

#include <vector>

class QAbstractItemView;
class QModelIndex;
class QPainter;

class TableViewContextMenuRowsHighlighter {
public:
    // The lines that row draws, in the view's coordinates (y grows downwards: top is the
    // smallest y). A closed rectangle has its first point repeated at the end.
    static std::vector<QPolygonF> contextMenuOutline(const QRectF& rowRect, bool selected, int selectedCount,
                                                     bool selectedAbove, bool selectedBelow);
    // The row's share, in colour 719 with a cosmetic pen, while the view paints.
    static void drawContextMenuHighlight(const QModelIndex& row, const QAbstractItemView& view, QPainter& painter,
                                         const QRectF& rowRect);
};
