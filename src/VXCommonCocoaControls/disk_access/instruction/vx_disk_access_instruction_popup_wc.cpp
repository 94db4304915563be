/*
 * Builds the popup's window once, in the constructor, and fills it from a configurator, which may
 * be replaced later. Every configurator goes through apply(), which ends in layoutWindow() because
 * the fixed heights depend on the texts. Buttons, the access timer and the logo's drag become
 * actions for a weakly held delegate. The ways of closing meet in close(), which stops the timer
 * and reports but leaves the window up, so taking it down is the delegate's work.
 * didClickedOpenSettings_ is raised by the settings button and goes out with later close and drag
 * reports.
 */
#include "VXCommonCocoaControls/disk_access/instruction/vx_disk_access_instruction_popup_wc.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QUrl>

#include "VXCocoaPackage/controls/attributed_label.h"
#include "VXCocoaPackage/controls/image_view.h"
#include "VXCocoaPackage/painted/colored_view.h"
#include "VXCocoaPackage/plumbing/view_extension.h"
#include "VXCocoaPackage/windows/window_with_custom_controls.h"
#include "VXCommonCocoaControls/disk_access/instruction/draggable_image_view.h"
#include "VXCommonCocoaControls/disk_access/instruction/vx_disk_access_instruction_popup_background_view.h"
#include "VXCommonCocoaControls/disk_access/instruction/vx_disk_access_instruction_popup_localizable.h"
#include "VXCommonCocoaControls/text_views/vx_decorative_text_view_container.h"
#include "foundation/workspace_helpers.h"

namespace {

using L = VXDiskAccessInstructionPopupLocalizable;
using Action = VXDiskAccessInstructionPopupAction;
using Reason = VXDiskAccessInstructionPopupCloseReason;

constexpr int kWidth = 780;
constexpr int kHeight = 500;
constexpr int kLeftWidth = 340;
constexpr int kSide = 36;
constexpr int kLogoSide = 64;

}  // namespace

// Passes the timer's finding on to the controller. It refers to its owner without keeping it
// alive, so no call may come once the controller is gone.
class VXDiskAccessInstructionPopupWC::TimerListener : public VXDiskAccessTimerDelegate {
public:
    explicit TimerListener(VXDiskAccessInstructionPopupWC& owner) : owner_(owner) {}
    void diskAccessTimerDidDetectAccess() override { owner_.accessReceived(); }

private:
    VXDiskAccessInstructionPopupWC& owner_;
};

// The timer and its listener have to exist before buildWindow() runs, since that joins the two.
VXDiskAccessInstructionPopupWC::VXDiskAccessInstructionPopupWC()
    : diskAccessTimer_(std::make_unique<VXDiskAccessTimer>()),
      timerListener_(std::make_shared<TimerListener>(*this)),
      urlOpener_([](const std::string& url) { VXWorkspace::openURL(QUrl(QString::fromStdString(url))); }) {
    buildWindow();
}

// The window and its widgets live on until the event loop handles the deferred delete, so what
// could still call back into this object is cut off first: the timer stops and the logo loses its
// listener.
VXDiskAccessInstructionPopupWC::~VXDiskAccessInstructionPopupWC() {
    diskAccessTimer_->stop();
    // The icon goes with the window; a window already gone took it along.
    if (window_) draggableLogoView_->setListener(nullptr);
    if (window_) {
        // Later: the delegate may let the popup go from inside a button's click.
        window_->hide();
        window_->deleteLater();
    }
}

// Order matters here: layOutContent() needs all the widgets to exist, and it creates the gap items
// that layoutWindow(), also reached through apply(), resizes.
void VXDiskAccessInstructionPopupWC::buildWindow() {
    auto* window = new WindowWithCustomControlsImpl(window_style::titled | window_style::closable);
    window_ = window;
    setAccessibilityIdentifier(window, "diskAccessInstructionPopup.window");
    // The window itself is rectangular; the rounded shape comes from the background view. Without
    // this attribute the corners outside the radius would be filled.
    window->setAttribute(Qt::WA_TranslucentBackground);
    auto* content = new QWidget;
    window->setContentView(content);

    backgroundColoredView_ = new ColoredView(content);
    leftContainer_ = new QWidget(content);
    leftBackgoundView_ = new VXDiskAccessInstructionPopupBackgroundView(leftContainer_);
    leftContainerImageView_ = new DraggableImageView(leftContainer_);
    instructionImageView_ = new ImageView(leftContainer_);
    rightContainer_ = new QWidget(content);
    rightContainerImageView_ = new ImageView(rightContainer_);
    titleLabel_ = new AttributedLabel(rightContainer_);
    descriptionLabel_ = new AttributedLabel(rightContainer_);
    firstStepTextView_ = new VXDecorativeTextViewContainer(rightContainer_);
    grantAccessButton_ = CustomButton::create<HoverCustomButton>(rightContainer_);
    otherStepsTextView_ = new VXDecorativeTextViewContainer(rightContainer_);
    draggableLogoView_ = new VXJumpingDraggableLogoView(rightContainer_);
    dragIconLabel_ = new AttributedLabel(rightContainer_);
    helpButton_ = CustomButton::create<HoverCustomButton>(rightContainer_);
    continueButton_ = CustomButton::create<HoverCustomButton>(rightContainer_);
    borderColoredView_ = new ColoredView(content);
    // The frame covers the whole content and lies on top, so without this it would take the clicks
    // meant for the buttons and the logo.
    borderColoredView_->setAttribute(Qt::WA_TransparentForMouseEvents);
    content_ = content;
    layOutContent(content);

    // What the interface file's awakening does.
    window->setTarget(WindowButtonKind::close, this, [this](QObject*) { closeButtonPressed(); });
    // Escape takes the close button's path and so reports the same reason, closeBtnClicked.
    window->setKeyEquivalent(WindowButtonKind::close, "Esc");
    // Does nothing while there is no configurator; setConfigurator() runs it again.
    apply(configurator_);
    firstStepTextView_->disableTextSelection();
    otherStepsTextView_->disableTextSelection();
    diskAccessTimer_->setDelegate(timerListener_);
    helpButton_->setToolTip(QString::fromStdString(L::helpButtonTooltip()));
    const std::pair<QWidget*, const char*> names[] = {
        {backgroundColoredView_, "diskAccessInstructionPopup.background.view"},
        {borderColoredView_, "diskAccessInstructionPopup.border.view"},
        {instructionImageView_, "diskAccessInstructionPopup.instruction.image"},
        {titleLabel_, "diskAccessInstructionPopup.title.field"},
        {descriptionLabel_, "diskAccessInstructionPopup.description.field"},
        {grantAccessButton_, "diskAccessInstructionPopup.grantAccess.button"},
        {firstStepTextView_, "diskAccessInstructionPopup.firstStep.textView"},
        {otherStepsTextView_, "diskAccessInstructionPopup.otherSteps.textView"},
        {dragIconLabel_, "diskAccessInstructionPopup.dragIcon.field"},
        {helpButton_, "diskAccessInstructionPopup.help.button"},
        {continueButton_, "diskAccessInstructionPopup.continue.button"},
        {draggableLogoView_, "diskAccessInstructionPopup.draggableLogo.image"},
        {leftContainer_, "diskAccessInstructionPopup.left.container"},
        {leftContainerImageView_, "diskAccessInstructionPopup.leftContainer.image"},
        {leftBackgoundView_, "diskAccessInstructionPopup.leftBackground.view"},
        {rightContainerImageView_, "diskAccessInstructionPopup.rightContainer.image"},
    };
    for (const auto& [widget, name] : names) setAccessibilityIdentifier(widget, name);

    // With this object as the receiver, Qt drops these connections when the controller is
    // destroyed, although the buttons live a little longer with their window.
    connect(grantAccessButton_, &KitButton::actionSent, this, &VXDiskAccessInstructionPopupWC::grantAccessButtonPressed);
    connect(helpButton_, &KitButton::actionSent, this, &VXDiskAccessInstructionPopupWC::helpButtonPressed);
    connect(continueButton_, &KitButton::actionSent, this, &VXDiskAccessInstructionPopupWC::continueButtonPressed);
    window->resize(kWidth, kHeight);
    // Called here as well because apply() returns early without a configurator. It has to follow
    // the resize, as it measures from the window's width.
    layoutWindow();
}

// Fixes the arrangement and the sizes that do not depend on the configurator; text heights and the
// three gaps are left to layoutWindow().
void VXDiskAccessInstructionPopupWC::layOutContent(QWidget* content) {
    // Each backdrop shares its cell with what lies on it; the frame lies over everything.
    auto* stack = new QGridLayout(content);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->addWidget(backgroundColoredView_, 0, 0);
    auto* halves = new QHBoxLayout;
    halves->setSpacing(0);
    leftContainer_->setFixedWidth(kLeftWidth);
    halves->addWidget(leftContainer_);
    // Takes all the width the left half leaves: 780 - 340 = 440 at the built size.
    halves->addWidget(rightContainer_, 1);
    stack->addLayout(halves, 0, 0);
    stack->addWidget(borderColoredView_, 0, 0);
    borderColoredView_->raise();

    auto* left = new QGridLayout(leftContainer_);
    left->setContentsMargins(0, 0, 0, 0);
    left->addWidget(leftBackgoundView_, 0, 0);
    left->addWidget(leftContainerImageView_, 0, 0);
    // 340 - 2 * 28 = 284 wide, which leaves 28 free on either side once centred.
    instructionImageView_->setFixedSize(kLeftWidth - 2 * 28, 220);
    left->addWidget(instructionImageView_, 0, 0, Qt::AlignCenter);

    auto* right = new QGridLayout(rightContainer_);
    right->setContentsMargins(0, 0, 0, 0);
    right->addWidget(rightContainerImageView_, 0, 0);
    auto* column = new QVBoxLayout;
    column->setContentsMargins(kSide, 44, kSide, 28);
    column->setSpacing(0);
    titleLabel_->setFixedHeight(30);
    column->addWidget(titleLabel_);
    column->addSpacing(8);
    column->addWidget(descriptionLabel_);
    // Zero high until layoutWindow() sets it. The layout owns the item; the pointer is kept only
    // to resize it, and the same goes for the two gaps around the button.
    instructionTopGap_ = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
    column->addItem(instructionTopGap_);
    column->addWidget(firstStepTextView_);
    actionTopGap_ = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
    column->addItem(actionTopGap_);
    auto* action = new QHBoxLayout;
    action->setContentsMargins(24, 0, 0, 0);
    action->addWidget(grantAccessButton_);
    action->addStretch(1);
    column->addLayout(action);
    actionBottomGap_ = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
    column->addItem(actionBottomGap_);
    column->addWidget(otherStepsTextView_);
    column->addSpacing(14);
    auto* drag = new QHBoxLayout;
    drag->setContentsMargins(24, 0, 0, 0);
    drag->setSpacing(14);
    draggableLogoView_->setFixedSize(kLogoSide, kLogoSide);
    drag->addWidget(draggableLogoView_, 0, Qt::AlignTop);
    auto* dragLabel = new QVBoxLayout;
    dragLabel->setContentsMargins(0, 8, 0, 0);
    // 64 - 16 = 48 high, below a margin of 8: the label stands centred against the logo, 8 + 48 +
    // 8 = 64.
    dragIconLabel_->setFixedHeight(kLogoSide - 16);
    dragLabel->addWidget(dragIconLabel_);
    dragLabel->addStretch(1);
    drag->addLayout(dragLabel, 1);
    column->addLayout(drag);
    // Swallows the spare height, so the help and continue buttons stay at the bottom however short
    // the steps are.
    column->addStretch(1);
    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(0);
    helpButton_->setFixedSize(24, 24);
    bottom->addWidget(helpButton_, 0, Qt::AlignBottom);
    bottom->addStretch(1);
    bottom->addWidget(continueButton_, 0, Qt::AlignBottom);
    column->addLayout(bottom);
    right->addLayout(column, 0, 0);
}

// Turns the current texts, titles and gap values into fixed sizes. It has to run again after a
// change to any of them, as fixed sizes do not follow their content.
void VXDiskAccessInstructionPopupWC::layoutWindow() {
    if (!window_ || !window_->contentView()) return;
    // Measured here, as the texts are set: the steps keep the height of their tagged source, which
    // the boxes drawn for its tags later make no smaller.
    const int width = window_->width() - kLeftWidth - 2 * kSide;
    // The lower bounds keep a short or empty text from collapsing its row: a description measuring
    // 16 gets 20, one measuring 48 keeps 48.
    descriptionLabel_->setFixedHeight(std::max(20, descriptionLabel_->heightForWidth(width)));
    firstStepTextView_->setFixedHeight(std::max(40, firstStepTextView_->heightForWidth(width)));
    otherStepsTextView_->setFixedHeight(std::max(20, otherStepsTextView_->heightForWidth(width)));
    // Only the width follows the title: a translation needing 230 gets 230, while a short one
    // stays at 200.
    grantAccessButton_->setFixedSize(std::max(200, grantAccessButton_->sizeHint().width()), 36);
    continueButton_->setFixedSize(std::max(150, continueButton_->sizeHint().width()), 28);
    // The conversion drops a fraction, so a distance of 10.5 becomes 10.
    instructionTopGap_->changeSize(0, int(instructionTopDistance_), QSizePolicy::Minimum, QSizePolicy::Fixed);
    actionTopGap_->changeSize(0, int(actionButtonTop_), QSizePolicy::Minimum, QSizePolicy::Fixed);
    actionBottomGap_->changeSize(0, int(actionButtonBottom_), QSizePolicy::Minimum, QSizePolicy::Fixed);
    // Changing a spacer's size does not notify the layout that holds it; without this the old gaps
    // could stay in its cached geometry.
    rightContainer_->layout()->invalidate();
}

// Stored as well as applied, because the settings and help buttons read it when they are clicked.
// Passing none leaves the look of the last configurator in place, but those two buttons then only
// report.
void VXDiskAccessInstructionPopupWC::setConfigurator(std::optional<Configurator> configurator) {
    configurator_ = std::move(configurator);
    apply(configurator_);
}

void VXDiskAccessInstructionPopupWC::apply(const std::optional<Configurator>& given) {
    if (!given || !window_) return;
    const Configurator& c = *given;
    // Asked once, so that the button title, picture, steps and gaps all belong to the same
    // generation.
    const bool newSystem = L::isNewSystem();
    window_->setControlsLeading(c.controlsLeading);
    window_->setControlsTop(c.controlsTop);
    grantAccessButton_->setTitle(newSystem ? L::openSystemSettings() : L::openSystemPreferences());
    // The look is split over two views: this one fills and has no border, the other has a clear
    // fill and draws the border above both halves. Both need the same radius, or the frame would
    // part from the fill at the corners.
    backgroundColoredView_->setBackgroundColor(c.backgroundColor);
    backgroundColoredView_->setCornerRadius(c.windowCornerRadius);
    backgroundColoredView_->setBorderWidth(0);
    borderColoredView_->setCornerRadius(c.windowCornerRadius);
    borderColoredView_->setBackgroundColor(Color(0, 0, 0, 0));
    borderColoredView_->setBorderWidth(c.mainBorderWidth);
    borderColoredView_->setBorderColor(c.mainBorderColor);
    leftBackgoundView_->setGradient(c.gradientBg);
    leftBackgoundView_->setGradientAngle(c.gradientAngle);
    instructionImageView_->setImage(newSystem ? c.newSystemsInstructionImage : c.oldSystemsInstructionImage);
    titleLabel_->setAttributedString(attributedStringOrPlain(c.titleLabelStyle, L::grantFullDiskAccess()));
    descriptionLabel_->setAttributedString(attributedStringOrPlain(c.descriptionLabelStyle, c.descriptionString));
    grantAccessButton_->setWith(c.grantAccessButtonImageSet);
    if (c.grantAccessButtonStyle) grantAccessButton_->applyStyleModifier(c.grantAccessButtonStyle);
    setFirstStep(c.firstStepInstructionTextStyle, newSystem);
    setOtherSteps(c.otherStepsInstructionTextStyle, newSystem);
    dragIconLabel_->setAttributedString(
        attributedStringOrPlain(c.dragIconLabelStyle, newSystem ? L::dragIconToFullDiskAccess() : L::dragIconToFullDiskAccessOld()));
    helpButton_->setWith(c.helpBtnImagesSet);
    continueButton_->setTitle(L::continueWithLimitedAccess());
    continueButton_->setStateModifiers(c.continueButtonNormalStyle, c.continueButtonHoverStyle, nullptr);
    // Drags are reported only once a configurator has been applied; the destructor takes the
    // listener back.
    draggableLogoView_->setListener(this);
    draggableLogoView_->setBundle(c.bundle);
    // The same gap above and below the button: 24 on the newer system, 18 on the older, whose text
    // below holds one more step.
    actionButtonTop_ = actionButtonBottom_ = newSystem ? 24 : 18;
    instructionTopDistance_ = c.instructionTopDistance;
    leftContainerImageView_->setImage(c.leftContainerBackgroundImage);
    rightContainerImageView_->setImage(c.rightContainerBackgroundImage);
    // Has to come last, since it measures the texts and uses the distances set above.
    layoutWindow();
}

namespace {

// Shared by both step views: the tagged text becomes the view's attributed string, then each
// decorative style is set under the tag it is listed with.
void fill(VXDecorativeTextViewContainer& view, const VXDiskAccessInstructionPopupWC::InstructionStyle& style,
          const std::string& text) {
    view.setText(attributedStringOrPlain(style.attrStringStyle, text));
    for (const auto& [tag, tagStyle] : style.decorativeTextViewStyles) view.setStyle(tagStyle, tag);
}

}  // namespace

void VXDiskAccessInstructionPopupWC::setFirstStep(const InstructionStyle& style, bool isNewSystem) {
    fill(*firstStepTextView_, style, L::firstStepText(isNewSystem));
}

void VXDiskAccessInstructionPopupWC::setOtherSteps(const InstructionStyle& style, bool isNewSystem) {
    fill(*otherStepsTextView_, style, L::otherStepsText(isNewSystem));
}

// Reached from the presenter when the alert opened the popup, and from the settings button. The
// check keeps a jump already running from being started over.
void VXDiskAccessInstructionPopupWC::startLogoJumpingIfNeeded() {
    if (!draggableLogoView_->isAnimating()) draggableLogoView_->startJumping();
}

// The delegate may destroy this controller during the call, so callers report as their last step
// and touch no member afterwards. The locked pointer keeps the delegate itself alive until the
// call returns.
void VXDiskAccessInstructionPopupWC::report(const VXDiskAccessInstructionPopupAction& action) {
    if (std::shared_ptr<VXDiskAccessInstructionPopupWCDelegate> told = delegate_.lock()) {
        told->instructionPopupWCDidPerform(action);
    }
}

// Carries whether settings were opened along with the reason: a click on the settings button
// followed by detected access gives true and accessReceived. Without a delegate the window stays
// up.
void VXDiskAccessInstructionPopupWC::close(Reason reason) {
    diskAccessTimer_->stop();
    report(Action {Action::Close {didClickedOpenSettings_, reason}});
}

void VXDiskAccessInstructionPopupWC::closeButtonPressed() { close(Reason::closeBtnClicked); }

// Going on with limited access is a close too, told from the close button only by its reason.
void VXDiskAccessInstructionPopupWC::continueButtonPressed() { close(Reason::closeLabelClicked); }

// Reached from the timer through TimerListener, with no action of the user in the popup itself.
void VXDiskAccessInstructionPopupWC::accessReceived() { close(Reason::accessReceived); }

// Reports that a drag began, not how it ended; the flag tells whether settings had been opened
// before it.
void VXDiskAccessInstructionPopupWC::draggableLogoViewDidBeginDragging() {
    report(Action {Action::DragIcon {didClickedOpenSettings_}});
}

// The flag is raised first, so a close or drag reported while the action runs already carries
// true. It is raised even when the configurator has no action to run.
void VXDiskAccessInstructionPopupWC::grantAccessButtonPressed() {
    didClickedOpenSettings_ = true;
    if (configurator_ && configurator_->openDiskAccessAction) configurator_->openDiskAccessAction();
    startLogoJumpingIfNeeded();
    report(Action {Action::OpenSettings {}});
}

// The report stands for the click, so it goes out even when there is no address to open.
void VXDiskAccessInstructionPopupWC::helpButtonPressed() {
    if (configurator_ && configurator_->helpUrl && urlOpener_) urlOpener_(*configurator_->helpUrl);
    report(Action {Action::ReadMore {}});
}
