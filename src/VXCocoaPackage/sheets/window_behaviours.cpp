/*
 * Gives borderless windows a focus policy and keeps a title bar height on any window as a dynamic
 * property, so that no special window class is needed for it.
 */
#include "VXCocoaPackage/sheets/window_behaviours.h"

namespace {
constexpr const char* kTitlebarHeightProperty = "vxTransparentTitlebarHeight";
}

// Qt::Window is added to whatever flags come in, so an instance with a parent still is a window.
NSWindowKeyMainAcceptable::NSWindowKeyMainAcceptable(QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags | Qt::Window) {
    setFocusPolicy(Qt::StrongFocus);
}

bool hasFullScreenMask(const QWidget* window) { return window && window->windowState().testFlag(Qt::WindowFullScreen); }

void setTransparentTitlebarHeight(QWidget* window, double height) {
    window->setProperty(kTitlebarHeightProperty, height);
}

double transparentTitlebarHeight(const QWidget* window) {
    const QVariant value = window->property(kTitlebarHeightProperty);
    return value.isValid() ? value.toDouble() : 0;
}
