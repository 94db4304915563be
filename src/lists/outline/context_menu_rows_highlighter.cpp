/*
 * Draws the outline around rows that a context menu acts on. The drawing method asks the view
 * which neighbours are selected, and the pure geometry method turns that into open or closed
 * lines, so adjoining selected rows read as one box.
 */
#include "lists/outline/context_menu_rows_highlighter.h"

#include <QItemSelectionModel>
#include <QPainter>
#include <QTreeView>

#include "design_tokens/figma_color.h"

std::vector<QPolygonF> TableViewContextMenuRowsHighlighter::contextMenuOutline(const QRectF& rowRect, bool selected,
                                                                                int selectedCount, bool selectedAbove,
                                                                                bool selectedBelow) {
    // The quarter-unit inset keeps the line inside the row: a row from 0 to 20 is outlined from
    // 0.25 to 19.75.
    const QRectF r = rowRect.adjusted(0.25, 0.25, -0.25, -0.25);
    const double left = r.left(), right = r.right(), top = r.top(), bottom = r.bottom();
    const QPolygonF whole({{left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}});
    if (!selected || selectedCount <= 1) return {whole};
    // First row of a block: open below, its sides running to the row's true edge to meet the next
    // row.
    if (selectedBelow && !selectedAbove) {
        return {QPolygonF({{left, bottom + 0.25}, {left, top}, {right, top}, {right, bottom + 0.25}})};
    }
    if (selectedAbove && selectedBelow) {
        return {QPolygonF({{left, bottom + 0.25}, {left, top - 0.25}}),
                QPolygonF({{right, top + 0.25}, {right, bottom - 0.25}})};
    }
    if (selectedAbove) {
        return {QPolygonF({{left, top - 0.25}, {left, bottom}, {right, bottom}, {right, top - 0.25}})};
    }
    // Selected along with others, but with no selected neighbour, so it gets its own box.
    return {whole};
}

void TableViewContextMenuRowsHighlighter::drawContextMenuHighlight(const QModelIndex& row, const QAbstractItemView& view,
                                                                   QPainter& painter, const QRectF& rowRect) {
    const QItemSelectionModel* selection = view.selectionModel();
    // Only a tree view can name the rows above and below; in other views each row gets a closed
    // box.
    const auto* tree = qobject_cast<const QTreeView*>(&view);
    const auto isSelected = [&](const QModelIndex& index) {
        return index.isValid() && selection && selection->isSelected(index);
    };
    const bool above = tree && isSelected(tree->indexAbove(row));
    const bool below = tree && isSelected(tree->indexBelow(row));
    const int count = selection ? int(selection->selectedRows().size()) : 0;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(FigmaColor::varCentalsidebarArrowSelect.color().qColor());
    // A cosmetic pen keeps its width under any painter scaling.
    pen.setCosmetic(true);
    painter.setPen(pen);
    for (const QPolygonF& line : contextMenuOutline(rowRect, isSelected(row), count, above, below)) {
        painter.drawPolyline(line);
    }
    painter.restore();
}
