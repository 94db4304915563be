/*
 * Builds the consent window once and refills it each time a configurator is applied. buildWindow()
 * creates the views and connects the buttons; apply() copies the configurator into the members and
 * then redoes colours, texts and the programme block from them, ending with a resize to the
 * content. Input comes back in two ways: the buttons and the link send signals, while clicks on
 * the check box's title and drags of the window pass through eventFilter(). Accept and quit only
 * go on to the delegate.
 */
#include "VXCommonCocoaControls/consent/vx_privacy_policy_wc.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

#include "VXCocoaPackage/controls/image_view.h"
#include "VXCocoaPackage/painted/colored_view.h"
#include "VXCocoaPackage/plumbing/package_images.h"
#include "VXCocoaPackage/plumbing/view_extension.h"
#include "VXCocoaPackage/plumbing/window_drag_views.h"
#include "VXCommonCocoaControls/consent/privacy_policy_buttons.h"
#include "VXCommonCocoaControls/consent/privacy_policy_localizable.h"
#include "VXCommonCocoaControls/consent/privacy_policy_views.h"
#include "VXCommonCocoaControls/consent/vx_privacy_policy_window_style.h"
#include "VXCommonCocoaControls/links/vx_privacy_policy_window_controller_links.h"
#include "design_tokens/common_controls/common_figma_color.h"
#include "design_tokens/common_controls/resource_bundle_accessor.h"
#include "design_tokens/common_controls/vx_common_cocoa_controls_figma_text_style.h"
#include "design_tokens/styles/text_style_appliers.h"
#include "foundation/workspace_helpers.h"
#include "platform/application_icon.h"
#include "platform/bundle.h"

namespace {

using Token = VXCommonCocoaControls_FigmaColor;
using Style = VXCommonCocoaControlsFigmaTextStyle;
using Alignment = ParagraphStyle::Alignment;
using LineBreak = ParagraphStyle::LineBreakMode;

// The body is centred in the window, which leaves (400 - 340) / 2 = 30 on each side.
constexpr int kWidth = 400;
constexpr int kBodyWidth = 340;
// Shared by the background, the lower corners of the bottom bar and the border; if they differed,
// the curves would not lie on each other.
constexpr double kCornerRadius = 18;

// For the short texts, which are cut with an ellipsis when too long. The body text makes its own
// applier because it has to wrap and carry links.
AttributedString styled(const std::string& text, Style style, Token color, VXCommonCocoaControlsFigmaAppearance appearance,
                        Alignment alignment) {
    return vx_figma_styles::textStyleApplier(style, CommonFigmaColor(color, appearance), alignment,
                                             LineBreak::byTruncatingTail)
        ->convertString(text);
}

}  // namespace

VXPrivacyPolicyWC::VXPrivacyPolicyWC() {
    buildWindow();
    // configurator_ is still empty here, so this fills the views from the members' initial values.
    // The views must exist first, as the apply methods use them unchecked.
    apply(configurator_);
}

VXPrivacyPolicyWC::~VXPrivacyPolicyWC() = default;

void VXPrivacyPolicyWC::buildWindow() {
    auto* window = new QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint);
    window_ = window;
    // Without this the area outside the rounded corners would be painted as a square window
    // background.
    window->setAttribute(Qt::WA_TranslucentBackground);
    setAccessibilityIdentifier(window, "LegalWindow");

    backgroundView_ = new ColoredView(window);
    backgroundView_->setCornerRadius(kCornerRadius);
    auto* windowLayout = new QVBoxLayout(window);
    windowLayout->setContentsMargins(0, 0, 0, 0);
    windowLayout->addWidget(backgroundView_);

    decorImageView_ = new ImageView(backgroundView_);
    decorImageView_->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Placed by hand and in no layout, so the picture neither moves with the column nor adds to
    // the window's size. It also lets mouse presses through to what lies behind it.
    decorImageView_->setGeometry(0, 0, kWidth, 160);

    auto* column = new QVBoxLayout(backgroundView_);
    column->setContentsMargins(0, 28, 0, 0);
    column->setSpacing(0);
    // Ties the background's size to the column's size hint, so showing or hiding the programme
    // block changes the height without any sum done here.
    column->setSizeConstraint(QLayout::SetFixedSize);

    // Views made without a parent get one when their layout adds them, and are then deleted with
    // the window.
    appIcon_ = new ImageView;
    appIcon_->setFixedSize(64, 64);
    appIcon_->setImage(Image(platform::applicationIcon(), QSizeF(64, 64)));
    column->addWidget(appIcon_, 0, Qt::AlignHCenter);
    column->addSpacing(12);

    titleLabel_ = new PrivacyPolicyCenteredLabel;
    column->addWidget(titleLabel_, 0, Qt::AlignHCenter);
    column->addSpacing(8);

    description_ = new PrivacyPolicyBodyTextContainer;
    description_->setFixedWidth(kBodyWidth);
    description_->disableTextSelection();
    column->addWidget(description_, 0, Qt::AlignHCenter);

    improvementBlock_ = new QWidget;
    auto* block = new QVBoxLayout(improvementBlock_);
    // The gap of 20 above the block is part of the block, so it disappears along with it when
    // there is no programme.
    block->setContentsMargins(0, 20, 0, 0);
    block->setSpacing(6);
    improvementRow_ = new QWidget;
    auto* row = new QHBoxLayout(improvementRow_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    checkbox_ = new PrivacyPolicyCheckbox;
    checkbox_->setFixedSize(16, 16);
    setAccessibilityIdentifier(checkbox_, "LegalWindow.ImprovementCheckbox");
    improvementTitle_ = new PrivacyPolicyLabel;
    setAccessibilityIdentifier(improvementTitle_, "LegalWindow.ImprovementTitle");
    // The title is a label and not part of the check box, so its clicks are picked up in
    // eventFilter() to make it toggle the box.
    improvementTitle_->installEventFilter(this);
    learnMore_ = new PrivacyPolicyLinkLabel;
    setAccessibilityIdentifier(learnMore_, "LegalWindow.ImprovementLearnMore");
    connect(learnMore_, &PrivacyPolicyLinkLabel::clicked, this, &VXPrivacyPolicyWC::improvementLearnMoreAction);
    row->addWidget(checkbox_, 0, Qt::AlignVCenter);
    row->addWidget(improvementTitle_, 0, Qt::AlignVCenter);
    row->addWidget(learnMore_, 0, Qt::AlignVCenter);
    block->addWidget(improvementRow_, 0, Qt::AlignHCenter);
    improvementHint_ = new PrivacyPolicyCenteredLabel;
    setAccessibilityIdentifier(improvementHint_, "LegalWindow.ImprovementHint");
    block->addWidget(improvementHint_, 0, Qt::AlignHCenter);
    column->addWidget(improvementBlock_, 0, Qt::AlignHCenter);
    column->addSpacing(24);

    bottomBarDivider_ = new ColoredView;
    bottomBarDivider_->setFixedSize(kWidth, 1);
    column->addWidget(bottomBarDivider_);
    bottomBar_ = new VXPrivacyPolicyBottomBarView;
    bottomBar_->setFixedSize(kWidth, 68);
    // The background's rounding does not clip the views inside it.
    bottomBar_->setLowerCornerRadius(kCornerRadius);
    auto* bar = new QHBoxLayout(bottomBar_);
    // The buttons share what the margins and the gap leave: 400 - 2 * 24 - 12 = 340, the same as
    // the body's width.
    bar->setContentsMargins(24, 0, 24, 0);
    bar->setSpacing(12);
    quitButton_ = CustomButton::create<PrivacyPolicySecondaryButton>();
    acceptButton_ = CustomButton::create<PrivacyPolicyPrimaryButton>();
    // The two buttons have different types; the casts to their common base let one list hold both.
    for (HoverCustomButton* button : {static_cast<HoverCustomButton*>(quitButton_), static_cast<HoverCustomButton*>(acceptButton_)}) {
        button->setFixedHeight(36);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        bar->addWidget(button);
    }
    quitButton_->setTitle(PrivacyPolicyLocalizable::quit());
    setAccessibilityIdentifier(quitButton_, "LegalWindow.QuitButton");
    acceptButton_->setTitle(PrivacyPolicyLocalizable::accept());
    setAccessibilityIdentifier(acceptButton_, "LegalWindow.AcceptButton");
    connect(acceptButton_, &KitButton::actionSent, this, &VXPrivacyPolicyWC::acceptButtonAction);
    connect(quitButton_, &KitButton::actionSent, this, &VXPrivacyPolicyWC::quitButtonAction);
    column->addWidget(bottomBar_);

    // A child of the window and in no layout, so it gets its geometry only from the resize branch
    // of eventFilter().
    borderView_ = new PrivacyPolicyBorderView(window);
    borderView_->setCornerRadius(kCornerRadius);
    borderView_->setBorderWidth(0.5);
    // No fill, since the view covers the whole content and would otherwise hide it.
    borderView_->setBackgroundColor(std::nullopt);
    // The frame lies over everything and follows the window's size.
    window->installEventFilter(this);
}

// Watches two objects: the window, for resizing and dragging, and the check box's title, for
// clicks. A branch that returns true ends the event there; the others fall through to the base
// class.
bool VXPrivacyPolicyWC::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_.get() && event->type() == QEvent::Resize) {
        borderView_->setGeometry(window_->rect());
        borderView_->raise();
    } else if (watched == window_.get() && event->type() == QEvent::MouseButtonPress && movableByWindowBackground_) {
        // Presses that the views inside left alone come up to the window.
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && window_->windowHandle()) {
            move_.press(*static_cast<QMouseEvent*>(event));
            return true;
        }
    } else if (watched == window_.get() && event->type() == QEvent::MouseMove && move_.pending()) {
        // move_ is pending only after a press was handed to it above. When follow() returns false,
        // the event goes on as usual.
        if (move_.follow(*static_cast<QMouseEvent*>(event), window_.get())) return true;
    } else if (watched == window_.get() && event->type() == QEvent::MouseButtonRelease) {
        // Ends the drag whatever the button, and doesn't swallow the event.
        move_.release();
    } else if (watched == improvementTitle_ && event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // The position is relative to the label, so a press that is dragged off the title and
        // released elsewhere does not toggle the box.
        if (mouse->button() == Qt::LeftButton && improvementTitle_->rect().contains(mouse->position().toPoint())) {
            improvementTitleClicked();
        }
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void VXPrivacyPolicyWC::setConfigurator(std::optional<Configurator> configurator) {
    // Passing nullopt clears the stored configurator, but apply() then leaves the appearance,
    // links and programme as they were.
    configurator_ = std::move(configurator);
    apply(configurator_);
}

bool VXPrivacyPolicyWC::isImprovementProgramChecked() const {
    // The programme is tested first because the box keeps its last state while hidden: one left on
    // by an earlier programme must not count.
    return improvementProgram_.has_value() && checkbox_->state() == 1;
}

void VXPrivacyPolicyWC::showWindow() {
    if (!window_) return;
    window_->show();
    window_->raise();
    QPointer<VXPrivacyPolicyWC> self(this);
    // The controller or its window may be gone by the time the event loop gets here. The timer is
    // bound to this object and dropped with it, and window_ is tested again before the repaint.
    QTimer::singleShot(0, this, [self] {
        if (self && self->window_) self->window_->update();
    });
}

void VXPrivacyPolicyWC::close() {
    if (window_) window_->close();
}

void VXPrivacyPolicyWC::acceptButtonAction() {
    // The locked pointer keeps the delegate alive for the whole call, even if its handler drops
    // the last other reference. The delegate may own this controller, so nothing here may touch a
    // member after the call.
    if (auto delegate = delegate_.lock()) delegate->privacyPolicyWindowUserDidDecisionTo(true, this);
}

void VXPrivacyPolicyWC::quitButtonAction() {
    if (auto delegate = delegate_.lock()) delegate->privacyPolicyWindowUserDidDecisionTo(false, this);
}

void VXPrivacyPolicyWC::apply(const std::optional<Configurator>& configurator) {
    // A given configurator replaces all four values: a URL it lacks clears the earlier override,
    // and a missing programme removes the block.
    if (configurator) {
        vxAppearance_ = configurator->appearance;
        privacyPolicyURLOverride_ = configurator->privacyPolicyURL;
        termsURLOverride_ = configurator->termsAndConditionsURL;
        improvementProgram_ = configurator->improvementProgram;
    }
    // The members must be set by now, because these methods read the appearance, links and
    // programme from them and not from the argument.
    applyAppearance();
    applyTitle();
    applyBody();
    applyImprovementProgram();
    if (window_) {
        // Qt puts off layout work, so both layouts are brought up to date first, the inner one
        // before the outer; otherwise the resize could use the size of the previous content. The
        // resize in turn makes eventFilter() fit the border again.
        backgroundView_->layout()->activate();
        window_->layout()->activate();
        window_->resize(backgroundView_->sizeHint());
    }
}

void VXPrivacyPolicyWC::applyAppearance() {
    auto color = [&](Token token) { return CommonFigmaColor(token, vxAppearance_).nsColor(); };
    backgroundView_->setBackgroundColor(color(Token::varPopupsPrivacyPolicy2Bg));
    bottomBar_->setBackgroundColor(color(Token::varPopupsPrivacyPolicy2BottomBarBg));
    bottomBarDivider_->setBackgroundColor(color(Token::varPopupsPrivacyPolicy2BottomBarDivider));
    borderView_->setBorderColor(color(Token::varPopupsPrivacyPolicy2Stroke));
    checkbox_->setVxAppearance(vxAppearance_);

    // A style without a decor name gives a null image, which hides the view, so a picture from an
    // earlier appearance does not remain.
    const VXPrivacyPolicyWindowStyle style = VXPrivacyPolicyWindowStyle::style(vxAppearance_);
    const Image decor = style.decorImageName
                            ? bundleImage(VXCommonCocoaControls::packageBundle(), *style.decorImageName)
                            : Image();
    decorImageView_->setImage(decor);
    decorImageView_->setHidden(decor.isNull());
    decorImageView_->lower();

    // The appearance goes in before applyStyle(), so that the button is restyled with the new one.
    acceptButton_->setVxAppearance(vxAppearance_);
    acceptButton_->applyStyle();
    quitButton_->setVxAppearance(vxAppearance_);
    quitButton_->applyStyle();
}

void VXPrivacyPolicyWC::applyTitle() {
    // A bundle without this key still gets a title, "App".
    const std::string name = platform::Bundle::main().stringForInfoKey("CFBundleName").value_or("App");
    titleLabel_->setAttributedString(styled(name, Style::popups_privacy_policy2_title3,
                                            Token::varPopupsPrivacyPolicy2TxtTitle, vxAppearance_, Alignment::center));
    titleLabel_->setAccessibleName(QString::fromStdString(name));
}

void VXPrivacyPolicyWC::applyBody() {
    using Links = VXPrivacyPolicyWindowControllerLinks;
    // An override wins over the built-in link, separately for each of the two. If neither gives a
    // URL, no link is attached for that tag.
    const std::optional<QUrl> privacy = privacyPolicyURLOverride_ ? privacyPolicyURLOverride_ : Links(Links::privacyPolicy).url();
    const std::optional<QUrl> terms = termsURLOverride_ ? termsURLOverride_ : Links(Links::termsConditions).url();

    auto bridge = vx_figma_styles::textStyleApplier(Style(Style::popups_privacy_policy2_subtitle2),
                                                    CommonFigmaColor(Token::varPopupsPrivacyPolicy2TxtBody, vxAppearance_),
                                                    Alignment::center, LineBreak::byWordWrapping);
    // The links have to be on the bridge before convertString() runs below, since that call makes
    // the finished text.
    if (privacy) bridge->withLink(*privacy, "privacyPolicyLinkTag");
    if (terms) bridge->withLink(*terms, "termsOfServiceLinkTag");

    description_->setLinkTextAttributes(TextAttributes{
        .foregroundColor = CommonFigmaColor(Token::varPopupsPrivacyPolicy2TxtLink, vxAppearance_).nsColor(),
        .cursor = Qt::PointingHandCursor,
        .underlineStyle = 0});

    AttributedString body = bridge->convertString(PrivacyPolicyLocalizable::acceptanceText());
    ParagraphStyle paragraph;
    paragraph.alignment = Alignment::center;
    paragraph.lineBreakMode = LineBreak::byWordWrapping;
    // An equal minimum and maximum pin each line to 20, whatever the font's own height.
    paragraph.minimumLineHeight = 20;
    paragraph.maximumLineHeight = 20;
    body.addAttributes(TextAttributes{.paragraphStyle = paragraph});
    description_->setText(std::move(body));
}

void VXPrivacyPolicyWC::applyImprovementProgram() {
    const bool hasProgram = improvementProgram_.has_value();
    improvementBlock_->setHidden(!hasProgram);
    bottomBarFollowsBody_ = !hasProgram;
    // The early return leaves the old texts, the box's state and the last row width in place; the
    // hidden block keeps them from view, and isImprovementProgramChecked() ignores the box.
    if (!hasProgram) return;

    checkbox_->setState(improvementProgram_->isCheckedByDefault ? 1 : 0);
    improvementTitle_->setAttributedString(styled(PrivacyPolicyLocalizable::improvementCheckboxTitle(),
                                                  Style::popups_privacy_policy2_body3,
                                                  Token::varPopupsPrivacyPolicy2TxtCheckboxLabel, vxAppearance_,
                                                  Alignment::left));
    learnMore_->setAttributedString(styled(PrivacyPolicyLocalizable::improvementLearnMore(),
                                           Style::popups_privacy_policy2_body3, Token::varPopupsPrivacyPolicy2TxtLink,
                                           vxAppearance_, Alignment::left));
    improvementHint_->setAttributedString(styled(PrivacyPolicyLocalizable::improvementHint(),
                                                 Style::popups_privacy_policy2_footnote2,
                                                 Token::varPopupsPrivacyPolicy2TxtSubtitle, vxAppearance_,
                                                 Alignment::center));
    // Comes after the texts, because the width is measured from them.
    updateImprovementRowWidth();
}

// Rounds up to an even whole number, so the row never gets narrower than its content: 301 gives 2
// * ceil(150.5) = 302, and 300 stays 300. In a window 400 wide, 302 leaves 49 on each side, where
// 301 would leave 49.5.
double VXPrivacyPolicyWC::evenRowWidth(double fittingWidth) { return 2 * std::ceil(fittingWidth / 2); }

void VXPrivacyPolicyWC::updateImprovementRowWidth() {
    // Lifts the fixed width of the previous call and drops the layout's cached hint, so the row is
    // measured afresh and can shrink as well as grow when its texts change.
    improvementRow_->setMinimumWidth(0);
    improvementRow_->setMaximumWidth(QWIDGETSIZE_MAX);
    improvementRow_->layout()->invalidate();
    const double width = evenRowWidth(improvementRow_->layout()->sizeHint().width());
    improvementRowWidth_ = width;
    improvementRow_->setFixedWidth(static_cast<int>(width));
}

// A state other than 1 counts as off and becomes 1. Only the box changes here; its state is read
// when a decision is made.
void VXPrivacyPolicyWC::toggleImprovementCheckbox() { checkbox_->setState(checkbox_->state() == 1 ? 0 : 1); }

void VXPrivacyPolicyWC::openImprovementLearnMore() {
    // Without a programme or without its URL, a click on the link does nothing.
    if (improvementProgram_ && improvementProgram_->learnMoreURL) VXWorkspace::openURL(*improvementProgram_->learnMoreURL);
}
