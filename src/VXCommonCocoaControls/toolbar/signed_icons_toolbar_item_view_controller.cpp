/*
 * Builds one item's view on first use and keeps its look in step with item, configurator and
 * state. View events set a state flag, and a changed flag reapplies the look; a selection request
 * goes on to the delegate instead. The item and configurator setters only store, so
 * updateAppearance() must be called after them on a loaded view.
 */
#include "VXCommonCocoaControls/toolbar/signed_icons_toolbar_item_view_controller.h"

#include <QVBoxLayout>

#include "VXCocoaPackage/plumbing/view_extension.h"
#include "VXCocoaPackage/views/image_extension.h"

std::shared_ptr<SignedIconsToolBarItemViewController> SignedIconsToolBarItemViewController::makeFromNib() {
    // The constructor is protected, so make_shared cannot reach it. Shared ownership is needed for
    // weak_from_this() and shared_from_this() below.
    return std::shared_ptr<SignedIconsToolBarItemViewController>(new SignedIconsToolBarItemViewController);
}

SignedIconsToolBarItemViewController::~SignedIconsToolBarItemViewController() = default;

SignedIconsToolBarItemView* SignedIconsToolBarItemViewController::view() {
    if (!view_) {
        view_ = new SignedIconsToolBarItemView;
        auto* column = new QVBoxLayout(view_);
        imageView_ = new ImageView;
        titleLabel_ = new AttributedLabel;
        column->addWidget(imageView_, 0, Qt::AlignHCenter);
        column->addWidget(titleLabel_, 0, Qt::AlignHCenter);
        // Applies the stored layout even if no item is set yet, since updateAppearance() would
        // then return before doing so.
        applyLayout();
        viewDidLoad();
    }
    return view_;
}

void SignedIconsToolBarItemViewController::viewDidLoad() { updateAppearance(); }

void SignedIconsToolBarItemViewController::applyLayout() {
    // The cast relies on view() having installed a QVBoxLayout.
    auto* column = static_cast<QVBoxLayout*>(view_->layout());
    column->setContentsMargins(qRound(layout_.leading), qRound(layout_.top), qRound(layout_.trailing),
                               qRound(layout_.bottom));
    column->setSpacing(qRound(layout_.imageViewToLabel));
    if (imageView_) imageView_->setFixedSize(qRound(layout_.imageWidth), qRound(layout_.imageHeight));
}

void SignedIconsToolBarItemViewController::setStateFlag(bool State::*flag, bool value) {
    if (state_.*flag == value) return;
    state_.*flag = value;
    updateAppearance();
}

void SignedIconsToolBarItemViewController::updateAppearance() {
    if (!view_ || !item_ || !configurator_) return;
    const auto& look = *configurator_;
    view_->setAccessibilitySelected(state_.isSelected);
    view_->setAccessibleName(QString::fromStdString(item_->title));
    setAccessibilityIdentifier(view_, item_->accessibilityIdentifier.value_or(std::string()));

    view_->setCornerRadius(look.cornerRadius());
    view_->setBackgroundColor(look.backgroundColor(state_));
    view_->setBorderColor(look.borderColor(state_));
    view_->setBorderWidth(look.borderWidth());
    // Within this class the view gets its delegate only here, so an item without a configurator
    // receives no view events through it.
    view_->setDelegate(weak_from_this());

    if (imageView_) imageView_->setImage(flexibleImageWith(item_->templateIcon, look.iconColor(state_)));
    // A null style leaves the previous caption in place.
    if (auto style = look.titleTextStyle(look.titleColor(state_))) {
        titleLabel_->setAttributedString(style->attributedString(style->preparedString(item_->title)));
    }

    const SignedIconsToolBarInsets insets = look.contentInsets();
    const QSizeF imageSize = look.imageSize();
    // Layout is ordered leading, trailing, top, bottom, unlike the insets: {6, 11, 7, 11} becomes
    // 11, 11, 6, 7.
    layout_ = Layout{insets.left,         insets.right,        insets.top, insets.bottom,
                     imageSize.width(), imageSize.height(), look.imageToTitleSpacing()};
    applyLayout();
}

void SignedIconsToolBarItemViewController::isInKeyWindowChanged(VXEventAnnouncerView* view) {
    setStateFlag(&State::isInKeyWindow, view->isInKeyWindow());
}

void SignedIconsToolBarItemViewController::isHoveredChanged(VXEventAnnouncerView* view) {
    setStateFlag(&State::isHovered, view->isHovered());
}

void SignedIconsToolBarItemViewController::isPressedChanged(VXEventAnnouncerView* view) {
    setStateFlag(&State::isPressed, view->isPressed());
}

void SignedIconsToolBarItemViewController::shouldSelect(VXEventAnnouncerView*) {
    // Disabling blocks selection and clicks only; the hover, press and key-window flags still
    // follow the view.
    if (state_.isDisabled) return;
    // The toolbar may replace its items while told; keep this controller alive meanwhile.
    const auto keep = shared_from_this();
    if (delegate_) delegate_->itemSelected(*this);
    // Selection is reported before the click, and the delegate is checked again because the first
    // call may have cleared it.
    if (delegate_) delegate_->itemClicked(*this);
}
