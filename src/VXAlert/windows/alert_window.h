#pragma once

// The alert package's older alert window: icon, title, subtitle, up to three buttons, a check
// box, a read-more link and a carrier of the Escape key, its look taken from one
// AlertWindowConfig.
//
// - Built in code: the controls are members, always present; the layout constants are numbers
//   that placeControls() turns into geometry.
// - It takes one of four fixed sizes (AlertWindowLayoutSize), chosen from the configuration, the
//   check-box action and the read-more link; the user cannot resize it.
// - It never closes itself: the first and second buttons and Escape run their closures and tell
//   the controller, the third tells the controller only; the owner ends the window.
// - The Escape carrier is a zero-sized button, hidden while an assistive technology is active.
// - Main thread only.

#include <QLabel>
#include <QObject>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "VXAlert/vx_custom_alert_suppression_button.h"
#include "VXAlert/vx_custom_alert_window.h"
#include "VXAlert/windows/alert_window_config.h"
#include "VXCocoaPackage/buttons/custom_button.h"
#include "VXCocoaPackage/buttons/hover_custom_button.h"
#include "VXCocoaPackage/controls/attributed_label.h"
#include "foundation/owned_view.h"

class VXAlertWindow;

// Told when an alert window's first, second or third button or Escape was pressed.
class VXAlertsControllerDelegate {
public:
    virtual ~VXAlertsControllerDelegate() = default;
    virtual void alertWindowDidFinish(VXAlertWindow& window) = 0;
};

// How an owner drives the older alert window.
class VXAlertWindow {
public:
    virtual ~VXAlertWindow() = default;

    virtual QWidget* window() const = 0;
    virtual const std::function<void()>& firstButtonAction() const = 0;
    virtual void setFirstButtonAction(std::function<void()> action) = 0;
    virtual const std::function<void()>& secondButtonAction() const = 0;
    virtual void setSecondButtonAction(std::function<void()> action) = 0;
    virtual const std::function<void()>& escAction() const = 0;
    virtual void setEscAction(std::function<void()> action) = 0;
    // Called with the decision (true only for the first button) when the box is ticked.
    virtual const std::function<void(bool)>& checkboxActionWithUserDesision() const = 0;
    virtual void setCheckboxActionWithUserDesision(std::function<void(bool)> action) = 0;
    // Counts for the layout only with both a title and an action.
    virtual void setReadMoreButton(std::optional<std::string> title, std::function<void()> action) = 0;
};

class VXAlertWindowImpl : public QObject, public VXAlertWindow {
    Q_OBJECT

public:
    using Constraint = VXCustomAlertWindowImpl::Constraint;
    enum class AlertWindowLayoutSize { standard, withOneActionButton, withCheckbox, withReadMoreLink };

    VXAlertWindowImpl();
    ~VXAlertWindowImpl() override;

    QWidget* window() const override { return window_; }

    // The controls.
    QPointer<AttributedLabel> m_alertTitleField, m_alertSubtitleField;
    QPointer<HoverCustomButton> firstButton, secondButton, thirdButton;
    QPointer<VXCustomAlertVXCheckboxWithCalculatedIntrinsicContentWidth> m_checkboxButton;
    QPointer<QPushButton> escButton;
    QPointer<QLabel> alertIcon;
    QPointer<CustomButton> readMoreButton;
    QPointer<QWidget> backgroundContainerView;

    // The layout constants.
    Constraint checkboxTopConstraint, checkboxBottomConstraint, iconLeftConstraint, iconTopConstraint,
        iconWidthConstraint, iconHeightConstraint, titleTopConstraint, textTopConstraint, textLeftConstraint,
        mostRightButtonWidthConstraint;

    // Held weakly.
    std::weak_ptr<VXAlertsControllerDelegate> controller;

    bool isReadMoreButtonPresent() const { return isReadMoreButtonPresent_; }
    AlertWindowConfig config;
    std::function<void()> infoButtonAction;

    const std::function<void()>& firstButtonAction() const override { return firstButtonAction_; }
    void setFirstButtonAction(std::function<void()> action) override { firstButtonAction_ = std::move(action); }
    const std::function<void()>& secondButtonAction() const override { return secondButtonAction_; }
    void setSecondButtonAction(std::function<void()> action) override { secondButtonAction_ = std::move(action); }
    const std::function<void()>& escAction() const override { return escAction_; }
    void setEscAction(std::function<void()> action) override { escAction_ = std::move(action); }
    const std::function<void(bool)>& checkboxActionWithUserDesision() const override {
        return checkboxActionWithUserDesision_;
    }
    void setCheckboxActionWithUserDesision(std::function<void(bool)> action) override;
    void setReadMoreButton(std::optional<std::string> title, std::function<void()> action) override;

    QWidget* backgroundView() const { return backgroundView_; }

    void applyConfig();
    void applyLayoutSize();
    AlertWindowLayoutSize currentLayoutSize() const;
    void applyButtonsConfig(const std::map<AlertWindowButtonType, AlertWindowButtonConfig>& buttonsConfig);
    void updateCheckboxVisibility();

    // The presses.
    void okButtonPressed();
    void cancelButtonPressed();
    void thirdButtonAction();
    void escPressed();
    void readMoreButtonSelector();

private:
    void finishAction(bool userDecision, const std::function<void()>& action);
    void setBackgroundView(QWidget* view);
    void placeControls();

    bool isReadMoreButtonPresent_ = false;
    std::function<void()> firstButtonAction_, secondButtonAction_, escAction_;
    std::function<void(bool)> checkboxActionWithUserDesision_;
    // The window owns what it laid into its container.
    OwnedView<QWidget> backgroundView_;
    OwnedView<QWidget> window_;  // last, so it goes before what its controls may still read
};
