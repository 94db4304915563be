#pragma once

// What the maker's applications share: the suite name, the suite's file and a search for the
// maker's sandboxed sibling applications.

#include <memory>
#include <set>
#include <string>
#include <vector>

class VXAnalyticsSharedStorage {
public:
    static constexpr const char* suiteName = "com.velmora.Common";
    // A list of texts in the standard user defaults that replaces the built-in sibling bundle
    // identifiers; read once per run.
    static constexpr const char* kSiblingBundleIdentifiersKey = "VXAnalyticsSiblingBundleIdentifiers";

    // The file of the suite (where platform::UserDefaults keeps it).
    static std::string sharedPreferencesPath();

    // The bundle identifiers of the sandboxed siblings: the setting above when it holds a list
    // of texts, else the six built in.
    static std::shared_ptr<const std::set<std::string>> siblingBundleIdentifiers();

    // True when a sibling application (an "X.app" whose Contents/Info.plist names one of the
    // sibling identifiers) found below `searching` lies at one of the paths `inAnyOf` or inside
    // one of them. The search skips hidden entries and never looks into packages; paths are
    // compared after making them absolute and resolving "." and ".." (links are not followed).
    // An unreadable folder answers false.
    static bool isSiblingAppInstalled(const std::vector<std::string>& inAnyOf, const std::string& searching);
};
