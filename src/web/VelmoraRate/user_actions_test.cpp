/*
 * Tests the plain log, the removal log and the storage that keeps either of them in a JSON file. A
 * log has two forms: dictionary() is the report, with its entries under "actions", while the file
 * has them under "lastActions" and, for removals, nests the inherited part under "super". The
 * storage reads its file when it is built, falls back to the given default, and writes when save()
 * is called. Some tests therefore work on a log in memory, and others write a file by hand or save
 * one and then inspect what was read or written.
 */
#include "web/VelmoraRate/user_actions.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "testsupport/temp_home.h"
#include "web/VelmoraRate/codable_storage.h"

namespace {

using json = nlohmann::json;
using testsupport::readFile;
using testsupport::TempDir;

// Version "7" sets entries made here apart from those in hand-written files, which carry "6".
EmptyUserAction plain(double time) { return {time, "7"}; }

// The time comes last and defaults to 0, so a test passes one only where it checks a time stamp.
RemoveCompletionUserAction removal(bool success, bool pl = false, bool regular = false, double time = 0) {
    return {success, pl, regular, time, "7"};
}

// Parsing throws on text that is not JSON, which fails the calling test.
json fileJson(const std::filesystem::path& path) { return json::parse(readFile(path)); }

// Building the storage over a missing file gives the default log and does not write it. The report
// leaves out "first" while there is none.
TEST(UserActions, NewLogLeavesNoFileAndHasTheEmptyForm) {
    TempDir dir;
    CodableStorage<EmptyActionsCollection> storage((dir.path() / "launch.logs").string(), EmptyActionsCollection());
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "launch.logs"));
    EXPECT_EQ(storage.content().dictionary(), json::parse(R"({"actions": [], "count": 0, "limit": 100})"));
}

// Stamps 1 to 101 go in and the limit is 100, so stamp 1 leaves the list and 2 to 101 remain. The
// count goes on to 101, and first() still gives entry 1 although the list no longer holds it.
TEST(UserActions, TheHundredAndFirstAddDropsTheOldestAndKeepsTheFirst) {
    EmptyActionsCollection log;
    for (int i = 1; i <= 101; ++i) log.add(plain(i));
    ASSERT_EQ(log.lastActions().size(), 100u);
    EXPECT_EQ(log.lastActions().front().timeStamp, 2);
    EXPECT_EQ(log.lastActions().back().timeStamp, 101);
    EXPECT_EQ(log.count(), 101);
    EXPECT_EQ(log.first(), plain(1));
    const json form = log.dictionary();
    EXPECT_EQ(form["actions"].size(), 100u);
    EXPECT_EQ(form["actions"][0]["timeStamp"], 2);
    EXPECT_EQ(form["actions"][99]["timeStamp"], 101);
    EXPECT_EQ(form["first"], json::parse(R"({"timeStamp": 1, "version": "7"})"));
}

// The limit is applied when adding, not when loading: all 150 entries are there after the load.
// The add makes 151, so the 51 oldest, stamps 0 to 50, go at once and the list starts at 51. The
// count rises from the stored 150 to 151, whatever was cut.
TEST(UserActions, AFileLongerThanTheLimitIsCutByOneAdd) {
    TempDir dir;
    json entries = json::array();
    for (int i = 0; i < 150; ++i) entries.push_back({{"timeStamp", i}, {"version", "6"}});
    const auto path = dir.write("launch.logs", json{{"lastActions", entries}, {"count", 150}, {"limit", 100}}.dump());
    CodableStorage<EmptyActionsCollection> storage(path.string(), EmptyActionsCollection());
    ASSERT_EQ(storage.content().lastActions().size(), 150u);
    EXPECT_FALSE(storage.content().first());  // absent in the file
    storage.content().add(plain(1000));
    storage.save();
    const json saved = fileJson(path);
    ASSERT_EQ(saved["lastActions"].size(), 100u);
    EXPECT_EQ(saved["lastActions"][0]["timeStamp"], 51);
    EXPECT_EQ(saved["lastActions"][99]["timeStamp"], 1000);
    EXPECT_EQ(saved["count"], 151);
}

TEST(UserActions, RemovalCountersFollowFailuresAndMarkedRemovals) {
    RemoveUserActionsCollection log;
    log.add(removal(true));  // a success before any failure
    // Before the first failure there is nothing to count from, so the value is empty, not 0. The
    // report omits the field, while the file form writes null.
    EXPECT_FALSE(log.timesSinceLastFail());
    EXPECT_FALSE(log.dictionary().contains("timesSinceLastFail"));
    EXPECT_TRUE(log.toJson()["timesSinceLastFail"].is_null());

    log.add(removal(false, false, true, 50));
    log.add(removal(true));
    log.add(removal(true));
    // Two successes came after the failure. The success before it adds to successCount, which
    // makes 3, but not to this counter.
    EXPECT_EQ(log.timesSinceLastFail(), 2);
    EXPECT_EQ(log.lastFailTimeStamp(), 50);
    EXPECT_EQ(log.successCount(), 3);
    EXPECT_EQ(log.containsRegularFiles(), 1);  // counted although that removal failed

    // The marked removal sets its own counter to 0, and the three after it bring that to 3. All
    // four also count as successes since the failure: 2 + 1 + 3 = 6.
    log.add(removal(true, true, false, 80));
    for (int i = 0; i < 3; ++i) log.add(removal(true));
    EXPECT_EQ(log.timesSinceLastPLRemoval(), 3);
    EXPECT_EQ(log.lastPLRemovalTimeStamp(), 80);
    EXPECT_EQ(log.containsPL(), 1);

    const json form = log.dictionary();
    EXPECT_EQ(form["count"], 8);
    EXPECT_EQ(form["timesSinceLastFail"], 6);
    EXPECT_EQ(form["timesSinceLastPLRemoval"], 3);
    EXPECT_FALSE(form.contains("super"));
    // Index 1 is the failed removal, the second one added. An entry carries its flags, time and
    // version side by side, without nesting.
    EXPECT_EQ(form["actions"][1], json::parse(R"({"success": false, "containsPL": false,
        "containsRegularFiles": true, "timeStamp": 50, "version": "7"})"));
}

TEST(UserActions, RemovalLogFileNestsTheBaseUnderSuperAndReadsBack) {
    TempDir dir;
    const std::string path = (dir.path() / "Usage" / "removed.logs").string();
    {
        // Lives in its own block, so the storage built later has just the file to read from.
        CodableStorage<RemoveUserActionsCollection> storage(path, RemoveUserActionsCollection());
        storage.content().add(removal(false, true, true, 12.5));
        // save() has to create the missing Usage folder first.
        storage.save();  // the folder does not exist yet
    }
    struct stat st{};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // The file is readable and writable by its owner only.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    const json saved = json::parse(readFile(path));
    // The removal log's own counters stand at the top level, and what it shares with the plain
    // log, such as count and first, stands under "super".
    EXPECT_FALSE(saved.contains("count"));
    EXPECT_EQ(saved["super"]["count"], 1);
    EXPECT_EQ(saved["super"]["first"]["timeStamp"], 12.5);
    // 12.5 is exact in binary, so it comes back from the text unchanged and can be compared for
    // equality.
    EXPECT_EQ(saved["lastFailTimeStamp"], 12.5);
    // The failure was the last removal, so the counter is 0. A null, as written before any
    // failure, would not equal 0.
    EXPECT_TRUE(saved["timesSinceLastFail"] == 0);

    // Compares against a log filled in memory by the same add, which covers every field of the
    // report at once.
    CodableStorage<RemoveUserActionsCollection> again(path, RemoveUserActionsCollection());
    RemoveUserActionsCollection expected;
    expected.add(removal(false, true, true, 12.5));
    EXPECT_EQ(again.content().dictionary(), expected.dictionary());
}

// Optional fields are read one by one: text in place of a number, null and a missing field each
// give an empty value and leave their neighbours alone. Here "yesterday" is dropped while
// timesSinceLastFail next to it keeps its 3.
TEST(UserActions, AWrongTypedOptionalFieldIsEmptyAndTheRestIntact) {
    TempDir dir;
    const auto path = dir.write("removed.logs", R"({
        "successCount": 4, "containsPL": 1, "containsRegularFiles": 2,
        "lastFailTimeStamp": "yesterday", "timesSinceLastFail": 3,
        "lastPLRemovalTimeStamp": null,
        "super": {"lastActions": [{"success": true, "containsPL": false, "containsRegularFiles": true,
                                   "timeStamp": 9, "version": "6"}],
                  "count": 4, "limit": 100}})");
    CodableStorage<RemoveUserActionsCollection> storage(path.string(), RemoveUserActionsCollection());
    const RemoveUserActionsCollection& log = storage.content();
    EXPECT_FALSE(log.lastFailTimeStamp());
    EXPECT_EQ(log.timesSinceLastFail(), 3);
    EXPECT_FALSE(log.timesSinceLastPLRemoval());
    EXPECT_EQ(log.successCount(), 4);
    EXPECT_EQ(log.containsRegularFiles(), 2);
    // A count of 4 beside a single entry is accepted; the two are not checked against each other.
    EXPECT_EQ(log.count(), 4);
    EXPECT_EQ(log.lastActions().size(), 1u);
}

// Required parts are strict, unlike the optional fields: one bad part discards the whole file. A
// limit must be above 0, count must be a number, an entry needs its version, and "first" may be
// absent but not of another type.
TEST(UserActions, UndecodableFilesLoadAsANewLog) {
    const json entry = {{"timeStamp", 1}, {"version", "6"}};
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"the text of a failed encoding", "Encoding was failed"},
        {"limit 0", json{{"lastActions", json::array()}, {"count", 3}, {"limit", 0}}.dump()},
        {"limit -5", json{{"lastActions", json::array()}, {"count", 3}, {"limit", -5}}.dump()},
        {"no count", json{{"lastActions", json::array()}, {"limit", 10}}.dump()},
        {"count as text", json{{"lastActions", json::array()}, {"count", "3"}, {"limit", 10}}.dump()},
        {"entry without version", json{{"lastActions", {{{"timeStamp", 1}}}}, {"count", 1}, {"limit", 10}}.dump()},
        {"first of another type", json{{"lastActions", {entry}}, {"first", 5}, {"count", 1}, {"limit", 10}}.dump()},
        {"an array", "[]"},
        {"empty", ""},
    };
    for (const auto& [name, text] : cases) {
        TempDir dir;
        const auto path = dir.write("launch.logs", text);
        CodableStorage<EmptyActionsCollection> storage(path.string(), EmptyActionsCollection());
        // The default's limit of 100 and count of 0 show that nothing was taken over: the sample
        // with "count" missing has a limit of 10, and others have a count of 3 or 1.
        EXPECT_EQ(storage.content().limit(), 100) << name;
        EXPECT_EQ(storage.content().count(), 0) << name;
        EXPECT_EQ(readFile(path), text) << name << ": nothing is written at load";
    }
    // Valid counters do not rescue a removal log without "super": the stored successCount of 1 is
    // discarded too.
    TempDir dir;
    const auto path = dir.write("removed.logs", R"({"successCount": 1, "containsPL": 0, "containsRegularFiles": 0})");
    CodableStorage<RemoveUserActionsCollection> noSuper(path.string(), RemoveUserActionsCollection());
    EXPECT_EQ(noSuper.content().successCount(), 0);
    EXPECT_EQ(noSuper.content().limit(), 100);
}

// Encoding has to succeed before the existing file is touched. After the failed save the file
// still holds the one good entry, while the log in memory has two.
TEST(UserActions, ASaveThatCannotEncodeKeepsTheGoodFile) {
    TempDir dir;
    const std::string path = (dir.path() / "launch.logs").string();
    CodableStorage<EmptyActionsCollection> storage(path, EmptyActionsCollection());
    storage.content().add(plain(1));
    storage.save();
    const std::string good = readFile(path);
    storage.content().add({2, "\xff\xfe"});  // not UTF-8: JSON cannot carry it
    storage.save();
    EXPECT_EQ(readFile(path), good);
    EXPECT_EQ(storage.content().count(), 2);  // the log in memory is unaffected

    // A folder that cannot be made: nothing is written, nothing thrown.
    dir.write("blocker", "a file where the folder should be");
    // "blocker" is a regular file, so no folder can be made under that name and x.logs has nowhere
    // to go.
    CodableStorage<EmptyActionsCollection> blocked((dir.path() / "blocker" / "x.logs").string(), EmptyActionsCollection());
    blocked.content().add(plain(1));
    blocked.save();
    EXPECT_EQ(readFile(dir.path() / "blocker"), "a file where the folder should be");
}

}  // namespace
