/*
 * Turns the stored light/dark choice into a forced mode of the appearance service and reports back
 * when the resulting look flips. The manager writes to the service, while the observer listens to
 * that same service, so a choice made through setMode() reaches the listeners without the two
 * classes knowing each other. The manager must be given its store before a choice can be read or
 * kept.
 */
#include "app/state/app_appearance.h"

#include "VXCocoaPackage/views/appearance_extension.h"
#include "foundation/app_settings.h"
#include "foundation/appearance.h"

// Gives the look in effect, not the choice, so the answer is never automatic.
AppAppearanceType currentAppAppearanceType() {
    return appEffectiveAppearance() == Appearance::dark ? AppAppearanceType::dark : AppAppearanceType::light;
}

AppAppearanceManager& AppAppearanceManager::shared() {
    static AppAppearanceManager manager(platform::AppearanceService::shared(),
                                        platform::DistributedNotificationCenter::defaultCenter());
    return manager;
}

AppAppearanceManager::AppAppearanceManager(platform::AppearanceService& service,
                                           platform::DistributedNotificationCenter& center)
    : service_(service), center_(center) {}

void AppAppearanceManager::prepareBeforeAppWindowAppearsWithUserDefaults(
    std::shared_ptr<platform::UserDefaults> userDefaults) {
    // The store has to be in place first, because mode() reads from it.
    userDefaults_ = std::move(userDefaults);
    apply(mode());
}

AppAppearanceType AppAppearanceManager::mode() const {
    if (!userDefaults_) return AppAppearanceType::dark;
    // 0 gives automatic and 1 light; 2, 7 and -1 all fall through to dark.
    const std::int64_t raw = AppSettings(userDefaults_).appAppearanceTypeValue();
    if (raw == 0) return AppAppearanceType::automatic;
    if (raw == 1) return AppAppearanceType::light;
    return AppAppearanceType::dark;
}

void AppAppearanceManager::setMode(AppAppearanceType mode) {
    // Storing and applying come before the post, so the new mode is already in force here when the
    // others are told. Choosing the same mode again still posts.
    if (userDefaults_) AppSettings(userDefaults_).setAppAppearanceTypeValue(static_cast<std::int64_t>(mode));
    apply(mode);
    center_.post(kAppearanceChangedNotificationName);
}

void AppAppearanceManager::apply(AppAppearanceType mode) {
    switch (mode) {
        case AppAppearanceType::automatic: service_.setForcedMode(platform::AppearanceMode::system); break;
        case AppAppearanceType::light: service_.setForcedMode(platform::AppearanceMode::light); break;
        case AppAppearanceType::dark: service_.setForcedMode(platform::AppearanceMode::dark); break;
    }
}

OWAppearanceObserver& OWAppearanceObserver::shared() {
    static OWAppearanceObserver observer(platform::AppearanceService::shared());
    return observer;
}

// The look at construction is the baseline; listeners hear only of departures from it.
OWAppearanceObserver::OWAppearanceObserver(platform::AppearanceService& service)
    : service_(service), wasDark_(service.isDark()) {
    QObject::connect(&service_, &platform::AppearanceService::appearanceChanged, &observation_,
                     [this] { serviceChanged(); });
}

void OWAppearanceObserver::serviceChanged() {
    // The service also reports new palette colours of the same look.
    const bool dark = service_.isDark();
    if (dark == wasDark_) return;
    // Updated before the listeners run, so a listener that causes another change is compared with
    // the new look.
    wasDark_ = dark;
    listeners_.forEach([this](OWAppearanceObserverListener& listener) { listener.onAppearanceChanged(*this); });
}

void performWithEffectiveAppearance(const std::function<void()>& closure) { objcWithAppAppearance(closure); }

void withAppAppearanceObjc(const std::function<void()>& block) { objcWithAppAppearance(block); }
