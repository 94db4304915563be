#pragma once

// What assistive technologies see of the chart: the results view is a group whose children are
// its sector elements, each a button with the sector's label, its size as the value and its
// identifier under QAccessible::UserText (Qt has no identifier role), then two painted parts
// identified the same way: the background behind the diagram ("radial.background.image") and
// the chart's disc ("radial.chart.view").

#include <QAccessibleInterface>

#include "diagram/sector_item.h"

class RadialView;

// Makes Qt answer RadialView with the chart's group (once per process).
void installRadialAccessibility();
// A new interface for one element of `view`; the view registers and deletes it.
QAccessibleInterface* makeSectorAccessible(RadialView* view, const RadialSectorAccessibilityElement& element);
