#pragma once

// The hang report handed to the support e-mail: what was stuck and a few facts about the system.

#include <optional>
#include <string>
#include <vector>

struct HangReportInputs {
    std::vector<std::string> frozenIdentifiers;
    bool fullDiskAccess = true;
    // The user's locales: the preferred languages, most wanted first, then the locale settings
    // of the environment as "LANG=...", "LC_...=...".
    std::vector<std::string> languages;
    std::string fileSystem;                         // the startup volume's description
    std::optional<std::string> user;                // VXUserDescription::userDescription()
    std::vector<std::string> runningApplications;
    std::vector<std::string> loginItems;
};

class SafeModeReport {
public:
    // Up to eight lines joined by line feeds (the user line left out when there is none).
    static std::string diagnosticReport(const HangReportInputs& inputs);
    // Old-style property-list text of an array of strings: "(", one element a line indented by
    // four blanks, separated by commas, quoted (with \" \\ \n \t escapes) unless made only of
    // letters, digits and _$+/:.-; then ")".
    static std::string arrayDescription(const std::vector<std::string>& items);
    // Everything but the stuck identifiers, read from the system now.
    static HangReportInputs gatherSystemInputs();
    // "<name>, format: <type>[, caseSensitive: true|false][, casePreserved: true|false]" of the
    // file system mounted at "/", or "Unknown". mountInfoText: the contents of a mountinfo file
    // (empty: /proc/self/mountinfo).
    static std::string startupVolumeDescription(const std::string& mountInfoText = {});
    // Distinct names of the current user's running programs (kernel threads are no programs),
    // sorted. procRoot: where the process table is (empty: /proc).
    static std::vector<std::string> runningApplicationNames(const std::string& procRoot = {});
    // The preferred languages, then LANG, LC_ALL and each LC_* variable that is set, from
    // `environment` ("NAME=value" texts; empty: this process's environment).
    static std::vector<std::string> userLocales(const std::vector<std::string>& preferredLanguages,
                                                const std::vector<std::string>& environment = {});
};
