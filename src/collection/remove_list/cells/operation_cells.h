#pragma once

// The painters of the remove list's rows: no widget per row. The item cell draws an item's
// check box or info button, icon, name, folder, size and status mark, and hit-tests its three
// buttons; the group cell draws its expand button and title. The row painters draw the rounded
// backgrounds behind them.
//
// - The controls come from operationCellControls(); `isProcessing` is read at each paint and
//   click, so a change of it needs only a repaint.
// - Names and folders are file-system bytes, shown through the styled-text escape.
// - Clicks go to the listener by model index; the cells never change a row themselves.
// - Main thread only.

#include <QRectF>
#include <QStyledItemDelegate>

#include <memory>

#include "collection/remove_list/operation_row_content.h"

class ObservableBoolean;
class OperationsOutlineModel;

class OperationItemCellViewListener {
public:
    virtual ~OperationItemCellViewListener() = default;
    virtual void operationCellDidChangeCheck(const QModelIndex& row, bool checked) = 0;
    // The buttons' rectangles are in the view's viewport.
    virtual void operationCellDidPressInfo(const QModelIndex& row, const QRectF& button) = 0;
    virtual void operationCellDidPressStatus(const QModelIndex& row, const QRectF& button) = 0;
};

class OperationsGroupCellViewListener {
public:
    virtual ~OperationsGroupCellViewListener() = default;
    virtual void toggleGroup(const QModelIndex& group) = 0;
};

struct OperationItemCellGeometry {
    QRectF background;
    QRectF checkbox;  // also where the info button sits
    QRectF icon;
    QRectF name;
    QRectF path;
    QRectF size;
    QRectF status;
};
OperationItemCellGeometry operationItemCellGeometry(const QRectF& row);

struct OperationsGroupCellGeometry {
    QRectF background;
    QRectF expandButton;
    QRectF title;
};
OperationsGroupCellGeometry operationsGroupCellGeometry(const QRectF& row);

class OperationItemCellView : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit OperationItemCellView(QObject* parent = nullptr);

    void setListener(std::weak_ptr<OperationItemCellViewListener> listener) { listener_ = std::move(listener); }
    void setIsProcessing(std::shared_ptr<ObservableBoolean> processing) { isProcessing_ = std::move(processing); }
    bool processing() const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    // The keyboard's press of the row's check box: as a click on it, when it is shown and enabled.
    bool toggleCheck(const QModelIndex& index);

private:
    std::weak_ptr<OperationItemCellViewListener> listener_;
    std::shared_ptr<ObservableBoolean> isProcessing_;
};

class OperationsGroupCellView : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit OperationsGroupCellView(QObject* parent = nullptr);
    void setListener(std::weak_ptr<OperationsGroupCellViewListener> listener) { listener_ = std::move(listener); }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

private:
    std::weak_ptr<OperationsGroupCellViewListener> listener_;
};

// What the outline view is given: each row painted and clicked by its kind's cell.
class OperationRowsDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit OperationRowsDelegate(QObject* parent = nullptr);
    OperationItemCellView* itemCell() const { return itemCell_; }
    OperationsGroupCellView* groupCell() const { return groupCell_; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

private:
    QStyledItemDelegate* cellFor(const QModelIndex& index) const;
    OperationItemCellView* itemCell_;
    OperationsGroupCellView* groupCell_;
};

// The rounded background of an item row: inset 24 left and right and 2 at both ends, then by
// half the line width.
void drawOperationItemRowBackground(QPainter& painter, const QRectF& bounds, bool selected);
// The tab background of a group row: rounded at its top, square at its foot.
void drawOperationsGroupRowBackground(QPainter& painter, const QRectF& bounds, bool selected);
