#pragma once

// Whether the improvement programme's check box starts checked: only when both the locale's region
// and the current time zone place the user outside the consent region (the European Economic Area
// with its territories, the United Kingdom with its crown dependencies, Switzerland, the Faroe
// Islands, Canada and South Korea), never when the region cannot be told. The tables come from
// improvement_program_region.tsv, are built once on first use and are read-only after that: any
// thread may call.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

class VXImprovementProgramRegion {
public:
    VXImprovementProgramRegion() = delete;

    // Copies of the tables.
    static std::set<std::string> knownTimeZoneIdentifiers();
    static std::set<std::string> consentRegionCodes();
    static std::map<std::string, std::string> consentRegionTimeZones();
    static std::set<std::string> consentRegionTimeZoneAreas();

    // For the system's locale and time zone.
    static bool isCheckedByDefault();
    // A missing identifier counts as outside the region.
    static bool isCheckedByDefault(const std::optional<std::string>& regionCode,
                                   const std::optional<std::string>& timeZoneIdentifier);
    // A known identifier answers from the table; an unknown (newer) one by its area.
    static bool isConsentRegionTimeZone(const std::string& identifier);
    // The locale's two-letter territory; none for a locale without one (such as C).
    static std::optional<std::string> currentRegionCode();
    // The first of at least two non-empty parts split at "/".
    static std::optional<std::string> timeZoneArea(const std::string& identifier);
    // "added: <id>" for system zones the table lacks, then "removed: <id>" for table names the
    // system cannot make; each group sorted.
    static std::vector<std::string> timeZoneTableDrift();
};
