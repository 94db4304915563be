#pragma once

// AccessCacher: the last known access of each AccessType, refreshed whenever the application
// becomes active (the default centre's "applicationActivated"), so that a question costs a
// lock and a lookup instead of a live test.
//
// - A refresh tests each type live outside the lock, then compares and stores under one lock:
//   two refreshes at once never both report one change. The listener hears each change, on the
//   refreshing thread, outside the lock.
// - A type missing from the cache is answered by a live test that is not stored.
// - The listener is held weakly. Any thread.

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>

#include "access/availability/access_type.h"
#include "platform/notification_center.h"

class AccessCacherListener {
public:
    virtual ~AccessCacherListener() = default;
    virtual void accessDidChange(AccessType type) = 0;
};

class AccessCacher {
public:
    static constexpr const char* kApplicationActivatedNotification = "applicationActivated";
    using LiveTest = std::function<bool(AccessType)>;

    AccessCacher();
    // Tests give their own live test and centre.
    AccessCacher(LiveTest liveTest, platform::NotificationCenter& center);
    AccessCacher(const AccessCacher&) = delete;
    AccessCacher& operator=(const AccessCacher&) = delete;

    std::shared_ptr<AccessCacherListener> listener() const;
    void setListener(std::weak_ptr<AccessCacherListener> listener);

    void refreshCache();
    bool hasCachedAccess(AccessType type) const;

    // What the cache holds, and dropping one entry (tests).
    std::optional<bool> cachedValue(AccessType type) const;
    void forgetForTesting(AccessType type);

private:
    LiveTest liveTest_;
    mutable std::mutex mutex_;  // guards cachedAccess_ and listener_
    std::weak_ptr<AccessCacherListener> listener_;
    std::unordered_map<AccessType, bool> cachedAccess_;
    platform::ObserverToken activation_;
};
