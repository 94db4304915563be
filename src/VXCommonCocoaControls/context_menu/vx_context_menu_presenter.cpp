/*
 * Runs a context menu from opening to closing: it validates the items, hands them and the look to
 * a fresh window controller, covers the application's other visible windows, and turns clicks,
 * keys and pointer moves into selection, closing or a sub-menu. Two sources feed it, the events
 * handler and the mouse-moved monitor; contextMenuIsActive_ and observeMouseEvents_ help decide
 * when they run, so a change of either flag has to be followed by its update method. Closing the
 * controller leads to contextMenuWillClose(), which resets both flags and takes the covers down a
 * turn later.
 */
#include "VXCommonCocoaControls/context_menu/vx_context_menu_presenter.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "VXCocoaPackage/plumbing/key_window.h"
#include "VXCocoaPackage/plumbing/view_extension.h"
#include "VXCommonCocoaControls/base/vx_clicks_blocking_view.h"
#include "VXCommonCocoaControls/context_menu/vx_context_menu_geometry.h"
#include "VXCommonCocoaControls/context_menu/vx_context_menu_window.h"

namespace {

// Half-open, as the toolkit tests a point in a rectangle.
bool pointInRect(QPointF point, const QRectF& rect) {
    // With x 10 and width 100, a point at 10 is inside and one at 110 is outside, so two frames
    // that merely touch never both claim a point.
    return point.x() >= rect.x() && point.x() < rect.x() + rect.width() && point.y() >= rect.y() &&
           point.y() < rect.y() + rect.height();
}

// Keeps a blocking view over the whole of its window while the window is resized. A view with an
// ignore area leaves it out of its mask: Qt hands a press to the topmost widget under the pointer,
// so only a hole lets it reach the control below.
class CoverFollower : public QObject {
public:
    // Being a child of the cover, the follower is deleted with it. It fits at once, so the ignore
    // area has to be set on the cover before this runs.
    CoverFollower(VXClicksBlockingView* cover, QWidget* window) : QObject(cover), cover_(cover) {
        window->installEventFilter(this);
        fit();
    }

protected:
    // Moves matter as well as resizes because the ignore area is global while the mask is local:
    // with the area at x 150, a window moving from 100 to 110 shifts the hole from 50 to 40.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if ((event->type() == QEvent::Resize || event->type() == QEvent::Move) && cover_ &&
            watched == cover_->parentWidget()) {
            fit();
        }
        return false;
    }

private:
    void fit() {
        QWidget* window = cover_->parentWidget();
        cover_->setGeometry(window->rect());
        const QRectF area = cover_->ignoreArea();
        if (area.isEmpty()) {
            cover_->clearMask();
            return;
        }
        // Rounded outwards, so a pixel that the area covers only in part is open too.
        const QRect hole = QRectF(cover_->mapFromGlobal(area.topLeft()), area.size()).toAlignedRect();
        cover_->setMask(QRegion(cover_->rect()).subtracted(QRegion(hole)));
    }

    QPointer<VXClicksBlockingView> cover_;
};

// The menu's frame on the screen without its shadow, for any presenter's window.
std::optional<QRectF> menuScreenFrame(const VXContextMenuPresenter& presenter) {
    const QWidget* window = presenter.menuWindow();
    if (!window || !window->isVisible()) return std::nullopt;
    // menuRect() is relative to its window: a window at (300, 200) with a menu rectangle at (10,
    // 10) yields (310, 210). Any other kind of window counts whole.
    const QRectF global = qobject_cast<const VXContextMenuWindow*>(window)
                              ? QRectF(static_cast<const VXContextMenuWindow*>(window)->menuRect())
                                    .translated(window->geometry().topLeft())
                              : QRectF(window->geometry());
    return globalRectToScreen(global);
}

// Depth-first search that stops at the first match. A disabled or hidden action is skipped
// together with its whole sub-menu, and an action that has a menu is searched through but not
// triggered itself.
bool triggerShortcut(const QList<QAction*>& actions, const QKeySequence& key) {
    for (QAction* action : actions) {
        if (!action->isEnabled() || !action->isVisible()) continue;
        if (QMenu* menu = action->menu()) {
            if (triggerShortcut(menu->actions(), key)) return true;
            continue;
        }
        if (action->shortcuts().contains(key)) {
            action->trigger();
            return true;
        }
    }
    return false;
}

QMenuBar* mainMenuBar(const QWidget* preferred) {
    if (QWidget* window = viewWindow(preferred)) {
        if (auto* bar = window->findChild<QMenuBar*>()) return bar;
    }
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* bar = window->findChild<QMenuBar*>()) return bar;
    }
    return nullptr;
}

}  // namespace

bool offerToMainMenu(const QEvent* keyEvent, const QWidget* preferred) {
    if (!keyEvent || keyEvent->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<const QKeyEvent*>(keyEvent);
    QMenuBar* bar = mainMenuBar(preferred);
    if (!bar) return false;
    // The keypad flag is dropped so that a digit typed on the keypad matches a shortcut written
    // with the plain digit.
    const QKeyCombination combination(key->modifiers() & ~Qt::KeypadModifier, Qt::Key(key->key()));
    return triggerShortcut(bar->actions(), QKeySequence(combination));
}

// Done in two steps because a weak reference to the presenter can be had only once a shared
// pointer owns it, which is not yet so inside the constructor.
std::shared_ptr<VXContextMenuPresenterImpl> VXContextMenuPresenterImpl::make() {
    std::shared_ptr<VXContextMenuPresenterImpl> presenter(new VXContextMenuPresenterImpl);
    presenter->eventsHandler_->setListener(presenter);
    presenter->updateEventMonitoring();
    return presenter;
}

VXContextMenuPresenterImpl::VXContextMenuPresenterImpl()
    : eventsHandler_(VXEventHandlerImpl::make(VXEventHandlerImpl::kClientMask)) {}

// With observeMouseEvents_ false the monitor is removed and not added again. The covers go here
// directly, since a removal still queued by contextMenuWillClose() can no longer lock the
// presenter.
VXContextMenuPresenterImpl::~VXContextMenuPresenterImpl() {
    eventsHandler_->deactivate();
    observeMouseEvents_ = false;
    updateMouseMovedMonitor();
    // Left in place they would block those windows for good.
    removeClickBlockingViews();
}

QWidget* VXContextMenuPresenterImpl::ownerWindow() const { return viewWindow(ownerView_); }

bool VXContextMenuPresenterImpl::isVisible() const { return contextMenu_ && contextMenu_->isVisible(); }

QWidget* VXContextMenuPresenterImpl::menuWindow() const { return contextMenu_ ? contextMenu_->window() : nullptr; }

std::vector<QWidget*> VXContextMenuPresenterImpl::clickBlockingViews() const {
    std::vector<QWidget*> views;
    // An entry turns null when its window is destroyed and takes the cover with it.
    for (const QPointer<QWidget>& view : clickBlockingViews_) {
        if (view) views.push_back(view);
    }
    return views;
}

void VXContextMenuPresenterImpl::setItems(std::vector<VXContextMenuDisplayItemRef> items) {
    model_.items = std::move(items);
    updateEventMonitoring();
}

void VXContextMenuPresenterImpl::addItem(VXContextMenuDisplayItemRef item) {
    model_.items.push_back(std::move(item));
    updateEventMonitoring();
}

void VXContextMenuPresenterImpl::removeAllItems() {
    model_.items.clear();
    updateEventMonitoring();
}

// Has to run after every change of the items or of contextMenuIsActive_, the two things the answer
// depends on.
void VXContextMenuPresenterImpl::updateEventMonitoring() {
    const bool wanted = model_.hasShortcut() || contextMenuIsActive_;
    if (wanted && !eventsHandler_->isActive()) eventsHandler_->activate();
    else if (!wanted) eventsHandler_->deactivate();
}

// The old monitor is removed first in any case, so repeated calls leave at most one. The callback
// passes the move on whatever handleMouseMoved() answers.
void VXContextMenuPresenterImpl::updateMouseMovedMonitor() {
    if (monitor_) {
        LocalEventMonitors::removeMonitor(*monitor_);
        monitor_.reset();
    }
    if (!observeMouseEvents_) return;
    std::weak_ptr<VXContextMenuPresenterImpl> weak = weak_from_this();
    monitor_ = LocalEventMonitors::addLocalMonitorForEventsMatchingMask(
        eventMaskFor(event_type::mouseMoved), [weak](const LocalEvent& event) {
            if (std::shared_ptr<VXContextMenuPresenterImpl> self = weak.lock()) self->handleMouseMoved(event);
            return EventFate::pass;
        });
}

void VXContextMenuPresenterImpl::show(QWidget* view, bool rightAligned, bool opensUpward, QPointF at) {
    open(view, rightAligned, false, opensUpward, at);
}

void VXContextMenuPresenterImpl::showCentered(QWidget* view, bool opensUpward, QPointF at) {
    open(view, false, true, opensUpward, at);
}

void VXContextMenuPresenterImpl::open(QWidget* view, bool rightAligned, bool centered, bool opensUpward, QPointF at) {
    // The first view stays the owner while it lives; a view given to a later opening is then not
    // taken over.
    if (!ownerView_) ownerView_ = view;
    // The old menu goes before the flags are set: its close runs contextMenuWillClose(), which
    // clears them and would otherwise switch off the events of the new menu.
    if (contextMenu_) {
        contextMenu_->close();
        contextMenu_.reset();
    }
    if (std::shared_ptr<VXContextMenuItemValidation> validation = delegate_.lock()) {
        // Walks a copy, so a validator that changes this presenter's items does not disturb the
        // loop. It comes before setModel() so that the menu is built from the validated items.
        for (const VXContextMenuDisplayItemRef& item : std::vector(model_.items)) {
            if (item) validation->validate(*item);
        }
    }
    contextMenuIsActive_ = true;
    observeMouseEvents_ = true;
    updateMouseMovedMonitor();

    auto menu = std::make_shared<VXContextMenuWC>();
    contextMenu_ = menu;
    menu->setBackgroundColor(backgroundColor_);
    menu->setBorderColor(borderColor_);
    menu->setBorderWidth(borderWidth_);
    menu->setCornerRadius(cornerRadius_);
    menu->setMinWindowSize(minWindowSize_);
    menu->setMaxWindowWidth(maxWindowWidth_);
    menu->setParentWindow(ownerWindow());
    menu->setMenuTopInset(menuTopInset_);
    menu->setMenuBottomInset(menuBottomInset_);
    menu->setModel(model_);
    menu->registerCellNibs(model_.visibleItems());
    menu->setDelegate(weak_from_this());

    updateEventMonitoring();
    menu->showMenu(rightAligned, centered, opensUpward, at);
    addClickBlockingViews();
}

// contextMenu_ is already null during the call, so a nested close() returns at once, while the
// local reference keeps the controller alive until its own close() is done.
void VXContextMenuPresenterImpl::close() {
    if (!contextMenu_) return;
    // Closing reaches contextMenuWillClose() before the controller goes.
    const std::shared_ptr<VXContextMenuWC> menu = std::move(contextMenu_);
    menu->close();
}

void VXContextMenuPresenterImpl::addClickBlockingViews() {
    const QWidget* menu = menuWindow();
    const QWidget* owner = ownerWindow();
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window == menu || !window->isVisible()) continue;
        auto* cover = new VXClicksBlockingView(window);
        cover->setObjectName(QStringLiteral("contextMenuClicksBlockingView"));
        cover->setGeometry(window->rect());
        cover->raise();
        cover->show();
        // Set before the follower is made, whose constructor cuts the hole from it.
        if (window == owner) cover->setIgnoreArea(screenRectToGlobal(ignoreArea_));
        new CoverFollower(cover, window);
        clickBlockingViews_.emplace_back(cover);
    }
}

// Passes a copy because the overload erases from clickBlockingViews_ while it walks its argument.
void VXContextMenuPresenterImpl::removeClickBlockingViews() { removeClickBlockingViews(std::vector(clickBlockingViews_)); }

// Hiding frees the window at once; the deletion waits for the event loop in case the view is still
// handling an event. A null entry erases all null entries, which also clears out covers that died
// with their windows.
void VXContextMenuPresenterImpl::removeClickBlockingViews(const std::vector<QPointer<QWidget>>& views) {
    for (const QPointer<QWidget>& view : views) {
        if (view) {
            view->hide();
            view->deleteLater();
        }
        std::erase(clickBlockingViews_, view);
    }
}

void VXContextMenuPresenterImpl::contextMenuWillClose() {
    contextMenuIsActive_ = false;
    observeMouseEvents_ = false;
    updateMouseMovedMonitor();
    updateEventMonitoring();
    // Only this opening's: a new one may lay its own before the next turn.
    std::weak_ptr<VXContextMenuPresenterImpl> weak = weak_from_this();
    // The covers outlast the press that closed the menu, as handleEvent() lets that press go on to
    // its window. The list is captured by value: if A and B are up at the close and a reopening
    // adds C, only A and B go.
    QTimer::singleShot(0, QCoreApplication::instance(), [weak, views = clickBlockingViews_] {
        if (std::shared_ptr<VXContextMenuPresenterImpl> self = weak.lock()) self->removeClickBlockingViews(views);
    });
}

EventFate VXContextMenuPresenterImpl::handleEvent(const LocalEvent& event) {
    if (!ownerView_ || !viewWindow(ownerView_)) return EventFate::pass;
    if (event.type == event_type::leftMouseDown) {
        if (contextMenu_ && contextMenu_->window() && contextMenuIsActive_ && event.event) {
            const auto* mouse = static_cast<const QMouseEvent*>(event.event);
            // Qt's global position is converted first because the frames and ignoreArea_ it is
            // tested against are in screen coordinates.
            const QPointF at = globalPointToScreen(mouse->globalPosition());
            if (!pointInRect(at, contextMenu_->menuFrame()) && !pointInRect(at, ignoreArea_) && !inOpenSubMenu(at)) {
                close();
            }
        }
        return EventFate::pass;
    }
    if (event.type == event_type::keyDown || event.type == event_type::flagsChanged) return handleKey(event);
    return EventFate::pass;
}

// Follows the chain of visibleSubMenu_ from parent to child. It ends at the first one that is not
// on the screen, since menuScreenFrame() is empty then, or after a presenter of another class,
// whose own sub-menu cannot be asked for.
bool VXContextMenuPresenterImpl::inOpenSubMenu(QPointF screenPoint) const {
    std::shared_ptr<VXContextMenuPresenter> sub = visibleSubMenu_;
    while (sub) {
        const std::optional<QRectF> frame = menuScreenFrame(*sub);
        if (!frame) return false;
        if (pointInRect(screenPoint, *frame)) return true;
        const auto* impl = dynamic_cast<const VXContextMenuPresenterImpl*>(sub.get());
        sub = impl ? impl->visibleSubMenu_ : nullptr;
    }
    return false;
}

EventFate VXContextMenuPresenterImpl::handleKey(const LocalEvent& event) {
    if (!isInKeyWindow(ownerView_)) return EventFate::pass;
    const std::optional<VXKeyStroke> stroke = keyStrokeFrom(event.event);
    if (!stroke) return EventFate::pass;
    const std::vector<VXContextMenuDisplayItemRef> visible = model_.visibleItems();
    // The index in the visible items serves as the table's row number, so hidden items must not be
    // counted.
    for (std::size_t row = 0; row < visible.size(); ++row) {
        const VXContextMenuDisplayItemRef& item = visible[row];
        const std::optional<VXContextMenuShortcutConfig> shortcut = item->shortcutConfig();
        if (!shortcut || !shortcutMatches(*shortcut, *stroke)) continue;
        if (offerToMainMenu(event.event, ownerView_)) return EventFate::swallow;
        if (contextMenuIsActive_ && contextMenu_) {
            // Held: choosing may close and replace it.
            const std::shared_ptr<VXContextMenuWC> menu = contextMenu_;
            menu->tableView()->selectRow(int(row));
            return EventFate::swallow;
        }
        // Marked before the action runs, so the action already sees the new tick. The local list
        // keeps the item in place even if the action replaces the model's items.
        model_.mark(item.get());
        if (const VXContextMenuAction action = item->actionBlock()) action();
        return EventFate::swallow;
    }
    if (contextMenu_) {
        // Reached when no shortcut matched. Pressing Shift turns the alternative state on and
        // releasing it turns it off; the comparison spares the table a rebuild on other keys.
        const bool shift = (stroke->modifierFlags & event_modifier_flag::shift) != 0;
        if (shift != contextMenu_->isInAlternativeState()) {
            contextMenu_->setIsInAlternativeState(shift);
            contextMenu_->tableView()->reloadData();
        }
    }
    return EventFate::pass;
}

bool VXContextMenuPresenterImpl::handleMouseMoved(const LocalEvent& event) {
    if (!contextMenu_ || !event.event) return false;
    const std::shared_ptr<VXContextMenuWC> menu = contextMenu_;
    VXContextMenuTableView* table = menu->tableView();
    const auto* mouse = static_cast<const QMouseEvent*>(event.event);
    const int row = table->rowAtPoint(table->mapFromGlobal(mouse->globalPosition()));
    // Off the rows an open sub-menu is left alone, so the pointer can travel across to it.
    if (row < 0) return true;
    const VXContextMenuDisplayItemRef item = model_.visibleItem(row);
    const QWidget* window = menu->window();
    // The position alone is not enough: another window, such as a sub-menu, may lie over this row,
    // and then the move belongs to that window.
    const bool inMenu = event.window ? (window && event.window == static_cast<QObject*>(window->windowHandle())) : !window;
    if (!inMenu || !item) return false;
    const std::shared_ptr<VXContextMenuPresenter> subMenu = item->subMenu();
    if (item->isEnable() && subMenu) {
        // Moves along the same row must not reopen its sub-menu.
        if (subMenu == visibleSubMenu_) return true;
        if (visibleSubMenu_) {
            visibleSubMenu_->close();
            visibleSubMenu_.reset();
        }
        if (!ownerView_) return false;
        const QRectF rowRect = table->rectOfRow(row);
        const QRectF rowScreen = globalRectToScreen(QRectF(table->mapToGlobal(rowRect.topLeft()), rowRect.size()));
        // A sub-menu without a window has no width to measure yet, so this menu's minimum stands
        // in for it.
        double width = minWindowSize_;
        if (QWidget* subWindow = subMenu->menuWindow()) {
            const auto* menuWindow = qobject_cast<VXContextMenuWindow*>(subWindow);
            width = menuWindow ? menuWindow->menuRect().width() : subWindow->width();
        }
        const QPointF at = subMenuPoint(rowScreen, width, item->cellConfigurationItem().subMenuDirection());
        // Set before show(), which reads it when laying the covers. It also keeps a press on the
        // parent row from closing the sub-menu.
        subMenu->setIgnoreArea(rowScreen);
        subMenu->show(ownerView_, false, false, at);
        visibleSubMenu_ = subMenu;
        return true;
    }
    // The pointer is on a row that is disabled or has no sub-menu, so the one opened from another
    // row goes.
    if (visibleSubMenu_) {
        visibleSubMenu_->close();
        visibleSubMenu_.reset();
    }
    return false;
}
