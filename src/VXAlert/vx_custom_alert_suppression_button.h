#pragma once

// The custom alert window's check box: as wide as its title and wider picture need, and a title
// setter that lets the window restyle any plain title it is given.

#include <functional>
#include <string>

#include "VXCocoaPackage/buttons/check_boxes.h"

class VXCustomAlertVXCheckboxWithCalculatedIntrinsicContentWidth : public VXCheckBoxButtonVerticallyCentered {
    Q_OBJECT

public:
    using VXCheckBoxButtonVerticallyCentered::VXCheckBoxButtonVerticallyCentered;

    // The extra space between picture and title.
    virtual double titlePadding() const { return 0; }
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
