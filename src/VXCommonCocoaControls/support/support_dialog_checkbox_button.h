#pragma once

// The support dialog's check box: a vertically centred check box whose title label starts the
// padding of its padding source (8) further right, and which asks for twice that padding more
// width than its base.
//
// - SupportDialogCheckboxCell is the kit's padded cell (which the package names
//   ButtonCellWithPadding) with its own paddings left 8 and top 0.5. They become the drawing
//   paddings only when the cell wakes from the dialog's layout (awakeFromNib); a cell made in
//   code draws with paddings 0.
// - The button's cellClass is a cell of its own that only answers the padding; it is not the
//   button's cell.

#include <memory>

#include "VXCocoaPackage/buttons/button_cells.h"
#include "VXCocoaPackage/buttons/check_boxes.h"
#include "VXCommonCocoaControls/base/button_padding_source.h"

class SupportDialogCheckboxCell : public CustomPaddingButtonCell {
public:
    SupportDialogCheckboxCell() : CustomPaddingButtonCell(8, 0.5) {}
    void awakeFromNib() { applyCustomPadding(); }
};

class SupportDialogCheckboxButtton : public VXCheckBoxButtonVerticallyCentered {
    Q_OBJECT

public:
    explicit SupportDialogCheckboxButtton(QWidget* parent = nullptr);
    ~SupportDialogCheckboxButtton() override;

    const ButtonPaddingSource& cellClass() const { return *cellClass_; }
    double titleLabelLeadingOffset() const override { return cellClass_->customTextPaddingLeft(); }
    QSize sizeHint() const override;

private:
    std::unique_ptr<SupportDialogCheckboxCell> cellClass_;
};
