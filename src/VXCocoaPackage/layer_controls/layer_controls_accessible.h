#pragma once

// What assistive technology sees of the switch and the disclosure button: a checkable button
// (Qt 6.4 has no switch role) and a button with an expanded state, each pressable.

// Installs the interfaces once; each control calls it when made.
void installLayerControlsAccessibility();
