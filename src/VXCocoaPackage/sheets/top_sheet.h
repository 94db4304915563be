#pragma once

// Questions about a window's sheets.
//
// - A window's child windows are its visible top-level children, in the order they were made
//   its children. A window-modal one is an attached sheet.
// - Popups and tool tips are never sheets: they are skipped.

#include <QWidget>

// The top-most sheet over `window`, or none.
QWidget* vx_topSheet(const QWidget* window);
// The top sheet, or `window` itself when it has none.
QWidget* vx_topSheetSelfIfNoSheets(QWidget* window);
bool vx_hasAnySheet(const QWidget* window);
// Whether the window stands over another one (a sheet's or a child window's parent).
bool vx_hasAnyParent(const QWidget* window);
