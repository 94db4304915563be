/*
 * Draws the sidebar's selection and hover marks itself, under the cells, and moves the selection
 * mark with an animation. selectRowIndexes is the central path: it changes the base table's
 * selection, sends the mark to the new row and tells the selection delegate, after an animated
 * move only once that has ended. isSelectionMoving_ holds off further requests during a move, and
 * moveGeneration_ lets the queued end recognise that another call has already finished it. Layout
 * changes put the mark in place again through the same queue.
 */
#include "sidebar/views/volumes_table_view.h"

#include <QEasingCurve>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "VXCocoaPackage/views/appearance_observer.h"
#include "design_tokens/figma_color.h"

namespace {

QColor tokenColor(FigmaColor token) { return token.color().qColor(); }

// The toolkit's ease-out timing curve.
QEasingCurve easeOut() {
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0, 0), QPointF(0.58, 1), QPointF(1, 1));
    return curve;
}

}  // namespace

VolumesTableView::VolumesTableView(QWidget* parent, MainQueue& queue) : CCTableView(parent), queue_(queue) {
    // The hover mark is in the layer tree from the start; the selection mark joins when first given.
    hoverLayer_.inTree = true;
    // The style's row panel would fill the selected row under the mark.
    QPalette palette = this->palette();
    palette.setBrush(QPalette::Highlight, Qt::transparent);
    palette.setBrush(QPalette::Base, Qt::transparent);
    setPalette(palette);
    // Called for its side effect: it creates the controller and its tracking area, so both exist
    // from the start.
    highlightController();
    appearanceObserver_ = new AppearanceObserver(this);
    appearanceObserver_->setParent(this);
    appearanceObserver_->addApearanceUpdateHandlerFor("selectionMark", [this] { viewDidChangeEffectiveAppearance(); });
}

VolumesTableView::~VolumesTableView() {
    appearanceObserver_->onDeinitParentController();
    stopAnimation();
}

QRectF VolumesTableView::markRect(const QRectF& rowRect) {
    const double height = rowRect.height() - kRowInset.top() - kRowInset.bottom();
    return {rowRect.x() + kRowInset.left(), rowRect.y() + kRowInset.top(),
            rowRect.width() - kRowInset.left() - kRowInset.right(), height > 0 ? height : 0};
}

double VolumesTableView::selectionMoveDuration(int fromRow, int toRow) {
    // Neighbouring rows take 0.15 s, two rows 0.17 s and four rows about 0.204 s; the time
    // approaches but never exceeds 0.35 s however far the move. From no selection (-1) to row 0
    // counts as one row.
    const int distance = std::abs(toRow - fromRow);
    const int n = distance < 2 ? 0 : distance - 1;
    return (1 - std::pow(0.9, n)) * 0.2 + 0.15;
}

TableViewHighlightController& VolumesTableView::highlightController() {
    if (!highlightController_) {
        highlightController_ = std::make_unique<TableViewHighlightController>(this, this);
        highlightController_->updateTrackingArea();
    }
    return *highlightController_;
}

QPointF VolumesTableView::presentedSelectionPosition() const {
    if (animation_ && animation_->state() == QAbstractAnimation::Running) return animation_->currentValue().toPointF();
    return selectionLayer_.position;
}

void VolumesTableView::prepareSelectionLayer() {
    if (selectionLayer_.inTree) return;
    selectionLayer_.fill = Qt::transparent;
    selectionLayer_.border = Qt::transparent;
    selectionLayer_.borderWidth = 1;
    selectionLayer_.inTree = true;
}

void VolumesTableView::giveSelectionColors() {
    selectionLayer_.fill = tokenColor(FigmaColor::varLeftsidebarRowSelect);
    selectionLayer_.border = tokenColor(FigmaColor::varLeftsidebarRowSelectStroke);
    viewport()->update();
}

void VolumesTableView::placeMark(VolumesTableMark& mark, const QRectF& rect) {
    mark.bounds = rect.size();
    mark.position = rect.center();
    viewport()->update();
}

void VolumesTableView::stopAnimation() {
    if (!animation_) return;
    animation_->stop();
    delete animation_;
}

void VolumesTableView::selectRow(int row, bool animated) {
    enableAnimation_ = animated;
    selectRowIndexes({row}, false);
    enableAnimation_ = true;
}

// Tells the delegate nothing. The queued end still passes its generation check unless the caller
// raised moveGeneration_ first, as finishSelectionMove does.
void VolumesTableView::endSelectionMove() {
    if (!isSelectionMoving_) return;
    isSelectionMoving_ = false;
    stopAnimation();
    viewport()->update();
}

void VolumesTableView::selectRowIndexes(const std::vector<int>& rows, bool extend) {
    std::vector<int> valid;
    for (const int row : rows) {
        if (row >= 0 && row < numberOfRows()) valid.push_back(row);
    }
    // Sorted for the binary search and so that front() is the lowest row: in a table of 5 rows,
    // {7, 3, 1} becomes {1, 3}. A request of {7} alone is refused, while an empty one goes on.
    std::sort(valid.begin(), valid.end());
    // Rows the table does not have are refused, as the toolkit refuses them.
    if (!rows.empty() && valid.empty()) return;

    // "The same row again" is the table's own selected row: a request dropped during a move
    // leaves currentSelectedRow on a row that was never selected.
    const int selectedBefore = selectedRow();
    // Keeping the selected row within the new rows counts as no change: with row 3 selected, {1,
    // 3} tells the delegate nothing.
    const bool notify = !(selectedBefore >= 0 && std::binary_search(valid.begin(), valid.end(), selectedBefore));
    currentSelectedRow_ = valid.empty() ? std::nullopt : std::optional<int>(valid.front());
    if (!valid.empty()) {
        prepareSelectionLayer();
        giveSelectionColors();
    }
    if (isSelectionMoving_) return;

    const int oldRow = selectedBefore;
    CCTableView::selectRowIndexes(valid, extend);
    const int newRow = selectedRow();
    if (newRow < 0) return;
    updateHoverLayer();

    const QRectF rect = markRect(rectOfRow(newRow));
    prepareSelectionLayer();
    selectionLayer_.bounds = rect.size();
    if (!enableAnimation_) {
        stopAnimation();
        placeMark(selectionLayer_, rect);
        if (const auto delegate = notify ? selectionDelegate() : nullptr) delegate->onTableViewSelectionChanged(*this);
        return;
    }

    isSelectionMoving_ = true;
    // Read before placeMark moves the layer to the target; read afterwards, the start and end of
    // the animation would be the same point.
    const QPointF from = presentedSelectionPosition();
    stopAnimation();
    placeMark(selectionLayer_, rect);
    const double duration = selectionMoveDuration(oldRow, newRow);
    animation_ = new QVariantAnimation(this);
    animation_->setStartValue(from);
    animation_->setEndValue(rect.center());
    animation_->setDuration(static_cast<int>(std::lround(duration * 1000)));
    animation_->setEasingCurve(easeOut());
    connect(animation_, &QVariantAnimation::valueChanged, viewport(), [this] { viewport()->update(); });
    animation_->start();
    // The end comes from the queue, not from the animation, so it also runs if the animation was
    // stopped meanwhile. The generation ties it to this move, and the QPointer covers a table
    // deleted before the delay is over.
    const int generation = ++moveGeneration_;
    moveNotifies_ = notify;
    queue_.asyncAfter(duration, [table = QPointer<VolumesTableView>(this), notify, generation] {
        // Ended early (a key), or a later move took over and tells its own news.
        if (!table || generation != table->moveGeneration_) return;
        table->isSelectionMoving_ = false;
        table->stopAnimation();
        table->viewport()->update();
        if (const auto delegate = notify ? table->selectionDelegate() : nullptr) {
            delegate->onTableViewSelectionChanged(*table);
        }
    });
}

void VolumesTableView::deselectAll() {
    // kNotFound marks an explicit deselection, so that an appearance change does not give the
    // hidden mark its colours back. The mark stays in the tree, transparent, until the next
    // selection.
    currentSelectedRow_ = kNotFound;
    prepareSelectionLayer();
    selectionLayer_.fill = Qt::transparent;
    selectionLayer_.border = Qt::transparent;
    if (selectionModel()) selectionModel()->clearSelection();
    viewport()->update();
}

void VolumesTableView::viewDidChangeEffectiveAppearance() {
    if (currentSelectedRow_ == kNotFound) return;
    prepareSelectionLayer();
    giveSelectionColors();
}

void VolumesTableView::updateHoverLayer() {
    const int row = highlightController().higlightedRow();
    const auto delegate = tableDelegate();
    // Without a delegate, or an answer from it, the row gets no hover mark, whereas
    // nextSelectableRow takes the same silence as consent.
    const bool selectable = delegate && delegate->tableViewShouldSelectRow(*this, row).value_or(false);
    if (selectable && row >= 0 && row != selectedRow()) {
        hoverLayer_.fill = tokenColor(FigmaColor::varLeftsidebarRowHover);
        placeMark(hoverLayer_, markRect(rectOfRow(row)));
    } else {
        hoverLayer_.fill = Qt::transparent;
        viewport()->update();
    }
}

void VolumesTableView::updateCellSelectionStates() {
    if (!model() || !selectionModel()) return;
    for (int row = 0; row < numberOfRows(); ++row) {
        // Rows whose widget is missing or does not follow selection, such as a section header,
        // give a null cast and are skipped.
        auto* follower = dynamic_cast<RowSelectionFollower*>(indexWidget(model()->index(row, 0, rootIndex())));
        if (follower) follower->setRowSelected(selectionModel()->isRowSelected(row, rootIndex()));
    }
}

void VolumesTableView::highlightedRowDidChange(TableViewHighlightController&, int) { updateHoverLayer(); }

void VolumesTableView::setSelectionModel(QItemSelectionModel* selectionModel) {
    CCTableView::setSelectionModel(selectionModel);
    if (selectionModel) {
        connect(selectionModel, &QItemSelectionModel::selectionChanged, this, [this] { updateCellSelectionStates(); });
    }
}

void VolumesTableView::finishSelectionMove() {
    if (!isSelectionMoving_) return;
    // The pending end finds a newer generation and leaves the telling to this.
    ++moveGeneration_;
    endSelectionMove();
    // moveNotifies_ keeps the ended move's answer, since the queued closure that holds the other
    // copy will now return early.
    if (const auto delegate = moveNotifies_ ? selectionDelegate() : nullptr) delegate->onTableViewSelectionChanged(*this);
}

int VolumesTableView::nextSelectableRow(int from, int step) const {
    const auto delegate = tableDelegate();
    // The walk does not wrap: if the rows beyond are refused or absent, the result is -1 and the
    // caller leaves the selection alone.
    for (int row = from + step; row >= 0 && row < numberOfRows(); row += step) {
        if (!delegate || delegate->tableViewShouldSelectRow(*this, row).value_or(true)) return row;
    }
    return -1;
}

void VolumesTableView::keyPressEvent(QKeyEvent* event) {
    const auto current = listener();
    if (!current) {
        event->accept();
        return;
    }
    // Has to come first: selectRowIndexes drops requests during a move, so a quick second arrow
    // press would otherwise be lost.
    finishSelectionMove();
    if (current->processKeyDownWith(event)) return;
    const bool up = event->key() == Qt::Key_Up;
    // Arrow keys can carry the keypad modifier, which must not count as a held modifier.
    if ((up || event->key() == Qt::Key_Down) && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        event->accept();
        // With no selected or current row this is -1: Down then starts at row 0 and Up finds
        // nothing.
        const int from = selectedRow() >= 0 ? selectedRow() : currentIndex().row();
        if (const int to = nextSelectableRow(from, up ? -1 : 1); to >= 0) selectRowIndexes({to}, false);
        return;
    }
    const int before = currentIndex().row();
    CCTableView::keyPressEvent(event);
    const int after = currentIndex().row();
    if (after == before || after < 0) return;
    const auto delegate = tableDelegate();
    if (!delegate || delegate->tableViewShouldSelectRow(*this, after).value_or(true)) selectRowIndexes({after}, false);
}

bool VolumesTableView::viewportEvent(QEvent* event) {
    if (highlightController().viewportEvent(event, true)) return true;
    return CCTableView::viewportEvent(event);
}

void VolumesTableView::paintMark(QPainter& painter, const VolumesTableMark& mark, QPointF position) const {
    if (!mark.inTree || mark.bounds.isEmpty()) return;
    const QRectF rect(position - QPointF(mark.bounds.width() / 2, mark.bounds.height() / 2), mark.bounds);
    QPainterPath path;
    path.addRoundedRect(rect, kCornerRadius, kCornerRadius);
    painter.fillPath(path, mark.fill);
    if (mark.borderWidth <= 0 || mark.border.alpha() == 0) return;
    // A layer's border lies inside its bounds.
    const double half = mark.borderWidth / 2;
    // A pen is centred on its path, so the path is moved in by half the width: a border of 1 runs
    // 0.5 inside the edge, with the radius reduced to match.
    QPainterPath border;
    border.addRoundedRect(rect.adjusted(half, half, -half, -half), kCornerRadius - half, kCornerRadius - half);
    painter.strokePath(border, QPen(mark.border, mark.borderWidth));
}

void VolumesTableView::paintEvent(QPaintEvent* event) {
    {
        // The block ends this painter before the base class paints on the same viewport, and the
        // marks come out beneath what it draws.
        QPainter painter(viewport());
        painter.setRenderHint(QPainter::Antialiasing);
        // Marks are kept in content coordinates: scrolled down by 40, a mark centred at y 100 is
        // painted at 60.
        painter.translate(0, -verticalOffset());
        paintMark(painter, hoverLayer_, hoverLayer_.position);
        paintMark(painter, selectionLayer_, presentedSelectionPosition());
    }
    CCTableView::paintEvent(event);
}

void VolumesTableView::updateGeometries() {
    CCTableView::updateGeometries();
    // Several layout passes before the queue runs lead to one replacement. The flag is cleared
    // before it, so a layout change during the replacement schedules another.
    if (replaceScheduled_) return;
    replaceScheduled_ = true;
    queue_.async([table = QPointer<VolumesTableView>(this)] {
        if (!table) return;
        table->replaceScheduled_ = false;
        table->replaceSelectionMark();
    });
}

void VolumesTableView::replaceSelectionMark() {
    prepareSelectionLayer();
    // During a move this drops the mark at its final row at once but leaves isSelectionMoving_
    // set, so the queued end still finishes the move and tells the delegate.
    stopAnimation();
    placeMark(selectionLayer_, markRect(rectOfRow(selectedRow())));
    updateHoverLayer();
}
