#pragma once

// The accessibility elements of the diagram's sectors, read from its RadialController: the
// root's disc, then one element per sector of its layout (sector_layout.h) in the layout's
// order (a sorted folder's rest as "Other items"), then the unscanned part of a volume being
// scanned; before a scan, the occupied and free sectors. Built under the tree's lock; empty
// without a root or a total. Main thread only.

#include <QWidget>

#include <vector>

#include "diagram/sector_item.h"

class RadialController;

class RadialAccessibilityElements {
public:
    explicit RadialAccessibilityElements(const RadialController& controller) : c_(controller) {}

    std::vector<RadialSectorAccessibilityElement> build(QWidget* view) const;

private:
    const RadialController& c_;
};
