#pragma once

// The row under the pointer of a table or outline view, its hover fill, and the list table that
// uses it and lets its owner take key presses first.
//
// - The controller watches the view's viewport: entering and moving over it set the highlighted
//   row to the row under the pointer (-1 over no row or outside the visible part), leaving sets
//   -1. Rows are numbered over the whole view as its delegate counts them (an outline's open
//   children follow their parent). A change redraws the old and the new row (rows that exist
//   only) and tells the delegate; setting the same row again does nothing.
// - drawHighlight fills the sidebar hover colour in a rounded rectangle inset 4.25 points left
//   and right, for the highlighted row only.
// - TableViewWithHighlight drops every key without a listener; with one, the listener's true
//   answer replaces the table's own handling and false keeps it.
// - Main thread only.

#include <QModelIndex>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QTableView>

#include <memory>

class QAbstractItemView;
class QEvent;
class QKeyEvent;
class QPainter;
class TableViewHighlightController;

class TableViewHighlightControllerDelegate {
public:
    virtual ~TableViewHighlightControllerDelegate() = default;
    virtual void highlightedRowDidChange(TableViewHighlightController& controller, int row) = 0;

    // Rows are numbered over the whole view, from its top: an outline counts the open rows
    // above, children after their parent. A flat table's rows are its model's rows; an
    // outline's view answers for its own.
    virtual int highlightRowForIndex(const QModelIndex& index) const { return index.isValid() ? index.row() : -1; }
    virtual QModelIndex highlightIndexForRow(const QAbstractItemView& view, int row) const;
    virtual int highlightRowCount(const QAbstractItemView& view) const;
};

class TableViewHighlightController {
public:
    // Neither is owned: the view owns the controller and is, as a rule, its delegate.
    TableViewHighlightController(QAbstractItemView* tableView, TableViewHighlightControllerDelegate* delegate);

    int higlightedRow() const { return higlightedRow_; }
    void setHiglightedRow(int row);
    // The row under a point of the viewport, -1 outside its visible part or over no row.
    int rowAt(const QPointF& viewportPoint) const;

    // Makes the viewport report moves (the tracking area of the view).
    void updateTrackingArea();
    // The row under the pointer where it is now; nothing without a window.
    void updateHiglightedRow();
    // True when handled (entered and exited always; moved only over the visible part).
    bool mouseEntered(const QPointF& viewportPoint);
    bool mouseExited();
    bool mouseMoved(const QPointF& viewportPoint);
    // Follows the pointer through one of the viewport's events; true when the event is taken.
    // Moves are taken only with takeMoves: a view that still needs them (drags, its own hover)
    // lets them pass.
    bool viewportEvent(QEvent* event, bool takeMoves);
    void drawHighlight(QPainter& painter, int row, const QRectF& rect) const;
    void resetHighlight() { setHiglightedRow(-1); }

    // The fill's rectangle for a row's rectangle.
    static QRectF highlightRect(const QRectF& rowRect);

private:
    void redrawRow(int row) const;

    QPointer<QAbstractItemView> tableView_;
    TableViewHighlightControllerDelegate* delegate_;
    int higlightedRow_ = -1;
};

class HiglightedRowChangesListener {
public:
    virtual ~HiglightedRowChangesListener() = default;
    // True when the listener has handled the key.
    virtual bool processKeyDownWith(QKeyEvent* event) = 0;
    virtual void outlineViewDidChange(int row) = 0;
};

class TableViewWithHighlight : public QTableView, public TableViewHighlightControllerDelegate {
    Q_OBJECT

public:
    explicit TableViewWithHighlight(QWidget* parent = nullptr);
    ~TableViewWithHighlight() override;

    std::shared_ptr<HiglightedRowChangesListener> listener() const { return listener_.lock(); }
    void setListener(const std::shared_ptr<HiglightedRowChangesListener>& listener) { listener_ = listener; }
    int highlightedRow() { return highlightController().higlightedRow(); }
    TableViewHighlightController& highlightController();

    void highlightedRowDidChange(TableViewHighlightController& controller, int row) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    std::weak_ptr<HiglightedRowChangesListener> listener_;
    std::unique_ptr<TableViewHighlightController> controller_;
};
