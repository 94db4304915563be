/*
 * Places a files list and a preview pane on one document widget that scrolls sideways. A resize of
 * the area, a move of the list's separator, a preview that gains or loses its items and an empty
 * root all end in `layoutColumns`. The list reports its selection through `showPreview`, because
 * the controller registers itself as the list's preview state manager. The presenter passes its
 * links on to the list and the pane and hears of selection changes through a weak handle.
 */
#include "lists/files/two_columns_controller.h"

#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>

#include "VXCocoaPackage/drawing/custom_scroller.h"
#include "collection/do_collection_controller.h"
#include "lists/files/two_columns_widths.h"
#include "localization/ui_accessibility_id.h"
#include "scan/locations/scanning_info_observer.h"
#include "widgets/views/resize_separators.h"

namespace {

// Lays the columns out whenever the visible area changes size.
class ViewportWatcher : public QObject {
public:
    ViewportWatcher(QObject* parent, std::function<void()> onResize) : QObject(parent), onResize_(std::move(onResize)) {}
    // Returning false lets the widget handle the event as usual.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize) onResize_();
        return false;
    }

private:
    std::function<void()> onResize_;
};

}  // namespace

TwoColumnsController::TwoColumnsController(const PreviewPaneFactory& previewFactory, MenuState::FolderTest isFolder)
    : documentView_(new QWidget),
      listController_(FilesListViewController::create(std::move(isFolder))),
      previewVC_(previewFactory()),
      view_(new QWidget) {
    scrollView_ = new QScrollArea(view_);
    listController_->setPreviewStateManager(this);
    scrollView_->setFrameShape(QFrame::NoFrame);
    scrollView_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollView_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scrollView_->setHorizontalScrollBar(new ListCustomScroller(Qt::Horizontal));
    // The document keeps the size `layoutColumns` gives it; a resizable one would be fitted to the
    // viewport.
    scrollView_->setWidgetResizable(false);
    scrollView_->setWidget(documentView_);
    // Must come after `setWidget`, which turns the widget's background filling on.
    documentView_->setAutoFillBackground(false);
    scrollView_->viewport()->setAutoFillBackground(false);
    listController_->view()->setParent(documentView_);
    previewVC_->view()->setParent(documentView_);
    previewVC_->view()->hide();
    scrollView_->setObjectName(QString::fromUtf8(UIAccessibilityID::twoColumnsScrollView.data(),
                                                 qsizetype(UIAccessibilityID::twoColumnsScrollView.size())));
    scrollView_->viewport()->installEventFilter(new ViewportWatcher(scrollView_, [this] { layoutColumns(); }));
    view_->installEventFilter(new ViewportWatcher(view_, [this] {
        scrollView_->setGeometry(view_->rect());
        layoutColumns();
    }));
    QObject::connect(listController_->view()->columnResizeSeparator(), &ResizeSeparatorBase::constantChanged, view_,
                     [this](double) { layoutColumns(); });
}

TwoColumnsController::~TwoColumnsController() {
    // The list is shared and may outlive this object, so its raw pointer back here is cleared
    // first.
    listController_->setPreviewStateManager(nullptr);
    // The list and the pane own their views; the area only lends them a place.
    if (QWidget* list = listController_->view()) list->setParent(nullptr);
    // Gone already when the window that showed the area went first (search results at exit).
    if (QWidget* pane = previewVC_->view()) pane->setParent(nullptr);
}

void TwoColumnsController::setCollection(DoCollectionController* collection) {
    listController_->setCollection(collection);
    previewVC_->setCollection(collection);
    // The collection's proxy is not reachable from here: the presenter's owner adds the area to
    // the proxy it holds, and takes it out again before freeing the presenter.
}

void TwoColumnsController::layoutColumns() {
    // Setting the geometry can resize the viewport and lead back here through the watcher; the
    // comparison stops a further round.
    if (scrollView_->geometry() != view_->rect()) scrollView_->setGeometry(view_->rect());
    // The viewport's own size lags behind while the area is hidden.
    const QSize visible = scrollView_->maximumViewportSize();
    // `maximumViewportSize` leaves scroll bars out of account, so the height of the horizontal bar
    // is taken off below when the columns are wider than the area. For example, 900 points of
    // content in an area of 800 by 600 with a bar 12 high gives columns 588 high.
    const TwoColumnsWidths widths = twoColumnsWidths(visible.width(), listController_->listWidth(), listHidden_);
    const int height =
        visible.height() - (widths.content() > visible.width() ? scrollView_->horizontalScrollBar()->height() : 0);
    FilesListView* list = listController_->view();
    list->setVisible(!listHidden_);
    if (!listHidden_) list->setGeometry(0, 0, int(widths.list), height);
    previewVC_->view()->setGeometry(int(widths.list), 0, int(widths.preview), height);
    documentView_->resize(std::max(int(widths.content()), listHidden_ ? int(widths.preview) : int(widths.list)), height);
}

void TwoColumnsController::showPreview(bool, const FilesListItems& items) {
    // Read before the pane is configured, since the call changes the answer. Going from two
    // selected items to three lays nothing out; going from none to one does.
    const bool before = previewVC_->hasItems();
    previewVC_->configureWithItems(items, true);
    if (previewVC_->hasItems() != before) {
        ++immediateLayouts_;
        layoutColumns();
    }
}

void TwoColumnsController::setEmptyRoot(bool isEmpty, const ItemRef<FolderSystemItem>& root) {
    // Set before the layout, which reads it. A root that is not empty leaves the preview as it is.
    listHidden_ = isEmpty;
    layoutColumns();
    if (isEmpty) showPreview(true, {root});
}

// ---- presenter ----

TwoColumnsControllerPresenter::TwoColumnsControllerPresenter(const PreviewPaneFactory& previewFactory,
                                                             MenuState::FolderTest isFolder)
    : twoColumnsController_(std::make_unique<TwoColumnsController>(previewFactory, std::move(isFolder))),
      alive_(std::make_shared<TwoColumnsControllerPresenter*>(this)) {
    listController().setOnTableViewSelectionchange([weak = std::weak_ptr<TwoColumnsControllerPresenter*>(alive_)] {
        if (const auto presenter = weak.lock()) (*presenter)->listSelectionDidChange();
    });
}

TwoColumnsControllerPresenter::~TwoColumnsControllerPresenter() {
    // The subclass part is already destroyed here, so its `listSelectionDidChange` must not be
    // called any more. Dropping the handle first makes the callback find nothing, even if the list
    // is kept alive elsewhere.
    alive_.reset();
    listController().setOnTableViewSelectionchange(nullptr);
}

void TwoColumnsControllerPresenter::setRadialController(ListsRadialController* controller) {
    listController().setRadialController(controller);
    previewVC().setRadialController(controller);
}

void TwoColumnsControllerPresenter::setScanningState(std::shared_ptr<ScanningInfoObserver> observer) {
    // The list and the pane take the observer as a `ScanningStateSource`; a null observer gives
    // them a null source. The cast shares ownership and comes before the move below, which empties
    // `observer`.
    const auto source = std::dynamic_pointer_cast<ScanningStateSource>(observer);
    listController().setScanningState(source);
    previewVC().setScanningState(source);
    scanningState_ = std::move(observer);
}

void TwoColumnsControllerPresenter::setGoToFolderHandler(const std::shared_ptr<GoToFolderHandler>& handler) {
    listController().setGoToFolderHandler(handler);
    previewVC().setGoToFolderHandler(handler);
}
