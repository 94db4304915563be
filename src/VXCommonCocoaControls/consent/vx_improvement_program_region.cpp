/*
 * Decides whether the improvement check box starts checked, from the system's region and time
 * zone. The answer leans to unchecked: a missing region, a listed region code or a time zone that
 * counts as a consent zone is each enough for it. The lists come from compiled-in arrays, turned
 * into sets and a map at first use and shared by the queries. timeZoneTableDrift compares the list
 * of known zones with what Qt offers.
 */
#include "VXCommonCocoaControls/consent/vx_improvement_program_region.h"

#include <QLocale>
#include <QTimeZone>

#include <algorithm>
#include <cctype>
#include <utility>

namespace {

#include "VXCommonCocoaControls/consent/improvement_program_region_tables.inc"

struct Tables {
    std::set<std::string> known;
    std::set<std::string> codes;
    std::map<std::string, std::string> zones;
    std::set<std::string> areas;
};

// A function-local static: built once, thread-safe.
const Tables& tables() {
    static const Tables built = [] {
        Tables t;
        t.known.insert(std::begin(kKnownTimeZoneIdentifiers), std::end(kKnownTimeZoneIdentifiers));
        t.codes.insert(std::begin(kConsentRegionCodes), std::end(kConsentRegionCodes));
        for (const auto& [zone, code] : kConsentRegionTimeZones) {
            t.zones.emplace(zone, code);
            // The areas are derived from the zones: "A/B" adds "A", a zone without a slash adds
            // nothing. timeZoneArea must not use tables(), because this initialiser is still
            // running and entering it again is undefined behaviour.
            if (auto area = VXImprovementProgramRegion::timeZoneArea(zone)) t.areas.insert(*area);
        }
        return t;
    }();
    return built;
}

}  // namespace

std::set<std::string> VXImprovementProgramRegion::knownTimeZoneIdentifiers() { return tables().known; }
std::set<std::string> VXImprovementProgramRegion::consentRegionCodes() { return tables().codes; }
std::map<std::string, std::string> VXImprovementProgramRegion::consentRegionTimeZones() { return tables().zones; }
std::set<std::string> VXImprovementProgramRegion::consentRegionTimeZoneAreas() { return tables().areas; }

std::optional<std::string> VXImprovementProgramRegion::timeZoneArea(const std::string& identifier) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= identifier.size()) {
        // find gives npos after the last slash; without the min, npos + 1 would wrap to 0 and the
        // loop would start over. Empty parts are dropped, so "/A//B" yields "A", while "A/" has
        // one part and no area.
        const std::size_t slash = std::min(identifier.find('/', start), identifier.size());
        if (slash > start) parts.push_back(identifier.substr(start, slash - start));
        start = slash + 1;
    }
    if (parts.size() < 2) return std::nullopt;
    return parts.front();
}

bool VXImprovementProgramRegion::isConsentRegionTimeZone(const std::string& identifier) {
    const Tables& t = tables();
    if (auto it = t.zones.find(identifier); it != t.zones.end()) return t.codes.contains(it->second);
    // A known zone missing from the map is a firm no, even if its area has consent zones. The
    // guess by area below is left to identifiers the table does not know.
    if (t.known.contains(identifier)) return false;
    const auto area = timeZoneArea(identifier);
    return area && t.areas.contains(*area);
}

bool VXImprovementProgramRegion::isCheckedByDefault(const std::optional<std::string>& regionCode,
                                                    const std::optional<std::string>& timeZoneIdentifier) {
    if (!regionCode || regionCode->empty()) return false;
    std::string code = *regionCode;
    // The set is searched by exact match, so "xy" has to become "XY" first. The unsigned char
    // parameter keeps negative values out of toupper, where they would be undefined.
    std::transform(code.begin(), code.end(), code.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (tables().codes.contains(code)) return false;
    // Without a time zone the region alone decides.
    return !timeZoneIdentifier || !isConsentRegionTimeZone(*timeZoneIdentifier);
}

std::optional<std::string> VXImprovementProgramRegion::currentRegionCode() {
    const QLocale locale = QLocale::system();
    // No territory means no region code, and so an unchecked box.
    if (locale.language() == QLocale::C || locale.territory() == QLocale::AnyTerritory) return std::nullopt;
    const QString code = QLocale::territoryToCode(locale.territory());
    if (code.isEmpty()) return std::nullopt;
    return code.toStdString();
}

bool VXImprovementProgramRegion::isCheckedByDefault() {
    return isCheckedByDefault(currentRegionCode(), QTimeZone::systemTimeZoneId().toStdString());
}

std::vector<std::string> VXImprovementProgramRegion::timeZoneTableDrift() {
    const Tables& t = tables();
    std::vector<std::string> added;
    for (const QByteArray& id : QTimeZone::availableTimeZoneIds()) {
        if (!t.known.contains(id.toStdString())) added.push_back("added: " + id.toStdString());
    }
    std::vector<std::string> removed;
    for (const std::string& id : t.known) {
        // Asks for validity, not for a place in the available list, so an identifier that Qt still
        // resolves does not count as removed.
        if (!QTimeZone(QByteArray::fromStdString(id)).isValid()) removed.push_back("removed: " + id);
    }
    std::sort(added.begin(), added.end());
    std::sort(removed.begin(), removed.end());
    added.insert(added.end(), removed.begin(), removed.end());
    return added;
}
