#pragma once

// Tests only: a key window the test decides, synthetic enter and leave events and pointer moves.

#include <QCoreApplication>
#include <QCursor>
#include <QEnterEvent>
#include <QWidget>

#include "VXCocoaPackage/plumbing/key_window.h"

struct FakeKeyWindow : KeyWindowProvider {
    const QWidget* key = nullptr;
    bool isKeyWindow(const QWidget* window) const override { return window && window == key; }
};

struct ScopedKeyWindow {
    FakeKeyWindow fake;
    ScopedKeyWindow() { KeyWindowProvider::setCurrent(&fake); }
    ~ScopedKeyWindow() { KeyWindowProvider::setCurrent(nullptr); }
    ScopedKeyWindow(const ScopedKeyWindow&) = delete;
    ScopedKeyWindow& operator=(const ScopedKeyWindow&) = delete;
};

inline void send(QObject* receiver, QEvent&& event) { QCoreApplication::sendEvent(receiver, &event); }
inline void enter(QWidget* view) {
    send(view, QEnterEvent(QPointF(1, 1), QPointF(1, 1), view->mapToGlobal(QPointF(1, 1))));
}
inline void leave(QWidget* view) { send(view, QEvent(QEvent::Leave)); }
// Moves the pointer; the window system's move events arrive only with `deliver`.
inline void pointTo(QPoint global, bool deliver = true) {
    QCursor::setPos(global);
    if (deliver) QCoreApplication::processEvents();
}
