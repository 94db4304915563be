#pragma once

// VXSupportDialogWC: the dialog in which the user writes to support: a header, a prompt, the
// message box, an optional attach-report check box and a send button. Everything that is the
// application's (colours, styles, images, background, name, the e-mail action) comes in through
// the Configurator; the package knows no application.
//
// - The constructor builds the window and its views, as the dialog's layout file would, and runs
//   the awake step at once: the window is centred, shown, key and in front from then on.
// - Every write of the configurator applies all of it again (the background view only when it is
//   another view than the installed one: that one is taken out and deleted).
// - Send: with a configurator, createEmail gets the subject (the custom one when present, even
//   empty, else "Support"), the whole message as typed, the attach flag (the data owner's, true
//   without one) and where to tell the draft's outcome; then onUserAction gets send. The window
//   stays until the mail program took the draft (the outcome says so, or it has said nothing for
//   a moment: the program is up); then it closes (onUserAction gets close) and the message is
//   cleared. When no mail program took it, the window is shown with the message as it was, and
//   the link alert over it says why and offers to copy the text. Without createEmail the window
//   closes and the message is cleared at once. Closing without a send keeps the text.
// - The check box shows only when its style and both images are given; hidden, it leaves the
//   key-view loop and the accessibility children. Its state comes from the data owner only in
//   the awake step (on without one); toggling it writes the owner.
// - The window becoming key puts the insertion point into the message.
// - Main thread only; the window lives while the controller does.

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "VXCocoaPackage/buttons/custom_button_style_modifier.h"
#include "VXCocoaPackage/buttons/hover_custom_button.h"
#include "VXCocoaPackage/controls/attributed_label.h"
#include "VXCocoaPackage/painted/colored_view.h"
#include "VXCommonCocoaControls/support/support_dialog_checkbox_button.h"
#include "VXCommonCocoaControls/support/support_dialog_text_view.h"
#include "foundation/color.h"
#include "foundation/image.h"
#include "foundation/text/attributed_string.h"
#include "foundation/text/attributed_string_generator.h"
#include "foundation/vx_alert_protocol.h"
#include "foundation/workspace_helpers.h"

class AppearanceObserver;
class QAbstractScrollArea;
class QTimer;
class WindowWithCustomControlsCanBecomeKeyWindow;

// Whether the user wants a profile report attached; the dialog only reads and writes the flag.
class NeedToAttachProfileDataSource {
public:
    virtual ~NeedToAttachProfileDataSource() = default;
    virtual bool isNeedToAttachProfileReport() const = 0;
    virtual void setIsNeedToAttachProfileReport(bool attach) = 0;
};

class VXSupportDialogWC : public QObject {
    Q_OBJECT

public:
    using Generator = std::shared_ptr<const AttributedStringGenerator>;

    struct UserAction {
        enum class Kind { send, close };
        Kind kind = Kind::close;
        bool attachedProfile = false;  // send only

        static UserAction send(bool attachedProfile) { return {Kind::send, attachedProfile}; }
        static UserAction close() { return {Kind::close, false}; }
        bool operator==(const UserAction&) const = default;
    };

    struct Configurator {
        double windowCornerRadius = 0;
        double controlsTop = 0;
        double controlsLeading = 0;
        Generator placeholderAttrStringStyle;
        Generator headerTitleStyle;
        Generator messageLabelStyle;
        Generator attachmentCheckboxStyle;  // null: none
        std::optional<Color> cursorColor;
        Color activeAreaBackgroundColor;
        Color textViewBackgroundColor;
        Color textViewTextColor;
        HoverCustomButton::ImagesSet sendButtonImageSet;
        CustomButtonStyleModifierRef sendButtonStyle;
        std::shared_ptr<NeedToAttachProfileDataSource> attachProfileDataOwner;
        TextAttributes textViewtypingAttrs;
        // `outcome` (main thread, at most once): none once a mail program took the draft, else why none did.
        using EmailOutcome = std::function<void(const std::optional<LinkOpenFailure>& failure)>;
        std::function<void(const std::string& subject, const std::string& message, bool attachProfile,
                           EmailOutcome outcome)>
            createEmail;
        std::optional<std::string> emailCustomSubject;
        std::string defaultAppName;
        double titleTopDistance = 0;
        QPointer<QWidget> backgroundView;  // the dialog takes it over when it installs it
        Image checkboxImage;               // null: none
        Image checkboxAlternateImage;      // null: none
        double textViewBorderWidth = 0;
        std::optional<Color> textViewBorderColor;
        std::optional<Color> scrollerKnobColor;
        std::optional<Color> scrollerTrackColor;
        std::optional<Color> scrollerTrackBorderColor;
    };

    VXSupportDialogWC();
    ~VXSupportDialogWC() override;

    const std::function<void(UserAction)>& onUserAction() const { return onUserAction_; }
    void setOnUserAction(std::function<void(UserAction)> callback) { onUserAction_ = std::move(callback); }
    const std::optional<Configurator>& configurator() const { return configurator_; }
    void setConfigurator(std::optional<Configurator> configurator);

    // The interface's actions.
    void sendButtonPressed();
    void checkboxClick();
    void closeWindow();
    // The order in which Tab walks the dialog (the header first), as last rebuilt.
    const std::vector<QWidget*>& keyViewLoop() const { return keyViewLoop_; }

    WindowWithCustomControlsCanBecomeKeyWindow* window() const { return window_.get(); }
    QAbstractScrollArea* scrollView() const;
    SupportDialogCheckboxButtton* attachmentCheckbox() const { return attachmentCheckbox_; }
    HoverCustomButton* sendButton() const { return sendButton_; }
    AttributedLabel* messageLabel() const { return messageLabel_; }
    SupportDialogTextView* messageTextView() const { return messageTextView_; }
    ColoredView* activeAreaBackgroundView() const { return activeAreaBackgroundView_; }
    AttributedLabel* headerTitle() const { return headerTitle_; }
    double titleTopConstraint() const { return titleTopConstraint_; }
    QWidget* backgroundContainerView() const { return backgroundContainerView_; }
    ColoredView* cornerFixer() const { return cornerFixer_; }
    ColoredView* textViewBGView() const { return textViewBGView_; }
    QWidget* installedBackgroundView() const { return backgroundView_.data(); }
    double contentCornerRadius() const { return contentCornerRadius_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWindow();
    void awakeFromNib();
    void applyConfigurator();
    void applyScrollersColors(const Configurator& c);
    void installBackgroundView(QWidget* view);
    void makeTextViewFirstResponderIfKey();
    void rebuildKeyViewLoop();
    void applyTextViewBorderColor();
    void tellUserAction(UserAction action);
    void finishSend();
    void emailOutcome(int round, const std::string& text, const std::optional<LinkOpenFailure>& failure);

    std::function<void(UserAction)> onUserAction_;
    std::optional<Configurator> configurator_;
    std::unique_ptr<WindowWithCustomControlsCanBecomeKeyWindow> window_;
    QPointer<SupportDialogCheckboxButtton> attachmentCheckbox_;
    QPointer<HoverCustomButton> sendButton_;
    QPointer<AttributedLabel> messageLabel_;
    QPointer<SupportDialogTextView> messageTextView_;
    QPointer<ColoredView> activeAreaBackgroundView_;
    QPointer<AttributedLabel> headerTitle_;
    QPointer<QWidget> headerBox_;
    double titleTopConstraint_ = 17;
    QPointer<QWidget> backgroundContainerView_;
    QPointer<ColoredView> cornerFixer_;
    QPointer<ColoredView> textViewBGView_;
    std::unique_ptr<AppearanceObserver> appearanceObserver_;
    std::optional<Color> textViewBorderColor_;
    QPointer<QWidget> backgroundView_;
    double contentCornerRadius_ = 0;
    std::vector<QWidget*> keyViewLoop_;
    // The send waiting for its outcome, if any; each send has a round of its own.
    int sendRound_ = 0;
    bool sending_ = false;
    QPointer<QTimer> sendWait_;
    std::shared_ptr<VXAlertProtocol> draftAlert_;
};
