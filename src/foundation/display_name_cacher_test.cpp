#include "foundation/display_name_cacher.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// A display-name query that counts its calls; the count outlives a late, abandoned call.
struct CountingQuery {
    std::shared_ptr<std::atomic<int>> calls = std::make_shared<std::atomic<int>>(0);
    std::chrono::milliseconds delay{0};

    DisplayNameCacher::Query query() const {
        return [calls = calls, delay = delay](const std::string& path) {
            ++*calls;
            std::this_thread::sleep_for(delay);
            return "Shown " + path;
        };
    }
};

TEST(DisplayNameCacher, AsksTheSystemOncePerPath) {
    CountingQuery system;
    DisplayNameCacher cacher(system.query(), 10.0);  // a generous limit: the answer is the query's
    EXPECT_EQ(cacher.displayNameAtPath("/home/anna/Documents"), "Shown /home/anna/Documents");
    EXPECT_EQ(cacher.displayNameAtPath("/home/anna/Documents"), "Shown /home/anna/Documents");
    EXPECT_EQ(*system.calls, 1);
    EXPECT_EQ(cacher.displayNameAtPath("/home/anna/Music"), "Shown /home/anna/Music");
    EXPECT_EQ(*system.calls, 2);
    EXPECT_EQ(cacher.cachedCount(), 2u);
}

TEST(DisplayNameCacher, SimplifiedModeAnswersTheLastComponentAndStoresNothing) {
    CountingQuery system;
    DisplayNameCacher cacher(system.query(), 10.0);
    cacher.setUseSimplified(true);
    EXPECT_EQ(cacher.displayNameAtPath("/home/anna/Documents"), "Documents");
    EXPECT_EQ(cacher.displayNameAtPath("/"), "/");
    EXPECT_EQ(*system.calls, 0);
    EXPECT_EQ(cacher.cachedCount(), 0u);
    cacher.setUseSimplified(false);  // takes effect at the next call
    EXPECT_EQ(cacher.displayNameAtPath("/home/anna/Documents"), "Shown /home/anna/Documents");
}

TEST(DisplayNameCacher, SlowLookupKeepsTheLastComponentForTheRestOfTheRun) {
    CountingQuery system;
    system.delay = 200ms;  // far beyond the 1 ms limit
    DisplayNameCacher cacher(system.query());
    const auto begin = std::chrono::steady_clock::now();
    EXPECT_EQ(cacher.displayNameAtPath("/mnt/hung/Photos"), "Photos");
    EXPECT_EQ(cacher.displayNameAtPath("/"), "/");
    EXPECT_EQ(cacher.displayNameAtPath("/mnt/hung/caf\xe9"), "caf\xef\xbf\xbd");  // decoded as a found name is
    EXPECT_LT(std::chrono::steady_clock::now() - begin, 150ms) << "the caller waited for the query";
    std::this_thread::sleep_for(250ms);  // the late queries have ended by now
    EXPECT_EQ(cacher.displayNameAtPath("/mnt/hung/Photos"), "Photos");
    EXPECT_EQ(*system.calls, 3);
}

// A list asks for its names at once, from any thread: a hung mount among them costs only its
// own names, and every other name is the system's, asked once.
TEST(DisplayNameCacher, BatchMixingQuickAndHungLookups) {
    auto gate = std::make_shared<std::promise<void>>();
    const std::shared_future<void> opened = gate->get_future().share();
    auto calls = std::make_shared<std::atomic<int>>(0);
    DisplayNameCacher cacher(
        [calls, opened](const std::string& path) {
            ++*calls;
            if (path.starts_with("/mnt/hung/")) opened.wait();
            return "Shown " + path;
        },
        0.2);  // long enough for a quick lookup under a sanitizer
    EXPECT_EQ(cacher.displayNameAtPath("/home/anna/known"), "Shown /home/anna/known");

    const std::vector<std::string> paths = {"/home/anna/a", "/mnt/hung/Photos", "/home/anna/b", "/home/anna/known",
                                            "/home/anna/a", "/mnt/hung/Music/", "/home/anna/c"};
    const std::vector<std::string> expected = {"Shown /home/anna/a", "Photos", "Shown /home/anna/b",
                                               "Shown /home/anna/known", "Shown /home/anna/a", "Music",
                                               "Shown /home/anna/c"};
    std::vector<std::thread> readers;
    std::atomic<int> wrong{0};
    for (int reader = 0; reader < 4; ++reader)
        readers.emplace_back([&] {
            for (int round = 0; round < 2; ++round) {
                if (cacher.displayNamesAtPaths(paths) != expected) ++wrong;
                if (cacher.displayNameAtPath("/mnt/hung/Photos") != "Photos") ++wrong;
            }
        });
    for (auto& reader : readers) reader.join();
    EXPECT_EQ(wrong.load(), 0);
    EXPECT_EQ(*calls, 6);  // each path once: the repeated one too
    EXPECT_EQ(cacher.cachedCount(), 6u);
    EXPECT_TRUE(cacher.displayNamesAtPaths({}).empty());
    gate->set_value();
}

TEST(DisplayNameCacher, SystemNameIsTheDecodedLastComponent) {
    DisplayNameCacher cacher(DisplayNameCacher::systemDisplayName, 10.0);
    EXPECT_EQ(cacher.displayNameAtPath("/home/anna/Caf\xc3\xa9/"), "Caf\xc3\xa9");
    EXPECT_EQ(cacher.displayNameAtPath("/srv/bad\xff"), "bad\xef\xbf\xbd");  // shown, not kept as bytes
    EXPECT_EQ(DisplayNameCacher::vx_displayNameAtPath("/"), "/");
}

TEST(DisplayNameCacher, PathTextOperations) {
    EXPECT_EQ(DisplayNameCacher::lastPathComponent("/tmp/Report.pdf"), "Report.pdf");
    EXPECT_EQ(DisplayNameCacher::fileNameWithoutExtension("/tmp/Report.pdf"), "Report");
    EXPECT_EQ(DisplayNameCacher::pathExtension("/tmp/Report.pdf"), "pdf");
    EXPECT_EQ(DisplayNameCacher::pathComponents("/tmp/a"), (std::vector<std::string>{"/", "tmp", "a"}));
    EXPECT_EQ(DisplayNameCacher::appendingPathComponent("/tmp/", "a"), "/tmp/a");
    EXPECT_EQ(DisplayNameCacher::deletingLastPathComponent("/tmp/a"), "/tmp");
}

}  // namespace
