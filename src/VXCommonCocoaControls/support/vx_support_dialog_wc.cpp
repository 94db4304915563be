/*
 * Builds the support dialog's window, restyles it from a configurator and hands the typed message
 * to that configurator's createEmail. The constructor runs buildWindow and then awakeFromNib,
 * which shows the window; setConfigurator writes the look into the same widgets again. A send is
 * tracked by sending_, a round number and a timer: sendButtonPressed opens a round, and an answer
 * through emailOutcome or the timeout ends it. The window is closed rather than destroyed after a
 * send, so a failure told late can bring it back with its text.
 */
#include "VXCommonCocoaControls/support/vx_support_dialog_wc.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "VXCocoaPackage/controls/attributed_label.h"
#include "VXCocoaPackage/painted/colored_view.h"
#include "VXCocoaPackage/plumbing/view_extension.h"
#include "VXCocoaPackage/tables/accessibility_children.h"
#include "VXCocoaPackage/views/appearance_observer.h"
#include "VXCocoaPackage/windows/window_placement.h"
#include "VXCommonCocoaControls/base/pinned_subview.h"
#include "VXCommonCocoaControls/link_alert/link_failure_alert.h"
#include "VXCommonCocoaControls/support/support_dialog_checkbox_button.h"
#include "VXCommonCocoaControls/support/email_localizable.h"
#include "VXCommonCocoaControls/support/support_dialog_localizable.h"
#include "VXCommonCocoaControls/support/support_dialog_text_view.h"
#include "VXCommonCocoaControls/support/vx_support_dialog_scroller.h"
#include "VXCommonCocoaControls/windows/window_classes.h"
#include "foundation/text/attributed_text_layout.h"

namespace {

constexpr int kWindowWidth = 540;
constexpr int kHeaderHeight = 48;
constexpr int kTextBoxHeight = 190;
constexpr double kTextBoxRadius = 8;
// How long a send waits for the mail program to say it could not take the draft.
constexpr int kMailProgramAnswerMs = 2000;

// How far the text's glyphs are raised above their baseline at most.
double raisedBy(const AttributedString& text) {
    // Starts at 0, so text lowered by a negative offset counts as not raised: offsets 2, -3 and
    // none give 2.
    double raised = 0;
    for (const AttributedString::Run& run : text.runs()) {
        raised = std::max(raised, double(run.attributes.baselineOffset.value_or(0)));
    }
    return raised;
}

// The header's label: a raised line is that much taller, with the glyphs at its top, as the
// design placed the title; the plain label would draw them above itself.
class HeaderLabel : public AttributedLabel {
public:
    QSize sizeHint() const override {
        // Rounded up to whole pixels: a raise of 1.5 adds 2, so the glyphs are not cut off.
        return AttributedLabel::sizeHint() + QSize(0, int(std::ceil(raisedBy(attributedString()))));
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(palette().color(QPalette::WindowText));
        // Starting lower by the raise cancels it: with an offset of 3 the text is laid out from y
        // = 3 and its raised glyphs come to y = 0.
        AttributedTextLayout(attributedString(), width(), font(), layoutDirection())
            .draw(painter, QPointF(0, raisedBy(attributedString())));
    }
};

void setLabel(AttributedLabel* label, const VXSupportDialogWC::Generator& style, const std::string& text) {
    if (!label) return;
    setAccessibleAttributedString(*label, attributedStringOrPlain(style, style ? style->preparedString(text) : text));
}

}  // namespace

VXSupportDialogWC::VXSupportDialogWC() : window_(std::make_unique<WindowWithCustomControlsCanBecomeKeyWindow>()) {
    buildWindow();
    awakeFromNib();
}

VXSupportDialogWC::~VXSupportDialogWC() {
    // Both calls come before the members are destroyed, because the observer's handler and the
    // event filter work on this object. Qt drops the filter by itself only in QObject's
    // destructor, which runs after the members are gone.
    if (appearanceObserver_) appearanceObserver_->onDeinitParentController();
    if (window_) window_->removeEventFilter(this);
}

// Widgets made here with new belong to their Qt parents, in the end the window, so the stored
// pointers must not be used once window_ is gone.
void VXSupportDialogWC::buildWindow() {
    const auto [backgroundContainer, column] = addBackgroundAndColumn(window_->contentView());
    backgroundContainerView_ = backgroundContainer;

    headerBox_ = new QWidget;
    headerBox_->setFixedHeight(kHeaderHeight);
    auto* headerLayout = new QVBoxLayout(headerBox_);
    headerTitle_ = new HeaderLabel;
    headerLayout->addWidget(headerTitle_, 0, Qt::AlignHCenter | Qt::AlignTop);
    headerLayout->addStretch(1);
    column->addWidget(headerBox_);

    activeAreaBackgroundView_ = new ColoredView;
    auto* panel = new QVBoxLayout(activeAreaBackgroundView_);
    panel->setContentsMargins(24, 16, 24, 22);
    panel->setSpacing(0);
    // A child of the panel but in no layout, so applyConfigurator and eventFilter size it by hand.
    cornerFixer_ = new ColoredView(activeAreaBackgroundView_);

    messageLabel_ = new AttributedLabel;
    panel->addWidget(messageLabel_);
    panel->addSpacing(10);

    textViewBGView_ = new ColoredView;
    textViewBGView_->setFixedHeight(kTextBoxHeight);
    messageTextView_ = new SupportDialogTextView;
    // The text view takes ownership of both scrollers and deletes the bars they replace.
    messageTextView_->setVerticalScrollBar(new VXSupportDialogScroller(Qt::Vertical));
    messageTextView_->setHorizontalScrollBar(new VXSupportDialogScroller(Qt::Horizontal));
    messageTextView_->setFocusPolicy(Qt::StrongFocus);
    messageTextView_->awakeFromNib();
    addPinnedSubview(textViewBGView_, messageTextView_,
                     {LayoutAttribute::width, LayoutAttribute::height, LayoutAttribute::left, LayoutAttribute::top});
    panel->addWidget(textViewBGView_);
    panel->addSpacing(16);

    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(0, 0, 0, 0);
    attachmentCheckbox_ = new SupportDialogCheckboxButtton;
    auto cell = std::make_unique<SupportDialogCheckboxCell>();
    cell->awakeFromNib();
    attachmentCheckbox_->setCell(std::move(cell));
    attachmentCheckbox_->setButtonType(KitButton::ButtonType::switchButton);
    attachmentCheckbox_->setImagePosition(ImagePosition::imageLeft);
    // Reached by Tab, while a click leaves the focus in the message.
    attachmentCheckbox_->setFocusPolicy(Qt::TabFocus);
    bottom->addWidget(attachmentCheckbox_, 0, Qt::AlignVCenter);
    bottom->addStretch(1);
    sendButton_ = CustomButton::create<HoverCustomButton>();
    sendButton_->setImagePosition(ImagePosition::imageOverlaps);
    sendButton_->setFocusPolicy(Qt::TabFocus);
    bottom->addWidget(sendButton_, 0, Qt::AlignVCenter);
    panel->addLayout(bottom);
    column->addWidget(activeAreaBackgroundView_, 1);

    // The actions of the layout file.
    connect(sendButton_, &KitButton::actionSent, this, &VXSupportDialogWC::sendButtonPressed);
    connect(attachmentCheckbox_, &KitButton::actionSent, this, &VXSupportDialogWC::checkboxClick);
    // A shortcut of the window, so Escape closes it whichever of its controls has the focus.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), window_.get());
    connect(escape, &QShortcut::activated, this, &VXSupportDialogWC::closeWindow);

    window_->resize(kWindowWidth, window_->contentView()->sizeHint().height());
}

void VXSupportDialogWC::awakeFromNib() {
    // Installed before the window is shown, so the first WindowActivate is already seen.
    window_->installEventFilter(this);
    vxPositionCenterOnActiveScreen(window_.get());
    disableTitledFor10_14(window_.get());
    window_->show();
    window_->raise();
    window_->activateWindow();

    sendButton_->setTitle(SupportDialogLocalizable::sendButtonTitle());
    applyConfigurator();

    // With no owner to ask, the report counts as attached; sendButtonPressed falls back to the
    // same answer.
    const bool attach = configurator_ && configurator_->attachProfileDataOwner
                            ? configurator_->attachProfileDataOwner->isNeedToAttachProfileReport()
                            : true;
    attachmentCheckbox_->setState(attach ? control_state::on : control_state::off);

    rebuildKeyViewLoop();
    // Takes effect only if the window is already active; otherwise the WindowActivate event does
    // it later.
    makeTextViewFirstResponderIfKey();

    appearanceObserver_ = std::make_unique<AppearanceObserver>(window_->contentView());
    appearanceObserver_->addApearanceUpdateHandlerFor("applyTextViewBorderColor", [this] { applyTextViewBorderColor(); });

    const std::pair<QWidget*, const char*> identifiers[] = {
        {window_.get(), "supportDialog.window"},
        {headerTitle_, "supportDialog.header.field"},
        {messageLabel_, "supportDialog.message.field"},
        {messageTextView_, "supportDialog.message.textView"},
        {attachmentCheckbox_, "supportDialog.attachment.button"},
        {sendButton_, "supportDialog.send.button"},
    };
    for (const auto& [view, identifier] : identifiers) setAccessibilityIdentifier(view, identifier);
}

void VXSupportDialogWC::setConfigurator(std::optional<Configurator> configurator) {
    configurator_ = std::move(configurator);
    // With an empty configurator this returns at once and the previous look stays.
    applyConfigurator();
}

QAbstractScrollArea* VXSupportDialogWC::scrollView() const { return messageTextView_; }

void VXSupportDialogWC::applyConfigurator() {
    if (!configurator_ || !window_) return;
    const Configurator& c = *configurator_;
    window_->setControlsLeading(c.controlsLeading);
    window_->setControlsTop(c.controlsTop);

    contentCornerRadius_ = c.windowCornerRadius;
    const std::string title = SupportDialogLocalizable::windowTitleWith(c.defaultAppName);
    window_->setWindowTitle(QString::fromStdString(title));

    installBackgroundView(c.backgroundView);

    titleTopConstraint_ = c.titleTopDistance;

    if (c.placeholderAttrStringStyle) {
        messageTextView_->setPlaceholderAttrString(c.placeholderAttrStringStyle->attributedString(
            c.placeholderAttrStringStyle->preparedString(SupportDialogLocalizable::textViewPlaceholder())));
    } else {
        messageTextView_->setPlaceholderAttrString(AttributedString::fromUtf8(SupportDialogLocalizable::textViewPlaceholder()));
    }
    // Zero alpha makes the text view skip its own background, so the rounded box behind it shows
    // through.
    messageTextView_->setBackgroundColor(Color(0, 0, 0, 0));

    textViewBGView_->setCornerRadius(kTextBoxRadius);
    textViewBGView_->setBackgroundColor(c.textViewBackgroundColor);
    textViewBGView_->setBorderWidth(c.textViewBorderWidth);
    textViewBorderColor_ = c.textViewBorderColor;
    applyTextViewBorderColor();

    activeAreaBackgroundView_->setBackgroundColor(c.activeAreaBackgroundColor);
    activeAreaBackgroundView_->setCornerRadius(c.windowCornerRadius);
    cornerFixer_->setBackgroundColor(c.activeAreaBackgroundColor);
    // The patch squares the panel's top corners where it meets the header.
    cornerFixer_->setGeometry(0, 0, activeAreaBackgroundView_->width(), qRound(c.windowCornerRadius));
    // Sent behind the panel's other children, or it would cover what lies at the panel's top.
    cornerFixer_->lower();

    sendButton_->setWith(c.sendButtonImageSet);
    if (c.sendButtonStyle) sendButton_->applyStyleModifier(c.sendButtonStyle);
    if (!c.sendButtonImageSet.image.isNull()) {
        sendButton_->setFixedSize(c.sendButtonImageSet.image.size().toSize());
    }

    setLabel(headerTitle_, c.headerTitleStyle, title);
    headerBox_->layout()->setContentsMargins(0, qRound(titleTopConstraint_), 0, 0);
    headerTitle_->updateGeometry();
    setLabel(messageLabel_, c.messageLabelStyle, SupportDialogLocalizable::message());

    messageTextView_->setAccessibleName(QString::fromStdString(SupportDialogLocalizable::message()));
    // Qt names no title element; the prompt is the box's label for readers through its name.
    messageTextView_->setProperty("accessibilityTitleUIElement", QVariant::fromValue<QObject*>(messageLabel_));

    // A check box lacking its style or either image is not shown at all, and it then leaves the
    // Tab order as well.
    const bool showsCheckbox =
        c.attachmentCheckboxStyle && !c.checkboxImage.isNull() && !c.checkboxAlternateImage.isNull();
    if (showsCheckbox) {
        attachmentCheckbox_->setImage(c.checkboxImage);
        attachmentCheckbox_->setAlternateImage(c.checkboxAlternateImage);
        attachmentCheckbox_->setAttributedTitle(c.attachmentCheckboxStyle->attributedString(
            c.attachmentCheckboxStyle->preparedString(SupportDialogLocalizable::checkboxTitle())));
    }
    attachmentCheckbox_->setVisible(showsCheckbox);
    attachmentCheckbox_->setFocusPolicy(showsCheckbox ? Qt::TabFocus : Qt::NoFocus);

    // After setVisible, because the loop is built from whether the check box is hidden.
    rebuildKeyViewLoop();
    messageTextView_->setTypingAttributes(c.textViewtypingAttrs);
    // applyPalette recolours the whole document, so a message already typed takes the new colour
    // too.
    messageTextView_->setTextColor(c.textViewTextColor);
    messageTextView_->setInsertionPointColor(c.cursorColor);

    applyScrollersColors(c);
    window_->resize(kWindowWidth, window_->contentView()->sizeHint().height());
}

void VXSupportDialogWC::applyScrollersColors(const Configurator& c) {
    for (QScrollBar* bar : {messageTextView_->verticalScrollBar(), messageTextView_->horizontalScrollBar()}) {
        auto* scroller = qobject_cast<VXSupportDialogScroller*>(bar);
        if (!scroller) continue;
        // A colour the configurator leaves out keeps the scroller's present one, be it the default
        // or one set earlier.
        if (c.scrollerKnobColor) scroller->setKnobColor(*c.scrollerKnobColor);
        if (c.scrollerTrackColor) scroller->setTrackColor(*c.scrollerTrackColor);
        if (c.scrollerTrackBorderColor) scroller->setTrackBorderColor(c.scrollerTrackBorderColor);
        scroller->update();
    }
}

void VXSupportDialogWC::installBackgroundView(QWidget* view) {
    replaceSlotView(
        backgroundView_, view, backgroundContainerView_,
        [](QWidget* added, QWidget* container) {
            addPinnedSubview(container, added,
                             {LayoutAttribute::width, LayoutAttribute::height, LayoutAttribute::leading,
                              LayoutAttribute::top});
            // Qt leaves a child added to a visible parent hidden until it is shown.
            added->show();
        },
        retireLater);
}

void VXSupportDialogWC::applyTextViewBorderColor() {
    if (!textViewBGView_) return;
    // qColor() is read at this moment, so the view gets a fixed colour for the present appearance;
    // the observer set up in awakeFromNib calls this again after a change.
    textViewBGView_->setBorderColor(textViewBorderColor_ ? std::optional<Color>(Color::fromQColor(textViewBorderColor_->qColor()))
                                                        : std::nullopt);
}

void VXSupportDialogWC::rebuildKeyViewLoop() {
    if (!window_) return;
    keyViewLoop_ = {headerTitle_, messageTextView_};
    // isHidden tells of an explicit hide; isVisible would also be false while the window itself is
    // not shown.
    if (!attachmentCheckbox_->isHidden()) keyViewLoop_.push_back(attachmentCheckbox_);
    keyViewLoop_.push_back(sendButton_);
    // Only the focusable ones take part in Qt's chain; the send button leads back to the message.
    QWidget* previous = messageTextView_;
    // Starts at 2: entry 0 is the header and entry 1 the message, already in previous. With the
    // check box the links are message to check box and check box to send button; without it,
    // message to send button.
    for (std::size_t i = 2; i < keyViewLoop_.size(); ++i) {
        QWidget::setTabOrder(previous, keyViewLoop_[i]);
        previous = keyViewLoop_[i];
    }

    std::vector<QObject*> children = customControlButtons(window_.get());
    for (QObject* view : std::initializer_list<QObject*>{headerTitle_, messageLabel_, scrollView()}) {
        if (view) children.push_back(view);
    }
    if (!attachmentCheckbox_->isHidden()) children.push_back(attachmentCheckbox_);
    if (sendButton_) children.push_back(sendButton_);
    setAccessibilityChildrenIfChanged(window_->contentView(), children);
}

void VXSupportDialogWC::makeTextViewFirstResponderIfKey() {
    if (window_ && window_->isActiveWindow() && messageTextView_) messageTextView_->setFocus(Qt::ActiveWindowFocusReason);
}

void VXSupportDialogWC::tellUserAction(UserAction action) {
    if (onUserAction_) onUserAction_(action);
}

void VXSupportDialogWC::sendButtonPressed() {
    // A press while an earlier send is still waiting does nothing, so one draft is asked for at a
    // time.
    if (sending_) return;
    if (!configurator_) {
        finishSend();
        return;
    }
    const Configurator& c = *configurator_;
    const std::string subject = c.emailCustomSubject ? *c.emailCustomSubject : EmailLocalizable::subjectSupport();
    // Read from the owner, where checkboxClick stores the user's choice.
    const bool attach = c.attachProfileDataOwner ? c.attachProfileDataOwner->isNeedToAttachProfileReport() : true;
    const std::string text = messageTextView_->toPlainText().toStdString();
    if (!c.createEmail) {
        tellUserAction(UserAction::send(attach));
        finishSend();
        return;
    }
    // Numbers this send, so that emailOutcome can tell an answer to an earlier one apart.
    const int round = ++sendRound_;
    // Set before the calls below, since createEmail may answer before it returns and emailOutcome
    // checks this flag.
    sending_ = true;
    // Copied: the listener may replace the configurator.
    const auto createEmail = c.createEmail;
    tellUserAction(UserAction::send(attach));
    // The answer may come after the dialog is gone, hence the QPointer. The text travels with the
    // callback because finishSend may have emptied the box by then.
    createEmail(subject, text, attach, [self = QPointer<VXSupportDialogWC>(this), round, text](const auto& failure) {
        if (self) self->emailOutcome(round, text, failure);
    });
    // Already answered during the call, or overtaken by a newer round: no wait is needed.
    if (!sending_ || round != sendRound_) return;
    // A mail program that shows its draft may run on without a word; one that is missing says so
    // at once.
    if (!sendWait_) {
        sendWait_ = new QTimer(this);
        sendWait_->setSingleShot(true);
        connect(sendWait_, &QTimer::timeout, this, [this] {
            // Silence for the whole wait counts as success: the dialog closes as if the draft had
            // been taken.
            if (sending_) finishSend();
        });
    }
    sendWait_->start(kMailProgramAnswerMs);
}

void VXSupportDialogWC::finishSend() {
    sending_ = false;
    if (sendWait_) sendWait_->stop();
    // close() reaches eventFilter, so the listener hears of the close after the send. The box is
    // emptied afterwards, out of the user's sight.
    window_->close();
    messageTextView_->setPlainText(QString());
}

void VXSupportDialogWC::emailOutcome(int round, const std::string& text, const std::optional<LinkOpenFailure>& failure) {
    // A success counts only for the round still waiting. If round 1 timed out and round 2 is under
    // way, a late success of round 1 has 1 != 2 and is ignored, so round 2 keeps its window and
    // text. A failure is shown whatever its round.
    const bool current = sending_ && round == sendRound_;
    if (!failure) {
        if (current) finishSend();
        return;
    }
    sending_ = false;
    if (sendWait_) sendWait_->stop();
    // Told after the window went: the text comes back, unless the user began another.
    if (messageTextView_->toPlainText().isEmpty()) messageTextView_->setPlainText(QString::fromStdString(text));
    // The timeout may have closed the window already, so it is shown again before it is handed to
    // the alert.
    if (!window_->isVisible()) window_->show();
    window_->raise();
    window_->activateWindow();
    draftAlert_ = LinkFailureAlert::showMailDraftFailure(*failure, text, window_.get());
}

void VXSupportDialogWC::checkboxClick() {
    if (!configurator_ || !configurator_->attachProfileDataOwner) return;
    configurator_->attachProfileDataOwner->setIsNeedToAttachProfileReport(attachmentCheckbox_->state() ==
                                                                          control_state::on);
}

void VXSupportDialogWC::closeWindow() {
    // Unlike finishSend, this leaves the typed message in the box.
    if (window_) window_->close();
}

bool VXSupportDialogWC::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_.get()) {
        if (event->type() == QEvent::Close) {
            // Escape and finishSend both come through here, so closing is reported in one place.
            tellUserAction(UserAction::close());
        } else if (event->type() == QEvent::WindowActivate) {
            makeTextViewFirstResponderIfKey();
        } else if (event->type() == QEvent::Resize && cornerFixer_ && activeAreaBackgroundView_) {
            // No layout moves the patch, so its width follows the panel here while its height
            // stays at the corner radius.
            cornerFixer_->resize(activeAreaBackgroundView_->width(), cornerFixer_->height());
        }
    }
    return QObject::eventFilter(watched, event);
}
