/*
 * Runs the watchdog manager through refused, timed-out, stuck and one-shot-safe calls. Gates hold
 * a call open for as long as a test needs, so a hang can be imitated and then ended on demand. The
 * stuck-call tests move the fixture's clock and trigger checks by hand, which makes the reported
 * durations exact. Tests that depend on safe mode call setIsSafe or makeOnlyNextScanSafe before
 * onScanStarted, because the scan start fixes the mode for that scan. Skip-list results are
 * checked both through the manager and in the file it writes.
 */
#include "scan/hang_guard/limited_time_performer_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/plist_value.h"
#include "scan/hang_guard/hang_guard_test_support.h"

using namespace hang_guard_test;

namespace {

// Reads the list from disk, so that it shows what was saved and not what a manager holds in
// memory. An unreadable file and a root that is no string array both give an empty list.
std::vector<std::string> savedList(const std::string& path) {
    auto read = platform::PlistValue::readFile(path);
    if (!read.ok() || !read.value->asStringArray()) return {};
    return *read.value->asStringArray();
}

// The watched call starts on another thread, so its entry may not exist yet when the test goes on.
// Polls in steps of 1 ms, up to 1000 times, then fails if the identifier is still absent.
void waitUntilInFlight(LimitedTimePerformerManager& m, const std::string& id) {
    for (int i = 0; i < 1000 && !m.identifiersInFlight().count(id); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(m.identifiersInFlight().count(id));
}

class ManagerTest : public testing::Test, protected WatchdogFixture {};

TEST_F(ManagerTest, SkipListedCallIsRefusedWithoutRunning) {
    LimitedTimePerformerManager m(options());
    m.addFailedIdentifier("walk:open:/mnt/nas");
    bool ran = false;
    // The refusal has to hold in both modes, so the same three calls are made in a normal scan and
    // then in a safe one.
    for (bool safe : {false, true}) {
        m.setIsSafe(safe);
        m.onScanStarted();
        // Each entry point reports a refusal in its own way: no value here, the caller's default
        // of -1 next, and false for the call without a result.
        EXPECT_EQ(m.perform<int>(30, "walk:open:/mnt/nas", [&] { ran = true; return 1; }), std::nullopt);
        EXPECT_EQ(m.calculateIntWithMaxTime(30, -1, "walk:open:/mnt/nas", [&] { ran = true; return 1; }), -1);
        EXPECT_FALSE(m.performWithMaxTime(30, "walk:open:/mnt/nas", [&] { ran = true; }));
    }
    EXPECT_FALSE(ran);
    EXPECT_EQ(m.calculateIntWithMaxTime(30, -1, "walk:open:/mnt/other", [] { return 4; }), 4);
    EXPECT_TRUE(m.performWithMaxTime(30, "walk:open:/mnt/other", [] {}));
    // The list survives a relaunch.
    LimitedTimePerformerManager again(options());
    // Built from the same options while the first manager is still alive, so the identifier must
    // have been saved when it was added, not on destruction.
    EXPECT_TRUE(again.isFailedIdentifier("walk:open:/mnt/nas"));
}

TEST_F(ManagerTest, AUserFolderThatIsTheHomeItselfProtectsNothing) {
    // xdg-user-dirs names $HOME for a Desktop the user removed.
    const std::string homePath = home.home().string();
    auto opts = options();
    opts.homeFolder = homePath;
    // The second entry is the home folder with a trailing slash, which differs as text from
    // homeFolder but names the same folder. If it counted as protected, everything below the home
    // would be, and addFailedIdentifier would keep none of it.
    opts.protectedFolders = std::vector<std::string>{(home.home() / "Downloads").string(), homePath + "/"};
    LimitedTimePerformerManager m(opts);
    const std::string underHome = "walk:open:" + homePath + "/Projects/x";
    EXPECT_FALSE(m.isProtectedIdentifier(underHome));
    m.addFailedIdentifier(underHome);
    EXPECT_TRUE(m.isFailedIdentifier(underHome));
    // Dropping the home entry must not drop its neighbour: Downloads still protects what lies in
    // it.
    EXPECT_TRUE(m.isProtectedIdentifier("walk:open:" + homePath + "/Downloads/a"));
}

TEST_F(ManagerTest, SafeTimeOutIsAnsweredByDefaultAndSavedUnlessProtected) {
    auto opts = options();
    auto logger = memoryLogger();
    opts.performer = std::make_shared<LimitedTimePerformer>(logger);
    LimitedTimePerformerManager m(opts);
    m.setIsSafe(true);
    m.onScanStarted();
    Gate gate;
    auto f = gate.future;
    // The closure holds its own copy of the future, since the work is still waiting after the
    // timed-out call has been answered. It would return 5, so the -1 below can only be the
    // default.
    auto hang = [f]() -> std::int64_t { f.wait(); return 5; };
    EXPECT_EQ(m.calculateIntWithMaxTime(0.02, -1, "walk:read:/mnt/hung", hang), -1);
    EXPECT_TRUE(m.isFailedIdentifier("walk:read:/mnt/hung"));
    EXPECT_EQ(savedList(skipListPath), std::vector<std::string>{"walk:read:/mnt/hung"});

    // Protection goes by the beginning of the path, with no separator required after it, so this
    // sibling folder is covered as well.
    const std::string onDesktop = "walk:read:" + desktop + "2/x";  // a sibling beginning with the Desktop's path
    EXPECT_EQ(m.calculateIntWithMaxTime(0.02, -1, onDesktop, hang), -1);
    EXPECT_EQ(m.calculateIntWithMaxTime(0.02, -1, "walk:open:/p/Photos Library.photoslibrary", hang), -1);
    EXPECT_FALSE(m.isFailedIdentifier(onDesktop));
    EXPECT_FALSE(m.isFailedIdentifier("walk:open:/p/Photos Library.photoslibrary"));
    EXPECT_EQ(m.failedIdentifiers().size(), 1u);
    // All three time-outs are logged, although just one was saved: protection keeps an identifier
    // off the list but not out of the log.
    EXPECT_EQ(logger->messages().size(), 3u);
    EXPECT_EQ(logger->messages()[0], "LimitedTimePerformer::walk:read:/mnt/hung");
    // Protected identifiers are not taken out either (they were never in).
    m.addFailedIdentifier(onDesktop);
    EXPECT_FALSE(m.isFailedIdentifier(onDesktop));
    gate.open();
    EXPECT_TRUE(m.identifiersInFlight().empty());
}

TEST_F(ManagerTest, StuckCallIsReportedOnTheSecondSightingAndClearedWhenItReturns) {
    LimitedTimePerformerManager m(options());
    auto listener = std::make_shared<RecordingListener>();
    m.listeners().add(listener);
    m.onScanStarted();  // normal scan: the call runs on its caller's thread and is only watched
    Gate gate;
    auto f = gate.future;
    std::optional<int> result;
    // The result is read only after join, so the two threads never touch it at the same time.
    std::thread caller([&] { result = m.perform<int>(30, "walk:open:/Library/Caches/x", [f] { f.wait(); return 8; }); });
    waitUntilInFlight(m, "walk:open:/Library/Caches/x");

    m.runCheck();  // first sighting: start date set, not a candidate yet
    clock.advance(20);
    m.runCheck();  // seen twice, 20 s < 30 s
    // 20 + 11 = 31 s since the first check, which passes the limit of 30 s given to perform.
    clock.advance(11);
    m.runCheck();  // 31 s since the first sighting
    m.runCheck();  // and again at every check while stuck
    gate.open();
    caller.join();
    EXPECT_EQ(result, 8);
    m.runCheck();
    using L = std::vector<std::vector<std::string>>;
    // One report for each of the five checks, empty ones included. The last is empty because the
    // call has returned by then, which is how a listener learns that nothing is stuck any more.
    EXPECT_EQ(listener->reports, (L{{}, {}, {"walk:open:/Library/Caches/x"}, {"walk:open:/Library/Caches/x"}, {}}));
    EXPECT_FALSE(m.isFailedIdentifier("walk:open:/Library/Caches/x"));  // the watchdog itself adds nothing here
}

TEST_F(ManagerTest, ProtectedCallIsNeverReportedAndSharedIdentifiersShareAnEntry) {
    LimitedTimePerformerManager m(options());
    auto listener = std::make_shared<RecordingListener>();
    m.listeners().add(listener);
    Gate gate;
    auto f = gate.future;
    const std::string prot = "walk:open:" + desktop + "/big";
    // Both calls get a limit of 1 s and see the same 5 s pass, so protection is the only reason
    // for one of them to be missing from the report.
    std::thread a([&] { m.perform<int>(1, prot, [f] { f.wait(); return 0; }); });
    std::thread b([&] { m.perform<int>(1, "same", [f] { f.wait(); return 0; }); });
    waitUntilInFlight(m, prot);
    waitUntilInFlight(m, "same");
    m.runCheck();
    clock.advance(5);
    m.runCheck();
    // Looks at the last report, because the first check only notes the sighting.
    EXPECT_EQ(listener->reports.back(), std::vector<std::string>{"same"});
    gate.open();
    a.join();
    b.join();

    // Two calls with one identifier: the first to end takes the entry away.
    Gate first, second;
    auto f1 = first.future, f2 = second.future;
    std::thread c([&] { m.perform<int>(1, "dup", [f1] { f1.wait(); return 0; }); });
    std::thread d([&] { m.perform<int>(1, "dup", [f2] { f2.wait(); return 0; }); });
    waitUntilInFlight(m, "dup");
    // The second call under "dup" cannot be waited for by identifier, as the first one already
    // makes it show as in flight. The pause gives both threads time to register before one of them
    // is released.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    first.open();
    c.join();
    // The other call is still blocked on its own gate here, yet the shared entry is gone.
    EXPECT_FALSE(m.identifiersInFlight().count("dup"));
    second.open();
    d.join();
}

TEST_F(ManagerTest, OneShotFlagIsConsumedByTheNextScan) {
    LimitedTimePerformerManager m(options());
    auto defaults = platform::UserDefaults::standard();
    m.makeOnlyNextScanSafe();
    EXPECT_TRUE(defaults->boolForKey(LimitedTimePerformerManager::kSafeOnceKey));
    m.onScanStarted();
    EXPECT_TRUE(m.isCurrentlyScanSafe());
    EXPECT_FALSE(defaults->boolForKey(LimitedTimePerformerManager::kSafeOnceKey));
    EXPECT_EQ(m.safeStateDescription(), "safe mode init");
    // The flag was used up by the scan before and the setting itself is off, so this scan is a
    // normal one.
    m.onScanStarted();
    EXPECT_FALSE(m.isCurrentlyScanSafe());
    EXPECT_EQ(m.safeStateDescription(), std::nullopt);
    // Written through to the file.
    platform::UserDefaults::resetForTesting();
    // Asks standard() again after the reset and leaves the older defaults pointer alone, which
    // could answer from memory.
    EXPECT_FALSE(platform::UserDefaults::standard()->boolForKey(LimitedTimePerformerManager::kSafeOnceKey));
}

TEST_F(ManagerTest, SafeStateDescriptionTable) {
    LimitedTimePerformerManager m(options());
    struct Case {
        bool settingAtStart, onceAtStart, settingNow;
        std::optional<std::string> text;
    } cases[] = {
        {true, false, true, "safe mode"},
        {true, true, true, "safe mode"},
        {false, false, true, "safe mode not restarted"},
        {false, true, false, "safe mode init"},
        {true, false, false, "safe scan"},
        {false, false, false, std::nullopt},
    };
    // One manager serves all rows. Each row sets the setting anew, and the scan start uses up the
    // one-shot flag, so nothing carries over to the next row.
    for (const Case& c : cases) {
        m.setIsSafe(c.settingAtStart);
        if (c.onceAtStart) m.makeOnlyNextScanSafe();
        m.onScanStarted();
        m.setIsSafe(c.settingNow);
        // The three streamed flags name the failing row, for example 010 for the one-shot case.
        EXPECT_EQ(m.safeStateDescription(), c.text) << c.settingAtStart << c.onceAtStart << c.settingNow;
    }
}

TEST_F(ManagerTest, DamagedOrOddSkipListFiles) {
    std::filesystem::create_directories(std::filesystem::path(skipListPath).parent_path());
    {
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before the manager reads it.
        std::ofstream(skipListPath) << "this is not a property list";
        LimitedTimePerformerManager m(options());
        EXPECT_TRUE(m.failedIdentifiers().empty());
        EXPECT_FALSE(std::filesystem::exists(skipListPath));  // kept aside, not overwritten
        bool keptAside = false;
        for (auto& e : std::filesystem::directory_iterator(std::filesystem::path(skipListPath).parent_path()))
            keptAside |= e.path().filename().string().rfind("SkippedIdentifiers.plist.damaged-", 0) == 0;
        EXPECT_TRUE(keptAside);
        m.addFailedIdentifier("fresh");
        EXPECT_EQ(savedList(skipListPath), std::vector<std::string>{"fresh"});
    }
    {
        // Elements that are not strings are passed over one by one; they do not make the whole
        // file count as damaged.
        ASSERT_FALSE(platform::PlistValue(platform::PlistValue::Array{"a", 3, "b", true}).writeFile(skipListPath));
        LimitedTimePerformerManager m(options());
        EXPECT_EQ(m.failedIdentifiers(), (std::set<std::string>{"a", "b"}));
    }
    {
        // A valid property list with the wrong kind of root gives an empty list.
        ASSERT_FALSE(platform::PlistValue(platform::PlistValue::Dictionary{{"a", "b"}}).writeFile(skipListPath));
        LimitedTimePerformerManager m(options());
        EXPECT_TRUE(m.failedIdentifiers().empty());
    }
}

TEST_F(ManagerTest, ChecksRunOnTheirOwnAtTheInterval) {
    auto listener = std::make_shared<RecordingListener>();
    {
        auto opts = options(true, 0.01);
        opts.clock = {};
        LimitedTimePerformerManager m(opts);
        m.listeners().add(listener);
        // No call is in flight, so these are empty reports; they arrive all the same. The loop
        // waits at most 500 × 5 ms = 2.5 s for three of them.
        for (int i = 0; i < 500 && listener->count() < 3; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_GE(listener->count(), 3u);
    }
    // Gone with its manager: no further check reaches the listener.
    const size_t after = listener->count();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(listener->count(), after);
}

}  // namespace
