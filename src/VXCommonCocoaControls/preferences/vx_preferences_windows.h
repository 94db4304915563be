#pragma once

// The package's preferences window classes: a transparent, shadowed window without a title that
// moves by its background (the base), and the one the shell loads, whose own title-bar buttons
// sit 18 points from the leading and the top edge.

#include "VXCommonCocoaControls/windows/window_classes.h"

class VXPreferencesWindowBaseLocal : public WindowWithCustomControlsCanBecomeKeyWindow {
    Q_OBJECT

public:
    explicit VXPreferencesWindowBaseLocal(QWidget* parent = nullptr);
};

class VXPreferencesWindow : public VXPreferencesWindowBaseLocal {
    Q_OBJECT

public:
    explicit VXPreferencesWindow(QWidget* parent = nullptr);

    // What loading from the interface file ends with.
    void awakeFromNib();
    bool canBecomeMainWindow() const override { return true; }
};
