/*
 * Shows a folder path as a row of list columns in a horizontal scroll view, followed by a preview
 * pane and an empty area that keeps the columns from jumping when the path gets shorter. A
 * selection in a column arrives through Relay at columnSelectionDidChange, which has showPath
 * match the columns to the new path, scrolls, and then lets activeColumnDidChange save the state
 * and drill the diagram. The diagram answers through setWithRoot, and the flags isChangingRoot_
 * and drilling_ tell such answers from moves made elsewhere. Widths and targets come from the
 * planner; layoutDocument places the views by hand and has to run after a change of widths or
 * columns.
 */
#include "lists/browser/outline_columns_controller.h"

#include <QGraphicsOpacityEffect>
#include <QPropertyAnimation>
#include <QResizeEvent>
#include <QScrollBar>
#include <QVariantAnimation>

#include <algorithm>

#include "VXCocoaPackage/drawing/custom_scroller.h"
#include "foundation/observable_boolean.h"
#include "lists/outline/folder_outline_view.h"
#include "scan/locations/scanning_info_observer.h"
#include "scan/tree/folder_system_item.h"
#include "scan/tree/special_system_item.h"
#include "widgets/views/compined_scroll_view.h"
#include "widgets/views/path_controls.h"

using columns::ScrollActionType;

namespace {

// 0.2 s gives 200 ms, shared by the fades and the scroll.
constexpr int kAnimationMs = int(columns::kAnimationSeconds * 1000);

// The pointers are borrowed and hold only as long as the list they were taken from.
std::vector<FileSystemItem*> raw(const OutlineColumnsController::Items& items) {
    std::vector<FileSystemItem*> out;
    out.reserve(items.size());
    for (const auto& item : items) out.push_back(item.get());
    return out;
}

// The size-tree items of the file rows, in their order.
OutlineColumnsController::Items rowItems(const OutlineListItems& rows) {
    // Group rows and rows without an item are skipped, so the result can be shorter than the rows.
    // showPath passes the row count along for that reason: one group row gives 0 items among 1
    // row.
    OutlineColumnsController::Items items;
    for (const auto& row : rows) {
        if (const auto file = std::dynamic_pointer_cast<OutlineListFileItem>(row); file && file->systemItem()) {
            items.push_back(file->systemItem());
        }
    }
    return items;
}

// Null for a null item as well as for one that is no folder, so callers test only the result.
FolderSystemItem* asFolder(FileSystemItem* item) { return dynamic_cast<FolderSystemItem*>(item); }

std::optional<std::string> pathOf(const ItemRef<FolderSystemItem>& folder) {
    return folder ? std::optional<std::string>(folder->fullPath()) : std::nullopt;
}

// The scroll view's viewport reports its resizes so that the document follows its height.
class ViewportWatcher : public QObject {
public:
    ViewportWatcher(QObject* parent, std::function<void()> onResize) : QObject(parent), onResize_(std::move(onResize)) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The callback runs before the viewport handles the event, but the widget already has its
        // new size by then. Passing the event on to the base class leaves it unconsumed.
        if (event->type() == QEvent::Resize) onResize_();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> onResize_;
};

void animateScroll(QScrollBar* bar, int to, std::function<void()> done) {
    // One scroll per bar, found by its object name. A scroll stopped before its end emits no
    // finished signal, so its done is dropped and the one that replaces it reports instead.
    if (auto* running = bar->findChild<QVariantAnimation*>("columnsScroll")) {
        running->stop();
        // Deleted at once, although stopping already schedules a deletion: until that ran, the old
        // animation would still be found under the name the new one takes.
        delete running;
    }
    auto* animation = new QVariantAnimation(bar);
    animation->setObjectName("columnsScroll");
    animation->setDuration(kAnimationMs);
    animation->setStartValue(bar->value());
    animation->setEndValue(to);
    QObject::connect(animation, &QVariantAnimation::valueChanged, bar,
                     [bar](const QVariant& value) { bar->setValue(value.toInt()); });
    QObject::connect(animation, &QVariantAnimation::finished, bar, [done = std::move(done)] {
        if (done) done();
    });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

// Null without an effect, which is the state of a column that is neither fading nor waiting to
// fade in.
QGraphicsOpacityEffect* fadeOf(QWidget* view) { return qobject_cast<QGraphicsOpacityEffect*>(view->graphicsEffect()); }

}  // namespace

// The columns hold their listener weakly and shared; the controller lives in a unique_ptr.
class OutlineColumnsController::Relay : public OutlineListControllerListener {
public:
    explicit Relay(OutlineColumnsController& owner) : owner_(owner) {}
    void outlineListControllerDidSelectItems(OutlineListConrtoller& list, const OutlineListItems& rows) override {
        owner_.columnSelectionDidChange(list, rows, true);
    }
    void outlineListControllerWantsToOpenFolder(OutlineListConrtoller&,
                                               const std::shared_ptr<OutlineListFileItem>& row) override {
        if (owner_.goToFolderHandler_ && row && row->systemItem()) {
            owner_.goToFolderHandler_->goToFolderWithPath(row->systemItem()->fullPath(), false);
        }
    }
    void separatorDidStartResize() override {
        // From the first drag on, fitColumnsToView leaves the widths alone and previewWidthFor
        // goes back to the preview's fixed rules, so the user's widths last.
        owner_.columnsSizedByUser_ = true;
        if (owner_.radialController_) owner_.radialController_->hideSelectionDuringLiveResize();
        // While the separator is dragged, the mouse passes over the lists; ignoring it keeps them
        // from reacting. The end of the drag turns this off again.
        owner_.setColumnsIgnoreMouseEvents(true);
    }
    void separatorDidEndResize() override {
        if (owner_.radialController_) owner_.radialController_->showSelectionAfterLiveResize();
        owner_.setColumnsIgnoreMouseEvents(false);
    }

private:
    OutlineColumnsController& owner_;
};

OutlineColumnsController::OutlineColumnsController(const PreviewPaneFactory& makePreview)
    : OutlineColumnsController(makePreview, Options()) {}

OutlineColumnsController::OutlineColumnsController(const PreviewPaneFactory& makePreview, Options options)
    : options_(std::move(options)), relay_(std::make_shared<Relay>(*this)) {
    // The defaults must be in place before the first column is made just below.
    if (!options_.makeColumn) options_.makeColumn = [] { return OutlineListConrtoller::create(); };
    if (!options_.scroll) options_.scroll = animateScroll;
    // The first column is held apart from columns_ and outlives its emptying: showPath puts this
    // same list back as column 0.
    rootVC_ = options_.makeColumn();
    previewVC_ = makePreview();

    scrollView_ = new VXCompinedScrollView;
    scrollView_->setScrollDirection(VXCompinedScrollView::ScrollDirection::horizontal);
    scrollView_->setObjectName("outlineColumns.scroll.scrollView");
    scrollView_->setFrameShape(QFrame::NoFrame);
    // The content view's list background shows through.
    scrollView_->viewport()->setAutoFillBackground(false);
    scrollView_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollView_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scrollView_->setHorizontalScrollBar(new ListCustomScroller(Qt::Horizontal));
    installDocumentView();
    // Widths first, then positions, since layoutDocument lines the columns up by the widths they
    // have.
    scrollView_->viewport()->installEventFilter(new ViewportWatcher(scrollView_, [this] {
        fitColumnsToView();
        layoutDocument();
    }));

    // The preview stays hidden until layoutDocument finds that it has items.
    previewVC_->view()->setParent(document_);
    previewVC_->view()->hide();
    emptyArea_ = new QWidget(document_);
    emptyArea_->setObjectName("outlineColumns.emptyArea");
    columns_.push_back(rootVC_);
    addColumn(rootVC_);
}

OutlineColumnsController::~OutlineColumnsController() {
    *alive_ = false;
    if (listProxyController_) listProxyController_->removeListener(this);
    // The listeners go before the views are taken out, so nothing done to the lists below is
    // reported back here.
    for (const auto& column : columns_) column->setListener(nullptr);
    // Handled apart from the loop, because columns_ is empty after removeAllColumns or a reload
    // that cut at the first column.
    if (rootVC_) rootVC_->setListener(nullptr);
    // The columns' views go with their controllers, not with the document.
    for (const auto& column : columns_) {
        if (column->view()) column->view()->setParent(nullptr);
    }
    // Columns still fading have left columns_, but their views are still children of the document.
    for (const auto& column : fading_) {
        if (column->view()) column->view()->setParent(nullptr);
    }
    if (rootVC_ && rootVC_->view()) rootVC_->view()->setParent(nullptr);
    if (previewVC_ && previewVC_->view()) previewVC_->view()->setParent(nullptr);
}

void OutlineColumnsController::installDocumentView() {
    document_ = new QWidget;
    document_->setObjectName("outlineColumns.document");
    // layoutDocument sets the document's size itself; a resizable widget would be stretched to the
    // viewport and there would be nothing to scroll.
    scrollView_->setWidgetResizable(false);
    scrollView_->setWidget(document_);
    // setWidget fills the document; the lists' background must show through it.
    document_->setAutoFillBackground(false);
}

QWidget* OutlineColumnsController::view() { return scrollView_; }

void OutlineColumnsController::addTo(QWidget* container) {
    // Without a container nothing changes. A container without a layout gives its rectangle once,
    // and later resizes of it are not followed here.
    if (!container || !scrollView_) return;
    if (QLayout* layout = container->layout()) {
        layout->addWidget(scrollView_);
    } else {
        scrollView_->setParent(container);
        scrollView_->setGeometry(container->rect());
    }
    // Changing the parent hides a widget, and removeFromContainer hides it as well, so it has to
    // be shown again.
    scrollView_->show();
    layoutDocument();
}

void OutlineColumnsController::removeFromContainer() {
    if (!scrollView_ || !scrollView_->parentWidget()) return;
    scrollView_->hide();
    scrollView_->setParent(nullptr);
}

// Visible here means placed in a container: only the parent is asked, not whether the widget is on
// screen. removeFromContainer clears the parent to turn this off.
bool OutlineColumnsController::isVisible() const { return scrollView_ && scrollView_->parentWidget(); }

bool OutlineColumnsController::isViewInWindow() const { return isVisible(); }

// ---- links ----

void OutlineColumnsController::setScanningState(std::shared_ptr<ScanningInfoObserver> observer) {
    scanningState_ = std::move(observer);
    // Null when the observer is no state source; reloadAllColumns and scannedRowsTotal then act as
    // if the shown location were not being scanned.
    scanningSource_ = std::dynamic_pointer_cast<ScanningStateSource>(scanningState_);
    rootVC_->setScanningState(scanningSource_);
    previewVC_->setScanningState(scanningSource_);
}

void OutlineColumnsController::setShowPreferences(std::function<void()> show) {
    showPreferences_ = std::move(show);
    // Columns made later get the kept function in showPath, as does the first column when it
    // returns to an empty columns_.
    for (const auto& column : columns_) column->setShowPreferences(showPreferences_);
}

void OutlineColumnsController::setCollection(DoCollectionController* collection) {
    collection_ = collection;
    // Deeper columns get the kept pointer from addColumn when they are made, so it reaches those
    // opened after this call.
    rootVC_->setCollection(collection);
    previewVC_->setCollection(collection);
}

void OutlineColumnsController::setRadialController(ListsRadialController* controller) {
    radialController_ = controller;
    rootVC_->setRadialController(controller);
    previewVC_->setRadialController(controller);
}

void OutlineColumnsController::setDiagramDrills(FolderDrill in, FolderDrill out) {
    drillIn_ = std::move(in);
    drillOut_ = std::move(out);
}

void OutlineColumnsController::setListProxyController(ListProxyController* proxy) {
    // Leaves the old proxy before joining the new one, so that only one of them reports here. A
    // null proxy just unlinks.
    if (listProxyController_) listProxyController_->removeListener(this);
    listProxyController_ = proxy;
    rootVC_->setListProxyController(proxy);
    // The shared pointer aliases alive_: it points at this controller but shares the count of the
    // token, so holding it does not own the controller.
    if (proxy) proxy->addListener(std::shared_ptr<ListProxyControllerListener>(alive_, this));
}

void OutlineColumnsController::setGoToFolderHandler(const std::shared_ptr<GoToFolderHandler>& handler) {
    goToFolderHandler_ = handler;
    // The preview calls the handler directly, while requests from the columns reach it through
    // Relay.
    previewVC_->setGoToFolderHandler(handler);
}

void OutlineColumnsController::setDelegate(OutlineListConrtollerDelegate* delegate) {
    delegate_ = delegate;
    rootVC_->setDelegate(delegate);
}

// ---- columns ----

void OutlineColumnsController::addColumn(const std::shared_ptr<OutlineListConrtoller>& column) {
    // The links are set anew each time a column enters the document, since the first column can
    // leave and come back after they have changed.
    column->setListener(relay_);
    column->setRadialController(radialController_);
    column->setCollection(collection_);
    column->setDelegate(delegate_);
    OutlineListView* view = column->view();
    // The list's scroll view makes its outline paint the window colour; the columns stand on the
    // content view's background.
    if (FolderOutlineView* outline = column->outlineView()) outline->setAutoFillBackground(false);
    view->setParent(document_);
    // Taking a new parent hides a widget, and layoutDocument gives no room to a hidden column.
    view->show();
    // The document is the receiver of this connection, which is how removeColumnView finds it to
    // disconnect. Without that, a first column taken out and put back would lay out twice for each
    // change.
    QObject::connect(view->resizeSeparator(), &ResizeSeparatorBase::constantChanged, document_,
                     [this, alive = std::weak_ptr<bool>(alive_)] {
                         if (alive.lock()) layoutDocument();
                     });
}

void OutlineColumnsController::setColumnWidth(OutlineListConrtoller& column, double width) {
    ColumnResizeSeparator* separator = column.view()->resizeSeparator();
    // The width is kept in two places: the separator's constraint, from which a drag goes on, and
    // the view's fixed width, which is what layoutDocument reads. Only the view's is rounded, so
    // 333.3 becomes 333 there.
    if (auto constraint = separator->constraint()) {
        constraint->constant = width;
        separator->setConstraint(constraint);
    }
    column.view()->setFixedWidth(int(std::lround(width)));
}

void OutlineColumnsController::removeColumnView(const std::shared_ptr<OutlineListConrtoller>& column, bool fade) {
    // Takes only the view out of the document; removing the column from columns_ is up to the
    // caller. Without a fade the view is gone on return, with one it stays in place until the
    // animation ends.
    OutlineListView* view = column->view();
    if (!view) return;
    QObject::disconnect(view->resizeSeparator(), &ResizeSeparatorBase::constantChanged, document_, nullptr);
    const auto detach = [](OutlineListConrtoller& list) {
        if (QWidget* v = list.view()) {
            v->hide();
            // The effect is dropped too, or a column shown again would start with the opacity its
            // fade had reached.
            v->setGraphicsEffect(nullptr);
            v->setParent(nullptr);
        }
    };
    if (!fade) {
        detach(*column);
        return;
    }
    auto* effect = new QGraphicsOpacityEffect(view);
    effect->setOpacity(1);
    view->setGraphicsEffect(effect);
    auto* animation = new QPropertyAnimation(effect, "opacity", view);
    animation->setDuration(kAnimationMs);
    // No start value is set, so the fade begins at the opacity of 1 given to the effect above.
    animation->setEndValue(0.0);
    // The column lives until its view has faded, held here and not by its own view's animation;
    // a column shown again meanwhile is kept.
    fading_.push_back(column);
    // The connection keeps only a weak pointer to the column, since the animation belongs to the
    // column's own view and a strong one would close a cycle. The locked pointer keeps the column
    // alive while it is taken off fading_ and detached.
    QObject::connect(animation, &QPropertyAnimation::finished, view,
                     [this, weak = std::weak_ptr<OutlineListConrtoller>(column), detach, alive = std::weak_ptr<bool>(alive_)] {
                         const auto list = weak.lock();
                         if (!alive.lock() || !list) return;
                         std::erase(fading_, list);
                         if (std::find(columns_.begin(), columns_.end(), list) == columns_.end()) detach(*list);
                     });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void OutlineColumnsController::removeAllColumns() {
    for (const auto& column : columns_) removeColumnView(column, false);
    columns_.clear();
    emptyAreaWidth_ = 0;
    // The first list stays as an object without a folder, ready for showPath. Showing null makes
    // it let go of a tree that is no longer shown.
    rootVC_->show(nullptr, false, true, false);
    showPreview({}, 0, false, false);
    layoutDocument();
}

// Asks the columns which of them is active now. This can differ from activeColumnIndex_, which
// remembers the column of the last selection or restore and picks the scroll's direction.
OutlineListConrtoller* OutlineColumnsController::activeColumn() const {
    for (const auto& column : columns_) {
        if (column->isActive()) return column.get();
    }
    return nullptr;
}

void OutlineColumnsController::enumerateColumnsWithReversed(
    bool reversed, const std::function<void(ProxiedColumn&, bool& stop)>& block) const {
    // A copy: the block may change the columns.
    std::vector<std::shared_ptr<OutlineListConrtoller>> walk = columns_;
    if (reversed) std::reverse(walk.begin(), walk.end());
    // The block ends the walk by setting this flag; the column it was set for is the last one
    // visited.
    bool stop = false;
    for (const auto& column : walk) {
        block(*column, stop);
        if (stop) return;
    }
}

OutlineListConrtoller* OutlineColumnsController::columnShowing(const FolderSystemItem* folder) const {
    // Without this check a column that shows no folder would match a null argument.
    if (!folder) return nullptr;
    for (const auto& column : columns_) {
        if (column->item().get() == folder) return column.get();
    }
    return nullptr;
}

bool OutlineColumnsController::isScanning() const {
    // No observer, or an observer without a flag, counts as not scanning.
    const auto flag = scanningState_ ? scanningState_->isScanning() : nullptr;
    return flag && flag->value();
}

QRectF OutlineColumnsController::visibleRect() const {
    const QWidget* viewport = scrollView_->viewport();
    // The part of the document in view, in the document's coordinates: the bar's value is its left
    // edge, and the top is 0 because layoutDocument makes the document as high as the viewport.
    return QRectF(scrollView_->horizontalScrollBar()->value(), 0, viewport->width(), viewport->height());
}

void OutlineColumnsController::layoutDocument() {
    if (!document_) return;
    const int height = scrollView_->viewport()->height();
    int x = 0;
    for (const auto& column : columns_) {
        QWidget* view = column->view();
        // A hidden column takes no room, so the preview moves to the left edge when
        // updateVisibility hides the top column.
        if (!view || view->isHidden()) continue;
        view->setGeometry(x, 0, view->width(), height);
        x += view->width();
    }
    QWidget* preview = previewVC_->view();
    const bool showPreview = previewVC_->hasItems();
    preview->setVisible(showPreview);
    if (showPreview) {
        // Only the difference between one column and more matters here, so 1 and 2 stand for the
        // two. previewFills_ keeps the choice made when the items were shown, even if the number
        // of columns has changed since.
        const double width = previewWidthFor(previewFills_ ? 1 : 2);
        preview->setGeometry(x, 0, int(std::lround(width)), height);
        x += preview->width();
    }
    const int empty = int(std::lround(emptyAreaWidth_));
    emptyArea_->setGeometry(x, 0, empty, height);
    x += empty;
    // The right edge reached is the document's width, and so sets how far the view can scroll: two
    // columns of 300, a preview of 280 and an empty area of 20 make 900.
    document_->resize(x, height);
}

double OutlineColumnsController::previewWidthFor(std::size_t columnCount) const {
    const double view = scrollView_->viewport()->width();
    // Without shared slots, or once the user has sized a column, the fixed rules hold: 280, or the
    // rest of the view beside a single column.
    if (!options_.columnsShareTheView || columnsSizedByUser_) return columns::previewWidth(columnCount, view).width;
    // The first column's real width is used where there is one, so the preview fills exactly what
    // that column leaves.
    const double first = columns_.empty() || !columns_.front()->view() ? columns::slotWidth(view)
                                                                        : columns_.front()->view()->width();
    return columns::previewSlotWidth(columnCount, view, first);
}

double OutlineColumnsController::columnSlotWidth() const {
    const double view = scrollView_->viewport()->width();
    // A lone column beside no preview takes the whole view: all the lists show then, and the
    // view is as wide as the diagram leaves them.
    if (columns_.size() == 1 && !previewVC_->hasItems()) return std::max(view, columns::kColumnMinWidth);
    return columns::slotWidth(view);
}

void OutlineColumnsController::fitColumnsToView() {
    // Cheap to call at any change: it does nothing in the fixed mode, after the user's first drag,
    // or when the widths already fit.
    if (!options_.columnsShareTheView || columnsSizedByUser_) return;
    const double slot = columnSlotWidth();
    bool refitted = false;
    for (const auto& column : columns_) {
        // Compared as rounded, since setColumnWidth rounds too. Against a slot of 333.3 a view of
        // 333 would otherwise look wrong each time, and the scroll position would be snapped on
        // every call.
        if (!column->view() || column->view()->width() == int(std::lround(slot))) continue;
        setColumnWidth(*column, slot);
        refitted = true;
    }
    if (!refitted) return;
    // The view's edge on a slot's edge again, where new widths left it inside a column.
    layoutDocument();
    QScrollBar* bar = scrollView_->horizontalScrollBar();
    // The position goes to the nearest slot edge, counted in the rounded width that the views
    // really have. With slots of 300, a value of 500 is 1.67 slots, so it becomes 600, or the
    // bar's maximum if that is less.
    const int snapped = int(std::lround(std::round(bar->value() / std::round(slot)) * std::round(slot)));
    bar->setValue(std::clamp(snapped, bar->minimum(), bar->maximum()));
}

void OutlineColumnsController::showPreview(const Items& items, std::size_t columnCount, bool useCurrentColumnCount,
                                           bool animated) {
    if (!items.empty()) {
        // While showPath runs, columns_ may still hold columns about to be removed, so it passes
        // the length of the new path. Callers that have already trimmed the columns use the
        // current count.
        const std::size_t count = useCurrentColumnCount ? columns_.size() : columnCount;
        previewFills_ = columns::previewWidth(count, scrollView_->width()).fills;
    }
    // Kept so that reloadAllColumns can tell whether the last column's selection has changed since
    // the preview was filled.
    previewItems_ = items;
    previewVC_->configureWithItems(items, animated);
    // A lone column gives room to the preview, or takes it back.
    fitColumnsToView();
    layoutDocument();
}

void OutlineColumnsController::updateVisibility(OutlineListConrtoller& column) {
    if (!scanningState_) return;
    const auto root = rootItem_.lock();
    // Only the top column can be hidden: its folder is the root, it has no rows and no scan is
    // running. The preview then shows the root in its place. During a scan the empty column stays,
    // as rows may still come.
    const bool hidden = column.item() && column.item() == root && !isScanning() && !column.hasRows();
    column.view()->setHidden(hidden);
    if (hidden && root) showPreview({ItemRef<FileSystemItem>(root)}, 0, false, false);
}

void OutlineColumnsController::showPath(const Items& items, const OutlineListItems& rows,
                                        const std::optional<Items>& previewItems, bool restoreSelection,
                                        bool activateLastColumn, std::size_t sourceColumn, bool keepSourceSelection,
                                        bool restoreActive, bool animated) {
    // Taken before the loop, which appends to columns_; both the fade flags and the empty area
    // compare the new path with this count.
    const std::size_t oldCount = columns_.size();
    const auto root = rootItem_.lock();
    const Items selectedRows = rowItems(rows);
    // No items give no target and an empty path; the loop below is then skipped and the later
    // trimming removes every column.
    FolderSystemItem* target = columns::folderToOpen(raw(items), raw(selectedRows), rows.size(), root.get());
    const std::vector<FolderSystemItem*> path = columns::pathTo(target, root.get());
    const auto rootAt = std::find(path.begin(), path.end(), root.get());
    // The path can start above the root. The columns then need a selection leading down to it,
    // just as when a saved selection is restored.
    const bool selectAlong = restoreSelection || (rootAt != path.end() && rootAt != path.begin());

    OutlineListConrtoller* previous = nullptr;
    for (std::size_t j = 0; j < path.size(); ++j) {
        FolderSystemItem* folder = path[j];
        std::shared_ptr<OutlineListConrtoller> column;
        // Column j shows the folder path[j]. Columns already there are reused by position, and
        // only what differs is shown anew.
        if (j < columns_.size()) {
            column = columns_[j];
        } else {
            column = j == 0 ? rootVC_ : options_.makeColumn();
            column->setScanningState(scanningSource_);
            column->setShowPreferences(showPreferences_);
            columns_.push_back(column);
            auto* effect = new QGraphicsOpacityEffect(column->view());
            // An opacity of 0 marks the column as new for the step below and is set before
            // addColumn shows the view, so that it does not appear at full strength before its
            // fade.
            effect->setOpacity(0);
            column->view()->setGraphicsEffect(effect);
            addColumn(column);
            if (previous) {
                previous->linkNextColumn(column);
                // A new column takes the width of its neighbour, so a width the user has set
                // carries on down the path.
                setColumnWidth(*column, previous->view()->width());
            }
        }
        QWidget* view = column->view();
        // A new column fades in when the change is animated. Otherwise its effect is simply
        // dropped, unless an animation is still running on the view, which is left to finish.
        if (QGraphicsOpacityEffect* effect = fadeOf(view); effect && effect->opacity() == 0 && animated) {
            auto* animation = new QPropertyAnimation(effect, "opacity", view);
            animation->setDuration(kAnimationMs);
            animation->setEndValue(1.0);
            QObject::connect(animation, &QPropertyAnimation::finished, view, [view] { view->setGraphicsEffect(nullptr); });
            animation->start(QAbstractAnimation::DeleteWhenStopped);
        } else if (fadeOf(view) && !view->findChild<QPropertyAnimation*>()) {
            view->setGraphicsEffect(nullptr);
        }
        // columnSelectionDidChange reads this number back as the index of the column that reports
        // a selection.
        column->setColumn(std::int64_t(j));
        const bool last = j + 1 == path.size();
        bool select = selectAlong;
        // A column that already shows the folder keeps its rows. If it is last, its selection may
        // still point to a folder whose column is about to go, so it is cleared, except in the
        // column where the user selected or when the caller wants it kept.
        if (column->item().get() == folder) {
            if (column->hasSelection() && last) {
                if (!keepSourceSelection && j != sourceColumn) column->deselectAll(false);
                select = false;
            }
        } else {
            column->show(ItemRef<FolderSystemItem>(folder), false, true, animated);
            if (previous) setColumnWidth(*column, previous->view()->width());
        }
        if (select) {
            // Each inner column selects the folder the next one shows; the last selects the files
            // of the saved state, or nothing without a state.
            if (!last) {
                column->select({ItemRef<FileSystemItem>(path[j + 1])});
            } else {
                column->select(stateObject_ ? stateObject_->selectedFiles() : Items{});
            }
        }
        previous = column.get();
    }
    // The last column must not stay linked to one that is removed below, since
    // activeColumnDidChange follows this link to find the deepest column.
    if (previous) previous->linkNextColumn(nullptr);

    // Three cases: a restore shows the saved files, a given list is shown even if it is empty,
    // which clears the preview, and no list at all leaves the preview as it was.
    const std::optional<Items> shown =
        restoreSelection ? std::optional<Items>(stateObject_ ? stateObject_->selectedFiles() : Items{}) : previewItems;
    const bool had = previewVC_->hasItems();
    const bool has = shown ? !shown->empty() : had;
    const columns::FadeFlags fades = columns::fadeFlags(animated, path.size(), oldCount, had, has);
    fitColumnsToView();
    // Measured before showPreview changes it: the width the preview has now if it is shown,
    // otherwise the width it is about to get.
    const double previewWidth = had ? previewVC_->view()->width() : previewWidthFor(path.size());
    if (shown) showPreview(*shown, path.size(), false, fades.animatePreview);

    if (rootAt != path.end() && rootAt != path.begin()) {
        const std::size_t j = std::size_t(rootAt - path.begin());
        // If the column above the root was active, the root's own column takes over.
        if (j < columns_.size() && columns_[j - 1]->isActive()) columns_[j]->activate(true);
    }

    const QRectF visible = visibleRect();
    columns::EmptyAreaChange change;
    change.previewHad = had;
    change.previewHas = has;
    change.previewWidth = previewWidth;
    // Still the old empty area, since emptyAreaWidth_ is replaced only further down. The part
    // beyond the view's edge does not count.
    change.visibleEmptyWidth = emptyArea_->geometry().intersected(visible.toRect()).width();
    if (path.size() > oldCount) {
        for (std::size_t j = oldCount; j < path.size(); ++j) change.addedWidth += columns_[j]->view()->width();
    } else {
        while (columns_.size() > path.size()) {
            const auto column = columns_.back();
            columns_.pop_back();
            // Measured before removeColumnView detaches the view. A column scrolled out of view
            // frees no visible room and is left out of the sum.
            if (QWidget* view = column->view(); view && !view->isHidden() && QRectF(view->geometry()).intersects(visible)) {
                change.removedVisibleWidth += view->width();
            }
            removeColumnView(column, fades.fadeRemovedColumns);
        }
    }
    change.restoreActiveColumn = restoreActive;
    change.columnsLeft = columns_.size();
    emptyAreaWidth_ = columns::emptyAreaWidth(change);
    // Again after the trimming: a path cut down to one column without a preview widens that column
    // to the whole view.
    fitColumnsToView();
    layoutDocument();

    if (activateLastColumn && !columns_.empty()) {
        columns_.back()->selectFirstRow();
        columns_.back()->activate(false);
    } else if (restoreActive) {
        restoreActiveColumn(true, false);
    }
    // Done last, when the rows and the preview are settled. updateVisibility may hide the top
    // column, hence one more layout after the loop.
    for (const auto& column : columns_) {
        updateVisibility(*column);
        column->updateBackground();
    }
    layoutDocument();
}

void OutlineColumnsController::reloadAllColumns() {
    std::optional<std::size_t> cut;
    columns::ColumnFate fate = columns::ColumnFate::keep;
    const bool scanningShown =
        scanningSource_ && scanningSource_->state() == ScanningStateObserverState::scanningSelectedLocation;
    for (std::size_t i = 0; i < columns_.size() && !cut; ++i) {
        OutlineListConrtoller& column = *columns_[i];
        const ItemRef<FolderSystemItem> folder = column.item();
        // Asked twice. Before the reload the rows are taken as present, so only a folder gone from
        // the tree is caught and not reloaded; after it, the real rows decide whether the folder
        // was emptied.
        fate = columns::columnFate(folder.get(), true, scanningShown);
        if (fate == columns::ColumnFate::keep) {
            column.show(folder, true, true, true);
            fate = columns::columnFate(folder.get(), column.hasRows(), scanningShown);
        }
        if (fate != columns::ColumnFate::keep) {
            cut = i;
        } else {
            updateVisibility(column);
        }
    }
    if (cut) {
        // Held before the columns go, because the emptied folder is what the preview shows next.
        const ItemRef<FolderSystemItem> emptied = columns_[*cut]->item();
        while (columns_.size() > *cut) {
            removeColumnView(columns_.back(), false);
            columns_.pop_back();
        }
        // The new last column would otherwise still be linked to a removed one.
        if (!columns_.empty()) columns_.back()->linkNextColumn(nullptr);
        emptyAreaWidth_ = 0;
        if (fate == columns::ColumnFate::emptied && emptied) {
            showPreview({ItemRef<FileSystemItem>(emptied)}, 0, true, false);
        } else {
            showPreview({}, 0, true, false);
        }
        // A cut at column 2 makes column 1 the active one. A cut at 0 gives -1, which
        // activeColumnDidChange takes as no active column, saving no paths.
        if (activeColumnIndex_ >= std::int64_t(*cut)) {
            activeColumnIndex_ = std::int64_t(*cut) - 1;
            activeColumnDidChange();
        }
    }
    const auto root = rootItem_.lock();
    if (columns_.empty() && root) showPreview({ItemRef<FileSystemItem>(root)}, 0, true, false);
    if (previewVC_->hasItems() && !columns_.empty()) {
        const Items selected = columns_.back()->selectedSystemItemsInSelectionOrder();
        // A last column without a selection leaves the preview as it is (the childless root).
        if (!selected.empty() && selected != previewItems_) {
            showPreview(selected, 0, true, false);
            return;
        }
    }
    previewVC_->reloadContent(false);
    layoutDocument();
}

void OutlineColumnsController::updateDuringTheScanWithItem(FolderSystemItem* item) {
    if (!scrollView_ || !scrollView_->parentWidget()) return;
    if (item != rootItem_.lock().get()) return;
    // The preview may hold a folder that was childless when it was selected and has children by
    // now. Running the selection again lets showPath open it as a column if it is one that opens.
    if (previewVC_->view()->isVisible() && previewItems_.size() == 1) {
        const auto* folder = asFolder(previewItems_.front().get());
        if (folder && !folder->children().empty()) {
            if (OutlineListConrtoller* active = activeColumn()) {
                columnSelectionDidChange(*active, active->selectedItems(), true);
                if (rowsRefreshed_) rowsRefreshed_();
                return;
            }
        }
    }
    for (const auto& column : columns_) {
        // Each column is updated with its own folder and not with the item passed in, which is the
        // root.
        if (const auto folder = column->item()) column->updateDuringTheScanWithItem(folder);
    }
    if (rowsRefreshed_) rowsRefreshed_();
}

std::optional<std::int64_t> OutlineColumnsController::scannedRowsTotal() const {
    if (!scanningSource_ || scanningSource_->state() != ScanningStateObserverState::scanningSelectedLocation) {
        return std::nullopt;
    }
    const auto root = rootItem_.lock();
    const FolderSystemItem* top = root ? root->getTopParent() : nullptr;
    // The sum stands for the whole scan only when the first column shows the top folder. With no
    // rows yet the total is 0, which is not the same as none.
    if (!top || rootVC_->item().get() != top) return std::nullopt;
    std::int64_t total = 0;
    for (const auto& row : rootVC_->model().structure().childrens()) total += row->size();
    return total;
}

void OutlineColumnsController::reloadWithSaveSelection(bool saveSelection) {
    for (const auto& column : columns_) column->reload(saveSelection);
}

// ---- navigation ----

void OutlineColumnsController::columnSelectionDidChange(OutlineListConrtoller& column, const OutlineListItems& rows,
                                                        bool animated) {
    // The rows go down to showPath along with these items, so that a group row can be told from a
    // single folder.
    Items items = rowItems(rows);
    if (items.empty()) {
        // With nothing selected, the column's own folder stands in. Its path ends at this column,
        // so the columns to the right close.
        if (const auto folder = column.item()) items.push_back(ItemRef<FileSystemItem>(folder));
    }
    if (radialController_) radialController_->diagramSelection().followList(items, this);
    const std::int64_t index = column.column();
    if (items.empty()) {
        showPreview({}, 0, true, true);
        activeColumnIndex_ = index;
    } else {
        Items preview = column.selectedSystemItemsInSelectionOrder();
        // A folder the walk left out has nothing to preview; its path is its parent's.
        std::erase_if(preview, [](const ItemRef<FileSystemItem>& item) {
            return dynamic_cast<const SpecialSystemItem*>(item.get()) != nullptr;
        });
        if (preview.size() == 1) {
            const auto* folder = asFolder(preview.front().get());
            const bool groupRow = rows.size() == 1 && std::dynamic_pointer_cast<OutlineListGroupItem>(rows.front());
            // A single folder with children opens as the next column and clears the preview. A
            // package, a childless folder or the items of a group row are previewed instead.
            if (folder && !folder->isPack() && !groupRow && !folder->children().empty()) preview.clear();
        }
        showPath(items, rows, preview, false, false, std::size_t(index), false, false, animated);
        // Compares with the previously active column, so activeColumnIndex_ may be updated only
        // after this. From column 2, selecting a row in column 1 scrolls back to column 1, and
        // clearing its selection scrolls back to its parent. The same column or a later one
        // scrolls forward.
        const ScrollActionType action =
            index < activeColumnIndex_
                ? (rows.empty() ? ScrollActionType::backwardToParentOfActive : ScrollActionType::backwardToActive)
                : ScrollActionType::forward;
        scrollToColumn(std::size_t(index), action, true);
        activeColumnIndex_ = index;
    }
    activeColumnDidChange();
}

void OutlineColumnsController::activeColumnDidChange() {
    // An index of -1, or one past the last column, means no active column; the saved paths are
    // then cleared and the diagram keeps its root.
    OutlineListConrtoller* active = activeColumnIndex_ >= 0 && std::size_t(activeColumnIndex_) < columns_.size()
                                        ? columns_[std::size_t(activeColumnIndex_)].get()
                                        : nullptr;
    const ItemRef<FolderSystemItem> folder = active ? active->item() : nullptr;
    if (stateObject_) {
        stateObject_->setActiveItem(ItemRef<FileSystemItem>(folder));
        if (active) {
            // The selection of the active column is usually open in the next one, so the state
            // keeps both: the active folder as the diagram's root, and the path and selection of
            // the column linked after it.
            OutlineListConrtoller* deepest = active->nextColumn() ? active->nextColumn() : active;
            stateObject_->saveWithDigramRoot(pathOf(folder), pathOf(deepest->item()),
                                             deepest->selectedSystemItemsInSelectionOrder());
        } else {
            stateObject_->saveWithDigramRoot(std::nullopt, std::nullopt, {});
        }
    }
    if (listProxyController_) listProxyController_->tableViewSelectionDidChange(ActiveControllerType::outline);
    // Ends here when the diagram already has this root, because setDiagramRoot then returns at
    // once.
    if (folder) setDiagramRoot(folder.get(), true);
}

void OutlineColumnsController::setDiagramRoot(FolderSystemItem* item, bool animated) {
    const auto current = rootDiagramItem_.lock();
    // Nothing to do without an item or for the root already set; past this line the item is not
    // null.
    if (current ? (!item || item == current.get()) : !item) return;
    // A package is no root for the diagram, which stays at the folder it had.
    if (item->isPack()) return;
    rootDiagramItem_ = ItemWeakRef<FolderSystemItem>(ItemRef<FolderSystemItem>(item));
    // Without animation only the record changes: no drill starts, so there is no answer to expect
    // from the diagram.
    if (!animated) return;
    isChangingRoot_ = true;
    // The diagram ends a drill still under way as the next starts, and answers with its root:
    // that answer is no move of the user's.
    drilling_ = true;
    // A shorter path counts as going up: from "/home/a" to "/home" drills out. Anything else, a
    // folder with a path of equal length included, drills in.
    if (current && item->fullPath().size() < current->fullPath().size()) {
        if (drillOut_) drillOut_(item);
    } else if (drillIn_) {
        drillIn_(item);
    }
    drilling_ = false;
}

void OutlineColumnsController::setWithRoot(FolderSystemItem* root, std::shared_ptr<VolumeStateObject> stateObject) {
    FolderSystemItem* top = root ? root->getTopParent() : nullptr;
    // Compared before rootItem_ is overwritten on the next line.
    const bool sameTree = top == rootItem_.lock().get();
    rootItem_ = ItemWeakRef<FolderSystemItem>(ItemRef<FolderSystemItem>(top));
    stateObject_ = std::move(stateObject);
    // Lookups of saved paths never make the folders they miss.
    const auto resolve = [top](const std::string& path) {
        return top ? top->getFolderItemByFolderPath(path, true, false) : ItemRef<FolderSystemItem>();
    };

    if (!sameTree) {
        // Recorded without a drill, so that what the new columns do next is measured against the
        // new tree's top.
        setDiagramRoot(top, false);
        if (stateObject_ && stateObject_->longestPath()) {
            if (!top) {
                removeAllColumns();
                return;
            }
            // If the saved folder is no longer found, the top is shown instead, as for a tree
            // without a saved path.
            if (const auto folder = resolve(*stateObject_->longestPath())) {
                showPath({ItemRef<FileSystemItem>(folder)}, {}, std::nullopt, true, false, 0, true, true, false);
                return;
            }
        }
        if (!top) {
            removeAllColumns();
            return;
        }
        // An empty list and not none: the preview would otherwise keep items of the previous tree.
        showPath({ItemRef<FileSystemItem>(top)}, {}, Items{}, false, false, 0, true, false, false);
        return;
    }

    if (drilling_ && root != rootDiagramItem_.lock().get()) return;
    // Nothing saved stands for the top: a walk's live reload can cut every column and save no
    // path, and the diagram's drills after it must still move the columns.
    const std::optional<std::string> diagramPath = stateObject_ ? stateObject_->digramRootPath() : std::nullopt;
    // A root that differs from the saved diagram path is a move made in the diagram, and the
    // columns have to follow it.
    if (root && stateObject_ && (diagramPath ? *diagramPath != root->fullPath() : root != top)) {
        if (OutlineListConrtoller* column = columnShowing(root)) {
            // Recorded before the selection runs: setDiagramRoot then finds this root already set
            // and does not drill the diagram that has just moved.
            rootDiagramItem_ = ItemWeakRef<FolderSystemItem>(ItemRef<FolderSystemItem>(root));
            column->activate(true);
            columnSelectionDidChange(*column, column->selectedItems(), false);
            return;
        }
        // Saved first, because showPath reads its selection from the state. The empty list clears
        // the preview until the first row of the last column is selected.
        stateObject_->saveWithDigramRoot(root->fullPath(), std::nullopt, {});
        if (const auto folder = resolve(root->fullPath())) {
            rootDiagramItem_ = ItemWeakRef<FolderSystemItem>(folder);
            stateObject_->setActiveItem(ItemRef<FileSystemItem>(folder));
            showPath({ItemRef<FileSystemItem>(folder)}, {}, std::nullopt, true, true, 0, true, false, true);
        }
        return;
    }
    // The flag covers one call: the answer to a drill started here, for which the columns are
    // already right. A call without it means that the content changed, so the columns are
    // reloaded.
    if (isChangingRoot_) {
        isChangingRoot_ = false;
    } else {
        reloadAllColumns();
    }
}

void OutlineColumnsController::showWithItem(FileSystemItem* item) {
    // The top folder has no parent whose column could show it, so it is ignored like a null item.
    FolderSystemItem* parent = item ? item->getParent() : nullptr;
    if (!parent) return;
    if (stateObject_) {
        // The state is written before showPath, which takes the selection to restore from it; this
        // is how the item ends up selected in its parent's column.
        stateObject_->saveWithDigramRoot(parent->fullPath(), std::nullopt, {ItemRef<FileSystemItem>(item)});
        stateObject_->setActiveItem(ItemRef<FileSystemItem>(parent));
    }
    showPath({ItemRef<FileSystemItem>(parent)}, {}, std::nullopt, true, false, 0, true, false, true);
    restoreActiveColumn(true, true);
}

void OutlineColumnsController::restoreActiveColumn(bool makeActive, bool drillDiagram) {
    const ItemRef<FileSystemItem> saved = stateObject_ ? stateObject_->activeItem() : nullptr;
    if (FolderSystemItem* target = columns::restoreTarget(asFolder(saved.get()), rootItem_.lock().get())) {
        // Set before activeColumnDidChange, which asks for an animated drill to the same folder
        // and finds nothing left to do. Thus drillDiagram alone decides whether the diagram moves.
        setDiagramRoot(target, drillDiagram);
        if (OutlineListConrtoller* column = columnShowing(target)) {
            activeColumnIndex_ = column->column();
            activeColumnDidChange();
            if (makeActive) column->activate(true);
            scrollToColumn(std::size_t(activeColumnIndex_), ScrollActionType::forward, false);
            return;
        }
    }
    // No saved folder, or none of the columns shows it: the first column becomes the active one.
    activeColumnIndex_ = 0;
    activeColumnDidChange();
    if (makeActive) rootVC_->activate(false);
    scrollToColumn(0, ScrollActionType::forward, false);
}

void OutlineColumnsController::makeActive() {
    // The index can be -1 after a reload that cut every column.
    if (activeColumnIndex_ >= 0 && std::size_t(activeColumnIndex_) < columns_.size()) {
        columns_[std::size_t(activeColumnIndex_)]->activate(true);
    }
}

void OutlineColumnsController::makeActiveAndDeselectAllFor(const std::string& path) {
    for (const auto& column : columns_) {
        const auto folder = column->item();
        if (!folder || folder->path() != path) continue;
        if (!column->isActive()) column->activate(false);
        column->deselectAll(false);
        // Called with no rows, so the column's own folder is taken as the selection and the
        // columns after it close. Only the first column with this path is handled.
        columnSelectionDidChange(*column, {}, true);
        return;
    }
}

bool OutlineColumnsController::canPerformMainMenuAction(MainMenuActionType action, QAction* menuItem) {
    OutlineListConrtoller* active = activeColumn();
    // Menu actions go to the active column; without one the action is unavailable, and performing
    // it does nothing.
    return active && active->canPerformMainMenuAction(action, menuItem);
}

void OutlineColumnsController::performMainMenuAction(MainMenuActionType action) {
    if (OutlineListConrtoller* active = activeColumn()) active->performMainMenuAction(action);
}

// ---- scrolling ----

void OutlineColumnsController::setColumnsIgnoreMouseEvents(bool ignore) {
    for (const auto& column : columns_) {
        if (FolderOutlineView* outline = column->outlineView()) outline->setIgnoreMouseEvents(ignore);
    }
}

void OutlineColumnsController::scrollToColumn(std::size_t column, ScrollActionType action, bool animated,
                                              std::function<void()> completion) {
    // Ends a scroll on each way out of this method: the columns take the mouse again, then the
    // caller's completion runs. An index outside the columns and a target already in view count as
    // finished at once.
    const auto finish = [this, completion = std::move(completion), alive = std::weak_ptr<bool>(alive_)] {
        if (!alive.lock()) return;
        setColumnsIgnoreMouseEvents(false);
        if (completion) completion();
    };
    if (column >= columns_.size()) {
        finish();
        return;
    }
    setColumnsIgnoreMouseEvents(true);
    // The frames are measured right below, so pending changes of width must be laid out first.
    layoutDocument();
    columns::ScrollGeometry geometry;
    for (const auto& each : columns_) geometry.columns.push_back(QRectF(each->view()->geometry()));
    geometry.preview = QRectF(previewVC_->view()->geometry());
    geometry.previewShowsItems = previewVC_->hasItems();
    geometry.visible = visibleRect();
    const std::optional<double> origin = columns::scrollTarget(geometry, column, action);
    if (!origin) {
        finish();
        return;
    }
    QScrollBar* bar = scrollView_->horizontalScrollBar();
    // The planner may answer with an origin left of the document, such as -86 for a column that
    // ends at 514 in a view of 600; the bar's range turns that into 0.
    const int to = std::clamp(int(std::lround(*origin)), bar->minimum(), bar->maximum());
    if (!animated) {
        bar->setValue(to);
        finish();
        return;
    }
    // A replacement for the scroll option has to call finish when it is done, because the columns
    // ignore the mouse until then.
    options_.scroll(bar, to, finish);
}
