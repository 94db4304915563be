#pragma once

// Blurring what lies behind a view. Qt Widgets composes no layers, so the kit draws the window's
// content beneath the view into a picture of its own and blurs that.

#include <QImage>
#include <QRect>
#include <QWidget>

#include <vector>

// `image` softened by a blur about `radius` logical pixels wide, at its own size and device pixel
// ratio. A radius of 1 or less leaves it as it is.
QImage blurredImage(const QImage& image, double radius);

// What `window` shows in `area` (its coordinates), at its device pixel ratio: its widgets in the
// order they are stacked, up to `below` (none: all of them), and without `leaveOut` and their
// children. Taken outside any of their paints.
QImage pictureOfWindow(QWidget& window, QRect area, const QWidget* below = nullptr,
                       const std::vector<const QWidget*>& leaveOut = {});
