/*
 * Tests the model in two halves: volume listing and refresh on a fake machine, then walks over
 * real temporary folders. Walk tests start a scan, run the main loop until a NotificationLog has
 * seen an end, and then look at the tree and the order of reports. The loop has to run because the
 * walks' reports are delivered on the main thread. HoldingFileSystem pauses a walk at a known
 * point, so that a stop does not depend on the speed of the machine.
 */
#include "scan/locations/c_model.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <span>

#include "foundation/observable_boolean.h"
#include "platform/fake_machine_test_support.h"
#include "platform/notification_center.h"
#include "platform/run_loop.h"
#include "scan/locations/scanning_info_observer.h"
#include "scan/locations/volume_item.h"
#include "scan/tree/special_system_item.h"
#include "scan/tree/volume_system_item.h"
#include "scan/walk/walk_operation.h"
#include "scan/walk/walker_file_system.h"
#include "testsupport/temp_home.h"

namespace {

// Stands in for the scanning indicator: it keeps every path it is given, and its boolean is true
// while the last one was a real path. The list shows whether the model repeated or missed a
// change.
class RecordingObserver : public ScanningInfoObserver {
public:
    void setScanningPath(const std::optional<std::string>& path) override {
        paths.push_back(path);
        scanning_->setValue(path.has_value());
    }
    std::shared_ptr<ObservableBoolean> isScanning() const override { return scanning_; }

    std::vector<std::optional<std::string>> paths;

private:
    std::shared_ptr<SimpleObservableBoolean> scanning_ = std::make_shared<SimpleObservableBoolean>(false);
};

// The model's notifications, in the order they came.
class NotificationLog {
public:
    // Listens with the model as sender, so notifications of other models stay out. The callbacks
    // hold this log's address, so it must stay where it was made while the tokens live.
    explicit NotificationLog(const CModel* model) {
        for (const char* name : {CModel::kUpdateProgressNotification, CModel::kFinishWalkingNotification,
                                 CModel::kWalkingCanceledNotification}) {
            tokens_.push_back(platform::NotificationCenter::defaultCenter().addObserver(
                name, model, [this](const platform::Notification& note) {
                    names.push_back(note.name);
                    // Of the three notifications the progress one carries a total, so the two end
                    // reports add nothing to totals.
                    if (auto total = note.value<std::int64_t>(CModel::kProgressObjectKey)) totals.push_back(*total);
                }));
        }
    }
    // Looks at the last name alone: progress arriving after an end would make this false again.
    bool ended() const {
        return !names.empty() && (names.back() == CModel::kFinishWalkingNotification ||
                                  names.back() == CModel::kWalkingCanceledNotification);
    }
    int count(const std::string& name) const {
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }

    std::vector<std::string> names;
    std::vector<std::int64_t> totals;

private:
    std::vector<platform::ObserverToken> tokens_;
};

// The tests assert the result, so a condition that does not come true within the time limit fails
// the test instead of hanging it.
bool runMainUntil(const std::function<bool()>& condition, double seconds = 30) {
    return platform::RunLoop::main().runUntil(condition, platform::Seconds(seconds));
}

void writeFile(const std::filesystem::path& path, std::size_t bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << std::string(bytes, 'x');
}

// Enough folders that a walk is still running when it is stopped.
void fillTree(const std::filesystem::path& root, int folders, int filesPerFolder) {
    for (int f = 0; f < folders; ++f) {
        for (int i = 0; i < filesPerFolder; ++i) {
            writeFile(root / ("d" + std::to_string(f)) / ("f" + std::to_string(i)), 10);
        }
    }
}

// Searches the direct children of the root, which is where the model puts its unscanned item.
std::vector<const SpecialSystemItem*> unscannedItems(const FolderSystemItem& root) {
    std::vector<const SpecialSystemItem*> found;
    for (FileSystemItem* child : root.children()) {
        auto* special = dynamic_cast<const SpecialSystemItem*>(child);
        if (special && special->isUnscanned()) found.push_back(special);
    }
    return found;
}

// Size 100,000,000 less 40,000,000 free leaves 60,000,000 bytes occupied, the figure the volume
// walks below are measured against.
const platform::FileSystemSizes kVolumeSizes{100'000'000, 40'000'000, 1000};

}  // namespace

TEST(CModelVolumesTest, ListsVolumesThatHaveSizesAndAreNoSnapshots) {
    platformtest::FakeMachine machine;
    const std::string system = machine.folder("system");
    const std::string data = machine.folder("data");
    machine.mount(system, "8:1", "ext4", "/dev/sda1", kVolumeSizes);
    machine.mount(data, "8:17", "vfat", "/dev/sdb1", kVolumeSizes);
    // The label is escaped as udev writes it: "\x20" is a blank and "24.04" follows, so the
    // expected name is "Ubuntu 24.04".
    machine.label("8:1", "Ubuntu\\x2024.04");
    machine.mount("/snap/core/1", "7:0", "squashfs", "/dev/loop0", kVolumeSizes);  // hidden
    // Has good sizes, so its name with "@snap-" is the sole reason for leaving it out.
    machine.mount(machine.folder("disk@snap-2024"), "8:2", "ext4", "/dev/sda2", kVolumeSizes);
    machine.mount(machine.folder("empty"), "8:3", "ext4", "/dev/sda3", platform::FileSystemSizes{0, 0, 0});
    const std::string full = machine.folder("full");
    // Size 0 with 10 bytes free: a volume is dropped when both are 0, so this one must stay.
    machine.mount(full, "259:1", "ext4", "/dev/nvme0n1p1", platform::FileSystemSizes{0, 10, 0});
    // No sizes at all stands for a network mount that does not answer.
    machine.mount(machine.folder("dead"), "0:60", "nfs4", "server:/x", std::nullopt);
    const std::string timeMachine = machine.folder("tm");
    machine.mount(timeMachine, "8:18", "mtmfs", "/dev/sdb2", kVolumeSizes);

    auto model = CModel::create();
    EXPECT_TRUE(model->enumerateVolumes());
    std::vector<std::string> paths;
    for (const auto& volume : model->getVolumesInfo()) paths.push_back(volume->getPath());
    // Three of the eight mounts remain, in the order they were mounted.
    EXPECT_EQ(paths, (std::vector<std::string>{system, data, full}));

    auto usb = model->getVolumeItemWithPath(data);
    ASSERT_TRUE(usb);
    EXPECT_EQ(usb->getName(), "data");  // no label: the mount point's name
    EXPECT_EQ(model->getVolumeItemWithPath(system)->getName(), "Ubuntu 24.04");
    EXPECT_EQ(usb->getsize(), kVolumeSizes.size);
    EXPECT_EQ(usb->getfsize(), kVolumeSizes.free);
    EXPECT_EQ(usb->getnodescount(), kVolumeSizes.nodes);
    EXPECT_TRUE(usb->removable());
    EXPECT_TRUE(usb->writeble());
    EXPECT_EQ(usb->DAVolumeKind(), "vfat");
    EXPECT_FALSE(model->getVolumeItemWithPath(std::nullopt));
    // The lookup does not tidy paths, so a trailing slash finds nothing.
    EXPECT_FALSE(model->getVolumeItemWithPath(data + "/"));

    // Added on mount by the shell, the mtmfs volume is listed.
    EXPECT_TRUE(model->isSystemMTMFS(timeMachine));
    EXPECT_TRUE(model->addVolumeAtPath(timeMachine));
    EXPECT_EQ(model->getVolumesInfo().size(), 4u);
    model->removeVolFromList(timeMachine);
    EXPECT_EQ(model->getVolumesInfo().size(), 3u);
    // The folder exists but is no mount point, so no location is made.
    EXPECT_FALSE(model->addVolumeAtPath(machine.folder("not-mounted")));
}

TEST(CModelVolumesTest, RefreshTakesChangedValuesIntoTheExistingLocations) {
    platformtest::FakeMachine machine;
    const std::string system = machine.folder("system");
    const std::string data = machine.folder("data");
    machine.mount(system, "8:1", "ext4", "/dev/sda1", kVolumeSizes);
    machine.mount(data, "8:17", "vfat", "/dev/sdb1", kVolumeSizes);
    auto model = CModel::create();
    model->enumerateVolumes();
    auto location = model->getVolumeItemWithPath(data);
    // Stands for the tree of an earlier scan. Its sizes do not matter, as the test asks whether
    // the same root is still attached after a refresh.
    ItemRef<FolderSystemItem> root = VolumeSystemItem::initWithPath(data, 1, 1);
    location->setScannedRoot(root);

    EXPECT_FALSE(model->updateVolumesInfo());
    // Within the tolerance: no change.
    machine.setSizes(data, {kVolumeSizes.size, kVolumeSizes.free + 4000, kVolumeSizes.nodes});
    EXPECT_FALSE(model->updateVolumesInfo());
    // Free space falls from 40,000,000 to 12,345,678 bytes, far outside the tolerance.
    machine.setSizes(data, {kVolumeSizes.size, 12'345'678, kVolumeSizes.nodes});
    EXPECT_TRUE(model->updateVolumesInfo());
    // The same object must still be in the list with new values: a replacement would lose the
    // scanned root checked below.
    EXPECT_EQ(model->getVolumeItemWithPath(data), location);
    EXPECT_EQ(location->getfsize(), 12'345'678);
    EXPECT_EQ(location->scannedRoot(), root);

    // A new mount is the mount notification's business.
    machine.mount(machine.folder("new"), "8:2", "ext4", "/dev/sda2", kVolumeSizes);
    // Sizes change together with the new mount. The refresh finds three volumes against two known
    // ones and returns before comparing, so the location keeps 12,345,678 as its free space.
    machine.setSizes(data, kVolumeSizes);
    EXPECT_FALSE(model->updateVolumesInfo());
    EXPECT_EQ(model->getVolumesInfo().size(), 2u);
    EXPECT_EQ(location->getfsize(), 12'345'678);
}

TEST(CModelWalkTest, RootOfAVolumeOrOfAFolder) {
    platformtest::FakeMachine machine;
    const std::string data = machine.folder("data");
    machine.mount(data, "8:17", "vfat", "/dev/sdb1", kVolumeSizes);
    auto model = CModel::create();
    model->enumerateVolumes();

    // initRootItem takes its path from the start path, so this has to come first.
    model->setStartPath(data);
    model->initRootItem();
    // The path belongs to a listed volume, so the root must be of the volume type and carry its
    // sizes.
    auto* volumeRoot = dynamic_cast<VolumeSystemItem*>(model->getRootItem().get());
    ASSERT_NE(volumeRoot, nullptr);
    EXPECT_EQ(volumeRoot->getVolSize(), kVolumeSizes.size);
    EXPECT_EQ(volumeRoot->getVolFreeSize(), kVolumeSizes.free);

    // No volume has this path, so the root is a plain folder. The item is made from the path alone
    // and nothing is scanned; the leading dot sets the hidden flag.
    model->setStartPath("/home/a/.cache");
    model->initRootItem();
    ASSERT_TRUE(model->getRootItem());
    EXPECT_FALSE(model->getRootItem()->isVol());
    EXPECT_TRUE(model->getRootItem()->isHiddenFlag());
    EXPECT_EQ(model->getRootItem()->getFullPath(), "/home/a/.cache");
    model->ClearResultsTree();
    EXPECT_FALSE(model->getRootItem());
}

TEST(CModelWalkTest, UnscannedItemMakesUpTheRestOfAVolumesOccupiedSpace) {
    platformtest::FakeMachine machine;
    const std::string data = machine.folder("data");
    // 1000 bytes less 900 free makes 100 occupied.
    machine.mount(data, "8:17", "vfat", "/dev/sdb1", platform::FileSystemSizes{1000, 900, 10});
    auto model = CModel::create();
    model->enumerateVolumes();
    model->setStartPath(data);
    model->initRootItem();
    FolderSystemItem* root = model->getRootItem().get();
    FileSystemItem::initWithPathSize("a", root, 80, 0, false, false);
    // Sums the child into the root, which then counts 80 of the 100 occupied bytes and leaves 20
    // for the unscanned item.
    root->calctotalsize();

    EXPECT_TRUE(model->addUnscannedItem());
    auto unscanned = unscannedItems(*root);
    ASSERT_EQ(unscanned.size(), 1u);
    EXPECT_EQ(unscanned.front()->gettotalsize(), 20);
    // The item is appended behind the real children, not sorted in among them.
    EXPECT_EQ(root->children().back(), unscanned.front());
    EXPECT_EQ(root->gettotalsize(), 100);
    // Counted all of it: nothing more to add.
    EXPECT_FALSE(model->addUnscannedItem());
    EXPECT_EQ(unscannedItems(*root).size(), 1u);

    // This folder is not mounted, so its root is no volume and has no occupied size to fill up to.
    model->setStartPath(machine.folder("plain"));
    model->initRootItem();
    EXPECT_FALSE(model->addUnscannedItem());
    EXPECT_TRUE(model->getRootItem()->children().empty());
}

TEST(CModelWalkTest, StopWithNothingQueuedKeepsTheStartPath) {
    auto observer = std::make_shared<RecordingObserver>();
    auto model = CModel::initWithInfoObserver(observer);
    model->setStartPath("/somewhere");
    // Setting the same path again must not reach the observer, which is why one entry is expected
    // below.
    model->setStartPath("/somewhere");
    // No walk was started, so there is no queue yet and the stop returns before it could clear the
    // path.
    model->StopWalking();
    EXPECT_EQ(model->startPath(), "/somewhere");
    EXPECT_EQ(observer->paths, (std::vector<std::optional<std::string>>{"/somewhere"}));
    EXPECT_TRUE(model->isScanning()->value());
}

TEST(CModelWalkTest, CompleteWalkReportsProgressThenFinished) {
    testsupport::TempDir dir;
    writeFile(dir.path() / "a", 5000);
    writeFile(dir.path() / "sub" / "b", 9000);
    auto observer = std::make_shared<RecordingObserver>();
    auto model = CModel::initWithInfoObserver(observer);
    // Registered before the walk starts so that no report can be missed.
    NotificationLog log(model.get());

    ItemRef<FolderSystemItem> root = model->StartWalkWithPath(dir.str(), 0, nullptr);
    ASSERT_TRUE(root);
    // The root is handed back at once and filled while the walk runs, so it is already the model's
    // root here.
    EXPECT_EQ(root, model->getRootItem());
    EXPECT_EQ(model->startPath(), dir.str());
    EXPECT_TRUE(model->isScanning()->value());
    ASSERT_TRUE(runMainUntil([&] { return log.ended(); }));

    EXPECT_EQ(log.names.back(), CModel::kFinishWalkingNotification);
    EXPECT_GE(log.count(CModel::kUpdateProgressNotification), 1);
    EXPECT_EQ(log.count(CModel::kFinishWalkingNotification), 1);
    EXPECT_EQ(log.count(CModel::kWalkingCanceledNotification), 0);
    // The last progress report has to carry the finished total, or a display that follows progress
    // would stop at a smaller number.
    EXPECT_EQ(log.totals.back(), root->gettotalsize());
    EXPECT_TRUE(model->hasScannedPath(dir.str() + "/sub/b"));
    EXPECT_FALSE(model->hasScannedPath(dir.str() + "/sub/c"));
    // The walk was not cancelled and its root is a folder, so nothing is added for unscanned
    // space.
    EXPECT_TRUE(unscannedItems(*root).empty());

    // The shell clears the start path at the end; the model once its queue is empty.
    model->updatePath();
    // The queue may still count the operation when the finish report arrives. updatePath then
    // tries again every 0.1 s, so the test waits instead of checking at once.
    ASSERT_TRUE(runMainUntil([&] { return !model->startPath(); }, 10));
    EXPECT_EQ(observer->paths, (std::vector<std::optional<std::string>>{dir.str(), std::nullopt}));
    EXPECT_FALSE(model->isScanning()->value());
}

// The system's file calls, but the first read of a folder below the start waits until released,
// so that a stop always comes while the walk is still reading.
class HoldingFileSystem : public TWalkerFileSystem {
public:
    explicit HoldingFileSystem(std::string start) : start_(std::move(start)) {}
    // Set on the walk's thread and read by the test, while release goes the other way, hence the
    // atomics.
    std::atomic<bool> held{false};
    std::atomic<bool> release{false};

    int openFolder(int parentFd, const std::string& name, const std::string& path, bool followLink) override {
        const int fd = system_->openFolder(parentFd, name, path, followLink);
        // The exchange comes last, so a failed open or the start folder does not use up the single
        // hold. The first other folder finds false and waits; later ones find true and pass.
        if (fd >= 0 && path != start_ && !held.exchange(true)) {
            // The time limit lets the walk's thread go on after 20 s if the test fails before
            // setting release, so the queue can still shut down.
            const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (!release && std::chrono::steady_clock::now() < giveUp) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return fd;
    }
    int readEntries(int fd, platform::BulkDirectoryReader& reader,
                    std::span<const platform::DirectoryEntry>& entries) override {
        // Reading and closing go straight to the system's calls; opening is the one place where
        // the walk is held.
        return system_->readEntries(fd, reader, entries);
    }
    int closeFolder(int fd) override { return system_->closeFolder(fd); }

private:
    const std::string start_;
    const std::shared_ptr<TWalkerFileSystem> system_ = systemWalkerFileSystem();
};

TEST(CModelWalkTest, CancelledVolumeWalkEndsWithTheUnscannedItem) {
    platformtest::FakeMachine machine;
    const std::string volume = machine.folder("vol");
    // 40 folders of 50 files give 2000 files of 10 bytes, tiny next to the 60,000,000 bytes the
    // volume claims to hold, so plenty is left unscanned.
    fillTree(volume, 40, 50);
    machine.mount(volume, "8:1", "ext4", "/dev/sda1", kVolumeSizes);
    auto model = CModel::initWithInfoObserver(std::make_shared<RecordingObserver>());
    model->enumerateVolumes();
    NotificationLog log(model.get());
    auto calls = std::make_shared<HoldingFileSystem>(volume);
    model->setWalkerFileSystemForTesting(calls);

    ItemRef<FolderSystemItem> root = model->StartWalkWithPath(volume, kVolumeSizes.size - kVolumeSizes.free, nullptr);
    ASSERT_TRUE(root->isVol());
    // Waits until the walk is inside a folder below the start, so the stop meets a walk that is
    // really running.
    ASSERT_TRUE(runMainUntil([&] { return calls->held.load(); }, 10));
    // The stop must come before the release: the other way round the walk could finish first and
    // report an ordinary end.
    model->StopWalking();
    calls->release = true;
    ASSERT_TRUE(runMainUntil([&] { return log.ended(); }));

    EXPECT_EQ(log.names.back(), CModel::kWalkingCanceledNotification);
    EXPECT_EQ(log.count(CModel::kFinishWalkingNotification), 0);
    auto unscanned = unscannedItems(*root);
    ASSERT_EQ(unscanned.size(), 1u);
    EXPECT_EQ(unscanned.front()->itemDescription(), "Unscanned Disk Space");
    // What was counted plus the unscanned item makes up the occupied space exactly, however far
    // the walk got.
    EXPECT_EQ(root->gettotalsize(), kVolumeSizes.size - kVolumeSizes.free);
    EXPECT_EQ(root->children().back(), unscanned.front());
    // Stopping cleared the start path once the queue was empty.
    ASSERT_TRUE(runMainUntil([&] { return !model->startPath(); }, 10));
}

TEST(CModelWalkTest, SupersededWalkChangesNothingOfTheNewTree) {
    platformtest::FakeMachine machine;
    const std::string first = machine.folder("first");
    const std::string second = machine.folder("second");
    fillTree(first, 40, 50);
    writeFile(std::filesystem::path(second) / "only", 3000);
    machine.mount(first, "8:1", "ext4", "/dev/sda1", kVolumeSizes);
    machine.mount(second, "8:2", "ext4", "/dev/sda2", kVolumeSizes);
    auto model = CModel::initWithInfoObserver(std::make_shared<RecordingObserver>());
    model->enumerateVolumes();
    NotificationLog log(model.get());
    const std::int64_t occupied = kVolumeSizes.size - kVolumeSizes.free;

    ItemRef<FolderSystemItem> oldRoot = model->StartWalkWithPath(first, occupied, nullptr);
    // The first walk must be executing: one still waiting in the queue could be dropped without
    // ever working on its tree.
    ASSERT_TRUE(runMainUntil([&] { return model->currentWalk()->isExecuting(); }, 10));
    // Watches the first tree without keeping it alive, so the check below shows that somebody else
    // does.
    ItemWeakRef<FolderSystemItem> oldRootWatch(oldRoot);
    std::weak_ptr<RQWalkOperation> oldWalk = model->currentWalk();
    oldRoot.reset();  // the model and the walk still hold it
    // Starting the second walk makes the model let go of the first root, which leaves the old walk
    // as its holder.
    ItemRef<FolderSystemItem> newRoot = model->StartWalkWithPath(second, occupied, nullptr);
    EXPECT_TRUE(oldRootWatch.lock());
    // Waiting for the old walk to be destroyed as well ensures that its late end has had its
    // chance to do harm before the checks.
    ASSERT_TRUE(runMainUntil([&] { return log.ended() && oldWalk.expired(); }));

    // Only the current walk's end is heard of: the stale end neither reports nor touches the
    // new tree.
    EXPECT_EQ(log.count(CModel::kFinishWalkingNotification), 1);
    // The first walk was cancelled, yet no cancellation is posted, because it was no longer the
    // current one when it ended.
    EXPECT_EQ(log.count(CModel::kWalkingCanceledNotification), 0);
    EXPECT_EQ(model->getRootItem(), newRoot);
    EXPECT_TRUE(unscannedItems(*newRoot).empty());
    EXPECT_TRUE(model->hasScannedPath(second + "/only"));
    EXPECT_FALSE(newRoot->getItemByFilePath(first + "/d0"));
    for (FileSystemItem* child : newRoot->children()) {
        // The root of a volume may also hold purgeable or inaccessible items, so these are allowed
        // next to the one real file; anything else would have leaked in from the first tree.
        EXPECT_TRUE(child->name() == "only" || child->isPurgeable() || child->isInaccessible()) << child->name();
    }
}
