/*
 * Drives a widget window with synthetic pointer and keyboard input, and finds the widgets to aim
 * it at. Widget-local points are turned into points of the top-level window, the cursor is moved
 * there, and QTest sends the event to that window's QWindow, so Qt's own dispatch picks the
 * receiver. A drag joins two parts: a timer in drag() keeps sending moves while a handler of the
 * first move may sit in runDragLikeADisplay(), whose application-wide event filter turns those
 * moves into drag events. The two share no variables and meet through the events alone.
 */
#include "testsupport/window_events.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QDragEnterEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

namespace testsupport {
namespace {

// A top-level widget has no QWindow until it is created natively, so one without a handle is shown
// here. Callers that need a point fetch the window first, since a first show can lay the controls
// out anew.
QWindow* windowOf(QWidget* control) {
    QWidget* top = control->window();
    QWindow* handle = top->windowHandle();
    if (handle == nullptr) {
        top->show();
        handle = top->windowHandle();
    }
    return handle;
}

// The pointer is where its events say it is, as on a display (an offscreen platform keeps its
// own cursor still otherwise, and hover code asks the cursor).
QPoint placeCursor(QWindow* window, QPoint at) {
    // Hands the point back so that a call can stand in the argument list of a QTest function: the
    // cursor has then moved before the event is sent.
    QCursor::setPos(window->mapToGlobal(at));
    return at;
}

// The comparison is exact and case-sensitive, and a button's text keeps its mnemonic mark, so
// "&Scan" is not found as "Scan".
bool named(QWidget* widget, const QString& name) {
    if (widget->objectName() == name || widget->accessibleName() == name) return true;
    auto* button = qobject_cast<QAbstractButton*>(widget);
    return button != nullptr && button->text() == name;
}

}  // namespace

std::vector<QWidget*> findControls(QWidget* top, const QString& name) {
    std::vector<QWidget*> found;
    // findChildren() leaves out `top` itself, so it is tested apart and comes first.
    if (top->isVisible() && named(top, name)) found.push_back(top);
    for (QWidget* child : top->findChildren<QWidget*>()) {
        if (child->isVisible() && named(child, name)) found.push_back(child);
    }
    return found;
}

std::vector<QWidget*> findByRole(QWidget* top, QAccessible::Role role, const QString& name) {
    std::vector<QWidget*> found;
    auto consider = [&](QWidget* widget) {
        // An empty name lets every name through. It must not reach named(), which would then
        // accept just the widgets with a name unset.
        if (!widget->isVisible() || (!name.isEmpty() && !named(widget, name))) return;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        if (accessible && accessible->role() == role) found.push_back(widget);
    };
    consider(top);
    for (QWidget* child : top->findChildren<QWidget*>()) consider(child);
    return found;
}

namespace {

bool aimedAt(QAccessible::Role role) {
    switch (role) {
    case QAccessible::Button:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::List:
    case QAccessible::Table:
    case QAccessible::Tree:
    case QAccessible::EditableText:
    case QAccessible::ComboBox:
    case QAccessible::PageTab:
    case QAccessible::Slider: return true;
    default: return false;
    }
}

// Where a user aims: the centre of the part that the parents do not clip.
std::optional<QPoint> aimPoint(QWidget* control) {
    // The point is in the control's own coordinates. If only the left 40 pixels of a 100x20
    // control show, the rectangle is 0,0 40x20 and the answer 19,9, not the control's middle at
    // 49,9.
    const QRect shown = control->visibleRegion().boundingRect();
    if (shown.isEmpty()) return std::nullopt;
    return shown.center();
}

}  // namespace

std::vector<QWidget*> pointerControls(QWidget* top) {
    std::vector<QWidget*> found;
    for (QWidget* widget : top->findChildren<QWidget*>()) {
        // findChildren() also descends into dialogs parented below `top`; comparing windows drops
        // them.
        if (!widget->isVisible() || !widget->isEnabled() || widget->window() != top->window()) continue;
        if (widget->testAttribute(Qt::WA_TransparentForMouseEvents) || !aimPoint(widget)) continue;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        if (!accessible) continue;
        const QAccessible::Role role = accessible->role();
        // Grouping is too general a role to count alone, so the chart needs its accessible name
        // too, and the path bar is told by its class name whatever its role. Renaming either drops
        // it from the result without an error.
        const bool chart = role == QAccessible::Grouping && widget->accessibleName() == QStringLiteral("Disk space chart");
        const bool pathBar = widget->inherits("VXPathControl");
        if (aimedAt(role) || chart || pathBar) found.push_back(widget);
    }
    return found;
}

std::string describe(const QWidget* widget) {
    if (!widget) return "nothing";
    const QRect at(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
    // Gives, for example, QPushButton "scan" "Scan" at 20,40 100x30. coveredControls() matches the
    // start of its lines against this text.
    return QStringLiteral("%1 \"%2\" \"%3\" at %4,%5 %6x%7")
        .arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName(), widget->accessibleName())
        .arg(at.x())
        .arg(at.y())
        .arg(at.width())
        .arg(at.height())
        .toStdString();
}

std::vector<std::string> coveredControls(QWidget* top, const HandsOn& handsOn) {
    std::vector<std::string> covered;
    for (QWidget* control : pointerControls(top)) {
        // A control inside a covered one is reported with it.
        bool inside = false;
        // Parents come before their children in pointerControls(), so the line of a covered parent
        // is already in the list when its child's turn comes.
        for (QWidget* up = control->parentWidget(); up && !inside; up = up->parentWidget()) {
            inside = std::find_if(covered.begin(), covered.end(), [&](const std::string& line) {
                         return line.rfind(describe(up), 0) == 0;
                     }) != covered.end();
        }
        if (inside) continue;
        // The optional holds a value because pointerControls() keeps only controls that have an
        // aim point.
        const QPoint at = *aimPoint(control);
        QWidget* under = widgetUnder(control, at);
        bool reached = false;
        // Climbing from the widget hit lets a child of the control, such as a label in it, count
        // as the control. `handsOn` is asked about each widget on the way up until one matches.
        for (QWidget* w = under; w && !reached; w = w->parentWidget()) reached = w == control || (handsOn && handsOn(w, control));
        if (!reached) covered.push_back(describe(control) + " covered by " + describe(under));
    }
    return covered;
}

QWidget* findControl(QWidget* top, const QString& name) {
    auto found = findControls(top, name);
    return found.empty() ? nullptr : found.front();
}

QPoint pointInWindow(QWidget* control, std::optional<QPoint> local) {
    // The default is the centre of the whole control, clipped or not, unlike aimPoint().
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
    QWindow* window = windowOf(control);
    QTest::mouseClick(window, button, modifiers, placeCursor(window, pointInWindow(control, local)));
}

void doubleClick(QWidget* control, std::optional<QPoint> local) {
    // A press, release, press, double-click and release, as a window system reports a double click.
    QWindow* window = windowOf(control);
    const QPoint at = placeCursor(window, pointInWindow(control, local));
    QTest::mouseClick(window, Qt::LeftButton, {}, at);
    QTest::mouseDClick(window, Qt::LeftButton, {}, at);
}

void rightClick(QWidget* control, std::optional<QPoint> local) {
    click(control, local, Qt::RightButton);
}

void hover(QWidget* control, std::optional<QPoint> local) {
    QWindow* window = windowOf(control);
    QTest::mouseMove(window, placeCursor(window, pointInWindow(control, local)));
}

void drag(QWidget* fromControl, QPoint from, QWidget* toControl, QPoint to, int steps,
          std::function<void()> whileDragging) {
    QWindow* window = windowOf(fromControl);
    const QPoint start = pointInWindow(fromControl, from);
    // Every event of the drag goes to the window of `fromControl`, so the end is mapped there too;
    // mapTo() needs `toControl` to lie in that window.
    const QPoint end = toControl->mapTo(fromControl->window(), to);
    // A drag started by the press runs its own event loop inside a handler (of the first move,
    // often): the later moves must come from that loop, so they come from a timer started before
    // the press. It waits for the first move, which QTest's own event processing may otherwise
    // overtake on a busy machine.
    bool armed = false, released = false;
    int step = 0;
    QTimer ticks;
    ticks.setInterval(10);
    QObject::connect(&ticks, &QTimer::timeout, window, [&] {
        if (!armed || released) return;
        if (++step <= steps) {
            // Multiplying before dividing keeps the path exact: from 10,10 to 90,50 in 8 steps,
            // step 1 is at 20,15 and step 8 at the end itself. The tick after that releases. With
            // `steps` at 0 the division is not reached.
            QTest::mouseMove(window, placeCursor(window, start + (end - start) * step / steps));
            return;
        }
        if (whileDragging) whileDragging();
        // Later ticks return early once this is set, so a single release goes out.
        released = true;
        QTest::mouseRelease(window, Qt::LeftButton, {}, placeCursor(window, end));
    });
    ticks.start();
    QTest::mousePress(window, Qt::LeftButton, {}, placeCursor(window, start));
    // Must come before the move below: its handler may run the whole drag in a nested loop and
    // return only after the release, which the timer sends only when armed.
    armed = true;
    // Past the start distance, so the press becomes a drag.
    QTest::mouseMove(window, placeCursor(window, start + QPoint(QApplication::startDragDistance() + 2, 0)));
    // If the drag ran inside the move, `released` is already true and the loop is skipped.
    // Otherwise it waits for the timer, five seconds at most.
    QElapsedTimer waited;
    waited.start();
    while (!released && waited.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

namespace {

// Eats the pointer's events while a drag runs and turns them into drag events.
class DisplayDrag : public QObject {
public:
    DisplayDrag(QMimeData* payload, Qt::DropActions actions) : payload_(payload), actions_(actions) {}
    ~DisplayDrag() override { leave(); }

    bool eventFilter(QObject*, QEvent* event) override {
        // Once the drop is over, events pass through untouched even while the filter is still
        // installed.
        if (done) return false;
        if (event->type() != QEvent::MouseMove && event->type() != QEvent::MouseButtonRelease &&
            event->type() != QEvent::MouseButtonPress)
            return false;
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint global = mouse->globalPosition().toPoint();
        QWidget* target = dropTargetAt(global);
        // A change of target sends leave to the old widget before enter to the new one. A widget
        // that refuses the enter is not kept, so it is asked again at the next pointer event.
        if (target != over_) {
            leave();
            over_ = target;
            if (over_) {
                QDragEnterEvent enter(over_->mapFromGlobal(global), actions_, payload_.get(), Qt::LeftButton, {});
                QCoreApplication::sendEvent(over_, &enter);
                if (!enter.isAccepted()) over_ = nullptr;
            }
        }
        // Runs for the release as well, so the target judges the exact drop point first.
        // `accepted_` may be stale when no widget is held, which is why the release tests `over_`
        // too.
        if (over_) {
            QDragMoveEvent move(over_->mapFromGlobal(global), actions_, payload_.get(), Qt::LeftButton, {});
            QCoreApplication::sendEvent(over_, &move);
            accepted_ = move.isAccepted() ? move.dropAction() : Qt::IgnoreAction;
        }
        if (event->type() == QEvent::MouseButtonRelease) {
            if (over_ && accepted_ != Qt::IgnoreAction) {
                QDropEvent drop(over_->mapFromGlobal(global).toPointF(), actions_, payload_.get(), Qt::NoButton, {});
                QCoreApplication::sendEvent(over_, &drop);
                result = drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;

                // Cleared without leave(), because a drop already ends the visit and no leave
                // event may follow it.
                over_ = nullptr;
            } else {
                leave();
            }
            done = true;
        }
        return true;
    }

    Qt::DropAction result = Qt::IgnoreAction;
    bool done = false;

private:
    static QWidget* dropTargetAt(QPoint global) {
        // The nearest ancestor that takes drops is the target; the search stops at the window and
        // does not go on to its parent.
        for (QWidget* w = QApplication::widgetAt(global); w; w = w->isWindow() ? nullptr : w->parentWidget()) {
            if (w->acceptDrops()) return w;
        }
        return nullptr;
    }
    void leave() {
        if (!over_) return;
        QDragLeaveEvent leaving;
        QCoreApplication::sendEvent(over_, &leaving);
        over_ = nullptr;
    }

    std::unique_ptr<QMimeData> payload_;
    Qt::DropActions actions_;
    // A QPointer, since a handler may delete the widget in the middle of the drag; it then reads
    // as null.
    QPointer<QWidget> over_;
    Qt::DropAction accepted_ = Qt::IgnoreAction;
};

}  // namespace

Qt::DropAction runDragLikeADisplay(QMimeData* payload, Qt::DropActions actions) {
    // Owns the payload, which is gone when this function returns. On a timeout the result stays
    // IgnoreAction and the destructor sends the leave still due.
    DisplayDrag drag(payload, actions);
    qApp->installEventFilter(&drag);
    QElapsedTimer waited;
    waited.start();
    while (!drag.done && waited.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    qApp->removeEventFilter(&drag);
    return drag.result;
}

void keyClick(QWidget* control, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(windowOf(control), key, modifiers);
}

void keyClicks(QWidget* control, const QString& text) {
    QWindow* window = windowOf(control);
    // Each character travels as text with an unknown key code, so text fields take it but handlers
    // that look at the key do not recognise it.
    for (QChar c : text) QTest::sendKeyEvent(QTest::Click, window, Qt::Key_unknown, QString(c), {});
}

void runEventsFor(int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds) {
        QApplication::processEvents();
        // processEvents() returns at once when nothing is pending; the sleep keeps the loop from
        // spinning, and may overrun the time slightly.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

}  // namespace testsupport
