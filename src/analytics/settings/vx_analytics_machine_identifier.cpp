/*
 * Answers one identifier from the shared suite, creating it when no text is stored there. The
 * suite is reached only after the app's send flag and the consent function have both agreed, so a
 * refusal leaves it untouched.
 */
#include "analytics/settings/vx_analytics_machine_identifier.h"

#include <QUuid>
#include <mutex>

#include "analytics/settings/user_defaults_settings.h"

VXAnalyticsMachineIdentifier::VXAnalyticsMachineIdentifier(std::shared_ptr<platform::UserDefaults> sharedDefaults,
                                                           std::shared_ptr<platform::UserDefaults> appDefaults,
                                                           std::function<bool()> isPrivacyPolicyAccepted)
    : sharedDefaults_(std::move(sharedDefaults)),
      appDefaults_(std::move(appDefaults)),
      isPrivacyPolicyAccepted_(std::move(isPrivacyPolicyAccepted)) {}

std::optional<std::string> VXAnalyticsMachineIdentifier::value() const {
    // Static, so one lock serves all instances. It is held while the consent function runs; that
    // function must not call value(), as std::mutex is not recursive.
    static std::mutex processLock;
    std::lock_guard lock(processLock);
    if (!UserDefaultsSettings(appDefaults_).sendAnonymousData() || !isPrivacyPolicyAccepted_ ||
        !isPrivacyPolicyAccepted_())
        return std::nullopt;
    // Under the suite file's lock: another application may be making one at this moment.
    return sharedDefaults_
        ->sharedValueForKey(
            kKey, [](const platform::PlistValue& v) { return v.isString(); },
            [] { return platform::PlistValue(QUuid::createUuid().toString(QUuid::Id128).toLower().toStdString()); })
        .asString();
}
