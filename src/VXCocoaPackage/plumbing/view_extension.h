#pragma once

// What the kit asks of any view: its window, the pointer test, the hairline test, a border
// stroked while the view draws, and its accessibility identifier.
//
// - A view's window is its top-level widget once that has a native window (it was shown or
//   created); before that the view is in no window, is never under the pointer and is never key.
// - The pointer test maps QCursor::pos() into the view and is half-open in the kit's y-up terms:
//   the left and lower edges belong to the bounds, the right and upper ones do not. The pointer
//   stands for the centre of its pixel, so the test agrees with Qt's entering and leaving (a
//   pixel's corner, flipped, would put the top row outside and the row below inside).
// - The enclosing scroll view is the nearest QAbstractScrollArea viewport at or above the view, so
//   a view scrolled out of the visible area is not under the pointer even where its place is.
// - Main thread only.

#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <string>

#include "foundation/color.h"

class QWidget;

// The view's window (see above), or none.
QWidget* viewWindow(const QWidget* view);
// The viewport of the nearest scroll area at or above `view`, or none.
QWidget* enclosingScrollView(const QWidget* view);

// Whether the y-up `point` lies in bounds of `size`: x in [0, width), y in [0, height).
bool pointInYUpBounds(QPointF point, QSizeF size);
// The pointer's pixel at `local` (Qt coordinates of a view `height` high), in y-up terms.
QPointF pointerInYUp(QPoint local, double height);
bool isMouseOverViewBounds(const QWidget* view);
// Over the view and over its enclosing scroll view's visible area.
bool isMouseOverView(const QWidget* view);

// The hairline test: the screen of the view's window, else the primary screen, has a device pixel
// ratio above 1; true when there is no screen.
bool isRetinaDisplay(const QWidget* view);

// Where a border `width` wide is stroked inside bounds of `size`; the origin comes from the width
// alone. Symmetric, so the same in y-up and in Qt coordinates.
QRectF borderRect(QSizeF size, double width);
// Strokes that border, rounded with `radius` above 0, into the current graphics context (nothing
// without one): meant for the view's own paint.
void drawBorderWithWidth(const QWidget* view, double width, const Color& color, double radius = 0);

// The identifier by which accessibility and UI tests find the view (its objectName).
void setAccessibilityIdentifier(QWidget* view, const std::string& identifier);
