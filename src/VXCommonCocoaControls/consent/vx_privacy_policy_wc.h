#pragma once

// The consent window: the application's icon and name, a body with the privacy-policy and terms
// links, an optional improvement-programme block (check box, title, "Learn more", hint) and a
// bottom bar with Quit and Accept. It decides nothing: each button goes to the delegate, which
// closes the window and hands the answer on.
//
// - Built in code in the constructor as a frameless, translucent top-level window; every apply
//   (each write of the configurator) redoes colours, decor, button styles, title, body and the
//   programme block, and sets the window to its content's size. The first apply, inside the
//   constructor, shows appearance 4 with the default links and no programme.
// - Every apply sets the check box back to the programme's default.
// - The delegate is held weakly; without one the buttons do nothing. Main thread only.

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <memory>
#include <optional>

#include "VXCocoaPackage/plumbing/window_drag_views.h"
#include "design_tokens/common_controls/vx_common_cocoa_controls_figma_appearance.h"
#include "foundation/owned_view.h"

class ColoredView;
class VXPrivacyPolicyBottomBarView;
class ImageView;
class PrivacyPolicyBodyTextContainer;
class PrivacyPolicyBorderView;
class PrivacyPolicyCenteredLabel;
class PrivacyPolicyCheckbox;
class PrivacyPolicyLabel;
class PrivacyPolicyLinkLabel;
class PrivacyPolicyPrimaryButton;
class PrivacyPolicySecondaryButton;
class VXPrivacyPolicyWC;

class VXPrivacyPolicyWCDelegate {
public:
    virtual ~VXPrivacyPolicyWCDelegate() = default;
    // True: accept; false: quit.
    virtual void privacyPolicyWindowUserDidDecisionTo(bool accepted, VXPrivacyPolicyWC* wc) = 0;
};

class VXPrivacyPolicyWC : public QObject {
    Q_OBJECT
public:
    struct ImprovementProgram {
        std::optional<QUrl> learnMoreURL;
        bool isCheckedByDefault = false;
    };
    struct Configurator {
        VXCommonCocoaControlsFigmaAppearance appearance = VXCommonCocoaControlsFigmaAppearance::orx;
        std::optional<QUrl> privacyPolicyURL;
        std::optional<QUrl> termsAndConditionsURL;
        std::optional<ImprovementProgram> improvementProgram;
    };

    VXPrivacyPolicyWC();
    ~VXPrivacyPolicyWC() override;

    QWidget* window() const { return window_.get(); }
    std::weak_ptr<VXPrivacyPolicyWCDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<VXPrivacyPolicyWCDelegate> delegate) { delegate_ = std::move(delegate); }

    const std::optional<Configurator>& configurator() const { return configurator_; }
    void setConfigurator(std::optional<Configurator> configurator);

    VXCommonCocoaControlsFigmaAppearance vxAppearance() const { return vxAppearance_; }
    const std::optional<QUrl>& privacyPolicyURLOverride() const { return privacyPolicyURLOverride_; }
    const std::optional<QUrl>& termsURLOverride() const { return termsURLOverride_; }
    const std::optional<ImprovementProgram>& improvementProgram() const { return improvementProgram_; }
    // False without a programme; else whether the box is on.
    bool isImprovementProgramChecked() const;

    // Shows the window, then on the next turn of the event loop repaints it (its shadow).
    void showWindow();
    // Closes the window, if there is one; it stays for a later show.
    void close();
    // Whether a press that no control took moves the window (off at first).
    bool isMovableByWindowBackground() const { return movableByWindowBackground_; }
    void setMovableByWindowBackground(bool movable) { movableByWindowBackground_ = movable; }

    void acceptButtonAction();
    void quitButtonAction();
    void improvementTitleClicked() { toggleImprovementCheckbox(); }
    void improvementLearnMoreAction() { openImprovementLearnMore(); }

    void apply(const std::optional<Configurator>& configurator);
    void applyAppearance();
    void applyTitle();
    void applyBody();
    void applyImprovementProgram();
    void updateImprovementRowWidth();
    void toggleImprovementCheckbox();
    void openImprovementLearnMore();

    // Twice the ceiling of half the width.
    static double evenRowWidth(double fittingWidth);

    // The views, for the presenter and the tests.
    ColoredView* backgroundView() const { return backgroundView_; }
    PrivacyPolicyBorderView* borderView() const { return borderView_; }
    ImageView* decorImageView() const { return decorImageView_; }
    ImageView* appIcon() const { return appIcon_; }
    PrivacyPolicyCenteredLabel* titleLabel() const { return titleLabel_; }
    PrivacyPolicyBodyTextContainer* descriptionTextViewContainer() const { return description_; }
    QWidget* improvementBlockView() const { return improvementBlock_; }
    PrivacyPolicyCheckbox* improvementCheckbox() const { return checkbox_; }
    PrivacyPolicyLabel* improvementTitleLabel() const { return improvementTitle_; }
    PrivacyPolicyLinkLabel* improvementLearnMoreLink() const { return learnMore_; }
    QWidget* improvementRowView() const { return improvementRow_; }
    // The row's width as last set; none before the first programme.
    std::optional<double> improvementRowWidth() const { return improvementRowWidth_; }
    PrivacyPolicyCenteredLabel* improvementHintLabel() const { return improvementHint_; }
    VXPrivacyPolicyBottomBarView* bottomBarView() const { return bottomBar_; }
    ColoredView* bottomBarDivider() const { return bottomBarDivider_; }
    PrivacyPolicyPrimaryButton* acceptButton() const { return acceptButton_; }
    PrivacyPolicySecondaryButton* quitButton() const { return quitButton_; }
    // Which of the two alternating placements of the bottom bar holds.
    bool bottomBarFollowsBody() const { return bottomBarFollowsBody_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWindow();

    std::weak_ptr<VXPrivacyPolicyWCDelegate> delegate_;
    ColoredView* backgroundView_ = nullptr;
    PrivacyPolicyBorderView* borderView_ = nullptr;
    ImageView* decorImageView_ = nullptr;
    ImageView* appIcon_ = nullptr;
    PrivacyPolicyCenteredLabel* titleLabel_ = nullptr;
    PrivacyPolicyBodyTextContainer* description_ = nullptr;
    QWidget* improvementBlock_ = nullptr;
    PrivacyPolicyCheckbox* checkbox_ = nullptr;
    PrivacyPolicyLabel* improvementTitle_ = nullptr;
    PrivacyPolicyLinkLabel* learnMore_ = nullptr;
    QWidget* improvementRow_ = nullptr;
    std::optional<double> improvementRowWidth_;
    PrivacyPolicyCenteredLabel* improvementHint_ = nullptr;
    VXPrivacyPolicyBottomBarView* bottomBar_ = nullptr;
    ColoredView* bottomBarDivider_ = nullptr;
    PrivacyPolicyPrimaryButton* acceptButton_ = nullptr;
    PrivacyPolicySecondaryButton* quitButton_ = nullptr;
    bool bottomBarFollowsBody_ = true;
    bool movableByWindowBackground_ = false;
    WindowMoveOnDrag move_;

    std::optional<Configurator> configurator_;
    VXCommonCocoaControlsFigmaAppearance vxAppearance_ = VXCommonCocoaControlsFigmaAppearance::cv;
    std::optional<QUrl> privacyPolicyURLOverride_;
    std::optional<QUrl> termsURLOverride_;
    std::optional<ImprovementProgram> improvementProgram_;
    OwnedView<QWidget> window_;  // last: it goes first
};
