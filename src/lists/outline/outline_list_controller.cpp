/*
 * Runs one column of the outline list: it builds the view, model and cells, fills them from a
 * folder and keeps selection, open groups, highlight and empty label in step. `create` builds it
 * in two steps, because the connections need a weak pointer to a finished object. `show` puts a
 * folder into the model, then opens its groups and may fade from the old rows to the new. While a
 * scan runs, `updateDuringTheScanWithItem` calls `show` at a limited rate, and a change of
 * scanning state goes through `reload`, which fills the model again from the weakly held folder.
 */
#include "lists/outline/outline_list_controller.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QTimer>

#include <chrono>

#include "VXCocoaPackage/controls/attributed_label.h"
#include "VXCocoaPackage/drawing/ui_constants.h"
#include "VXCocoaPackage/painted/colored_view.h"
#include "design_tokens/figma_color.h"
#include "localization/ui_accessibility_id.h"
#include "localization/volume_content_container_localizable.h"
#include "scan/tree/folder_system_item.h"
#include "widgets/popovers/message_popover.h"
#include "widgets/text_style_applier_generator.h"
#include "widgets/views/compined_scroll_view.h"

namespace {

// The length is passed along because a string view need not end in a zero byte.
QString fromId(std::string_view id) { return QString::fromUtf8(id.data(), qsizetype(id.size())); }

QGraphicsOpacityEffect* opacityOf(QWidget* view) {
    // A widget holds one graphics effect at a time, and setting another deletes the first, so an
    // effect already there is used again.
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(view->graphicsEffect());
    if (!effect) {
        effect = new QGraphicsOpacityEffect(view);
        view->setGraphicsEffect(effect);
    }
    return effect;
}

// The fade ends with the scroll view fully shown and without an effect, which would cost every
// later paint an offscreen pass.
void clearOpacity(QWidget* view) {
    // Setting null deletes the effect. The view itself may be null if it was destroyed during the
    // fade.
    if (view) view->setGraphicsEffect(nullptr);
}

constexpr int kFadeMilliseconds = 200;
// In seconds, the unit of `clock_`.
constexpr double kScanRefreshSeconds = 0.7;

}  // namespace

// Walks up to the root and asks each parent whether it still holds the node below it; a parent
// pointer alone does not prove that. If a was removed from r, then a/b is still found in a, but a
// is not found in r, and the answer is false. A folder without a parent is a root and counts as
// attached.
bool isAttachedToTree(const FolderSystemItem& folder) {
    const FileSystemItem* node = &folder;
    for (const FolderSystemItem* parent = node->getParent(); parent; parent = node->getParent()) {
        if (!parent->containsObject(node)) return false;
        node = parent;
    }
    return true;
}

OutlineListConrtoller::Clock OutlineListConrtoller::steadyClock() {
    return [] {
        // The steady clock never runs backwards, so changing the system time cannot hold up the
        // scan refreshes.
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    };
}

// `weak_from_this` gives nothing inside a constructor, so all that hands out a pointer to the list
// waits for `setUp`, after the shared pointer exists.
std::shared_ptr<OutlineListConrtoller> OutlineListConrtoller::create(Clock clock, const OutlineListRowSources& sources,
                                                                     MenuState::FolderTest isFolder) {
    auto list = std::make_shared<OutlineListConrtoller>(Private{}, std::move(clock), sources, std::move(isFolder));
    list->setUp();
    return list;
}

// `lastUpdate_` is read from `clock_`, so `clock_` must stay declared before it. It starts at the
// time of creation, so a scan refresh within the first 0.7 seconds is skipped.
OutlineListConrtoller::OutlineListConrtoller(Private, Clock clock, const OutlineListRowSources& sources,
                                             MenuState::FolderTest isFolder)
    : clock_(std::move(clock)), menuController_(std::move(isFolder)), lastUpdate_(clock_()), view_(new OutlineListView) {
    model_ = new OutlineListModel(sources, view_);
    fileCell_ = new OutlineFileCellView(view_);
    groupCell_ = new OutlineListGroupCellView(view_);
    selectionTimer_ = new QTimer(view_);
    selectionTimer_->setSingleShot(true);
    // An interval of 0 fires on the next pass of the event loop. However often the timer is
    // started before that, it fires once, so a burst of selection changes can be handled together.
    selectionTimer_->setInterval(0);
}

OutlineListConrtoller::~OutlineListConrtoller() {
    // By now no weak pointer to the list can be locked, so the popover's close callback gets a
    // null diagram and does not reach into a half-destroyed list.
    closePopover();
    if (scanningState_) scanningState_->remove(this);
}

FolderOutlineView* OutlineListConrtoller::outlineView() const { return view_ ? view_->outlineView() : nullptr; }

void OutlineListConrtoller::setUp() {
    FolderOutlineView* outline = view_->outlineView();
    view_->scrollView()->setScrollDirection(VXCompinedScrollView::ScrollDirection::vertical);
    // The model must be set before the selection signal is connected below, because setting a
    // model gives the view a new selection model.
    outline->setModel(model_);
    outline->setCellViews(fileCell_, groupCell_);
    const std::weak_ptr<OutlineListConrtoller> self = weak_from_this();
    fileCell_->setListener(self);
    groupCell_->setListener(self);
    outline->setListener(self);
    outline->setSource(self);
    outline->setDragDropMode(QAbstractItemView::DragOnly);
    menuController_.setListener(self);
    // `setParent` without flags would reset the window flags and turn the menu into a plain child
    // widget, so its own flags are handed back.
    menuController_.menu()->setParent(outline, menuController_.menu()->windowFlags());
    QObject::connect(menuController_.menu(), &QMenu::aboutToHide, outline, &FolderOutlineView::contextMenuDidClose);
    QObject::connect(outline->selectionModel(), &QItemSelectionModel::selectionChanged, view_, [self] {
        if (const auto list = self.lock()) list->outlineViewSelectionDidChange();
    });
    QObject::connect(selectionTimer_, &QTimer::timeout, view_, [self] {
        if (const auto list = self.lock()) list->seletedRowsChanged();
    });
    // The view may outlive the controller in its container: the connections hold it weakly.
    QObject::connect(model_, &OutlineListModel::groupExpansionChanged, view_, [self](const QModelIndex& group) {
        if (const auto list = self.lock()) list->groupExpansionChanged(group);
    });
    // The way back from the connection above: when the view opens or closes a group, its row item
    // records it, and `expandOpenGroups` reads that record.
    const auto follow = [self](bool expanded) {
        return [self, expanded](const QModelIndex& group) {
            const auto list = self.lock();
            if (!list) return;
            if (auto row = std::dynamic_pointer_cast<OutlineListGroupItem>(list->model_->itemAt(group))) {
                row->setExpanded(expanded);
            }
        };
    };
    QObject::connect(outline, &QTreeView::expanded, view_, follow(true));
    QObject::connect(outline, &QTreeView::collapsed, view_, follow(false));
    updateEmptyFolderLabel();
    ColumnResizeSeparator* separator = view_->resizeSeparator();
    followColumnWidth(*separator, *view_, ORXUIConstants::outlineColumnMinWidth);

    view_->emptyFolderLabel()->setObjectName(fromId(UIAccessibilityID::outlineListEmptyFolderLabel));
    view_->scrollView()->setObjectName(fromId(UIAccessibilityID::outlineListScrollView));
    outline->setObjectName(fromId(UIAccessibilityID::outlineListOutlineTable));
    separator->setObjectName(fromId(UIAccessibilityID::outlineListResizeSeparatorView));
    view_->emptyFolderLabel()->show();
    updateBackground();
}

void OutlineListConrtoller::setListener(const std::shared_ptr<OutlineListControllerListener>& listener) {
    listener_ = listener;
    if (view_) view_->resizeSeparator()->setListener(listener);
}

// The menu controller keeps its own pointer, so the diagram has to be changed here for both;
// `setCollection` does the same for the collection.
void OutlineListConrtoller::setRadialController(ListsRadialController* controller) {
    radialController_ = controller;
    menuController_.setRadialController(controller);
}

void OutlineListConrtoller::setCollection(DoCollectionController* collection) {
    collection_ = collection;
    menuController_.setDoCollection(collection);
}

void OutlineListConrtoller::setScanningState(std::shared_ptr<ScanningStateSource> observer) {
    scanningState_ = std::move(observer);
    menuController_.setScanningState(scanningState_);
    if (scanningState_) scanningState_->add(weak_from_this());
    // The observer reports changes, not the state it is in now, so the cell and the label are
    // brought up to date by hand.
    fileCell_->setScanningState(currentScanningState());
    updateEmptyFolderLabel();
}

ScanningStateObserverState OutlineListConrtoller::currentScanningState() const {
    // Without an observer the list behaves as if no scan were running.
    return scanningState_ ? scanningState_->state() : ScanningStateObserverState::notScanning;
}

bool OutlineListConrtoller::isResizable() const { return view_ && view_->resizeSeparator()->enableResize(); }

void OutlineListConrtoller::setIsResizable(bool resizable) {
    if (!view_) return;
    // Line and dragging are switched together, since `isResizable` reads only the second.
    view_->resizeSeparator()->setDrawSepararator(resizable);
    view_->resizeSeparator()->setEnableResize(resizable);
}

void OutlineListConrtoller::linkNextColumn(const std::shared_ptr<OutlineListConrtoller>& next) {
    nextColumn_ = next;
    // The link is made from both ends, so callers link a pair once, from the left column.
    if (next) next->prevColumn_ = weak_from_this();
}

// Shows the rows of `folder`; null, or a folder outside its tree, empties the list. The order
// matters: the picture for the fade is taken before the model changes, the rows are counted before
// and after, and the others are told last, when the new rows are in place.
void OutlineListConrtoller::show(const ItemRef<FolderSystemItem>& folder, bool keepingSelection,
                                 bool notifyWhenEmptied, bool animated) {
    if (!view_) return;
    // A folder that left its tree has nothing to show any more.
    const ItemRef<FolderSystemItem> shown = folder && isAttachedToTree(*folder) ? folder : nullptr;
    const ItemRef<FolderSystemItem> current = item_.lock();
    if (shown == current) {
        // The same folder again is a refresh and never fades, so scan updates can ask for
        // animation and get it only when the folder changes. A first folder has no old rows to
        // fade from.
        animated = false;
    } else {
        if (!current) animated = false;
        // The remembered selection order belongs to the folder being left.
        selectionOrderSaver_.reset();
    }
    // Held weakly, so the list does not keep a removed folder alive.
    item_ = ItemWeakRef<FolderSystemItem>(shown);

    if (animated) {
        auto* snapshot = new QLabel(view_);
        snapshot->setPixmap(view_->grab());
        snapshot->setGeometry(view_->rect());
        // Clicks pass through the picture to the rows beneath it.
        snapshot->setAttribute(Qt::WA_TransparentForMouseEvents);
        snapshot->show();
        snapshot->raise();
        fadeSnapshot_ = snapshot;
        // The new rows start invisible under the picture of the old ones, and `startFade` brings
        // them in.
        opacityOf(view_->scrollView())->setOpacity(0);
    }

    const std::size_t before = model_->structure().childrens().size();
    std::size_t after = 0;
    // Kept as one step so that it can run alone or between saving and restoring the selection.
    const auto reloadStep = [&] {
        model_->setFolder(ItemRef<FileSystemItem>(shown));
        after = model_->structure().childrens().size();
        view_->emptyFolderLabel()->setVisible(after == 0);
        showReload(animated);
    };
    if (keepingSelection) {
        // Replacing the rows changes the selection without the user's doing, so the mark has to be
        // set before the reload.
        markSelectionChangeIgnored();
        reloadPreservingSelection(reloadStep);
    } else {
        reloadStep();
    }

    if (!shown) return;
    // A plain show always reports. A show that keeps the selection reports only when it fills an
    // empty list: 0 to 5 rows does, 5 to 6 and 0 to 0 do not.
    if (!(keepingSelection && (before != 0 || after == 0)) && listProxyController_) {
        listProxyController_->tableViewSelectionDidChange(ActiveControllerType::outline);
    }
    // The last rows vanished from the list in use, say 3 before and 0 after, so the owner learns
    // that nothing is selected.
    if (after == 0 && before > 0 && isActive() && notifyWhenEmptied) {
        if (const auto owner = listener()) owner->outlineListControllerDidSelectItems(*this, {});
    }
}

void OutlineListConrtoller::showReload(bool animated) {
    // Opening groups changes which rows are visible, so it comes before the highlight is worked
    // out.
    expandOpenGroups();
    if (FolderOutlineView* outline = outlineView()) outline->refreshHighlightedRow();
    updateHighlightedItem();
    if (!animated) return;
    const std::weak_ptr<OutlineListConrtoller> self = weak_from_this();
    // The fade starts on the next pass of the event loop, after the work in progress is done, and
    // not at all if the list is gone by then.
    QTimer::singleShot(0, view_, [self] {
        if (const auto list = self.lock()) list->startFade();
    });
}

void OutlineListConrtoller::startFade() {
    // Without a picture of the old rows there is nothing to fade.
    if (!view_ || !fadeSnapshot_) return;
    // As one group both animations run side by side, and `finished` comes once for the two.
    auto* group = new QParallelAnimationGroup(view_);
    auto* out = new QPropertyAnimation(opacityOf(fadeSnapshot_), "opacity", group);
    out->setDuration(kFadeMilliseconds);
    out->setStartValue(1.0);
    out->setEndValue(0.0);
    auto* in = new QPropertyAnimation(opacityOf(view_->scrollView()), "opacity", group);
    in->setDuration(kFadeMilliseconds);
    in->setStartValue(0.0);
    in->setEndValue(1.0);
    QObject::connect(group, &QAbstractAnimation::finished, view_,
                     [self = weak_from_this(), snapshot = QPointer<QLabel>(fadeSnapshot_.data()),
                      scroll = QPointer<QWidget>(view_->scrollView())] {
                         // A later show replaced the picture and took this one with it.
                         const auto list = self.lock();
                         // The list lets go of the picture only if it is still the one this fade
                         // began with.
                         if (list && snapshot && list->fadeSnapshot_.data() == snapshot.data()) list->fadeSnapshot_ = nullptr;
                         clearOpacity(scroll);
                     });
    group->start(QAbstractAnimation::DeleteWhenStopped);
}

// Fills the model again from the folder already shown, without the fade or the notices to others
// that `show` may give. If the folder no longer exists, the model gets null.
void OutlineListConrtoller::reload(bool keepingSelection) {
    if (!view_) return;
    const auto reloadStep = [this] {
        model_->setFolder(ItemRef<FileSystemItem>(item_.lock()));
        expandOpenGroups();
        outlineView()->refreshHighlightedRow();
        updateHighlightedItem();
    };
    if (keepingSelection) {
        markSelectionChangeIgnored();
        reloadPreservingSelection(reloadStep);
    } else {
        reloadStep();
    }
}

void OutlineListConrtoller::expandOpenGroups() {
    FolderOutlineView* outline = outlineView();
    const OutlineListItems& rows = model_->structure().childrens();
    // Counts down without passing below zero: the test comes before the decrement, so 4 rows give
    // 3, 2, 1, 0 and an empty list gives none.
    for (std::size_t i = rows.size(); i-- > 0;) {
        const auto group = std::dynamic_pointer_cast<OutlineListGroupItem>(rows[i]);
        if (!group) break;  // groups stand last
        group->setListener(weak_from_this());
        if (group->isExpanded()) outline->expand(model_->index(int(i), 0));
    }
}

void OutlineListConrtoller::groupExpansionChanged(const QModelIndex& group) {
    const auto row = std::dynamic_pointer_cast<OutlineListGroupItem>(model_->itemAt(group));
    if (!row) return;
    // The row item has already changed, and the view follows it. Closing goes through
    // `collapseGroup`, as it does for the group's button.
    if (row->isExpanded()) {
        outlineView()->expand(group);
    } else {
        collapseGroup(group);
    }
}

void OutlineListConrtoller::updateDuringTheScanWithItem(const ItemRef<FolderSystemItem>& folder) {
    const double now = clock_();
    // With the last refresh at 10.0, a call at 10.5 is dropped and one at 10.8 goes through.
    if (now - lastUpdate_ <= kScanRefreshSeconds) return;
    show(folder, true, true, true);
    // The time is noted only when there are rows, so an empty list tries again at each call until
    // the first rows arrive.
    if (hasRows()) lastUpdate_ = now;
}

void OutlineListConrtoller::updateEmptyFolderLabel() {
    if (!view_) return;
    const bool scanning = currentScanningState() == ScanningStateObserverState::scanningSelectedLocation;
    const std::string text = scanning ? VolumeContentContainerLocalizable::scanningFolderLabel()
                                      : VolumeContentContainerLocalizable::emptyFolderLabel();
    const auto bridge = TextStyleApplierGenerator::makeStyledTextBridge(FigmaTextStyle::footnote2,
                                                                        FigmaColor::varPopupsSubtitle);
    // The styled string is built from markup, so the text is escaped for it; the accessible name
    // below takes it plain.
    view_->emptyFolderLabel()->setAttributedString(bridge->attributedString(bridge->escapedText(text)));
    view_->emptyFolderLabel()->setAccessibleName(QString::fromStdString(text));
    // The two texts differ in length, so the label is placed again after each change.
    view_->placeEmptyFolderLabel();
}

void OutlineListConrtoller::activate(bool selectingFirstRow) {
    FolderOutlineView* outline = outlineView();
    if (outline && outline->window()) outline->setFocus(Qt::OtherFocusReason);
    ignoreChangeSelectionNotification_ = false;
    // A selection that is already there is kept.
    if (selectingFirstRow && outline && !outline->selectionModel()->hasSelection() && hasRows()) selectFirstRow();
    // Comes after the focus change, because the colour depends on `isActive`.
    updateBackground();
}

bool OutlineListConrtoller::isActive() const {
    const FolderOutlineView* outline = outlineView();
    // A window remembers its focus widget even while inactive; `hasFocus` also demands that the
    // focus is really there.
    return outline && outline->window() && outline->window()->focusWidget() == outline && outline->hasFocus();
}

void OutlineListConrtoller::updateBackground() {
    if (!view_) return;
    view_->background()->setBackgroundColor(isActive() ? std::optional<Color>(FigmaColor::varCentalsidebarBgFocus.color())
                                                       : std::optional<Color>(Color()));
}

void OutlineListConrtoller::selectFirstRow() {
    FolderOutlineView* outline = outlineView();
    if (!outline || model_->rowCount() == 0) return;
    outline->selectionModel()->select(model_->index(0, 0), QItemSelectionModel::ClearAndSelect);
    // The current row is set too, so the arrow keys go on from the first row.
    outline->setCurrentIndex(model_->index(0, 0));
}

void OutlineListConrtoller::outlineCellDidDoubleClick(const QModelIndex& index) { outlineCellDidRequestOpen(index); }

void OutlineListConrtoller::groupCellExpandButtonPressed(const QModelIndex& group) {
    FolderOutlineView* outline = outlineView();
    if (!outline || !group.isValid()) return;
    // The view's state decides the direction, and the row item learns of it through the signals
    // connected in `setUp`.
    if (outline->isExpanded(group)) {
        collapseGroup(group);
    } else {
        outline->expand(group);
    }
}

void OutlineListConrtoller::scanningStateChanged(ScanningStateSource&) {
    // The cell view gets the new state before the reload, so the rows are drawn with it.
    fileCell_->setScanningState(currentScanningState());
    reload(true);
    updateEmptyFolderLabel();
}

void OutlineListConrtoller::expandedStateDidChange() {
    // The rows stay the same, so a repaint is enough.
    if (FolderOutlineView* outline = outlineView()) outline->viewport()->update();
}
