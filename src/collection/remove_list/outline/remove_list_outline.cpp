/*
 * Shows the remove list in a tree view and carries out what the user does with its rows.
 * RemoveListOutline joins the representation, the model, the view and the delegate that paints the
 * cells; presses in the cells come back to it through Listeners. Handlers that act on an item ask
 * the model for it again and stop when it is gone or is a group. Open and closed groups run in a
 * circle: the view's signals store each change in the model, and reloadRows() reads it back into
 * the view.
 */
#include "collection/remove_list/outline/remove_list_outline.h"

#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>

#include "collection/remove_list/cells/operation_cells.h"
#include "collection/remove_list/operation_row_content.h"
#include "collection/remove_list/operations_outline_model.h"
#include "design_tokens/figma_color.h"
#include "foundation/observable_boolean.h"
#include "foundation/size_texts.h"
#include "localization/ui_accessibility_id.h"
#include "collection/remove_list/hint/unremoved_file_hint_wc.h"
#include "widgets/popovers/message_popover.h"

namespace {

// The info popover of one press, shown beside its button.
class MessageInfoPopover : public InfoPopover {
public:
    // Takes over the controller but only watches the anchor, which belongs to the viewport.
    MessageInfoPopover(std::unique_ptr<MessagePopoverController> controller, QWidget* anchor)
        : controller_(std::move(controller)), anchor_(anchor) {}
    void show() override {
        // The QPointer turns null when the anchor widget is destroyed; then nothing is shown.
        if (anchor_) controller_->showWithRelativeTo(anchor_);
    }
    void close() override { controller_->hideHint(); }

private:
    std::unique_ptr<MessagePopoverController> controller_;
    QPointer<QWidget> anchor_;
};

}  // namespace

ReviewOpearionsOutlineView::ReviewOpearionsOutlineView(QWidget* parent) : QTreeView(parent) {
    setHeaderHidden(true);
    setRootIsDecorated(false);
    // Groups and items both start at the left edge; the cells place their own contents within the
    // full row.
    setIndentation(0);
    setItemsExpandable(false);  // groups open through their own button
    setExpandsOnDoubleClick(false);
    // Groups are 44 high and items 68, so the view must ask for each row's height.
    setUniformRowHeights(false);
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Makes the view emit customContextMenuRequested, which RemoveListOutline answers with its own
    // menu.
    setContextMenuPolicy(Qt::CustomContextMenu);
    setMouseTracking(true);
}

void ReviewOpearionsOutlineView::keyPressEvent(QKeyEvent* event) {
    // Only a bare Space ticks the box; with a modifier, or without a current row, the key goes to
    // QTreeView. Returning after accept() keeps the tree's own handling of Space from running as
    // well.
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier && rowsDelegate_ &&
        currentIndex().isValid()) {
        rowsDelegate_->itemCell()->toggleCheck(currentIndex());
        return event->accept();
    }
    QTreeView::keyPressEvent(event);
}

void ReviewOpearionsOutlineView::focusInEvent(QFocusEvent* event) {
    QTreeView::focusInEvent(event);
    // Gives the keys a row to act on. NoUpdate makes it current without selecting it, so the
    // selected-row actions are not switched on by focus alone. In an empty model index(0, 0) is
    // invalid and no row becomes current.
    if (!currentIndex().isValid() && model() && selectionModel())
        selectionModel()->setCurrentIndex(model()->index(0, 0), QItemSelectionModel::NoUpdate);
    // drawRow() reads hasFocus(), so the outline appears or goes only with a repaint.
    viewport()->update();
}

void ReviewOpearionsOutlineView::focusOutEvent(QFocusEvent* event) {
    QTreeView::focusOutEvent(event);
    viewport()->update();
}

void ReviewOpearionsOutlineView::setContextMenuRow(const QModelIndex& index) {
    // Kept as a persistent index: a model reset makes it invalid, and no outline is then drawn on
    // whichever row takes that place.
    contextMenuRow_ = index;
    viewport()->update();
}

void ReviewOpearionsOutlineView::drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const {
    // The rows draw their own selection; the view adds only the context menu's outline.
    QStyleOptionViewItem plain = option;
    // The option passed in describes the view, not this row's selection, so the flag is added here
    // for the delegate to see.
    if (selectionModel() && selectionModel()->isSelected(index)) plain.state |= QStyle::State_Selected;
    itemDelegateForIndex(index)->paint(painter, plain, index);
    // The context menu's row, and with the focus the row Space acts on, get an outline.
    const bool keysRow = hasFocus() && index == currentIndex();
    // Both reasons share one outline; a row that is current and also has the menu open gets the
    // keyboard's wider pen, 1.5 instead of 0.5.
    if ((contextMenuRow_.isValid() && index == QModelIndex(contextMenuRow_)) || keysRow) {
        QPainterPath path;
        // Insets the row by 24 at the sides and 2 above and below: an item row 600 wide and 68
        // high gets an outline of 552 by 64.
        path.addRoundedRect(QRectF(option.rect).adjusted(24, 2, -24, -2), 12, 12);
        // The same painter goes on to the next rows, so its render hint must be put back.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->strokePath(path, QPen(FigmaColor::varCentalsidebarArrowSelect.color().qColor(), keysRow ? 1.5 : 0.5));
        painter->restore();
    }
}

void ReviewOpearionsOutlineView::setRowsDelegate(OperationRowsDelegate* delegate) {
    // Kept under its own type because the Space key and the accessibility parts need itemCell().
    // setItemDelegate() does not take ownership; the delegate is a child of RemoveListOutline.
    rowsDelegate_ = delegate;
    setItemDelegate(delegate);
}

// Describes the parts of one row in viewport coordinates, from the geometry functions and control
// rules of the cells. A group gives two parts, an item those its state shows; an invalid index or
// a row that is gone gives an empty list.
std::vector<OutlineCellAccessibilityPart> ReviewOpearionsOutlineView::accessibilityPartsAt(const QModelIndex& index) const {
    const auto* outline = qobject_cast<const OperationsOutlineModel*>(model());
    const auto row = outline ? outline->itemAt(index) : nullptr;
    const QRect rect = visualRect(index);
    const QRectF bounds(0, rect.top(), viewport()->width(), rect.height());
    using Id = UIAccessibilityID;
    std::vector<OutlineCellAccessibilityPart> parts;
    // The cast of a null pointer gives null, so a missing row falls through both casts to the
    // empty result.
    if (const auto* group = dynamic_cast<const OperationsGroup*>(row.get())) {
        const OperationsGroupCellGeometry g = operationsGroupCellGeometry(bounds);
        const QString title = QString::fromStdString(group->name());
        parts.push_back({Id::operationsGroupExpandButton, QAccessible::Button, title, g.expandButton});
        parts.push_back({Id::operationsGroupTitleLabel, QAccessible::StaticText, title, g.title});
        return parts;
    }
    const auto* item = dynamic_cast<const OperationDisplayItem*>(row.get());
    if (!item) return parts;
    const OperationItemCellGeometry g = operationItemCellGeometry(bounds);
    const bool processing = rowsDelegate_ && rowsDelegate_->itemCell()->processing();
    // Decides which controls exist from the state, the availability and the processing flag, so a
    // running action can change the parts without any change of the item.
    const OperationCellControls controls = operationCellControls(item->state(), item->availability(), processing);
    const std::string name = item->name(), folder = operationFolderOfPath(item->path());
    const QString shownName = QString::fromUtf8(name.data(), qsizetype(name.size()));
    if (controls.checkboxShown) {
        parts.push_back({Id::operationItemCheckboxButton, QAccessible::CheckBox, shownName, g.checkbox,
                         controls.checkboxEnabled, item->isSelected()});
    }
    // The info button has no rectangle of its own: it is reported in the check box's place.
    if (controls.infoButtonShown) parts.push_back({Id::operationItemInfoButton, QAccessible::Button, shownName, g.checkbox});
    parts.push_back({Id::operationItemIconImage, QAccessible::Graphic, shownName, g.icon});
    parts.push_back({Id::operationItemNameLabel, QAccessible::StaticText, shownName, g.name});
    parts.push_back({Id::operationItemPathLabel, QAccessible::StaticText,
                     QString::fromUtf8(folder.data(), qsizetype(folder.size())), g.path});
    parts.push_back({Id::operationItemSizeLabel, QAccessible::StaticText,
                     QString::fromStdString(FileSize::itemSizeText(static_cast<std::int64_t>(item->size()))), g.size});
    if (controls.statusImage != OperationStatusImage::none) {
        parts.push_back({Id::operationItemStatusButton, QAccessible::Button,
                         QString::fromStdString(operationStatusImageName(controls.statusImage)), g.status});
    }
    return parts;
}

void ReviewOpearionsOutlineView::updateGeometries() {
    QTreeView::updateGeometries();
    // A new layout moves the rows, so the published rectangles have to be worked out again;
    // scrolling does the same below.
    scheduleAccessibilityRefresh();
}

void ReviewOpearionsOutlineView::scrollContentsBy(int dx, int dy) {
    QTreeView::scrollContentsBy(dx, dy);
    scheduleAccessibilityRefresh();
}

void ReviewOpearionsOutlineView::scheduleAccessibilityRefresh() {
    scheduleOutlineRowElementsRefresh(this, accessibilityRefreshPending_, [this] { refreshAccessibilityChildren(); });
}

void ReviewOpearionsOutlineView::refreshAccessibilityChildren() {
    // The rectangle offered to the callback is left unused, since accessibilityPartsAt() finds the
    // row's bounds itself.
    publishOutlineRowElements(*this, accessibilityElements_,
                              [this](const QModelIndex& index, const QRectF&) { return accessibilityPartsAt(index); });
}

// Takes the calls of four listener interfaces in one object and passes them to the list, so
// RemoveListOutline's public interface stays free of them. It keeps no state besides the
// reference.
class RemoveListOutline::Listeners : public OperationsListViewRepresentationListener,
                                     public OperationItemCellViewListener,
                                     public OperationsGroupCellViewListener,
                                     public ObservableBooleanListener {
public:
    explicit Listeners(RemoveListOutline& list) : list_(list) {}
    void representationDidChangeState() override {}
    void representationDidChangeItems() override { list_.reloadRows(); }
    void operationCellDidChangeCheck(const QModelIndex& row, bool checked) override { list_.setChecked(row, checked); }
    void operationCellDidPressInfo(const QModelIndex& row, const QRectF& button) override { list_.showInfo(row, button); }
    void operationCellDidPressStatus(const QModelIndex& row, const QRectF& button) override {
        list_.showStatusHint(row, button);
    }
    void toggleGroup(const QModelIndex& group) override { list_.toggleGroup(group); }
    void observableBooleanValueChanged(const ObservableBoolean&) override { list_.view_->viewport()->update(); }

private:
    RemoveListOutline& list_;
};

// The member initializers run in declaration order: representation_ is filled from the parameter
// before model_ is built from it. Listeners gets *this while the later members do not exist yet,
// which works because its constructor only stores the reference. The view belongs to the parent
// widget; the model and the delegate belong to this object.
RemoveListOutline::RemoveListOutline(std::shared_ptr<OperationsListViewRepresentation> representation,
                                     std::shared_ptr<SimpleObservableBoolean> isProcessing, QWidget* parent)
    : QObject(parent),
      representation_(std::move(representation)),
      isProcessing_(std::move(isProcessing)),
      listeners_(std::make_shared<Listeners>(*this)),
      view_(new ReviewOpearionsOutlineView(parent)),
      model_(new OperationsOutlineModel(representation_, this)),
      delegate_(new OperationRowsDelegate(this)) {
    view_->setModel(model_);
    view_->setRowsDelegate(delegate_);
    delegate_->itemCell()->setListener(listeners_);
    delegate_->itemCell()->setIsProcessing(isProcessing_);
    delegate_->groupCell()->setListener(listeners_);
    if (representation_) representation_->setListener(listeners_);
    if (isProcessing_) isProcessing_->addWithListener(listeners_);
    // Every expand or collapse in the view ends up in the model here, whichever code caused it.
    // When reloadRows() sets a group, this writes back the value just read.
    connect(view_, &QTreeView::expanded, this, [this](const QModelIndex& index) { model_->setGroupExpanded(index, true); });
    connect(view_, &QTreeView::collapsed, this,
            [this](const QModelIndex& index) { model_->setGroupExpanded(index, false); });
    connect(view_, &QWidget::customContextMenuRequested, this, [this](QPoint pos) {
        QMenu* menu = contextMenu(pos);
        // With no entries contextMenu() has set no outline either, so nothing waits for the menu
        // to hide.
        if (!menu->isEmpty()) menu->popup(view_->viewport()->mapToGlobal(pos));
    });
    // Comes after the connections and listeners; a tree view starts with its groups closed, so
    // even the first rows need their state applied.
    reloadRows();
}

RemoveListOutline::~RemoveListOutline() {
    // The flag is shared and can outlive this list, so the listener that refers back here is taken
    // off first.
    if (isProcessing_) isProcessing_->removeWithListener(listeners_.get());
    popover_.dismiss();
}

void RemoveListOutline::reloadRows() {
    model_->reload();
    // The reset made the view forget which rows were open; the indexes come from the model after
    // its reload and are valid here.
    for (const auto& group : model_->groupExpansions()) view_->setExpanded(group.index, group.expanded);
}

void RemoveListOutline::toggleGroup(const QModelIndex& group) {
    // Only the view is told; its expanded or collapsed signal then stores the new state in the
    // model.
    view_->setExpanded(group, !view_->isExpanded(group));
}

void RemoveListOutline::setChecked(const QModelIndex& row, bool checked) {
    // Holding the shared_ptr keeps the item alive through setSelected(), even if that leads to the
    // row leaving the list.
    auto item = std::dynamic_pointer_cast<OperationDisplayItem>(model_->itemAt(row));
    if (!item) return;
    item->setSelected(checked);
    view_->viewport()->update();
}

// Gives a painted button a real widget to place a popover against. The widget is made on first
// use, moved on later ones, and made anew if it was destroyed meanwhile.
QWidget* RemoveListOutline::anchorAt(QPointer<QWidget>& anchor, const QRectF& rect) {
    if (!anchor) {
        anchor = new QWidget(view_->viewport());
        // The anchor lies over the painted button; without this it would take the next click meant
        // for the cell.
        anchor->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    // Rounds outwards so the whole button is covered: x from 40.5 to 56.5 becomes 40 to 57.
    anchor->setGeometry(rect.toAlignedRect());
    anchor->show();
    return anchor;
}

void RemoveListOutline::showInfo(const QModelIndex& row, const QRectF& button) {
    auto item = std::dynamic_pointer_cast<OperationDisplayItem>(model_->itemAt(row));
    if (!item) return;
    // The lambda keeps its own copy of showPreferences, so setting the member later does not
    // affect a popover already made.
    MessagePopoverInfoImpl info(operationInfoMessage(item->availability()), operationInfoButtonTitle(),
                                [show = showPreferences] {
                                    if (show) show();
                                });
    // Rows are counted as the view shows them, groups and items alike.
    int shownRow = -1, rowCount = 0;
    // indexBelow() steps over the items of closed groups. With a first group open on two items and
    // a second one closed, the rows count 0 to 3 and the first item is row 1. A row the view does
    // not show leaves shownRow at -1.
    for (QModelIndex i = model_->index(0, 0); i.isValid(); i = view_->indexBelow(i), ++rowCount) {
        if (i == row) shownRow = rowCount;
    }
    QWidget* anchor = anchorAt(infoAnchor_, button);
    popover_.present(shownRow, rowCount,
                     std::make_shared<MessageInfoPopover>(MessagePopoverController::createPopover(info), anchor));
}

void RemoveListOutline::showStatusHint(const QModelIndex& row, const QRectF& button) {
    auto item = std::dynamic_pointer_cast<OperationDisplayItem>(model_->itemAt(row));
    if (!item) return;
    const auto message = operationStatusHint(item->state());
    // A state without a hint text leaves a hint already shown as it is.
    if (!message) return;
    showRemovalHint(anchorAt(hintAnchor_, button), QString::fromStdString(*message));
}

void RemoveListOutline::showRemovalHint(QWidget* relativeTo, const QString& message) {
    // The old window is closed before the assignment below destroys it.
    if (hint_) hint_->close();
    hint_ = std::make_unique<UnremovedFileHintWC>();
    hint_->show(relativeTo, message);
}

// Finds the row an action is for, or null. The clicked row is the one from the last contextMenu()
// call, if it still exists; the selected row is read from the view at the time of the call.
std::shared_ptr<OperationsListItem> RemoveListOutline::rowFor(RemoveListOutlineViewSelectionType selection) const {
    if (selection == RemoveListOutlineViewSelectionType::clicked) return clickedRow_.lock();
    const QModelIndexList selected = view_->selectionModel() ? view_->selectionModel()->selectedRows() : QModelIndexList{};
    return selected.isEmpty() ? nullptr : model_->itemAt(selected.first());
}

QMenu* RemoveListOutline::contextMenu(QPoint pos) {
    if (!menu_) {
        menu_ = new QMenu(view_);
        // Takes away only the outline. clickedRow_ stays, because an entry's action can fire after
        // the menu has begun to hide.
        connect(menu_, &QMenu::aboutToHide, view_, [view = view_] { view->setContextMenuRow({}); });
    }
    // Deletes the last opening's actions, and their connections with them, so entries do not pile
    // up in the reused menu.
    menu_->clear();
    const QModelIndex index = view_->indexAt(pos);
    auto row = model_->itemAt(index);
    // Set even when there is no row, so a click below the last one also drops the row clicked
    // before.
    clickedRow_ = row;
    const auto entries = removeListContextMenuEntries(row.get());
    view_->setContextMenuRow(entries.empty() ? QModelIndex() : index);
    for (const RemoveListMenuEntry& entry : entries) {
        // Must come before the entry's action is read below, which a separator has no use for.
        if (entry.isSeparator()) {
            menu_->addSeparator();
            continue;
        }
        QAction* action = menu_->addAction(QString::fromStdString(entry.title));
        action->setEnabled(validateRemoveListMenuAction(*entry.action, row.get()));
        // Captures the action's type but not the row: the row is looked up through clickedRow_
        // when the entry is chosen, and may be gone by then.
        connect(action, &QAction::triggered, this, [this, type = *entry.action] {
            performContextAction(type, RemoveListOutlineViewSelectionType::clicked);
        });
    }
    return menu_;
}

void RemoveListOutline::performContextAction(RemoveListContextMenuType action,
                                             RemoveListOutlineViewSelectionType selection) {
    const auto row = rowFor(selection);
    // row is a local strong reference, so the item outlives the action; a row that is gone is
    // passed as null.
    performRemoveListContextAction(action, row.get(), {view_->window(), quickLook});
}

bool RemoveListOutline::canActOnSelectedRow() const {
    // True only if the selected row has an item URL: no selection, or an item already removed,
    // gives false.
    return removeListItemURL(rowFor(RemoveListOutlineViewSelectionType::selected).get()).has_value();
}
