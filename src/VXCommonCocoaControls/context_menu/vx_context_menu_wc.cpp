/*
 * Turns the model's visible items into table rows inside a window, and a selected row into that
 * item's action. showMenu() loads the table through the delegate methods near the end, works out
 * size and origin from the same items, then frames and shows the window. A row number is an index
 * into the model's visible items everywhere, so the model has to be set before showMenu(). Closing
 * runs through the window's close event into windowWillClose(), where closed_ lets one report
 * through per showing.
 */
#include "VXCommonCocoaControls/context_menu/vx_context_menu_wc.h"

#include <QEvent>
#include <QTimer>

#include <algorithm>
#include <cmath>

#include "VXCocoaPackage/painted/colored_view.h"
#include "VXCocoaPackage/plumbing/key_window.h"
#include "VXCocoaPackage/windows/screen_frames.h"
#include "VXCommonCocoaControls/context_menu/vx_context_menu_window.h"
#include "VXCommonCocoaControls/context_menu/vx_menu_scroll_view.h"

VXContextMenuWC::VXContextMenuWC() {
    auto* window = new VXContextMenuWindow;
    window_ = window;
    window->setOnClose([this] { windowWillClose(); });
    window->installEventFilter(this);
    backgroundView_ = new ColoredView(window);
    scrollView_ = new VXMenuScrollView(backgroundView_);
    // Made without a parent: setDocumentView() puts it under the scroll view, so deleting the
    // window deletes the whole tree.
    tableView_ = new VXContextMenuTableView;
    scrollView_->setDocumentView(tableView_);
    tableView_->setDelegate(this);
}

VXContextMenuWC::~VXContextMenuWC() {
    // Set first, so that a close arriving during destruction returns from windowWillClose() before
    // it reaches the delegate.
    closed_ = true;
    if (window_) {
        // Later: the window may be the one whose event is being handled.
        window_->setOnClose(nullptr);
        window_->hide();
        window_->deleteLater();
    }
}

VXContextMenuWindow* VXContextMenuWC::window() const { return window_.data(); }

bool VXContextMenuWC::hasShadowWindow() const { return window_ && window_->hasShadow(); }

void VXContextMenuWC::setupMenu() {
    if (!window_) return;
    tableView_->setDelegate(this);
    // Has to come before reloadData(), which asks viewForRow() for cells that makeView() can build
    // only from registered factories.
    registerCellNibs(model_.visibleItems());
    backgroundView_->setBackgroundColor(backgroundColor_);
    backgroundView_->setBorderWidth(borderWidth_);
    backgroundView_->setCornerRadius(cornerRadius_);
    backgroundView_->setBorderColor(borderColor_);
    if (parentWindow_) {
        if (!parentObserver_) {
            parentObserver_ = std::make_unique<WindowEventsObserver>(
                WindowEventsObserver::Handlers{[this](QWidget*) { parentWindowDidResignKey(); }, {}, {}});
        }
        // Repeated at every setup, because windowWillClose() stops the observer while the object
        // itself is kept for reuse.
        parentObserver_->observe(parentWindow_);
    }
    tableView_->reloadData();
}

void VXContextMenuWC::registerCellNibs(const std::vector<VXContextMenuDisplayItemRef>& items) {
    for (const VXContextMenuDisplayItemRef& item : items) {
        if (!item) continue;
        VXContextMenuCellFactory factory = item->cellNib();
        if (!factory) continue;
        const std::string name = item->cellNibName();
        // The name decides whether anything is registered, but makeView() looks up the identifier,
        // so items sharing a name need to share their identifier too. The list lasts as long as
        // the controller, which makes repeated calls cheap.
        if (std::find(registeredNibs_.begin(), registeredNibs_.end(), name) != registeredNibs_.end()) continue;
        tableView_->registerNib(std::move(factory), item->cellIdentifier());
        registeredNibs_.push_back(name);
    }
}

void VXContextMenuWC::scheduleConstraintsUpdate() {
    // The border and insets are read when the timer fires, not when it is set. With a border of 1
    // and insets of 4 and 6 the spaces become 1, 1, 5 and 7. Passing this as the context drops the
    // call if the controller is destroyed first.
    QTimer::singleShot(0, this, [this] {
        if (!window_) return;
        constraints_ = {borderWidth_, borderWidth_, borderWidth_ + menuTopInset_, borderWidth_ + menuBottomInset_};
        layoutMenu();
    });
}

void VXContextMenuWC::layoutMenu() {
    if (!window_) return;
    // The background covers the menu without the shadow margin, and the scroll view lies inside it
    // by the four spaces. A background of 200 by 100 with spaces 1, 1, 5 and 7 leaves 198 by 88 at
    // (1, 5).
    backgroundView_->setGeometry(window_->menuRect());
    const QRectF inner = QRectF(QPointF(0, 0), QSizeF(backgroundView_->size()))
                             .adjusted(constraints_.leading, constraints_.top, -constraints_.trailing,
                                       -constraints_.bottom);
    scrollView_->setGeometry(inner.toRect());
}

void VXContextMenuWC::showMenu(bool rightAligned, bool centered, bool opensUpward, QPointF at) {
    if (!window_) return;
    setupMenu();
    // Where the toolkit loads the window: after the owner has set the border and the insets.
    scheduleConstraintsUpdate();
    std::vector<double> widths;
    std::vector<double> heights;
    for (const VXContextMenuDisplayItemRef& item : model_.visibleItems()) {
        widths.push_back(item->cellConfigurationItem().requiredWidth());
        heights.push_back(item->rowHeight());
    }
    const QSizeF size = contextMenuSize(
        widths, heights, {borderWidth_, menuTopInset_, menuBottomInset_, minWindowSize_, maxWindowWidth_});
    std::optional<QRectF> screen;
    // Without a main screen the origin is worked out with no screen given.
    if (const std::optional<ScreenFrames> main = ScreenSource::current().mainScreen()) screen = main->frame;
    const QPointF origin = contextMenuOrigin(at, size, {rightAligned, centered, opensUpward}, screen);
    const int margin = VXContextMenuWindow::kShadowMargin;
    const QRectF frame(origin, size);
    window_->setFixedSize(int(std::lround(size.width())) + 2 * margin, int(std::lround(size.height())) + 2 * margin);
    // Grown by the margin so that the menu, not the window, lands on the origin: a 200 by 90 menu
    // at (100, 300) gets a 228 by 118 window at (86, 286).
    setWindowFrame(window_, frame.adjusted(-margin, -margin, margin, margin));
    // Called directly, since a hidden window gets its resize event only when shown, and an
    // unchanged size brings none.
    layoutMenu();
    attachShadowWindow();
    // Opens the way for the next close report; while this stays true, windowWillClose() does
    // nothing.
    closed_ = false;
    window_->show();
    window_->raise();
}

void VXContextMenuWC::attachShadowWindow() {
    if (window_) window_->setShadow(true, cornerRadius_);
}

void VXContextMenuWC::close() {
    if (window_) window_->close();
}

QRectF VXContextMenuWC::menuFrame() const {
    if (!window_) return {};
    const int margin = VXContextMenuWindow::kShadowMargin;
    // Takes off the margin that showMenu() added around the menu.
    return windowFrame(window_).adjusted(margin, margin, -margin, -margin);
}

bool VXContextMenuWC::isVisible() const { return window_ && window_->isVisible(); }

bool VXContextMenuWC::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_ && event->type() == QEvent::Resize) layoutMenu();
    // The event is only watched, so the window still handles it.
    return false;
}

void VXContextMenuWC::windowWillClose() {
    if (closed_) return;
    // Set before the delegate is told, so a close() made from its callback is not reported a
    // second time.
    closed_ = true;
    if (parentObserver_) parentObserver_->stop();
    if (std::shared_ptr<VXContextMenuWCDelegate> delegate = delegate_.lock()) delegate->contextMenuWillClose();
}

void VXContextMenuWC::parentWindowDidResignKey() { close(); }

int VXContextMenuWC::numberOfRows() const { return int(model_.visibleItems().size()); }

double VXContextMenuWC::heightOfRow(int row) const {
    const VXContextMenuDisplayItemRef item = model_.visibleItem(row);
    return item ? item->rowHeight() : 0;
}

bool VXContextMenuWC::shouldSelectRow(int row) const {
    const VXContextMenuDisplayItemRef item = model_.visibleItem(row);
    return item && item->canBeSelected();
}

std::unique_ptr<QWidget> VXContextMenuWC::viewForRow(VXContextMenuTableView& table, int row) {
    const VXContextMenuDisplayItemRef item = model_.visibleItem(row);
    if (!item) return nullptr;
    std::unique_ptr<QWidget> view = table.makeView(item->cellIdentifier());
    // One cast covers two cases: no view made, and a view that is not a configurable cell. Both
    // end in the empty widget below.
    if (auto* cell = dynamic_cast<VXConfigurableTableCell*>(view.get())) {
        cell->configure(*item, isInAlternativeState_);
        return view;
    }
    return std::make_unique<QWidget>();
}

std::unique_ptr<QWidget> VXContextMenuWC::rowViewForRow(int row) {
    const VXContextMenuDisplayItemRef item = model_.visibleItem(row);
    if (!item) return nullptr;
    std::unique_ptr<QWidget> rowView = item->makeRowView();
    if (rowView) rowView->setObjectName(QString::fromStdString(item->rowViewIdentifier()));
    return rowView;
}

void VXContextMenuWC::selectionDidChange(VXContextMenuTableView& table) {
    // The action may drop the last owner of this controller.
    const std::shared_ptr<VXContextMenuWC> keep = weak_from_this().lock();
    const int row = table.selectedRow();
    if (row < 0) {
        close();
        return;
    }
    // Unticking comes before the chosen item is ticked, or it would wipe the new tick as well.
    model_.mark(nullptr);
    registerCellNibs(model_.visibleItems());
    const VXContextMenuDisplayItemRef item = model_.visibleItem(row);
    if (!item) {
        close();
        return;
    }
    item->cellConfigurationItem().setIsSelected(true);
    // Cells take their state from the items only in configure(), so the new tick needs a reload to
    // show.
    table.reloadData();
    if (const VXContextMenuAction action = chosenAction(*item, isInAlternativeState_)) action();
    // If the action has already closed the menu, this second close finds closed_ set and reports
    // nothing.
    close();
}
