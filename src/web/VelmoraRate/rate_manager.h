#pragma once

// The rate-the-app feature. After a removal the first page's decision script (downloaded with
// the page, packed beside it) is run with the logs of what the user did and the time, and the
// dialogue shows only when its shouldDisplay answers true; the pages' actions then lead to the
// next page, to contact-us or to closing, each logged.
//
// - The removal hook returns at once: reading and unpacking the script, gathering the logs and
//   running the script happen on a new serial queue ("RateManager.jsRequest") per decision,
//   under the script handler's time limit; a yes is presented on the main queue.
// - No failure of a decision is reported: an inactive page, no script, an unreadable or
//   unpackable one and any answer but true all show nothing.
// - The loaders of the factory's pages are made with the manager (their downloaders start
//   then) and live as long as it does. The presenter is given at construction (window/ makes
//   the real one); the manager listens to it weakly.
// - Made, used and destroyed on the main thread, but for the decision itself.

#include <QObject>

#include <functional>
#include <memory>
#include <string>

#include "web/VelmoraRate/js_handler.h"
#include "web/VelmoraRate/loaders_container.h"
#include "web/VelmoraRate/rate_html_presenter.h"
#include "web/VelmoraRate/rate_loaders.h"
#include "web/VelmoraRate/user_actions_analytics_manager.h"

class RateManager : public RateHTMLPresenterListener, public std::enable_shared_from_this<RateManager> {
    struct Private {};

public:
    static constexpr const char* kDecisionQueueLabel = "RateManager.jsRequest";

    // The sources the program's logs use: the clock, the bundle's build number, queued adds.
    static RateSources defaultSources();

    // Opens the logs in the factory's folder, makes the loaders of its pages and listens to the
    // presenter.
    static std::shared_ptr<RateManager> make(std::shared_ptr<RateManagerFactory> factory,
                                             std::shared_ptr<RateHTMLPresenter> presenter,
                                             RateSources sources = defaultSources(), JSHandler jsHandler = JSHandler());
    RateManager(Private, std::shared_ptr<RateManagerFactory> factory, std::shared_ptr<RateHTMLPresenter> presenter,
                RateSources sources, JSHandler jsHandler);
    ~RateManager() override;
    RateManager(const RateManager&) = delete;
    RateManager& operator=(const RateManager&) = delete;

    const std::function<void()>& contactUsPresenter() const { return contactUsPresenter_; }
    void setContactUsPresenter(std::function<void()> presenter) { contactUsPresenter_ = std::move(presenter); }

    // After an operation of the collection: logged, and with canAutoShowInTheContext a decision
    // whose dialogue shows over contextWindow.
    void onRemoveCompletedWithSuccess(bool success, bool containsPL, bool containsRegularFiles, QObject* contextWindow,
                                      bool canAutoShowInTheContext);
    void onRecoveryUsed();
    void onDidFinishLaunch();

    std::shared_ptr<RateUniversalHTMLLoader> loader(WindowIdentifier identifier);

    // A page's action: logged under "<page>-<action>", then the page table.
    void didReceiveAction(const std::string& action, const std::shared_ptr<RateUniversalHTMLLoader>& loader) override;

    // Told on the decision's queue how each decision ended (true: the dialogue is to be shown).
    using DecisionObserver = std::function<void(bool answer)>;
    void setDecisionObserver(DecisionObserver observer) { decisionObserver_ = std::move(observer); }

    RateHTMLPresenter& presenter() const { return *presenter_; }
    UserActionsAnalyticsManager& analyticsManager() const { return *analyticsManager_; }

private:
    void preloadLoaders();
    void showIfNeeded(QObject* contextWindow);
    void presentInitialWindow(QObject* contextWindow);
    void presentPage(WindowIdentifier identifier);
    void logKey(const std::string& key);

    std::function<void()> contactUsPresenter_;
    DecisionObserver decisionObserver_;
    LoadersContainer loaders_;
    JSHandler jsHandler_;
    std::shared_ptr<RateHTMLPresenter> presenter_;
    std::shared_ptr<const RateDataDecompressor> decompressor_;
    std::shared_ptr<RateManagerFactory> factory_;
    RateSources sources_;
    // Shared with running decisions, which read the logs after the manager may have gone.
    std::shared_ptr<UserActionsAnalyticsManager> analyticsManager_;
};
