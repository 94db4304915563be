/*
 * Records one launch per run in the user defaults, announces it to analytics, and derives session,
 * engagement and day values from the stored times. Every launch report ends in announceLocked(),
 * where a flag guarded by the launch mutex lets only the first one through. The defaults are read
 * afresh for each answer, so values asked for before the launch is recorded fall back to the
 * current time or to 0. Engagement time has a lock of its own and does not wait for launch
 * reports.
 */
#include "analytics/center/analytics_sessions_manager.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <cmath>

#include "analytics/center/vx_analytics_manager.h"
#include "analytics/events/vx_analytics_data_source.h"
#include "analytics/queue/vx_analytics_event_queue.h"
#include "analytics/settings/user_defaults_settings.h"
#include "platform/dispatch.h"

namespace {

constexpr double kSecondsPerDay = 86400;

// Without a Qt application the list is empty, and the start then does not count as a login item.
std::vector<std::string> qtArguments() {
    std::vector<std::string> arguments;
    if (!QCoreApplication::instance()) return arguments;
    for (const QString& argument : QCoreApplication::arguments()) arguments.push_back(argument.toStdString());
    return arguments;
}

// In the local time zone, with digits that no locale changes.
std::string dateText(double secondsSince1970) {
    // Rounding down matters for times before 1970, where the cast alone would go toward zero:
    // -0.0005 s becomes -1 ms, not 0.
    const QDateTime date = QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(std::floor(secondsSince1970 * 1000)));
    return QLocale::c().toString(date, QStringLiteral("yyyy-MM-dd")).toStdString();
}

}  // namespace

std::shared_ptr<AnalyticsSessionsManager> AnalyticsSessionsManager::make(std::weak_ptr<VXAnalyticsDataSource> dataSource,
                                                                          std::weak_ptr<VXAnalyticsManager> manager,
                                                                          Environment environment) {
    // The constructor is private, so std::make_shared could not call it. Shared ownership is
    // required, because the delayed work uses weak_from_this() and shared_from_this().
    return std::shared_ptr<AnalyticsSessionsManager>(
        new AnalyticsSessionsManager(std::move(dataSource), std::move(manager), std::move(environment)));
}

// The first-launch answer is taken here and kept, because recordLaunch() stores a count and would
// make a later look say no.
AnalyticsSessionsManager::AnalyticsSessionsManager(std::weak_ptr<VXAnalyticsDataSource> dataSource,
                                                   std::weak_ptr<VXAnalyticsManager> manager, Environment environment)
    : dataSource_(std::move(dataSource)),
      manager_(std::move(manager)),
      environment_(std::move(environment)),
      isFirstLaunch_(!UserDefaultsSettings().hasNumberOfLaunches()) {
    // Calling an empty std::function throws, so both gaps are filled once here and the callers
    // need no test.
    if (!environment_.now) environment_.now = VXAnalyticsEventQueue::systemClock;
    if (!environment_.arguments) environment_.arguments = qtArguments;
}

bool AnalyticsSessionsManager::notifiedOnLaunch() const {
    std::lock_guard lock(launchMutex_);
    return notifiedOnLaunch_;
}

void AnalyticsSessionsManager::onApplicationLaunched(const platform::Notification* notification, int service) {
    // Only a shortcut: the lock is released again on return, so recordLaunch() repeats the test
    // under its own lock.
    if (notifiedOnLaunch()) return;
    if (notification && notification->userInfo.count(kLaunchUserNotificationKey)) {
        recordLaunch(LaunchOption::notify, service);
        return;
    }
    if (isLaunchedAsLoginItem()) {
        recordLaunch(LaunchOption::login, service);
        return;
    }
    // The fallback holds a weak pointer and is dropped if the manager goes first. When it does
    // run, the event is sent a second delay later, about 2 s after this call.
    platform::DispatchQueue::main().asyncAfter(
        platform::Seconds(kLaunchEventDelay), [weak = weak_from_this(), service] {
            if (auto self = weak.lock()) self->recordLaunch(LaunchOption::open, service);
        });
}

bool AnalyticsSessionsManager::isLaunchedAsLoginItem() const {
    const std::vector<std::string> arguments = environment_.arguments();
    return std::find(arguments.begin(), arguments.end(), kLoginItemArgument) != arguments.end();
}

void AnalyticsSessionsManager::recordLaunch(LaunchOption option, int service) {
    // The mutex is not recursive, so with it held this method must call announceLocked() and not
    // announceLaunch().
    std::lock_guard lock(launchMutex_);
    if (notifiedOnLaunch_) return;
    UserDefaultsSettings settings;
    // The old current time has to be moved before the next line overwrites it. On a first run
    // there is none, and the previous time stays unset.
    if (const auto current = settings.currentLaunchTime()) settings.setPreviousLaunchTime(*current);
    settings.setCurrentLaunchTime(now());
    settings.firstLaunchTime();
    settings.setNumberOfLaunches(settings.numberOfLaunches() + 1);
    announceLocked(option, service);
}

void AnalyticsSessionsManager::announceLaunch(LaunchOption option, int service) {
    std::lock_guard lock(launchMutex_);
    announceLocked(option, service);
}

// The caller must hold launchMutex_. The option reaches the data source before the event is
// scheduled, and the block's shared pointer keeps this object alive until the event is due.
void AnalyticsSessionsManager::announceLocked(LaunchOption option, int service) {
    if (notifiedOnLaunch_) return;
    if (auto dataSource = dataSource_.lock()) dataSource->setLaunchOption(option);
    notifiedOnLaunch_ = true;
    platform::DispatchQueue::main().asyncAfter(platform::Seconds(kLaunchEventDelay),
                                               [self = shared_from_this(), option, service] {
                                                   // The analytics manager is looked up only now; if it
                                                   // is gone, the event is dropped although the launch
                                                   // stays recorded.
                                                   if (auto manager = self->manager_.lock())
                                                       manager->notifyOfEventWithEventData(
                                                           VXAnalyticsManager::appLaunchEvent(option), service);
                                               });
}

std::int64_t AnalyticsSessionsManager::numberOfLaunches() const { return UserDefaultsSettings().numberOfLaunches(); }

std::int64_t AnalyticsSessionsManager::sessionID() const {
    // Until a launch time is stored, the ID is the present second and so changes from call to
    // call.
    return static_cast<std::int64_t>(UserDefaultsSettings().currentLaunchTime().value_or(now()));
}

std::int64_t AnalyticsSessionsManager::engagementTimeMsec() {
    std::lock_guard lock(engagementLock_);
    const double t = now();
    // The first call counts from the launch, later ones from the call before. With the launch at
    // 100 s, a call at 102.5 s gives 2500, and a second call at the same time gives 0, raised to 1
    // below.
    const double reference = lastEventTimestamp_ ? *lastEventTimestamp_ : UserDefaultsSettings().currentLaunchTime().value_or(t);
    lastEventTimestamp_ = t;
    const auto msec = static_cast<std::int64_t>((t - reference) * 1000);
    // A clock set back makes the difference negative, which also becomes 1; the reference has
    // moved to the earlier time by then.
    return std::max<std::int64_t>(msec, 1);
}

std::optional<double> AnalyticsSessionsManager::lastEventTimestamp() const {
    std::lock_guard lock(engagementLock_);
    return lastEventTimestamp_;
}

std::int64_t AnalyticsSessionsManager::daysSinceFirstLaunch() const {
    const double first = UserDefaultsSettings().firstLaunchTime();
    // Counts full 24-hour spans, not calendar days, and starts at 1: half a day after the first
    // launch gives 1, a day and a half gives 2.
    return static_cast<std::int64_t>((now() - first) / kSecondsPerDay) + 1;
}

std::int64_t AnalyticsSessionsManager::daysSincePreviousLaunch() const {
    const auto previous = UserDefaultsSettings().previousLaunchTime();
    if (!previous) return 0;
    // No 1 is added here, so 0 stands both for less than a day and for no previous launch.
    return static_cast<std::int64_t>((now() - *previous) / kSecondsPerDay);
}

std::string AnalyticsSessionsManager::firstLaunchDateText() const { return dateText(UserDefaultsSettings().firstLaunchTime()); }

std::string AnalyticsSessionsManager::currentLaunchDateText() const {
    return dateText(UserDefaultsSettings().currentLaunchTime().value_or(now()));
}
