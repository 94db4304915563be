#include "testsupport/window_events.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <QWindow>

namespace testsupport {
namespace {

QWindow* windowOf(QWidget* control) {
    QWidget* top = control->window();
    QWindow* handle = top->windowHandle();
    if (handle == nullptr) {
        top->show();
        handle = top->windowHandle();
    }
    return handle;
}

bool named(QWidget* widget, const QString& name) {
    if (widget->objectName() == name || widget->accessibleName() == name) return true;
    auto* button = qobject_cast<QAbstractButton*>(widget);
    return button != nullptr && button->text() == name;
}

}  // namespace

std::vector<QWidget*> findControls(QWidget* top, const QString& name) {
    std::vector<QWidget*> found;
    if (top->isVisible() && named(top, name)) found.push_back(top);
    for (QWidget* child : top->findChildren<QWidget*>()) {
        if (child->isVisible() && named(child, name)) found.push_back(child);
    }
    return found;
}

QWidget* findControl(QWidget* top, const QString& name) {
    auto found = findControls(top, name);
    return found.empty() ? nullptr : found.front();
}

QPoint pointInWindow(QWidget* control, std::optional<QPoint> local) {
    const QPoint at = local.value_or(control->rect().center());
    return control->mapTo(control->window(), at);
}

QWidget* widgetUnder(QWidget* control, std::optional<QPoint> local) {
    const QPoint at = local.value_or(control->rect().center());
    return QApplication::widgetAt(control->mapToGlobal(at));
}

bool reachable(QWidget* control) {
    for (QWidget* under = widgetUnder(control); under != nullptr; under = under->parentWidget()) {
        if (under == control) return true;
    }
    return false;
}

void click(QWidget* control, std::optional<QPoint> local, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    QTest::mouseClick(windowOf(control), button, modifiers, pointInWindow(control, local));
}

void doubleClick(QWidget* control, std::optional<QPoint> local) {
    // A press, release, press, double-click and release, as a window system reports a double click.
    QWindow* window = windowOf(control);
    const QPoint at = pointInWindow(control, local);
    QTest::mouseClick(window, Qt::LeftButton, {}, at);
    QTest::mouseDClick(window, Qt::LeftButton, {}, at);
}

void rightClick(QWidget* control, std::optional<QPoint> local) {
    click(control, local, Qt::RightButton);
}

void hover(QWidget* control, std::optional<QPoint> local) {
    QTest::mouseMove(windowOf(control), pointInWindow(control, local));
}

void drag(QWidget* fromControl, QPoint from, QWidget* toControl, QPoint to, int steps,
          std::function<void()> whileDragging) {
    QWindow* window = windowOf(fromControl);
    const QPoint start = pointInWindow(fromControl, from);
    const QPoint end = toControl->mapTo(fromControl->window(), to);
    QTest::mousePress(window, Qt::LeftButton, {}, start);
    // Past the start distance, so the press becomes a drag.
    QTest::mouseMove(window, start + QPoint(QApplication::startDragDistance() + 2, 0));
    bool released = false;
    auto finish = [&] {
        if (whileDragging) whileDragging();
        QTest::mouseRelease(window, Qt::LeftButton, {}, end);
        released = true;
    };
    // A drag started by the press runs its own event loop inside a handler: the later moves must
    // come from that loop, so each goes out from a timer.
    for (int step = 1; step <= steps; ++step) {
        const QPoint at = start + (end - start) * step / steps;
        QTimer::singleShot(10 * step, window, [window, at] { QTest::mouseMove(window, at); });
    }
    QTimer::singleShot(10 * (steps + 1), window, finish);
    QElapsedTimer waited;
    waited.start();
    while (!released && waited.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

void keyClick(QWidget* control, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(windowOf(control), key, modifiers);
}

void keyClicks(QWidget* control, const QString& text) {
    QWindow* window = windowOf(control);
    for (QChar c : text) QTest::sendKeyEvent(QTest::Click, window, Qt::Key_unknown, QString(c), {});
}

}  // namespace testsupport
