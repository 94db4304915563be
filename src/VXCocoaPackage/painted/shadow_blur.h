#pragma once

// Soft shadows without layers: the shape is filled into an offscreen alpha image at the
// painter's device pixel ratio, blurred (three box passes, close to a Gaussian of sigma
// radius / 2), moved by the offset and drawn through a clip. Paths are in the painter's current
// coordinates (flipped ones included); the offset too.

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>

// Paints the shadow that `shape` casts, in `color`, blurred by `radius`, moved by `offset`,
// only where `clip` lies and only inside `area`. A transparent colour, an empty shape or area,
// or a radius that is not finite paints nothing.
void paintShadow(QPainter& painter, const QPainterPath& shape, const QPainterPath& clip, const QRectF& area,
                 const QColor& color, double radius, QPointF offset);
