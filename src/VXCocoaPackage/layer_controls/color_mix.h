#pragma once

#include <QColor>

// The colour `t` of the way from `from` to `to`, channel by channel (alpha too).
QColor mixColors(const QColor& from, const QColor& to, double t);
