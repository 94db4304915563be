/*
 * Answers whether a screen reader runs and which widget has the focus, and hands each notice first
 * to the installed observer, then to Qt. The test override and the observer are globals that last
 * until set again.
 */
#include "VXCocoaPackage/tables/accessibility_notices.h"

#include <QApplication>

namespace {
std::optional<bool> runningForTesting;
AccessibilityNoticeObserver noticeObserver;
}

bool screenReaderIsRunning() { return runningForTesting.value_or(QAccessible::isActive()); }

void setScreenReaderRunningForTesting(std::optional<bool> running) { runningForTesting = running; }

QWidget* systemFocusedElement() { return QApplication::focusWidget(); }

void postAccessibilityNotice(QObject* object, QAccessible::Event event) {
    if (!object) return;
    if (noticeObserver) noticeObserver(object, event);
    QAccessibleEvent notice(object, event);
    QAccessible::updateAccessibility(&notice);
}

void setAccessibilityNoticeObserverForTesting(AccessibilityNoticeObserver observer) {
    noticeObserver = std::move(observer);
}
