/*
 * Keeps a button's picture, hint and panel in step with the stored menu width: awakeFromNib()
 * applies the present value and then observes the key, and a change runs through
 * menuWidthDidChange().
 */
#include "sidebar/views/left_menu_button.h"

#include "VXCocoaPackage/plumbing/view_extension.h"

LeftMenuButton::LeftMenuButton(QWidget* parent, MainQueue& queue, ImageLookup images,
                               std::shared_ptr<platform::UserDefaults> defaults)
    : CustomButtonWithHint(parent, queue, std::move(images)), defaults_(std::move(defaults)) {}

// Ended before the rest of the object goes, so that a change of the key cannot call into a
// half-destroyed button.
LeftMenuButton::~LeftMenuButton() { observation_.reset(); }

bool LeftMenuButton::isMenuCollapsedStored(const platform::UserDefaults& defaults) {
    return defaults.boolForKey(kMenuCollapsedKey);
}

void LeftMenuButton::awakeFromNib() {
    CustomButtonWithHint::awakeFromNib();
    setAccessibilityIdentifier(this, std::string(accessibilityIdentifier()));
    updateImageForMenuWidth();
    setBuildHintTitle([this] { return hintTitle(); });
    observation_ = defaults_->addObserver(kMenuCollapsedKey, [this](const std::string& key, const auto&) {
        if (key == kMenuCollapsedKey) menuWidthDidChange();
    });
}

void LeftMenuButton::updateImageForMenuWidth() {
    const bool collapsed = isMenuCollapsedStored(*defaults_);
    setImageName(pictureFamily(collapsed), true);
    if (bgView_) bgView_->setIsCollapsed(collapsed);
}

void LeftMenuButton::setVisible(bool visible) {
    CustomButtonWithHint::setVisible(visible);
    // Takes the state from the base class after its call, so the panel follows the button's actual
    // state.
    if (bgView_) bgView_->setHidden(isHidden());
}
