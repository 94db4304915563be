#pragma once

// Tests only: pointer and keyboard events sent as a user sends them. A control is found on a shown
// top-level window by its object name, accessible name or text, and every event goes to the
// top-level window's QWindow at the control's place, so that whatever lies over the control
// receives it, exactly as on screen. Main thread only.

#include <QPoint>
#include <QString>
#include <QWidget>
#include <Qt>

#include <functional>
#include <optional>
#include <vector>

namespace testsupport {

// The visible widgets under `top` whose object name, accessible name or button text is `name`,
// in the order of the widget tree.
std::vector<QWidget*> findControls(QWidget* top, const QString& name);
// The first of them, or nullptr.
QWidget* findControl(QWidget* top, const QString& name);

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
// release there. The moves after the first go out from timers, so they reach a drag's own event
// loop once QDrag::exec starts one; `whileDragging` runs just before the release.
void drag(QWidget* fromControl, QPoint from, QWidget* toControl, QPoint to, int steps = 8,
          std::function<void()> whileDragging = {});

// A key press and release to the window that holds `control` (the focus widget receives it).
void keyClick(QWidget* control, Qt::Key key, Qt::KeyboardModifiers modifiers = {});
void keyClicks(QWidget* control, const QString& text);

}  // namespace testsupport
