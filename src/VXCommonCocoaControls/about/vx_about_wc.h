#pragma once

// VXAboutWC: the about window of the package: the application's name, version and copyright,
// the maker's logo, three buttons, three social icons and a row of links, all set from one
// configurator.
//
// - The window and its views are built by the constructor, as its interface file would build
//   them, and the loading steps run at once (titles, accessibility children and identifiers).
// - Every write of the configurator applies all of it again; without one the window shows only
//   the loading steps' texts.
// - The layout constants the configurator sets are kept as values (constraints()) and applied to
//   the layouts that stand for the constraints.
// - Presses go through pressAboutButton(); a click on the version line copies the version
//   details. Main thread only; the window lives while the controller does.

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "VXCocoaPackage/buttons/custom_button.h"
#include "VXCocoaPackage/buttons/hover_custom_button.h"
#include "VXCocoaPackage/controls/attributed_label.h"
#include "VXCocoaPackage/painted/custom_draw_view.h"
#include "VXCommonCocoaControls/about/about_velmora_btn.h"
#include "VXCommonCocoaControls/about/vx_about_actions.h"
#include "VXCommonCocoaControls/about/vx_about_configurator.h"
#include "VXCommonCocoaControls/windows/window_classes.h"

class QHBoxLayout;

class VXAboutWC : public QObject {
    Q_OBJECT

public:
    using Configurator = VXAboutWCConfigurator;
    struct Constraints {
        double bottomButtonsStackRightWidth = 0;
        double titleTop = 0;
        double stackViewCentering = 0;
        double buttonsStackViewTop = 0;
        double buttonsStackViewBottom = 0;
        double buttonsStackViewLeft = 0;
        double buttonsStackViewRight = 0;
    };

    VXAboutWC();
    ~VXAboutWC() override;

    WindowWithCustomControlsCanBecomeKeyWindow* window() const { return window_.get(); }
    const std::optional<Configurator>& configurator() const { return configurator_; }
    virtual void setConfigurator(std::optional<Configurator> configurator);
    const std::function<void()>& onContactUs() const { return onContactUs_; }
    void setOnContactUs(std::function<void()> action) { onContactUs_ = std::move(action); }
    const std::string& appReleaseVersionWithBuildNumber() const { return appReleaseVersionWithBuildNumber_; }
    virtual void setAppReleaseVersionWithBuildNumber(std::string text);
    QWidget* backgroundView() const { return backgroundView_; }
    virtual void setBackgroundView(QWidget* view);

    virtual void applyConfigurator();
    std::string copyrightText() const;
    // The press of a button, as its action would send it.
    virtual void buttonPressed(VXAboutButton button);
    virtual void versionLabelClicked();
    virtual void enEscButtonPressed();

    const Constraints& constraints() const { return constraints_; }
    bool linkRowFillsEqually() const { return linkRowFillsEqually_; }
    int linkRowSpacing() const;
    int informativeRowSpacing() const;

    AttributedLabel* titleNameLabel() const { return titleNameLabel_; }
    AttributedLabel* logoLabel() const { return logoLabel_; }
    AttributedLabel* versionLabel() const { return versionLabel_; }
    AttributedLabel* copyrightLabel() const { return copyrightLabel_; }
    HoverCustomButton* aboutVelmoraProductsButton() const { return productsButton_; }
    HoverCustomButton* aboutCreditsButton() const { return creditsButton_; }
    HoverCustomButton* aboutContactUsButton() const { return contactButton_; }
    QWidget* bottomStackView() const { return bottomStackView_; }
    CustomButton* termsConditionsButton() const { return termsButton_; }
    CustomButton* privacyPolicyButton() const { return privacyButton_; }
    CustomButton* howUninstallButton() const { return uninstallButton_; }
    AboutVelmoraBtn* velmoraIcon() const { return velmoraIcon_; }
    HoverCustomButton* faceBookIcon() const { return faceBookIcon_; }
    HoverCustomButton* youtubeIcon() const { return youtubeIcon_; }
    HoverCustomButton* twitterIcon() const { return twitterIcon_; }
    VXCustomDrawView* delimiterColoredView() const { return delimiter_; }
    VXCustomDrawView* delimiterColoredViewDown() const { return delimiterDown_; }
    QWidget* backgroundContainerView() const { return backgroundContainer_; }
    ColoredView* headerView() const { return headerView_; }
    QWidget* informativeButtonsStackView() const { return informativeStackView_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildViews();
    void awakeFromNib();
    void applyConstraints();

    std::unique_ptr<WindowWithCustomControlsCanBecomeKeyWindow> window_;
    std::optional<Configurator> configurator_;
    std::function<void()> onContactUs_;
    std::string appReleaseVersionWithBuildNumber_;
    QPointer<QWidget> backgroundView_;
    Constraints constraints_;
    bool linkRowFillsEqually_ = false;

    QPointer<AttributedLabel> titleNameLabel_, logoLabel_, versionLabel_, copyrightLabel_;
    QPointer<HoverCustomButton> productsButton_, creditsButton_, contactButton_;
    QPointer<QWidget> bottomStackView_;
    QHBoxLayout* bottomLayout_ = nullptr;
    QPointer<CustomButton> termsButton_, privacyButton_, uninstallButton_;
    QPointer<VXCustomDrawView> delimiter_, delimiterDown_;
    QPointer<QWidget> backgroundContainer_;
    QPointer<ColoredView> headerView_;
    QPointer<AboutVelmoraBtn> velmoraIcon_;
    QPointer<HoverCustomButton> faceBookIcon_, youtubeIcon_, twitterIcon_;
    QPointer<QWidget> informativeStackView_;
    QHBoxLayout* informativeLayout_ = nullptr;
    QPointer<QWidget> buttonBlock_;
    QPointer<QWidget> headerTitleBox_;
};
