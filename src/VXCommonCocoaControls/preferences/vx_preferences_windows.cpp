#include "VXCommonCocoaControls/preferences/vx_preferences_windows.h"

// The custom-controls base already makes the window shadowed, transparent, untitled and movable
// by its background, and lets it become key.
VXPreferencesWindowBaseLocal::VXPreferencesWindowBaseLocal(QWidget* parent)
    : WindowWithCustomControlsCanBecomeKeyWindow(0, parent) {}

VXPreferencesWindow::VXPreferencesWindow(QWidget* parent) : VXPreferencesWindowBaseLocal(parent) {}

void VXPreferencesWindow::awakeFromNib() {
    setControlsLeading(18);
    setControlsTop(18);
}
