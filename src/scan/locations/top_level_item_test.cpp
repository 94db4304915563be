/*
 * Checks locations and their time-limited path queries without depending on the real machine's
 * volumes. Plain locations use paths that do not exist, so their dates are empty and cannot
 * disturb a comparison, while volume tests mount made-up devices on a fake machine that must be
 * set up before the volume item is made. The last test blocks a size query on purpose and follows
 * its key from the first timeout until a later query gets an answer.
 */
#include "scan/locations/top_level_item.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <thread>

#include "platform/fake_machine_test_support.h"
#include "scan/locations/volume_item.h"
#include "scan/tree/cut_items.h"
#include "scan/tree/volume_system_item.h"
#include "testsupport/temp_home.h"

namespace {

// The second value is the free space. Volume items below are made with the same three numbers as
// their mounts.
const platform::FileSystemSizes kSizes{1000, 250, 10};

}  // namespace

TEST(TopLevelItemTest, EqualityToleratesOnePartInTenThousandOfSizes) {
    // Each case sits on a bound or one byte past it. The free size of 500,000 allows 499,950 to
    // 500,050, so 500,051 and 499,949 fail although the total size matches.
    struct Case {
        std::int64_t size, freeSize;
        bool equal;
    };
    // The other location: 1,000,000 bytes, 500,000 free.
    const std::vector<Case> cases = {
        {1'000'000, 500'000, true},  {1'000'100, 500'000, true},  {999'900, 500'000, true},
        {1'000'101, 500'000, false}, {999'899, 500'000, false},   {1'000'000, 500'050, true},
        {1'000'000, 500'051, false}, {1'000'000, 499'949, false},
    };
    // The bounds are computed from the argument of isEqual, so this location stays fixed while the
    // other side varies.
    auto other = FolderItem::initWithPath("/nonexistent/a", "a", 1'000'000, 500'000, 7);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.size) + " / " + std::to_string(c.freeSize));
        auto mine = FolderItem::initWithPath("/nonexistent/a", "a", c.size, c.freeSize, 7);
        EXPECT_EQ(mine->isEqual(*other), c.equal);
    }
    // Node count, name and path are changed one at a time with equal sizes, since these have no
    // tolerance.
    EXPECT_FALSE(FolderItem::initWithPath("/nonexistent/a", "a", 1'000'000, 500'000, 8)->isEqual(*other));
    EXPECT_FALSE(FolderItem::initWithPath("/nonexistent/a", "b", 1'000'000, 500'000, 7)->isEqual(*other));
    EXPECT_FALSE(FolderItem::initWithPath("/nonexistent/b", "a", 1'000'000, 500'000, 7)->isEqual(*other));
}

TEST(TopLevelItemTest, DateTheOtherLacksCountsAsEqual) {
    testsupport::TempDir dir;
    auto withDates = FolderItem::initWithPath(dir.str(), "x", 0, 0, 0);
    auto withoutDates = FolderItem::initWithPath(dir.str(), "x", 0, 0, 0);
    // Without a date on this side the last expectation would compare two empty dates and fail for
    // the wrong reason.
    ASSERT_TRUE(withDates->getModificationDate());
    withoutDates->setPmodDate(std::nullopt);
    withoutDates->setPaccDate(std::nullopt);
    withoutDates->setPcreatedDate(std::nullopt);
    EXPECT_TRUE(withDates->isEqual(*withoutDates));
    // The same pair the other way round is unequal, because now the argument has dates that the
    // object lacks.
    EXPECT_FALSE(withoutDates->isEqual(*withDates));
}

TEST(TopLevelItemTest, DatesOfAMissingPathAreEmpty) {
    // statx fails for the path, and the dates stay empty instead of becoming the epoch.
    auto item = FolderItem::initWithPath("/nonexistent/path", "path", 0, 0, 0);
    EXPECT_FALSE(item->getCreationDate());
    EXPECT_FALSE(item->getModificationDate());
    EXPECT_FALSE(item->getLastAcccessDate());
    auto attributes = FileSystemItemAttributes::initWithPath("/nonexistent/path");
    EXPECT_FALSE(attributes.fileModificationDate);
}

TEST(TopLevelItemTest, SizeQueriesOfAnUnscannedLocation) {
    auto empty = FolderItem::initWithPath("/nonexistent/e", "e", 0, 0, 0);
    // Size 0 takes the early return of getFullRatio, so no division takes place.
    EXPECT_DOUBLE_EQ(empty->getFullRatio(), 1.0);
    auto folder = FolderItem::initWithPath("/nonexistent/f", "f", 1000, 250, 0);
    EXPECT_DOUBLE_EQ(folder->getFullRatio(), 0.75);
    EXPECT_EQ(folder->getOccSize(), 750);
    EXPECT_EQ(folder->getTheSize(), 750);
    folder->setUseFreeSector(true);  // no effect on a folder
    // The folder inherits the empty setter and the getter that answers false, so the size stays
    // 1000 - 250.
    EXPECT_EQ(folder->getTheSize(), 750);

    platformtest::FakeMachine machine;
    const std::string point = machine.folder("vol");
    machine.mount(point, "8:1", "ext4", "/dev/sda1", kSizes);
    auto volume = VolumeItem::initWithPath(point, "vol", 1000, 250, 10);
    EXPECT_EQ(volume->getTheSize(), 750);
    volume->setUseFreeSector(true);
    // A volume does keep the flag, which switches getTheSize from the occupied 750 to the whole
    // 1000.
    EXPECT_EQ(volume->getTheSize(), 1000);
}

TEST(TopLevelItemTest, TreeOperationsGoToTheScannedRoot) {
    auto location = FolderItem::initWithPath("/data", "data", 0, 0, 0);
    // Before a root is set, the removal gives an empty list and the lookup an empty reference,
    // with no failure.
    EXPECT_TRUE(location->updateRemovingItemsByPaths({"/data/a"}).empty());
    EXPECT_FALSE(location->getItemByFilePath("/data/a"));
    EXPECT_EQ(location->calculateTotalSize(), 0);

    // The location was made with size 0 so that calculateTotalSize has to ask this root. With a
    // size of its own the 400 bytes would never show.
    ItemRef<FolderSystemItem> root = FolderSystemItem::initWithPathSize("/data", nullptr, 0, std::uint8_t{0}, false, false);
    FileSystemItem::initWithPathSize("a", root.get(), 400, 0, false, false);
    // Run after the child is added, so that its 400 bytes are in the total checked below.
    root->calctotalsize();
    location->setScannedRoot(root);
    EXPECT_TRUE(location->isScanned());
    EXPECT_EQ(location->calculateTotalSize(), 400);
    EXPECT_EQ(location->getItemByFilePath("/data/a")->name(), "a");
    EXPECT_EQ(location->updateRemovingItemsByPaths({"/data/a"}).size(), 1u);
    // A path that is not in the tree yields an empty list, just as an unscanned location does.
    EXPECT_TRUE(location->updateRemovingItemsByPaths({"/data/missing"}).empty());
}

TEST(TopLevelItemTest, CopyingPropertiesKeepsTheRootAndMovesItsPath) {
    auto location = FolderItem::initWithPath("/old", "old", 10, 5, 1);
    ItemRef<FolderSystemItem> root = FolderSystemItem::initWithPathSize("/old", nullptr, 0, std::uint8_t{0}, false, false);
    location->setScannedRoot(root);
    // The source is a temporary that dies at the end of this statement, so the checks below also
    // show that the values were copied.
    location->setPropsFrom(*FolderItem::initWithPath("/new", "new", 20, 6, 2));
    EXPECT_EQ(location->getPath(), "/new");
    EXPECT_EQ(location->getName(), "new");
    EXPECT_EQ(location->getsize(), 20);
    EXPECT_EQ(location->getfsize(), 6);
    EXPECT_EQ(location->getnodescount(), 2);
    // The root must be the very same object, with only its path moved: copying properties does not
    // discard a scan.
    EXPECT_EQ(location->scannedRoot(), root);
    EXPECT_EQ(root->getFullPath(), "/new");
}

TEST(VolumeItemTest, MediaOfTheDeviceMountedAtItsPath) {
    platformtest::FakeMachine machine;
    const std::string usb = machine.folder("usb");
    const std::string net = machine.folder("net");
    machine.mount(usb, "8:17", "vfat", "/dev/sdb1", kSizes);
    machine.mount(net, "0:60", "nfs4", "server:/x", kSizes);
    auto stick = VolumeItem::initWithPath(usb, "usb", 1000, 250, 10);
    // The name is the device node without its /dev/ prefix, found through the mount at the item's
    // path.
    EXPECT_EQ(stick->mpBSDName(), "sdb1");
    EXPECT_EQ(stick->DADeviceProtocol(), "USB");
    EXPECT_EQ(stick->DADeviceModel(), "Flash Drive");
    EXPECT_EQ(stick->DAVolumeKind(), "vfat");
    EXPECT_EQ(stick->isInternal(), 0);
    EXPECT_FALSE(stick->isBootable());
    EXPECT_FALSE(stick->isNetworkVol());
    auto share = VolumeItem::initWithPath(net, "net", 1000, 250, 10);
    EXPECT_TRUE(share->isNetworkVol());
    // The network source is not a device node, so there is no device name, and isInternal gives -1
    // where the stick gives 0.
    EXPECT_FALSE(share->mpBSDName());
    EXPECT_EQ(share->isInternal(), -1);
    // Same kind of device: both without a protocol; not one with and one without.
    EXPECT_TRUE(share->ifHavetheSameChars(*VolumeItem::initWithPath(net, "net", 1000, 250, 10)));
    // Checked in both directions, because a comparison that looked only at one side's missing
    // protocol could pass in one of them.
    EXPECT_FALSE(share->ifHavetheSameChars(*stick));
    EXPECT_FALSE(stick->ifHavetheSameChars(*share));
    EXPECT_FALSE(stick->isEqual(*share));
}

// Both volumes are called DATA, so a lookup by name could return the wrong partition for one of
// them. Only the path tells sdb1 from sdb2.
TEST(VolumeItemTest, TwoVolumesOfOneNameFindTheirOwnDevice) {
    platformtest::FakeMachine machine;
    const std::string first = machine.folder("a/DATA");
    const std::string second = machine.folder("b/DATA");
    machine.mount(first, "8:17", "ext4", "/dev/sdb1", kSizes);
    machine.mount(second, "8:18", "ext4", "/dev/sdb2", kSizes);
    EXPECT_EQ(VolumeItem::initWithPath(first, "DATA", 1000, 250, 10)->mpBSDName(), "sdb1");
    EXPECT_EQ(VolumeItem::initWithPath(second, "DATA", 1000, 250, 10)->mpBSDName(), "sdb2");
}

TEST(LocationQueriesTest, StuckQueryGivesNothingAndIsNotStartedAgainUntilItEnds) {
    std::mutex mutex;
    std::condition_variable released;
    bool release = false;
    std::atomic<int> calls{0};
    platform::VolumeSources sources;
    // Stands in for a dead server: it counts the call, then blocks until `release` is set. It
    // captures the test's locals by reference, so it has to be let go before the test returns.
    sources.sizes = [&](const std::string&) -> std::optional<platform::FileSystemSizes> {
        ++calls;
        std::unique_lock lock(mutex);
        released.wait(lock, [&] { return release; });
        return platform::FileSystemSizes{1, 2, 3};
    };
    platform::MountedVolumes volumes(sources);
    // A limit of 50 ms keeps the deliberate timeout short.
    LocationQueries queries(0.05);
    EXPECT_FALSE(queries.sizes(volumes, "/dead"));
    // The first call ran into the limit and its task still holds the key "sizes:/dead", so this
    // one returns at once without reaching the source. The count of 1 proves it.
    EXPECT_FALSE(queries.sizes(volumes, "/dead"));
    EXPECT_EQ(calls.load(), 1);
    {
        // Set under the mutex, so the change cannot fall between the waiting thread's check of
        // `release` and its going to sleep, where the notification would be lost.
        std::lock_guard guard(mutex);
        release = true;
    }
    released.notify_all();
    std::optional<platform::FileSystemSizes> answer;
    // The stuck task clears its key on its own thread at some moment after the wake-up, so early
    // tries may still get nothing. The pauses add up to about 2 s at most before the test gives
    // up.
    for (int i = 0; i < 200 && !answer; ++i) {
        answer = queries.sizes(volumes, "/dead");
        if (!answer) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(answer);
    // The new query finds `release` set and returns {1, 2, 3} without waiting; the free space is
    // the second value.
    EXPECT_EQ(answer->free, 2);
}
