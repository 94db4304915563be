/*
 * Holds one custom alert window and passes settings on to it. Link title, link action and check
 * box visibility go through at once and are also kept here for their getters; the Escape action
 * waits in this class until the content is applied. Applying the content ends in the window's
 * setup, and the completion armed separately turns the pressed button into a number for the
 * handler.
 */
#include "VXAlert/windows/alert_window_core.h"

#include "VXAlert/vx_alerts_manager.h"
#include "foundation/vx_alert_protocol.h"

AlertWindowCore::AlertWindowCore() : AlertWindowCore(VXAlertsManager::shared()) {}

AlertWindowCore::AlertWindowCore(const VXAlertsManager& manager)
    : customAlertWindow_(std::make_unique<VXCustomAlertWindowImpl>()) {
    // The manager is read only here and not kept, so a look set on it later does not reach this
    // window.
    if (const auto& styles = manager.styles()) customAlertWindow_->apply(*styles);
}

AlertWindowCore::~AlertWindowCore() = default;

void AlertWindowCore::setLinkButtonTitle(std::optional<std::string> title) {
    // Copied first, because the next line moves the argument away.
    linkButtonTitle_ = title;
    customAlertWindow_->setLinkButtonTitle(std::move(title));
}

void AlertWindowCore::setLinkButtonAction(std::function<void()> action) {
    linkButtonAction_ = action;
    customAlertWindow_->linkButtonAction = std::move(action);
}

void AlertWindowCore::setShowsSuppressionButton(bool shows) {
    showsSuppressionButton_ = shows;
    customAlertWindow_->setShowsSuppressionButton(shows);
}

void AlertWindowCore::applyContentWithMessageText(const std::optional<std::string>& messageText,
                                                  const std::optional<std::string>& informativeText,
                                                  const std::optional<AttributedString>& informativeTextWithAttr,
                                                  const std::optional<std::vector<std::string>>& buttons,
                                                  std::shared_ptr<const VXCustomAlertIconLayoutConfig> iconConfig,
                                                  long layout, const std::optional<std::string>& suppressionButtonTitle) {
    auto& window = *customAlertWindow_;
    std::vector<VXAlertButton> answers;
    if (buttons)
        for (const auto& title : *buttons) answers.push_back({title, std::nullopt, 0});
    // Covers an absent list and an empty one alike, so setup gets at least one button.
    if (answers.empty()) answers.push_back({VXCustomAlertWindowLocalizable::okButtonTitle(), std::nullopt, 0});

    // Null leaves the icon as an earlier apply set it.
    if (iconConfig) {
        window.setIconLayoutConfig(std::move(iconConfig));
        window.updateIcon();
        window.applyIconLayout();
    }
    // Copied, not moved, so that the next apply can pass it on again.
    window.customEscButtonActionBlock = customEscButtonActionBlock_;
    window.setLayout(layout == 1 ? VXCustomAlertWindowLayoutType::standard : VXCustomAlertWindowLayoutType::thirdButtonOnLeft);
    window.setSuppressionButtonTitle(suppressionButtonTitle);
    const AttributedString informative = informativeTextWithAttr
                                             ? *informativeTextWithAttr
                                             : window.config().informativeTextStyle->attributedString(informativeText.value_or(""));
    // Last, so the Escape action, arrangement and check box title are already in place when setup
    // runs.
    window.setup(messageText.value_or(""), informative, std::move(answers), VXAlertButtonType::Response::first);
}

// The second button has index 1 and answers 1001. Without a window the handler gets 0 before this
// returns, and no completion is stored.
void AlertWindowCore::userDidCompleteActionWithCompletionHandler(Handler handler) {
    if (!window()) {
        if (handler) handler(0);
        return;
    }
    // Qt windows are not dragged by their background: nothing to switch off.
    customAlertWindow_->completion = [handler = std::move(handler)](VXAlertButtonType::Response response, bool) {
        // A copy: the handler may end the sheet and replace this completion.
        if (const Handler answer = handler) answer(VXAlertProtocol::kFirstButtonReturn + static_cast<long>(index(response)));
    };
}
