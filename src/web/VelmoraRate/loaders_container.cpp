/*
 * Each request goes through one locked lookup-or-make step, for a preload and a single request
 * alike.
 */
#include "web/VelmoraRate/loaders_container.h"

void LoadersContainer::preloadLoaders(const std::vector<std::string>& rawValues) {
    for (const std::string& rawValue : rawValues) {
        // Taken per value, so other callers can get in between two makings.
        std::lock_guard lock(syncLock_);
        loaderLocked(rawValue);
    }
}

std::shared_ptr<RateUniversalHTMLLoader> LoadersContainer::loader(const std::string& rawValue) {
    std::lock_guard lock(syncLock_);
    return loaderLocked(rawValue);
}

std::shared_ptr<RateUniversalHTMLLoader> LoadersContainer::loaderLocked(const std::string& rawValue) {
    if (auto it = loaders_.find(rawValue); it != loaders_.end()) return it->second;
    std::shared_ptr<RateUniversalHTMLLoader> made = factory_ ? factory_->makeLoader(rawValue) : nullptr;
    // A null answer is not stored; the next request asks the factory again.
    if (made) loaders_.emplace(rawValue, made);
    return made;
}
