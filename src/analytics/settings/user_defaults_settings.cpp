/*
 * Maps each analytics setting to a key of one user-defaults object and keeps no copy, so every
 * read goes back to that object. Optional launch times pass through numberIfStored(), which tells
 * an absent key from a stored zero. The getters for the first launch time and the client id create
 * what they miss, so these const calls can write.
 */
#include "analytics/settings/user_defaults_settings.h"

#include <QUuid>
#include <chrono>

#include "platform/notification_center.h"

namespace {

constexpr const char* kNumberOfLaunchesKey = "a_numberOfLaunches";
constexpr const char* kFirstLaunchTimeKey = "a_firstLaunchTimeStamp";
constexpr const char* kCurrentLaunchTimeKey = "a_currentLaunchTimeStampKey";
constexpr const char* kPreviousLaunchTimeKey = "a_previousLaunchTimeStampKey";
constexpr const char* kUserIDKey = "a:user_id";

double secondsSince1970() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

UserDefaultsSettings::UserDefaultsSettings(std::shared_ptr<platform::UserDefaults> defaults)
    : defaults_(std::move(defaults)) {}

std::int64_t UserDefaultsSettings::numberOfLaunches() const { return defaults_->integerForKey(kNumberOfLaunchesKey); }

bool UserDefaultsSettings::hasNumberOfLaunches() const { return defaults_->objectForKey(kNumberOfLaunchesKey).has_value(); }

void UserDefaultsSettings::setNumberOfLaunches(std::int64_t value) { defaults_->setInteger(value, kNumberOfLaunchesKey); }

bool UserDefaultsSettings::sendAnonymousData() const {
    // Presence is tested first because boolForKey() alone reads an absent key as false, while here
    // absence has to mean true.
    const std::string key = sendAnonymousDataKey();
    return !defaults_->objectForKey(key) || defaults_->boolForKey(key);
}

void UserDefaultsSettings::setSendAnonymousData(bool value) {
    // Read before the write, because only a change from on to off drops the id. An absent flag
    // counts as on, so a first call with false removes it too.
    const bool was = sendAnonymousData();
    defaults_->setBool(value, sendAnonymousDataKey());
    if (was && !value) defaults_->removeObjectForKey(kUserIDKey);
    platform::NotificationCenter::defaultCenter().post(kSendAnonymousDataChangedNotification);
}

std::optional<double> UserDefaultsSettings::numberIfStored(const std::string& key) const {
    // Only presence decides between none and a number: a stored text such as "yesterday" is
    // present and comes back as 0.0.
    if (!defaults_->objectForKey(key)) return std::nullopt;
    return defaults_->doubleForKey(key);
}

std::optional<double> UserDefaultsSettings::currentLaunchTime() const { return numberIfStored(kCurrentLaunchTimeKey); }

std::optional<double> UserDefaultsSettings::previousLaunchTime() const { return numberIfStored(kPreviousLaunchTimeKey); }

void UserDefaultsSettings::setCurrentLaunchTime(double value) { defaults_->setDouble(value, kCurrentLaunchTimeKey); }

void UserDefaultsSettings::setPreviousLaunchTime(double value) { defaults_->setDouble(value, kPreviousLaunchTimeKey); }

double UserDefaultsSettings::firstLaunchTime() const {
    if (auto stored = numberIfStored(kFirstLaunchTimeKey)) return *stored;
    const double now = secondsSince1970();
    defaults_->setDouble(now, kFirstLaunchTimeKey);
    return now;
}

std::string UserDefaultsSettings::analyticsUserID() const {
    if (auto stored = defaults_->stringForKey(kUserIDKey)) return *stored;
    std::string id = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper().toStdString();
    defaults_->setObject(platform::PlistValue(id), kUserIDKey);
    return id;
}

void UserDefaultsSettings::migrateToNewAnalyticsUD() {
    UserDefaultsSettings settings;
    platform::UserDefaults& d = *settings.defaults_;
    auto moveNumber = [&](const char* oldKey, const char* newKey) {
        if (!d.objectForKey(oldKey)) return;
        // Written as a double whatever was stored, so an integer 1600000200 arrives as
        // 1600000200.0. The old key goes only after the new one is set.
        d.setDouble(d.doubleForKey(oldKey), newKey);
        d.removeObjectForKey(oldKey);
    };

    d.removeObjectForKey("ga:user_id");
    if (d.objectForKey("ga_numberOfLaunches")) {
        settings.setNumberOfLaunches(d.integerForKey("ga_numberOfLaunches"));
        d.removeObjectForKey("ga_numberOfLaunches");
    }
    moveNumber("ga_firstLaunchTimeStamp", kFirstLaunchTimeKey);
    moveNumber("ga_currentLaunchTimeStampKey", kCurrentLaunchTimeKey);
    moveNumber("ga_previousLaunchTimeStampKey", kPreviousLaunchTimeKey);
    if (d.objectForKey("ga_sendAnonymousData")) {
        // Using the setter posts the notification and, with the new flag absent and so on, lets an
        // old false remove "a:user_id".
        settings.setSendAnonymousData(d.boolForKey("ga_sendAnonymousData"));
        d.removeObjectForKey("ga_sendAnonymousData");
    }
    d.synchronize();
}
