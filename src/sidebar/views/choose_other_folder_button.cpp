/*
 * Keeps a button's own icon and title in step with its hover, press and menu state. Hover and
 * press changes go through updateIconAndTitle, which picks the icon, its tint and the title colour
 * together; a menu change touches only the title's visibility. The title has no text until
 * awakeFromNib has run, and from then on each resize places both views again.
 */
#include "sidebar/views/choose_other_folder_button.h"

#include <algorithm>

#include "VXCocoaPackage/buttons/button_plates.h"
#include "VXCocoaPackage/plumbing/view_extension.h"
#include "localization/ui_accessibility_id.h"
#include "localization/volumes_table_localizable.h"
#include "sidebar/views/click_ignoring_views.h"
#include "sidebar/views/plain_tool_tip.h"
#include "widgets/text_style_applier_generator.h"

namespace {

constexpr const char* kIcon = "choose_folder";
constexpr const char* kIconHighlighted = "choose_folder_click";

// The icon's shape in the look's icon colour.
Image tintedIcon(const std::string& name, FigmaColor color) {
    Image icon = namedImage(name);
    icon.setTemplate(true);
    return imageWithTintColor(icon, color.color());
}

}  // namespace

ChooseOtherFolderButton::ChooseOtherFolderButton(QWidget* parent)
    : HoverCustomButton(parent),
      isMenuCollapsed_([this] { updateTitleVisibility(); }),
      iconImgView_(new ImageViewWithClickIgnoring(this)),
      titleLabel_(new TextFieldWithClickIgnoring(this)) {
    iconImgView_->setImage(tintedIcon(kIcon, FigmaColor::varButtonsChoosefolderIcon));
    iconName_ = kIcon;
}

// The title gets its text first and the layout comes last, because layOut takes the title's height
// from its size hint.
void ChooseOtherFolderButton::awakeFromNib() {
    updateIconAndTitle();
    setToolTip(plainToolTip(VolumesTableLocalizable::chooseNewFolderToolTip()));
    applyPlate(*this, button_plates::chooseFolder(9.5));
    setAccessibilityIdentifier(this, std::string(UIAccessibilityID::chooseOtherFolderButton));
    layOut();
}

void ChooseOtherFolderButton::setIsMenuCollapsed(const std::shared_ptr<ObservableBoolean>& collapsed) {
    isMenuCollapsed_.setObservable(collapsed);
    // The title takes the new state's present value at once instead of waiting for its next
    // change.
    updateTitleVisibility();
}

void ChooseOtherFolderButton::updateTitleVisibility() { titleLabel_->setHidden(isMenuCollapsed_.isTrue()); }

void ChooseOtherFolderButton::applyTitleStyle(FigmaColor figmaColor) {
    titleColor_ = figmaColor;
    const auto bridge = TextStyleApplierGenerator::makeStyledTextBridge(*FigmaTextStyle::fromRaw(36), figmaColor);
    titleLabel_->setAttributedString(
        bridge->convertString(StyledTextBridge::prepareString(VolumesTableLocalizable::chooseFolderTitle())));
}

void ChooseOtherFolderButton::updateIconAndTitle() {
    // A held press keeps the highlight even when the hover ends, so both must be false for the
    // plain look.
    const bool highlighted = isClicked_ || isHovered();
    iconName_ = highlighted ? kIconHighlighted : kIcon;
    const FigmaColor icon =
        highlighted ? FigmaColor::varButtonsChoosefolderIconClick : FigmaColor::varButtonsChoosefolderIcon;
    iconImgView_->setImage(tintedIcon(iconName_, icon));
    applyTitleStyle(highlighted ? FigmaColor::varButtonsChoosefolderTxtClick : FigmaColor::varButtonsChoosefolderTxt);
}

void ChooseOtherFolderButton::setIsHovered(bool hovered) {
    // The base class goes first, since updateIconAndTitle reads the new value back through
    // isHovered().
    HoverCustomButton::setIsHovered(hovered);
    updateIconAndTitle();
}

void ChooseOtherFolderButton::mousePressEvent(QMouseEvent* event) {
    isClicked_ = true;
    updateIconAndTitle();
    HoverCustomButton::mousePressEvent(event);
}

void ChooseOtherFolderButton::mouseReleaseEvent(QMouseEvent* event) {
    // The base class handles the release while isClicked_ is still true; afterwards the look
    // depends on the hover alone.
    HoverCustomButton::mouseReleaseEvent(event);
    isClicked_ = false;
    updateIconAndTitle();
}

void ChooseOtherFolderButton::resizeEvent(QResizeEvent* event) {
    HoverCustomButton::resizeEvent(event);
    layOut();
}

void ChooseOtherFolderButton::layOut() {
    // In a button 36 high the middle is 18, so the icon's top is 18 - 10 = 8. The title starts at
    // 13 + 20 + 7 = 40; at a width of 110 it gets 110 - 10 - 40 = 60, and below a width of 50 it
    // gets 0 rather than a negative width.
    const int middle = height() / 2;
    iconImgView_->setGeometry(kIconLeading, middle - kIconSize / 2, kIconSize, kIconSize);
    const int titleLeft = kIconLeading + kIconSize + kTitleGap;
    const int titleHeight = std::max(titleLabel_->sizeHint().height(), 1);
    // The title's centre sits 1 point above the button's.
    titleLabel_->setGeometry(titleLeft, middle - 1 - titleHeight / 2, std::max(width() - kTitleTrailing - titleLeft, 0),
                             titleHeight);
}
