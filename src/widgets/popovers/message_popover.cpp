/*
 * Builds a balloon's content, sizes it by hand and shows it beside a view. A configure call first
 * picks the layout, then sets the text and the button, and last sets the message width, which lays
 * everything out again for the new text. The content view is kept across shows while each show
 * wraps it in a new balloon, so the order in which the balloons are closed, made and replaced
 * matters.
 */
#include "widgets/popovers/message_popover.h"

#include "VXCocoaPackage/controls/attributed_label.h"
#include "VXCocoaPackage/plumbing/view_extension.h"
#include "VXCommonCocoaControls/hints/vx_hint.h"
#include "design_tokens/figma_color.h"
#include "localization/ui_accessibility_id.h"
#include "widgets/styled_text_bridge.h"
#include "widgets/text_style_applier_generator.h"

namespace {

using M = CustomButtonStyleDefaultModifier;

// Left mouse down and key down.
constexpr EventTypeMask kHidingEvents = 0x402;

// A view whose size is what its controller last laid out.
class ContentView : public QWidget {
public:
    // A plain widget without a layout has no size hint of its own, so the computed size is handed
    // out here, as the minimum too.
    QSize hint;
    QSize sizeHint() const override { return hint; }
    QSize minimumSizeHint() const override { return hint; }
};

}  // namespace

CustomButtonStyleModifierRef MessagePopoverActionButton::defaultStyleModifier() const {
    const Color text = FigmaColor::varButtonsHintTxt.color();
    // The alternate text colour is the same as the normal one, so the title doesn't change colour
    // between the two.
    return std::make_shared<CompoundCustomButtonStyleModifier>(std::vector<CustomButtonStyleModifierRef>{
        makeButtonStyleModifier(FigmaTextStyle::footnote2),
        compoundModifier({M::textColor(text), M::alternateTextColor(text), M::textMargin(15, 15),
                          M::baseLineOffset(0.5F)})});
}

// The label and both buttons are children of the view and are deleted with it; the pointers kept
// here don't own them.
MessagePopoverContentViewController::MessagePopoverContentViewController()
    : view_(new ContentView),
      messageField_(new AttributedLabel(view_)),
      actionButton_(CustomButton::create<MessagePopoverActionButton>(view_.data())),
      customCloseButton_(CustomButton::create<MessagePopoverCloseButton>(view_.data())) {
    actionButton_->awakeFromNib();
    customCloseButton_->awakeFromNib();
    // The view is the connection's context, so the handlers are disconnected when it is destroyed.
    QObject::connect(actionButton_, &KitButton::actionSent, view_, [this] { actionButtonPressed(); });
    QObject::connect(customCloseButton_, &KitButton::actionSent, view_, [this] { customCloseButtonPressed(); });
    setAccessibilityIdentifier(messageField_, std::string(UIAccessibilityID::messagePopoverContentMessageLabel));
    setAccessibilityIdentifier(actionButton_, std::string(UIAccessibilityID::messagePopoverContentActionButton));
    setAccessibilityIdentifier(customCloseButton_, std::string(UIAccessibilityID::messagePopoverContentCloseButton));
    // Gives the view a valid size from the default metrics before any configure call.
    relayout();
}

MessagePopoverContentViewController::~MessagePopoverContentViewController() = default;

void MessagePopoverContentViewController::setMessageWidth(double width) {
    metrics_.messageWidth = width;
    relayout();
}

void MessagePopoverContentViewController::configure(MessagePopoverContentConfigType type) {
    const double messageWidth = metrics_.messageWidth;
    // Starting from the defaults keeps one layout's distances from leaking into the other when a
    // controller is configured again; only the message width is carried over.
    metrics_ = Metrics{};
    metrics_.messageWidth = messageWidth;
    actionButton_->hide();
    customCloseButton_->hide();
    if (type == MessagePopoverContentConfigType::messageWithActionButton) {
        actionButton_->show();
        metrics_.titleTop = 24;
        metrics_.actionButtonTop = 12;
        customCloseButton_->show();
    } else {
        metrics_.actionButtonTop = 0;
        // The hidden button still takes its height of 18, so 0 + 18 - 5 leaves 13 below the
        // message, the same as the 13 above it.
        metrics_.actionButtonBottom = -5;
    }
    relayout();
}

void MessagePopoverContentViewController::performAction() {
    if (actionButtonBlock) actionButtonBlock();
}

void MessagePopoverContentViewController::relayout() {
    // The view may have gone along with its balloon, and the child pointers used below are valid
    // only while it exists.
    if (!view_) return;
    const Metrics& m = metrics_;
    const int messageWidth = qRound(m.messageWidth);
    // The height follows from the width, so any change of text or width needs a new layout.
    const int messageHeight = messageField_->heightForWidth(messageWidth);
    messageField_->setGeometry(qRound(m.titleLeft), qRound(m.titleTop), messageWidth, messageHeight);
    const double buttonTop = m.titleTop + messageHeight + m.actionButtonTop;
    // A long button title is held to the message's width instead of widening the balloon.
    const int buttonWidth = std::min(actionButton_->sizeHint().width(), messageWidth);
    actionButton_->setGeometry(qRound(m.titleLeft), qRound(buttonTop), buttonWidth, qRound(kActionButtonHeight));
    // With the action layout at width 344, the content is 14 + 344 + 14 = 372 wide and 24 + 12 +
    // 18 + 14 = 68 higher than the message.
    const QSize size(qRound(m.titleLeft + m.messageWidth + m.titleRight),
                     qRound(buttonTop + kActionButtonHeight + m.actionButtonBottom));
    // Placed from the right edge: at a width of 372 the left side is at 372 - 6 - 16 = 350.
    customCloseButton_->setGeometry(qRound(size.width() - kCloseButtonInset - kCloseButtonSize),
                                    qRound(kCloseButtonInset), qRound(kCloseButtonSize), qRound(kCloseButtonSize));
    // The cast holds because the constructor makes the view as a ContentView.
    auto* content = static_cast<ContentView*>(view_.data());
    content->hint = size;
    content->resize(size);
    content->updateGeometry();
}

MessagePopoverController::MessagePopoverController()
    : contentVC_(std::make_unique<MessagePopoverContentViewController>()) {}

MessagePopoverController::~MessagePopoverController() = default;

std::unique_ptr<MessagePopoverController> MessagePopoverController::createPopover(const std::string& message) {
    auto controller = std::make_unique<MessagePopoverController>();
    controller->configure(message);
    return controller;
}

std::unique_ptr<MessagePopoverController> MessagePopoverController::createPopoverWithInfo(const MessagePopoverInfo* info) {
    if (!info) return nullptr;
    // Tests for the presence of a title, not its text: an empty string still gets the action
    // layout.
    if (info->actionButtonTitle()) return createPopover(*info);
    return createPopover(info->message());
}

std::unique_ptr<MessagePopoverController> MessagePopoverController::createPopover(const MessagePopoverInfo& info) {
    auto controller = std::make_unique<MessagePopoverController>();
    controller->configure(info);
    return controller;
}

// The paragraph style and both text styles must be set on the bridge before the conversion, which
// applies them by tag.
AttributedString MessagePopoverController::styledMessage(const std::string& message) {
    StyledTextBridge bridge;
    ParagraphStyle paragraph = ParagraphStyle::defaultParagraphStyle();
    paragraph.lineBreakMode = ParagraphStyle::LineBreakMode::byWordWrapping;
    paragraph.alignment = ParagraphStyle::Alignment::left;
    bridge.setParagraphStyle(paragraph, StyledTextBridge::DefaultTag());
    apply(bridge, FigmaTextStyle::footnote2, FigmaColor::varPopupsHintTxtDefault, StyledTextBridge::DefaultTag());
    apply(bridge, FigmaTextStyle::footnote1, FigmaColor::varPopupsHintTxtBold, "w");
    return bridge.convertString(message);
}

void MessagePopoverController::configure(const std::string& message) {
    MessagePopoverContentViewController& content = *contentVC_;
    content.configure(MessagePopoverContentConfigType::message);
    // Drops the action and title left from an earlier configuration with a button.
    content.actionButtonBlock = nullptr;
    content.actionButton()->setTitle("");
    content.messageField()->setAttributedString(styledMessage(message));
    // Comes last because it lays the content out; the layout done by the configure call above
    // still measured the previous text.
    content.setMessageWidth(kMessageWidth);
}

void MessagePopoverController::configure(const MessagePopoverInfo& info) {
    MessagePopoverContentViewController& content = *contentVC_;
    content.configure(MessagePopoverContentConfigType::messageWithActionButton);
    content.messageField()->setAttributedString(styledMessage(info.message()));
    const std::optional<std::string> title = info.actionButtonTitle();
    content.actionButton()->setTitle(title.value_or(""));
    // The action layout has just shown the button, so it is hidden again when there is no title;
    // its room stays.
    content.actionButton()->setHidden(!title);
    std::function<void()> block = info.actionButtonBlock();
    // A title without a block gives a button that is visible but can't be pressed.
    content.actionButton()->setEnabled(static_cast<bool>(block));
    // The lambda holds its own copy of the block, so the info need not outlive this call.
    content.actionButtonBlock = block ? std::function<void()>([block] { block(); }) : nullptr;
    content.setMessageWidth(kMessageWithActionWidth);
}

void MessagePopoverController::showWithRelativeTo(QWidget* view, std::function<void()> actionOnClose) {
    // Without a view nothing happens: an open balloon stays open and the close block passed in is
    // dropped.
    if (!view) return;
    // Closed before the new balloon is made, so the earlier show's close block runs before the new
    // balloon appears.
    if (base_) base_->close();
    auto hint = std::make_unique<VXHint>(kHidingEvents, contentVC_->view(), false, 10, 3);
    hint->setFillColor(FigmaColor::varContactmenuBg.color());
    hint->setBorderWidth(0.5);
    hint->setCornerRadius(8);
    hint->setStrokeColor(FigmaColor::varContactmenuStrokeHint.color());
    hint->setActionOnClose(std::move(actionOnClose));
    // The content has moved into the new balloon, so the old one goes without it.
    base_ = std::move(hint);
    // Points at the middle of the view's right edge: (24, 12.5) for a view 24 wide and 25 high.
    // Dividing by 2.0 keeps the half that integer division would lose.
    base_->show(view->window(), view, VXHintArrowDirection::left, std::nullopt,
                QPointF(view->width(), view->height() / 2.0), 0, QPointF(0, 0), 0);
}

void MessagePopoverController::hideHint() {
    // Does nothing before the first show; afterwards the closed balloon object stays in place
    // until the next show replaces it.
    if (base_) base_->close();
}
