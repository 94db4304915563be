#pragma once

// The system's own applications, which the applications searcher never counts.

#include <optional>
#include <string>
#include <unordered_map>

class BundleExcludeList {
public:
    static BundleExcludeList& GetInstance();
    BundleExcludeList();

    // True for no identifier at all; otherwise whether the identifier, in lower case, is listed.
    bool isSystemBundleID(const std::optional<std::string>& bundleId) const;

    // The "CFBundleIdentifier" of the bundle's "Contents/Info.plist"; none when the file is
    // missing or unreadable or holds no such string.
    static std::optional<std::string> bundleIdentifierAtPath(const std::string& bundlePath);

private:
    std::unordered_map<std::string, bool> m_pExcludeList;
};
