#pragma once

#include "platform/bundle.h"

#include <optional>
#include <set>
#include <string>

// Answers the lookups of the tables listed in the main bundle's "LocsTablesList.plist"
// (an array of table names) from VXLocalizationManager's localization bundle, through the
// override hook of platform::Bundle, without changing any caller.
class LocalizedStringRedirection {
public:
    // Once per process (later calls do nothing); cannot be undone.
    static void install();
    static bool isInstalled();

    // The listed table names; none when the resource is missing, unreadable, not an
    // array, or holds anything but texts.
    static std::optional<std::set<std::string>> readRedirectedTables(const platform::Bundle& mainBundle);
    // The hook install() puts in place, for the given list and main bundle.
    static platform::Bundle::LocalizedStringOverride makeHook(
        std::optional<std::set<std::string>> tables, platform::Bundle mainBundle);
};
