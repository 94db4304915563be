/*
 * Runs the searchers on files made in a temporary folder and checks the sizes, counts, categories
 * and log lines that come back. The SearcherTest fixture builds a manager whose factory gives a
 * searcher for one kind, starts it and turns the main run loop until a RecordingFinder holds a
 * report. Expected numbers are either literals or a second measurement of the same files by the
 * test itself. The fixture resets the user defaults and the calculation log on both sides of a
 * test, because both are shared by the whole process.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/calculation_log.h"
#include "platform/plist_value.h"
#include "platform/run_loop.h"
#include "platform/user_defaults.h"
#include "search/background/background_test_support.h"
#include "search/background/bundle_exclude_list.h"
#include "search/background/duplicate_groups.h"
#include "search/background/searcher_manager.h"

using namespace searchertest;

namespace {

// These numbers select a searcher in the manager's factory. They are not the raw values of
// DiskUsageCategoryType: there 3 is largeAndOld, here 3 is duplicates.
constexpr int kJunk = 0;
constexpr int kApplications = 1;
constexpr int kLargeAndOld = 2;
constexpr int kDuplicates = 3;
constexpr std::uintmax_t kMiB = 1048576;

// What du counts: the allocated bytes of every file below `folder`.
std::uint64_t allocatedBelow(const std::filesystem::path& folder, const std::string& leaveOutAtTop = "") {
    std::uint64_t total = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        // The whole path is compared, so leaving out ".DS_Store" drops only the one directly in
        // `folder`; app/.DS_Store still counts.
        if (entry.is_directory() || entry.path() == folder / leaveOutAtTop) continue;
        struct stat st {};
        // lstat measures a symbolic link itself, not its target. st_blocks is in units of 512
        // bytes: 20000 bytes on a volume with 4096-byte blocks take 5 blocks, so 40 * 512 = 20480.
        if (::lstat(entry.path().c_str(), &st) == 0) total += static_cast<std::uint64_t>(st.st_blocks) * 512;
    }
    return total;
}

std::string infoPlist(const std::string& bundleId) {
    platform::PlistValue::Dictionary info{{"CFBundleIdentifier", platform::PlistValue(bundleId)}};
    return platform::PlistValue(info).toXml();
}

// The destructor's body runs before the members are destroyed, so the resets happen while home_
// still exists.
class SearcherTest : public ::testing::Test {
protected:
    SearcherTest() {
        platform::UserDefaults::resetForTesting();
        // Set after the defaults are reset, so that the reset can't discard it.
        platform::UserDefaults::standard()->setBool(true, std::string(CalculationLog::kDefaultsKey));
        CalculationLog::resetForTesting();
    }
    ~SearcherTest() override {
        platform::UserDefaults::resetForTesting();
        CalculationLog::resetForTesting();
    }

    // Runs the real searcher of one kind to its report.
    std::optional<DiskUsageFileInfo> run(int kind, SearcherContext context,
                                         DuplicatesSearcher::CanScanBlock canScan = {}) {
        auto finder = std::make_shared<RecordingFinder>();
        // Other kinds get nullptr, so the manager has one searcher and the first report belongs to
        // `kind`. The context is captured by value, but its log block still points at its
        // Surroundings, which must outlive the run.
        auto manager = SearcherManager::make(context, time_.scheduler(), [context, kind](int k) {
            return k == kind ? SearcherManager::makeSearcher(k, context) : nullptr;
        });
        // Installed before the start, so that the search has the block from its first folder on.
        manager->setCanScanBlock(std::move(canScan));
        manager->startSearchWithDelegate(finder, false);
        // The wait turns the main run loop instead of blocking it. Blocks handed to
        // time_.scheduler() are only stored, so no timer fires meanwhile. After 30 seconds without
        // a report the caller gets nullopt and its ASSERT_TRUE fails.
        if (!platform::RunLoop::main().runUntil([&] { return !finder->infos.empty(); }, platform::Seconds(30))) {
            return std::nullopt;
        }
        return finder->infos.front();
    }

    testsupport::ScopedHome home_;
    FakeTime time_;
    Surroundings place_;
};

// The category decides what the total means. A fresh info adds the folders, 1 + 2 + 4 = 7, and
// ignores the size of 100; as duplicates it returns the 100 and ignores the folders.
TEST(DiskUsageFileInfoTest, TotalsAndKinds) {
    DiskUsageFileInfo junk;
    junk.setCachesSize(1);
    junk.setDownloadsSize(2);
    junk.setTrashSize(4);
    junk.setSize(100);
    EXPECT_EQ(junk.getTotalSize(), 7u);
    junk.setFileCategory(DiskUsageCategoryType::duplicates);
    EXPECT_EQ(junk.getTotalSize(), 100u);
    EXPECT_EQ(diskUsageCategoryFromRawValue(3), DiskUsageCategoryType::largeAndOld);
    // 4 and -1 lie just outside the raw values and must give nullopt, not an invalid enumerator.
    EXPECT_EQ(diskUsageCategoryFromRawValue(4), std::nullopt);
    EXPECT_EQ(diskUsageCategoryFromRawValue(-1), std::nullopt);
}

TEST(BundleExcludeListTest, SystemBundlesByLowerCaseIdentifier) {
    const BundleExcludeList& list = BundleExcludeList::GetInstance();
    EXPECT_TRUE(list.isSystemBundleID(std::nullopt));
    EXPECT_TRUE(list.isSystemBundleID("com.apple.Safari"));
    EXPECT_TRUE(list.isSystemBundleID("COM.APPLE.SCRIPTEDITOR2"));
    // A listed identifier with one more character is no match: the whole identifier is compared,
    // not a prefix.
    EXPECT_FALSE(list.isSystemBundleID("com.apple.Safari2"));
    EXPECT_FALSE(list.isSystemBundleID(""));
}

TEST(DuplicateGroupsTest, SameExtensionAndSizeCountEveryCopy) {
    // A group needs equal extension and equal size, and its first file counts as a copy too. In
    // the fourth case three files of 10 and two of 5 give 30 + 10 = 40 bytes and 5 files. Each
    // case needs at least two files, since the failure message reads files[1].
    const struct {
        std::vector<std::pair<std::string, std::uint64_t>> files;
        std::uint64_t size;
        std::uint64_t count;
    } cases[] = {
        {{{"a.jpg", 10}, {"b.jpg", 10}}, 20, 2},
        {{{"a.jpg", 10}, {"a.png", 10}}, 0, 0},
        {{{"a.jpg", 10}, {"b.jpg", 11}}, 0, 0},
        {{{"a.jpg", 10}, {"b.jpg", 10}, {"c.jpg", 10}, {"x", 5}, {"y", 5}}, 40, 5},
        {{{".bashrc", 7}, {"profile", 7}}, 14, 2},  // no extension either
    };
    for (const auto& c : cases) {
        DuplicateGroups groups;
        for (const auto& [name, size] : c.files) groups.addObjectWithName(SearcherFileRecord{"/h/" + name, size, {}}, name, size);
        std::uint64_t size = 0;
        std::uint64_t count = 0;
        groups.calculateTotalSizeOfDuplicates(size, count);
        EXPECT_EQ(size, c.size) << c.files.front().first << " + " << c.files[1].first;
        EXPECT_EQ(count, c.count);
    }
}

TEST_F(SearcherTest, JunkMeasuresTheThreeFoldersWithoutTheirTopDSStore) {
    SearcherContext context = place_.context();
    place_.text("home/caches/.DS_Store", std::string(9000, 'x'));
    place_.text("home/caches/app/data", std::string(20000, 'x'));
    place_.text("home/caches/app/.DS_Store", std::string(100, 'x'));  // not at the top: counted
    place_.text("home/Downloads/film", std::string(50000, 'x'));
    const auto info = run(kJunk, context);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->fileCategory(), DiskUsageCategoryType::junk);
    EXPECT_EQ(info->cachesSize(), allocatedBelow(context.caches, ".DS_Store"));
    EXPECT_EQ(info->downloadsSize(), allocatedBelow(context.downloads));
    EXPECT_EQ(info->trashSize(), 0u);
    // The expected sizes are measured on the same disk as the result, so this bound keeps two
    // zeros from passing as equal.
    EXPECT_GT(info->cachesSize(), 20000u);
}

// Three bundles must stay out: Safari is on the exclude list, while NoId and Broken yield no
// identifier, which the list treats as a system bundle. Inner.app gets no count of its own, but
// its bytes belong to Outer.app.
TEST_F(SearcherTest, ApplicationsCountOwnBundlesOnly) {
    SearcherContext context = place_.context();
    place_.text("Applications/Big.app/Contents/Info.plist", infoPlist("com.example.big"));
    place_.text("Applications/Big.app/Contents/MacOS/big", std::string(3000, 'x'));
    // Too small for the query's size to be believed: measured from disk.
    place_.text("Applications/Small.app/Contents/Info.plist", infoPlist("com.example.small"));
    place_.text("Applications/Safari.app/Contents/Info.plist", infoPlist("com.apple.Safari"));
    place_.text("Applications/Safari.app/Contents/MacOS/safari", std::string(9000, 'x'));
    place_.text("Applications/NoId.app/Contents/MacOS/tool", std::string(9000, 'x'));
    place_.text("Applications/Broken.app/Contents/Info.plist", "<plist><dict><key>CFBundle");
    place_.text("Applications/Broken.app/Contents/MacOS/tool", std::string(9000, 'x'));
    place_.text("home/apps/Outer.app/Contents/Info.plist", infoPlist("com.example.outer"));
    place_.text("home/apps/Outer.app/Contents/Helpers/Inner.app/Contents/Info.plist", infoPlist("com.example.inner"));
    place_.text("home/apps/Outer.app/Contents/Helpers/Inner.app/Contents/MacOS/inner", std::string(4000, 'x'));

    const auto info = run(kApplications, context);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->fileCategory(), DiskUsageCategoryType::applications);
    EXPECT_EQ(info->count(), 3u);  // Big, Small, Outer
    // Sums file lengths, not allocated blocks, and goes into nested bundles, so Inner's 4000 bytes
    // are part of Outer's total.
    const auto logical = [&](const std::string& bundle) {
        std::uint64_t total = 0;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(place_.path(bundle))) {
            if (entry.is_regular_file()) total += entry.file_size();
        }
        return total;
    };
    // Two measures are mixed on purpose: Big and Outer by file length, Small by allocated blocks,
    // because its lone Info.plist is below the believable size.
    EXPECT_EQ(info->size(), logical("Applications/Big.app") + allocatedBelow(place_.path("Applications/Small.app")) +
                                logical("home/apps/Outer.app"));
    EXPECT_TRUE(place_.logged("Returned size is impossibly small."));
    EXPECT_TRUE(place_.logged("A: " + place_.path("Applications/Big.app") + " [" +
                              std::to_string(logical("Applications/Big.app")) + "]"));
}

// Both limits are exclusive: 20000000 bytes and 7776000 seconds, which is 90 * 86400. Only
// large-old and large-old-too pass both, giving 20000001 + 30000000 = 50000001.
TEST_F(SearcherTest, LargeAndOldNeedMoreThanTheLimits) {
    SearcherContext context = place_.context();
    // The files are dated from time_.now, so the searcher must read the same clock; a running
    // clock would push the file of exactly 90 days over the limit.
    context.now = time_.clock();
    const auto old = time_.now - std::chrono::seconds(7776001);
    place_.file("disk/exact-size", 20000000, old);
    place_.file("disk/large-old", 20000001, old);
    place_.file("disk/deep/large-old-too", 30000000, old);
    place_.file("disk/exactly-90-days", 20000001, time_.now - std::chrono::seconds(7776000));
    place_.file("disk/large-new", 20000001, time_.now);
    const auto info = run(kLargeAndOld, context);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->fileCategory(), DiskUsageCategoryType::largeAndOld);
    EXPECT_EQ(info->count(), 2u);
    EXPECT_EQ(info->size(), 50000001u);
    EXPECT_TRUE(place_.logged("L: " + place_.path("disk/large-old") + " [20000001]"));
}

// The small case finds 2 * 2 MiB, then 2 * 60000 bytes in the second pass, so 4 files. The large
// case reaches 120 MiB at once, and the 60000-byte pair stays uncounted.
TEST_F(SearcherTest, DuplicatesInOneOrTwoPasses) {
    const struct {
        std::uintmax_t large;  // the size of the two copies of the first pass
        std::uint64_t size;
        std::uint64_t count;
    } cases[] = {
        {2 * kMiB, 4 * kMiB + 120000, 4},  // under 100 MiB: the second pass adds the small copies
        {60 * kMiB, 120 * kMiB, 2},
    };
    for (const auto& c : cases) {
        // A new folder for each case, since files left from the previous one would join the groups
        // and its log lines could satisfy the checks.
        Surroundings place;
        SearcherContext context = place.context();
        place.file("home/Pictures/a.jpg", c.large);
        place.file("home/Pictures/b.jpg", c.large);
        // Same size but different extensions, so these two never form a group.
        place.file("home/Pictures/c.gif", 3 * kMiB);
        place.file("home/Pictures/c.png", 3 * kMiB);
        place.file("home/s/one.dat", 60000);
        place.file("home/s/two.dat", 60000);
        place.file("home/s/three.dat", 50000);  // not above the second pass's limit
        place.file("home/s/four.dat", 50000);
        // Same extension and size as a.jpg: walking Library or Documents would enlarge that group
        // and change both totals.
        place.file("home/Library/d1.jpg", c.large);
        place.file("home/Documents/e.jpg", c.large);
        const auto info = run(kDuplicates, context);
        ASSERT_TRUE(info);
        EXPECT_EQ(info->fileCategory(), DiskUsageCategoryType::duplicates);
        EXPECT_EQ(info->size(), c.size);
        EXPECT_EQ(info->count(), c.count);
        EXPECT_TRUE(place.logged("Skipped path: " + place.path("home/Library")));
        EXPECT_TRUE(place.logged("Skipped path: " + place.path("home/Documents")));
        // One text per group; the copies in no fixed order.
        const std::string a = place.path("home/Pictures/a.jpg") + "\n";
        const std::string b = place.path("home/Pictures/b.jpg") + "\n";
        const std::string head = "D: " + std::to_string(c.large) + "\n";
        EXPECT_TRUE(place.logged(head + a + b) || place.logged(head + b + a));
    }
}

TEST_F(SearcherTest, DuplicatesSearchAProtectedFolderOnlyWhenAllowed) {
    SearcherContext context = place_.context();
    place_.file("home/Documents/a.jpg", 2 * kMiB);
    place_.file("home/Pictures/a.jpg", 2 * kMiB);
    // Each folder holds one copy, so a count of 2 is possible only if Documents was really walked.
    const auto info = run(kDuplicates, context, [](const std::string& path) { return path.ends_with("/Documents"); });
    ASSERT_TRUE(info);
    EXPECT_EQ(info->count(), 2u);
    EXPECT_TRUE(place_.logged("Declined skip path: " + place_.path("home/Documents")));
}

TEST_F(SearcherTest, UnreadableHomeGivesNoScopesAndAnEmptyReport) {
    SearcherContext context = place_.context();
    // context() creates its own folders only, so this one doesn't exist. The searcher must still
    // report, with zeros; silence would make run() time out.
    context.home = place_.path("no-such-home");
    DuplicatesSearcher searcher(context);
    EXPECT_TRUE(searcher.searchScopes().empty());
    const auto info = run(kDuplicates, context);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->size(), 0u);
    EXPECT_EQ(info->count(), 0u);
}

}  // namespace
