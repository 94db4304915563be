#pragma once

// Small read-only facts about the running application (from its bundle's Info.plist, read at
// each call) and the running system (the emulated macOS version of platform::SystemVersion).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/bundle.h"

// Operations on a bundle, normally the main one. Each key is read as text; a value of another
// type counts as absent.
class BundleExtension {
public:
    static std::optional<std::string> appName(const platform::Bundle& bundle = platform::Bundle::main());
    static std::optional<std::string> appVersion(const platform::Bundle& bundle = platform::Bundle::main());
    static std::optional<std::string> appBuildVersion(const platform::Bundle& bundle = platform::Bundle::main());
    static std::optional<std::string> teamIdentifierPrefix(const platform::Bundle& bundle = platform::Bundle::main());
    // The part of appVersion before the first "." as a decimal integer ("3.1.2" -> 3); absent
    // when that part is empty, is not an optionally signed run of digits, or leaves 64 bits.
    static std::optional<std::int64_t> appMajorVersion(const platform::Bundle& bundle = platform::Bundle::main());
    static std::optional<std::string> appNameWithRemovedProSuffix(
        const platform::Bundle& bundle = platform::Bundle::main());

    // The name without its edition suffix: the first of " PRO", " Pro", " pro" that ends the
    // name (case-sensitive) and is shorter than it is cut off; otherwise the name unchanged.
    static std::string removingProSuffix(const std::string& name);
    // The major-version rule of appMajorVersion on a version text.
    static std::optional<std::int64_t> majorVersion(std::string_view version);
};

class MainBundleExtensionObj {
public:
    static std::optional<std::string> appNameWithRemovedProSuffix() {
        return BundleExtension::appNameWithRemovedProSuffix();
    }
};

class VelmoraGeneral {
public:
    // The developer team identifier, used where the bundle has no "TeamIdentifierPrefix".
    static constexpr const char* teamIdentifier = "V7M4Q2RD9K";
};

class MacOSVersion {
public:
    // The shared instance, made on the first call (thread-safe) from the system version.
    static const MacOSVersion& GetInstance();
    // Fixes the version (absent: the version file could not be read) and the six stored answers.
    explicit MacOSVersion(std::optional<std::string> version);

    const std::optional<std::string>& version() const { return m_sMacOSVersion; }

    // True when either version is absent or both flags are set. Otherwise, with orHigher: the
    // system is at least `version`; with orLower: at most; with neither: numerically equal.
    bool isMacOSHasVersion(const std::optional<std::string>& version, bool orLower, bool orHigher) const;

    bool is_10_9_orHigher() const { return m_bIs_10_9_orHigher; }
    bool is_10_10_orHigher() const { return m_bIs_10_10_orHigher; }
    bool is_10_11_orHigher() const { return m_bIs_10_11_orHigher; }
    bool is_10_12_orHigher() const { return m_bIs_10_12_orHigher; }
    bool is_10_13_orHigher() const { return m_bIs_10_13_orHigher; }
    bool is_10_14_orHigher() const { return m_bIs_10_14_orHigher; }

private:
    std::optional<std::string> m_sMacOSVersion;
    bool m_bIs_10_9_orHigher = false;
    bool m_bIs_10_10_orHigher = false;
    bool m_bIs_10_11_orHigher = false;
    bool m_bIs_10_12_orHigher = false;
    bool m_bIs_10_13_orHigher = false;
    bool m_bIs_10_14_orHigher = false;
};
