/*
 * Gives the check box a private cell as its padding source and widens the size hint by that cell's
 * padding.
 */
#include "VXCommonCocoaControls/support/support_dialog_checkbox_button.h"

#include <cmath>

SupportDialogCheckboxButtton::SupportDialogCheckboxButtton(QWidget* parent)
    : VXCheckBoxButtonVerticallyCentered(parent), cellClass_(std::make_unique<SupportDialogCheckboxCell>()) {}

SupportDialogCheckboxButtton::~SupportDialogCheckboxButtton() = default;

QSize SupportDialogCheckboxButtton::sizeHint() const {
    const QSize base = VXCheckBoxButtonVerticallyCentered::sizeHint();
    // Doubling comes before rounding: 8 adds 16, and 0.5 would add 1.
    return {base.width() + int(std::lround(2 * cellClass_->customTextPaddingLeft())), base.height()};
}
