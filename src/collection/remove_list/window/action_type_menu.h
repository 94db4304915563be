#pragma once

// The pop-up menu of the collection's action (remove, move to a folder, copy to a folder) over
// its model, for the main buttons that offer it. Main thread only.

#include <QPoint>

class ActionTypeContextMenuController;
class QMenu;
class QWidget;

// Where the menu's top-left corner goes: 15 right of and 9 above the view's lower-left corner,
// in screen coordinates.
QPoint actionTypeMenuPosition(const QWidget& view);

// Pops the menu up there, its entries validated now; choosing one sets the action. The menu
// deletes itself when it closes. Nothing (nullptr) for a view that is not shown in a window.
QMenu* showContextMenuForView(ActionTypeContextMenuController& controller, QWidget* view);
