#pragma once

// Adding a subview pinned to its container by some of its sizes and edges (the kit's pins,
// VXCocoaPackage/plumbing/pin_layout.h).
//
// - The subview gets the container's bounds as its frame at once and goes above the
//   container's other children.
// - Of the attributes asked for, only height, width, left and top are pinned (equal to the
//   container's, in that order, in one activation); right, bottom, leading and trailing make no
//   pin, so a set of only those leaves the subview where the first step put it.
//
// Windows whose host gives them a background view stack it under their content with
// addBackgroundAndColumn().

#include <set>

#include "VXCocoaPackage/plumbing/pin_layout.h"

class QVBoxLayout;
class QWidget;

void addPinnedSubview(QWidget* container, QWidget* subview, const std::set<LayoutAttribute>& attributes);

// A container for the background view and a column over it, both filling `content` (one cell
// of a grid without margins, so the column's size decides the window's). The column has neither
// margins nor spacing of its own.
struct BackgroundAndColumn {
    QWidget* backgroundContainer;
    QVBoxLayout* column;
};
BackgroundAndColumn addBackgroundAndColumn(QWidget* content);
