#pragma once

// The accessibility facts the kit acts on: whether a screen reader runs, which element has the
// system-wide focus, and the notices it posts (layout changed, focus changed).
//
// - A screen reader runs when Qt's accessibility is active; tests decide it themselves.
// - The system-wide focused element is the application's focus widget.
// - Qt has no layout-changed event: its children-changed one (ObjectReorder) stands for it.
// - Notices go to QAccessible::updateAccessibility, which drops them while accessibility is
//   inactive (always, on the offscreen platform), and to the observer tests install.

#include <QAccessible>
#include <QObject>
#include <QWidget>

#include <functional>
#include <optional>

bool screenReaderIsRunning();
// Decides the answer above for tests (none: back to Qt's).
void setScreenReaderRunningForTesting(std::optional<bool> running);

QWidget* systemFocusedElement();

void postAccessibilityNotice(QObject* object, QAccessible::Event event);
using AccessibilityNoticeObserver = std::function<void(QObject* object, QAccessible::Event event)>;
// Hears every notice the kit posts (none: nobody).
void setAccessibilityNoticeObserverForTesting(AccessibilityNoticeObserver observer);
inline void postLayoutChanged(QObject* object) { postAccessibilityNotice(object, QAccessible::ObjectReorder); }
inline void postFocusChanged(QObject* object) { postAccessibilityNotice(object, QAccessible::Focus); }
