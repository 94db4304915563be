/*
 * Draws and runs a window's own close, minimise and maximise buttons, and moves and resizes the
 * frameless window by pointer. The buttons live in one row that is a child of the current content
 * view and moves along when that view is replaced. Changes of style mask, desktop layout,
 * full-screen state or key state lead to updateControls(), which decides visibility and look and
 * then places the row. Pointer events pass a filter on the native window first, where the edges
 * are taken for resizing; what it lets through reaches the widgets, and a press on the background
 * may then start a move. The filters, the key observer and the application-wide edge cursor have
 * to be released before the window is gone.
 */
#include "VXCocoaPackage/windows/window_with_custom_controls.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <cmath>

#include "VXCocoaPackage/plumbing/key_window.h"
#include "VXCocoaPackage/plumbing/view_extension.h"
#include "VXCocoaPackage/plumbing/window_drag_views.h"
#include "VXCocoaPackage/sheets/top_sheet.h"
#include "VXCocoaPackage/windows/custom_control_button.h"
#include "VXCocoaPackage/windows/outline_shape.h"
#include "platform/appearance_service.h"

namespace {

// The order of creation and refreshing. The order on screen comes from order_.
constexpr WindowButtonKind kKeys[] = {WindowButtonKind::close, WindowButtonKind::miniaturize, WindowButtonKind::zoom};

// One replacement shared by all windows. While it is empty, startResize() asks the real window
// system.
std::function<bool(QWindow*, Qt::Edges)>& testResizer() {
    static std::function<bool(QWindow*, Qt::Edges)> resizer;
    return resizer;
}

struct ButtonIdentity {
    const char* identifier;
    const char* name;
};

ButtonIdentity identityOf(WindowButtonKind key) {
    switch (key) {
        case WindowButtonKind::close: return {"window.close.button", "Close"};
        case WindowButtonKind::miniaturize: return {"window.miniaturize.button", "Minimize"};
        case WindowButtonKind::zoom: return {"window.zoom.button", "Maximize"};
    }
    return {"", ""};
}

WindowButtonKind kindOf(platform::TitleBarButton button) {
    switch (button) {
        case platform::TitleBarButton::close: return WindowButtonKind::close;
        case platform::TitleBarButton::maximize: return WindowButtonKind::zoom;
        case platform::TitleBarButton::minimize: return WindowButtonKind::miniaturize;
    }
    return WindowButtonKind::close;
}

// Expects at least one edge. Top left and bottom right share the falling diagonal, the other two
// corners the rising one: Right with Top gives SizeBDiagCursor.
Qt::CursorShape cursorFor(Qt::Edges edges) {
    const bool horizontal = edges & (Qt::LeftEdge | Qt::RightEdge);
    const bool vertical = edges & (Qt::TopEdge | Qt::BottomEdge);
    if (horizontal && vertical) {
        const bool falling = edges == (Qt::LeftEdge | Qt::TopEdge) || edges == (Qt::RightEdge | Qt::BottomEdge);
        return falling ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor;
    }
    return horizontal ? Qt::SizeHorCursor : Qt::SizeVerCursor;
}

bool isModifierKey(int key) {
    return key == Qt::Key_Alt || key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Meta ||
           key == Qt::Key_AltGr;
}

}  // namespace

WindowStyleMask styleBitForButton(WindowButtonKind key) {
    switch (key) {
        case WindowButtonKind::close: return window_style::closable;
        case WindowButtonKind::miniaturize: return window_style::miniaturizable;
        case WindowButtonKind::zoom: return window_style::resizable;
    }
    return 0;
}

double controlsSpacing(ControlsType type) { return type == ControlsType::modern ? 9 : 8; }

double controlsRowHeight(ControlsType type) { return type == ControlsType::modern ? 14 : 12; }

// A layout with close leading and minimise, maximise trailing gives close, miniaturize, zoom. A
// button on neither side is missing from the result and is therefore hidden; a layout with both
// sides empty hides all three.
std::vector<WindowButtonKind> titleBarOrder(const std::optional<platform::TitleBarLayout>& layout) {
    if (!layout) return {WindowButtonKind::miniaturize, WindowButtonKind::zoom, WindowButtonKind::close};
    std::vector<WindowButtonKind> order;
    for (const auto* side : {&layout->leading, &layout->trailing}) {
        for (platform::TitleBarButton button : *side) order.push_back(kindOf(button));
    }
    return order;
}

// The full-screen bit is dropped from the stored mask because styleMask() reads it from the window
// state. Passing it here does not open the window in full screen.
WindowWithCustomControlsImpl::WindowWithCustomControlsImpl(WindowStyleMask styleMask, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint),
      order_(titleBarOrder(platform::TitleBarLayoutSource::shared().layout())),
      styleMask_(styleMask & ~window_style::fullScreen) {
    setAttribute(Qt::WA_TranslucentBackground);
    // Pressing the background moves the window, unless a view inside says otherwise.
    setProperty(kMouseDownCanMoveWindowProperty, true);
    setMouseTracking(true);

    // Has no parent yet: setContentView() at the end of the layout work puts it into the content
    // view.
    stackView_ = new QWidget;
    stackLayout_ = new QHBoxLayout(stackView_);
    stackLayout_->setContentsMargins(0, 0, 0, 0);
    stackLayout_->setSpacing(static_cast<int>(controlsSpacing(controlsType_)));
    // Keeps the row as large as its visible buttons need, so hiding one closes the gap.
    stackLayout_->setSizeConstraint(QLayout::SetFixedSize);
    // The buttons must exist before applyTitleBarLayout(), which walks buttons_. Virtual calls
    // made from here, such as button(), run this class's version and not a subclass's.
    for (WindowButtonKind key : kKeys) {
        makeButton(key);
        refreshLook(key);
    }
    applyTitleBarLayout();
    // The new order must be stored first: both calls below read order_. With this window as
    // context, the connection ends when the window does.
    connect(&platform::TitleBarLayoutSource::shared(), &platform::TitleBarLayoutSource::changed, this, [this] {
        order_ = titleBarOrder(platform::TitleBarLayoutSource::shared().layout());
        applyTitleBarLayout();
        updateControls();
    });
    connect(&platform::AppearanceService::shared(), &platform::AppearanceService::appearanceChanged, stackView_,
            qOverload<>(&QWidget::update));

    frameLayout_ = new QVBoxLayout(this);
    frameLayout_->setContentsMargins(0, 0, 0, 0);
    // A placeholder, so there is a content view to carry the buttons from the start. It needs
    // frameLayout_ and stackView_ to exist already.
    setContentView(new QWidget);

    keyObserver_ = new WindowEventsObserver(
        {.resignKey = [this](QWidget*) { onWindowKeyStateChanged(false); },
         .becomeKey = [this](QWidget*) { onWindowKeyStateChanged(true); },
         .resized = nullptr},
        this);
    keyObserver_->observe(this);
}

WindowWithCustomControlsImpl::~WindowWithCustomControlsImpl() {
    // The base class closes the window and deletes the content view after this part of the
    // window is gone: neither may call back into it.
    keyObserver_->stop();
    if (contentView_) contentView_->removeEventFilter(this);
    if (filteredWindow_) filteredWindow_->removeEventFilter(this);
    // The override cursor belongs to the whole application and would outlive the window.
    showEdgeCursor({});
}

CustomControlButton* WindowWithCustomControlsImpl::makeButton(WindowButtonKind key) {
    // Made inside its stack: a button without a parent that is set visible flashes up as a
    // window of its own.
    auto* made = new CustomControlButton(stackView_);
    const WindowStyleMask bit = styleBitForButton(key);
    // shouldShowButton() is not asked here, so a child window's minimise and zoom buttons are
    // hidden by a later updateControls().
    made->setVisible(bit != 0 && (styleMask_ & bit) != 0 && inLayout(key));
    const ButtonIdentity identity = identityOf(key);
    setAccessibilityIdentifier(made, identity.identifier);
    made->setAccessibleName(QString::fromUtf8(identity.name));
    connect(made, &KitButton::actionSent, this, [this, key, made] { runAction(key, made); });
    buttons_[key] = made;
    return made;
}

// An entry in targets_ replaces the built-in action completely. If its target has since been
// deleted, the click does nothing and does not fall back to closing, minimising or zooming.
void WindowWithCustomControlsImpl::runAction(WindowButtonKind key, CustomControlButton* sender) {
    if (auto it = targets_.find(key); it != targets_.end()) {
        const Target& target = it->second;
        // A QPointer is null both when no target was given and when the target has died; hasTarget
        // tells the two apart.
        if (target.action && (!target.hasTarget || target.target)) target.action(sender);
        return;
    }
    switch (key) {
        case WindowButtonKind::close: close(); break;
        case WindowButtonKind::miniaturize: miniaturize(sender); break;
        case WindowButtonKind::zoom:
            // In full screen the button shows the restore symbol, so a click leaves full screen
            // and does not touch the maximised state.
            if (isFullScreen()) setWindowState(windowState() & ~Qt::WindowFullScreen);
            else zoom(sender);
            break;
    }
}

bool WindowWithCustomControlsImpl::inLayout(WindowButtonKind key) const {
    return std::find(order_.begin(), order_.end(), key) != order_.end();
}

// Buttons the desktop's layout leaves out stay at the end of the row, hidden.
void WindowWithCustomControlsImpl::applyTitleBarLayout() {
    // Adding appends at the end, so the row is emptied first and rebuilt in order. Removing a
    // button from the layout neither deletes it nor changes its parent.
    for (const auto& [key, made] : buttons_) stackLayout_->removeWidget(made);
    for (WindowButtonKind key : order_) {
        if (CustomControlButton* made = button(key)) stackLayout_->addWidget(made);
    }
    for (const auto& [key, made] : buttons_) {
        if (!inLayout(key)) stackLayout_->addWidget(made);
    }
}

void WindowWithCustomControlsImpl::setControlsType(ControlsType type) {
    controlsType_ = type;
    // Both the spacing and the row height that placeStack() centres on depend on the type.
    updateControls();
}

// A key without a button is ignored. A second call replaces the first, and an empty action leaves
// the button without effect.
void WindowWithCustomControlsImpl::setTarget(WindowButtonKind key, QObject* target, Action action) {
    if (!button(key)) return;
    targets_[key] = {QPointer<QObject>(target), target != nullptr, std::move(action)};
}

CustomControlButton* WindowWithCustomControlsImpl::button(WindowButtonKind key) const {
    const auto it = buttons_.find(key);
    return it == buttons_.end() ? nullptr : it->second;
}

void WindowWithCustomControlsImpl::setKeyEquivalent(WindowButtonKind key, const std::string& keyEquivalent) {
    if (CustomControlButton* found = button(key)) {
        // The text has to be in QKeySequence's form, such as "Ctrl+W".
        found->setShortcut(QKeySequence(QString::fromStdString(keyEquivalent)));
    }
}

void WindowWithCustomControlsImpl::setControlsLeading(double leading) {
    controlsLeading_ = leading;
    placeStack();
}

void WindowWithCustomControlsImpl::setControlsTop(double top) {
    controlsTop_ = top;
    placeStack();
}

// A button shows when its mask bit is set, the desktop's layout names it and shouldShowButton()
// agrees. With a mask of 10 (closable and resizable), minimise needs bit 4 and is hidden. Placing
// comes last, because the row's width depends on which buttons are visible.
void WindowWithCustomControlsImpl::updateControls() {
    stackLayout_->setSpacing(static_cast<int>(controlsSpacing(controlsType_)));
    const WindowStyleMask mask = styleMask();
    for (const auto& [key, made] : buttons_) {
        const WindowStyleMask bit = styleBitForButton(key);
        made->setVisible(bit != 0 && (mask & bit) != 0 && inLayout(key) && shouldShowButton(key));
        refreshLook(key);
    }
    placeStack();
}

bool WindowWithCustomControlsImpl::shouldShowButton(WindowButtonKind key) const {
    if (key != WindowButtonKind::miniaturize && key != WindowButtonKind::zoom) return true;
    return !vx_hasAnyParent(this);
}

// A copy of the map with the pointers widened to the base type. The window keeps owning the
// buttons.
std::map<WindowButtonKind, QAbstractButton*> WindowWithCustomControlsImpl::buttons() const {
    return {buttons_.begin(), buttons_.end()};
}

// Null and the current view are ignored, so the window is never left without a content view.
void WindowWithCustomControlsImpl::setContentView(QWidget* view) {
    if (!view || view == contentView_) return;
    QWidget* old = contentView_;
    contentView_ = view;
    if (old) {
        old->removeEventFilter(this);
        frameLayout_->removeWidget(old);
        old->hide();
        // The deletion must be deferred: the buttons' row is still a child of the old view here,
        // and deleting that view at once would take the row with it. installStack() below moves it
        // out first.
        old->deleteLater();
    }
    frameLayout_->addWidget(view);
    // Laid out at once, so the buttons never show where a view of the default size puts them.
    if (!view->testAttribute(Qt::WA_WState_ExplicitShowHide)) view->show();
    frameLayout_->activate();
    installStack();
}

void WindowWithCustomControlsImpl::installStack() {
    if (!contentView_ || stackView_->parentWidget() == contentView_) return;
    // setParent() hides a widget, hence the show() below, which comes after placing so that the
    // row appears where it belongs.
    stackView_->setParent(contentView_);
    contentView_->installEventFilter(this);
    placeStack();
    stackView_->show();
    stackView_->raise();
}

// With the defaults (24 from the right, 24 down, row height 12) and a content view 800 wide, the
// last button's centre lies at x 800 - 24 - 6 = 770 and y 24 + 6 = 30. The row then extends to the
// left from there.
void WindowWithCustomControlsImpl::placeStack() {
    if (!contentView_) return;
    // Brings the size hint up to date after a change of spacing, order or visibility.
    stackLayout_->activate();
    const QSize size = stackView_->sizeHint();
    stackView_->resize(size);
    const double row = controlsRowHeight(controlsType_);
    const double lastCentre = contentView_->width() - controlsLeading_ - row / 2;
    const double middle = controlsTop_ + row / 2;
    // The buttons are larger than the images were: a window that put those at its very edge
    // keeps them inside.
    const int x = static_cast<int>(std::lround(lastCentre + CustomControlButton::kSize / 2.0 - size.width()));
    const int y = static_cast<int>(std::lround(middle - size.height() / 2.0));
    // When the content view is narrower than the row, the outer max wins: the row starts at 0 and
    // runs over on the right.
    stackView_->move(std::max(0, std::min(x, contentView_->width() - size.width())), std::max(0, y));
    controlsPlaced();
}

// Events of the native window may be consumed here. Those of the content view are only watched and
// go on to it.
bool WindowWithCustomControlsImpl::eventFilter(QObject* watched, QEvent* event) {
    if (watched == filteredWindow_ && filteredWindow_) return filterWindowEvent(event);
    if (watched == contentView_) {
        // Views added to the content later must not cover the buttons.
        if (event->type() == QEvent::ChildAdded) stackView_->raise();
        if (event->type() == QEvent::Resize) placeStack();
    }
    return QWidget::eventFilter(watched, event);
}

WindowStyleMask WindowWithCustomControlsImpl::styleMask() const {
    return styleMask_ | (isFullScreen() ? window_style::fullScreen : 0);
}

// The full-screen bit is turned into a window state and not stored. Toggling with ^ is right
// because the line is reached only when the wanted and current states differ.
void WindowWithCustomControlsImpl::setStyleMask(WindowStyleMask mask) {
    const WindowStyleMask before = styleMask();
    styleMask_ = mask & ~window_style::fullScreen;
    const bool fullScreen = (mask & window_style::fullScreen) != 0;
    if (fullScreen != isFullScreen()) setWindowState(windowState() ^ Qt::WindowFullScreen);
    if (styleMask() != before) updateControls();
}

void WindowWithCustomControlsImpl::setVisible(bool visible) {
    // Subclasses and their owners set the translucency after this part is made: decided here.
    if (visible) followOutline(this);
    QWidget::setVisible(visible);
}

void WindowWithCustomControlsImpl::miniaturize(QObject*) { showMinimized(); }

void WindowWithCustomControlsImpl::toggleFullScreen(QObject* sender) {
    if (QGuiApplication::keyboardModifiers() & Qt::AltModifier) {
        zoom(sender);
        return;
    }
    // Flips the full-screen flag alone. A maximised window keeps its maximised flag and returns to
    // that size afterwards.
    setWindowState(windowState() ^ Qt::WindowFullScreen);
}

void WindowWithCustomControlsImpl::zoom(QObject*) { setWindowState(windowState() ^ Qt::WindowMaximized); }

// State changes made by the desktop arrive here as well as those made by the methods above.
// wasFullScreen_ limits the full update to entering and leaving full screen; maximising needs just
// the zoom button's new symbol.
void WindowWithCustomControlsImpl::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange) return;
    if (isFullScreen() != wasFullScreen_) {
        wasFullScreen_ = isFullScreen();
        updateControls();
    }
    refreshLook(WindowButtonKind::zoom);
}

void WindowWithCustomControlsImpl::refreshLook(WindowButtonKind key) {
    CustomControlButton* found = button(key);
    if (!found) return;
    // The buttons look active while their window is the key window.
    found->setActive(isInKeyWindow(this));
    switch (key) {
        case WindowButtonKind::close: found->setSymbol(TitleBarSymbol::close); break;
        case WindowButtonKind::miniaturize: found->setSymbol(TitleBarSymbol::minimize); break;
        case WindowButtonKind::zoom:
            found->setSymbol(isMaximized() || isFullScreen() ? TitleBarSymbol::restore : TitleBarSymbol::maximize);
            break;
    }
}

void WindowWithCustomControlsImpl::refreshAllLooks() {
    for (WindowButtonKind key : kKeys) refreshLook(key);
}

void WindowWithCustomControlsImpl::flagsChanged(QKeyEvent*) { refreshAllLooks(); }

void WindowWithCustomControlsImpl::onWindowKeyStateChanged(bool becameKey) {
    // Gaining the key state also re-evaluates shouldShowButton(), so a window that has become a
    // child or sheet loses its minimise and zoom buttons here.
    if (becameKey) updateControls();
    refreshAllLooks();
}

void WindowWithCustomControlsImpl::keyPressEvent(QKeyEvent* event) {
    // The modifier hook runs before the default handling, which may pass the event on.
    if (isModifierKey(event->key())) flagsChanged(event);
    QWidget::keyPressEvent(event);
}

void WindowWithCustomControlsImpl::keyReleaseEvent(QKeyEvent* event) {
    if (isModifierKey(event->key())) flagsChanged(event);
    QWidget::keyReleaseEvent(event);
}

Qt::Edges WindowWithCustomControlsImpl::edgesAt(QPointF position) const {
    Qt::Edges edges;
    // Both bits are compared at once: 8 passes, while 8 with 0x4000 (full screen) or neither bit
    // gives no edges. A maximised window has none either.
    if ((styleMask() & (window_style::resizable | window_style::fullScreen)) != window_style::resizable ||
        isMaximized()) {
        return edges;
    }
    // The edges are those of the outline the window is shaped to, so a rounded window's corners
    // resize along their curve rather than in the cut-away squares no press reaches.
    const QRegion shape = mask();
    // Rounds down and not towards zero, so -0.5 becomes -1 and stays outside the window.
    const QPoint at(static_cast<int>(std::floor(position.x())), static_cast<int>(std::floor(position.y())));
    // Probes a point at some distance from the pointer. An empty mask means an unshaped window,
    // where the rectangle alone decides.
    const auto outside = [&](int dx, int dy) {
        const QPoint probe = at + QPoint(dx, dy);
        return !rect().contains(probe) || (!shape.isEmpty() && !shape.contains(probe));
    };
    // In a window 400 wide with a margin of 6, x 5 probes -1 and is on the left edge, x 6 probes 0
    // and is not. On the right, x 394 probes 400, just outside.
    const bool left = outside(-kResizeMargin, 0), right = outside(kResizeMargin, 0);
    const bool top = outside(0, -kResizeMargin), bottom = outside(0, kResizeMargin);
    if (!left && !right && !top && !bottom) return edges;
    // Near a corner, either edge takes the corner: a one-pixel target is hard to hit.
    const bool onTopOrBottom = top || bottom, onLeftOrRight = left || right;
    // A press at (10, 2) is on the top edge because 2 - 6 is negative. It is too far in for the
    // left margin, but 10 - 16 is negative too, so it takes the top left corner. At x 16 it would
    // be the top edge alone.
    if (left || (onTopOrBottom && outside(-kCornerReach, 0))) edges |= Qt::LeftEdge;
    if (right || (onTopOrBottom && outside(kCornerReach, 0))) edges |= Qt::RightEdge;
    if (top || (onLeftOrRight && outside(0, -kCornerReach))) edges |= Qt::TopEdge;
    if (bottom || (onLeftOrRight && outside(0, kCornerReach))) edges |= Qt::BottomEdge;
    return edges;
}

void WindowWithCustomControlsImpl::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The edges come first: the views inside would take a press on them for a move or a click.
    if (QWindow* handle = windowHandle(); handle && handle != filteredWindow_) {
        if (filteredWindow_) filteredWindow_->removeEventFilter(this);
        filteredWindow_ = handle;
        handle->installEventFilter(this);
    }
    placeStack();
}

// Returning true consumes the event before any widget sees it.
bool WindowWithCustomControlsImpl::filterWindowEvent(QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            auto* press = static_cast<QMouseEvent*>(event);
            // While this window resizes itself, further presses are swallowed. Otherwise presses
            // of other buttons pass through.
            if (press->button() != Qt::LeftButton || resizing_) return resizing_.has_value();
            const Qt::Edges edges = edgesAt(press->position());
            if (!edges) return false;
            // A double click on an edge is consumed without starting a resize, so it cannot reach
            // the title band and maximise the window.
            if (event->type() == QEvent::MouseButtonPress) startResize(edges, *press);
            return true;
        }
        case QEvent::MouseMove: {
            auto* move = static_cast<QMouseEvent*>(event);
            if (resizing_) {
                followResize(*move);
                return true;
            }
            // With a button held, the pointer may be dragging something inside, so the cursor
            // stays as it is.
            if (move->buttons() == Qt::NoButton) showEdgeCursor(edgesAt(move->position()));
            return false;
        }
        case QEvent::MouseButtonRelease: {
            auto* release = static_cast<QMouseEvent*>(event);
            // After a resize served by the window system resizing_ is empty, and the release goes
            // on to the widgets.
            if (!resizing_ || release->button() != Qt::LeftButton) return false;
            resizing_.reset();
            showEdgeCursor(edgesAt(release->position()));
            return true;
        }
        case QEvent::Leave:
            // During a resize the pointer can run ahead of the edge and out of the window; the
            // edge cursor stays until the release.
            if (!resizing_) showEdgeCursor({});
            return false;
        default: return false;
    }
}

void WindowWithCustomControlsImpl::startResize(Qt::Edges edges, const QMouseEvent& press) {
    QWindow* handle = windowHandle();
    const bool served = testResizer() ? testResizer()(handle, edges) : handle->startSystemResize(edges);
    // Keeps the starting point and geometry only when nobody else took the resize. A set resizing_
    // is what makes later moves call followResize().
    if (!served) resizing_ = Resize{edges, press.globalPosition(), geometry()};
}

// Where the window system does not resize the window, the edge follows the pointer and the
// opposite edge stays.
void WindowWithCustomControlsImpl::followResize(const QMouseEvent& move) {
    // The button came up without a release being seen here, so the resize ends and the size stays.
    if (!(move.buttons() & Qt::LeftButton)) {
        resizing_.reset();
        return;
    }
    // Measured from the press in global coordinates: local ones would shift as the left or top
    // edge moves. Working from the start each time also keeps clamped moves from adding up.
    const QPoint delta = (move.globalPosition() - resizing_->from).toPoint();
    const QRect start = resizing_->start;
    const QSize least = minimumSize().expandedTo(minimumSizeHint()).expandedTo(QSize(1, 1));
    const QSize most = maximumSize();
    const Qt::Edges edges = resizing_->edges;
    QRect target = start;
    if (edges & (Qt::LeftEdge | Qt::RightEdge)) {
        // Dragging the left edge of a window 400 wide by -50 gives 450; the right edge adds the
        // delta instead. std::clamp needs its lower bound not above the upper, hence the max()
        // when the minimum exceeds the maximum size.
        const int width = std::clamp(start.width() + (edges & Qt::LeftEdge ? -delta.x() : delta.x()), least.width(),
                                     std::max(least.width(), most.width()));
        target.setWidth(width);
        // setWidth() moves the right side, so the rectangle is shifted back until its right side
        // is where it started.
        if (edges & Qt::LeftEdge) target.moveRight(start.right());
    }
    if (edges & (Qt::TopEdge | Qt::BottomEdge)) {
        const int height = std::clamp(start.height() + (edges & Qt::TopEdge ? -delta.y() : delta.y()), least.height(),
                                      std::max(least.height(), most.height()));
        target.setHeight(height);
        if (edges & Qt::TopEdge) target.moveBottom(start.bottom());
    }
    if (target != geometry()) setGeometry(target);
}

void WindowWithCustomControlsImpl::showEdgeCursor(Qt::Edges edges) {
    // Over the whole window, whatever view lies at the edge and whatever pointer it asks for.
    if (!edges) {
        // edgeCursor_ is set exactly while this window has one cursor on the application's
        // override stack. The first edge pushes, a change of edge replaces, and leaving pops, so
        // pushes and pops stay paired.
        if (edgeCursor_) QGuiApplication::restoreOverrideCursor();
        edgeCursor_.reset();
        return;
    }
    const Qt::CursorShape shape = cursorFor(edges);
    if (edgeCursor_ == shape) return;
    if (edgeCursor_) QGuiApplication::changeOverrideCursor(shape);
    else QGuiApplication::setOverrideCursor(shape);
    edgeCursor_ = shape;
}

void WindowWithCustomControlsImpl::mousePressEvent(QMouseEvent* event) {
    QWidget::mousePressEvent(event);
    if (event->button() != Qt::LeftButton || !windowHandle()) return;
    // The base handler leaves the event ignored, so accepting has to come after it. The press
    // alone moves nothing: the move starts from mouseMoveEvent().
    if (pressMayMoveWindow(this, event->position())) {
        move_.press(*event);
        event->accept();
    }
}

void WindowWithCustomControlsImpl::mouseReleaseEvent(QMouseEvent* event) {
    move_.release();
    QWidget::mouseReleaseEvent(event);
}

void WindowWithCustomControlsImpl::mouseDoubleClickEvent(QMouseEvent* event) {
    const WindowStyleMask mask = styleMask() & (window_style::resizable | window_style::fullScreen);
    const bool maximisable = mask == window_style::resizable;
    if (event->button() == Qt::LeftButton && maximisable && event->position().y() < titleBandHeight() &&
        pressMayMoveWindow(this, event->position())) {
        // Drops any pending move, so that a pointer shift after the double click does not drag the
        // window.
        move_.release();
        zoom(this);
        event->accept();
        return;
    }
    QWidget::mouseDoubleClickEvent(event);
}

// A row 24 high with its top at 18 ends at 41, so the band is 41 + 1 + 18 = 60 high. A height set
// explicitly takes precedence.
int WindowWithCustomControlsImpl::titleBandHeight() const {
    if (titleBandHeight_) return *titleBandHeight_;
    const QRect row(stackView_->mapTo(this, QPoint()), stackView_->size());
    return row.bottom() + 1 + std::max(0, row.top());
}

void WindowWithCustomControlsImpl::mouseMoveEvent(QMouseEvent* event) {
    QWidget::mouseMoveEvent(event);
    // Without a pending press this is a plain hover, and the window stays put.
    if (move_.pending()) move_.follow(*event, this);
}

void WindowWithCustomControlsImpl::setSystemResizerForTesting(std::function<bool(QWindow*, Qt::Edges)> resizer) {
    testResizer() = std::move(resizer);
}
