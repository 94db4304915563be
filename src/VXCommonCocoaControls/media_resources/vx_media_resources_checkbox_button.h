#pragma once

// The media-resources dialog's check box: a switch button whose cell draws the title 4 points
// further right, and which asks for 8 points more width than a plain button with the same title,
// image and font.

#include "VXCocoaPackage/buttons/button_cells.h"
#include "VXCocoaPackage/buttons/kit_button.h"

// A cell's own text padding, as a host reads and sets it.
class ButtonPaddingSource {
public:
    virtual ~ButtonPaddingSource() = default;
    virtual double customTextPaddingLeft() const = 0;
    virtual void setCustomTextPaddingLeft(double padding) = 0;
    virtual double customTextPaddingTop() const = 0;
    virtual void setCustomTextPaddingTop(double padding) = 0;
};

// The kit's padded cell (which the promotion package names ButtonCellWithPadding) with its text
// padding taken from its own left 4 and top 0.
class VXMediaResourcesCheckboxCell : public VXButtonCellWithPaddingLocal, public ButtonPaddingSource {
public:
    VXMediaResourcesCheckboxCell();

    double customTextPaddingLeft() const override { return customTextPaddingLeft_; }
    void setCustomTextPaddingLeft(double padding) override { customTextPaddingLeft_ = padding; }
    double customTextPaddingTop() const override { return customTextPaddingTop_; }
    void setCustomTextPaddingTop(double padding) override { customTextPaddingTop_ = padding; }
    // Copies the own paddings into the drawing ones (what waking from an interface file does).
    void applyCustomPadding();

private:
    double customTextPaddingLeft_ = 4;
    double customTextPaddingTop_ = 0;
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
