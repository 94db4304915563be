#pragma once

// VXDiskAccessVC: the disk access pane. It says whether the application has full disk access
// and, when it has not, lists the steps that grant it, with a button whose action the host
// supplies, a link to a detailed instruction and a picture area (a help view, an image or a logo).
//
// - The host fills it entirely through one Configurator; setting one applies every field at once.
//   The pane decides nothing about access: it shows what the configurator says, until a new one.
// - The two presentations (granted, steps) differ by the layout constants of LayoutState, worked
//   out from the configurator alone; the geometry follows them, moving the text block up only
//   when the pane is shorter than they need.
// - The application's name enters the tagged title and description escaped by their own styles.
// - The pane owns its view until a container takes it; the view may go first. Main thread only.

#include <QObject>
#include <QPointer>
#include <QSizeF>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "VXCocoaPackage/buttons/button_plates.h"
#include "VXCocoaPackage/buttons/custom_button_style_modifier.h"
#include "VXCocoaPackage/buttons/hover_custom_button.h"
#include "VXCocoaPackage/controls/decorative_text_view.h"
#include "VXCommonCocoaControls/disk_access/help_pane/grant_access_help_view_controller.h"
#include "VXCommonCocoaControls/disk_access/pane/access_content_parts.h"
#include "foundation/color.h"
#include "foundation/image.h"
#include "foundation/owned_view.h"
#include "foundation/text/attributed_string.h"
#include "foundation/text/attributed_string_generator.h"

class AttributedLabel;
class ColoredView;
class ImageView;
class VXCustomLinkButton;
class VXDecorativeTextViewContainer;

class VXDiskAccessVC : public QObject {
    Q_OBJECT

public:
    using Generator = std::shared_ptr<const AttributedStringGenerator>;

    using LogoViewConfigurator = AccessLogoConfigurator;

    struct DescriptionStyle {
        Generator attrStringStyle;
        std::map<std::string, VXDecorativeTextViewTagStyle> decorativeTextViewStyles;
    };

    struct Configurator {
        bool isDiskAccessGranted = false;
        std::string appName;
        Generator titleStyle;
        DescriptionStyle descriptionStyle;
        std::optional<QSizeF> descriptionTextInset;
        CustomButtonStyleModifierRef actionBtnStyle;
        HoverCustomButton::ImagesSet actionButtonImgSet;
        // Painted under the action button in place of actionButtonImgSet when given.
        std::optional<ButtonPlate> actionButtonPlate;
        std::optional<Image> leftImage;  // carried, not shown
        GrantAccessHelpViewConfig grantAccessHelpViewConfig;
        std::string titleString;
        TextAttributes linkTextAttributes;
        bool hideLinkButton = false;
        Generator linkBtnStyle;
        std::optional<Color> linkBtnColor;
        std::optional<QUrl> linkBtnURL;
        std::optional<Color> separatorColor;  // carried, not shown
        bool hideActionButton = false;
        std::function<void()> actionBtnAction;
        std::optional<LogoViewConfigurator> logoViewConfigurator;
        bool hideLogoView = false;
        Generator noAccessNeededStyle;
        double noAccessNeededTopDistance = 0;  // carried, not used
        std::optional<Image> leftContainerImageViewContent;
    };

    // The constants of the layout: tops in points from the pane's top, the picture's centre
    // offset to the right of the pane's centre, and which top of the action button holds.
    struct LayoutState {
        double imageViewTop = 2;
        double descriptionTop = 273;
        double screenshotContainerTop = 26;
        double screenshotContainerXCenter = 29;
        bool actionButtonTopActive = true;
        bool actionButtonTopSecondaryActive = false;
        bool operator==(const LayoutState&) const = default;

        static LayoutState of(const Configurator& configurator);
    };

    VXDiskAccessVC();
    ~VXDiskAccessVC() override;

    QWidget* view() const { return view_.get(); }

    const std::optional<Configurator>& configurator() const { return configurator_; }
    // Stores and applies (nothing more for none).
    void setConfigurator(std::optional<Configurator> configurator);
    const LayoutState& layoutState() const { return layout_; }

    // Outlets.
    AttributedLabel* titleField() const { return titleField_; }
    VXDecorativeTextViewContainer* descriptionTextViewContainer() const { return descriptionTextViewContainer_; }
    VXCustomLinkButton* instructionBtn() const { return parts_.instructionBtn; }
    HoverCustomButton* actionBtn() const { return actionBtn_; }
    QWidget* logoViewContainer() const { return parts_.logoViewContainer; }
    AttributedLabel* noAccessNeededField() const { return noAccessNeededField_; }
    ColoredView* logoBackgroundView() const { return parts_.logoBackgroundView; }
    ImageView* leftContainerImageView() const { return leftContainerImageView_; }
    QWidget* customScreenshotContainerView() const { return customScreenshotContainerView_; }
    GrantAccessHelpViewController* grantAccessHelpViewController() const { return grantAccessHelpViewController_.get(); }

    void applyConfigurator();
    void showContentLayout();
    void setDescription(const std::string& text, const DescriptionStyle& style);
    QWidget* leftView() const { return parts_.leftView(); }
    void setLeftView(QWidget* view);
    QWidget* logoView() const { return parts_.logoView(); }
    void setLogoView(QWidget* view);
    void runLogoAnimation();
    // The left picture at a readable size in a window of its own over the pane's, closed by a
    // click or Escape; a click on the picture opens it. Nothing without a picture.
    void showEnlargedPicture();
    QWidget* enlargedPicture() const { return enlargedPicture_; }
    // Opens the link button's URL, if it has one.
    void linkButtonPressed();
    void actionButtonPressed();

    // How many views were put into a container (leftView, logoView) so far.
    int installations() const { return parts_.installations(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildView();
    void applyLogoViewConfigurator();
    void layoutContents();

    std::optional<Configurator> configurator_;
    LayoutState layout_;
    AttributedLabel* titleField_ = nullptr;
    VXDecorativeTextViewContainer* descriptionTextViewContainer_ = nullptr;
    HoverCustomButton* actionBtn_ = nullptr;
    AttributedLabel* noAccessNeededField_ = nullptr;
    ImageView* leftContainerImageView_ = nullptr;
    QWidget* customScreenshotContainerView_ = nullptr;
    QSizeF logoSize_{0, 0};
    double logoBottom_ = 0;
    std::unique_ptr<GrantAccessHelpViewController> grantAccessHelpViewController_;
    QPointer<QWidget> enlargedPicture_;
    AccessContentParts parts_;
    OwnedView<ColoredView> view_;  // last: it goes first
};
