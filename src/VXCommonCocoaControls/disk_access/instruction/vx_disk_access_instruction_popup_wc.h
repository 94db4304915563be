#pragma once

// VXDiskAccessInstructionPopupWC: the popup that explains how to grant full disk access: title,
// the owner's description, a picture, the numbered steps of the running system, a button that
// opens the settings, the icon to drag, a help button and "Use with Limited Access".
//
// - Everything it shows comes from one Configurator; none applies nothing. Setting one applies it
//   at once (the window is built in code when the controller is made).
// - It reports the user's actions to its delegate (held weakly) and never closes itself: its
//   presenter does on every close. Each report carries whether the settings button was pressed
//   at any earlier time of this controller's life.
// - While shown, its disk access timer watches for the grant; a grant (or a drag of the icon that
//   ends with access) reports one close with the reason accessReceived and stops the timer.
// - Escape closes it like its close button. Main thread only.

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "VXCocoaPackage/buttons/custom_button_style_modifier.h"
#include "VXCocoaPackage/buttons/hover_custom_button.h"
#include "VXCocoaPackage/controls/decorative_text_view.h"
#include "VXCocoaPackage/painted/gradient.h"
#include "VXCocoaPackage/windows/window_with_custom_controls.h"
#include "VXCommonCocoaControls/disk_access/controls/vx_draggable_logo_view.h"
#include "VXCommonCocoaControls/disk_access/timer/vx_disk_access_timer.h"
#include "analytics/center/disk_access_analytics_event.h"
#include "foundation/color.h"
#include "foundation/image.h"
#include "foundation/text/attributed_string_generator.h"
#include "platform/bundle.h"

class AttributedLabel;
class ColoredView;
class DraggableImageView;
class ImageView;
class QSpacerItem;
class VXDecorativeTextViewContainer;
class VXDiskAccessInstructionPopupBackgroundView;

enum class VXDiskAccessInstructionPopupSource { application, alert };

class VXDiskAccessInstructionPopupWCDelegate {
public:
    virtual ~VXDiskAccessInstructionPopupWCDelegate() = default;
    virtual void instructionPopupWCDidPerform(const VXDiskAccessInstructionPopupAction& action) = 0;
};

class VXDiskAccessInstructionPopupWC : public QObject, public VXDraggableLogoViewListener {
    Q_OBJECT

public:
    using Generator = std::shared_ptr<const AttributedStringGenerator>;

    struct InstructionStyle {
        Generator attrStringStyle;
        std::map<std::string, VXDecorativeTextViewTagStyle> decorativeTextViewStyles;
    };

    struct Configurator {
        double windowCornerRadius = 0;
        double controlsLeading = 0;
        double controlsTop = 0;
        Image newSystemsInstructionImage;  // null: none
        Image oldSystemsInstructionImage;
        CustomButtonStyleModifierRef grantAccessButtonStyle;
        Generator titleLabelStyle;
        Generator descriptionLabelStyle;
        std::string descriptionString;
        InstructionStyle firstStepInstructionTextStyle;
        InstructionStyle otherStepsInstructionTextStyle;
        Color backgroundColor;
        std::optional<Color> mainBorderColor;
        double mainBorderWidth = 0;
        std::optional<Gradient> gradientBg;
        double gradientAngle = 0;
        HoverCustomButton::ImagesSet grantAccessButtonImageSet;
        std::function<void()> openDiskAccessAction;
        Generator dragIconLabelStyle;
        std::optional<std::string> helpUrl;
        HoverCustomButton::ImagesSet helpBtnImagesSet;
        CustomButtonStyleModifierRef continueButtonNormalStyle;
        CustomButtonStyleModifierRef continueButtonHoverStyle;
        platform::Bundle bundle;
        double instructionTopDistance = 0;
        Image leftContainerBackgroundImage;
        Image rightContainerBackgroundImage;
    };

    // Opens the help address; tests record it (default: the user's browser).
    using URLOpener = std::function<void(const std::string& url)>;

    VXDiskAccessInstructionPopupWC();
    ~VXDiskAccessInstructionPopupWC() override;

    std::shared_ptr<VXDiskAccessInstructionPopupWCDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<VXDiskAccessInstructionPopupWCDelegate> delegate) { delegate_ = std::move(delegate); }
    bool didClickedOpenSettings() const { return didClickedOpenSettings_; }
    VXDiskAccessTimer& diskAccessTimer() { return *diskAccessTimer_; }
    void setURLOpener(URLOpener opener) { urlOpener_ = std::move(opener); }

    const std::optional<Configurator>& configurator() const { return configurator_; }
    void setConfigurator(std::optional<Configurator> configurator);
    void apply(const std::optional<Configurator>& configurator);
    void setFirstStep(const InstructionStyle& style, bool isNewSystem);
    void setOtherSteps(const InstructionStyle& style, bool isNewSystem);
    void startLogoJumpingIfNeeded();

    void closeButtonPressed();
    void grantAccessButtonPressed();
    void helpButtonPressed();
    void continueButtonPressed();
    void accessReceived();
    void draggableLogoViewDidBeginDragging() override;
    void draggableLogoViewDidEndDraggingWithAccessGranted() override { accessReceived(); }

    WindowWithCustomControlsImpl* window() const { return window_.data(); }
    ColoredView* backgroundColoredView() const { return backgroundColoredView_; }
    ColoredView* borderColoredView() const { return borderColoredView_; }
    ImageView* instructionImageView() const { return instructionImageView_; }
    AttributedLabel* titleLabel() const { return titleLabel_; }
    AttributedLabel* descriptionLabel() const { return descriptionLabel_; }
    HoverCustomButton* grantAccessButton() const { return grantAccessButton_; }
    VXDecorativeTextViewContainer* firstStepTextView() const { return firstStepTextView_; }
    VXDecorativeTextViewContainer* otherStepsTextView() const { return otherStepsTextView_; }
    AttributedLabel* dragIconLabel() const { return dragIconLabel_; }
    HoverCustomButton* helpButton() const { return helpButton_; }
    HoverCustomButton* continueButton() const { return continueButton_; }
    VXJumpingDraggableLogoView* draggableLogoView() const { return draggableLogoView_; }
    QWidget* leftContainer() const { return leftContainer_; }
    DraggableImageView* leftContainerImageView() const { return leftContainerImageView_; }
    VXDiskAccessInstructionPopupBackgroundView* leftBackgoundView() const { return leftBackgoundView_; }
    ImageView* rightContainerImageView() const { return rightContainerImageView_; }
    double actionButtonTopConstraint() const { return actionButtonTop_; }
    double actionButtonBottomConstraint() const { return actionButtonBottom_; }
    double instructionTopDistanceConstraint() const { return instructionTopDistance_; }

private:
    class TimerListener;

    void buildWindow();
    void layOutContent(QWidget* content);
    void layoutWindow();
    void report(const VXDiskAccessInstructionPopupAction& action);
    void close(VXDiskAccessInstructionPopupCloseReason reason);

    std::weak_ptr<VXDiskAccessInstructionPopupWCDelegate> delegate_;
    std::unique_ptr<VXDiskAccessTimer> diskAccessTimer_;
    std::shared_ptr<TimerListener> timerListener_;
    bool didClickedOpenSettings_ = false;
    std::optional<Configurator> configurator_;
    URLOpener urlOpener_;

    QPointer<WindowWithCustomControlsImpl> window_;
    QPointer<QWidget> content_;
    ColoredView* backgroundColoredView_ = nullptr;
    ColoredView* borderColoredView_ = nullptr;
    ImageView* instructionImageView_ = nullptr;
    AttributedLabel* titleLabel_ = nullptr;
    AttributedLabel* descriptionLabel_ = nullptr;
    HoverCustomButton* grantAccessButton_ = nullptr;
    VXDecorativeTextViewContainer* firstStepTextView_ = nullptr;
    VXDecorativeTextViewContainer* otherStepsTextView_ = nullptr;
    AttributedLabel* dragIconLabel_ = nullptr;
    HoverCustomButton* helpButton_ = nullptr;
    HoverCustomButton* continueButton_ = nullptr;
    VXJumpingDraggableLogoView* draggableLogoView_ = nullptr;
    QWidget* leftContainer_ = nullptr;
    DraggableImageView* leftContainerImageView_ = nullptr;
    VXDiskAccessInstructionPopupBackgroundView* leftBackgoundView_ = nullptr;
    ImageView* rightContainerImageView_ = nullptr;
    QWidget* rightContainer_ = nullptr;
    QSpacerItem* instructionTopGap_ = nullptr;
    QSpacerItem* actionTopGap_ = nullptr;
    QSpacerItem* actionBottomGap_ = nullptr;
    double actionButtonTop_ = 24;
    double actionButtonBottom_ = 24;
    double instructionTopDistance_ = 16;
};
