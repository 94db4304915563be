#pragma once

// The consent step of the launch, between making the main window and using it.
//
// - First the analytics settings are migrated (the older keys, then the participation start of
//   earlier participants), before any window shows.
// - Consent stored: the main window shows at once and the rest of the launch (the completion)
//   runs on the next turn of the event loop.
// - Otherwise the main window stays hidden and the consent window stands in for it. Quit ends
//   the application's event loop with status 0; the main window never shows. Closing the consent
//   window otherwise (the window manager) is a Quit too. Accept stores the box as the
//   improvement-programme choice, records the consent, tells the accept hook (where analytics
//   learns of it), brings the main window in front and active, and on the next turn of the event
//   loop drops the consent window and runs the completion.
// - The completion runs at most once per step. The owner keeps the step for the whole launch.
// - Main thread only.

#include <QWidget>

#include <functional>
#include <memory>

class PrivacyPolicyWindowPresenterImpl;

class PrivacyPolicyLaunchStep {
public:
    explicit PrivacyPolicyLaunchStep(std::function<void()> onUserAcceptedPrivacyPolicy);
    ~PrivacyPolicyLaunchStep();

    void showPrivacyPolicyWindowWithCompletion(QWidget* mainWindow, std::function<void()> completion);

    // The presenter while the consent window is up; none before and after.
    PrivacyPolicyWindowPresenterImpl* presenter() const { return presenter_.get(); }

private:
    struct Pending {
        bool decided = false;
        std::function<void()> completion;
    };
    void onDecision(bool accepted, bool participates, Pending& pending);
    // Drops the presenter, then runs the completion, on the next turn of the event loop.
    void runOnNextTurn(std::function<void()> completion);

    std::function<void()> onUserAcceptedPrivacyPolicy_;
    std::shared_ptr<PrivacyPolicyWindowPresenterImpl> presenter_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
