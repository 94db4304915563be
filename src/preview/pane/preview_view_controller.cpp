/*
 * Shows the selected items in a side pane: a picture or inline preview, a title, rows of facts and
 * an action bar. configureWithItems takes a new selection and, at once or around a fade, runs
 * reloadContent, which fills the pane from what the items already know. Slower file facts are read
 * on a serial queue and come back to the main queue, where they are dropped if a newer request has
 * been made. Toolbar clicks, menu questions and scanning changes arrive through small forwarders
 * that hold a plain pointer to the pane.
 */
#include "preview/pane/preview_view_controller.h"

#include <QCoreApplication>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLocale>
#include <QMenu>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <atomic>

#include "VXCocoaPackage/controls/attributed_label.h"
#include "VXCocoaPackage/painted/colored_view.h"
#include "VXCocoaPackage/plumbing/pin_layout.h"
#include "VXCocoaPackage/plumbing/view_extension.h"
#include "VXCommonCocoaControls/toolbar/signed_icons_toolbar_view_controller.h"
#include "collection/do_collection_controller.h"
#include "collection/selection_lock_reason.h"
#include "design_tokens/figma_color.h"
#include "foundation/observable_boolean.h"
#include "foundation/workspace_helpers.h"
#include "lists/menu/file_context_menu_contoller.h"
#include "localization/preview_localizable.h"
#include "localization/ui_accessibility_id.h"
#include "platform/dispatch.h"
#include "platform/system_version.h"
#include "preview/pane/preview_image_view.h"
#include "preview/pane/preview_metadata_row_vc.h"
#include "preview/pane/preview_toolbar.h"
#include "preview/preview_item.h"
#include "preview/preview_content_view.h"
#include "preview/preview_loader.h"
#include "preview/quick_look_validator.h"
#include "preview/simple_quick_look_preview_view.h"
#include "scan/tree/cut_items.h"
#include "widgets/styled_text_bridge.h"
#include "widgets/text_style_applier_generator.h"
#include "widgets/views/path_controls.h"
#include "widgets/views/resize_separators.h"

namespace {

// Scrolls as a scroll view does, then lets the view around the pane scroll with it.
class PreviewMetadataScrollView : public QScrollArea {
public:
    using QScrollArea::QScrollArea;

protected:
    // The event goes on to the parents even when the area itself has scrolled.
    void wheelEvent(QWheelEvent* event) override {
        QScrollArea::wheelEvent(event);
        // Up the chain of views as a responder chain would, until one takes it.
        for (QWidget* next = parentWidget(); next; next = next->parentWidget()) {
            // Cleared before each send, so that isAccepted below speaks for this receiver and not
            // for an earlier one.
            event->ignore();
            QCoreApplication::sendEvent(next, event);
            if (event->isAccepted() || next->isWindow()) break;
        }
        // Accepted at the end whoever took it, so that Qt does not hand the same event to the
        // parents once more.
        event->accept();
    }
};

// An item locked only because it is itself a top selected one still counts as removable; a lock
// for another reason, or with no reason given, does not.
bool isRemovable(const FileSystemItem& item) {
    const SelectionAvailabilityType availability = SelectionAvailabilityType::forItem(&item);
    if (availability.kind == SelectionAvailabilityType::Kind::available) return true;
    return availability.kind == SelectionAvailabilityType::Kind::locked && availability.reason &&
           availability.reason->kind == SelectionLockReason::Kind::topSelected;
}

// A cut item adds nothing to the total that reloadContent compares.
std::int64_t previewSize(const FileSystemItem& item) {
    return dynamic_cast<const FileSystemCutItem*>(&item) ? 0 : item.gettotalsize();
}

}  // namespace

// Passes on clicks and ignores selection changes. The pointer to the pane is not owned and is good
// only while the pane lives.
class PreviewViewController::ToolbarForwarder final : public SignedIconsToolBarDelegate {
public:
    explicit ToolbarForwarder(PreviewViewController* pane) : pane_(pane) {}
    void signedIconsToolBarDidSelectItemAt(SignedIconsToolBarViewController&, std::optional<int>) override {}
    void signedIconsToolBarDidClickItemAt(SignedIconsToolBarViewController&, int index) override {
        pane_->handleToolbarClick(index);
    }

private:
    PreviewViewController* pane_;
};

class PreviewViewController::MenuForwarder final : public FileContextMenuContollerListener {
public:
    explicit MenuForwarder(PreviewViewController* pane) : pane_(pane) {}
    bool fileContextMenuControllerCanOpenMenu() override { return pane_->fileContextMenuControllerCanOpenMenu(); }
    std::optional<FileMenuItems> fileContextMenuControllerGetSelectedItems() override {
        return pane_->fileContextMenuControllerGetSelectedItems();
    }
    std::optional<FileMenuPaths> fileContextMenuControllerGetSelectedItemsPaths() override {
        return pane_->fileContextMenuControllerGetSelectedItemsPaths();
    }
    ItemRef<FileSystemItem> fileContextMenuControllerGetLastSelectedItem() override {
        return pane_->fileContextMenuControllerGetLastSelectedItem();
    }
    std::optional<std::string> fileContextMenuControllerGetPathForLastSelectedItem() override {
        return pane_->fileContextMenuControllerGetPathForLastSelectedItem();
    }
    void fileContextMenuControllerWillOpenMenu() override { pane_->fileContextMenuControllerWillOpenMenu(); }
    void fileContextMenuControllerWantsToOpenFolder() override { pane_->fileContextMenuControllerWantsToOpenFolder(); }

private:
    PreviewViewController* pane_;
};

// The object registered with the scanning source. The pane keeps it, because removal needs the
// same pointer that was added.
class PreviewViewController::ScanningForwarder final : public ScanningStateObserverListener {
public:
    explicit ScanningForwarder(PreviewViewController* pane) : pane_(pane) {}
    void scanningStateChanged(ScanningStateSource&) override { pane_->scanningStateChanged(); }

private:
    PreviewViewController* pane_;
};

// The newest request's number; a queued walk that is no longer the newest gives up.
struct PreviewViewController::RowQueries {
    // Written in the pane's constructor before a walk can be queued and only read afterwards, so
    // it needs no lock.
    FileSources sources;
    // Serial, so walks run one after another and an empty block sent with sync returns only after
    // those queued before it.
    platform::DispatchQueue queue = platform::DispatchQueue::serial("preview.rows", platform::QualityOfService::UserInitiated);
    // Atomic because the main thread raises it while a walk on the queue compares against it.
    std::atomic<std::uint64_t> newest{0};
};

// A null loader or absent sources give the pane its defaults. buildView comes last because it uses
// the menu controller, the toolbar, the forwarders and the loader set up above.
PreviewViewController::PreviewViewController(std::shared_ptr<PreviewLoader> loader, std::optional<FileSources> sources)
    : menuController_(std::make_unique<FileContextMenuContoller>()),
      menuForwarder_(std::make_shared<MenuForwarder>(this)),
      buttonsToolbar_(PreviewButtonsToolbar().makeToolbar()),
      toolbarForwarder_(std::make_shared<ToolbarForwarder>(this)),
      scanningForwarder_(std::make_shared<ScanningForwarder>(this)),
      loader_(loader ? std::move(loader) : std::make_shared<PreviewLoader>()),
      rowQueries_(std::make_shared<RowQueries>()) {
    rowQueries_->sources = sources ? std::move(*sources)
                                   : FileSources{systemFileFactsSource(), localizedKindDescription,
                                                 &QuickLookValidator::shouldUseQuickLookFor};
    buildView();
}

PreviewViewController::~PreviewViewController() {
    // Late answers check the newest number against one that can never come.
    rowQueries_->newest = ~std::uint64_t{0};
    // The source may outlive the pane, so the forwarder is taken off it before its pointer to the
    // pane goes bad.
    if (auto state = scanningState_.lock()) state->remove(scanningForwarder_.get());
}

PreviewPaneFactory PreviewViewController::factory() {
    return [] { return std::make_unique<PreviewViewController>(); };
}

// Builds the view tree once; later changes of selection refill these widgets, and only the
// pictures made by imageViews come and go. The pane ends up hidden, and configureWithItems shows
// it.
void PreviewViewController::buildView() {
    view_ = new QWidget;
    view_->setObjectName(QStringLiteral("PreviewViewController"));
    // The pane's usual width from the start: the action bar decides once, at its first layout,
    // whether its captions fit.
    view_->resize(kDefaultWidth, 560);
    auto* outer = new QHBoxLayout(view_);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    verticalSeparatorView_ = new ColumnResizeSeparator(view_);
    verticalSeparatorView_->setEnableResize(false);
    verticalSeparatorView_->setFixedWidth(1);
    outer->addWidget(verticalSeparatorView_);

    // The action bar spans the pane's whole width: its captions need every point of it.
    auto* stack = new QVBoxLayout;
    stack->setContentsMargins(0, 0, 0, 4);
    stack->setSpacing(0);
    outer->addLayout(stack, 1);
    auto* column = new QVBoxLayout;
    column->setContentsMargins(12, 12, 12, 8);
    column->setSpacing(10);
    stack->addLayout(column, 1);

    previewContainer_ = new QWidget(view_);
    previewContainer_->setMinimumHeight(120);
    previewContainer_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The stretch of 1 gives the picture the height that the title and the rows leave over.
    column->addWidget(previewContainer_, 1);
    // Made once; shown only while it is the picture.
    previewView_ = new SimpleQuickLookPreviewView;
    // One item shown by its facts gets the thumbnail that two items' pictures would show.
    previewView_->contentView().setThumbnailLoader(loader_);
    addToContainer(previewView_, previewContainer_);
    previewView_->hide();
    previewView_->installEventFilter(this);

    fileNameLabel_ = new AttributedLabel(view_);
    // Ignored across, so that a long file name is cut to the pane's width instead of widening the
    // pane.
    fileNameLabel_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    column->addWidget(fileNameLabel_);

    metadataBackgroudView_ = new ColoredView(view_);
    metadataContainerView_ = new QWidget(metadataBackgroudView_);
    auto* boxLayout = new QVBoxLayout(metadataBackgroudView_);
    boxLayout->setContentsMargins(10, 6, 10, 6);
    boxLayout->addWidget(metadataContainerView_);
    column->addWidget(metadataBackgroudView_);

    buttonsContainer_ = new QWidget(view_);
    buttonsContainer_->setFixedHeight(56);
    buttonsContainer_->installEventFilter(this);
    // Added to stack and not to column, which keeps it clear of the 12 point side margins.
    stack->addWidget(buttonsContainer_);

    // The pane's own right click opens the lists' file menu.
    view_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& point) { menuController_->popup(view_->mapToGlobal(point)); });
    menuController_->setListener(menuForwarder_);
    buttonsToolbar_->setDelegate(toolbarForwarder_);
    addToContainer(buttonsToolbar_->view(), buttonsContainer_);
    // Has to run before the identifiers are set, since it creates metadataStackView_.
    setupMetadataView();

    setAccessibilityIdentifier(fileNameLabel_, std::string(UIAccessibilityID::previewFileNameLabel));
    setAccessibilityIdentifier(metadataStackView_, std::string(UIAccessibilityID::previewMetadataStackView));

    opacity_ = new QGraphicsOpacityEffect(view_);
    view_->setGraphicsEffect(opacity_);
    // Full opacity also switches the new effect off, so the pane starts out drawn directly.
    setOpacity(1);
    view_->hide();
}

// Makes one row for each type in kAllPreviewMetadataTypes, in that order. showRows looks rows up
// by type and only fills, shows or hides them, so a type left out here would make its lookup
// throw.
void PreviewViewController::setupMetadataView() {
    metadataBackgroudView_->setBackgroundColor(FigmaColor::varRightsidebarRowInfoBg.color());
    metadataBackgroudView_->setBorderColor(FigmaColor::varRightsidebarRowInfoStroke.color());
    metadataBackgroudView_->setCornerRadius(8);
    metadataBackgroudView_->setBorderWidth(0.5);

    auto* scroll = new PreviewMetadataScrollView;
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    metadataScrollView_ = scroll;
    addToContainer(scroll, metadataContainerView_);

    metadataStackView_ = new QWidget;
    metadataStackView_->setAutoFillBackground(false);
    auto* stack = new QVBoxLayout(metadataStackView_);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(1);
    for (PreviewMetadataType type : kAllPreviewMetadataTypes) {
        auto* row = new PreviewMetadataRowVC(metadataStackView_);
        row->configure(type, "-", std::nullopt);
        row->setMinimumHeight(kRowHeight);
        metadataRows_[type] = row;
        stack->addWidget(row);
    }
    // Takes up spare height below the rows, so that a few rows stay at the top instead of
    // spreading out.
    stack->addStretch();
    scroll->setWidget(metadataStackView_);
    // The scroll view paints its document's ground; the box behind shows instead.
    metadataStackView_->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    // Installed once the stack has its layout, because the filter's answer to a layout request
    // reads that layout's minimum size.
    metadataStackView_->installEventFilter(this);
}

QMenu* PreviewViewController::menu() const { return menuController_->menu(); }

// Held weakly: the caller keeps the handler alive, and once it is gone the open folder command
// does nothing.
void PreviewViewController::setGoToFolderHandler(const std::shared_ptr<GoToFolderHandler>& handler) {
    goToFolderHandler_ = handler;
}

void PreviewViewController::setRadialController(FileMenuDiagramActions* controller) {
    radialController_ = controller;
    menuController_->setRadialController(controller);
}

// The pane and its menu share this pointer. With null, removeItems does nothing.
void PreviewViewController::setCollection(DoCollectionController* collection) {
    collection_ = collection;
    menuController_->setDoCollection(collection);
}

// Leaves the previous source before joining the new one, so the pane hears from one source at a
// time. Null leaves it with none, and updateActionsAndStatus then counts as not scanning.
void PreviewViewController::setScanningState(const std::shared_ptr<ScanningStateSource>& state) {
    if (auto previous = scanningState_.lock()) previous->remove(scanningForwarder_.get());
    scanningState_ = state;
    if (state) state->add(scanningForwarder_);
    menuController_->setScanningState(state);
}

// An equal list returns at once, so handing over the same selection again neither reloads nor
// restarts a fade. Otherwise items_ changes first, even ahead of a fade out: while the old picture
// fades, the menu and the toolbar already work on the empty list.
void PreviewViewController::configureWithItems(const std::vector<ItemRef<FileSystemItem>>& items, bool animated) {
    if (items == items_) return;
    const bool wasEmpty = items_.empty();
    const bool isEmpty = items.empty();
    items_ = items;
    // A fade still running belongs to the change before: this one decides.
    if (fadeAnimation_) fadeAnimation_->stop();
    // A fade that was just stopped may have left the pane half transparent, so the opacity is set
    // back to 1 here as well.
    if (!animated) {
        setOpacity(1);
        view_->setVisible(!isEmpty);
        reloadContent(false);
        return;
    }
    if (!wasEmpty && isEmpty) {
        // The old contents stay while they fade.
        fade(0, [this] {
            view_->hide();
            reloadContent(false);
        });
        return;
    }
    reloadContent(false);
    if (wasEmpty && !isEmpty) {
        // Transparent before it is shown, otherwise the pane would flash at full strength ahead of
        // the fade.
        setOpacity(0);
        view_->show();
        // The fade starts from the event loop, after this call has returned. If the selection was
        // emptied meanwhile, a fade out is already under way, and the check keeps this timer from
        // starting a fade in against it.
        QTimer::singleShot(0, this, [this] {
            if (!items_.empty()) fade(1, {});
        });
    } else if (!isEmpty) {
        // Items again before a fade out had ended.
        setOpacity(1);
        // A change from one selection to another also comes here; the pane is then normally
        // visible already and show changes nothing.
        view_->show();
    }
}

// The effect draws the pane through a picture of it, and a text view that changed while the pane
// faded in was left on screen as it looked at that moment (black in a see-through window): the
// effect is on only while the pane fades, and then every part is drawn again as it is.
void PreviewViewController::setOpacity(double opacity) {
    // Read before setEnabled overwrites it. Going from 0.4 to 1 redraws the parts, while going
    // from 1 to 1 finds the effect off and redraws nothing.
    const bool wasFading = opacity_->isEnabled();
    opacity_->setOpacity(opacity);
    opacity_->setEnabled(opacity < 1);
    if (wasFading && opacity >= 1) {
        for (QWidget* part : view_->findChildren<QWidget*>()) part->update();
    }
}

// Runs from the present opacity to the given one, then calls finished. A fade stopped halfway does
// not emit its finished signal, so neither the final setOpacity nor the callback runs; that is why
// a new selection can interrupt a fade out without the pane being hidden later.
void PreviewViewController::fade(double to, std::function<void()> finished) {
    // setOpacity(1) leaves the effect off, and animating it then would show nothing.
    opacity_->setEnabled(true);
    auto* animation = new QPropertyAnimation(opacity_, "opacity", this);
    animation->setDuration(static_cast<int>(fadeDuration_.count()));
    // Starting from the current value avoids a jump: a fade in stopped at 0.6 fades out from 0.6.
    animation->setStartValue(opacity_->opacity());
    animation->setEndValue(to);
    connect(animation, &QPropertyAnimation::finished, this, [this, to] { setOpacity(to); });
    // Connected after setOpacity, and Qt calls slots in the order of connection, so the callback
    // finds the final opacity in place.
    if (finished) connect(animation, &QPropertyAnimation::finished, this, std::move(finished));
    fadeAnimation_ = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

// With skipIfTotalSizeUnchanged, the sum of the sizes decides: items of 30 and 12 store 42, and a
// later call that sums to 42 returns before touching the view. The first call has nothing stored
// and goes on.
void PreviewViewController::reloadContent(bool skipIfTotalSizeUnchanged) {
    std::int64_t total = 0;
    for (const auto& item : items_) total += previewSize(*item);
    if (skipIfTotalSizeUnchanged && cachedTotalSize_ && *cachedTotalSize_ == total) return;
    cachedTotalSize_ = total;

    // The inline preview needs one item it can picture itself; from the emulated 26.0 on the
    // file's type decides too, read off the main thread while the picture stands in.
    const bool inlineCandidate = items_.size() == 1 && previewType(*items_.front()) == PreviewType::thumbnail;
    // For one picturable item below 26.0 this is true: the inline view shows at once and the walk
    // validates nothing. From 26.0 it is false: showPicture first puts up the thumbnail, and
    // askFiles brings the inline view later if the type allows it.
    const bool inlineNow = inlineCandidate && !platform::SystemVersion::isAtLeast(26, 0, 0);

    rowsItems_.clear();
    rowsItems_.reserve(items_.size());
    for (const auto& item : items_) rowsItems_.push_back(PreviewRowsItem::of(*item));
    // Null answers fill the rows with what the items alone can tell, so the pane is not blank
    // while the files are read.
    showRows(nullptr);
    // Copies its paths from rowsItems_, which therefore has to be rebuilt first.
    askFiles(inlineCandidate && !inlineNow);
    updateActionsAndStatus();
    showPicture(inlineNow);
    showTitle();
}

// The inline view and the pictures exclude each other: each branch clears the other's before
// showing its own. The inline branch can run twice for one selection, so it keeps an inlineItem_
// that already stands for the item.
void PreviewViewController::showPicture(bool inlinePreview) {
    if (inlinePreview && items_.size() == 1) {
        imageViews(0);
        previewView_->show();
        if (!inlineItem_ || inlineItem_->item() != items_.front()) {
            // The item shown already, back after a picture of several, is not loaded again.
            auto shown = std::dynamic_pointer_cast<const FileSystemPreviewItem>(previewView_->previewItem());
            inlineItem_ = shown && shown->item() == items_.front() ? shown : FileSystemPreviewItem::make(items_.front());
        }
        showInlineItem();
        return;
    }
    // Forgotten so that a later resize does not hand it to the hidden view. The view's own item is
    // left in place, which is what lets the inline branch pick it up again.
    inlineItem_.reset();
    previewView_->hide();
    // Two pictures at most: five items show the first two, and none gives 0, which deletes the
    // pictures and skips the loop.
    const int count = static_cast<int>(std::min<std::size_t>(items_.size(), 2));
    const auto& views = imageViews(count);
    for (int i = 0; i < count; ++i) views[static_cast<std::size_t>(i)]->set(items_[static_cast<std::size_t>(i)], *loader_);
}

// isHidden tells of the view's own flag, so the answer holds even while the whole pane is hidden.
bool PreviewViewController::showsInlinePreview() const { return !previewView_->isHidden(); }

// Runs on each resize and show of the inline view; the comparison keeps an item already accepted
// from being set again.
void PreviewViewController::showInlineItem() {
    if (inlineItem_ && previewView_->previewItem() != inlineItem_) previewView_->setPreviewItem(inlineItem_);
}

// Runs twice for a selection: with null straight away, then with the answers from the files. A
// type without a value hides its row, and a later value brings it back.
void PreviewViewController::showRows(const PreviewFileAnswers* answers) {
    const PreviewPatemetersList list(rowsItems_, answers);
    for (const auto& [type, value] : list.displayItems()) {
        PreviewMetadataRowVC* row = metadataRows_.at(type);
        row->setVisible(value.has_value());
        if (value) {
            // The kind row keeps its status across the answer.
            const bool keepStatus = type == PreviewMetadataType::kind && row->statusTrailingConstraintActive();
            row->configure(type, *value, std::nullopt);
            if (keepStatus) updateActionsAndStatus();
        }
    }
    fitMetadataBox();
}

// The height is set only when it differs, because this runs on every layout request of the stack
// and setting it asks for layout in turn.
void PreviewViewController::fitMetadataBox() {
    // The box holds every shown row; a path longer than the pane has room for scrolls.
    const int height = std::min(metadataStackView_->layout()->minimumSize().height(), kMetadataMaximumHeight);
    // The pinned layout of the container does not read its child's minimum: the container holds it.
    if (metadataContainerView_->minimumHeight() != height) metadataContainerView_->setMinimumHeight(height);
}

// Only watches: the events go on to their widgets, since the base class answers false.
bool PreviewViewController::eventFilter(QObject* watched, QEvent* event) {
    if (watched == metadataStackView_ && event->type() == QEvent::LayoutRequest) fitMetadataBox();
    // The items' narrowest widths depend on the bar's width, so they are worked out again whenever
    // the container changes size.
    if (watched == buttonsContainer_ && event->type() == QEvent::Resize)
        PreviewButtonsToolbar::fitToWidth(*buttonsToolbar_, buttonsContainer_->width());
    // The owner lays the pane out after handing it the items, and may have left it no room
    // meanwhile: the inline view only remembered the item then, and shows it once it has room.
    if (watched == previewView_ && (event->type() == QEvent::Resize || event->type() == QEvent::Show)) showInlineItem();
    return QObject::eventFilter(watched, event);
}

// Reads the file facts off the main thread and returns at once. The walk gets copies of the paths
// and a weak hold on RowQueries, so it neither touches the items nor keeps a closed pane's queries
// waiting in the queue.
void PreviewViewController::askFiles(bool validate) {
    // Raised even for an empty selection, so that answers for the previous one are dropped. If
    // walk 4 is running when this makes the number 5, walk 4 finds itself stale at its next check.
    const std::uint64_t request = ++rowQueries_->newest;
    if (rowsItems_.empty()) return;
    std::vector<std::string> paths;
    paths.reserve(rowsItems_.size());
    for (const PreviewRowsItem& item : rowsItems_) paths.push_back(item.path);
    std::weak_ptr<RowQueries> queries = rowQueries_;
    QPointer<PreviewViewController> self(this);
    rowQueries_->queue.async([queries, request, self, validate, paths = std::move(paths)] {
        const auto shared = queries.lock();
        if (!shared || shared->newest != request) return;
        // Handed to queryPreviewFiles too, so that a long walk can be told it is out of date
        // before it ends.
        auto stale = [&shared, request] { return shared->newest != request; };
        PreviewFileAnswers answers = queryPreviewFiles(paths, shared->sources.facts, shared->sources.kind, stale);
        // The early return above makes sure there is a first path. reloadContent asks for
        // validation only with a single item, so that path is the item's own.
        const bool inlineAllowed =
            validate && shared->sources.inlinePreviewAllowed && shared->sources.inlinePreviewAllowed(paths.front());
        // What a walk found before it went stale may be incomplete, so it is not posted.
        if (stale()) return;
        platform::DispatchQueue::main().async([queries, request, self, inlineAllowed, answers = std::move(answers)] {
            const auto shared = queries.lock();
            // Checked again because the selection can change, or the pane go away, between the
            // posting and this run. The pane is used only here, on the main queue.
            if (!shared || shared->newest != request || !self) return;
            self->showRows(&answers);
            if (inlineAllowed) self->showPicture(true);
        });
    });
}

// Blocks until the walks queued so far are done. Their answers are only posted to the main queue
// by then, so the rows change once that queue has run.
void PreviewViewController::waitForRowQueries() { rowQueries_->queue.sync([] {}); }

// One item gives its display name; none or several give the count text, so an emptied pane reads
// as a count of 0.
void PreviewViewController::showTitle() {
    std::string title;
    if (items_.size() == 1) {
        title = FileSystemPreviewItem(items_.front()).displayName();
    } else {
        title = PreviewLocalizable::itemsCountText(static_cast<std::int64_t>(items_.size()));
    }
    const auto bridge = TextStyleApplierGenerator::makeStyledTextBridge(
        FigmaTextStyle::title4, FigmaColor::varRightsidebarRowInfoTitle, ParagraphStyle::Alignment::left,
        ParagraphStyle::LineBreakMode::byTruncatingTail);
    fileNameLabel_->setAttributedString(bridge->attributedString(StyledTextBridge::prepareString(title)));
    // The label cuts a long title at its end; the tooltip holds it in full.
    fileNameLabel_->setToolTip(QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())));
}

// Grows or shrinks the pile to count and returns the member itself, so the reference shows any
// later change. Views that stay are reused, and those cut off are deleted from the back, the
// lowest in the pile.
const std::vector<PreviewImageView*>& PreviewViewController::imageViews(int count) {
    if (count <= 0) {
        for (PreviewImageView* view : imagesViews_) delete view;
        imagesViews_.clear();
        return imagesViews_;
    }
    while (static_cast<int>(imagesViews_.size()) < count) {
        // The number of views so far is the new view's index, and the sign of the tilt alternates
        // with it: index 0 gives 0 degrees, index 1 gives -8.57.
        const auto i = static_cast<double>(imagesViews_.size());
        auto* view = new PreviewImageView(previewContainer_);
        view->setAngle(static_cast<int>(i) % 2 == 0 ? i * 8.57 : -i * 8.57);
        addPinnedSubview(previewContainer_, view);
        if (imagesViews_.empty()) {
            // The first picture goes below its siblings in the container, and each later one goes
            // under the picture before it, so the first item ends on top.
            view->lower();
        } else {
            view->stackUnder(imagesViews_.back());
        }
        view->show();
        imagesViews_.push_back(view);
    }
    while (static_cast<int>(imagesViews_.size()) > count) {
        delete imagesViews_.back();
        imagesViews_.pop_back();
    }
    return imagesViews_;
}

// Sets the Remove button and the kind row's status from the current items. It runs on a reload, on
// a scanning change, and when showRows has refilled a kind row that carried a status.
void PreviewViewController::updateActionsAndStatus() {
    const auto state = scanningState_.lock();
    const bool scanning = state && state->isScanning() && state->isScanning()->value();
    std::size_t hidden = 0;
    std::size_t removable = 0;
    // While a scan runs nothing counts as removable, which disables Remove. Otherwise one
    // removable item is enough to enable it, whereas the hidden status needs every item hidden:
    // two hidden out of three show none.
    for (const auto& item : items_) {
        if (item->isHiddenFlag()) ++hidden;
        if (!scanning && isRemovable(*item)) ++removable;
    }
    buttonsToolbar_->setItemDisabled(static_cast<int>(PreviewAction::remove), removable == 0);

    PreviewMetadataRowVC* kindRow = metadataRows_.at(PreviewMetadataType::kind);
    if (!items_.empty() && hidden == items_.size()) {
        const std::string status =
            items_.size() < 2 ? PreviewLocalizable::hiddenFileStatus() : PreviewLocalizable::hiddenFilesStatus();
        kindRow->setStatus(QLocale().toLower(QString::fromStdString(status)).toStdString());
    } else {
        kindRow->setStatus(std::nullopt);
    }
}

void PreviewViewController::scanningStateChanged() { updateActionsAndStatus(); }

// The front of the list serves as the last selected item, here and for the path and folder
// commands.
ItemRef<FileSystemItem> PreviewViewController::fileContextMenuControllerGetLastSelectedItem() const {
    return items_.empty() ? ItemRef<FileSystemItem>() : items_.front();
}

std::vector<std::string> PreviewViewController::fileContextMenuControllerGetSelectedItemsPaths() const {
    std::vector<std::string> paths;
    paths.reserve(items_.size());
    for (const auto& item : items_) paths.push_back(item->path());
    return paths;
}

// No selection gives no value here, while the list of paths above is merely empty.
std::optional<std::string> PreviewViewController::fileContextMenuControllerGetPathForLastSelectedItem() const {
    if (items_.empty()) return std::nullopt;
    return items_.front()->path();
}

void PreviewViewController::fileContextMenuControllerWantsToOpenFolder() {
    const auto handler = goToFolderHandler_.lock();
    if (items_.empty() || !handler) return;
    handler->goToFolderWithPath(items_.front()->path(), false);
}

// A view that is its own window has not been placed in one yet, and opens no menu; nor does an
// empty selection.
bool PreviewViewController::fileContextMenuControllerCanOpenMenu() const {
    return view_ && view_->window() != view_ && !items_.empty();
}

// Indexes follow PreviewAction. An index without an item view is ignored before the switch, since
// the More case places its menu by that view.
void PreviewViewController::handleToolbarClick(std::optional<int> index) {
    if (!index) return;
    QWidget* itemView = buttonsToolbar_->itemView(*index);
    if (!itemView) return;
    switch (*index) {
        case static_cast<int>(PreviewAction::remove): removeItems(); return;
        case static_cast<int>(PreviewAction::showInFinder): showItemsInFinder(); return;
        case static_cast<int>(PreviewAction::more):
            // The menu's top left at the item's lower left corner: the menu drops below the item.
            menuController_->popup(itemView->mapToGlobal(QPoint(0, itemView->height())));
            return;
        default: return;
    }
}

// Remove is enabled as soon as one item can go, so the list is filtered again here: of three items
// with one locked, two are passed on.
void PreviewViewController::removeItems() {
    if (items_.empty() || !collection_) return;
    std::vector<ItemRef<FileSystemItem>> removable;
    for (const auto& item : items_) {
        if (isRemovable(*item)) removable.push_back(item);
    }
    collection_->doDeleteItemsToTrash(removable, true);
}

// Items that give no URL are left out, and if none gives one the file manager is not called.
void PreviewViewController::showItemsInFinder() {
    std::vector<std::string> paths;
    for (const auto& item : items_) {
        if (auto url = FileSystemPreviewItem(item).previewItemURL()) paths.push_back(*url);
    }
    if (!paths.empty()) VXWorkspace::revealInFinderUrls(paths, view_ ? view_->window() : nullptr);
}
