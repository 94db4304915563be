#pragma once

// The balloon with an arrow that explains something about one row of a list: a styled message
// and, optionally, one action button. The info buttons of the rows make one controller per press
// and hand it to their list, which shows it beside the pressed button.
//
// - Each show makes a new balloon around the same content, standing to the right of the view it
//   points at; a balloon still open is closed first (its close block runs).
// - The balloon closes 0.2 s after the next left press or key press anywhere in the program (the
//   press still reaches its target), and at once when its window stops being key; then the close
//   block of its show runs. The close button does nothing of its own: its press is such a press.
// - The message is styled markup: text in the tag "w" is emphasised. Callers escape plain parts
//   such as file names with StyledTextBridge::prepareString.
// - Main thread only.

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "VXCocoaPackage/buttons/hover_custom_button.h"
#include "foundation/owned_view.h"
#include "foundation/text/attributed_string.h"

class AttributedLabel;
class VXHint;

class MessagePopoverInfo {
public:
    virtual ~MessagePopoverInfo() = default;
    virtual std::string message() const = 0;
    virtual std::optional<std::string> actionButtonTitle() const = 0;
    virtual std::function<void()> actionButtonBlock() const = 0;
};

class MessagePopoverInfoImpl : public MessagePopoverInfo {
public:
    explicit MessagePopoverInfoImpl(std::string message, std::optional<std::string> actionButtonTitle = std::nullopt,
                                    std::function<void()> actionButtonBlock = {})
        : message_(std::move(message)),
          actionButtonTitle_(std::move(actionButtonTitle)),
          actionButtonBlock_(std::move(actionButtonBlock)) {}

    std::string message() const override { return message_; }
    void setMessage(std::string message) { message_ = std::move(message); }
    std::optional<std::string> actionButtonTitle() const override { return actionButtonTitle_; }
    void setActionButtonTitle(std::optional<std::string> title) { actionButtonTitle_ = std::move(title); }
    std::function<void()> actionButtonBlock() const override { return actionButtonBlock_; }
    void setActionButtonBlock(std::function<void()> block) { actionButtonBlock_ = std::move(block); }

private:
    std::string message_;
    std::optional<std::string> actionButtonTitle_;
    std::function<void()> actionButtonBlock_;
};

class MessagePopoverConfigurator {
public:
    virtual ~MessagePopoverConfigurator() = default;
    virtual const MessagePopoverInfo& messageInfo() const = 0;
};

enum class MessagePopoverContentConfigType { message = 0, messageWithActionButton = 1 };

class MessagePopoverActionButton : public HoverCustomButton {
    Q_OBJECT

public:
    using HoverCustomButton::HoverCustomButton;
    CustomButtonStyleModifierRef defaultStyleModifier() const override;
    // Loads the "cellAction" images.
    void awakeFromNib(const ImageLookup& lookup = namedImage) { setImages("cellAction", lookup); }
};

class MessagePopoverCloseButton : public HoverCustomButton {
    Q_OBJECT

public:
    using HoverCustomButton::HoverCustomButton;
    // Loads the "popover_close_btn" images.
    void awakeFromNib(const ImageLookup& lookup = namedImage) { setImages("popover_close_btn", lookup); }
};

// The balloon's content: the message, the action button below it, the close button in the top
// right corner. The distances are the layout's; configure(type) sets them for the two layouts.
class MessagePopoverContentViewController {
public:
    struct Metrics {
        double messageWidth = 290;
        double titleLeft = 14;
        double titleTop = 13;
        double titleRight = 14;
        double actionButtonTop = 20;
        double actionButtonBottom = 14;
    };
    // The action button's height; a hidden one keeps its box, as its distances count on it.
    static constexpr double kActionButtonHeight = 18;
    static constexpr double kCloseButtonSize = 16;
    static constexpr double kCloseButtonInset = 6;

    MessagePopoverContentViewController();
    ~MessagePopoverContentViewController();
    MessagePopoverContentViewController(const MessagePopoverContentViewController&) = delete;
    MessagePopoverContentViewController& operator=(const MessagePopoverContentViewController&) = delete;

    // Owned here until a balloon takes it; a balloon that goes takes it along.
    QWidget* view() const { return view_; }
    AttributedLabel* messageField() const { return messageField_; }
    MessagePopoverActionButton* actionButton() const { return actionButton_; }
    MessagePopoverCloseButton* customCloseButton() const { return customCloseButton_; }
    const Metrics& metrics() const { return metrics_; }
    void setMessageWidth(double width);

    void configure(MessagePopoverContentConfigType type);
    std::function<void()> actionButtonBlock;
    void performAction();
    void actionButtonPressed() { performAction(); }
    void customCloseButtonPressed() {}
    // Lays the views out after a change of text or metrics.
    void relayout();

private:
    OwnedView<QWidget, ViewRelease::unlessPlaced> view_;
    AttributedLabel* messageField_;
    MessagePopoverActionButton* actionButton_;
    MessagePopoverCloseButton* customCloseButton_;
    Metrics metrics_;
};

class MessagePopoverController {
public:
    static constexpr double kMessageWidth = 290;
    static constexpr double kMessageWithActionWidth = 344;

    MessagePopoverController();
    ~MessagePopoverController();
    MessagePopoverController(const MessagePopoverController&) = delete;
    MessagePopoverController& operator=(const MessagePopoverController&) = delete;

    static std::unique_ptr<MessagePopoverController> createPopover(const std::string& message);
    // None for absent info; the action layout only when the info has a button title.
    static std::unique_ptr<MessagePopoverController> createPopoverWithInfo(const MessagePopoverInfo* info);
    // The action layout whatever the info holds.
    static std::unique_ptr<MessagePopoverController> createPopover(const MessagePopoverInfo& info);

    // The message is styled markup (see above): footnote2 in the hint's text colour, "w" in
    // footnote1 in its emphasis colour, wrapped at words.
    static AttributedString styledMessage(const std::string& message);

    void configure(const std::string& message);
    void configure(const MessagePopoverInfo& info);

    void showWithRelativeTo(QWidget* view, std::function<void()> actionOnClose = {});
    void hideHint();

    MessagePopoverContentViewController& contentVC() const { return *contentVC_; }
    // The balloon of the latest show, kept after it closes; none before the first show.
    VXHint* base() const { return base_.get(); }

private:
    std::unique_ptr<MessagePopoverContentViewController> contentVC_;
    std::unique_ptr<VXHint> base_;
};

// What a list that shows the balloons does when one of its cells asks.
class MessagePopoverControllerDisplayDelegate {
public:
    virtual ~MessagePopoverControllerDisplayDelegate() = default;
    virtual void showPopoverForCell(QWidget* cell, MessagePopoverController& popover, QWidget* relative) = 0;
};
