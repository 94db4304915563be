/*
 * Pins down what other code relies on in events and enumerations: data comes back unchanged, an
 * event's own flag and parameters start empty whatever its data holds, and raw numbers, texts and
 * declaration order stay fixed.
 */
#include "analytics/events/vx_analytics_event.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace {

TEST(VXAnalyticsEventTest, AnEventKeepsItsDataAndStartsUnforcedWithoutParameters) {
    // Mixes a number, a text and an array, since a parameter may be any JSON value.
    const VXAnalyticsParams params {{"size", 4096}, {"kind", "folder"}, {"flags", nlohmann::json::array({1, 2})}};
    // The fraction .25 is exact in binary, so the time can be compared with plain equality.
    VXAnalyticsEvent event(VXAnalyticsEventData("Scan", "shown", std::nullopt, params, 1700000000.25));
    EXPECT_EQ(event.data().category(), "Scan");
    EXPECT_EQ(event.data().action(), "shown");
    EXPECT_EQ(event.data().label(), std::nullopt);
    EXPECT_EQ(event.data().customParams(), params);
    EXPECT_EQ(event.data().eventTime(), 1700000000.25);
    EXPECT_FALSE(event.forceSend());
    EXPECT_TRUE(event.customParams().empty());

    event.setForceSend(true);
    event.setCustomParams(event.data().customParams());
    EXPECT_TRUE(event.forceSend());
    EXPECT_EQ(event.customParams(), params);

    const VXAnalyticsEventData untimed("1stLaunch", std::nullopt, "x", {}, std::nullopt);
    EXPECT_EQ(untimed.eventTime(), std::nullopt);  // the sender stamps it
}

TEST(VXAnalyticsEventTest, RawValuesAndTexts) {
    EXPECT_EQ(analyticsServiceTypeFromRawValue(0), AnalyticsServiceType::googleAnalytics);
    // Covers both neighbours of 0 and numbers further off.
    for (int other : {-1, 1, 2, 1000}) EXPECT_EQ(analyticsServiceTypeFromRawValue(other), std::nullopt) << other;
    EXPECT_EQ(rawValue(AnalyticsServiceType::googleAnalytics), 0);

    const std::pair<LaunchOption, const char*> texts[] = {
        {LaunchOption::cv, "CV"},         {LaunchOption::cvAgent, "Agent"},
        {LaunchOption::open, "Open"},     {LaunchOption::ol, "OL"},
        {LaunchOption::notify, "Notify"}, {LaunchOption::helper, "Helper"},
        {LaunchOption::helperUpdate, "HelperUpdate"}, {LaunchOption::login, "Login"},
        {LaunchOption::gmr, "GMR"},       {LaunchOption::orx, "ORX"},
    };
    std::unordered_set<LaunchOption> seen;
    for (const auto& [option, text] : texts) {
        EXPECT_EQ(launchOptionText(option), text);
        // Declaration order is the table's order.
        EXPECT_EQ(static_cast<std::size_t>(option), seen.size()) << text;
        // Inserted after the check, so seen.size() equals the row's index: 0 for cv, 5 for helper.
        // A repeated or misplaced row fails there.
        seen.insert(option);
    }
    // Ten distinct options must have been seen; a case added to the enumeration needs a row above
    // and a new count here.
    EXPECT_EQ(seen.size(), 10u);
}

}  // namespace
