#pragma once

// The shell's typed settings in the user defaults (the standard ones unless given). Reads give
// the default for an absent key; every write is synchronized at once, so a choice outlives a
// crash. Safe from any thread, as the user defaults are.

#include <cstdint>
#include <memory>

#include "platform/user_defaults.h"

class AppSettings {
public:
    static constexpr const char* kHRLogsListSortTypeKey = "HRLogsListSortType";
    static constexpr const char* kIsNeedToAttachProfileReportKey = "isNeedToAttachProfileReport";
    // Not the property's name: this is what is stored.
    static constexpr const char* kIsNeedShowMusicConfirmRemoveDialogKey = "isShowMusicConfirmRemoveDialog";
    static constexpr const char* kAppAppearanceTypeValueKey = "AppAppearanceTypeValueKey";

    explicit AppSettings(std::shared_ptr<platform::UserDefaults> defaults = platform::UserDefaults::standard());

    // 0 when absent.
    std::int64_t hrLogsListSortType() const;
    void setHrLogsListSortType(std::int64_t value);
    // True only while the key holds nothing; any stored object reads as the defaults' boolean.
    bool isNeedToAttachProfileReport() const;
    void setIsNeedToAttachProfileReport(bool value);
    bool isNeedShowMusicConfirmRemoveDialog() const;
    void setIsNeedShowMusicConfirmRemoveDialog(bool value);

    static const char* appAppearanceTypeValueKey() { return kAppAppearanceTypeValueKey; }
    // The raw appearance mode; 2 (dark) when absent or not a number.
    std::int64_t appAppearanceTypeValue() const;
    void setAppAppearanceTypeValue(std::int64_t value);

private:
    bool trueUnlessStored(const char* key) const;
    void store(const platform::PlistValue& value, const char* key);

    std::shared_ptr<platform::UserDefaults> defaults_;
};
