#include "VXCocoaPackage/plumbing/key_window.h"

#include <QEvent>

#include "VXCocoaPackage/plumbing/view_extension.h"

namespace {

const KeyWindowProvider*& replacement() {
    static const KeyWindowProvider* provider = nullptr;
    return provider;
}

}  // namespace

bool KeyWindowProvider::isKeyWindow(const QWidget* window) const { return window && window->isActiveWindow(); }

const KeyWindowProvider& KeyWindowProvider::current() {
    static const KeyWindowProvider fallback;
    return replacement() ? *replacement() : fallback;
}

void KeyWindowProvider::setCurrent(const KeyWindowProvider* provider) { replacement() = provider; }

bool isInKeyWindow(const QWidget* view) {
    QWidget* window = viewWindow(view);
    return window && KeyWindowProvider::current().isKeyWindow(window);
}

WindowEventsObserver::WindowEventsObserver(Handlers handlers, QObject* parent)
    : QObject(parent), handlers_(std::move(handlers)) {}

void WindowEventsObserver::observe(QWidget* window) {
    if (window_) window_->removeEventFilter(this);
    window_ = window;
    if (window_) window_->installEventFilter(this);
}

bool WindowEventsObserver::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window_) return false;
    QWidget* window = window_;
    switch (event->type()) {
    case QEvent::WindowDeactivate:
        if (handlers_.resignKey) handlers_.resignKey(window);
        break;
    case QEvent::WindowActivate:
        if (handlers_.becomeKey) handlers_.becomeKey(window);
        break;
    case QEvent::Resize:
        if (handlers_.resized) handlers_.resized(window);
        break;
    default: break;
    }
    return false;
}

bool WindowChangeTracker::changed(const QWidget* view) {
    QWidget* now = viewWindow(view);
    const bool differs = now != last_.data();
    last_ = now;
    return differs;
}
