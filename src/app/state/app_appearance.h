#pragma once

// The user's light/dark choice and the listeners of the look in effect.
//
// - AppAppearanceManager keeps the choice in the user defaults once the program entry has
//   prepared it, applies it through the appearance service (auto: the desktop's), and tells the
//   other applications of the session of each choice with the distributed notification
//   "AppearanceChangedNotificationName".
// - OWAppearanceObserver tells its weakly held listeners whenever the effective appearance
//   changes, from the user's choice or the desktop's switch; a change of the service that leaves
//   light or dark as it was tells nobody.
// - Main thread only.

#include <QObject>

#include <cstdint>
#include <functional>
#include <memory>

#include "foundation/weak_delegates.h"
#include "platform/appearance_service.h"
#include "platform/distributed_notification_center.h"
#include "platform/user_defaults.h"

enum class AppAppearanceType : std::int64_t { automatic = 0, light = 1, dark = 2 };

// 2 (dark) when the program looks dark now, else 1.
AppAppearanceType currentAppAppearanceType();

class AppAppearanceManager {
public:
    static constexpr const char* kAppearanceChangedNotificationName = "AppearanceChangedNotificationName";

    // Over the shared appearance service and the session's notification centre.
    static AppAppearanceManager& shared();
    AppAppearanceManager(platform::AppearanceService& service, platform::DistributedNotificationCenter& center);

    // Keeps the store and applies the mode it holds.
    void prepareBeforeAppWindowAppearsWithUserDefaults(std::shared_ptr<platform::UserDefaults> userDefaults);
    const std::shared_ptr<platform::UserDefaults>& userDefaults() const { return userDefaults_; }

    // Dark without a store; else the stored mode, where a value out of range counts as dark.
    AppAppearanceType mode() const;
    // Stores (when a store is kept), applies and tells the other applications.
    void setMode(AppAppearanceType mode);
    void setDarkMode() { setMode(AppAppearanceType::dark); }
    void apply(AppAppearanceType mode);

private:
    platform::AppearanceService& service_;
    platform::DistributedNotificationCenter& center_;
    std::shared_ptr<platform::UserDefaults> userDefaults_;
};

class OWAppearanceObserver;

class OWAppearanceObserverListener {
public:
    virtual ~OWAppearanceObserverListener() = default;
    virtual void onAppearanceChanged(OWAppearanceObserver& observer) = 0;
};

class OWAppearanceObserver {
public:
    // Over the shared appearance service; observes from its first use on.
    static OWAppearanceObserver& shared();
    explicit OWAppearanceObserver(platform::AppearanceService& service);

    void addListener(const std::weak_ptr<OWAppearanceObserverListener>& listener) { listeners_.add(listener); }
    void removeListener(const OWAppearanceObserverListener* listener) { listeners_.remove(listener); }

private:
    void serviceChanged();

    platform::AppearanceService& service_;
    bool wasDark_;
    WeakDelegates<OWAppearanceObserverListener> listeners_;
    // The connection goes with the observer.
    QObject observation_;
};

// Runs the work under the program's effective appearance, then restores the drawing appearance
// that was current (an empty block runs nothing).
void performWithEffectiveAppearance(const std::function<void()>& closure);
void withAppAppearanceObjc(const std::function<void()>& block);
