#pragma once

// Tab and Shift+Tab in reading order, as the desktops' applications move the focus: whatever order
// the controls were made in, or added later (a browser's new column), the focus goes through a
// window top to bottom, and left to right within a band.
//
// - Each view is read through before the next one, so a sidebar is done before the content beside
//   it. Sibling views are placed by their first control: one whose first control lies wholly
//   below the band so far starts a new band, and a band is read left to right.
// - Reached are the visible, enabled controls that take the focus by Tab; a plain scroll area,
//   which only holds what it scrolls, is passed over, and so is whatever lies in a view faded
//   out to nothing.
// - Main thread only.

#include <QWidget>

#include <vector>

// The controls under `root` that Tab reaches, in reading order.
std::vector<QWidget*> readingOrder(QWidget* root);

// Moves the focus from the window's focused control to the next (or previous) one of
// readingOrder(root), round the end; false when none is reached.
bool focusNextInReadingOrder(QWidget* root, bool next);
