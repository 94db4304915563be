#pragma once

// What a widget took once under the look (a palette, a picture drawn ahead, a style) taken again
// whenever the program's look changes, for as long as the widget lives.
//
// - Each widget keeps one piece of work per key (a second one under a key replaces the first);
//   the work runs when it is added and after each change of the appearance service, with the
//   program's appearance current so that colours resolve as the program looks.
// - On each change every widget of the program is also repainted, so views that resolve their
//   colours while painting follow without being told (the service's palette alone does not reach
//   them when the palette keeps its colours, as under the desktop's own choice).
// - Main thread only.

#include <QPalette>
#include <QWidget>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/color.h"

void followAppearance(QWidget& widget, const std::string& key, std::function<void()> work);
// Drops the work under `key`: for work whose owner goes before the widget.
void stopFollowingAppearance(QWidget& widget, const std::string& key);

// The palette roles of `widget` get these colours now and again at each change of the look.
using AppearancePalette = std::vector<std::pair<QPalette::ColorRole, Color>>;
void setAppearancePalette(QWidget& widget, AppearancePalette colors);
