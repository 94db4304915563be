#include "VXCommonCocoaControls/disk_access/instruction/vx_disk_access_instruction_popup_wc.h"

#include <QEvent>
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

class VXDiskAccessInstructionPopupWC::TimerListener : public VXDiskAccessTimerDelegate {
public:
    explicit TimerListener(VXDiskAccessInstructionPopupWC& owner) : owner_(owner) {}
    void diskAccessTimerDidDetectAccess() override { owner_.accessReceived(); }

private:
    VXDiskAccessInstructionPopupWC& owner_;
};

VXDiskAccessInstructionPopupWC::VXDiskAccessInstructionPopupWC()
    : diskAccessTimer_(std::make_unique<VXDiskAccessTimer>()),
      timerListener_(std::make_shared<TimerListener>(*this)),
      urlOpener_([](const std::string& url) { VXWorkspace::openURL(QUrl(QString::fromStdString(url))); }) {
    buildWindow();
}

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

void VXDiskAccessInstructionPopupWC::buildWindow() {
    auto* window = new WindowWithCustomControlsImpl(window_style::titled | window_style::closable);
    window_ = window;
    setAccessibilityIdentifier(window, "diskAccessInstructionPopup.window");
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
    borderColoredView_->setAttribute(Qt::WA_TransparentForMouseEvents);
    content_ = content;
    content->installEventFilter(this);

    // What the interface file's awakening does.
    window->setTarget(WindowButtonKind::close, this, [this](QObject*) { closeButtonPressed(); });
    window->setKeyEquivalent(WindowButtonKind::close, "Esc");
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

    connect(grantAccessButton_, &KitButton::actionSent, this, &VXDiskAccessInstructionPopupWC::grantAccessButtonPressed);
    connect(helpButton_, &KitButton::actionSent, this, &VXDiskAccessInstructionPopupWC::helpButtonPressed);
    connect(continueButton_, &KitButton::actionSent, this, &VXDiskAccessInstructionPopupWC::continueButtonPressed);
    window->resize(kWidth, kHeight);
    layoutWindow();
}

bool VXDiskAccessInstructionPopupWC::eventFilter(QObject* watched, QEvent* event) {
    // By the stored content, not through the window: the window may be half destroyed here.
    if (watched == content_.data() && event->type() == QEvent::Resize) layoutWindow();
    return QObject::eventFilter(watched, event);
}

void VXDiskAccessInstructionPopupWC::layoutWindow() {
    if (!window_ || !window_->contentView()) return;
    const QRect all = window_->contentView()->rect();
    backgroundColoredView_->setGeometry(all);
    borderColoredView_->setGeometry(all);
    borderColoredView_->raise();
    leftContainer_->setGeometry(0, 0, kLeftWidth, all.height());
    leftBackgoundView_->setGeometry(leftContainer_->rect());
    leftContainerImageView_->setGeometry(leftContainer_->rect());
    const QSize picture(kLeftWidth - 2 * 28, 220);
    instructionImageView_->setGeometry((kLeftWidth - picture.width()) / 2, (all.height() - picture.height()) / 2,
                                       picture.width(), picture.height());

    rightContainer_->setGeometry(kLeftWidth, 0, all.width() - kLeftWidth, all.height());
    rightContainerImageView_->setGeometry(rightContainer_->rect());
    const int width = rightContainer_->width() - 2 * kSide;
    int y = 44;
    titleLabel_->setGeometry(kSide, y, width, 30);
    y += 38;
    const int descriptionHeight = std::max(20, descriptionLabel_->heightForWidth(width));
    descriptionLabel_->setGeometry(kSide, y, width, descriptionHeight);
    y += descriptionHeight + int(instructionTopDistance_);
    const int firstHeight = std::max(40, firstStepTextView_->heightForWidth(width));
    firstStepTextView_->setGeometry(kSide, y, width, firstHeight);
    y += firstHeight + int(actionButtonTop_);
    grantAccessButton_->setGeometry(kSide + 24, y, std::max(200, grantAccessButton_->sizeHint().width()), 36);
    y += 36 + int(actionButtonBottom_);
    const int otherHeight = std::max(20, otherStepsTextView_->heightForWidth(width));
    otherStepsTextView_->setGeometry(kSide, y, width, otherHeight);
    y += otherHeight + 14;
    draggableLogoView_->setGeometry(kSide + 24, y, kLogoSide, kLogoSide);
    dragIconLabel_->setGeometry(kSide + 24 + kLogoSide + 14, y + 8, width - 24 - kLogoSide - 14, kLogoSide - 16);

    const int bottom = rightContainer_->height() - 28;
    helpButton_->setGeometry(kSide, bottom - 24, 24, 24);
    const int continueWidth = std::max(150, continueButton_->sizeHint().width());
    continueButton_->setGeometry(rightContainer_->width() - kSide - continueWidth, bottom - 28, continueWidth, 28);
}

void VXDiskAccessInstructionPopupWC::setConfigurator(std::optional<Configurator> configurator) {
    configurator_ = std::move(configurator);
    apply(configurator_);
}

void VXDiskAccessInstructionPopupWC::apply(const std::optional<Configurator>& given) {
    if (!given || !window_) return;
    const Configurator& c = *given;
    const bool newSystem = L::isNewSystem();
    window_->setControlsLeading(c.controlsLeading);
    window_->setControlsTop(c.controlsTop);
    grantAccessButton_->setTitle(newSystem ? L::openSystemSettings() : L::openSystemPreferences());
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
    draggableLogoView_->setListener(this);
    draggableLogoView_->setBundle(c.bundle);
    actionButtonTop_ = actionButtonBottom_ = newSystem ? 24 : 18;
    instructionTopDistance_ = c.instructionTopDistance;
    leftContainerImageView_->setImage(c.leftContainerBackgroundImage);
    rightContainerImageView_->setImage(c.rightContainerBackgroundImage);
    layoutWindow();
}

namespace {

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

void VXDiskAccessInstructionPopupWC::startLogoJumpingIfNeeded() {
    if (!draggableLogoView_->isAnimating()) draggableLogoView_->startJumping();
}

void VXDiskAccessInstructionPopupWC::report(const VXDiskAccessInstructionPopupAction& action) {
    if (std::shared_ptr<VXDiskAccessInstructionPopupWCDelegate> told = delegate_.lock()) {
        told->instructionPopupWCDidPerform(action);
    }
}

void VXDiskAccessInstructionPopupWC::close(Reason reason) {
    diskAccessTimer_->stop();
    report(Action {Action::Close {didClickedOpenSettings_, reason}});
}

void VXDiskAccessInstructionPopupWC::closeButtonPressed() { close(Reason::closeBtnClicked); }

void VXDiskAccessInstructionPopupWC::continueButtonPressed() { close(Reason::closeLabelClicked); }

void VXDiskAccessInstructionPopupWC::accessReceived() { close(Reason::accessReceived); }

void VXDiskAccessInstructionPopupWC::draggableLogoViewDidBeginDragging() {
    report(Action {Action::DragIcon {didClickedOpenSettings_}});
}

void VXDiskAccessInstructionPopupWC::grantAccessButtonPressed() {
    didClickedOpenSettings_ = true;
    if (configurator_ && configurator_->openDiskAccessAction) configurator_->openDiskAccessAction();
    startLogoJumpingIfNeeded();
    report(Action {Action::OpenSettings {}});
}

void VXDiskAccessInstructionPopupWC::helpButtonPressed() {
    if (configurator_ && configurator_->helpUrl && urlOpener_) urlOpener_(*configurator_->helpUrl);
    report(Action {Action::ReadMore {}});
}
