#pragma once

// VXMediaResourcesRemoveDialogWC: the dialog about removing media resources: an application icon,
// a window title, a title, a subtitle, a message with an image, a check box, Skip and Continue,
// and a status line with a spinner while work runs. Everything it shows comes from the host's
// Configurator; the dialog holds no texts.
//
// - The choice goes to the listener (held weakly): Continue true; Skip, the window's close button
//   and performClose() false; each with the check box's state. Without a listener nothing
//   happens. The dialog never closes itself: presenting and closing it are the host's.
// - Texts are the host's tagged text for its generators: a file name in them must come escaped
//   (preparedString). A missing generator shows the plain text.
// - The background and spinner views of a configurator become the dialog's (children of its
//   containers). Setting the same view again leaves it in place; a replaced one is taken out and
//   kept, parentless, until the dialog goes, so the host may set it again.
// - Built in code when made (the window and its outlets), so a configurator applies at once; the
//   window is a WindowWithCustomControlsImpl with only its close button. A dialog that goes hides
//   its window and deletes it on the next turn of the event loop.
// - Main thread only.

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "VXCocoaPackage/buttons/custom_button_style_modifier.h"
#include "VXCocoaPackage/buttons/hover_custom_button.h"
#include "foundation/color.h"
#include "foundation/owned_view.h"
#include "foundation/image.h"
#include "foundation/text/attributed_string_generator.h"

class AttributedLabel;
class ColoredView;
class ImageView;
class QVBoxLayout;
class VXMediaResourcesCheckboxButtton;
class VXMediaResourcesRemoveDialogWC;
class VXSeparatorView;
class WindowWithCustomControlsImpl;

class VXMediaResourcesRemoveDialogWCListener {
public:
    virtual ~VXMediaResourcesRemoveDialogWCListener() = default;
    virtual void mediaResourcesRemoveDialog(VXMediaResourcesRemoveDialogWC& dialog, bool didChooseContinue,
                                            bool dontShowAgain) = 0;
};

class VXMediaResourcesFooterBackgroundView;

class VXMediaResourcesRemoveDialogWC : public QObject {
    Q_OBJECT

public:
    using Generator = std::shared_ptr<const AttributedStringGenerator>;

    struct Configurator {
        std::string continueBtnTitle;
        std::string skipBtnTitle;
        std::string checkBoxTitle;
        std::string generalTitle;  // in the window-title label and the title label
        std::optional<std::string> subTitle;
        std::string message;
        Generator checkBoxTextStyle;
        double controlsTop = 24;
        double controlsLeading = 24;
        double windowCornerRadius = 0;  // of the footer's bottom corners
        Generator windowTitleStyle;
        Generator titleStyle;
        Generator subTitleStyle;
        Generator bodyMessageLabelStyle;
        Generator statusLabelStyle;
        Image applicationIcon;  // null: none
        Image bodyImageView;
        Image checkboxImage;
        Image checkboxAlternateImage;
        QPointer<QWidget> backgroundView;
        Color footerViewColor;
        std::optional<Color> footerSeparatorColor;
        CustomButtonStyleModifierRef skipButtonHoverStyle;  // null: none
        CustomButtonStyleModifierRef continueButtonHoverStyle;
        CustomButtonStyleModifierRef skipButtonStyle;
        CustomButtonStyleModifierRef continueButtonStyle;
        HoverCustomButton::ImagesSet skipButtonImgSet;
        HoverCustomButton::ImagesSet continueButtonImgSet;
        QPointer<QWidget> spinnerView;  // a VXCustomSpinner; another view shows but never turns
    };

    VXMediaResourcesRemoveDialogWC();
    ~VXMediaResourcesRemoveDialogWC() override;

    const std::optional<Configurator>& configurator() const { return configurator_; }
    void setConfigurator(std::optional<Configurator> configurator);
    std::weak_ptr<VXMediaResourcesRemoveDialogWCListener> listener() const { return listener_; }
    void setListener(std::weak_ptr<VXMediaResourcesRemoveDialogWCListener> listener) {
        listener_ = std::move(listener);
    }

    void applyFooterStyle(const Configurator& configurator);
    void setStatus(const std::string& status, bool inProgress);
    void applyConfigurator(const std::optional<Configurator>& configurator);
    // The same as Skip.
    void performClose();
    void onConttinueButtonPressed();
    void onSkipButtonPressed();

    QWidget* window() const;
    ImageView* applicationIconImgView() const { return applicationIconImgView_; }
    AttributedLabel* titleLabel() const { return titleLabel_; }
    AttributedLabel* subTitleLabel() const { return subTitleLabel_; }
    AttributedLabel* bodyMessageLabel() const { return bodyMessageLabel_; }
    ImageView* bodyImageView() const { return bodyImageView_; }
    VXMediaResourcesCheckboxButtton* dontShowAgainBtn() const { return dontShowAgainBtn_; }
    HoverCustomButton* continueBtn() const { return continueBtn_; }
    HoverCustomButton* skipBtn() const { return skipBtn_; }
    AttributedLabel* statusLabel() const { return statusLabel_; }
    QWidget* spinnerView() const { return spinnerView_; }
    QWidget* backgroundContainerView() const { return backgroundContainerView_; }
    AttributedLabel* windowTitle() const { return windowTitle_; }
    ColoredView* footerView() const { return footerView_; }
    ColoredView* footerBackgroundView() const;
    VXSeparatorView* footerSeparatorView() const { return footerSeparatorView_; }
    double footerContentTopSpace() const { return footerContentTopSpace_; }
    QWidget* spinner() const { return spinner_.data(); }
    QWidget* installedBackgroundView() const { return backgroundView_.data(); }

private:
    void buildWindow();
    void layoutFooter();
    void choose(bool didChooseContinue);
    // Puts `view` into `container` in place of `installed`.
    void install(QPointer<QWidget>& installed, QWidget* view, QWidget* container);
    void fitWindow();

    std::optional<Configurator> configurator_;
    std::weak_ptr<VXMediaResourcesRemoveDialogWCListener> listener_;
    QPointer<WindowWithCustomControlsImpl> window_;
    ImageView* applicationIconImgView_ = nullptr;
    AttributedLabel* titleLabel_ = nullptr;
    AttributedLabel* subTitleLabel_ = nullptr;
    AttributedLabel* bodyMessageLabel_ = nullptr;
    ImageView* bodyImageView_ = nullptr;
    VXMediaResourcesCheckboxButtton* dontShowAgainBtn_ = nullptr;
    HoverCustomButton* continueBtn_ = nullptr;
    HoverCustomButton* skipBtn_ = nullptr;
    AttributedLabel* statusLabel_ = nullptr;
    QWidget* spinnerView_ = nullptr;
    QWidget* backgroundContainerView_ = nullptr;
    AttributedLabel* windowTitle_ = nullptr;
    ColoredView* footerView_ = nullptr;
    VXMediaResourcesFooterBackgroundView* footerBackgroundView_ = nullptr;
    VXSeparatorView* footerSeparatorView_ = nullptr;
    QWidget* footerContent_ = nullptr;
    QVBoxLayout* footerContentGap_ = nullptr;
    double footerContentTopSpace_ = 1;
    QPointer<QWidget> spinner_;
    QPointer<QWidget> backgroundView_;
    // Views replaced while the dialog lives: deleted with it unless something took them.
    std::deque<OwnedView<QWidget, ViewRelease::unlessPlaced>> retired_;
};
