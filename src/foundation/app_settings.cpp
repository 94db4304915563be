/*
 * Maps each setting to one key of the given user defaults and keeps no copies, so a change made
 * directly in those defaults shows at the next read. Setters share one path that writes and then
 * flushes.
 */
#include "foundation/app_settings.h"

#include "foundation/plist_storage.h"

AppSettings::AppSettings(std::shared_ptr<platform::UserDefaults> defaults) : defaults_(std::move(defaults)) {}

std::int64_t AppSettings::hrLogsListSortType() const { return defaults_->integerForKey(kHRLogsListSortTypeKey); }

void AppSettings::setHrLogsListSortType(std::int64_t value) { store(platform::PlistValue(value), kHRLogsListSortTypeKey); }

bool AppSettings::isNeedToAttachProfileReport() const { return trueUnlessStored(kIsNeedToAttachProfileReportKey); }

void AppSettings::setIsNeedToAttachProfileReport(bool value) {
    store(platform::PlistValue(value), kIsNeedToAttachProfileReportKey);
}

bool AppSettings::isNeedShowMusicConfirmRemoveDialog() const {
    return trueUnlessStored(kIsNeedShowMusicConfirmRemoveDialogKey);
}

void AppSettings::setIsNeedShowMusicConfirmRemoveDialog(bool value) {
    store(platform::PlistValue(value), kIsNeedShowMusicConfirmRemoveDialogKey);
}

std::int64_t AppSettings::appAppearanceTypeValue() const {
    std::optional<platform::PlistValue> stored = defaults_->objectForKey(kAppAppearanceTypeValueKey);
    // The exact cast separates a stored number 0, which is returned, from the text "0", which
    // falls back to 2.
    std::optional<std::int64_t> value = stored ? exactPlistCast<std::int64_t>(*stored) : std::nullopt;
    return value.value_or(2);
}

void AppSettings::setAppAppearanceTypeValue(std::int64_t value) {
    store(platform::PlistValue(value), kAppAppearanceTypeValueKey);
}

bool AppSettings::trueUnlessStored(const char* key) const {
    // The presence test supplies the default; once something is stored, even a false, boolForKey
    // decides.
    return !defaults_->objectForKey(key) || defaults_->boolForKey(key);
}

void AppSettings::store(const platform::PlistValue& value, const char* key) {
    defaults_->setObject(value, key);
    // Must follow setObject, or the flush would miss this value.
    defaults_->synchronize();
}
