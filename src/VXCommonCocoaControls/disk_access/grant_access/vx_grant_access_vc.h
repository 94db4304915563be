#pragma once

// VXGrantAccessVC: the content of the grant-access window: a title, a description, a link to
// the instructions, an action button, and on the left the application's logo in a coloured
// frame, a picture, or the grant-access help pane.
//
// - The host fills it through one Configurator; each one applies every field again, none applies
//   nothing. Its view is built in code when the controller is made.
// - The geometry follows named constraints (a constant and whether it is on), as the interface
//   file would have them; LayoutConfigurator sets their constants, and the simplified form also
//   switches the centring ones on. The right container's width, when a layout gives one, is one
//   value that each apply replaces.
// - The controller owns the help pane, the left view and the logo view it installs; a view
//   installed twice stays where it is. Main thread only.

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "VXCocoaPackage/buttons/custom_button_style_modifier.h"
#include "VXCocoaPackage/buttons/hover_custom_button.h"
#include "VXCommonCocoaControls/disk_access/help_pane/grant_access_help_view_controller.h"
#include "VXCommonCocoaControls/disk_access/pane/access_content_parts.h"
#include "foundation/color.h"
#include "foundation/image.h"
#include "foundation/owned_view.h"
#include "foundation/text/attributed_string_generator.h"

class AttributedLabel;
class ColoredView;
class ImageView;
class VXCustomLinkButton;

// A layout constraint of the content: its constant and whether it takes part.
struct GrantAccessConstraint {
    double constant = 0;
    bool active = true;
    bool operator==(const GrantAccessConstraint&) const = default;
};

class VXGrantAccessVC : public QObject {
    Q_OBJECT

public:
    using Generator = std::shared_ptr<const AttributedStringGenerator>;

    struct LayoutConfigurator {
        double leftContainerWidth = 0;
        double leftContainerHeight = 0;
        double distanceBetweenContainers = 0;
        double rightContainerTopDistance = 0;
        double leftContainerTopDistance = 0;
        double leftContainerLeadingDistance = 0;
        std::optional<double> rightContainerWidth;
        double titleTrailing = 0;
        double descriptionTrailing = 0;
        double descriptionTopDistance = 0;
        double linkBtnTopDistance = 0;
        double actionBtnTopDistance = 0;
        double linkBtnLeadingDistance = 0;
        double actionBtnLeadingDistance = 0;
        double titleLeadingDistance = 0;
        double descriptionLeadingDistance = 0;
        double leftContainerBottomDistance = 0;
        double rightContainerTrailingDistance = 0;
        double activeButtonWidth = 0;
        bool operator==(const LayoutConfigurator&) const = default;
    };

    using LogoViewConfigurator = AccessLogoConfigurator;

    struct Configurator {
        Generator titleStyle;
        Generator descriptionStyle;
        CustomButtonStyleModifierRef actionBtnStyle;
        HoverCustomButton::ImagesSet actionButtonImgSet;
        LayoutConfigurator layoutConfigurator;
        std::optional<LayoutConfigurator> simplifiedLayoutConfigurator;
        std::optional<Image> leftImage;  // carried, not shown
        GrantAccessHelpViewConfig grantAccessHelpViewConfig;
        std::string titleString;
        std::optional<std::string> titleStringSimplified;
        std::string descriptionString;
        std::string linkString;
        std::string btnTitle;
        Generator linkBtnStyle;
        std::optional<Color> linkBtnColor;
        std::optional<QUrl> linkBtnURL;
        bool hideActionButton = false;
        std::function<void()> actionBtnAction;
        std::optional<LogoViewConfigurator> logoViewConfigurator;
        bool hideLogoView = false;
        std::string noAccessNeededString;
        Generator noAccessNeededStyle;
        bool useSimplifiedLayout = false;
        double noAccessNeededTopDistance = 0;
        std::optional<Image> leftContainerImageViewContent;
    };

    // The simplified form's own layout, for a configurator that gives none; the right container
    // sits lower when the action button shows.
    static LayoutConfigurator builtInSimplifiedLayout(bool hideActionButton);

    VXGrantAccessVC();
    ~VXGrantAccessVC() override;

    QWidget* view() const { return view_.get(); }

    const std::optional<Configurator>& configurator() const { return configurator_; }
    void setConfigurator(std::optional<Configurator> configurator);
    void apply(const std::optional<Configurator>& configurator);
    void applyLayout(const LayoutConfigurator& layout);
    // Switches the centring constraints for the simplified form and answers its layout.
    LayoutConfigurator simplifiedLayout();
    void runLogoAnimation();
    void linkButtonPressed();
    void actionButtonPressed();

    QWidget* leftView() const { return parts_.leftView(); }
    void setLeftView(QWidget* view);
    QWidget* logoView() const { return parts_.logoView(); }
    void setLogoView(QWidget* view);
    GrantAccessHelpViewController* grantAccessHelpViewController() const { return grantAccessHelpViewController_.get(); }
    // How many views were put into a container (leftView, logoView) so far.
    int installations() const { return parts_.installations(); }

    // Outlets.
    AttributedLabel* titleField() const { return titleField_; }
    AttributedLabel* descriptionField() const { return descriptionField_; }
    VXCustomLinkButton* instructionBtn() const { return parts_.instructionBtn; }
    HoverCustomButton* actionBtn() const { return actionBtn_; }
    QWidget* logoViewContainer() const { return parts_.logoViewContainer; }
    QWidget* imageContainer() const { return imageContainer_; }
    AttributedLabel* noAccessNeededField() const { return noAccessNeededField_; }
    QWidget* rightContainer() const { return rightContainer_; }
    ColoredView* logoBackgroundView() const { return parts_.logoBackgroundView; }
    ImageView* leftContainerImageView() const { return leftContainerImageView_; }

    // The constraints, by their outlets' names.
    struct Constraints {
        GrantAccessConstraint leftContainerWidth {0};
        GrantAccessConstraint leftContainerHeight {340};
        GrantAccessConstraint distanceBetweenContainersConstraint {0};
        GrantAccessConstraint rightContainerTopConstraint {40};
        GrantAccessConstraint leftContainerTopConstraint {0};
        GrantAccessConstraint leftContainerLeadingConstraint {0};
        GrantAccessConstraint titleTrailing {40};
        GrantAccessConstraint descriptionTopConstraint {12};
        GrantAccessConstraint linkBtnTopConstraint {8};
        GrantAccessConstraint actionBtnTopConstraint {20};
        GrantAccessConstraint descriptionTrailingConstraint {40};
        GrantAccessConstraint linkBtnLeadingConstraint {40};
        GrantAccessConstraint actionBtnLeadingConstraint {40};
        GrantAccessConstraint titleLeadingConstraint {40};
        GrantAccessConstraint descriptionLeadingConstraint {40};
        GrantAccessConstraint leftContainerBottomConstraint {0};
        GrantAccessConstraint rightContainerTrailingConstraint {0};
        GrantAccessConstraint logoContainerHeightConstraint {120};
        GrantAccessConstraint logoContainerWidthConstraint {120};
        GrantAccessConstraint logoContainerBottomConstraint {40};
        GrantAccessConstraint activeButtonWidthConstraint {240};
        GrantAccessConstraint titleCenterConstraint {0, false};
        GrantAccessConstraint linkBtnCenterConstraint {0, false};
        GrantAccessConstraint activeButtonCenterConstraint {0, false};
        GrantAccessConstraint noAccessNeededTopConstraint {12};
        // Set by a layout that fixes the right container's width; one at a time.
        std::optional<double> rightContainerWidth;
    };
    const Constraints& constraints() const { return constraints_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildView();
    void viewDidLoad();
    void applyLogoViewConfigurator(const std::optional<LogoViewConfigurator>& logo);
    void layoutContents();

    std::optional<Configurator> configurator_;
    Constraints constraints_;
    AttributedLabel* titleField_ = nullptr;
    AttributedLabel* descriptionField_ = nullptr;
    HoverCustomButton* actionBtn_ = nullptr;
    QWidget* imageContainer_ = nullptr;
    AttributedLabel* noAccessNeededField_ = nullptr;
    QWidget* rightContainer_ = nullptr;
    ImageView* leftContainerImageView_ = nullptr;
    std::unique_ptr<GrantAccessHelpViewController> grantAccessHelpViewController_;
    AccessContentParts parts_;
    OwnedView<ColoredView> view_;  // last: it goes first
};
