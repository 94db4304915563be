#pragma once

// Tests only: open panels that a test answers in place of the user.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "sidebar/folders/choose_folder_controller.h"

// What the test sees of the panels a controller made, in the order they were shown.
struct AnsweredPanels {
    struct Shown {
        QWidget* window = nullptr;
        std::string message;
        std::string buttonTitle;
        std::function<void(OpenPanel::Response)> ended;
        std::vector<std::string> urls;
    };
    std::vector<std::shared_ptr<Shown>> shown;
    int destroyed = 0;

    // Ends panel `index` as the user would: `urls` chosen, then confirmed or cancelled.
    void end(std::size_t index, OpenPanel::Response response, std::vector<std::string> urls = {}) {
        Shown& panel = *shown.at(index);
        panel.urls = std::move(urls);
        if (panel.ended) std::exchange(panel.ended, {})(response);
    }
};

class AnsweredOpenPanel : public OpenPanel {
public:
    AnsweredOpenPanel(std::shared_ptr<AnsweredPanels> log, const OpenDialogMode& mode)
        : log_(std::move(log)), shown_(std::make_shared<AnsweredPanels::Shown>()) {
        shown_->message = mode.message();
        shown_->buttonTitle = mode.buttonTitle();
    }
    ~AnsweredOpenPanel() override {
        ++log_->destroyed;
        shown_->ended = {};  // a panel that goes reports nothing
    }
    void beginSheetModalForWindow(QWidget& window, std::function<void(Response)> ended) override {
        shown_->window = &window;
        shown_->ended = std::move(ended);
        log_->shown.push_back(shown_);
    }
    std::vector<std::string> urls() const override { return shown_->urls; }

    // Panels logged in `log`, each left open until the test ends it.
    static ChooseFolderController::PanelFactory factory(std::shared_ptr<AnsweredPanels> log) {
        return [log](const OpenDialogMode& mode) { return std::make_unique<AnsweredOpenPanel>(log, mode); };
    }
    // Panels that end as soon as they are shown: `chosen()` confirmed, or cancelled when it is none.
    static ChooseFolderController::PanelFactory answering(std::function<std::optional<std::string>()> chosen) {
        struct Immediate : OpenPanel {
            std::function<std::optional<std::string>()> chosen;
            std::vector<std::string> picked;
            void beginSheetModalForWindow(QWidget&, std::function<void(Response)> ended) override {
                const std::optional<std::string> path = chosen();
                if (path) picked = {*path};
                ended(path ? Response::ok : Response::cancel);
            }
            std::vector<std::string> urls() const override { return picked; }
        };
        return [chosen = std::move(chosen)](const OpenDialogMode&) {
            auto panel = std::make_unique<Immediate>();
            panel->chosen = chosen;
            return panel;
        };
    }

private:
    std::shared_ptr<AnsweredPanels> log_;
    std::shared_ptr<AnsweredPanels::Shown> shown_;
};
