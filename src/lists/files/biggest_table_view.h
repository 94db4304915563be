#pragma once

// The table of a files list: one column of fixed 44-point rows over the whole width, the hover
// fill of the row under the pointer (its controller made on first use), keys to the listener
// first (dropped without one), and the outline of the rows a context menu acts on.
//
// - A pointer move without buttons that the highlight controller takes does not reach the
//   table; a move with a button held does, so rows can still be dragged.
// - The row under a right click is `clickedRow` until the menu's command ran.
// - Main thread only.

#include <QPointer>

#include <functional>

#include "foundation/owned_view.h"
#include "widgets/views/table_view_with_highlight.h"

class BiggestTableView : public TableViewWithHighlight {
    Q_OBJECT

public:
    static constexpr int kRowHeight = 44;

    explicit BiggestTableView(QWidget* parent = nullptr);

    // Whether hovering, a mouse event or painting made the highlight controller yet.
    bool hasHighlightController() const { return hasHighlightController_; }
    int clickedRow() const { return clickedRow_; }
    void setClickedRow(int row) { clickedRow_ = row; }
    void clearHighlightingRow() {
        if (hasHighlightController_) highlightController().resetHighlight();
    }
    // The selected row nearest the current index (Qt's "selectedRow"), -1 for none.
    int selectedRow() const;
    // Every selected row, in ascending order.
    std::vector<int> selectedRows() const;

    // Before the menu shows (the clicked row set) and after its command ran.
    void setContextMenuHandler(std::function<void(const QPoint& global)> handler) { contextMenuHandler_ = std::move(handler); }
    void contextMenuDidClose();
    // Drags start here; the list writes the payload.
    void setDragHandler(std::function<void()> handler) { dragHandler_ = std::move(handler); }

    // The row's background: the selection or the hover fill.
    void drawRowBackground(QPainter& painter, int row, const QRectF& rect, bool selected) const;
    void drawContextMenuHighlightForRow(QPainter& painter, int row, const QRectF& rect) const;

    // Publishes the parts of the visible rows as accessibility children (see
    // outline_cell_accessibility.h); runs by itself after changes while a reader listens.
    void refreshAccessibilityChildren();

protected:
    bool viewportEvent(QEvent* event) override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;

private:
    void scheduleAccessibilityRefresh();

    bool hasHighlightController_ = false;
    OwnedView<QObject> accessibilityElements_;
    bool accessibilityRefreshPending_ = false;
    int clickedRow_ = -1;
    std::function<void(const QPoint&)> contextMenuHandler_;
    std::function<void()> dragHandler_;
};
