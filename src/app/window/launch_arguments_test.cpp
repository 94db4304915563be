/*
 * Checks both halves of the launch reading with tables of cases: what is taken from the arguments,
 * and which kind of launch wins. The cases run in a loop with EXPECT, so one failure does not hide
 * the others, and the case's text is printed with it. Nothing is scanned or opened, so the paths
 * need not exist.
 */
#include "app/window/launch_arguments.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(LaunchArguments, TakesTheLastOfEachKindWithEveryOccurrenceOfItsPrefixRemoved) {
    struct Case {
        const char* what;
        std::vector<std::string> arguments;
        std::optional<std::string> segment;
        std::optional<std::string> path;
        std::vector<std::string> opened;
    };
    // Expected paths are built from the folder the test runs in, as parsing resolves relative ones
    // against it: "sub dir" has to come out as this folder plus "/sub dir".
    const std::string here = std::filesystem::current_path().string();
    // In the expected values, nullopt means that no such argument was given, while "" means that
    // one came with nothing after its prefix. The two must stay apart, since the empty one
    // overrides "/a" in the third case.
    const std::vector<Case> cases = {
        {"options and launchers are no items", {"/opt/Ordwell", "-psn_0_123", "launcher::com.example"}, std::nullopt,
         std::nullopt, {}},
        {"both", {"Ordwell", "pathToScan:/home/anna/My Files", "selectSegment:selectBiggest"},
         "selectBiggest", "/home/anna/My Files", {}},
        {"the last wins, an empty value counts", {"Ordwell", "pathToScan:/a", "pathToScan:"}, std::nullopt, "", {}},
        {"every occurrence goes", {"Ordwell", "pathToScan:/x/pathToScan:y", "selectSegment:selectSegment:selectBiggest"},
         "selectBiggest", "/x/y", {}},
        {"a segment argument is never a path", {"Ordwell", "selectSegment:pathToScan:/p"}, "pathToScan:/p", std::nullopt, {}},
        {"only a prefix at the start counts", {"Ordwell", "-pathToScan:/p", "x selectSegment:a"}, std::nullopt, std::nullopt,
         {here + "/x selectSegment:a"}},
        {"a relative folder to scan is the starting folder's", {"Ordwell", "pathToScan:sub dir"}, std::nullopt,
         here + "/sub dir", {}},
        {"the program path is read too, but is no item", {"pathToScan:/first"}, std::nullopt, "/first", {}},
        {"opened items in order, made absolute", {"Ordwell", "/srv/a", "", "b c"}, std::nullopt, std::nullopt,
         {"/srv/a", here + "/b c"}},
    };
    for (const Case& c : cases) {
        const LaunchArguments a = LaunchArguments::parse(c.arguments);
        EXPECT_EQ(a.selectSegment, c.segment) << c.what;
        EXPECT_EQ(a.pathToScan, c.path) << c.what;
        EXPECT_EQ(a.openedItems, c.opened) << c.what;
    }
}

// Several causes are set at once in some cases, because the order among them is what is tested.
// With both launcher arguments and both flags given, the sibling wins although the agent's
// argument comes first.
TEST(LaunchArguments, OneKindOfLaunchTheFirstThatApplies) {
    // The agent's identifier begins with the sibling's, so a comparison by prefix would take an
    // agent's launch for the sibling's.
    const std::string sibling = "com.example.sibling";
    const std::string agent = "com.example.sibling.agent";
    struct Case {
        const char* what;
        std::vector<std::string> arguments;
        bool notification;
        bool loginItem;
        LaunchKind expected;
    };
    const std::vector<Case> cases = {
        {"plain", {"Ordwell"}, false, false, LaunchKind::plain},
        {"sibling before everything", {"Ordwell", "launcher::" + agent, "launcher::" + sibling}, true, true,
         LaunchKind::bySibling},
        {"agent", {"Ordwell", "launcher::" + agent}, true, false, LaunchKind::bySiblingAgent},
        {"notification before login item", {"Ordwell"}, true, true, LaunchKind::byNotification},
        {"login item", {"Ordwell"}, false, true, LaunchKind::asLoginItem},
        {"unknown identifier", {"Ordwell", "launcher::com.example.other"}, false, false, LaunchKind::plain},
        {"identifier must follow the prefix exactly", {"Ordwell", "launcher::" + sibling + "x", "x launcher::" + sibling},
         false, false, LaunchKind::plain},
    };
    for (const Case& c : cases) {
        // The inputs are filled by position: the sibling before its agent, the notification before
        // the login item. Neighbours share a type, so a swap would still compile.
        EXPECT_EQ(launchKindOf({c.arguments, sibling, agent, c.notification, c.loginItem}), c.expected) << c.what;
    }
}
