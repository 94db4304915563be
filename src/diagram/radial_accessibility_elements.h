#pragma once

// The accessibility elements of the diagram's sectors, read from its model (diagram_model.h): the
// root's disc, then one element per sector of its layout (sector_layout.h) in the layout's
// order (a sorted folder's rest as "Other items"), then the unscanned part of a volume being
// scanned; before a scan, the occupied and free sectors. Built under the tree's lock; empty
// without a root or a total. Main thread only.

#include <QWidget>

#include <vector>

#include "diagram/sector_item.h"

class DiagramControl;

class RadialAccessibilityElements {
public:
    explicit RadialAccessibilityElements(const DiagramControl& controller) : c_(controller) {}

    std::vector<RadialSectorAccessibilityElement> build(QWidget* view) const;

private:
    const DiagramControl& c_;
};
