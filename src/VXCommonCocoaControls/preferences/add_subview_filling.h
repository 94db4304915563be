#pragma once

// addSubviewFilling: a subview that takes its container's bounds at once and keeps its height,
// width, left and top edge equal to the container's.

#include <set>

#include "VXCocoaPackage/plumbing/pin_layout.h"

class QWidget;

void addSubviewFilling(QWidget* view, QWidget* subview);
// The same with the attributes asked for (of height, width, left, right, leading, trailing, top).
void addSubviewFilling(QWidget* view, QWidget* subview, const std::set<LayoutAttribute>& attributes);
