#pragma once

// For window tests: the alert package's alert, shown for real as a sheet, that keeps what it was
// given and lets the test answer for the user.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "VXAlert/vx_alert_default.h"
#include "VXAlert/vx_alerts_manager.h"
#include "foundation/vx_alert_protocol.h"

namespace windowtest {

class AnsweredAlert final : public VXAlertProtocol {
public:
    explicit AnsweredAlert(std::shared_ptr<VXAlertProtocol> shown) : shown_(std::move(shown)) {}
    void addButtonWithTitle(const std::string& title) override {
        buttons.push_back(title);
        shown_->addButtonWithTitle(title);
    }
    std::string messageText() const override { return message; }
    void setMessageText(const std::string& text) override { message = text, shown_->setMessageText(text); }
    std::string informativeText() const override { return informative; }
    void setInformativeText(const std::string& text) override { informative = text, shown_->setInformativeText(text); }
    bool showsSuppressionButton() const override { return shown_->showsSuppressionButton(); }
    void setShowsSuppressionButton(bool shows) override { shown_->setShowsSuppressionButton(shows); }
    void setAccessibilityIdentifiers(std::string_view w, std::string_view b) override {
        shown_->setAccessibilityIdentifiers(w, b);
    }
    VXAlertSuppressionButton* suppressionButton() override { return shown_->suppressionButton(); }
    void beginSheetModalForWindow(QObject* window, Handler handler) override {
        handler_ = std::move(handler);
        shown_->beginSheetModalForWindow(window, [](long) {});
    }
    void endSheetModal() override { shown_->endSheetModal(); }

    bool isShown() const { return bool(handler_); }
    void answer(long response) {
        shown_->endSheetModal();
        std::exchange(handler_, nullptr)(response);
    }
    const std::shared_ptr<VXAlertProtocol>& shown() const { return shown_; }

    std::string message, informative;
    std::vector<std::string> buttons;

private:
    std::shared_ptr<VXAlertProtocol> shown_;
    Handler handler_;
};

// Every alert the program asks for from now on is the package's own, kept in `alerts` to answer.
inline void makeAnsweredAlertsInto(std::vector<std::shared_ptr<AnsweredAlert>>& alerts) {
    VXAlertFactory::setMaker([&alerts] {
        alerts.push_back(std::make_shared<AnsweredAlert>(VXAlertPackage::makeAlert(VXAlertsManager::shared())));
        return alerts.back();
    });
}

}  // namespace windowtest
