#pragma once

// The painters of an outline list's rows: no widget per row. The file cell and the group cell are
// item delegates that draw their row's look (outline_cell_look.h) and hit-test their buttons on a
// click; the row view draws the selection and the hover fill behind a row.
//
// - Delegates hand clicks on to their listener (the list) by model index; they never change a
//   row themselves.
// - Geometry is computed once from the look and the cell's rectangle, for painting and for hits
//   alike.
// - Main thread only.

#include <QPointer>
#include <QRectF>
#include <QStyledItemDelegate>

#include <memory>

#include "lists/outline/outline_cell_look.h"

class OutlineListModel;
class TableViewHighlightController;

class OutlineCellViewListener {
public:
    virtual ~OutlineCellViewListener() = default;
    // The check box was pressed: `checked` is its new state.
    virtual void outlineCellDidChangeCheck(const QModelIndex& row, bool checked) = 0;
    virtual void outlineCellDidDoubleClick(const QModelIndex& row) = 0;
    // The info button was pressed; `button` in the view's viewport.
    virtual void outlineCellDidPressInfo(const QModelIndex& row, const QRectF& button) = 0;
};

class OutlineListGroupCellViewListener {
public:
    virtual ~OutlineListGroupCellViewListener() = default;
    virtual void groupCellExpandButtonPressed(const QModelIndex& group) = 0;
};

struct OutlineFileCellGeometry {
    QRectF checkbox;  // also where the info button sits
    QRectF icon;
    QRectF name;
    QRectF size;
};
OutlineFileCellGeometry fileCellGeometry(const OutlineFileCellLook& look, const QRectF& cell);

struct OutlineGroupCellGeometry {
    QRectF expandButton;
    QRectF bullet;
    QRectF name;
    QRectF size;
};
OutlineGroupCellGeometry groupCellGeometry(const OutlineGroupCellLook& look, const QRectF& cell);

class OutlineFileCellView : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit OutlineFileCellView(QObject* parent = nullptr);

    void setListener(const std::weak_ptr<OutlineCellViewListener>& listener) { listener_ = listener; }
    ScanningStateObserverState scanningState() const { return scanningState_; }
    void setScanningState(ScanningStateObserverState state) { scanningState_ = state; }

    // The look of the model's row at `index` (none for an index that is no file row).
    std::optional<OutlineFileCellLook> lookAt(const QModelIndex& index, bool selected) const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

private:
    std::weak_ptr<OutlineCellViewListener> listener_;
    ScanningStateObserverState scanningState_ = ScanningStateObserverState::notScanning;
};

class OutlineListGroupCellView : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit OutlineListGroupCellView(QObject* parent = nullptr);

    void setListener(const std::weak_ptr<OutlineListGroupCellViewListener>& listener) { listener_ = listener; }
    std::optional<OutlineGroupCellLook> lookAt(const QModelIndex& index, bool selected) const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

private:
    std::weak_ptr<OutlineListGroupCellViewListener> listener_;
};

// What stands behind one row: the selection (when the row is selected) and the hover fill of
// the highlight controller's row. Configured anew for every row it paints.
class OutlineListRowView {
public:
    void configure(OutlineRowMode mode, int row, const TableViewHighlightController* highlightController);
    OutlineRowMode mode() const { return mode_; }
    int row() const { return row_; }
    double alpha() const { return rowAlpha(mode_); }

    void drawBackground(QPainter& painter, const QRectF& bounds) const;
    // The selection, then the hover fill.
    void drawSelection(QPainter& painter, const QRectF& bounds, bool emphasized) const;

private:
    OutlineRowMode mode_ = OutlineRowMode::common;
    const TableViewHighlightController* highlightController_ = nullptr;
    int row_ = -1;
};

// The model row of an index of an outline list's model, or none.
OutlineListItemPtr outlineRowAt(const QModelIndex& index);
