#pragma once

// The item list of the remove-list window: the outline view over the list representation and
// what the list does with its rows.
//
// - Groups keep their open or closed state; every reload of the rows reapplies it.
// - The context menu is built when it opens, for the row under the pointer, which is kept
//   weakly: a row that left the list meanwhile makes its actions do nothing.
// - At most one info popover and one hint window per list: a new one replaces the old.
// - The shared `isProcessing` flag disables the check boxes while the action runs; a change of
//   it repaints the rows, nothing is reconfigured.
// - Main thread only.

#include <QPointer>
#include <QTreeView>

#include <functional>
#include <memory>
#include <vector>

#include "collection/remove_list/info_popover_slot.h"
#include "collection/remove_list/remove_list_context_actions.h"
#include "VXCocoaPackage/tables/row_accessibility_elements.h"

class OperationRowsDelegate;
class OperationsOutlineModel;
class QMenu;
class SimpleObservableBoolean;
class UnremovedFileHintWC;

// The outline view: no disclosure marks (groups open through their own button), the context
// menu's row outlined, and for a screen reader one element per visible part of each visible row,
// named by the rows' accessibility identifiers (rebuilt only while a reader listens).
class ReviewOpearionsOutlineView : public QTreeView {
    Q_OBJECT
public:
    explicit ReviewOpearionsOutlineView(QWidget* parent = nullptr);
    // The row the context menu is open for (an invalid index: none).
    void setContextMenuRow(const QModelIndex& index);
    void setRowsDelegate(OperationRowsDelegate* delegate);

    std::vector<OutlineCellAccessibilityPart> accessibilityPartsAt(const QModelIndex& index) const;
    void refreshAccessibilityChildren();

protected:
    // Space ticks or unticks the current row, as a click on its check box does.
    void keyPressEvent(QKeyEvent* event) override;
    // With the focus, the row the keys act on is outlined (choosing it selects nothing).
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void drawBranches(QPainter*, const QRect&, const QModelIndex&) const override {}
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void scheduleAccessibilityRefresh();

    QPersistentModelIndex contextMenuRow_;
    OperationRowsDelegate* rowsDelegate_ = nullptr;
    OwnedView<QObject> accessibilityElements_;
    bool accessibilityRefreshPending_ = false;
};

class RemoveListOutline : public QObject {
    Q_OBJECT
public:
    RemoveListOutline(std::shared_ptr<OperationsListViewRepresentation> representation,
                      std::shared_ptr<SimpleObservableBoolean> isProcessing, QWidget* parent = nullptr);
    ~RemoveListOutline() override;

    ReviewOpearionsOutlineView* outlineView() const { return view_; }
    OperationsOutlineModel* model() const { return model_; }
    const InfoPopoverSlot& infoPopover() const { return popover_; }
    UnremovedFileHintWC* hint() const { return hint_.get(); }

    // What the list's owner supplies: the preview of a path, and the preferences window.
    std::function<void(const std::string& path)> quickLook;
    std::function<void()> showPreferences;

    // The menu for the row at `pos` (viewport coordinates), kept as the clicked row; empty below
    // the last row. The caller shows it.
    QMenu* contextMenu(QPoint pos);
    void performContextAction(RemoveListContextMenuType action, RemoveListOutlineViewSelectionType selection);
    bool canActOnSelectedRow() const;

    // The representation's rows changed: reload and reapply each group's state.
    void reloadRows();
    void toggleGroup(const QModelIndex& group);
    void setChecked(const QModelIndex& row, bool checked);
    void showInfo(const QModelIndex& row, const QRectF& button);
    void showStatusHint(const QModelIndex& row, const QRectF& button);
    void showRemovalHint(QWidget* relativeTo, const QString& message);

private:
    class Listeners;
    QWidget* anchorAt(QPointer<QWidget>& anchor, const QRectF& rect);
    std::shared_ptr<OperationsListItem> rowFor(RemoveListOutlineViewSelectionType selection) const;

    std::shared_ptr<OperationsListViewRepresentation> representation_;
    std::shared_ptr<SimpleObservableBoolean> isProcessing_;
    std::shared_ptr<Listeners> listeners_;
    ReviewOpearionsOutlineView* view_;
    OperationsOutlineModel* model_;
    OperationRowsDelegate* delegate_;
    QPointer<QMenu> menu_;
    std::weak_ptr<OperationsListItem> clickedRow_;
    InfoPopoverSlot popover_;
    std::unique_ptr<UnremovedFileHintWC> hint_;
    QPointer<QWidget> infoAnchor_;
    QPointer<QWidget> hintAnchor_;
};
