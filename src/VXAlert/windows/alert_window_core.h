#pragma once

// A lower-level way to drive the custom alert window: fill it in one call, arm the answer, and
// present and end the window yourself (as a sheet, say).
//
// - Unlike VXAlert it is not kept by the alerts manager and presents nothing; it takes the
//   manager's look when one is set at its creation.
// - The Escape action reaches the window only when the content is applied.
// - The window keeps the first button-row arrangement it is given: a later apply with another
//   layout number leaves the row as it was. 1 is the standard row; any other number puts the
//   third button at the left end.
// - Answers are 1000 + the button's index, with or without its alternate keys held; 0 at once
//   when there is no window.
// - Main thread only.

#include <QObject>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "VXAlert/vx_custom_alert_window.h"
#include "foundation/text/attributed_string.h"

class VXAlertsManager;

class AlertWindowCore : public QObject {
    Q_OBJECT

public:
    using Handler = std::function<void(long response)>;

    AlertWindowCore();
    explicit AlertWindowCore(const VXAlertsManager& manager);
    ~AlertWindowCore() override;

    QWidget* window() const { return customAlertWindow_->window(); }
    VXCustomAlertSuppressionButton* m_checkboxButton() const { return customAlertWindow_->suppressionButton; }
    VXCustomAlertWindowImpl& customAlertWindow() const { return *customAlertWindow_; }

    void setWidth(double width) { customAlertWindow_->setWidth(width); }
    const std::optional<std::string>& linkButtonTitle() const { return linkButtonTitle_; }
    void setLinkButtonTitle(std::optional<std::string> title);
    const std::function<void()>& linkButtonAction() const { return linkButtonAction_; }
    void setLinkButtonAction(std::function<void()> action);
    bool showsSuppressionButton() const { return showsSuppressionButton_; }
    void setShowsSuppressionButton(bool shows);
    const std::function<void()>& customEscButtonActionBlock() const { return customEscButtonActionBlock_; }
    void setCustomEscButtonActionBlock(std::function<void()> block) { customEscButtonActionBlock_ = std::move(block); }

    // Absent texts count as empty; no titles (or none given) give one "OK". An attributed
    // informative text is shown as given, in place of the plain one.
    void applyContentWithMessageText(const std::optional<std::string>& messageText,
                                     const std::optional<std::string>& informativeText,
                                     const std::optional<AttributedString>& informativeTextWithAttr,
                                     const std::optional<std::vector<std::string>>& buttons,
                                     std::shared_ptr<const VXCustomAlertIconLayoutConfig> iconConfig, long layout,
                                     const std::optional<std::string>& suppressionButtonTitle);
    void userDidCompleteActionWithCompletionHandler(Handler handler);

private:
    std::unique_ptr<VXCustomAlertWindowImpl> customAlertWindow_;
    std::optional<std::string> linkButtonTitle_;
    std::function<void()> linkButtonAction_;
    bool showsSuppressionButton_ = false;
    std::function<void()> customEscButtonActionBlock_;
};
