/*
 * Exercises the analytics manager against a temporary folder: what its dictionary reports, which
 * files an add leaves behind, how keys become file names, and how adds behave on real queues. With
 * the fixture's own sources the time is 1000, the version is "42" and a save is done when the call
 * returns. The last two tests put other sources into the fixture before they build the manager.
 * The folder is the state that managers share: a second one opened on it starts from what the
 * first one saved.
 */
#include "web/VelmoraRate/user_actions_analytics_manager.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <filesystem>
#include <future>
#include <map>
#include <set>
#include <thread>

#include "platform/plist_value.h"
#include "testsupport/temp_home.h"

namespace {

using json = nlohmann::json;
namespace fs = std::filesystem;
using testsupport::TempDir;

// A time that moves on by one at every reading, so every call has its own stamp.
class CountingTimeSource : public TimeSource {
public:
    // Atomic because both adder threads read it. The first reading is 1, so a stamp is above the 0
    // from which the two-thread test starts comparing.
    double timeIntervalSince1970() const override { return ++now_; }

private:
    mutable std::atomic<int> now_{0};
};

// Each thread's adds carry that thread's name as their version.
thread_local std::string threadName = "main";
// Answers with the thread_local of whichever thread asks. A version read on a queue's thread
// instead of the caller's would come out as "main".
class ThreadVersionSource : public VersionSource {
public:
    std::string version() const override { return threadName; }
};

// Member order matters: usage is built from dir, and sources from time. The folder itself is not
// created here, so tests can check when it first appears.
struct ManagerFixture : ::testing::Test {
    TempDir dir;
    fs::path usage = dir.path() / "Usage";
    std::shared_ptr<TestPurposesTimeSource> time = std::make_shared<TestPurposesTimeSource>(1000);
    // Shares the object behind time, so moving time in a test also moves the clock of a manager
    // that is already built.
    RateSources sources{time, std::make_shared<TestPurposesVersionSourceImp>("42"),
                        std::make_shared<TestPurposesDispatchStrategy>()};

    // A missing folder counts as no files. Directory order is unspecified, hence the sort, which
    // is by byte: "K" comes before "r".
    std::vector<std::string> files() const {
        std::vector<std::string> names;
        if (!fs::exists(usage)) return names;
        for (const auto& entry : fs::directory_iterator(usage)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // Holds the containers' lock across both the lookup and the add. The two-thread test comes
    // through here from both threads with the same key.
    static void logKey(UserActionsAnalyticsManager& manager, const std::string& key) {
        std::lock_guard held(manager.rateActions().containersLock());
        manager.rateActions().container(key)->add();
    }

    // A missing, unreadable or wrongly typed key file gives an empty list, so a comparison fails
    // normally instead of reading an absent value.
    std::vector<std::string> storedKeys() const {
        auto read = platform::PlistValue::readFile((usage / KeyedEmptyActionsSyncContainers::kKeysFileName).string());
        return read.ok() ? read.value->asStringArray().value_or(std::vector<std::string>{}) : std::vector<std::string>{};
    }
};

// Neither building the manager nor reading its dictionary may create the folder. The removal log
// has three counters more than the other logs.
TEST_F(ManagerFixture, AFirstRunHasThreeEmptyLogsAndNoRatePagesAndNoFiles) {
    UserActionsAnalyticsManager manager(usage.string(), sources);
    const json empty = json::parse(R"({"actions": [], "count": 0, "limit": 100})");
    json emptyRemoval = empty;
    emptyRemoval.update(json::parse(R"({"successCount": 0, "containsPL": 0, "containsRegularFiles": 0})"));
    EXPECT_EQ(manager.dictionary(),
              (json{{"remove", emptyRemoval}, {"launch", empty}, {"recovery", empty}, {"rate", json::object()}}));
    EXPECT_FALSE(fs::exists(usage));
}

TEST_F(ManagerFixture, TheFirstLaunchWritesOnlyItsLog) {
    UserActionsAnalyticsManager manager(usage.string(), sources);
    manager.launchActions().add();  // saved on return with the test strategy
    EXPECT_EQ(files(), std::vector<std::string>{"launch.logs"});
    const json saved = json::parse(testsupport::readFile(usage / "launch.logs"));
    EXPECT_EQ(saved["lastActions"], json::parse(R"([{"timeStamp": 1000, "version": "42"}])"));
    struct stat st{};
    ASSERT_EQ(::stat(usage.c_str(), &st), 0);
    // The mask drops the file type bits; 0700 leaves the folder to its owner alone.
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    manager.addRemoveAction(true, false, true);
    // Built on the same folder, so its counts can come only from the saved files. The third
    // argument of the removal above is the one counted as containsRegularFiles.
    UserActionsAnalyticsManager later(usage.string(), sources);
    EXPECT_EQ(later.dictionary()["launch"]["count"], 1);
    EXPECT_EQ(later.dictionary()["remove"]["containsRegularFiles"], 1);
}

TEST_F(ManagerFixture, ANewKeyWritesTheKeyFileAndTheSameKeyAgainOnlyItsLog) {
    UserActionsAnalyticsManager manager(usage.string(), sources);
    logKey(manager, "rt");
    // The log's name is the prefix "rt-" plus the key, which here happens to be "rt" too.
    EXPECT_EQ(files(), (std::vector<std::string>{"KeyedEmptyActionsSyncContainers.rt.logs", "rt-rt.logs"}));
    EXPECT_EQ(storedKeys(), std::vector<std::string>{"rt"});

    struct stat before{}, after{};
    ASSERT_EQ(::stat((usage / KeyedEmptyActionsSyncContainers::kKeysFileName).c_str(), &before), 0);
    logKey(manager, "rt");
    ASSERT_EQ(::stat((usage / KeyedEmptyActionsSyncContainers::kKeysFileName).c_str(), &after), 0);
    EXPECT_EQ(before.st_ino, after.st_ino);  // an atomic rewrite would give a new file
    EXPECT_EQ(manager.dictionary()["rate"]["rt"]["count"], 2);
}

// Keys in the key file show up even when no log of theirs was saved. Adding "cm" has to keep "in"
// and "rt-close" in the list.
TEST_F(ManagerFixture, AListedKeyWithoutItsFileIsAnEmptyLog) {
    fs::create_directories(usage);
    platform::PlistValue(platform::PlistValue::Array{"in", "rt-close"})
        .writeFile((usage / KeyedEmptyActionsSyncContainers::kKeysFileName).string());
    UserActionsAnalyticsManager manager(usage.string(), sources);
    logKey(manager, "cm");
    const json rate = manager.dictionary()["rate"];
    EXPECT_EQ(rate.size(), 3u);
    EXPECT_EQ(rate["in"], json::parse(R"({"actions": [], "count": 0, "limit": 100})"));
    EXPECT_EQ(rate["rt-close"]["count"], 0);
    EXPECT_EQ(rate["cm"]["count"], 1);
    // storedKeys() does not sort, so this is the order within the file itself.
    EXPECT_EQ(storedKeys(), (std::vector<std::string>{"cm", "in", "rt-close"}));
}

// One element that is not text rejects the whole array: "in" is not kept from the list that also
// holds 3.
TEST_F(ManagerFixture, AKeyFileThatIsNoArrayOfTextsChangesNothing) {
    for (const std::string& bytes : {platform::PlistValue(platform::PlistValue::Array{"in", 3}).toXml(),
                                     platform::PlistValue("in").toXml(), std::string("not a list")}) {
        TempDir other;
        fs::create_directories(other.path() / "Usage");
        other.write(std::string("Usage/") + KeyedEmptyActionsSyncContainers::kKeysFileName, bytes);
        UserActionsAnalyticsManager manager((other.path() / "Usage").string(), sources);
        EXPECT_EQ(manager.dictionary()["rate"], json::object()) << bytes;
    }
}

// The percent sign is itself escaped, which keeps names distinct: "a/b" becomes a%2Fb, while the
// key "a%2Fb" becomes a%252Fb. Dots are escaped as well, and the two UTF-8 bytes of the accented
// letter become %C3%A9.
TEST_F(ManagerFixture, KeysNameFilesInsideTheFolderOneToOne) {
    UserActionsAnalyticsManager manager(usage.string(), sources);
    for (const char* key : {"../x", "a/b", "a%2Fb", "rt-\xc3\xa9", "."}) logKey(manager, key);
    EXPECT_EQ(files(), (std::vector<std::string>{"KeyedEmptyActionsSyncContainers.rt.logs", "rt-%2E%2E%2Fx.logs",
                                                 "rt-%2E.logs", "rt-a%252Fb.logs", "rt-a%2Fb.logs",
                                                 "rt-rt-%C3%A9.logs"}));
    // An x.logs beside the folder would mean that a key had climbed out of it.
    EXPECT_FALSE(fs::exists(dir.path() / "x.logs"));
    const json rate = manager.dictionary()["rate"];
    // The dictionary uses the keys as they were given, not their escaped file names.
    for (const char* key : {"../x", "a/b", "a%2Fb", "rt-\xc3\xa9", "."}) EXPECT_EQ(rate[key]["count"], 1) << key;
}

TEST_F(ManagerFixture, TheRealStrategyReturnsBeforeTheSaveAndStampsTheTimeOfTheCall) {
    // Has to come before the manager is built, which takes its sources in the constructor.
    sources.dispatchStrategy = std::make_shared<RealDispatchStrategy>();
    UserActionsAnalyticsManager manager(usage.string(), sources);
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    // Occupies the log's queue, so the save of the add below has to wait behind it until release
    // is set.
    manager.launchActions().queue().async([released] { released.wait(); });

    manager.launchActions().add();
    // The save now runs while the clock says 2000. A stamp of 1000 therefore proves that the time
    // was read during the call to add().
    time->setTimeIntervalSince1970(2000);
    EXPECT_FALSE(fs::exists(usage / "launch.logs"));  // still queued
    release.set_value();
    const json launch = manager.launchActions().dictionary();  // runs after the add
    EXPECT_EQ(launch["actions"][0]["timeStamp"], 1000);
    EXPECT_TRUE(fs::exists(usage / "launch.logs"));
}

// Each thread adds 40 times to each log, 80 in total. That stays under the limit of 100, so no
// entry is dropped and the list can be checked whole.
TEST_F(ManagerFixture, AddsFromTwoThreadsAllArriveInTheOrderOfEachThread) {
    sources.timeSource = std::make_shared<CountingTimeSource>();
    sources.versionSource = std::make_shared<ThreadVersionSource>();
    sources.dispatchStrategy = std::make_shared<RealDispatchStrategy>();
    UserActionsAnalyticsManager manager(usage.string(), sources);
    auto adder = [&](const char* name) {
        // Set inside the new thread, because a thread_local assigned by the main thread would not
        // be seen here.
        threadName = name;
        for (int i = 0; i < 40; ++i) {
            manager.launchActions().add();
            manager.addRemoveAction(i % 2 == 0, false, false);
            logKey(manager, "in");
        }
    };
    std::thread a(adder, "a"), b(adder, "b");
    a.join();
    b.join();
    // The joins guarantee only that the calls were made; the dictionary must still include adds
    // that were waiting in the queues.
    const json logs = manager.dictionary();
    for (const json& log : {logs["launch"], logs["remove"], logs["rate"]["in"]}) {
        EXPECT_EQ(log["count"], 80);
        ASSERT_EQ(log["actions"].size(), 80u);
        // Every call has its own stamp, read when it was made; one thread's adds reach the queue
        // in the order of its calls, so each thread's stamps rise along the log.
        std::set<double> stamps;
        std::map<std::string, double> lastOfThread;
        for (const json& action : log["actions"]) {
            const double stamp = action["timeStamp"].get<double>();
            stamps.insert(stamp);
            // A name seen for the first time starts at 0. The stamps rise with gaps, since the
            // three logs draw on one counter.
            double& last = lastOfThread[action["version"].get<std::string>()];
            EXPECT_GT(stamp, last);
            last = stamp;
        }
        EXPECT_EQ(stamps.size(), 80u);
        // Exactly "a" and "b"; a version read on another thread would change this number.
        EXPECT_EQ(lastOfThread.size(), 2u);
    }
    // Even values of i succeed: 20 for each thread.
    EXPECT_EQ(logs["remove"]["successCount"], 40);
}

}  // namespace
