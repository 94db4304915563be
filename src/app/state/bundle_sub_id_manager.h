#pragma once

// The distribution a build came from: a short text the bundle's Info.plist may carry under
// "VXBundleSubID". It is remembered in the user defaults, so that an update to a build without
// it keeps the value. Read once per run, on the first use of any operation, safely from any
// thread; setSubId changes only this run's value and must not race with readers.

#include <optional>
#include <string>

class BundleSubIDManager {
public:
    BundleSubIDManager() = delete;

    static constexpr const char* kKey = "VXBundleSubID";

    static std::optional<std::string> subId();
    // None clears it; the user defaults keep what they hold.
    static void setSubId(const std::optional<std::string>& subId);
    static std::optional<std::string> subIdForNewsUsage() { return subId(); }
    static std::optional<std::string> subIdForUserDisplay() { return subIdForNewsUsage(); }

    // The next use reads the bundle and the defaults again. Tests only, with no other thread using it.
    static void resetForTesting();
};
