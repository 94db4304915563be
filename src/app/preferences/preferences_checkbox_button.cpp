/*
 * Builds a check box from the kit's button by giving it a padded cell, then widens the size hint
 * to match.
 */
#include "VXCocoaPackage/buttons/check_boxes.h"
#include "app/preferences/preferences_checkbox_button.h"

#include <cmath>

void PreferencesCheckboxButtonCell::awakeFromNib() {
    setTextPaddingLeft(10);
    setTextPaddingTop(-0.5);
}

PreferencesCheckboxButton::PreferencesCheckboxButton(QWidget* parent) : KitButton(parent) {
    setButtonType(ButtonType::switchButton);
    setImagePosition(ImagePosition::imageLeft);
    setAlignment(ParagraphStyle::Alignment::left);
    setImage(uncheckedBoxImage());
    setAlternateImage(namedImage("check"));
    auto cell = std::make_unique<PreferencesCheckboxButtonCell>();
    cell->awakeFromNib();
    setCell(std::move(cell));
}

QSize PreferencesCheckboxButton::sizeHint() const {
    // The moved title needs its padding beside the box.
    const QSize plain = KitButton::sizeHint();
    // The 10 must equal the cell's left padding: a plain hint of 120 becomes 130, the height
    // unchanged.
    return {plain.width() + 10, plain.height()};
}
