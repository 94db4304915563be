#pragma once

// Tests only: pointer and keyboard events sent as a user sends them. A control is found on a shown
// top-level window by its object name, accessible name, text or role, and every event goes to the
// top-level window's QWindow at the control's place, so that whatever lies over the control
// receives it, exactly as on screen. Main thread only.

#include <QAccessible>
#include <QMimeData>
#include <QPoint>
#include <QString>
#include <QWidget>
#include <Qt>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

// The visible widgets under `top` whose object name, accessible name or button text is `name`,
// in the order of the widget tree.
std::vector<QWidget*> findControls(QWidget* top, const QString& name);
// The first of them, or nullptr.
QWidget* findControl(QWidget* top, const QString& name);

// The visible widgets under `top` (itself included) whose accessible role is `role`, with
// `name` as object name, accessible name or text when one is given, in the order of the tree.
std::vector<QWidget*> findByRole(QWidget* top, QAccessible::Role role, const QString& name = {});

// The controls a user aims at: visible, enabled widgets under `top` that are buttons, check
// boxes, lists, tables and outlines, text fields, the chart group or the path bar (by role),
// whose visible part is not empty.
std::vector<QWidget*> pointerControls(QWidget* top);
// Each of them that the pointer cannot reach at the centre of its visible part, as
// "<control> covered by <what lies on top>" (class, object name, accessible name, geometry).
// `handsOn(under, control)` names the covering views that pass their presses to the control.
using HandsOn = std::function<bool(QWidget* under, QWidget* control)>;
std::vector<std::string> coveredControls(QWidget* top, const HandsOn& handsOn = {});
// A widget in one line: class, object name, accessible name, geometry in its window.
std::string describe(const QWidget* widget);

// Where `local` of `control` lies in its top-level window; the control's centre by default.
QPoint pointInWindow(QWidget* control, std::optional<QPoint> local = std::nullopt);

// The widget a pointer at `local` of `control` reaches: what QApplication::widgetAt answers there.
QWidget* widgetUnder(QWidget* control, std::optional<QPoint> local = std::nullopt);
// Whether the widget under the control's centre is the control or one of its children.
bool reachable(QWidget* control);

void click(QWidget* control, std::optional<QPoint> local = std::nullopt, Qt::MouseButton button = Qt::LeftButton,
           Qt::KeyboardModifiers modifiers = {});
void doubleClick(QWidget* control, std::optional<QPoint> local = std::nullopt);
// A right-button press and release; Qt makes the context menu event from them.
void rightClick(QWidget* control, std::optional<QPoint> local = std::nullopt);
// The pointer moved over the control without a button, for hover.
void hover(QWidget* control, std::optional<QPoint> local = std::nullopt);

// A press at `from`, moves in `steps` to `to` (points of `fromControl` and `toControl`), and a
// release there. The moves after the first go out from a timer, so they reach a drag's own
// event loop once QDrag::exec (or runDragLikeADisplay) starts one; `whileDragging` runs just
// before the release. Every helper also puts the cursor where its event is, as on a display.
void drag(QWidget* fromControl, QPoint from, QWidget* toControl, QPoint to, int steps = 8,
          std::function<void()> whileDragging = {});

// What QDrag::exec does on a display, for the offscreen platform (whose drags end at once):
// until the left button is released, the pointer's moves go to the widgets under it as drag
// enter, move and leave events, and the release drops `payload` on the widget under it that
// takes drops. Answers the drop's action (IgnoreAction when nothing took it). Takes the payload.
Qt::DropAction runDragLikeADisplay(QMimeData* payload, Qt::DropActions actions = Qt::MoveAction | Qt::CopyAction);

// A key press and release to the window that holds `control` (the focus widget receives it).
void keyClick(QWidget* control, Qt::Key key, Qt::KeyboardModifiers modifiers = {});
void keyClicks(QWidget* control, const QString& text);

// Lets the event loop run for `milliseconds`, for answers that come late (or must not come).
void runEventsFor(int milliseconds);

}  // namespace testsupport
