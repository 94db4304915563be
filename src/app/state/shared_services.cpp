/*
 * Connects the application to its analytics centre and its rate manager. Factories wait in a
 * holder behind a mutex until the first shared() copies them into the single instance; from then
 * on new ones are refused. Finished operations reach the rate manager through a reporter that is
 * installed together with the main window.
 */
#include "app/state/shared_services.h"

#include <utility>

#include "collection/operations_manager.h"
#include "web/VelmoraRate/rate_manager.h"
#include "web/VelmoraRate/window/rate_html_presenter_imp.h"
#include "promotion/rate_app/rate_manager_factory_imp.h"

namespace {

std::mutex& factoriesMutex() {
    static std::mutex mutex;
    return mutex;
}

struct Pending {
    SharedServices::Factories factories;
    // Set under the same lock that copies the factories, so an installation either reaches the
    // instance or answers false.
    bool sharedMade = false;
};

Pending& pending() {
    static Pending value;
    return value;
}

// What the collection's operations manager tells: its finished operations, with the main window.
class SharedServicesRateReporter : public OperationsRateReporter {
public:
    SharedServicesRateReporter(QWidget* mainWindow, SharedServices* services)
        : mainWindow_(mainWindow), services_(services) {}

    QObject* mainWindow() const override { return mainWindow_.data(); }
    void onRemoveCompletedWithSuccess(bool success, bool containsPL, bool containsRegularFiles, QObject* contextWindow,
                                      bool canAutoShowInTheContext) override {
        // Looked up only now, so that installing the reporter does not make the shared instance
        // and thereby shut out installFactories().
        SharedServices& services = services_ ? *services_ : SharedServices::shared();
        services.rate()->onRemoveCompletedWithSuccess(success, containsPL, containsRegularFiles, contextWindow,
                                                      canAutoShowInTheContext);
    }

private:
    // Turns null when the window is destroyed. The services pointer beside it is a plain one, so a
    // given object must live as long as reports can arrive.
    QPointer<QWidget> mainWindow_;
    SharedServices* services_;
};

}  // namespace

std::shared_ptr<RateManaging> ApplicationRateManager::make() {
    std::shared_ptr<RateManagerFactoryImp> factory = RateManagerFactoryImp::make();
    return std::make_shared<ApplicationRateManager>(factory ? makeRateManagerWithWindows(std::move(factory)) : nullptr);
}

void ApplicationRateManager::setContactUsPresenter(std::function<void()> presenter) {
    if (manager_) manager_->setContactUsPresenter(std::move(presenter));
}

void ApplicationRateManager::onDidFinishLaunch() {
    if (manager_) manager_->onDidFinishLaunch();
}

void ApplicationRateManager::onRemoveCompletedWithSuccess(bool success, bool containsPL, bool containsRegularFiles,
                                                          QObject* contextWindow, bool canAutoShowInTheContext) {
    if (manager_)
        manager_->onRemoveCompletedWithSuccess(success, containsPL, containsRegularFiles, contextWindow,
                                               canAutoShowInTheContext);
}

void SharedServices::installRateReporting(QWidget* mainWindow, SharedServices* services) {
    OperationsRateReporter::setShared(std::make_shared<SharedServicesRateReporter>(mainWindow, services));
    // Captured by value, so the provider answers null once the window is gone.
    QPointer<QWidget> main(mainWindow);
    RateHTMLPresenterImp::setMainWindowProvider([main]() -> QWidget* { return main.data(); });
}

std::vector<std::string> RecordingAnalyticsCenter::calls() const {
    std::lock_guard guard(mutex_);
    return calls_;
}

void RecordingAnalyticsCenter::record(std::string call) {
    std::lock_guard guard(mutex_);
    calls_.push_back(std::move(call));
}

SharedServices& SharedServices::shared() {
    static SharedServices* instance = [] {
        Factories factories;
        {
            // The lock ends before the constructor runs, because that calls a factory: one that
            // itself called installFactories() would lock this mutex a second time.
            std::lock_guard guard(factoriesMutex());
            pending().sharedMade = true;
            factories = pending().factories;
        }
        return new SharedServices(std::move(factories));
    }();
    return *instance;
}

bool SharedServices::installFactories(Factories factories) {
    std::lock_guard guard(factoriesMutex());
    if (pending().sharedMade) return false;
    pending().factories = std::move(factories);
    return true;
}

// The centre is made from the member, not the parameter, which has been moved from by then; this
// relies on factories_ being declared first.
SharedServices::SharedServices(Factories factories)
    : factories_(std::move(factories)), analyticsService_(factories_.makeAnalyticsCenter()) {}

const std::shared_ptr<RateManaging>& SharedServices::rate() {
    // A manager given through setRate() beforehand keeps the factory from running; after
    // setRate(nullptr) the next read makes a new one.
    if (!rate_) rate_ = factories_.makeRateManager();
    return rate_;
}
