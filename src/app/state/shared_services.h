#pragma once

// The one object through which the application reaches its analytics and its rate-the-app
// manager. Analytics and the rate dialog live in later folders; the shell sees them through
// the small interfaces below, and makes them through factories that the program installs
// before the first use of `shared()` (ApplicationRateManager::make for the rate manager). Until
// then recording stand-ins answer, so the launch sequence runs (and can be checked) without them
// and no test starts the rate pages' downloads.

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// The kind of this launch, reported exactly once per launch.
class AnalyticsSessionsManaging {
public:
    virtual ~AnalyticsSessionsManaging() = default;
    virtual bool isLaunchedAsLoginItem() const = 0;
    virtual void onLaunchedFromCVWithService() = 0;
    virtual void onLaunchedFromCVAgentWithService() = 0;
    virtual void onLaunchedFromNotificationWithService() = 0;
    virtual void onLaunchedAsLoginItemWithService() = 0;
    virtual void onLaunchFromORXWithService() = 0;
};

class AnalyticsManaging {
public:
    virtual ~AnalyticsManaging() = default;
    virtual void onUserAcceptedPrivacyPolicy() = 0;
};

// The analytics centre, over the application's analytics data source.
class AnalyticsCenter {
public:
    virtual ~AnalyticsCenter() = default;
    virtual AnalyticsSessionsManaging& analyticsSessionsManager() = 0;
    virtual AnalyticsManaging& vxAnalyticsManager() = 0;
};

class RateManaging {
public:
    virtual ~RateManaging() = default;
    // Shows the support dialog when the user asks the rate dialog to contact us.
    virtual void setContactUsPresenter(std::function<void()> presenter) = 0;
    virtual void onDidFinishLaunch() = 0;
    // An operation of the collection (or the remove list) has finished; the dialogue, if the
    // decision wants one, shows over contextWindow.
    virtual void onRemoveCompletedWithSuccess(bool success, bool containsPL, bool containsRegularFiles,
                                              QObject* contextWindow, bool canAutoShowInTheContext) = 0;
};

// Stand-ins that write down what they were told, in order ("onLaunchFromORXWithService", ...).
class RecordingAnalyticsCenter : public AnalyticsCenter, AnalyticsSessionsManaging, AnalyticsManaging {
public:
    AnalyticsSessionsManaging& analyticsSessionsManager() override { return *this; }
    AnalyticsManaging& vxAnalyticsManager() override { return *this; }

    bool isLaunchedAsLoginItem() const override { return launchedAsLoginItem; }
    void onLaunchedFromCVWithService() override { record("onLaunchedFromCVWithService"); }
    void onLaunchedFromCVAgentWithService() override { record("onLaunchedFromCVAgentWithService"); }
    void onLaunchedFromNotificationWithService() override { record("onLaunchedFromNotificationWithService"); }
    void onLaunchedAsLoginItemWithService() override { record("onLaunchedAsLoginItemWithService"); }
    void onLaunchFromORXWithService() override { record("onLaunchFromORXWithService"); }
    void onUserAcceptedPrivacyPolicy() override { record("onUserAcceptedPrivacyPolicy"); }

    std::vector<std::string> calls() const;
    bool launchedAsLoginItem = false;

private:
    void record(std::string call);
    mutable std::mutex mutex_;
    std::vector<std::string> calls_;
};

class RecordingRateManager : public RateManaging {
public:
    void setContactUsPresenter(std::function<void()> presenter) override { contactUsPresenter = std::move(presenter); }
    void onDidFinishLaunch() override { ++didFinishLaunchCount; }
    void onRemoveCompletedWithSuccess(bool, bool, bool, QObject* contextWindow, bool) override {
        removalWindows.push_back(contextWindow);
    }

    std::function<void()> contactUsPresenter;
    int didFinishLaunchCount = 0;
    std::vector<QObject*> removalWindows;
};

class RateManager;

// The rate package's manager behind RateManaging; without one (the rate feature is off for the
// run) every call is dropped. Main thread only.
class ApplicationRateManager : public RateManaging {
public:
    explicit ApplicationRateManager(std::shared_ptr<RateManager> manager) : manager_(std::move(manager)) {}
    // Over the application's factory and the package's windows; off when there is no factory.
    static std::shared_ptr<RateManaging> make();

    void setContactUsPresenter(std::function<void()> presenter) override;
    void onDidFinishLaunch() override;
    void onRemoveCompletedWithSuccess(bool success, bool containsPL, bool containsRegularFiles, QObject* contextWindow,
                                      bool canAutoShowInTheContext) override;

    const std::shared_ptr<RateManager>& manager() const { return manager_; }

private:
    std::shared_ptr<RateManager> manager_;
};

class SharedServices {
public:
    // Each factory answers a made object, never none.
    struct Factories {
        std::function<std::unique_ptr<AnalyticsCenter>()> makeAnalyticsCenter = [] {
            return std::make_unique<RecordingAnalyticsCenter>();
        };
        std::function<std::shared_ptr<RateManaging>()> makeRateManager = [] {
            return std::make_shared<RecordingRateManager>();
        };
    };

    // The single instance, made on the first call (exactly once, from any thread) with the
    // factories installed by then.
    static SharedServices& shared();
    // For the adapters, before the first shared(); false (and nothing changes) afterwards.
    static bool installFactories(Factories factories);

    // Makes the analytics centre at once; no rate manager yet.
    explicit SharedServices(Factories factories);

    AnalyticsCenter& analyticsService() { return *analyticsService_; }
    // Made on the first read with the rate factory and kept. Main thread only.
    const std::shared_ptr<RateManaging>& rate();
    void setRate(std::shared_ptr<RateManaging> rate) { rate_ = std::move(rate); }

    // The collection's finished operations go to the rate manager of `services` (none: the shared
    // one, looked up at each report) with this main window, which is also the rate dialogue's
    // parent of last resort. Replaces what was installed before.
    static void installRateReporting(QWidget* mainWindow, SharedServices* services = nullptr);

private:
    Factories factories_;
    std::unique_ptr<AnalyticsCenter> analyticsService_;
    std::shared_ptr<RateManaging> rate_;
};
