#pragma once

// The key window, a view's window changes, and one window's key and size events.
//
// - Which window is key comes from one replaceable provider: by default the active window. Tests
//   put in their own, since offscreen windows do not become active reliably.
// - A window resigns key when it gets WindowDeactivate and becomes key with WindowActivate; its
//   resize is its own Resize. Only the observed window's events count, never another's.
// - A view learns that it changed windows from its ParentChange and Show events (a view whose
//   ancestor moved was hidden with it and shows again): WindowChangeTracker compares.
// - Main thread only.

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

class KeyWindowProvider {
public:
    virtual ~KeyWindowProvider() = default;
    // Whether `window` (a view's window; none is never key) is the key window.
    virtual bool isKeyWindow(const QWidget* window) const;

    static const KeyWindowProvider& current();
    // Replaces the provider (none: back to the default); the caller keeps it alive meanwhile.
    static void setCurrent(const KeyWindowProvider* provider);
};

// The view has a window and it is the key window.
bool isInKeyWindow(const QWidget* view);

// Calls its handlers for the events of the one window it observes.
class WindowEventsObserver : public QObject {
    Q_OBJECT

public:
    struct Handlers {
        std::function<void(QWidget* window)> resignKey;
        std::function<void(QWidget* window)> becomeKey;
        std::function<void(QWidget* window)> resized;
    };
    explicit WindowEventsObserver(Handlers handlers, QObject* parent = nullptr);

    // Observes `window` (none: nothing) instead of the window observed so far.
    void observe(QWidget* window);
    void stop() { observe(nullptr); }
    QWidget* observedWindow() const { return window_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Handlers handlers_;
    QPointer<QWidget> window_;
};

class WindowChangeTracker {
public:
    // True when the view's window (view_extension.h) is no longer the one seen last (at first: none);
    // remembers it.
    bool changed(const QWidget* view);
    // The window seen last, if it still exists.
    QWidget* lastWindow() const { return last_; }

private:
    QPointer<QWidget> last_;
};
