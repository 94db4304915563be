/*
 * Runs a table of histories through FreshChecker: each row seeds or marks its own key, asks about
 * versions around the last mark, then compares what is stored.
 */
#include "foundation/fresh_checker.h"

#include <gtest/gtest.h>

#include "foundation/plist_storage_test_support.h"

using platform::PlistValue;

namespace {

using FreshCheckerTest = SettingsTest;

struct FreshCase {
    const char* what;
    std::vector<std::int64_t> marked;
    // Put under the key before the checker is made; nullopt leaves the key absent.
    std::optional<PlistValue> storedByOthers;
    std::vector<std::int64_t> fresh;
    std::vector<std::int64_t> notFresh;
};

}  // namespace

TEST_F(FreshCheckerTest, AnswersAgainstTheLastMarkedVersion) {
    const FreshCase cases[] = {
        {"a new key", {}, std::nullopt, {INT64_MIN, 0, 7}, {}},
        {"after marking 7", {7}, std::nullopt, {8}, {7, 6, INT64_MIN}},
        {"after marking 7, then 3", {7, 3}, std::nullopt, {4, 7}, {3, 2}},
        {"a text stored by other code", {}, PlistValue("7"), {0, 7}, {}},
    };
    for (const FreshCase& c : cases) {
        // A key per row keeps one row's mark from answering for the next.
        const std::string key = std::string("News.") + c.what;
        if (c.storedByOthers) standard()->setObject(*c.storedByOthers, key);
        FreshChecker checker(nullptr, key);
        for (std::int64_t version : c.marked) EXPECT_TRUE(checker.markVersionAsNotFresh(version)) << c.what;
        for (std::int64_t version : c.fresh) EXPECT_TRUE(checker.isVersionFresh(version)) << c.what << " " << version;
        for (std::int64_t version : c.notFresh) {
            EXPECT_FALSE(checker.isVersionFresh(version)) << c.what << " " << version;
        }
        if (c.marked.empty()) {
            EXPECT_EQ(standard()->objectForKey(key), c.storedByOthers) << c.what;  // checking never writes
        } else {
            // The last mark must be the one on disk: for {7, 3} that is 3, although 7 was higher.
            EXPECT_EQ(onDisk(*standard(), key), PlistValue(c.marked.back())) << c.what;
        }
    }
}
