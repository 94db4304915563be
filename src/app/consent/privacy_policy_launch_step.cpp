/*
 * Migrates the analytics settings, then either lets the launch go on or puts the consent window in
 * the main window's place and waits for a decision. Two paths can report that decision, the
 * presenter's completion and the close watcher, and both end in onDecision. They share one
 * Pending, whose decided flag lets only the first report count. Deferred callbacks hold alive_
 * weakly, so they do nothing once the step is destroyed.
 */
#include "app/consent/privacy_policy_launch_step.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

#include "analytics/settings/improvement_program_settings.h"
#include "analytics/settings/privacy_policy_consent.h"
#include "analytics/settings/user_defaults_settings.h"
#include "app/consent/privacy_policy_window_presenter_impl.h"

namespace {

// Tells when the consent window closes, whoever closed it.
class CloseWatcher : public QObject {
public:
    // The window is the parent, so the watcher lives exactly as long as the window it filters.
    CloseWatcher(QWidget* window, std::function<void()> onClose) : QObject(window), onClose_(std::move(onClose)) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Close) onClose_();
        return false;
    }

private:
    std::function<void()> onClose_;
};

}  // namespace

PrivacyPolicyLaunchStep::PrivacyPolicyLaunchStep(std::function<void()> onUserAcceptedPrivacyPolicy)
    : onUserAcceptedPrivacyPolicy_(std::move(onUserAcceptedPrivacyPolicy)) {}

PrivacyPolicyLaunchStep::~PrivacyPolicyLaunchStep() = default;

void PrivacyPolicyLaunchStep::showPrivacyPolicyWindowWithCompletion(QWidget* mainWindow,
                                                                    std::function<void()> completion) {
    UserDefaultsSettings::migrateToNewAnalyticsUD();
    ImprovementProgramSettings::shared()->migrateIfNeeded();

    if (isUserAcceptedPrivacyPolicy()) {
        if (mainWindow) mainWindow->show();
        runOnNextTurn(std::move(completion));
        return;
    }
    // Shared ownership, because both callbacks below outlive this call.
    auto pending = std::make_shared<Pending>(Pending{false, std::move(completion)});
    presenter_ = PrivacyPolicyWindowPresenterImpl::make();
    presenter_->showAsWindow(mainWindow, [this, alive = std::weak_ptr<bool>(alive_), pending](bool accepted,
                                                                                             bool participates) {
        if (alive.lock()) onDecision(accepted, participates, *pending);
    });
    // The window manager can close the frameless window too (Alt+F4): that is a Quit, or the
    // application would run on with no window. A button's decision closes it first and reports
    // right after, so the check waits a turn.
    if (QWidget* window = presenter_->privacyPolicyWC().window()) {
        new CloseWatcher(window, [this, alive = std::weak_ptr<bool>(alive_), pending] {
            // On Accept the window's close queues this check first; onDecision(true, ...) then
            // sets decided in the same turn, so the check finds it set and returns.
            QTimer::singleShot(0, QCoreApplication::instance(), [this, alive, pending] {
                if (alive.lock()) onDecision(false, false, *pending);
            });
        });
    }
}

void PrivacyPolicyLaunchStep::onDecision(bool accepted, bool participates, Pending& pending) {
    if (pending.decided) return;
    pending.decided = true;
    if (!accepted) {
        QCoreApplication::exit(0);
        return;
    }
    // The choice and the consent are stored before the hook runs, so the hook can read both.
    ImprovementProgramSettings::shared()->setParticipating(participates);
    recordUserAcceptedPrivacyPolicy();
    if (onUserAcceptedPrivacyPolicy_) onUserAcceptedPrivacyPolicy_();
    // Not inside the consent window's own button press, which the presenter still runs.
    runOnNextTurn(std::move(pending.completion));
}

void PrivacyPolicyLaunchStep::runOnNextTurn(std::function<void()> completion) {
    QTimer::singleShot(0, QCoreApplication::instance(),
                       [this, alive = std::weak_ptr<bool>(alive_), run = std::move(completion)] {
                           if (!alive.lock()) return;
                           // Dropped before the completion runs, so presenter() is already null
                           // inside it.
                           presenter_.reset();
                           if (run) run();
                       });
}
