#include "app/state/shared_services.h"

#include <utility>

namespace {

std::mutex& factoriesMutex() {
    static std::mutex mutex;
    return mutex;
}

struct Pending {
    SharedServices::Factories factories;
    bool sharedMade = false;
};

Pending& pending() {
    static Pending value;
    return value;
}

}  // namespace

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

SharedServices::SharedServices(Factories factories)
    : factories_(std::move(factories)), analyticsService_(factories_.makeAnalyticsCenter()) {}

const std::shared_ptr<RateManaging>& SharedServices::rate() {
    if (!rate_) rate_ = factories_.makeRateManager();
    return rate_;
}
