/*
 * Each test starts a search on the main thread and turns the main run loop until the completion
 * has stored its hits, then compares names, order or counts. Where two requests must overlap, the
 * test holds the tree's lock, so the walk cannot finish before the next call is made. A dropped
 * answer is seen through a shared pointer captured by the completion: its use count falls back to
 * 1 when the completion is destroyed. The last tests search real folders read by a walk, or a tree
 * that changes meanwhile.
 */
#include "search/search_results_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/run_loop.h"
#include "scan/tree/cut_items.h"
#include "scan/walk/walk_test_support.h"
#include "search/name_matcher.h"
#include "testsupport/temp_home.h"

namespace {

using Hits = std::vector<ItemRef<FileSystemItem>>;

const std::string kNfc = "caf\xc3\xa9";      // café, precomposed
// The same word is 5 bytes in kNfc and 6 bytes here, so a plain byte comparison would tell the two
// apart.
const std::string kNfd = "cafe\xcc\x81";     // café, e + combining acute
const std::string kKelvin = "\xe2\x84\xaa";  // KELVIN SIGN, lower case "k"
// The bytes 0xFF and 0xFE never occur in valid UTF-8, so this name cannot be decoded as it stands,
// yet the "ab" at its end has to be found.
const std::string kBadUtf8 = "\xff\xfe-ab";

// Passing the parent is what puts the item into the tree, so callers may drop the returned
// reference and still find the item later.
ItemRef<FileSystemItem> addFile(FolderSystemItem* parent, std::string_view name, std::int64_t size) {
    return FileSystemItem::initWithPathSize(name, parent, size, 0, false, false);
}
ItemRef<FolderSystemItem> addFolder(FolderSystemItem* parent, std::string_view name, bool package = false) {
    return FolderSystemItem::initWithPathSize(name, parent, 0, package, 0, false, false);
}

// Every awkward name once, each with its own size, so the order of hits is known.
class SearchFixture : public testing::Test {
protected:
    // The root's own name contains "ab", so a search that counted the root would show one hit too
    // many.
    void SetUp() override {
        root_ = FolderSystemItem::initWithPathSize("/data/ab-root", nullptr, 0, 0, false, false);
        FolderSystemItem* root = root_.get();
        addFile(root, "AB.txt", 900);
        addFile(root, "cab", 800);
        // A folder starts with size 0 and gets its total from its children: 700 + 10 = 710 places
        // xAbx between cab (800) and inner-ab (700).
        auto xabx = addFolder(root, "xAbx");
        addFile(xabx.get(), "inner-ab", 700);
        addFile(xabx.get(), "zzz", 10);
        addFile(root, "ab", 600);
        addFile(root, "a b", 500);
        addFile(root, " lead", 400);
        // The package has no children to sum, so its size is set directly.
        addFolder(root, "X.app", true)->addFileSizeForAll(300);
        addFile(root, kNfc, 290);
        addFile(root, kNfd, 280);
        addFile(root, "cafe.txt", 270);
        addFile(root, "kilo", 260);
        addFile(root, kBadUtf8, 250);
        auto d1 = addFolder(root, "d1");
        auto d2 = addFolder(d1.get(), "d2");
        addFile(d2.get(), "deep-ab", 100);
        // Must come after the last item is added, because the order of the hits depends on the
        // folder totals.
        root_->calctotalsize();
    }

    // Runs one search to its answer, turning the main loop.
    std::optional<std::vector<std::string>> search(const std::string& query) {
        // The optional keeps "no answer yet" apart from an answer with an empty list, which
        // several queries rightly give.
        std::optional<Hits> hits;
        model_.searchItems(root_, query, [&](Hits found) { hits = std::move(found); });
        // On a timeout the result is nullopt, which equals no expected list, not even an empty
        // one, so the comparison in the caller fails.
        if (!platform::RunLoop::main().runUntil([&] { return hits.has_value(); }, platform::Seconds(30))) {
            return std::nullopt;
        }
        std::vector<std::string> names;
        for (const auto& item : *hits) names.emplace_back(item->relativePath());
        return names;
    }

    SearchResultsModel model_;
    ItemRef<FolderSystemItem> root_;
};

TEST_F(SearchFixture, FindsNamesContainingTheQueryLargestFirst) {
    struct Case {
        std::string query;
        std::vector<std::string> hits;  // largest first
    };
    // "cafe" must not find kNfd although its bytes begin with those four letters: the last e and
    // the accent form one character. "zz" fits into "zzz" at two places but gives one hit, since
    // an item is listed once.
    const std::vector<Case> cases = {
        {"ab", {"AB.txt", "cab", "xAbx", "inner-ab", "ab", kBadUtf8, "deep-ab"}},  // never the root
        {"AB", {"AB.txt", "cab", "xAbx", "inner-ab", "ab", kBadUtf8, "deep-ab"}},
        {"a b", {"a b"}},
        {" l", {" lead"}},  // blanks are not trimmed
        {"x.app", {"X.app"}},
        {kNfc, {kNfc, kNfd}},
        {kNfd, {kNfc, kNfd}},
        {"cafe", {"cafe.txt"}},
        {"CAF\xc3\x89", {kNfc, kNfd}},  // CAFÉ
        {kKelvin, {"kilo"}},
        {"D1", {"d1"}},
        {"\xff", {kBadUtf8}},  // both read as U+FFFD
        {"\xcc\x81", {}},      // a lone combining mark
        {std::string(10000, 'a'), {}},
        {"zz", {"zzz"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(search(c.query), c.hits) << "query \"" << c.query << "\"";
    }
}

// The byte path for ASCII names answers as the Unicode path does.
TEST_F(SearchFixture, AsciiPathAgreesWithTheUnicodePath) {
    // Gathers the names of the whole tree with a stack of folders still to visit. The order does
    // not matter, because each name is tested by itself.
    std::vector<std::string> names;
    std::vector<FolderSystemItem*> folders{root_.get()};
    while (!folders.empty()) {
        FolderSystemItem* folder = folders.back();
        folders.pop_back();
        for (FileSystemItem* child : folder->children()) {
            names.emplace_back(child->relativePath());
            if (auto* sub = dynamic_cast<FolderSystemItem*>(child)) folders.push_back(sub);
        }
    }
    // The Kelvin sign is a query outside ASCII that has to match the ASCII name "kilo", so the two
    // functions must agree there as well. "ZZZZ" is longer than the name "zzz".
    for (const std::string query : {"ab", "AB", "a b", " ", "x.app", "k", "cafe", "\xe2\x84\xaa", "Z", "ZZZZ"}) {
        const NameMatcher matcher(query);
        for (const std::string& name : names) {
            EXPECT_EQ(matcher.matches(name), matcher.matchesUnicode(name)) << query << " in " << name;
        }
    }
}

TEST_F(SearchFixture, NoRootOrEmptyQueryAnswersAtOnceAndStopsTheRunningSearch) {
    bool firstAnswered = false;
    // The completion below holds a copy, so the count stays above 1 while that completion exists.
    // Back at 1, it has been destroyed, whether it was called or not.
    auto firstInFlight = std::make_shared<int>(0);
    {
        // The tree's lock holds the first search at its first slice.
        std::lock_guard guard(root_->totalSizeLock());
        model_.searchItems(root_, "ab", [&, firstInFlight](Hits) { firstAnswered = true; });
        // A copy of the pointer, not a reference: the model lets go of the operation in the loop
        // below, and isStopped() is still asked afterwards.
        auto running = model_.currentOperation();
        ASSERT_TRUE(running);

        // The first pass has a root and an empty query, the second a query and no root, so each
        // condition is tested without the other.
        for (const bool noRoot : {false, true}) {
            bool answered = false;
            model_.searchItems(noRoot ? ItemRef<FolderSystemItem>() : root_, noRoot ? "ab" : "",
                               [&](Hits hits) {
                                   EXPECT_TRUE(hits.empty());
                                   answered = true;
                               });
            // The run loop has not been turned since the call, so the answer can only have come
            // from inside searchItems.
            EXPECT_TRUE(answered);
            EXPECT_FALSE(model_.currentOperation());
        }
        EXPECT_TRUE(running->isStopped());
    }
    // The stopped walk's completion is gone once the walk ended and its answer reached the main
    // queue: dropped there, not shown.
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return firstInFlight.use_count() == 1; },
                                                   platform::Seconds(30)));
    // The completion no longer exists here, so the flag cannot change any more and the check is
    // final.
    EXPECT_FALSE(firstAnswered);
}

// Only the newest request is answered, whichever walk ends first.
TEST_F(SearchFixture, NewQueryMidWalkDropsTheOldAnswer) {
    bool oldAnswered = false;
    auto oldInFlight = std::make_shared<int>(0);
    std::optional<Hits> fresh;
    {
        // With the lock held, the first walk cannot finish before the second request is made, so
        // the old search is still under way when it is replaced.
        std::lock_guard guard(root_->totalSizeLock());
        model_.searchItems(root_, "ab", [&, oldInFlight](Hits) { oldAnswered = true; });
        EXPECT_EQ(model_.generation(), 1u);
        model_.searchItems(root_, "cab", [&](Hits hits) { fresh = std::move(hits); });
        EXPECT_EQ(model_.generation(), 2u);
    }
    // Waits for both events, in whichever order they come: the new answer has arrived and the old
    // completion is gone. Waiting for the new answer alone could miss an old one that comes later.
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return fresh && oldInFlight.use_count() == 1; },
                                                   platform::Seconds(30)));
    EXPECT_FALSE(oldAnswered);
    // The old query "ab" has seven hits in this tree, so a single hit shows which request was
    // answered.
    ASSERT_EQ(fresh->size(), 1u);
    EXPECT_EQ((*fresh)[0]->relativePath(), "cab");
}

TEST_F(SearchFixture, AnswerAfterTheModelWentIsDropped) {
    bool answered = false;
    auto inFlight = std::make_shared<int>(0);
    {
        // The model is destroyed at the end of this block, before the run loop turns again.
        // Completions run on the main thread, so the answer cannot arrive while the model still
        // exists.
        auto model = std::make_unique<SearchResultsModel>();
        model->searchItems(root_, "ab", [&, inFlight](Hits) { answered = true; });
    }
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return inFlight.use_count() == 1; }, platform::Seconds(30)));
    EXPECT_FALSE(answered);
}

// A folder far wider than one slice of the lock, with hits at both ends.
TEST(SearchResultsModelTest, WideFolderIsSearchedAcrossSlices) {
    auto root = FolderSystemItem::initWithPathSize("/wide", nullptr, 0, 0, false, false);
    // Two full slices and a remainder of 17, so the search has to take up the same folder again at
    // least twice.
    const std::size_t count = SearchItemsOperation::kSliceEntries * 2 + 17;
    for (std::size_t i = 0; i < count; ++i) {
        std::string name = (i % 1000 == 0) ? "hit" : "file";
        name += std::to_string(i);
        // The size equals the index, so the hits are added smallest first and the answer has to
        // turn their order round, with hit0 (size 0) at the end.
        addFile(root.get(), name, static_cast<std::int64_t>(i));
    }
    SearchResultsModel model;
    std::optional<Hits> hits;
    model.searchItems(root, "HIT", [&](Hits found) { hits = std::move(found); });
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return hits.has_value(); }, platform::Seconds(60)));
    // The hits are the multiples of 1000 from 0 on, so their number is the count divided by 1000,
    // rounded up. A count of 2017 would give 3016 / 1000 = 3, namely 0, 1000 and 2000.
    ASSERT_EQ(hits->size(), (count + 999) / 1000);
    EXPECT_TRUE(std::is_sorted(hits->begin(), hits->end(),
                               [](const auto& a, const auto& b) { return a->gettotalsize() > b->gettotalsize(); }));
    EXPECT_EQ(hits->back()->relativePath(), "hit0");
}

// ---- beside changes of the tree (run under ThreadSanitizer too) ----

// Keeps one search running at a time while the main loop turns; counts the answers.
struct SearchLoop {
    // The completion captures this object, so finish() must have returned true before the object
    // goes. The flag and the counter need no lock, because they are touched on the main thread
    // alone.
    SearchResultsModel model;
    ItemRef<FolderSystemItem> root;
    std::string query;
    bool waiting = false;
    int answers = 0;

    void keepGoing() {
        // A new request would stop the running search. Asked for at each turn of the loop,
        // searches could then replace one another without one ever being answered.
        if (waiting) return;
        waiting = true;
        model.searchItems(root, query, [this](Hits) {
            waiting = false;
            ++answers;
        });
    }
    bool finish() {
        return platform::RunLoop::main().runUntil([&] { return !waiting; }, platform::Seconds(60));
    }
};

TEST(SearchResultsModelTest, SearchesBesideAWalkFlushingIntoTheTree) {
    testsupport::TempDir dir;
    int expected = 0;
    for (int f = 0; f < 40; ++f) {
        const std::filesystem::path folder = dir.path() / ("folder" + std::to_string(f)) / "sub";
        std::filesystem::create_directories(folder);
        for (int i = 0; i < 60; ++i) {
            // Nine of the 60 indexes qualify (0, 7, up to 56), which makes 40 * 9 = 360 hits. The
            // folder names do not contain the query.
            const bool hit = i % 7 == 0;
            expected += hit;
            // The stream is a temporary and closes at the end of the statement, so the files are
            // complete before the walk starts.
            std::ofstream(folder / ((hit ? "Needle" : "hay") + std::to_string(i))) << "x";
        }
    }
    auto model = std::make_shared<walktest::RecordingModel>();
    auto root = FolderSystemItem::initWithPathSize(dir.str(), nullptr, 0, 0, false, false);
    auto walk = std::make_shared<RQWalkOperation>(root, model);
    SearchLoop loop{{}, root, "needle"};
    ASSERT_TRUE(walktest::runWalk(walk, *model, 60, [&] { loop.keepGoing(); }));
    ASSERT_TRUE(loop.finish());
    // How many searches fit beside the walk depends on timing, so their number and their partial
    // results are not compared. The exact count is checked by a fresh search once the walk is
    // over.
    EXPECT_GT(loop.answers, 0);

    std::optional<Hits> hits;
    loop.model.searchItems(root, "needle", [&](Hits found) { hits = std::move(found); });
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return hits.has_value(); }, platform::Seconds(60)));
    EXPECT_EQ(hits->size(), static_cast<std::size_t>(expected));
}

// A walked package holds what is inside it as its size only: those names, matching or not,
// are never found, while the package itself is found by its own name and sorted by that size.
TEST(SearchResultsModelTest, PackagesAreFoundByTheirNameAndNeverEntered) {
    testsupport::TempDir dir;
    const auto write = [&](const std::string& relative, std::size_t bytes) {
        std::filesystem::create_directories((dir.path() / relative).parent_path());
        std::ofstream(dir.path() / relative) << std::string(bytes, 'x');
    };
    write("X.app/ab-in-app", 20000);
    write("X.app/Contents/AB.x.app", 18000);
    write("X.app/Contents/Inner.app/ab", 10);
    write("plain/ab-plain", 10);
    write("plain/Y.app/ab-deep", 10);
    auto model = std::make_shared<walktest::RecordingModel>();
    auto root = FolderSystemItem::initWithPathSize(dir.str(), nullptr, 0, 0, false, false);
    ASSERT_TRUE(walktest::runWalk(std::make_shared<RQWalkOperation>(root, model), *model, 60));

    SearchResultsModel search;
    const auto find = [&](const std::string& query) {
        std::optional<Hits> hits;
        search.searchItems(root, query, [&](Hits found) { hits = std::move(found); });
        EXPECT_TRUE(platform::RunLoop::main().runUntil([&] { return hits.has_value(); }, platform::Seconds(30)));
        // After a timeout, which has been reported above, an empty list is returned, and the size
        // checks of the callers then stop the test.
        return hits.value_or(Hits{});
    };
    // "ab-in-app", "AB.x.app" and "Inner.app" contain the query too, but lie inside X.app. Two
    // hits therefore show that no package was entered.
    const Hits packages = find("app");
    ASSERT_EQ(packages.size(), 2u);
    EXPECT_EQ(packages[0]->relativePath(), "X.app");
    EXPECT_EQ(packages[1]->relativePath(), "Y.app");
    for (const auto& package : packages) {
        auto* folder = dynamic_cast<FolderSystemItem*>(package.get());
        ASSERT_NE(folder, nullptr);
        EXPECT_TRUE(folder->isPack());
        EXPECT_TRUE(folder->children().empty());
    }
    // The files inside hold 20000 + 18000 + 10 = 38010 bytes. The bound needs both large files,
    // one of which lies a level deeper, in Contents.
    EXPECT_GE(packages[0]->gettotalsize(), 38000);

    const Hits ab = find("ab");
    ASSERT_EQ(ab.size(), 1u);
    EXPECT_EQ(ab[0]->relativePath(), "ab-plain");
}

TEST(SearchResultsModelTest, SearchesBesideARemoval) {
    auto root = FolderSystemItem::initWithPathSize("/r", nullptr, 0, 0, false, false);
    std::vector<std::string> paths;
    for (int f = 0; f < 50; ++f) {
        auto folder = addFolder(root.get(), "f" + std::to_string(f));
        // In each folder "item1" matches item1, item10 to item19 and item100 to item199, that is 1
        // + 10 + 100 = 111 items, so a search has plenty to collect while folders disappear.
        for (int i = 0; i < 200; ++i) addFile(folder.get(), "item" + std::to_string(i), i + 1);
        paths.push_back(folder->fullPath());
    }
    root->calctotalsize();
    SearchLoop loop{{}, root, "item1"};
    for (const std::string& path : paths) {
        loop.keepGoing();
        // The references collected here keep each cut folder alive while it is taken out of its
        // parent.
        std::vector<ItemRef<FileSystemItem>> cut;
        root->updateRemovingItemsByPaths({path}, cut);
        // The cut item leaves the tree at the end of the animation.
        for (const auto& item : cut) item->getParent()->removeChildAndRecalc(item.get());
        // Lets finished searches deliver their answers, so that keepGoing() can start another
        // beside the next removal.
        platform::RunLoop::main().processPending();
    }
    ASSERT_TRUE(loop.finish());
    EXPECT_GT(loop.answers, 0);
    EXPECT_TRUE(root->children().empty());
}

}  // namespace
