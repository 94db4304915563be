#pragma once

// Top-level windows that paint a rounded outline (or any other) on a clear background.
//
// - Where the window system blends translucent windows, nothing here acts. Where it does not (X11
//   without a compositing manager, where clear pixels show black), a window that follows its
//   outline is shaped to what it paints (paintedShape, sheets/transparent_window.h) when it shows
//   and after each change of size, one turn of the event loop later. It keeps its translucent
//   visual: the sheet layer's opaque, shaped sheets reach the screen of a virtual X server only
//   over a translucent window.
// - What decides is what the sheet layer goes by
//   (CustomSheetController::translucentWindowsBlendInEffect), so tests set it in one place.
// - Main thread only.

class QWidget;

// Makes `window` follow its outline where translucent windows are not blended; call it once its
// translucency is set. A window that is not translucent is left alone.
void followOutline(QWidget* window);
// Shapes a window that follows its outline now, for a change of what it paints that left its
// size as it was; nothing for any other window.
void reshapeToOutline(QWidget* window);
