#pragma once

// The media-resources dialog's check box: a switch button whose cell draws the title 4 points
// further right, and which asks for 8 points more width than a plain button with the same title,
// image and font.

#include "VXCocoaPackage/buttons/button_cells.h"
#include "VXCocoaPackage/buttons/kit_button.h"
#include "VXCommonCocoaControls/base/button_padding_source.h"

// The kit's padded cell (which the promotion package names ButtonCellWithPadding) with its text
// padding taken from its own left 4 and top 0 when it is made.
class VXMediaResourcesCheckboxCell : public CustomPaddingButtonCell {
public:
    VXMediaResourcesCheckboxCell() : CustomPaddingButtonCell(4, 0) { applyCustomPadding(); }
};

class VXMediaResourcesCheckboxButtton : public KitButton {
    Q_OBJECT

public:
    explicit VXMediaResourcesCheckboxButtton(QWidget* parent = nullptr);

    ButtonPaddingSource& cellClass() const { return *cell_; }
    QSize sizeHint() const override;

private:
    VXMediaResourcesCheckboxCell* cell_ = nullptr;  // owned by the button as its cell
};
