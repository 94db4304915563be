#pragma once

// The package's second consent window: it asks only for acceptance of the privacy policy and
// takes its whole look from the caller's configurator (button styles and images, colours, a
// background view and image, text styles, link look, corner radius, border, separator).
//
// - Built in code in the constructor as an opaque frameless window, before any configurator:
//   the first apply does nothing, the look comes when the caller sets `configurator`. Every
//   write applies it again; writing none leaves every view as the last one left it.
// - The title is the configurator's application name, the body the package's
//   "descriptionIntroText". The window's corners are cut to the corner radius.
// - The caller's background view lies under everything, filling the window. An installed view
//   belongs to the window; a configurator with another view removes and deletes the installed
//   one (a null one leaves none). The same view again stays where it is.
// - Quit and Accept go to the delegate (held weakly); without one they do nothing. The window
//   stays until the delegate closes it. Main thread only.

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "VXCocoaPackage/buttons/custom_button_style_modifier.h"
#include "VXCocoaPackage/buttons/hover_custom_button.h"
#include "VXCocoaPackage/painted/colored_view.h"
#include "VXCocoaPackage/painted/custom_draw_view.h"
#include "VXCommonCocoaControls/consent/privacy_policy_views.h"
#include "foundation/color.h"
#include "foundation/image.h"
#include "foundation/owned_view.h"
#include "foundation/text/attributed_string.h"
#include "foundation/text/attributed_string_generator.h"

class AttributedLabel;
class ImageView;
class QSpacerItem;
class VXPrivacyPolicyWindowController;
class VXTextViewContainer;

class PrivacyPolicyWindowControllerDelegate {
public:
    virtual ~PrivacyPolicyWindowControllerDelegate() = default;
    // True: accept; false: quit.
    virtual void privacyPolicyWindowUserDidDecisionTo(bool accepted, VXPrivacyPolicyWindowController* wc) = 0;
};

class VXPrivacyPolicyWindowController : public QObject {
    Q_OBJECT
public:
    struct Configurator {
        std::string defaultAppName;
        CustomButtonStyleModifierRef quitButtonStyle;
        CustomButtonStyleModifierRef acceptButtonStyle;
        Color centralBakgroundViewColor;
        Color bottomBakgroundViewColor;
        std::optional<Color> separatorColor;
        std::optional<Image> bgImage;
        std::shared_ptr<const AttributedStringGenerator> titleLabelStyle =
            std::make_shared<EmptyAttributedStringGenerator>();
        std::shared_ptr<const AttributedStringGenerator> buttonsTitleTextViewContainerTextStyle =
            std::make_shared<EmptyAttributedStringGenerator>();
        TextAttributes linkTextAttributes;
        double windowCornerRadius = 0;
        QPointer<QWidget> backgroundView;
        std::optional<Color> mainBorderColor;
        double mainBorderWidth = 0;
        HoverCustomButton::ImagesSet quitButtonImageSet;
        HoverCustomButton::ImagesSet acceptButtonImageSet;
        double descriptionTopDistance = 0;
        VXCustomDrawView::DrawBody separatorDrawBody;
        double bottomBarOpacity = 1;
    };

    VXPrivacyPolicyWindowController();
    ~VXPrivacyPolicyWindowController() override;

    QWidget* window() const { return window_.get(); }
    const std::optional<Configurator>& configurator() const { return configurator_; }
    void setConfigurator(std::optional<Configurator> configurator);
    std::weak_ptr<PrivacyPolicyWindowControllerDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<PrivacyPolicyWindowControllerDelegate> delegate) { delegate_ = std::move(delegate); }

    AttributedLabel* titleLabel() const { return titleLabel_; }
    ImageView* bgImageView() const { return bgImageView_; }
    VXTextViewContainer* buttonsTitleTextViewContainer() const { return buttonsTitleTextViewContainer_; }
    ColoredView* centralBakgroundView() const { return centralBakgroundView_; }
    QWidget* bottomBakgroundView() const { return bottomBakgroundView_; }
    VXCustomDrawView* separateLineColoredView() const { return separateLineColoredView_; }
    HoverCustomButton* quitButton() const { return quitButton_; }
    HoverCustomButton* acceptButton() const { return acceptButton_; }
    QWidget* backgroundContainerView() const { return backgroundContainerView_; }
    // The distance above the body.
    double descriptionTopDistance() const;
    VXPrivacyPolicyBottomBarView* bottomBarColoredView() const { return bottomBarColoredView_; }
    ColoredView* borderView() const { return borderView_; }
    // The caller's background view now installed.
    QWidget* backgroundView() const { return backgroundView_.data(); }
    // The corner radius the window's content is cut to.
    double contentCornerRadius() const { return contentCornerRadius_; }

    void acceptButtonAction();
    void quitButtonAction();
    void apply(const std::optional<Configurator>& configurator);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWindow();
    void awakeFromNib();
    void installBackgroundView(QWidget* view);
    void layOutOverlays();

    std::optional<Configurator> configurator_;
    std::weak_ptr<PrivacyPolicyWindowControllerDelegate> delegate_;
    AttributedLabel* titleLabel_ = nullptr;
    ImageView* bgImageView_ = nullptr;
    VXTextViewContainer* buttonsTitleTextViewContainer_ = nullptr;
    ColoredView* centralBakgroundView_ = nullptr;
    QWidget* bottomBakgroundView_ = nullptr;
    VXCustomDrawView* separateLineColoredView_ = nullptr;
    HoverCustomButton* quitButton_ = nullptr;
    HoverCustomButton* acceptButton_ = nullptr;
    QWidget* backgroundContainerView_ = nullptr;
    QSpacerItem* descriptionTopConstraint_ = nullptr;
    VXPrivacyPolicyBottomBarView* bottomBarColoredView_ = nullptr;
    ColoredView* borderView_ = nullptr;
    QWidget* column_ = nullptr;
    QPointer<QWidget> backgroundView_;
    double contentCornerRadius_ = 0;
    OwnedView<QWidget> window_;  // last: it goes first
};
