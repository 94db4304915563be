/*
 * Tests the predicate alone, then the walk on the calling thread, then a whole query with its own
 * thread and the main run loop. The query test has to turn that loop itself, since a finished
 * gathering is delivered as a task posted to it.
 */
#include "platform/metadata_query.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "platform/run_loop.h"
#include "testsupport/temp_home.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Keys each size by its path below the scope, so the order in which folders are read does not
// matter. The scope is passed with its trailing "/": "/t/s/" turns "/t/s/sub/b.txt" into
// "sub/b.txt".
std::map<std::string, std::optional<std::int64_t>> bySuffix(const std::vector<MetadataItem>& items,
                                                            const std::string& scope) {
    std::map<std::string, std::optional<std::int64_t>> found;
    for (const MetadataItem& item : items) found[item.path.substr(scope.size())] = item.size;
    return found;
}

TEST(MetadataPredicateTest, EveryConditionSetMustHold) {
    // At 100 bytes the file lies just inside the bounds 99 and 101 and just outside a bound of
    // 100. The folder has no size and so fails any size condition.
    const MetadataItem file{"/x/a.app", "a.app", 100, false};
    const MetadataItem folder{"/x/dir", "dir", std::nullopt, true};
    const struct {
        MetadataPredicate predicate;
        bool file;
        bool folder;
    } cases[] = {
        {{}, true, true},
        {{".app", std::nullopt, std::nullopt}, true, false},
        {{std::nullopt, 99, std::nullopt}, true, false},
        {{std::nullopt, 100, std::nullopt}, false, false},  // strictly above
        {{std::nullopt, std::nullopt, 100}, false, false},  // strictly below
        {{std::nullopt, 50, 101}, true, false},
        {{".APP", std::nullopt, std::nullopt}, false, false},  // bytes, not case
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.predicate.accepts(file), c.file);
        EXPECT_EQ(c.predicate.accepts(folder), c.folder);
    }
}

// What the walk finds: sizes of files, none for plain folders, a bundle's total, links as
// themselves, never followed.
TEST(MetadataQueryTest, GathersBelowTheScopesWithoutFollowingLinks) {
    // Kept outside the scope, so that "big" could be found only by following the link.
    testsupport::TempDir outside;
    outside.write("far/big", std::string(5000, 'x'));
    testsupport::TempDir scope;
    scope.write("a.txt", std::string(10, 'x'));
    scope.write("sub/b.txt", std::string(20, 'x'));
    scope.write("Tool.app/Contents/MacOS/tool", std::string(300, 'x'));
    scope.write("Tool.app/Contents/Info.plist", std::string(40, 'x'));
    fs::create_symlink(outside.path() / "far", scope.path() / "link");

    const std::string root = scope.str() + "/";
    const auto found = bySuffix(gatherMetadataItems({scope.str()}, {}), root);
    EXPECT_EQ(found.at("a.txt"), 10);
    EXPECT_EQ(found.at("sub/b.txt"), 20);
    EXPECT_EQ(found.at("sub"), std::nullopt);
    // 300 + 40: the walk hands totals up through Contents, which shows no size itself.
    EXPECT_EQ(found.at("Tool.app"), 340);
    EXPECT_EQ(found.at("Tool.app/Contents/MacOS/tool"), 300);
    // Only its presence is checked, because a link's size is the length of its target path, which
    // varies with the temporary folder.
    EXPECT_TRUE(found.count("link"));
    EXPECT_FALSE(found.count("link/big"));
    EXPECT_FALSE(found.count(""));  // the scope itself

    // A folder that cannot be opened reads as empty, so a missing scope gives no items and no
    // error.
    EXPECT_TRUE(gatherMetadataItems({scope.str() + "/missing"}, {}).empty());
}

TEST(MetadataQueryTest, ReportsOnTheMainLoopAndCanBeRestartedOrStopped) {
    testsupport::TempDir scope;
    scope.write("small", std::string(10, 'x'));
    scope.write("large", std::string(2000, 'x'));

    MetadataQuery query;
    EXPECT_FALSE(query.startQuery());  // no scope
    query.setSearchScopes({scope.str()});
    query.setPredicate({std::nullopt, 100, std::nullopt});
    int reports = 0;
    query.setDidFinishGathering([&] {
        EXPECT_TRUE(RunLoop::isMainThread());
        ++reports;
    });
    ASSERT_TRUE(query.startQuery());
    EXPECT_FALSE(query.startQuery());  // one at a time
    // The results are stored by the posted task, so they can be read only after the loop has run
    // it.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return reports == 1; }, Seconds(10)));
    ASSERT_EQ(query.results().size(), 1u);
    EXPECT_EQ(query.results()[0].name, "large");

    query.setPredicate({std::nullopt, std::nullopt, 100});
    ASSERT_TRUE(query.startQuery());
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return reports == 2; }, Seconds(10)));
    ASSERT_EQ(query.results().size(), 1u);
    EXPECT_EQ(query.results()[0].name, "small");

    ASSERT_TRUE(query.startQuery());
    query.stopQuery();
    // The stopped gathering may still post its task, which sees the flag and returns; the wait
    // gives such a late report time to show.
    EXPECT_FALSE(RunLoop::main().runUntil([&] { return reports == 3; }, Seconds(0.3)));
    EXPECT_EQ(query.results()[0].name, "small");

    // A query that goes while it gathers never reports.
    auto gone = std::make_unique<MetadataQuery>();
    bool called = false;
    gone->setSearchScopes({scope.str()});
    gone->setDidFinishGathering([&] { called = true; });
    ASSERT_TRUE(gone->startQuery());
    gone.reset();
    // The condition never holds, so the loop turns for the full time and runs whatever the
    // gathering posted.
    RunLoop::main().runUntil([] { return false; }, Seconds(0.3));
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace platform
