/*
 * Checks AccessType, AccessCacher and ScanningAccessManager without touching the real system. A
 * World supplies the live answers and a private NotificationCenter carries the activation, so a
 * test edits world.access and then posts to make the cache notice. Recorders collect the listener
 * calls. The checks directly after a post rely on its observers having run by the time it returns.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <thread>
#include <vector>

#include "access/availability/access_cacher.h"
#include "access/availability/scanning_access_manager.h"

namespace {

using Folder = AccessType::Folder;
using Availability = ScanningAccessManager::Availability;

const AccessType kFullDisk = AccessType::fullDisk();
const AccessType kDesktop = AccessType::folder(Folder::desktop);

// What the system answers, changed by the test between activations.
struct World {
    // Keyed by raw value: the three folders start granted, full disk access (3) refused.
    std::map<std::uint8_t, bool> access {{0, true}, {1, true}, {2, true}, {3, false}};
    // Atomic because the threaded test below counts from eight threads.
    std::atomic<int> liveTests {0};
    AccessCacher::LiveTest test() {
        // Captures this, so a World must outlive the cachers using its test; the tests declare it
        // first.
        return [this](AccessType type) {
            ++liveTests;
            // at() only reads the map, so concurrent refreshes can share it, whereas operator[]
            // may insert.
            return access.at(type.rawValue());
        };
    }
};

struct CacheRecorder : AccessCacherListener {
    // A change arrives on the thread that refreshed, so appends are locked; the threaded test
    // reads the list after joining.
    std::mutex mutex;
    std::vector<AccessType> changes;
    void accessDidChange(AccessType type) override {
        std::lock_guard guard(mutex);
        changes.push_back(type);
    }
};

struct ManagerRecorder : ScanningAccessManagerListener {
    std::vector<bool> scanning;
    std::vector<std::pair<AccessType, Availability>> availability;
    void scanningAccessManagerDidChangeScanning(ScanningAccessManager&, bool value) override { scanning.push_back(value); }
    void scanningAccessManagerDidChangeAvailability(ScanningAccessManager&, AccessType type, Availability value) override {
        availability.emplace_back(type, value);
    }
};

TEST(AccessTypeTest, FoldersThenFullDiskWithTheirStoredValues) {
    const auto all = AccessType::allCases();
    ASSERT_EQ(all.size(), 4u);
    // The raw value doubles as the position in allCases() and as the key of world.access, so a
    // reordering shows up here.
    for (std::uint8_t i = 0; i < 4; ++i) EXPECT_EQ(all[i].rawValue(), i);
    EXPECT_EQ(all[1].folderType(), Folder::desktop);
    EXPECT_TRUE(all[3].isFullDisk());
    EXPECT_NE(AccessType::folder(Folder::documents), kFullDisk);
}

TEST(AccessCacherTest, ActivationReportsEachChangeOnceAndAMissIsNotStored) {
    World world;
    platform::NotificationCenter center;
    AccessCacher cacher(world.test(), center);
    // The cacher holds its listener weakly; this pointer keeps the recorder alive.
    auto recorder = std::make_shared<CacheRecorder>();
    cacher.setListener(recorder);
    EXPECT_TRUE(cacher.hasCachedAccess(kDesktop));
    EXPECT_FALSE(cacher.hasCachedAccess(kFullDisk));

    center.post(AccessCacher::kApplicationActivatedNotification);
    EXPECT_TRUE(recorder->changes.empty());  // nothing changed

    world.access[1] = false;
    const int before = world.liveTests;
    EXPECT_TRUE(cacher.hasCachedAccess(kDesktop));  // the cache, not a live test
    EXPECT_EQ(world.liveTests, before);
    center.post(AccessCacher::kApplicationActivatedNotification);
    // The activation tests all four types again, but only desktop went from true to false.
    ASSERT_EQ(recorder->changes.size(), 1u);
    EXPECT_EQ(recorder->changes[0], kDesktop);
    EXPECT_FALSE(cacher.hasCachedAccess(kDesktop));

    // A miss answers live and leaves the cache as it was.
    cacher.forgetForTesting(kFullDisk);
    // The dropped entry held false, so a true answer can come only from the live test.
    world.access[3] = true;
    EXPECT_TRUE(cacher.hasCachedAccess(kFullDisk));
    EXPECT_EQ(cacher.cachedValue(kFullDisk), std::nullopt);
}

TEST(AccessCacherTest, RefreshesAtOnceNeverBothReportOneChange) {
    World world;
    platform::NotificationCenter center;
    AccessCacher cacher(world.test(), center);
    auto recorder = std::make_shared<CacheRecorder>();
    cacher.setListener(recorder);
    // Set before the threads start, since the map has no lock of its own.
    world.access[3] = true;
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i) threads.emplace_back([&] { cacher.refreshCache(); });
    for (std::thread& t : threads) t.join();
    // All eight refreshes see true. The first to take the lock turns the stored false into true
    // and reports it; the other seven find true already stored and stay silent.
    EXPECT_EQ(recorder->changes.size(), 1u);
}

class ScanningAccessManagerTest : public ::testing::Test {
protected:
    World world;
    platform::NotificationCenter center;
    // Declared after world and center, so it is destroyed before them; its cacher refers to both.
    ScanningAccessManager manager {std::make_unique<AccessCacher>(world.test(), center)};
    std::shared_ptr<ManagerRecorder> recorder = std::make_shared<ManagerRecorder>();
    // Added after the manager computed its first availabilities, so those are not recorded.
    void SetUp() override { manager.listeners().add(recorder); }
    void activate() { center.post(AccessCacher::kApplicationActivatedNotification); }
};

TEST_F(ScanningAccessManagerTest, AvailabilityFollowsTheCaptureAndTheCache) {
    // Right after start every type is available or unavailable.
    EXPECT_EQ(manager.availability(kDesktop), Availability::available);
    EXPECT_EQ(manager.availability(kFullDisk), Availability::unavailable);

    // The capture repeats the answers taken at construction, so no availability moves.
    manager.scanDidStart();
    EXPECT_TRUE(recorder->availability.empty());
    world.access[3] = true;
    world.access[1] = false;
    EXPECT_EQ(manager.availability(kFullDisk), Availability::unavailable);  // not noticed before activation
    activate();
    // Full disk access was captured as false and is now true; desktop is the reverse.
    EXPECT_EQ(manager.availability(kFullDisk), Availability::grantedAfterScanStarted);
    EXPECT_EQ(manager.availability(kDesktop), Availability::lockedAfterScanStarted);
    EXPECT_EQ(recorder->availability.size(), 2u);
    activate();  // no further change
    EXPECT_EQ(recorder->availability.size(), 2u);
    manager.scanDidFinish();
    // The end of a scan takes no new capture, so the comparison with its start still stands.
    EXPECT_EQ(manager.availability(kFullDisk), Availability::grantedAfterScanStarted);

    // The new capture makes before and now agree again: true and true for full disk access, false
    // and false for desktop.
    manager.scanDidStart();
    EXPECT_EQ(manager.availability(kFullDisk), Availability::available);
    EXPECT_EQ(manager.availability(kDesktop), Availability::unavailable);
}

TEST_F(ScanningAccessManagerTest, ScanningIsToldOnlyOnAChange) {
    // Scanning is already false, so nothing is told; the setIsScanning(true) below repeats a value
    // too. Four calls therefore give two reports.
    manager.setIsScanning(false);
    manager.scanDidStart();
    manager.setIsScanning(true);
    manager.scanDidFinish();
    EXPECT_EQ(recorder->scanning, (std::vector<bool> {true, false}));
}

TEST_F(ScanningAccessManagerTest, TheRescanBlockRunsOnlyWhenAsked) {
    int rescans = 0;
    manager.setPerformRescanBlock([&] { ++rescans; });
    world.access[3] = true;
    manager.scanDidStart();
    activate();
    manager.scanDidFinish();
    // Neither the access granted during the scan nor the end of the scan runs the block.
    EXPECT_EQ(rescans, 0);
    manager.performRescan();
    EXPECT_EQ(rescans, 1);
}

}  // namespace
