#pragma once

// The keyboard focus made visible: a ring in the look's accent colour around the control that has
// it, whatever paints the control (the kit's painted buttons, fields, lists, segmented controls
// and Qt's own alike).
//
// - Shown once the focus moved by the keyboard (Tab, Shift+Tab, a shortcut) and kept while it
//   moves on, also to a control that code focuses; a click that moves the focus hides it until
//   the keyboard moves it again, as the desktops show theirs.
// - The ring lies over the window, on top of the control's own painting, just inside and outside
//   its edge; it follows the control when it moves or resizes and takes no pointer event.
// - A control may round its ring with the property kFocusRingRadiusProperty (points).
// - Main thread only.

#include <QPainter>
#include <QRectF>

#include "foundation/color.h"

inline constexpr const char* kFocusRingRadiusProperty = "focusRingRadius";

// Starts showing the ring for every window of the application; later calls do nothing.
void installFocusRing();

// The ring's colour: the look's accent.
Color focusRingColor();
// Paints the ring along the edge of `control` (in the painter's coordinates).
void paintFocusRing(QPainter& painter, const QRectF& control, double radius);
// How far the ring reaches beyond the control's edge.
inline constexpr double kFocusRingOutset = 2;
