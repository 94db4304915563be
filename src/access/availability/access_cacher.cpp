/*
 * Fills a table of answers with live tests at construction and updates it on each activation
 * notification. refreshCache() tests unlocked, locks for each comparison and store, and speaks to
 * the listener after unlocking. hasCachedAccess() reads the same table.
 */
#include "access/availability/access_cacher.h"

AccessCacher::AccessCacher() : AccessCacher(&AccessType::hasLiveAccess, platform::NotificationCenter::defaultCenter()) {}

AccessCacher::AccessCacher(LiveTest liveTest, platform::NotificationCenter& center) : liveTest_(std::move(liveTest)) {
    // The table is filled before the observer is registered, so the first activation has old
    // values to compare with.
    for (AccessType type : AccessType::allCases()) cachedAccess_[type] = liveTest_(type);
    activation_ = center.addObserver(kApplicationActivatedNotification, nullptr,
                                     [this](const platform::Notification&) { refreshCache(); });
}

std::shared_ptr<AccessCacherListener> AccessCacher::listener() const {
    std::lock_guard guard(mutex_);
    return listener_.lock();
}

void AccessCacher::setListener(std::weak_ptr<AccessCacherListener> listener) {
    std::lock_guard guard(mutex_);
    listener_ = std::move(listener);
}

void AccessCacher::refreshCache() {
    for (AccessType type : AccessType::allCases()) {
        const bool value = liveTest_(type);
        {
            std::lock_guard guard(mutex_);
            auto [it, inserted] = cachedAccess_.try_emplace(type, value);
            if (!inserted) {
                // An unchanged type ends here, while a newly inserted one goes on and is reported
                // although it had no old value.
                if (it->second == value) continue;
                it->second = value;
            }
        }
        // listener() takes mutex_ again, and it is not recursive, so the guard above must already
        // be gone.
        if (std::shared_ptr<AccessCacherListener> told = listener()) told->accessDidChange(type);
    }
}

bool AccessCacher::hasCachedAccess(AccessType type) const {
    if (std::optional<bool> cached = cachedValue(type)) return *cached;
    return liveTest_(type);
}

std::optional<bool> AccessCacher::cachedValue(AccessType type) const {
    std::lock_guard guard(mutex_);
    auto it = cachedAccess_.find(type);
    if (it == cachedAccess_.end()) return std::nullopt;
    return it->second;
}

void AccessCacher::forgetForTesting(AccessType type) {
    std::lock_guard guard(mutex_);
    cachedAccess_.erase(type);
}
