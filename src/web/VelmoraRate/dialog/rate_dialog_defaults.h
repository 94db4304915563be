#pragma once

// What the older star dialog remembers in the user defaults: when the first scan started, when
// the dialog was last shown, and whether the user has rated this version. A new major or minor
// build version (its first two dot-separated parts) lets the user rate again; a change of the
// third part does not. Values of another type under the keys count as missing.
//
// The scan start calls onScanBegin() before every scan. Thread-safe as the defaults are.

#include <memory>
#include <string>

#include "platform/bundle.h"
#include "platform/plist_value.h"
#include "platform/user_defaults.h"

class RateDialogDefaults {
public:
    static constexpr const char* kFirstScanKey = "RateDialog_FirstScan";
    static constexpr const char* kShowDateKey = "RateDialog_ShowDate";
    static constexpr const char* kIsUsedKey = "RateDialog_IsUsed";
    static constexpr const char* kLastVersionKey = "RateDialog_LastVersion";

    explicit RateDialogDefaults(std::shared_ptr<platform::UserDefaults> defaults = platform::UserDefaults::standard(),
                                platform::Bundle bundle = platform::Bundle::main());

    // Stores now as the first scan's date unless a date is there already.
    void onScanBegin();
    // The first scan's date; now when none is stored.
    platform::PlistDate getFirstScanDate() const;
    void onRateNotificationShowed();
    // The last showing; the start of 1970 when none is stored.
    platform::PlistDate getRateDialogLastShowDate() const;
    void onUserRate();
    bool isUserRate() const;
    // The first two dot-separated parts of "CFBundleVersion" ("5.2.3" -> "5.2"); the whole value
    // when it has one part; "" without one.
    std::string getAppVersion() const;
    // On a version other than the stored one: stores it and forgets the rating and the show date.
    void checkVersionChange();
    bool isCanRate();
    bool isNeedShowRateNotification() const { return false; }

private:
    std::optional<platform::PlistDate> storedDate(const char* key) const;

    std::shared_ptr<platform::UserDefaults> defaults_;
    platform::Bundle bundle_;
};
