#include "analytics/settings/improvement_program_settings.h"

#include <chrono>

#include "analytics/settings/privacy_policy_consent.h"
#include "analytics/settings/shared_over_standard_defaults.h"
#include "analytics/settings/user_defaults_settings.h"
#include "platform/notification_center.h"

std::shared_ptr<ImprovementProgramSettings> ImprovementProgramSettings::shared() {
    return sharedOverStandardDefaults<ImprovementProgramSettings>(
        [](std::shared_ptr<platform::UserDefaults> d) { return std::make_shared<ImprovementProgramSettings>(std::move(d)); });
}

ImprovementProgramSettings::ImprovementProgramSettings(std::shared_ptr<platform::UserDefaults> userDefaults)
    : userDefaults_(std::move(userDefaults)) {}

bool ImprovementProgramSettings::isParticipating() const { return UserDefaultsSettings(userDefaults_).sendAnonymousData(); }

bool ImprovementProgramSettings::isDataSendingAllowed() const {
    return isParticipating() && isUserAcceptedPrivacyPolicy(*userDefaults_);
}

std::optional<platform::PlistDate> ImprovementProgramSettings::participationStartDate() const {
    auto stored = userDefaults_->objectForKey(kParticipationStartDateKey);
    return stored ? stored->asDate() : std::nullopt;
}

void ImprovementProgramSettings::setParticipating(bool participating) {
    UserDefaultsSettings(userDefaults_).setSendAnonymousData(participating);
    if (!participating) {
        userDefaults_->removeObjectForKey(kParticipationStartDateKey);
    } else if (!participationStartDate()) {
        userDefaults_->setObject(platform::PlistDate::fromTimePoint(std::chrono::system_clock::now()),
                                 kParticipationStartDateKey);
    }
    userDefaults_->synchronize();
    platform::NotificationCenter::defaultCenter().post(didChangeNotificationName());
}

void ImprovementProgramSettings::migrateIfNeeded() {
    if (!isUserAcceptedPrivacyPolicy(*userDefaults_) || !isParticipating() || participationStartDate()) return;
    userDefaults_->setObject(kDistantPast, kParticipationStartDateKey);
    userDefaults_->synchronize();
}
