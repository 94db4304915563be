#pragma once

// VXContextMenuTableView: the one-column table of a context menu's rows. Each row is a row view
// made by the item with the item's cell filling it; rows lie top to bottom without spacing, as
// wide as the table.
//
// - Rows, their heights and views come from one delegate (the window controller), asked afresh at
//   every reloadData(); old rows are hidden at once and deleted on the next turn of the event
//   loop, so a reload from inside a row's own event is safe.
// - A left press on a row that the delegate lets be selected selects it; a cell's own controls
//   take their presses first. selectRow() changes the selection whatever the delegate says; a
//   change, and only a change, reaches the delegate. The selection survives a reload while its
//   row exists.
// - Cells are made by the factories registered under the items' identifiers.
// - Main thread only.

#include <QRectF>
#include <QWidget>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "VXCommonCocoaControls/context_menu/vx_context_menu_model.h"

class VXContextMenuTableView;

class VXContextMenuTableDelegate {
public:
    virtual ~VXContextMenuTableDelegate() = default;
    virtual int numberOfRows() const = 0;
    virtual double heightOfRow(int row) const = 0;
    virtual bool shouldSelectRow(int row) const = 0;
    // The row's cell; none for nothing.
    virtual std::unique_ptr<QWidget> viewForRow(VXContextMenuTableView& table, int row) = 0;
    // The row's row view; none: a plain one.
    virtual std::unique_ptr<QWidget> rowViewForRow(int row) = 0;
    virtual void selectionDidChange(VXContextMenuTableView& table) = 0;
};

class VXContextMenuTableView : public QWidget {
    Q_OBJECT

public:
    explicit VXContextMenuTableView(QWidget* parent = nullptr);

    // Not owned; none: no rows.
    void setDelegate(VXContextMenuTableDelegate* delegate) { delegate_ = delegate; }
    void registerNib(VXContextMenuCellFactory factory, const std::string& identifier);
    // A new cell from the factory of the identifier; none without one.
    std::unique_ptr<QWidget> makeView(const std::string& identifier) const;

    void reloadData();
    int numberOfRows() const { return int(rows_.size()); }
    int selectedRow() const { return selectedRow_; }
    void selectRow(int row);
    void deselectAll() { selectRow(-1); }
    // The row at a point of the table; -1 outside the rows.
    int rowAtPoint(QPointF point) const;
    // In the table's coordinates; empty for a row outside them.
    QRectF rectOfRow(int row) const;
    QWidget* rowView(int row) const;
    QWidget* cellView(int row) const;
    // The height of all rows.
    double rowsHeight() const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Row {
        QWidget* rowView = nullptr;
        QWidget* cell = nullptr;
        double top = 0;
        double height = 0;
    };
    void layoutRows();

    VXContextMenuTableDelegate* delegate_ = nullptr;
    std::map<std::string, VXContextMenuCellFactory> factories_;
    std::vector<Row> rows_;
    int selectedRow_ = -1;
};
