#pragma once

// What assistive technologies see of the chart: the results view is a group whose children are
// its sector elements, each a button with the sector's label, its size as the value and its
// identifier under QAccessible::UserText (Qt has no identifier role), then two painted parts
// identified the same way: the background behind the diagram ("radial.background.image") and
// the chart's disc ("radial.chart.view").

#include <QAccessibleInterface>
#include <QRectF>
#include <QWidget>

#include <optional>

#include "diagram/sector_item.h"

// What the chart's accessibility asks of the view that shows it.
class AccessibleChart {
public:
    virtual int accessibleSectorCount() = 0;
    // The registered interface of element `index`, 0 when there is none.
    virtual QAccessible::Id accessibilityElementId(int index) = 0;
    // The chart's disc in the view's coordinates (y up); none without a controller.
    virtual std::optional<QRectF> chartCircle() const = 0;

protected:
    ~AccessibleChart() = default;
};

// Makes Qt answer RadialView with the chart's group (once per process).
void installRadialAccessibility();
// A new interface for one element of `view`; the view registers and deletes it.
QAccessibleInterface* makeSectorAccessible(QWidget* view, const RadialSectorAccessibilityElement& element);
