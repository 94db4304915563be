/*
 * Checks the region tables and the check box's default against fixed counts, a table of cases and
 * the machine's own time zones. The case table passes region and zone in, so its results don't
 * depend on the machine, while the drift and C-locale tests read the system. The locale test
 * starts this same binary again as a child with a changed environment and judges it by its exit
 * code and its printed summary.
 */
#include "VXCommonCocoaControls/consent/vx_improvement_program_region.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>

#include <algorithm>
#include <cstdlib>

namespace {

using Region = VXImprovementProgramRegion;

// The counts are pinned, so a row lost or added by accident fails here; a deliberate change to the
// tables has to change them too.
TEST(ImprovementProgramRegion, TablesHoldTheirEntriesAndAgree) {
    EXPECT_EQ(Region::knownTimeZoneIdentifiers().size(), 598u);
    EXPECT_EQ(Region::consentRegionCodes().size(), 51u);
    EXPECT_EQ(Region::consentRegionTimeZones().size(), 105u);
    EXPECT_EQ(Region::consentRegionTimeZoneAreas(),
              (std::set<std::string>{"Africa", "America", "Asia", "Atlantic", "Canada", "Europe", "Indian", "Pacific"}));
    const auto known = Region::knownTimeZoneIdentifiers();
    const auto codes = Region::consentRegionCodes();
    // Each consent zone must also be a known identifier, and its code must be in the code set, so
    // the three tables can't drift apart.
    for (const auto& [zone, code] : Region::consentRegionTimeZones()) {
        EXPECT_TRUE(known.contains(zone)) << zone;
        EXPECT_TRUE(codes.contains(code)) << code;
    }
}

TEST(ImprovementProgramRegion, CheckedOnlyOutsideByRegionAndZone) {
    struct Case {
        std::optional<std::string> region;
        std::optional<std::string> zone;
        bool checked;
    };
    // Either side alone is enough to uncheck: US with Europe/Berlin is false by its zone, de with
    // New York by its region. Asia/Tokyo gives true although Asia is a consent area, so the table
    // wins over the area for a known zone. ROK has no slash and so no area; its false can come
    // only from the table.
    const Case cases[] = {
        {"de", "America/New_York", false},  // upper-cased: a consent region whatever the zone
        {"US", "America/New_York", true},
        {"US", "Europe/Berlin", false},
        {"US", "UTC", true},               // known, no area
        {"US", "America/Nowhere", false},  // unknown, its area is a consent area
        {"US", "Mars/Base", true},         // unknown, foreign area
        {"US", "Nowhere", true},           // unknown, no area
        {"JP", "Asia/Tokyo", true},
        {"JP", "Asia/Seoul", false},
        {"JP", "ROK", false},
        {"JP", "Asia/Nicosia", false},
        {"us", std::nullopt, true},  // no zone counts as outside
        {std::nullopt, "Asia/Tokyo", false},
        {"", "Asia/Tokyo", false},
        {std::nullopt, std::nullopt, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Region::isCheckedByDefault(c.region, c.zone), c.checked)
            << c.region.value_or("<none>") << " / " << c.zone.value_or("<none>");
    }
}

TEST(ImprovementProgramRegion, AreaIsTheFirstOfTwoNonEmptyParts) {
    EXPECT_EQ(Region::timeZoneArea("America/Argentina/Salta"), "America");
    // Empty parts are dropped before counting: this leaves Europe and Paris, while "Europe/" below
    // leaves one part and so has no area.
    EXPECT_EQ(Region::timeZoneArea("/Europe//Paris"), "Europe");
    EXPECT_EQ(Region::timeZoneArea("Europe/"), std::nullopt);
    EXPECT_EQ(Region::timeZoneArea("GB"), std::nullopt);
    EXPECT_EQ(Region::timeZoneArea(""), std::nullopt);
}

TEST(ImprovementProgramRegion, DriftListsAddedThenRemovedEachSorted) {
    const std::vector<std::string> drift = Region::timeZoneTableDrift();
    // The contents depend on the system's zone data, so only the shape is checked. Without a
    // removed line this is drift.end(), and the empty second range passes the checks below.
    const auto firstRemoved = std::find_if(drift.begin(), drift.end(), [](const std::string& line) {
        return line.starts_with("removed: ");
    });
    EXPECT_TRUE(std::all_of(drift.begin(), firstRemoved, [](const std::string& l) { return l.starts_with("added: "); }));
    EXPECT_TRUE(std::all_of(firstRemoved, drift.end(), [](const std::string& l) { return l.starts_with("removed: "); }));
    EXPECT_TRUE(std::is_sorted(drift.begin(), firstRemoved));
    EXPECT_TRUE(std::is_sorted(firstRemoved, drift.end()));
    // Zones every system has are never reported.
    for (const char* zone : {"added: Europe/Berlin", "removed: Europe/Berlin", "removed: UTC"}) {
        EXPECT_EQ(std::find(drift.begin(), drift.end(), zone), drift.end()) << zone;
    }
}

// Run in a child process under the C locale by the test below.
TEST(ImprovementProgramRegion, ChildUnderTheCLocale) {
    // An ordinary run has no fixed locale, so the test runs only where the parent has set this
    // variable.
    if (!std::getenv("ORDWELL_REGION_CHILD")) GTEST_SKIP() << "run by CLocaleLeavesTheBoxUnchecked";
    EXPECT_EQ(Region::currentRegionCode(), std::nullopt);
    EXPECT_FALSE(Region::isCheckedByDefault());
}

TEST(ImprovementProgramRegion, CLocaleLeavesTheBoxUnchecked) {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"LANG", "LC_ALL", "LC_MESSAGES", "LANGUAGE"}) env.insert(name, "C");
    env.insert("ORDWELL_REGION_CHILD", "1");
    // A zone outside the consent region, so an unchecked box can come only from the missing region
    // code.
    env.insert("TZ", "America/New_York");
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=ImprovementProgramRegion.ChildUnderTheCLocale")});
    ASSERT_TRUE(child.waitForFinished(60000));
    const QByteArray output = child.readAllStandardOutput();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    // The exit code alone isn't enough: a child that skipped its test also exits with 0, but
    // doesn't report one passed test.
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
}

}  // namespace
