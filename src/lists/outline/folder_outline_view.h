#pragma once

// The outline view of every outline list: a tree with no decoration of its own. Group rows open
// and close through their cell's button and the arrow keys, never by Qt (no triangles, no
// expansion on double click or by keys it handles itself); the cells' spaces indent.
//
// - Keys go to the listener first; the standard handling runs only when it answers no.
// - The row under the pointer is tracked by the highlight controller in visible-row numbers (an
//   open group's children follow it) and reported to the listener.
// - While ignoreMouseEvents is set, clicks do nothing, a click cannot take the focus and no row
//   is hovered; clearing it hovers the row under a resting pointer at once. A click whose press
//   came before still ends: its release counts where the press was on the rows, as the columns
//   may have moved under a pointer that stayed put (a press that opens a column scrolls them).
// - Wheel gestures that run mainly across go to the enclosing one-axis scroll view, which hands
//   them to the column browser; the others scroll the rows, a row at a time: scrolling by pixels
//   would have the tree ask every row's height at each layout (100,000 rows: 85 ms, not 20).
// - Each row is painted by its row view (selection, hover) and then its cell; the rows of an open
//   context menu get their outline on top.
// - A right click sets the clicked row (-1 over no row) until the menu's command has run; a
//   drag of file rows asks the source for the payload and moves it (Qt::MoveAction).
// - Main thread only.

#include <QMimeData>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QTreeView>

#include <memory>
#include <optional>

#include "foundation/owned_view.h"
#include "lists/outline/outline_cells.h"
#include "widgets/views/table_view_with_highlight.h"

// What the outline view asks of its list beyond the keys and the hovered row.
class FolderOutlineViewSource {
public:
    virtual ~FolderOutlineViewSource() = default;
    // The payload of the dragged rows (in row order); none: no drag.
    virtual std::unique_ptr<QMimeData> writeItems(const QModelIndexList& rows) = 0;
    virtual void draggingSessionWillBegin() = 0;
    virtual void draggingSessionEnded() = 0;
    // A right click; the clicked row is set.
    virtual void outlineViewWantsContextMenu(const QPoint& globalPosition) = 0;
    virtual void outlineViewDidBecomeFirstResponder(Qt::FocusReason reason) = 0;
};

class FolderOutlineView : public QTreeView, public TableViewHighlightControllerDelegate {
    Q_OBJECT

public:
    explicit FolderOutlineView(QWidget* parent = nullptr);
    ~FolderOutlineView() override;

    std::shared_ptr<HiglightedRowChangesListener> listener() const { return listener_.lock(); }
    void setListener(const std::weak_ptr<HiglightedRowChangesListener>& listener) { listener_ = listener; }
    void setSource(const std::weak_ptr<FolderOutlineViewSource>& source) { source_ = source; }
    // Made on first use, kept for the view's life.
    TableViewHighlightController& highlightController();

    bool ignoreMouseEvents() const { return ignoreMouseEvents_; }
    void setIgnoreMouseEvents(bool ignore);
    void stopHighlighting();
    // The row under a resting pointer becomes the hovered one (none while the mouse is ignored).
    void refreshHighlightedRow();

    void setCellViews(OutlineFileCellView* fileCell, OutlineListGroupCellView* groupCell);
    QAbstractItemDelegate* itemDelegateForIndex(const QModelIndex& index) const override;

    // The row a context menu is open on (none: no menu); its outline is painted until cleared.
    void setContextMenuRow(const QModelIndex& row);
    QModelIndex contextMenuRow() const { return contextMenuRow_; }

    // The visible row a context menu was opened on, -1 for none.
    int clickedRow() const { return clickedRow_; }
    void setClickedRow(int row) { clickedRow_ = row; }
    // Clears the clicked row and the menu's outline once the chosen command has run.
    void contextMenuDidClose();

    // The row's number among the visible rows, -1 for none.
    int visibleRow(const QModelIndex& index) const;
    // The index of a visible row, invalid out of range.
    QModelIndex indexForVisibleRow(int row) const;
    int numberOfRows() const;
    // The visible row under a viewport point, -1 over no row.
    int visibleRowAt(const QPointF& viewportPoint) const;
    // The table is the key view: selections are drawn emphasized.
    bool isEmphasized() const;

    void highlightedRowDidChange(TableViewHighlightController& controller, int row) override;
    // The highlight controller counts the visible rows.
    int highlightRowForIndex(const QModelIndex& index) const override { return visibleRow(index); }
    QModelIndex highlightIndexForRow(const QAbstractItemView&, int row) const override { return indexForVisibleRow(row); }
    int highlightRowCount(const QAbstractItemView&) const override { return numberOfRows(); }

    // Publishes the parts of the visible rows as accessibility children (see
    // outline_cell_accessibility.h); runs by itself after changes while a reader listens.
    void refreshAccessibilityChildren();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void focusInEvent(QFocusEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void drawBranches(QPainter*, const QRect&, const QModelIndex&) const override {}
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;

private:
    std::weak_ptr<HiglightedRowChangesListener> listener_;
    std::weak_ptr<FolderOutlineViewSource> source_;
    int clickedRow_ = -1;
    std::unique_ptr<TableViewHighlightController> highlightController_;
    bool ignoreMouseEvents_ = false;
    // The press of the click under way, while the left button is down.
    struct Press {
        QPointF local;
        QPointF global;
    };
    std::optional<Press> press_;
    bool wheelAlongRows_ = true;
    QPointer<OutlineFileCellView> fileCell_;
    QPointer<OutlineListGroupCellView> groupCell_;
    QPersistentModelIndex contextMenuRow_;
    OwnedView<QObject> accessibilityElements_;
    bool accessibilityRefreshPending_ = false;

    void scheduleAccessibilityRefresh();
};
