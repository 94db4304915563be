/*
 * Keeps the rating dialog's dates, rated flag and last seen version in the user defaults. Each
 * setter stores and synchronizes at once, and the getters read the defaults afresh, so no copy is
 * held here. The flag and the show date hold for one version, and isCanRate() drops outdated ones
 * before it answers.
 */
#include "web/VelmoraRate/dialog/rate_dialog_defaults.h"

#include <chrono>

namespace {

platform::PlistDate now() { return platform::PlistDate::fromTimePoint(std::chrono::system_clock::now()); }

}  // namespace

RateDialogDefaults::RateDialogDefaults(std::shared_ptr<platform::UserDefaults> defaults, platform::Bundle bundle)
    : defaults_(std::move(defaults)), bundle_(std::move(bundle)) {}

std::optional<platform::PlistDate> RateDialogDefaults::storedDate(const char* key) const {
    auto value = defaults_->objectForKey(key);
    return value ? value->asDate() : std::nullopt;
}

void RateDialogDefaults::onScanBegin() {
    // Scans after the first leave the date alone.
    if (storedDate(kFirstScanKey)) return;
    defaults_->setObject(platform::PlistValue(now()), kFirstScanKey);
    defaults_->synchronize();
}

platform::PlistDate RateDialogDefaults::getFirstScanDate() const { return storedDate(kFirstScanKey).value_or(now()); }

void RateDialogDefaults::onRateNotificationShowed() {
    defaults_->setObject(platform::PlistValue(now()), kShowDateKey);
    defaults_->synchronize();
}

platform::PlistDate RateDialogDefaults::getRateDialogLastShowDate() const {
    return storedDate(kShowDateKey).value_or(platform::PlistDate::fromUnixTime(0));
}

void RateDialogDefaults::onUserRate() {
    defaults_->setBool(true, kIsUsedKey);
    defaults_->synchronize();
}

bool RateDialogDefaults::isUserRate() const { return defaults_->boolForKey(kIsUsedKey); }

std::string RateDialogDefaults::getAppVersion() const {
    const auto build = bundle_.stringForInfoKey("CFBundleVersion");
    if (!build) return "";
    const std::size_t firstDot = build->find('.');
    if (firstDot == std::string::npos) return *build;
    // In "5.2.3" the second dot is at index 3, giving "5.2"; in "5.2" there is none, and substr()
    // keeps the whole text.
    return build->substr(0, build->find('.', firstDot + 1));
}

void RateDialogDefaults::checkVersionChange() {
    const std::string version = getAppVersion();
    if (defaults_->stringForKey(kLastVersionKey) == version) return;
    defaults_->setObject(platform::PlistValue(version), kLastVersionKey);
    // The first scan date stays, as it does not depend on the version.
    defaults_->removeObjectForKey(kIsUsedKey);
    defaults_->removeObjectForKey(kShowDateKey);
    defaults_->synchronize();
}

bool RateDialogDefaults::isCanRate() {
    // Must come first, since it may clear the flag read next; asking can therefore write to the
    // defaults.
    checkVersionChange();
    return !isUserRate();
}
