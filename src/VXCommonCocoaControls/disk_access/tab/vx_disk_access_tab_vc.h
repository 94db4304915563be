#pragma once

// VXDiskAccessTabVC: the disk access tab of the package's preferences window. Without full disk
// access it shows the steps that grant it (the running system's two or three), a button that
// runs the host's open-settings action, the icon to drag and a screenshot on the left; with
// access, a "Full Disk Access enabled" title, a description and a link to the instructions.
//
// - The host fills it through one Configurator; none applies nothing. Its view is built in code
//   when the tab is made.
// - While its view is shown it tests the access at once and then every 0.5 s on the timer's
//   queue; each tick only queues the test onto the main queue, holding the tab weakly. The
//   layout follows the last test, also back to the steps when access is withdrawn.
// - The left image's height is a constraint: the configured height at priority 999, which holds
//   even where the tab is shorter; else the image's own height at priority 400, which yields to
//   the tab's height. Its width is the configured one, when given.
// - On Linux the test is the program's permission state (SecurityAndPrivacyAccessManager).
// - Main thread only.

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "VXCocoaPackage/buttons/custom_button_style_modifier.h"
#include "VXCocoaPackage/buttons/hover_custom_button.h"
#include "VXCommonCocoaControls/disk_access/instruction/vx_disk_access_instruction_popup_wc.h"
#include "VXCommonCocoaControls/toolbar/signed_icons_toolbar_item.h"
#include "foundation/image.h"
#include "foundation/owned_view.h"
#include "foundation/text/attributed_string_generator.h"
#include "foundation/vx_timer.h"

class AttributedLabel;
class HoverImageLinkButton;
class ImageView;
class VXCustomLinkButton;
class VXDecorativeTextViewContainer;
class VXDiskAccessBackgroundView;
class VXJumpingDraggableLogoView;

// A layout constraint of the tab: its constant, its priority and whether it takes part.
struct TabConstraint {
    double constant = 0;
    float priority = 1000;
    bool active = true;
};

class VXDiskAccessTabVC : public QObject, public PreferencesViewProtocol {
    Q_OBJECT

public:
    using Generator = std::shared_ptr<const AttributedStringGenerator>;

    // A step text's style, as the instruction popup has it.
    using InstructionStyle = VXDiskAccessInstructionPopupWC::InstructionStyle;

    struct EdgeInsets {
        double top = 0;
        double left = 0;
        double bottom = 0;
        double right = 0;
    };

    struct Configurator {
        Generator titleLabelStyle;
        HoverCustomButton::ImagesSet hoverImageLinkButtonImageSet;
        Generator descriptionLabelStyle;
        std::string descriptionString;
        HoverCustomButton::ImagesSet grantAccessButtonImageSet;
        CustomButtonStyleModifierRef grantAccessButtonStyle;
        InstructionStyle firstStepInstructionTextStyle;
        InstructionStyle otherStepsInstructionTextStyle;
        std::function<void()> openDiskAccessAction;
        Generator dragIconLabelStyle;
        std::optional<Image> leftBackgroundImage;
        std::optional<double> leftPanelWidth;
        std::optional<double> leftPanelHeight;
        std::optional<double> leftPanelGrantedWidth;
        std::optional<double> leftPanelGrantedHeight;
        std::optional<EdgeInsets> edgeInsets;
        double backgroundImageCornerRadius = 0;
        std::optional<Image> screenshotImage;  // carried, not shown
        std::function<std::optional<Image>(bool isNewSystem, bool isGranted)> getScreenshotImage;
        Generator accessGrantedTitleStyle;
        Generator accessGrantedDescriptionStyle;
        std::string accessGrantedDescriptionString;
        Generator linkStyle;
        std::optional<QUrl> linkUrl;
    };

    static constexpr double kCheckInterval = 0.5;
    static constexpr float kConfiguredHeightPriority = 999;
    static constexpr float kImageHeightPriority = 400;

    // Makes the timer of the access test; tests drive its ticks themselves (none: a VXTimer).
    using TimerFactory = std::function<std::unique_ptr<VXTimer>(std::function<void()> tick, double interval)>;
    static void setTimerFactoryForTesting(TimerFactory factory);

    VXDiskAccessTabVC();
    ~VXDiskAccessTabVC() override;

    QWidget* view() const { return view_; }

    const std::optional<Configurator>& configurator() const { return configurator_; }
    void setConfigurator(std::optional<Configurator> configurator);
    void applyConfigurator();
    void updateAccessState();
    void setFirstStep(const InstructionStyle& style, bool isNewSystem);
    void setOtherSteps(const InstructionStyle& style, bool isNewSystem);
    void startLogoJumpingIfNeeded();
    void grantAccess();
    void grantAccessButtonPressed() { grantAccess(); }
    void linkPressed();
    void imageLinkPressed();

    // PreferencesViewProtocol.
    void loadDefaultInformation() override { updateAccessState(); }
    void updateData() override { updateAccessState(); }
    bool isHeightResizable() const override { return false; }
    std::string heightRestoreIdentifier() const override { return "VXDiskAccessTabVCView"; }

    VXTimer* timerAccessChecker() const { return timerAccessChecker_.get(); }

    // Outlets.
    QWidget* rightContainer() const { return rightContainer_; }
    QWidget* instructionContainer() const { return instructionContainer_; }
    AttributedLabel* titleLabel() const { return titleLabel_; }
    HoverImageLinkButton* linkImageButton() const { return linkImageButton_; }
    AttributedLabel* descriptionLabel() const { return descriptionLabel_; }
    VXDecorativeTextViewContainer* firstStepTextView() const { return firstStepTextView_; }
    VXDecorativeTextViewContainer* otherStepsTextView() const { return otherStepsTextView_; }
    HoverCustomButton* grantAccessButton() const { return grantAccessButton_; }
    VXJumpingDraggableLogoView* draggableLogoView() const { return draggableLogoView_; }
    AttributedLabel* dragIconLabel() const { return dragIconLabel_; }
    const TabConstraint& leftViewHeightConstraint() const { return leftViewHeight_; }
    const TabConstraint& leftViewWidthConstraint() const { return leftViewWidth_; }
    ImageView* leftImageView() const { return leftImageView_; }
    VXDiskAccessBackgroundView* instructionBackgroundView() const { return instructionBackgroundView_; }
    const TabConstraint& instructionTextBottomConstraint() const { return instructionTextBottom_; }
    const EdgeInsets& insetConstraints() const { return insets_; }
    AttributedLabel* accessGrantedTitle() const { return accessGrantedTitle_; }
    QWidget* accessGrantedContainer() const { return accessGrantedContainer_; }
    AttributedLabel* accessGrantedDescriptionLabel() const { return accessGrantedDescriptionLabel_; }
    VXCustomLinkButton* readDetailsLinkBtn() const { return readDetailsLinkBtn_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildView();
    void awakeFromNib();
    void viewDidAppear();
    void viewDidDisappear();
    void layoutContents();

    std::optional<Configurator> configurator_;
    // Cleared when the tab goes: queued tests that find it empty do nothing.
    std::shared_ptr<VXDiskAccessTabVC*> self_;
    std::unique_ptr<VXTimer> timerAccessChecker_;
    TabConstraint leftViewHeight_ {300, kImageHeightPriority};
    TabConstraint leftViewWidth_ {300};
    TabConstraint instructionTextBottom_ {24};
    EdgeInsets insets_ {24, 24, 24, 24};

    // Deleted with the tab, once the destructor has stopped watching it.
    OwnedView<QWidget> view_;
    QWidget* rightContainer_ = nullptr;
    QWidget* instructionContainer_ = nullptr;
    AttributedLabel* titleLabel_ = nullptr;
    HoverImageLinkButton* linkImageButton_ = nullptr;
    AttributedLabel* descriptionLabel_ = nullptr;
    VXDecorativeTextViewContainer* firstStepTextView_ = nullptr;
    VXDecorativeTextViewContainer* otherStepsTextView_ = nullptr;
    HoverCustomButton* grantAccessButton_ = nullptr;
    VXJumpingDraggableLogoView* draggableLogoView_ = nullptr;
    AttributedLabel* dragIconLabel_ = nullptr;
    ImageView* leftImageView_ = nullptr;
    VXDiskAccessBackgroundView* instructionBackgroundView_ = nullptr;
    AttributedLabel* accessGrantedTitle_ = nullptr;
    QWidget* accessGrantedContainer_ = nullptr;
    AttributedLabel* accessGrantedDescriptionLabel_ = nullptr;
    VXCustomLinkButton* readDetailsLinkBtn_ = nullptr;
};
