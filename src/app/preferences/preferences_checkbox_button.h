#pragma once

// The check boxes of the General pane: a box that shows its tick when on, with the title 10 points
// right of the box (PreferencesCheckboxButtonCell). ButtonCellWithPaddingLocal is the kit's
// padded cell under the name this module's interface file knows it by.

#include "VXCocoaPackage/buttons/button_cells.h"
#include "VXCocoaPackage/buttons/kit_button.h"

using ButtonCellWithPaddingLocal = VXButtonCellWithPaddingLocal;

class PreferencesCheckboxButtonCell : public VXButtonCellWithPaddingLocal {
public:
    // What waking from the interface file sets.
    void awakeFromNib();
};

class PreferencesCheckboxButton : public KitButton {
    Q_OBJECT

public:
    explicit PreferencesCheckboxButton(QWidget* parent = nullptr);
    QSize sizeHint() const override;
};
