/*
 * Reads text values from a bundle's Info.plist, derives a plain name and a numeric major version
 * from them, and compares versions with the running system's. An absent key travels on as an
 * absent result, so the parsing helpers see only text that exists. The system side is one instance
 * whose constructor stores the version first and then asks its own comparison for the six
 * thresholds.
 */
#include "foundation/app_info.h"

#include <limits>

#include "platform/system_version.h"

std::optional<std::string> BundleExtension::appName(const platform::Bundle& bundle) {
    return bundle.stringForInfoKey("CFBundleName");
}

std::optional<std::string> BundleExtension::appVersion(const platform::Bundle& bundle) {
    return bundle.stringForInfoKey("CFBundleShortVersionString");
}

std::optional<std::string> BundleExtension::appBuildVersion(const platform::Bundle& bundle) {
    return bundle.stringForInfoKey("CFBundleVersion");
}

std::optional<std::string> BundleExtension::teamIdentifierPrefix(const platform::Bundle& bundle) {
    return bundle.stringForInfoKey("TeamIdentifierPrefix");
}

std::optional<std::int64_t> BundleExtension::appMajorVersion(const platform::Bundle& bundle) {
    auto version = appVersion(bundle);
    if (!version) return std::nullopt;
    return majorVersion(*version);
}

std::optional<std::string> BundleExtension::appNameWithRemovedProSuffix(const platform::Bundle& bundle) {
    auto name = appName(bundle);
    if (!name) return std::nullopt;
    return removingProSuffix(*name);
}

std::string BundleExtension::removingProSuffix(const std::string& name) {
    for (std::string_view suffix : {" PRO", " Pro", " pro"}) {
        // The strict size test keeps a name that is nothing but a suffix from becoming empty. Only
        // one suffix is cut: "Disk Pro PRO" becomes "Disk Pro".
        if (name.size() > suffix.size() && std::string_view(name).substr(name.size() - suffix.size()) == suffix) {
            return name.substr(0, name.size() - suffix.size());
        }
    }
    return name;
}

std::optional<std::int64_t> BundleExtension::majorVersion(std::string_view version) {
    // Without a dot, find gives npos and substr takes the whole text, so "12" parses as 12.
    std::string_view part = version.substr(0, version.find('.'));
    bool negative = false;
    if (!part.empty() && (part.front() == '+' || part.front() == '-')) {
        negative = part.front() == '-';
        part.remove_prefix(1);
    }
    if (part.empty()) return std::nullopt;
    // Accumulated as a negative number, whose range reaches INT64_MIN.
    std::int64_t value = 0;
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    for (char c : part) {
        if (c < '0' || c > '9') return std::nullopt;
        const int digit = c - '0';
        // Checks before multiplying, since signed overflow is undefined. Division truncates toward
        // zero, which rounds this negative bound up: with value -922337203685477580, digit 8
        // passes and lands exactly on INT64_MIN, while digit 9 is refused.
        if (value < (kMin + digit) / 10) return std::nullopt;
        value = value * 10 - digit;
    }
    if (negative) return value;
    // 9223372036854775808 without a minus sign has no positive 64-bit form, and negating INT64_MIN
    // would overflow.
    if (value == kMin) return std::nullopt;
    return -value;
}

const MacOSVersion& MacOSVersion::GetInstance() {
    static const MacOSVersion instance(platform::SystemVersion::productVersion());
    return instance;
}

// The version must be stored before the body runs, because each call reads it. With an absent
// version all six answers become true.
MacOSVersion::MacOSVersion(std::optional<std::string> version) : m_sMacOSVersion(std::move(version)) {
    m_bIs_10_9_orHigher = isMacOSHasVersion("10.9", false, true);
    m_bIs_10_10_orHigher = isMacOSHasVersion("10.10", false, true);
    m_bIs_10_11_orHigher = isMacOSHasVersion("10.11", false, true);
    m_bIs_10_12_orHigher = isMacOSHasVersion("10.12", false, true);
    m_bIs_10_13_orHigher = isMacOSHasVersion("10.13", false, true);
    m_bIs_10_14_orHigher = isMacOSHasVersion("10.14", false, true);
}

bool MacOSVersion::isMacOSHasVersion(const std::optional<std::string>& version, bool orLower, bool orHigher) const {
    if (!m_sMacOSVersion || !version || (orLower && orHigher)) return true;
    // The asked version comes first, so a negative order means the system is newer: "10.9" asked
    // on 10.13 satisfies orHigher.
    const int order = platform::SystemVersion::compare(*version, *m_sMacOSVersion);
    if (orHigher) return order <= 0;
    if (orLower) return order >= 0;
    return order == 0;
}
