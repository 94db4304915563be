#include "VXCocoaPackage/plumbing/window_drag_views.h"

#include <QApplication>
#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

std::function<void(QWindow*)>& testMover() {
    static std::function<void(QWindow*)> mover;
    return mover;
}

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <class T>
using Reply = std::unique_ptr<T, FreeReply>;

xcb_atom_t atom(xcb_connection_t* connection, const char* name) {
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// Whether the window manager of `root` says it moves windows on request (_NET_WM_MOVERESIZE).
bool managerMovesWindows(xcb_connection_t* connection, xcb_window_t root) {
    const xcb_atom_t supported = atom(connection, "_NET_SUPPORTED");
    const xcb_atom_t moveResize = atom(connection, "_NET_WM_MOVERESIZE");
    if (supported == XCB_ATOM_NONE || moveResize == XCB_ATOM_NONE) return false;
    const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, root, supported, XCB_ATOM_ATOM, 0, 4096), nullptr));
    if (!reply || reply->format != 32) return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    for (int i = 0; i < count; ++i) {
        if (atoms[i] == moveResize) return true;
    }
    return false;
}

// Qt's own request names the pointer's place at the event that started it, while the window stays
// where the press found it: the window manager then keeps the window that far behind the pointer.
// Here the window first goes where the drag has taken it, and the request names the pointer's
// place now, so the window stays under the pointer as it was at the press.
bool startX11Move(QWidget* window, QPoint dragged) {
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection) return window->windowHandle()->startSystemMove();
    const auto id = static_cast<xcb_window_t>(window->winId());
    const Reply<xcb_query_pointer_reply_t> pointer(
        xcb_query_pointer_reply(connection, xcb_query_pointer(connection, id), nullptr));
    // Let go already: the release is on its way, and the window follows the pointer until then.
    if (!pointer || !pointer->same_screen || !(pointer->mask & XCB_BUTTON_MASK_1)) return false;
    if (!managerMovesWindows(connection, pointer->root)) return false;

    if (!window->isMaximized()) window->move(window->pos() + dragged);
    xcb_client_message_event_t message;
    std::memset(&message, 0, sizeof message);
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = atom(connection, "_NET_WM_MOVERESIZE");
    message.data.data32[0] = static_cast<uint32_t>(pointer->root_x);
    message.data.data32[1] = static_cast<uint32_t>(pointer->root_y);
    message.data.data32[2] = 8;  // _NET_WM_MOVERESIZE_MOVE
    message.data.data32[3] = XCB_BUTTON_INDEX_1;
    message.data.data32[4] = 1;  // asked by an application
    // The press's grab is the program's: the window manager cannot take the pointer while it lasts.
    xcb_ungrab_pointer(connection, XCB_CURRENT_TIME);
    xcb_send_event(connection, 0, pointer->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
    return true;
}

}  // namespace

bool pressMayMoveWindow(const QWidget* view, QPointF position) {
    const QWidget* hit = view->childAt(position.toPoint());
    for (const QWidget* w = hit ? hit : view; w; w = w->parentWidget()) {
        const QVariant answer = w->property(kMouseDownCanMoveWindowProperty);
        if (answer.isValid()) return answer.toBool();
        if (w == view) break;
    }
    return false;
}

bool moveWindowBySystem(QWidget* window, QPoint dragged) {
    QWindow* handle = window ? window->windowHandle() : nullptr;
    if (!handle) return false;
    if (testMover()) {
        testMover()(handle);
        return true;
    }
    if (QGuiApplication::platformName() == QLatin1String("xcb")) return startX11Move(window, dragged);
    return handle->startSystemMove();
}

void setWindowMoverForTesting(std::function<void(QWindow*)> mover) { testMover() = std::move(mover); }

bool WindowMoveOnDrag::follow(const QMouseEvent& event, QWidget* view) {
    if (!pressedAt_) return false;
    if (!(event.buttons() & Qt::LeftButton)) {
        release();
        return false;
    }
    QWidget* top = view ? view->window() : nullptr;
    const QPoint dragged = (event.globalPosition() - *pressedAt_).toPoint();
    if (byHandFrom_) {
        if (top) top->move(*byHandFrom_ + dragged);
        return true;
    }
    if (dragged.manhattanLength() < QApplication::startDragDistance()) return false;
    if (!top || top->isFullScreen()) {
        release();
        return true;
    }
    const QPoint from = top->pos();
    if (moveWindowBySystem(top, dragged)) {
        release();
        return true;
    }
    if (top->isMaximized()) {
        release();
        return true;
    }
    byHandFrom_ = from;
    top->move(from + dragged);
    return true;
}
