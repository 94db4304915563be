#pragma once

// A small table base: group-row questions go to its delegate, and a right press on a row that is
// not selected selects that row alone before the table's menu shows; a group row gets no menu.
//
// - Every selection change of the table goes through selectRowIndexes(), as the toolkit's tables
//   route clicks and keys through their one selecting call; Qt's own click selection is off.
// - Rows are the rows of the model's root; a table of one column.
// - Main thread only.

#include <QMenu>
#include <QPointer>
#include <QRect>
#include <QTableView>

#include <memory>
#include <optional>
#include <vector>

class CCTableView;

// Each question answers none where the delegate has no answer of its own.
class CCTableViewDelegate {
public:
    virtual ~CCTableViewDelegate() = default;
    virtual std::optional<bool> tableViewIsGroupRow(const CCTableView& table, int row) const { return std::nullopt; }
    virtual std::optional<bool> tableViewShouldSelectRow(const CCTableView& table, int row) const {
        return std::nullopt;
    }
};

class CCTableView : public QTableView {
    Q_OBJECT

public:
    explicit CCTableView(QWidget* parent = nullptr);

    std::shared_ptr<CCTableViewDelegate> tableDelegate() const { return delegate_.lock(); }
    void setTableDelegate(const std::shared_ptr<CCTableViewDelegate>& delegate) { delegate_ = delegate; }
    QMenu* menu() const { return menu_; }
    // Not owned.
    void setMenu(QMenu* menu) { menu_ = menu; }

    bool isOpaque() const { return false; }
    int numberOfRows() const;
    bool isGroupRow(int row) const;
    // The menu for a press at a point of the viewport (see above); none over a group row.
    QMenu* menuForEvent(QPoint viewportPoint);

    // The selected row: the current row while it is selected, else the last selected one; -1.
    int selectedRow() const;
    // Selects the rows (ascending indexes of the table; others are ignored), adding them to the
    // selection when `extend`, else replacing it.
    virtual void selectRowIndexes(const std::vector<int>& rows, bool extend);

    // A row's rectangle in the table's content (scrolled rows keep theirs); empty for a row the
    // table does not have.
    QRect rectOfRow(int row) const;

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    std::weak_ptr<CCTableViewDelegate> delegate_;
    QPointer<QMenu> menu_;
};
