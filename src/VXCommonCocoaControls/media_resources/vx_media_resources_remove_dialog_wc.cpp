/*
 * Builds a window of fixed width once, in the constructor, and fills it anew each time a
 * configurator is set. buildWindow creates the views; applyConfigurator puts the texts, images,
 * styles and the caller's background and spinner into them and ends by fitting the height to the
 * content. setStatus switches between waiting for a choice and showing work, using the stored
 * configurator's style. Continue, Skip and the close button all end in choose(), which tells a
 * weakly held listener and leaves the window open.
 */
#include "VXCommonCocoaControls/media_resources/vx_media_resources_remove_dialog_wc.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "VXCocoaPackage/controls/attributed_label.h"
#include "VXCocoaPackage/controls/image_view.h"
#include "VXCocoaPackage/painted/separator_view.h"
#include "VXCocoaPackage/plumbing/pin_layout.h"
#include "VXCocoaPackage/plumbing/view_extension.h"
#include "VXCocoaPackage/views/vx_custom_spinner.h"
#include "VXCocoaPackage/windows/window_with_custom_controls.h"
#include "VXCommonCocoaControls/base/pinned_subview.h"
#include "VXCommonCocoaControls/media_resources/vx_media_resources_checkbox_button.h"
#include "VXCommonCocoaControls/media_resources/vx_media_resources_footer_background_view.h"

namespace {

constexpr int kWidth = 480;
constexpr int kSide = 32;
constexpr int kFooterHeight = 68;
constexpr int kSpinnerSide = 16;

const std::set<LayoutAttribute> kFilling = {LayoutAttribute::width, LayoutAttribute::height, LayoutAttribute::leading,
                                            LayoutAttribute::top};

// The height is fixed but the width only has a minimum, so a longer title can widen the button.
HoverCustomButton* makeFooterButton(const char* identifier) {
    auto* button = CustomButton::create<HoverCustomButton>();
    setAccessibilityIdentifier(button, identifier);
    button->setFixedHeight(32);
    button->setMinimumWidth(96);
    return button;
}

// With a hover style both are set as state modifiers, and normal may then be null. Without one,
// normal is applied on its own; with neither, no style call is made.
void applyStyles(HoverCustomButton* button, const CustomButtonStyleModifierRef& normal,
                 const CustomButtonStyleModifierRef& hover) {
    if (hover) {
        button->setStateModifiers(normal, hover, nullptr);
    } else if (normal) {
        button->applyStyleModifier(normal);
    }
}

}  // namespace

VXMediaResourcesRemoveDialogWC::VXMediaResourcesRemoveDialogWC() { buildWindow(); }

VXMediaResourcesRemoveDialogWC::~VXMediaResourcesRemoveDialogWC() {
    if (window_) {
        // Later: a listener may let the dialog go from inside a button's click.
        window_->hide();
        // The deletion waits until deferred deletes are processed; until then the window still
        // exists, only hidden.
        window_->deleteLater();
    }
}

QWidget* VXMediaResourcesRemoveDialogWC::window() const { return window_.data(); }

ColoredView* VXMediaResourcesRemoveDialogWC::footerBackgroundView() const { return footerBackgroundView_; }

// Called once, from the constructor. window_ is set first because applyConfigurator and fitWindow
// return early without it, and the views must all exist before the calls at the end, which use
// them unchecked.
void VXMediaResourcesRemoveDialogWC::buildWindow() {
    auto* window = new WindowWithCustomControlsImpl(window_style::titled | window_style::closable);
    window_ = window;
    setAccessibilityIdentifier(window, "mediaResourcesRemoveDialog");
    // Awake: moved by its background only, translucent, with a shadow of its own content.
    window->setAttribute(Qt::WA_TranslucentBackground);

    auto* content = new QWidget;
    const auto [backgroundContainer, rows] = addBackgroundAndColumn(content);
    backgroundContainerView_ = backgroundContainer;

    windowTitle_ = new AttributedLabel;
    setAccessibilityIdentifier(windowTitle_, "mediaResourcesRemoveDialog.windowTitle");
    windowTitle_->setFixedHeight(20);
    auto* titleBar = new QHBoxLayout;
    // Equal margins of 80 on both sides keep the title centred in the window.
    titleBar->setContentsMargins(80, 18, 80, 0);
    titleBar->addWidget(windowTitle_);
    rows->addLayout(titleBar);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(kSide, 16, kSide, 20);
    body->setSpacing(0);
    applicationIconImgView_ = new ImageView;
    applicationIconImgView_->setFixedSize(64, 64);
    body->addWidget(applicationIconImgView_, 0, Qt::AlignHCenter);
    body->addSpacing(14);
    titleLabel_ = new AttributedLabel;
    setAccessibilityIdentifier(titleLabel_, "mediaResourcesRemoveDialog.title");
    body->addWidget(titleLabel_);
    body->addSpacing(4);
    subTitleLabel_ = new AttributedLabel;
    setAccessibilityIdentifier(subTitleLabel_, "mediaResourcesRemoveDialog.subTitle");
    body->addWidget(subTitleLabel_);
    body->addSpacing(18);

    auto* messageRow = new QHBoxLayout;
    messageRow->setSpacing(14);
    bodyImageView_ = new ImageView;
    bodyImageView_->setFixedSize(48, 48);
    messageRow->addWidget(bodyImageView_, 0, Qt::AlignTop);
    bodyMessageLabel_ = new AttributedLabel;
    setAccessibilityIdentifier(bodyMessageLabel_, "mediaResourcesRemoveDialog.message");
    messageRow->addWidget(bodyMessageLabel_, 1);
    body->addLayout(messageRow);
    body->addSpacing(14);

    auto* statusRow = new QHBoxLayout;
    statusRow->setSpacing(8);
    spinnerView_ = new QWidget;
    spinnerView_->setFixedSize(kSpinnerSide, kSpinnerSide);
    statusRow->addWidget(spinnerView_, 0, Qt::AlignVCenter);
    statusLabel_ = new AttributedLabel;
    setAccessibilityIdentifier(statusLabel_, "mediaResourcesRemoveDialog.status");
    statusRow->addWidget(statusLabel_, 1, Qt::AlignVCenter);
    auto* statusLine = new QWidget;
    // The line keeps its height of 20 while the spinner and label inside it are hidden, so
    // starting or ending work does not move the rows or call for a new window height.
    statusLine->setFixedHeight(20);
    statusRow->setContentsMargins(0, 0, 0, 0);
    statusLine->setLayout(statusRow);
    body->addWidget(statusLine);
    rows->addLayout(body, 1);

    footerView_ = new ColoredView;
    footerView_->setFixedHeight(kFooterHeight);
    // Qt stacks later siblings above earlier ones, so the order of these three matters:
    // background, line, controls. Made last, the background would cover the buttons and take their
    // clicks.
    footerBackgroundView_ = new VXMediaResourcesFooterBackgroundView(footerView_);
    footerSeparatorView_ = new VXSeparatorView(footerView_);
    footerContent_ = new QWidget(footerView_);
    // The backdrop fills the footer, the line lies along its top, the row sits under the gap.
    auto* footerStack = new QGridLayout(footerView_);
    footerStack->setContentsMargins(0, 0, 0, 0);
    footerStack->addWidget(footerBackgroundView_, 0, 0);
    footerSeparatorView_->setFixedHeight(1);
    footerStack->addWidget(footerSeparatorView_, 0, 0, Qt::AlignTop);
    footerContentGap_ = new QVBoxLayout;
    footerContentGap_->addWidget(footerContent_);
    // The same cell, 0, 0, for all three makes them overlap instead of standing beside each other.
    footerStack->addLayout(footerContentGap_, 0, 0);
    // Replaces the layout's default margins, which would otherwise push the controls in from the
    // footer's edges.
    layoutFooter();
    auto* footerRow = new QHBoxLayout(footerContent_);
    footerRow->setContentsMargins(kSide - 4, 0, kSide - 12, 0);
    footerRow->setSpacing(12);
    dontShowAgainBtn_ = new VXMediaResourcesCheckboxButtton;
    setAccessibilityIdentifier(dontShowAgainBtn_, "mediaResourcesRemoveDialog.dontShowAgain");
    dontShowAgainBtn_->setImagePosition(ImagePosition::imageLeft);
    dontShowAgainBtn_->setAlignment(ParagraphStyle::Alignment::left);
    footerRow->addWidget(dontShowAgainBtn_, 0, Qt::AlignVCenter);
    // Takes up the free width, keeping the check box on the left and the two buttons on the right.
    footerRow->addStretch(1);
    skipBtn_ = makeFooterButton("mediaResourcesRemoveDialog.skip");
    continueBtn_ = makeFooterButton("mediaResourcesRemoveDialog.continue");
    footerRow->addWidget(skipBtn_, 0, Qt::AlignVCenter);
    footerRow->addWidget(continueBtn_, 0, Qt::AlignVCenter);
    rows->addWidget(footerView_);

    connect(continueBtn_, &KitButton::actionSent, this, &VXMediaResourcesRemoveDialogWC::onConttinueButtonPressed);
    connect(skipBtn_, &KitButton::actionSent, this, &VXMediaResourcesRemoveDialogWC::onSkipButtonPressed);

    window->setContentView(content);
    // Awake: work is not running yet.
    spinnerView_->hide();
    statusLabel_->hide();
    window->setTarget(WindowButtonKind::close, this, [this](QObject*) { performClose(); });
    // Without a configurator this returns at once, so the fitWindow() after it is what gives the
    // bare window its size.
    applyConfigurator(configurator_);
    fitWindow();
}

void VXMediaResourcesRemoveDialogWC::layoutFooter() {
    // The margin is in whole points; a fraction in the space is cut off.
    footerContentGap_->setContentsMargins(0, int(footerContentTopSpace_), 0, 0);
}

// Must run after any change that can alter the content's height, since the fixed size keeps the
// window from growing by itself.
void VXMediaResourcesRemoveDialogWC::fitWindow() {
    if (!window_) return;
    QWidget* content = window_->contentView();
    // Wrapped text makes the height depend on the width, so the layout is asked for its height at
    // exactly 480. The size hint serves only when nothing in the layout depends on its width.
    const int height = content->layout()->hasHeightForWidth() ? content->layout()->totalHeightForWidth(kWidth)
                                                              : content->sizeHint().height();
    window_->setFixedSize(kWidth, height);
}

// An empty value leaves the views as they are, because applyConfigurator returns early, but it
// does replace the stored one: later status texts then go in without a style.
void VXMediaResourcesRemoveDialogWC::setConfigurator(std::optional<Configurator> configurator) {
    configurator_ = std::move(configurator);
    applyConfigurator(configurator_);
}

void VXMediaResourcesRemoveDialogWC::applyConfigurator(const std::optional<Configurator>& given) {
    if (!given || !window_) return;
    const Configurator& c = *given;
    window_->setControlsLeading(c.controlsLeading);
    window_->setControlsTop(c.controlsTop);
    continueBtn_->setTitle(c.continueBtnTitle);
    skipBtn_->setTitle(c.skipBtnTitle);
    const AttributedString checkBoxTitle = attributedStringOrPlain(c.checkBoxTextStyle, c.checkBoxTitle);
    dontShowAgainBtn_->setAttributedTitle(checkBoxTitle);
    // The same text for both states, so that ticking the box does not change its wording.
    dontShowAgainBtn_->setAttributedAlternateTitle(checkBoxTitle);
    titleLabel_->setAttributedString(attributedStringOrPlain(c.titleStyle, c.generalTitle));
    subTitleLabel_->setAttributedString(attributedStringOrPlain(c.subTitleStyle, c.subTitle.value_or(std::string())));
    applicationIconImgView_->setImage(c.applicationIcon);
    bodyMessageLabel_->setAttributedString(attributedStringOrPlain(c.bodyMessageLabelStyle, c.message));
    // Tells the layout that the label's size may have changed, so that fitWindow() below counts
    // the lines of the new message.
    bodyMessageLabel_->updateGeometry();
    bodyImageView_->setImage(c.bodyImageView);
    install(backgroundView_, c.backgroundView, backgroundContainerView_);
    windowTitle_->setAttributedString(attributedStringOrPlain(c.windowTitleStyle, c.generalTitle));
    dontShowAgainBtn_->setImage(c.checkboxImage);
    dontShowAgainBtn_->setAlternateImage(c.checkboxAlternateImage);
    footerBackgroundView_->setBackgroundColor(c.footerViewColor);
    footerSeparatorView_->setColor(c.footerSeparatorColor);
    skipBtn_->setWith(c.skipButtonImgSet);
    continueBtn_->setWith(c.continueButtonImgSet);
    applyStyles(skipBtn_, c.skipButtonStyle, c.skipButtonHoverStyle);
    applyStyles(continueBtn_, c.continueButtonStyle, c.continueButtonHoverStyle);
    install(spinner_, c.spinnerView, spinnerView_);
    applyFooterStyle(c);
    // Last, when all texts are in: a height taken earlier would belong to the previous ones.
    fitWindow();
}

// Puts a view into one of the two slots, pinned to fill the container. `installed` is passed by
// reference so that it can follow the change; setStatus finds the current spinner through it. A
// view already in place is left alone, and one taken out goes to retired_, so it still exists if
// the caller sets it again.
void VXMediaResourcesRemoveDialogWC::install(QPointer<QWidget>& installed, QWidget* view, QWidget* container) {
    replaceSlotView(
        installed, view, container,
        [](QWidget* added, QWidget* slot) { addPinnedSubview(slot, added, kFilling); },
        [this](QWidget* old) { retired_.emplace_back(old); });
}

void VXMediaResourcesRemoveDialogWC::applyFooterStyle(const Configurator& configurator) {
    // The footer view itself is a full rectangle; it is made transparent so that the corners cut
    // out of the background above it stay clear.
    footerView_->setBackgroundColor(Color(0, 0, 0, 0));
    footerBackgroundView_->setCornerRadius(configurator.windowCornerRadius);
    // Each configurator resets the gap to 0; the value takes effect only through layoutFooter().
    footerContentTopSpace_ = 0;
    layoutFooter();
}

// Disables Continue and Skip while work runs, but not the close button or the check box, so a
// listener can still hear a choice during the work. It may be called again and again with new
// text.
void VXMediaResourcesRemoveDialogWC::setStatus(const std::string& status, bool inProgress) {
    continueBtn_->setEnabled(!inProgress);
    skipBtn_->setEnabled(!inProgress);
    statusLabel_->setVisible(inProgress);
    spinnerView_->setVisible(inProgress);
    statusLabel_->setAttributedString(configurator_ ? attributedStringOrPlain(configurator_->statusLabelStyle, status)
                                                    : AttributedString::fromUtf8(status));
    // A spinner may be missing or be a widget without this interface; the cast then gives null and
    // it is just shown or hidden. Each call is passed on, so repeated progress texts call
    // startAnimation() each time.
    if (auto* turning = dynamic_cast<VXCustomSpinner*>(spinner_.data())) {
        if (inProgress) turning->startAnimation();
        else turning->stopAnimation();
    }
}

// Closing counts as not continuing, so the listener gets the same answer as for Skip.
void VXMediaResourcesRemoveDialogWC::performClose() { choose(false); }

void VXMediaResourcesRemoveDialogWC::onConttinueButtonPressed() { choose(true); }

void VXMediaResourcesRemoveDialogWC::onSkipButtonPressed() { choose(false); }

void VXMediaResourcesRemoveDialogWC::choose(bool didChooseContinue) {
    // The locked pointer keeps the listener alive during the call. The listener may let go of the
    // dialog in there, so nothing after the call may use this object's members.
    if (std::shared_ptr<VXMediaResourcesRemoveDialogWCListener> listener = listener_.lock()) {
        listener->mediaResourcesRemoveDialog(*this, didChooseContinue,
                                             dontShowAgainBtn_->state() == control_state::on);
    }
}
