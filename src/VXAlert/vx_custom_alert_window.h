#pragma once

// The alert package's own alert window: icon, message, informative text, up to three answer
// buttons, a link button in one of two places, the do-not-show-again check box, and two carriers
// of the Escape and Return keys. Its look comes from a VXCustomAlertWindowConfig.
//
// - Built in code: the controls are members (null-checked where an owner may lack one), the
//   layout constants are numbers that placeControls() turns into geometry.
// - It never closes itself: answers (buttons, Return, Escape) go to `completion`, the link to
//   `linkButtonAction`; the owner ends the sheet or modal run and closes the window.
// - The key carriers are zero-sized buttons, hidden while an assistive technology is active so
//   that it does not announce them.
// - The window is `width` wide (591) and 182 high, taller when its texts need it.
// - Main thread only.

#include <QLabel>
#include <QObject>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "VXAlert/vx_alert_resources.h"
#include "VXAlert/vx_custom_alert_suppression_button.h"
#include "VXAlert/vx_custom_alert_touch_bar.h"
#include "VXAlert/vx_custom_alert_window_config.h"
#include "VXCocoaPackage/buttons/custom_button.h"
#include "VXCocoaPackage/buttons/hover_custom_button.h"
#include "VXCocoaPackage/controls/attributed_label.h"
#include "foundation/owned_view.h"

class VXCustomAlertWindowImpl : public QObject {
    Q_OBJECT

public:
    using Response = VXAlertButtonType::Response;
    // The chosen answer and whether its alternate keys were held.
    using Completion = std::function<void(Response response, bool alternate)>;

    // A layout constant; an inactive one takes no part in placing.
    struct Constraint {
        double constant = 0;
        bool active = true;
    };

    // The modifier keys held now (tests replace it).
    static std::function<Qt::KeyboardModifiers()>& currentModifiers();
    // A mask of the toolkit's modifier flags in Qt's terms.
    static Qt::KeyboardModifiers qtModifiers(std::uint64_t mask);

    VXCustomAlertWindowImpl();
    ~VXCustomAlertWindowImpl() override;

    QWidget* window() const { return window_; }

    // The controls.
    QPointer<AttributedLabel> messageTextLabel;
    QPointer<AttributedLabel> informativeTextLabel;
    QPointer<HoverCustomButton> firstButton, secondButton, thirdButton;
    // The two places of the link button.
    QPointer<CustomButton> fourthButton, fivethButton;
    QPointer<VXCustomAlertSuppressionButton> suppressionButton;
    QPointer<QPushButton> escButton, returnButton;
    QPointer<QLabel> iconImageView;
    QPointer<QWidget> backgroundContainerView;

    // The layout constants.
    Constraint informativeTextLabelGreaterOfEqualHeight, checkboxTopConstraint, checkboxBottomConstraint,
        firstBtnRightConstraint, secondBtnRightConstraint, thirdBtnRightGreaterOrEqualConstraint, thirdBtnRightConstraint,
        thirdBtnLeftConstraint, thirdBtnLeftGreaterOrEqualConstraint, fourthBtnLeftConstraint, fiveBtnTopConstraint,
        bottomConstraint, iconLeftConstraint, iconTopConstraint, iconWidthConstraint, iconHeightConstraint,
        titleTopConstraint, textTopConstraint, textLeftConstraint, firstButtonWidthLayoutConstraint,
        secondButtonWidthLayoutConstraint, thirdButtonWidthLayoutConstraint, firstButtonHeightLayoutConstraint,
        secondButtonHeightLayoutConstraint, thirdButtonHeightLayoutConstraint;

    Completion completion;
    std::function<void()> customEscButtonActionBlock;

    const VXCustomAlertWindowConfig& config() const { return config_; }
    void apply(const VXCustomAlertWindowConfig& config);
    void setup(const std::string& messageText, const std::string& informativeText, std::vector<VXAlertButton> buttons,
               Response mainButtonTypeIndex);
    void setup(const std::string& messageText, const AttributedString& attributedInformativeText,
               std::vector<VXAlertButton> buttons, Response mainButtonTypeIndex);

    const std::vector<VXAlertButton>& buttons() const { return buttons_; }
    Response mainButtonTypeIndex() const { return mainButtonTypeIndex_; }

    bool showsSuppressionButton() const { return showsSuppressionButton_; }
    void setShowsSuppressionButton(bool shows);
    const std::optional<std::string>& suppressionButtonTitle() const { return suppressionButtonTitle_; }
    void setSuppressionButtonTitle(std::optional<std::string> title);
    const std::optional<std::string>& linkButtonTitle() const { return linkButtonTitle_; }
    void setLinkButtonTitle(std::optional<std::string> title);
    std::function<void()> linkButtonAction;

    const VXCustomAlertIconLayoutConfig& iconLayoutConfig() const { return *iconLayoutConfig_; }
    void setIconLayoutConfig(std::shared_ptr<const VXCustomAlertIconLayoutConfig> config) {
        iconLayoutConfig_ = std::move(config);
    }
    const std::optional<VXCustomAlertWindowLayoutType>& currentLayout() const { return currentLayout_; }
    double width() const { return width_; }
    void setWidth(double width);

    void applyStyles();
    void updateIcon();
    void updateSuppressionButton();
    void applyIconLayout();
    void updateLayout();
    // Only the first call counts; the arrangement then holds for the window's life.
    void setLayout(VXCustomAlertWindowLayoutType layout);
    void setWindowSize(double width, double height);
    // Whether response 1000 + i is button i's alternate form, its keys held now.
    bool isAlternateResponse(long response) const;
    void perform(const VXAlertButtonType& type);
    void handleEscape();
    void handleReturn();
    // The window was closed from outside (the window manager, close()): Escape's answer, or the
    // last button's where Escape gives none. Nothing once answered.
    void answerClose();
    QWidget* buttonView(const VXAlertButtonType& type) const;
    std::optional<VXAlertButtonType> buttonType(const QObject* control) const;
    void updateButtons();
    void updateLinkButton();
    void applyControlStyles();
    // Answer buttons show their alternate titles for the keys held now.
    void refreshButtonTitles();

    // The touch bar's model, made on the first ask after the control styles were last applied;
    // an item copies its window button when the bar first asks for it.
    const VXAlertTouchBar& touchBar();
    const VXAlertTouchBarItem* touchBarItem(std::string_view identifier);

    // The height the controls need at the current width.
    double neededHeight() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // An answer button's picture over the whole button: its two ends as they are, the middle
    // stretched to the button's width.
    class StretchedImageDrawer final : public HoverCustomButtonImageDrawer {
    public:
        bool drawImage(const Image& image, QWidget* controlView, bool isPressed, int state, const QRectF& frame) override;
    };

    bool isAlternate(std::size_t index) const;
    void placeControls();
    HoverCustomButton* answerButton(std::size_t index) const;
    Constraint& widthConstraint(std::size_t index);
    Constraint& heightConstraint(std::size_t index);
    double answerButtonHeight(std::size_t index) const;

    VXCustomAlertWindowConfig config_;
    std::vector<VXAlertButton> buttons_;
    Response mainButtonTypeIndex_ = Response::first;
    bool showsSuppressionButton_ = false;
    std::optional<std::string> suppressionButtonTitle_;
    std::optional<std::string> linkButtonTitle_;
    OwnedView<QWidget> backgroundView_;
    std::shared_ptr<const VXCustomAlertIconLayoutConfig> iconLayoutConfig_;
    std::optional<VXCustomAlertWindowLayoutType> currentLayout_;
    double width_ = 591;
    double height_ = 182;
    StretchedImageDrawer stretchedImageDrawer_;
    std::optional<VXAlertTouchBar> touchBar_;
    OwnedView<QWidget> window_;  // last, so it goes before what its controls may still read
};
