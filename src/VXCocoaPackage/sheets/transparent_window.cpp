/*
 * Makes the clear windows that sheets are laid in, and works out what to do where the screen
 * cannot blend them. The window and its content view both switch off their background, so only
 * what is placed inside them shows. The controller joins the two with a layout, and paintedShape
 * turns a window's rendered content into a region.
 */
#include "VXCocoaPackage/sheets/transparent_window.h"

#include <QBitmap>
#include <QGuiApplication>
#include <QImage>
#include <QVBoxLayout>

#include <xcb/xcb.h>

#include <cstdlib>
#include <string>

bool translucentWindowsBlend() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return true;
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    // Other platforms, and an X11 session whose connection cannot be had, count as blending.
    if (!connection) return true;
    // A compositing manager owns _NET_WM_CM_S<n> for the screen it composites.
    const int screens = xcb_setup_roots_length(xcb_get_setup(connection));
    // One managed screen is enough for a yes; a screen whose request fails is passed over.
    for (int screen = 0; screen < screens; ++screen) {
        const std::string name = "_NET_WM_CM_S" + std::to_string(screen);
        // The 1 asks only for an atom that already exists: if nobody has made the name, the reply
        // holds XCB_ATOM_NONE and no manager can own it.
        xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 1, static_cast<uint16_t>(name.size()), name.c_str()), nullptr);
        if (!atom) continue;
        const xcb_atom_t selection = atom->atom;
        // xcb hands its replies over to the caller, so each is freed once its value is copied out.
        std::free(atom);
        if (selection == XCB_ATOM_NONE) continue;
        xcb_get_selection_owner_reply_t* owner =
            xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection), nullptr);
        const bool owned = owner && owner->owner != XCB_WINDOW_NONE;
        std::free(owner);
        if (owned) return true;
    }
    return false;
}

QRegion paintedShape(QWidget* window) {
    if (!window || window->size().isEmpty()) return {};
    QImage picture(window->size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels; without the fill they would leak into the mask.
    picture.fill(Qt::transparent);
    window->render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
    return QRegion(QBitmap::fromImage(picture.createAlphaMask(Qt::ThresholdAlphaDither)));
}

Qt::WindowFlags TransparentWindow::fixedFlags() {
    return Qt::Window | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint;
}

TransparentWindow::TransparentWindow(QWidget* parent, Qt::WindowFlags /*flags*/)
    : QWidget(parent, fixedFlags()) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
    setFocusPolicy(Qt::StrongFocus);
}

TransparentWindowContentView::TransparentWindowContentView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
}

void TransparentWindowContentView::paintEvent(QPaintEvent* /*event*/) {}

// The layout makes the content view a child of the window, so it is deleted along with it, and
// zero margins let it cover the whole window.
TransparentWindowController::TransparentWindowController() : window_(new TransparentWindow) {
    auto* layout = new QVBoxLayout(window_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new TransparentWindowContentView);
}

TransparentWindowController::~TransparentWindowController() = default;
