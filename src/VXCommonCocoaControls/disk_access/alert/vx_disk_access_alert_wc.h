#pragma once

// VXDiskAccessAlertWC: the small sheet shown at start while full disk access is missing: a
// picture, "Some folders cannot be read", the owner's message (links report readMore), a
// button that opens the settings and one that goes on without.
//
// - Everything it shows comes from one Configurator; none applies nothing. The window is built
//   in code when the controller is made, so a configurator applies at once.
// - It reports the user's actions to its delegate (held weakly) and never closes itself: its
//   presenter does. While shown its disk access timer watches for the grant, which reports
//   close(accessReceived) once.
// - Main thread only.

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "VXCocoaPackage/buttons/custom_button_style_modifier.h"
#include "VXCocoaPackage/buttons/hover_custom_button.h"
#include "VXCocoaPackage/windows/window_with_custom_controls.h"
#include "VXCommonCocoaControls/disk_access/timer/vx_disk_access_timer.h"
#include "analytics/center/disk_access_analytics_event.h"
#include "foundation/color.h"
#include "foundation/image.h"
#include "foundation/text/attributed_string_generator.h"
#include "foundation/text/attributed_string.h"

class AttributedLabel;
class ColoredView;
class ImageView;
class VXTextViewContainer;

class VXDiskAccessAlertWCDelegate {
public:
    virtual ~VXDiskAccessAlertWCDelegate() = default;
    virtual void diskAccessAlertWCDidPerform(const VXDiskAccessAlertAction& action) = 0;
};

class VXDiskAccessAlertWC : public QObject {
    Q_OBJECT

public:
    using Generator = std::shared_ptr<const AttributedStringGenerator>;

    struct Configurator {
        std::string message;
        double windowCornerRadius = 0;
        CustomButtonStyleModifierRef grantAccessButtonStyle;
        CustomButtonStyleModifierRef normalShowNotificationsButtonStyle;
        CustomButtonStyleModifierRef hoverShowNotificationsButtonStyle;
        Generator titleLabelStyle;
        Generator messageTextStyle;
        Color backgroundColor;
        std::optional<Color> mainBorderColor;
        double mainBorderWidth = 0;
        HoverCustomButton::ImagesSet grantAccessButtonImageSet;
        TextAttributes linkTextAttributes;
        Image alertImage;  // null: none
        std::function<void()> openDiskAccessAction;
    };

    static constexpr double kTextContainerWidth = 461;

    VXDiskAccessAlertWC();
    ~VXDiskAccessAlertWC() override;

    std::shared_ptr<VXDiskAccessAlertWCDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<VXDiskAccessAlertWCDelegate> delegate) { delegate_ = std::move(delegate); }
    VXDiskAccessTimer& diskAccessTimer() { return *diskAccessTimer_; }

    const std::optional<Configurator>& configurator() const { return configurator_; }
    void setConfigurator(std::optional<Configurator> configurator);
    void applyConfigurator();

    void onCloseBtnPressed();
    void showNotificationsButtonPressed();
    void grantAccessButtonPressed();
    // The message's link handler: readMore for a link that reads as a URL; never handled here.
    bool onVXTextViewContainerClickedOnLink(const QUrl& link);
    void diskAccessTimerDidDetectAccess();

    WindowWithCustomControlsImpl* window() const { return window_.data(); }
    double textContainerWidthConstraint() const { return textContainerWidth_; }
    ColoredView* backgroundView() const { return backgroundView_; }
    ImageView* alertImageView() const { return alertImageView_; }
    AttributedLabel* alertTitle() const { return alertTitle_; }
    VXTextViewContainer* messageTextView() const { return messageTextView_; }
    HoverCustomButton* grantAccessButton() const { return grantAccessButton_; }
    HoverCustomButton* showNotificationsButton() const { return showNotificationsButton_; }
    HoverCustomButton* closeBtn() const { return closeBtn_; }

private:
    class Listener;

    void buildWindow();
    void layOutContent(QWidget* content);
    void layoutWindow();
    void report(const VXDiskAccessAlertAction& action);

    std::weak_ptr<VXDiskAccessAlertWCDelegate> delegate_;
    std::unique_ptr<VXDiskAccessTimer> diskAccessTimer_;
    std::shared_ptr<Listener> listener_;
    std::optional<Configurator> configurator_;
    QPointer<WindowWithCustomControlsImpl> window_;
    QPointer<QWidget> content_;
    double textContainerWidth_ = 0;
    ColoredView* backgroundView_ = nullptr;
    ImageView* alertImageView_ = nullptr;
    AttributedLabel* alertTitle_ = nullptr;
    VXTextViewContainer* messageTextView_ = nullptr;
    HoverCustomButton* grantAccessButton_ = nullptr;
    HoverCustomButton* showNotificationsButton_ = nullptr;
    HoverCustomButton* closeBtn_ = nullptr;
};
