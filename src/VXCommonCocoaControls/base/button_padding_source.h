#pragma once

// A cell's own text padding, as a host reads and sets it: the padding a check box asks of the
// cell it names is its customTextPaddingLeft. CustomPaddingButtonCell is the kit's padded cell
// with such paddings of its own, which become its drawing paddings only when applied.

#include "VXCocoaPackage/buttons/button_cells.h"

class ButtonPaddingSource {
public:
    virtual ~ButtonPaddingSource() = default;
    virtual double customTextPaddingLeft() const = 0;
    virtual void setCustomTextPaddingLeft(double padding) = 0;
    virtual double customTextPaddingTop() const = 0;
    virtual void setCustomTextPaddingTop(double padding) = 0;
};

class CustomPaddingButtonCell : public VXButtonCellWithPaddingLocal, public ButtonPaddingSource {
public:
    CustomPaddingButtonCell(double left, double top) : customTextPaddingLeft_(left), customTextPaddingTop_(top) {}

    double customTextPaddingLeft() const override { return customTextPaddingLeft_; }
    void setCustomTextPaddingLeft(double padding) override { customTextPaddingLeft_ = padding; }
    double customTextPaddingTop() const override { return customTextPaddingTop_; }
    void setCustomTextPaddingTop(double padding) override { customTextPaddingTop_ = padding; }
    // Copies the own paddings into the drawing ones.
    void applyCustomPadding() {
        setTextPaddingLeft(customTextPaddingLeft_);
        setTextPaddingTop(customTextPaddingTop_);
    }

private:
    double customTextPaddingLeft_;
    double customTextPaddingTop_;
};
