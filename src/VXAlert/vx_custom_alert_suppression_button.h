#pragma once

// The custom alert window's check box: as wide as its title and wider picture need, and a title
// setter that lets the window restyle any plain title it is given. And the button cells of the
// package: the toolkit's padding cell, and the select-all cell whose title sits 10 points in
// (which a check box with that cell keeps between its picture and its title).

#include <functional>
#include <string>

#include "VXCocoaPackage/buttons/button_cells.h"
#include "VXCocoaPackage/buttons/check_boxes.h"

using VXCustomAlertVXButtonCellWithPaddingLocal = VXButtonCellWithPaddingLocal;

class VXCustomAlertVXSelectedListSelectAllButtonCell : public VXCustomAlertVXButtonCellWithPaddingLocal {
public:
    VXCustomAlertVXSelectedListSelectAllButtonCell() {
        setTextPaddingLeft(10);
        setTextPaddingTop(-1);
    }
};

class VXCustomAlertVXCheckboxWithCalculatedIntrinsicContentWidth : public VXCheckBoxButtonVerticallyCentered {
    Q_OBJECT

public:
    using VXCheckBoxButtonVerticallyCentered::VXCheckBoxButtonVerticallyCentered;

    // The extra space between picture and title: the select-all cell's title padding, else 0.
    virtual double titlePadding() const;
    double titleLabelLeadingOffset() const override { return titlePadding(); }
    // At least title + the wider picture + the padding + 5 wide.
    QSize sizeHint() const override;
};

class VXCustomAlertSuppressionButton : public VXCustomAlertVXCheckboxWithCalculatedIntrinsicContentWidth {
    Q_OBJECT

public:
    using VXCustomAlertVXCheckboxWithCalculatedIntrinsicContentWidth::VXCustomAlertVXCheckboxWithCalculatedIntrinsicContentWidth;

    // Called with every non-empty plain title given to the box.
    const std::function<void(const std::string&)>& applyStylesOnTitleBlock() const { return applyStylesOnTitleBlock_; }
    void setApplyStylesOnTitleBlock(std::function<void(const std::string&)> block) {
        applyStylesOnTitleBlock_ = std::move(block);
    }

    void setTitle(const std::string& title) override;

private:
    std::function<void(const std::string&)> applyStylesOnTitleBlock_;
};
