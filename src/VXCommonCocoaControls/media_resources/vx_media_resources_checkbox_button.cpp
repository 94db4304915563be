/*
 * Installs the padded cell and asks for twice the cell's left padding in extra width, 2 * 4 = 8
 * points.
 */
#include "VXCommonCocoaControls/media_resources/vx_media_resources_checkbox_button.h"

#include <cmath>
#include <memory>

VXMediaResourcesCheckboxButtton::VXMediaResourcesCheckboxButtton(QWidget* parent) : KitButton(parent) {
    setButtonType(ButtonType::switchButton);
    auto cell = std::make_unique<VXMediaResourcesCheckboxCell>();
    // Taken before the move, which leaves the unique_ptr empty; sizeHint() and cellClass() read
    // the cell through this pointer.
    cell_ = cell.get();
    setCell(std::move(cell));
}

QSize VXMediaResourcesCheckboxButtton::sizeHint() const {
    const QSize plain = KitButton::sizeHint();
    return {plain.width() + int(std::lround(2 * cell_->customTextPaddingLeft())), plain.height()};
}
