#pragma once

// How many device pixels a logical pixel covers where a view paints, and the hairline rule.
//
// - The one scale source of the kit's width rules: the painter's device pixel ratio, else the
//   screen of the widget's window, else the primary screen; none without a painter or a screen.
// - Hairline rule: a width of exactly 0.5 means one device pixel: 0.5 above scale 1, 1.0 at
//   scale 1 or less, 0.5 when the scale is unknown. Any other width is kept as it is.

#include <optional>

class QPainter;
class QWidget;

std::optional<double> paintScale(const QPainter* painter, const QWidget* widget = nullptr);
// The screen part of the above: the widget's window's screen, else the primary screen.
std::optional<double> widgetScale(const QWidget* widget);

double hairlineWidth(double width, std::optional<double> scale);
