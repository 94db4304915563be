/*
 * Numbers the tree's rows as they are seen on screen and builds hover, the clicked row, drags and
 * painting on those numbers. Pointer events pass through viewportEvent to the highlight
 * controller, for which this view supplies the row numbering; a change of hover comes back through
 * highlightedRowDidChange, which repaints and tells the listener. Listener and source are held
 * weakly, so each use locks them first and does without them once they are gone. One flag,
 * ignoreMouseEvents_, gates the press, menu and hover paths. For a menu the order is fixed:
 * clicked row, outline, then the source, with contextMenuDidClose clearing both afterwards.
 */
#include "lists/outline/folder_outline_view.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QDrag>
#include <QEnterEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <utility>

#include "VXCocoaPackage/drawing/custom_scroller.h"
#include "lists/outline/context_menu_rows_highlighter.h"
#include "lists/outline/outline_cell_accessibility.h"
#include "lists/rows/outline_list_model.h"
#include "widgets/views/compined_scroll_view.h"

FolderOutlineView::FolderOutlineView(QWidget* parent) : QTreeView(parent) {
    setHeaderHidden(true);
    header()->setStretchLastSection(true);
    setRootIsDecorated(false);
    setIndentation(0);
    setItemsExpandable(false);  // groups open only through their button and the list's keys
    setExpandsOnDoubleClick(false);
    // Rows are 26 or 32 high (see outlineRowHeight), so the tree must not take the first row's
    // height for all of them.
    setUniformRowHeights(false);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The lists' thin scroller, not the style's bar.
    setVerticalScrollBar(new ListCustomScroller(Qt::Vertical));
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    // Neither the view nor its viewport fills a background, so whatever lies behind shows wherever
    // the rows paint nothing.
    setAttribute(Qt::WA_TranslucentBackground);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    setFocusPolicy(Qt::StrongFocus);
    // Made now, not at the first hover: visibleRowAt and drawRow are const and use the pointer as
    // it stands, so without a controller the first would answer -1 everywhere.
    highlightController();
}

FolderOutlineView::~FolderOutlineView() = default;

TableViewHighlightController& FolderOutlineView::highlightController() {
    if (!highlightController_) {
        // Stored before updateTrackingArea runs, so a call back into this method would find the
        // controller instead of making a second one.
        highlightController_ = std::make_unique<TableViewHighlightController>(this, this);
        highlightController_->updateTrackingArea();
    }
    return *highlightController_;
}

void FolderOutlineView::setIgnoreMouseEvents(bool ignore) {
    // Must change before the hover calls below, since refreshHighlightedRow returns early while
    // the flag is still set. press_ is left alone, so a click already begun keeps its release.
    ignoreMouseEvents_ = ignore;
    // A click must not make the view first responder while the mouse is ignored.
    setFocusPolicy(ignore ? Qt::TabFocus : Qt::StrongFocus);
    if (ignore) {
        stopHighlighting();
    } else {
        refreshHighlightedRow();
    }
}

void FolderOutlineView::refreshHighlightedRow() {
    if (ignoreMouseEvents_ || !isVisible()) return;
    // A resting pointer sends no move event, so its position is asked for. Over no row
    // visibleRowAt gives -1, which leaves nothing hovered.
    highlightController().setHiglightedRow(visibleRowAt(viewport()->mapFromGlobal(QCursor::pos())));
}

void FolderOutlineView::stopHighlighting() { highlightController().resetHighlight(); }

void FolderOutlineView::setCellViews(OutlineFileCellView* fileCell, OutlineListGroupCellView* groupCell) {
    fileCell_ = fileCell;
    groupCell_ = groupCell;
    // The view does not own the cells: QPointers hold them and read as null once a cell is
    // destroyed. The file cell is also the tree's general delegate, for callers that do not ask by
    // index.
    setItemDelegate(fileCell);
}

QAbstractItemDelegate* FolderOutlineView::itemDelegateForIndex(const QModelIndex& index) const {
    // Groups are tested first; a group without a group cell falls through to the file cell, and
    // with neither set the tree's own choice applies.
    if (groupCell_ && index.data(OutlineListModel::IsGroupRole).toBool()) return groupCell_;
    if (fileCell_) return fileCell_;
    return QTreeView::itemDelegateForIndex(index);
}

void FolderOutlineView::setContextMenuRow(const QModelIndex& row) {
    // Kept as a persistent index, so it follows its row when others are inserted or removed above,
    // and turns invalid when the row itself goes. The whole viewport repaints because the outline
    // may run over many selected rows.
    contextMenuRow_ = row;
    viewport()->update();
}

int FolderOutlineView::visibleRow(const QModelIndex& index) const {
    if (!index.isValid() || !model()) return -1;
    const QModelIndex parent = index.parent();
    // A child counts on from its parent: the second child (row 1) of an open group at 30 is 30 + 1
    // + 1 = 32. Under a closed group it is not visible, hence -1.
    if (parent.isValid()) return isExpanded(parent) ? visibleRow(parent) + 1 + index.row() : -1;
    // Groups stand after the file rows, so only open groups right above a row push it down.
    int row = index.row();
    // Walks up only while the rows above have children, so a file row in a long list costs one
    // step instead of a full count. With groups at 30 and 31, and 30 open with two children, row
    // 31 becomes 33.
    for (int above = index.row() - 1; above >= 0; --above) {
        const QModelIndex sibling = model()->index(above, 0);
        if (!model()->hasChildren(sibling)) break;
        if (isExpanded(sibling)) row += model()->rowCount(sibling);
    }
    return row;
}

// The inverse of visibleRow, and the two must stay in step. Both this method and numberOfRows
// count two levels, top rows and their children.
QModelIndex FolderOutlineView::indexForVisibleRow(int row) const {
    if (!model() || row < 0) return {};
    int at = 0;
    for (int top = 0; top < model()->rowCount(); ++top) {
        const QModelIndex index = model()->index(top, 0);
        // The increment leaves at on the number of this row's first child, should it be open.
        // Looking for 32 with an open group of two at 30: at becomes 31, 32 < 31 + 2 holds, and
        // the answer is child 32 - 31 = 1.
        if (at++ == row) return index;
        if (!isExpanded(index)) continue;
        const int children = model()->rowCount(index);
        if (row < at + children) return model()->index(row - at, 0, index);
        at += children;
    }
    return {};
}

int FolderOutlineView::numberOfRows() const {
    if (!model()) return 0;
    int rows = 0;
    for (int top = 0; top < model()->rowCount(); ++top) {
        const QModelIndex index = model()->index(top, 0);
        // 31 top rows with one open group of two children make 33, so the last valid visible row
        // is 32.
        rows += 1 + (isExpanded(index) ? model()->rowCount(index) : 0);
    }
    return rows;
}

int FolderOutlineView::visibleRowAt(const QPointF& viewportPoint) const {
    return highlightController_ ? highlightController_->rowAt(viewportPoint) : -1;
}

bool FolderOutlineView::isEmphasized() const { return hasFocus(); }

void FolderOutlineView::highlightedRowDidChange(TableViewHighlightController&, int row) {
    // Only the new row is passed in, but the row that lost the hover must be redrawn as well, so
    // the whole viewport is updated.
    viewport()->update();
    if (const auto current = listener()) current->outlineViewDidChange(row);
}

// Locking the listener into a local keeps it alive until it has handled the key. For the Down case
// below the keypad modifier is masked out because arrow keys can carry it; with Shift or another
// modifier the key goes on to the tree.
void FolderOutlineView::keyPressEvent(QKeyEvent* event) {
    if (const auto current = listener(); current && current->processKeyDownWith(event)) return;
    // With nothing selected the first Down selects the first row: Qt would step on from the
    // current row, which a list keeps without showing it.
    if (event->key() == Qt::Key_Down && !(event->modifiers() & ~Qt::KeypadModifier) && selectionModel() &&
        !selectionModel()->hasSelection()) {
        // An empty list has no row 0, and the key falls through to the tree.
        if (const QModelIndex first = indexForVisibleRow(0); first.isValid()) {
            setCurrentIndex(first);
            scrollTo(first);
            return event->accept();
        }
    }
    QTreeView::keyPressEvent(event);
}

void FolderOutlineView::contextMenuEvent(QContextMenuEvent* event) {
    // Accepted before the checks, so a click that opens no menu here does not travel on to a
    // parent widget.
    event->accept();
    const auto source = source_.lock();
    if (!source || ignoreMouseEvents_) return;
    const bool byMouse = event->reason() == QContextMenuEvent::Mouse;
    // A menu opened from the keyboard points at no row: -1 gives an invalid index below, and so no
    // outline.
    clickedRow_ = byMouse ? visibleRowAt(event->pos()) : -1;
    setContextMenuRow(indexForVisibleRow(clickedRow_));
    // Called last, because clickedRow() must already answer when the source builds its menu.
    source->outlineViewWantsContextMenu(event->globalPos());
}

// The timer has the view as its context, so nothing runs if the view is destroyed before the event
// loop gets to it.
void FolderOutlineView::contextMenuDidClose() {
    // A menu's command runs after the menu hid: the clicked row must still be there for it.
    QTimer::singleShot(0, this, [this] {
        clickedRow_ = -1;
        setContextMenuRow({});
    });
}

void FolderOutlineView::startDrag(Qt::DropActions) {
    const auto source = source_.lock();
    if (!source || !selectionModel()) return;
    QModelIndexList rows = selectionModel()->selectedRows();
    // The selection model lists rows without regard to their place on screen, while writeItems is
    // promised row order: rows picked as 5, 2, 31 go out as 2, 5, 31.
    std::sort(rows.begin(), rows.end(),
              [this](const QModelIndex& a, const QModelIndex& b) { return visibleRow(a) < visibleRow(b); });
    std::unique_ptr<QMimeData> payload = source->writeItems(rows);
    // Returning before draggingSessionWillBegin keeps begin and end paired: a refused drag reports
    // neither.
    if (!payload) return;
    source->draggingSessionWillBegin();
    auto* drag = new QDrag(this);
    // The drag takes ownership of the payload, hence the release.
    drag->setMimeData(payload.release());
    // Blocks until the drop or cancel while events keep running. The locked source stays alive
    // through it, so the end call below reaches the same object as the begin call.
    drag->exec(Qt::MoveAction, Qt::MoveAction);
    source->draggingSessionEnded();
}

void FolderOutlineView::focusInEvent(QFocusEvent* event) {
    QTreeView::focusInEvent(event);
    if (const auto source = source_.lock()) source->outlineViewDidBecomeFirstResponder(event->reason());
}

bool FolderOutlineView::viewportEvent(QEvent* event) {
    switch (event->type()) {
        // Enter counts as well as the moves: passing it on while the mouse is ignored could bring
        // back the hover that setIgnoreMouseEvents cleared.
        case QEvent::Enter:
        case QEvent::Leave:
        case QEvent::MouseMove:
            // The tree still hears the moves (drags, its own hover).
            if (!ignoreMouseEvents_) highlightController().viewportEvent(event, false);
            break;
        default: break;
    }
    return QTreeView::viewportEvent(event);
}

void FolderOutlineView::mousePressEvent(QMouseEvent* event) {
    // A right click opens the menu on its row and leaves the selection as it is.
    if (ignoreMouseEvents_ || event->button() == Qt::RightButton) return event->accept();
    // Recorded only past the check above, so a press made while the mouse is ignored leaves
    // nothing for its release to finish.
    if (event->button() == Qt::LeftButton) press_ = Press{event->position(), event->globalPosition()};
    QTreeView::mousePressEvent(event);
}

void FolderOutlineView::mouseReleaseEvent(QMouseEvent* event) {
    // Taking the press out makes it serve one release only; the release of another button leaves
    // it in place.
    const std::optional<Press> press = event->button() == Qt::LeftButton ? std::exchange(press_, std::nullopt) : std::nullopt;
    if (!press) {
        if (ignoreMouseEvents_) return event->accept();
        return QTreeView::mouseReleaseEvent(event);
    }
    // Measured in global coordinates, because the view itself may have moved under a still
    // pointer, which would change the local position. A shift of (3, 4) counts as 7, still a click
    // when the start distance is 10.
    const QPointF moved = event->globalPosition() - press->global;
    if (moved.manhattanLength() >= QApplication::startDragDistance()) return QTreeView::mouseReleaseEvent(event);
    // The pointer stayed where it was pressed: the click ends on what it pressed.
    QMouseEvent atPress(event->type(), press->local, QPointF(viewport()->mapTo(window(), press->local.toPoint())), event->globalPosition(),
                        event->button(), event->buttons(), event->modifiers(), event->pointingDevice());
    // The constructor takes no timestamp, so it is carried over by hand.
    atPress.setTimestamp(event->timestamp());
    QTreeView::mouseReleaseEvent(&atPress);
    // Qt looks at the original event to decide whether to offer it to the parent, so the copy's
    // answer is handed back.
    event->setAccepted(atPress.isAccepted());
}

void FolderOutlineView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (ignoreMouseEvents_) return event->accept();
    QTreeView::mouseDoubleClickEvent(event);
}

void FolderOutlineView::wheelEvent(QWheelEvent* event) {
    const Qt::ScrollPhase phase = event->phase();
    // The direction is settled when a gesture begins and kept for its later updates, so a swipe
    // that drifts does not switch targets midway. A plain wheel has no phases and decides at each
    // event.
    if (phase == Qt::ScrollBegin || phase == Qt::NoScrollPhase) {
        const QPointF delta = event->pixelDelta().isNull() ? QPointF(event->angleDelta()) : QPointF(event->pixelDelta());
        // A delta of (-40, 5) gives 5 > 40, false, and goes across; (0, -120) scrolls the rows.
        wheelAlongRows_ = std::abs(delta.y()) > std::abs(delta.x());
    }
    event->accept();
    if (wheelAlongRows_) {
        QTreeView::wheelEvent(event);
        // The tree may have ignored the event, for example at the end of its range; accepting
        // again stops it from scrolling an outer view.
        event->accept();
        return;
    }
    for (QWidget* ancestor = parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        auto* scroll = qobject_cast<VXCompinedScrollView*>(ancestor);
        if (!scroll) continue;
        const QPointF at = scroll->viewport()->mapFromGlobal(event->globalPosition());
        // The position is remapped to the receiver's viewport, the rest is copied. sendEvent
        // returns after delivery, so an event on the stack is enough.
        QWheelEvent copy(at, event->globalPosition(), event->pixelDelta(), event->angleDelta(), event->buttons(),
                         event->modifiers(), event->phase(), event->inverted(), event->source(), event->pointingDevice());
        QCoreApplication::sendEvent(scroll->viewport(), &copy);
        return;
    }
}

void FolderOutlineView::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    // Spans the viewport's full width whatever rectangle the tree gives, so selection, cell and
    // menu outline share the same edges.
    const QRectF bounds(0, option.rect.top(), viewport()->width(), option.rect.height());
    const bool selected = selectionModel() && selectionModel()->isSelected(index);
    // A new row view for each paint, so no state of one row can carry over to the next.
    OutlineListRowView rowView;
    rowView.configure(OutlineRowMode::common, visibleRow(index), highlightController_.get());
    painter->save();
    painter->setOpacity(rowView.alpha());
    if (selected) {
        rowView.drawSelection(*painter, bounds, isEmphasized());
    } else {
        rowView.drawBackground(*painter, bounds);
    }
    QStyleOptionViewItem cell = option;
    cell.rect = bounds.toRect();
    cell.state.setFlag(QStyle::State_Selected, selected);
    if (QAbstractItemDelegate* delegate = itemDelegateForIndex(index)) delegate->paint(painter, cell, index);
    if (contextMenuRow_.isValid()) {
        // With rows 2 to 4 selected, a menu on row 3 lets all three pass the test below; a menu on
        // row 7 lets only row 7 pass.
        const bool menuInSelection = selectionModel() && selectionModel()->isSelected(contextMenuRow_);
        if (index == contextMenuRow_ || (menuInSelection && selected)) {
            TableViewContextMenuRowsHighlighter::drawContextMenuHighlight(index, *this, *painter, bounds);
        }
    }
    painter->restore();
}

// The published elements carry the rows' rectangles, so a new layout makes them out of date, as
// does the scrolling below.
void FolderOutlineView::updateGeometries() {
    QTreeView::updateGeometries();
    scheduleAccessibilityRefresh();
}

void FolderOutlineView::scrollContentsBy(int dx, int dy) {
    QTreeView::scrollContentsBy(dx, dy);
    scheduleAccessibilityRefresh();
}

void FolderOutlineView::scheduleAccessibilityRefresh() {
    scheduleOutlineRowElementsRefresh(this, accessibilityRefreshPending_, [this] { refreshAccessibilityChildren(); });
}

void FolderOutlineView::refreshAccessibilityChildren() {
    publishOutlineRowElements(*this, accessibilityElements_, [this](const QModelIndex& index, const QRectF& bounds) {
        const bool selected = selectionModel() && selectionModel()->isSelected(index);
        std::vector<OutlineCellAccessibilityPart> parts;
        // The extra null test matters: with no delegate and no group cell, both sides of the
        // comparison would be null and equal. A row painted by another delegate, or one without a
        // look, publishes no parts.
        if (QAbstractItemDelegate* delegate = itemDelegateForIndex(index); delegate == groupCell_ && groupCell_) {
            if (const auto look = groupCell_->lookAt(index, selected)) parts = accessibilityParts(*look, groupCellGeometry(*look, bounds));
        } else if (delegate == fileCell_ && fileCell_) {
            if (const auto look = fileCell_->lookAt(index, selected)) parts = accessibilityParts(*look, fileCellGeometry(*look, bounds));
        }
        return parts;
    });
}
