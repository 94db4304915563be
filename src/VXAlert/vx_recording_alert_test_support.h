#pragma once

// Tests only: an alert that keeps what it was given and waits for the test to answer it, and a
// scope that makes such alerts while it lives.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/vx_alert_protocol.h"

namespace alert_test {

class RecordingAlert final : public VXAlertProtocol {
public:
    struct Box final : VXAlertSuppressionButton {
        int state() const override { return value; }
        void setState(int state) override { value = state; }
        void setTitle(const std::string&) override {}
        int value = 0;
    };

    void addButtonWithTitle(const std::string& title) override { buttons.push_back(title); }
    std::string messageText() const override { return message; }
    void setMessageText(const std::string& text) override { message = text; }
    std::string informativeText() const override { return informative; }
    void setInformativeText(const std::string& text) override { informative = text; }
    bool showsSuppressionButton() const override { return showsBox; }
    void setShowsSuppressionButton(bool shows) override { showsBox = shows; }
    void setAccessibilityIdentifiers(std::string_view window, std::string_view box) override {
        windowId = window;
        boxId = box;
    }
    VXAlertSuppressionButton* suppressionButton() override { return &box; }
    void beginSheetModalForWindow(QObject* sheetWindow, Handler handler) override {
        window = sheetWindow;
        shown = true;
        completion = std::move(handler);
    }
    void endSheetModal() override {}

    // The user closes it with the button of `response`, the box ticked or not.
    void answer(long response, bool ticked = false) {
        box.value = ticked ? 1 : 0;
        if (auto handler = std::move(completion)) handler(response);
    }

    std::string message, informative, windowId, boxId;
    std::vector<std::string> buttons;
    bool showsBox = false;
    bool shown = false;
    QObject* window = nullptr;
    Box box;
    Handler completion;
};

// Every alert the program asks for while it lives is a recording one, kept in order.
class RecordingAlerts {
public:
    RecordingAlerts() {
        VXAlertFactory::setMaker([this] {
            made.push_back(std::make_shared<RecordingAlert>());
            return made.back();
        });
    }
    ~RecordingAlerts() { VXAlertFactory::setMaker(nullptr); }
    RecordingAlerts(const RecordingAlerts&) = delete;
    RecordingAlerts& operator=(const RecordingAlerts&) = delete;

    RecordingAlert& last() { return *made.back(); }
    std::vector<std::string> messages() const {
        std::vector<std::string> texts;
        for (const auto& alert : made) texts.push_back(alert->message + " | " + alert->informative);
        return texts;
    }

    std::vector<std::shared_ptr<RecordingAlert>> made;
};

}  // namespace alert_test
