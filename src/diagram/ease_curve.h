#pragma once

// The ease-in-ease-out curve every animation of the diagram and its content view runs on: the
// cubic Bezier (0.42, 0) (0.58, 1), as the toolkit's own.

class QEasingCurve;

const QEasingCurve& easeInEaseOutCurve();
// The curve's value at t in [0, 1]; exactly 0 at 0 and 1 at 1.
double easeInEaseOut(double t);
