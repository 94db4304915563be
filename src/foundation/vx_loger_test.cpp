#include "foundation/vx_loger.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>
#include <regex>
#include <thread>

#include "testsupport/temp_home.h"

namespace {

// Keeps the saves a logger asks for, to run them when the test says.
struct RecordingScheduler {
    struct Request {
        double delay;
        std::function<void()> save;
    };
    std::mutex mutex;
    std::vector<Request> requests;

    VXLoger::Scheduler scheduler() {
        return [this](double delay, std::function<void()> save) {
            std::lock_guard guard(mutex);
            requests.push_back({delay, std::move(save)});
        };
    }
    void runAll() {
        std::vector<Request> pending;
        {
            std::lock_guard guard(mutex);
            pending.swap(requests);
        }
        for (auto& r : pending) r.save();
    }
};

TEST(VXLogerTest, OneSaveOneDelayAfterTheFirstLine) {
    testsupport::TempDir dir;
    const std::string path = (dir.path() / "a" / "b" / "x.log").string();
    RecordingScheduler s;
    VXLoger logger(path, false, 1.0, s.scheduler());
    logger.add("one");
    logger.add("two");
    logger.add("three");
    ASSERT_EQ(s.requests.size(), 1u);
    EXPECT_EQ(s.requests[0].delay, 1.0);
    EXPECT_FALSE(std::filesystem::exists(path));
    s.runAll();  // missing folders are made
    EXPECT_EQ(testsupport::readFile(path), "one\ntwo\nthree");

    // After the save took its copy, the next line schedules a new save; the file holds everything.
    logger.add("four");
    ASSERT_EQ(s.requests.size(), 1u);
    s.runAll();
    EXPECT_EQ(testsupport::readFile(path), "one\ntwo\nthree\nfour");
}

TEST(VXLogerTest, DatedLinesAndTheDefaultScheduler) {
    testsupport::TempDir dir;
    const std::string path = (dir.path() / "dated.log").string();
    auto logger = std::make_shared<VXLoger>(path, true, 0.05);
    logger->add("50% done %s %n");
    // Lines stay written even when their logger is gone before the save.
    logger.reset();
    for (int i = 0; i < 400 && !std::filesystem::exists(path); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const std::string text = testsupport::readFile(path);
    EXPECT_TRUE(std::regex_match(text, std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d \+0000, 50% done %s %n)")))
        << text;
}

TEST(VXLogerTest, UnwritableFolderIsSilentAndKeepsLines) {
    testsupport::TempDir dir;
    dir.write("plain-file", "x");
    // A folder cannot be made below a regular file, whoever runs the test.
    const std::string path = (dir.path() / "plain-file" / "logs" / "x.log").string();
    RecordingScheduler s;
    VXLoger logger(path, false, 1.0, s.scheduler());
    logger.add("kept");
    s.runAll();
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(logger.messages(), std::vector<std::string>{"kept"});
    logger.add("again");
    EXPECT_EQ(s.requests.size(), 1u);
}

TEST(VXLogerTest, StandardTimeText) {
    using namespace std::chrono;
    // 2024-01-31 16:45:02 UTC
    const system_clock::time_point t = system_clock::from_time_t(1706719502) + milliseconds(900);
    EXPECT_EQ(VXLoger::standardTimeText(t), "2024-01-31 16:45:02 +0000");
}

TEST(VXLogerTest, ConcurrentLinesAreAllKept) {
    testsupport::TempDir dir;
    RecordingScheduler s;
    VXLoger logger((dir.path() / "c.log").string(), false, 1.0, s.scheduler());
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&logger, t] {
            for (int i = 0; i < 100; ++i) logger.add(std::to_string(t));
        });
    for (auto& th : threads) th.join();
    EXPECT_EQ(logger.messages().size(), 400u);
    EXPECT_EQ(s.requests.size(), 1u);
    s.runAll();
    EXPECT_EQ(testsupport::readFile(dir.path() / "c.log").size(), 400u * 2 - 1);
}

}  // namespace
