/*
 * Runs folder and volume walks to their end on the main run loop and checks the tree, sizes,
 * progress reports and descriptors they leave. A test builds a root node and a RecordingModel,
 * sets the walk's file system, sink, ticker or walker count, then calls runWalk, on a real
 * temporary folder or a scripted FakeFileSystem. Hooks such as beforeBatch run on the walkers'
 * threads and can hold them, while found nodes are linked on the main thread. The hang guard,
 * purgeable estimate and user defaults belong to the whole process, so tests that change them put
 * them back.
 */
#include "scan/walk/walk_operation.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "foundation/process_activity.h"
#include "platform/purgeable_space.h"
#include "platform/user_defaults.h"
#include "scan/walk/biggest_files_sink.h"
#include "scan/walk/purgeable_space_get_operation.h"
#include "scan/tree/special_system_item.h"
#include "scan/tree/volume_system_item.h"
#include "scan/walk/walk_test_support.h"
#include "scan/hang_guard/limited_time_performer_controller.h"
#include "scan/hang_guard/limited_time_performer_manager.h"
#include "scan/walk/walker_skip_list.h"
#include "testsupport/temp_home.h"

namespace fs = std::filesystem;
using namespace walktest;

namespace {

// Uses lstat, so a link is measured itself and not its target. st_blocks counts units of 512 bytes
// whatever block size the disk uses: 8 blocks are 4,096 bytes. A failed lstat answers -1, so a
// missing file does not pass for an empty one.
std::int64_t allocatedBytes(const fs::path& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return -1;
    return static_cast<std::int64_t>(st.st_blocks) * 512;
}

// Creates the parent folders first, because an ofstream opens no file in a folder that is not
// there. The bytes are really written, not left as a hole, so the file takes up blocks that the
// size checks can compare.
void writeBytes(const fs::path& path, std::size_t count) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << std::string(count, 'x');
}

// What a du-like count of the regular files below `root` gives (links not followed).
std::int64_t allocatedOfFilesBelow(const fs::path& root) {
    std::int64_t total = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        // The is_symlink test is what leaves links out: is_regular_file answers for a link's
        // target, so without it the fixture's link-to-file would count a.bin a second time. Hard
        // links are different, each name adds its blocks again, which is why the hard-link test
        // further down keeps its own set of inodes.
        if (entry.is_regular_file(/*no follow*/) && !entry.is_symlink()) total += allocatedBytes(entry.path());
    }
    return total;
}

// Built by appending: GCC 12 warns wrongly about "literal" + std::string.
std::string numbered(std::string prefix, int number, const char* separator = "", int second = -1) {
    prefix += std::to_string(number);
    // A negative `second` leaves out the separator as well as the number: numbered("f", 3) gives
    // "f3", and numbered("f", 3, "_", 12) gives "f3_12".
    if (second >= 0) prefix.append(separator).append(std::to_string(second));
    return prefix;
}

// Looks at direct children only and compares names byte for byte. The nullptr for no match is used
// both ways: to find a node and to assert that an entry made none. A folder the walk left out is
// not found here under its name; unscannedNamed looks for its pseudo-item.
FileSystemItem* childNamed(const FolderSystemItem* folder, std::string_view name) {
    for (FileSystemItem* child : folder->children()) {
        if (child->relativePath() == name) return child;
    }
    return nullptr;
}

// The unscanned pseudo-item that stands for the left-out folder `name`.
const SpecialSystemItem* unscannedNamed(const FolderSystemItem* folder, std::string_view name) {
    for (FileSystemItem* child : folder->children()) {
        // The cast gives nullptr for ordinary nodes, so a real folder that happens to carry the
        // same name cannot pass for the pseudo-item.
        auto* special = dynamic_cast<const SpecialSystemItem*>(child);
        if (special && special->isUnscanned() && special->itemDescription() == name) return special;
    }
    return nullptr;
}

// The flush step is the occupied size over 3600, so the default of 0 leaves the walk without a
// step. Tests that need one pass a size: 360,000 gives a step of 100 bytes.
std::shared_ptr<RQWalkOperation> makeWalk(const ItemRef<FolderSystemItem>& root,
                                          const std::shared_ptr<RecordingModel>& model,
                                          std::uint64_t ocSize = 0) {
    auto walk = std::make_shared<RQWalkOperation>(root, model);
    walk->setOcSize(ocSize);
    return walk;
}

// Copies the name and the check flag out of every offer, so the record can be read after the walk
// without touching the nodes. It answers true each time, as a list that takes whatever it is
// offered.
class RecordingSink : public BiggestFilesSink {
public:
    std::int64_t getPorogforScan() override { return 0; }
    bool tryAddtoScanArray(FileSystemItem* item, bool check) override {
        offers.emplace_back(std::string(item->relativePath()), check);
        return true;
    }
    void tryUpdateTableByScanning() override { ++refreshes; }
    std::vector<std::pair<std::string, bool>> offers;
    int refreshes = 0;
};

// Lays out one real folder with the kinds of entry the walk treats differently: plain and nested
// files, a package, dot-names, an empty folder, links, a sparse file, a name that is no text, and
// a folder of 700 files. SetUp runs before each test, so a test may add to the folder without
// disturbing the next.
class WalkFixture : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path r = dir.path();
        writeBytes(r / "a.bin", 10000);
        writeBytes(r / "sub/b.bin", 5000);
        writeBytes(r / "sub/deeper/c.bin", 70000);
        writeBytes(r / "MyApp.app/Contents/MacOS/MyApp", 20000);
        writeBytes(r / "MyApp.app/Contents/Info.plist", 300);
        writeBytes(r / ".hidden", 1);
        writeBytes(r / ".Trash/old", 4096);
        fs::create_directories(r / "empty");
        fs::create_symlink(r / "a.bin", r / "link-to-file");
        fs::create_symlink(r / "sub", r / "link-to-folder");
        // The hex escape takes in every hex digit that follows it; the dot ends it here, so the
        // name holds the single byte E9.
        writeBytes(r / std::string("caf\xE9.txt"), 100);  // not UTF-8
        // 1,000,000 bytes, one block written.
        const int fd = ::open((r / "sparse").c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
        // A failed ASSERT in SetUp keeps the test body from running, so no test compares sizes
        // against a half-built folder.
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::pwrite(fd, "x", 1, 0), 1);
        // ftruncate raises the length without allocating anything, so the file claims 1,000,000
        // bytes while its blocks cover just the first byte. A length far above the allocated size
        // is also how a cloud placeholder looks, which is why the tree test asks about it.
        ASSERT_EQ(::ftruncate(fd, 1000000), 0);
        ::close(fd);
        for (int i = 0; i < 700; ++i) writeBytes(r / "many" / numbered("f", i), 1);
    }

    testsupport::TempDir dir{"ordwell-walk"};
};

}  // namespace

// Walks the fixture on the real disk and compares the totals with a count the test makes itself
// through lstat, so an error in the walk's sums cannot confirm itself.
TEST_F(WalkFixture, BuildsTheTreeOfTheFolder) {
    auto model = std::make_shared<RecordingModel>();
    auto sink = std::make_shared<RecordingSink>();
    ItemRef<FolderSystemItem> root = FolderSystemItem::initWithPathSize(dir.str(), nullptr, 0, 0, false, false);
    auto walk = makeWalk(root, model);
    walk->setBigController(sink);
    EXPECT_EQ(walk->purgeableGetOperation(), nullptr);  // a folder walk has no estimate
    ASSERT_TRUE(runWalk(walk, *model));

    EXPECT_EQ(model->finished, 1);
    EXPECT_EQ(model->canceled, 0);
    EXPECT_EQ(root->gettotalsize(), allocatedOfFilesBelow(dir.path()));
    ASSERT_FALSE(model->progress.empty());
    // The last report has to carry the finished total, so that a display fed by progress alone
    // ends on the right number.
    EXPECT_EQ(model->progress.back(), root->gettotalsize());

    // Packages: one node, no children, everything below counted in.
    auto* app = dynamic_cast<FolderSystemItem*>(childNamed(root.get(), "MyApp.app"));
    // An ASSERT, since the next lines use the pointer. It also covers a node of the wrong type,
    // because a failed dynamic_cast gives nullptr just like a missing child.
    ASSERT_NE(app, nullptr);
    EXPECT_TRUE(app->isPack());
    // The list has to be absent, not merely empty. The package's own total still covers what lies
    // below it, here the 20,000-byte binary and the 300-byte Info.plist.
    EXPECT_FALSE(app->childrenArray().has_value());
    EXPECT_EQ(app->gettotalsize(), allocatedOfFilesBelow(dir.path() / "MyApp.app"));

    // Symbolic links make no node; an empty folder keeps no list.
    EXPECT_EQ(childNamed(root.get(), "link-to-file"), nullptr);
    EXPECT_EQ(childNamed(root.get(), "link-to-folder"), nullptr);
    auto* empty = dynamic_cast<FolderSystemItem*>(childNamed(root.get(), "empty"));
    ASSERT_NE(empty, nullptr);
    EXPECT_FALSE(empty->childrenArray().has_value());

    // A sparse file on a local disk is not cloud-stored; names are kept as bytes; dot-names are
    // hidden.
    FileSystemItem* sparse = childNamed(root.get(), "sparse");
    ASSERT_NE(sparse, nullptr);
    // This file has the shape of a placeholder, a long length with hardly a block behind it, but
    // it lies on a local disk, and the answer depends on the kind of file system as well.
    EXPECT_FALSE(sparse->isCloudStored());
    EXPECT_FALSE(childNamed(root.get(), "a.bin")->isCloudStored());
    EXPECT_NE(childNamed(root.get(), std::string("caf\xE9.txt")), nullptr);
    EXPECT_TRUE(childNamed(root.get(), ".hidden")->isHiddenFlag());
    FileSystemItem* trash = childNamed(root.get(), ".Trash");
    ASSERT_NE(trash, nullptr);
    EXPECT_TRUE(trash->isTrashFlag());

    auto* sub = dynamic_cast<FolderSystemItem*>(childNamed(root.get(), "sub"));
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->getFullPath(), (dir.path() / "sub").string());
    EXPECT_NE(childNamed(sub, "deeper"), nullptr);
    auto* many = dynamic_cast<FolderSystemItem*>(childNamed(root.get(), "many"));
    ASSERT_NE(many, nullptr);
    EXPECT_EQ(many->numberOfChildren(), 700);

    // Every folder sorted by size, largest first, ties by name.
    std::vector<const FolderSystemItem*> folders{root.get()};
    while (!folders.empty()) {
        const FolderSystemItem* folder = folders.back();
        folders.pop_back();
        const auto children = folder->children();
        for (std::size_t i = 0; i < children.size(); ++i) {
            if (i > 0) {
                // Asks that no child belongs before its left neighbour, which lets equal
                // neighbours pass. Checking neighbours is enough: if every pair is in order, so is
                // the whole list.
                EXPECT_FALSE(FolderSystemItem::childComesBefore(children[i], children[i - 1])) << folder->getFullPath();
            }
            if (children[i]->isDir()) folders.push_back(static_cast<const FolderSystemItem*>(children[i]));
        }
    }

    // Files went to the biggest-files list unchecked, the package checked; the end refreshed.
    bool appOffered = false;
    for (const auto& [name, check] : sink->offers) {
        // Stores the flag rather than a plain true, so the single EXPECT_TRUE below fails both
        // when the package was never offered and when it was offered unchecked.
        if (name == "MyApp.app") appOffered = check;
        if (name == "a.bin") {
            EXPECT_FALSE(check);
        }
    }
    EXPECT_TRUE(appOffered);
    EXPECT_GE(sink->refreshes, 1);
}

// What an action compares later: each node's (device, inode) and the root's mount, as a
// second look at the disk (lstat, statx) sees them.
TEST_F(WalkFixture, EveryNodeRecordsTheIdentityOfItsFile) {
    auto model = std::make_shared<RecordingModel>();
    ItemRef<FolderSystemItem> root = FolderSystemItem::initWithPathSize(dir.str(), nullptr, 0, 0, false, false);
    ASSERT_TRUE(runWalk(makeWalk(root, model), *model));
    struct statx rootStat {};
    // The kernel is asked for the mount ID through the STATX_MNT_ID mask. One look at the root
    // serves for every node, since the fixture lies on a single mount.
    ASSERT_EQ(::statx(AT_FDCWD, dir.str().c_str(), 0, STATX_MNT_ID, &rootStat), 0);
    int checked = 0;
    std::vector<const FileSystemItem*> nodes{root.get()};
    while (!nodes.empty()) {
        const FileSystemItem* node = nodes.back();
        nodes.pop_back();
        struct stat st {};
        // lstat and not stat, because the recorded identity must be that of the entry itself. The
        // full path is built from the node's parents, so a wrong parent shows up here as a failed
        // lstat.
        ASSERT_EQ(::lstat(node->getFullPath().c_str(), &st), 0) << node->getFullPath();
        const auto identity = node->recordedIdentity();
        // Asserted before it is dereferenced: a node without a recorded identity ends the test and
        // names its path.
        ASSERT_TRUE(identity) << node->getFullPath();
        EXPECT_EQ(identity->inode, st.st_ino) << node->getFullPath();
        EXPECT_EQ(identity->device, st.st_dev);
        EXPECT_EQ(identity->mountId, rootStat.stx_mnt_id);
        ++checked;
        if (node->isDir())
            for (const FileSystemItem* child : static_cast<const FolderSystemItem*>(node)->children()) nodes.push_back(child);
    }
    // Guards against a loop that passes because it saw almost nothing. The 700 files in `many`
    // together with their folder and the root already exceed the bound.
    EXPECT_GT(checked, 700);
}

// The refusal comes from the file system object and not from permission bits, which would not stop
// a process running as root. The walk has to mark the folder, name it, and carry on with its
// siblings.
TEST_F(WalkFixture, AnUnreadableFolderIsMarkedAndListedWhileTheRestIsRead) {
    auto model = std::make_shared<RecordingModel>();
    ItemRef<FolderSystemItem> root = FolderSystemItem::initWithPathSize(dir.str(), nullptr, 0, 0, false, false);
    auto walk = makeWalk(root, model);
    const std::string denied = (dir.path() / "sub").string();
    walk->setFileSystem(std::make_shared<DenyingFileSystem>(std::set<std::string>{denied}));
    ASSERT_TRUE(runWalk(walk, *model));

    FileSystemItem* sub = childNamed(root.get(), "sub");
    ASSERT_NE(sub, nullptr);
    EXPECT_TRUE(sub->accessDenied());
    EXPECT_EQ(walk->foldersWithDenied(), std::vector<std::string>{denied});
    // With `sub` refused, `sub/deeper` is never found either, so the whole branch is missing from
    // the total: the blocks of b.bin and of c.bin.
    EXPECT_EQ(root->gettotalsize(),
              allocatedOfFilesBelow(dir.path()) - allocatedOfFilesBelow(dir.path() / "sub"));
    EXPECT_FALSE(childNamed(root.get(), "a.bin")->accessDenied());
}

TEST(WalkOperation, AStartPathThatCannotReachTheSystemEndsAtOnceAsFinished) {
    auto model = std::make_shared<RecordingModel>();
    // The explicit length 8 keeps the zero byte and the b after it inside the string. A system
    // call taking a C string would stop at "/tmp/a" and look at a different path, so such a start
    // path cannot be handed on as it stands.
    ItemRef<FolderSystemItem> root =
        FolderSystemItem::initWithPathSize(std::string("/tmp/a\0b", 8), nullptr, 0, 0, false, false);
    auto walk = makeWalk(root, model);
    ASSERT_TRUE(runWalk(walk, *model));
    // The end is reported as finished and not as cancelled, with an empty root, so whoever waits
    // for the walk still hears of its end.
    EXPECT_EQ(model->finished, 1);
    EXPECT_EQ(root->numberOfChildren(), 0);
}

TEST(WalkOperation, WalkersReadNicerThanTheThreadThatStartedTheWalk) {
    auto calls = std::make_shared<FakeFileSystem>();
    calls->addFolder("/n", {{folder("a"), folder("b")}});
    calls->addFolder("/n/a", {{file("x", 1)}});
    calls->addFolder("/n/b", {{file("y", 1)}});
    std::mutex mutex;
    std::set<int> walkerNiceness;
    // The hook runs on the thread that is about to read. On Linux the nice value belongs to the
    // thread, and PRIO_PROCESS with a thread ID answers for that thread alone.
    calls->beforeBatch = [&](const std::string&, std::size_t) {
        const int nice = ::getpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()));
        // Walkers call the hook side by side, so the set needs a lock. It is read without one
        // further down, after the walk has ended.
        std::lock_guard guard(mutex);
        walkerNiceness.insert(nice);
    };
    const int started = ::getpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()));
    auto model = std::make_shared<RecordingModel>();
    ItemRef<FolderSystemItem> root = FolderSystemItem::initWithPathSize("/n", nullptr, 0, 0, false, false);
    auto walk = makeWalk(root, model);
    walk->setFileSystem(calls);
    ASSERT_TRUE(runWalk(walk, *model));
    EXPECT_EQ(::getpriority(PRIO_PROCESS, static_cast<id_t>(::gettid())), started);  // the caller's own is kept
    // A set with exactly one value also proves that no walker read at another niceness. The
    // minimum with 19 is needed because Linux has no higher nice value: a test run started close
    // to it gets walkers at 19 and no more.
    EXPECT_EQ(walkerNiceness, (std::set<int>{std::min(started + TWalker::kNicenessAboveMainThread, 19)}));
    EXPECT_EQ(root->gettotalsize(), 2);
}

// Five entries go in and two nodes come out: `kept` with 10 bytes and the bundle, which takes the
// 7 bytes of its inner file into its own size.
TEST(WalkOperation, MountPointsLinksAndOtherTypesMakeNoNode) {
    auto calls = std::make_shared<FakeFileSystem>();
    FakeEntry link{"link", platform::ObjectType::SymbolicLink, 20, 4096};
    FakeEntry fifo{"fifo", platform::ObjectType::Fifo};
    calls->addFolder("/v", {{file("kept", 10), link, folder("mnt", true), fifo, folder("Bundled.bundle")}});
    calls->addFolder("/v/Bundled.bundle", {{file("inside", 7)}});
    std::vector<std::string> activitiesDuring;
    calls->beforeBatch = [&](const std::string& path, std::size_t batch) {
        // Narrowed to the first read of the root, so the vector is written once, while the walk is
        // certainly running, and read after the end without a lock.
        if (path == "/v" && batch == 0) activitiesDuring = VXProcessActivity::activeReasons();
    };
    auto model = std::make_shared<RecordingModel>();
    ItemRef<FolderSystemItem> root = FolderSystemItem::initWithPathSize("/v", nullptr, 0, 0, false, false);
    auto walk = makeWalk(root, model);
    walk->setFileSystem(calls);
    ASSERT_TRUE(runWalk(walk, *model));

    ASSERT_EQ(root->numberOfChildren(), 2);
    EXPECT_NE(childNamed(root.get(), "kept"), nullptr);
    auto* bundled = dynamic_cast<FolderSystemItem*>(childNamed(root.get(), "Bundled.bundle"));
    ASSERT_NE(bundled, nullptr);
    EXPECT_TRUE(bundled->isPack());
    EXPECT_EQ(bundled->gettotalsize(), 7);
    // Leaving the mount point out of the tree is not enough, it must not even be opened: opening
    // another file system could block, and its contents do not belong to this walk.
    EXPECT_EQ(std::count(calls->opened.begin(), calls->opened.end(), "/v/mnt"), 0);
    EXPECT_EQ(calls->openCount(), 0u);  // every descriptor closed

    // The walk holds its activity while it reads, not after.
    EXPECT_NE(std::find(activitiesDuring.begin(), activitiesDuring.end(), "Scanning"), activitiesDuring.end());
    const auto after = VXProcessActivity::activeReasons();
    EXPECT_EQ(std::find(after.begin(), after.end(), "Scanning"), after.end());
}

// ---- volume walks ----

namespace {

// A volume of 1,000 bytes with `occupied` of them in use and one file of `counted` bytes to find.
// The difference between the two is what the walk cannot account for.
struct VolumeWalk {
    std::shared_ptr<FakeFileSystem> calls = std::make_shared<FakeFileSystem>();
    std::shared_ptr<RecordingModel> model = std::make_shared<RecordingModel>();
    ItemRef<VolumeSystemItem> root;
    std::shared_ptr<RQWalkOperation> walk;

    VolumeWalk(std::int64_t occupied, std::int64_t counted) {
        root = VolumeSystemItem::initWithPath("/vol", 1000, 1000 - occupied);
        calls->addFolder("/vol", {{file("data", counted)}});
        walk = std::make_shared<RQWalkOperation>(root, model);
        walk->setFileSystem(calls);
    }
    // The estimate is a hook for the whole process. Clearing it here, also after a failed ASSERT,
    // keeps one test's estimate out of the next.
    ~VolumeWalk() { platform::setPurgeableSpaceEstimateForTesting({}); }
};

}  // namespace

// With 100 bytes occupied, 90 counted and an estimate of 5, the inaccessible item gets 100 - 90 =
// 10. The purgeable bytes are not taken off that difference, so the root ends at 90 + 5 + 10 =
// 105, above the occupied size.
TEST(WalkOperation, AVolumeWalkEndsWithThePurgeableThenTheInaccessibleItem) {
    platform::setPurgeableSpaceEstimateForTesting([](const std::string& path) { return path == "/vol" ? 5 : 0; });
    VolumeWalk volume(100, 90);
    ASSERT_NE(volume.walk->purgeableGetOperation(), nullptr);
    ASSERT_TRUE(runWalk(volume.walk, *volume.model));

    const auto children = volume.root->children();
    ASSERT_EQ(children.size(), 3u);
    EXPECT_EQ(children[0]->relativePath(), "data");
    EXPECT_TRUE(children[1]->isPurgeable());
    EXPECT_EQ(children[1]->gettotalsize(), 5);
    EXPECT_EQ(volume.root->purgeableSpaceItem(), children[1]);
    EXPECT_TRUE(children[2]->isInaccessible());
    EXPECT_EQ(children[2]->gettotalsize(), 10);
    EXPECT_EQ(children[2]->getDesc(), std::optional<std::string>("Inaccessible Disk Space"));
    EXPECT_EQ(children[1]->getDesc(), std::optional<std::string>("Purgeable Disk Space"));
    EXPECT_EQ(volume.root->gettotalsize(), 105);
    EXPECT_EQ(volume.model->progress.back(), 105);
}

// Occupied and counted are equal, so nothing is left to explain and there is no inaccessible item.
// The purgeable item is there even with size 0, so code that looks for it need not expect it to be
// missing on a finished volume walk.
TEST(WalkOperation, AVolumeWalkThatCountedEverythingGetsOnlyThePurgeableItem) {
    VolumeWalk volume(100, 100);
    ASSERT_TRUE(runWalk(volume.walk, *volume.model));
    const auto children = volume.root->children();
    ASSERT_EQ(children.size(), 2u);
    EXPECT_TRUE(children[1]->isPurgeable());
    EXPECT_EQ(children[1]->gettotalsize(), 0);  // Linux keeps no purgeable space
    EXPECT_EQ(volume.root->gettotalsize(), 100);
}

// ---- cancelling ----

TEST(WalkOperation, ACancelledWalkEndsAfterTheWalkersLeftAndKeepsWhatWasFlushed) {
    platform::setPurgeableSpaceEstimateForTesting([](const std::string&) { return 5; });
    auto calls = std::make_shared<FakeFileSystem>();
    calls->addFolder("/vol", {{file("first", 40), folder("slow"), folder("later")}});
    calls->addFolder("/vol/slow", {{file("s1", 1)}, {file("s2", 1)}});
    calls->addFolder("/vol/later", {{file("l1", 1)}});
    std::atomic<bool> slowStarted{false};
    std::atomic<bool> release{false};
    calls->beforeBatch = [&](const std::string& path, std::size_t batch) {
        if (path == "/vol/slow" && batch == 1) {
            slowStarted = true;
            platform::RunLoop::main().post([] {});  // let the test's loop look
            while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    };
    auto model = std::make_shared<RecordingModel>();
    ItemRef<VolumeSystemItem> root = VolumeSystemItem::initWithPath("/vol", 1000, 900);
    auto walk = std::make_shared<RQWalkOperation>(root, model);
    walk->setFileSystem(calls);
    bool walkersLeftAtEnd = false;
    std::int64_t childrenAtEnd = -1;
    model->onEnd = [&](RQWalkOperation& ended) {
        walkersLeftAtEnd = true;
        // Starts from true and ands in each walker, so one walker still at work when the end is
        // reported turns the result false.
        for (int i = 0; i < ended.walkersCount(); ++i) walkersLeftAtEnd &= ended.walker(i)->isMainFinished();
        childrenAtEnd = root->numberOfChildren();
    };
    bool cancelled = false;
    ASSERT_TRUE(runWalk(walk, *model, 30.0, [&] {
        // Runs on the main thread while the loop turns. The flag makes the cancel happen once,
        // although the condition stays true on later turns.
        if (slowStarted && !cancelled) {
            cancelled = true;
            walk->cancelWalking();
            walk->cancel();
            // Released after both cancel calls. The other way round, the walker could finish its
            // second read before it learned of the cancel, and the test would no longer show a
            // cancel in mid-folder.
            release = true;
        }
    }));
    platform::setPurgeableSpaceEstimateForTesting({});

    EXPECT_EQ(model->canceled, 1);
    EXPECT_EQ(model->finished, 0);
    EXPECT_TRUE(walkersLeftAtEnd);
    // Nothing the walk queued runs after its end.
    platform::RunLoop::main().runUntil([] { return false; }, platform::Seconds(0.05));
    EXPECT_EQ(root->numberOfChildren(), childrenAtEnd);
    // What reached the walkers' lists before the cancel was linked; a cancelled volume walk
    // gets its purgeable item and no inaccessible one.
    ASSERT_NE(childNamed(root.get(), "first"), nullptr);
    auto* slow = dynamic_cast<FolderSystemItem*>(childNamed(root.get(), "slow"));
    ASSERT_NE(slow, nullptr);
    EXPECT_NE(childNamed(slow, "s1"), nullptr);
    const auto children = root->children();
    ASSERT_FALSE(children.empty());
    EXPECT_TRUE(children.back()->isPurgeable());
    EXPECT_EQ(children.back()->gettotalsize(), 5);
    // After a cancel the gap between occupied and counted bytes is mostly space nobody has looked
    // at yet, so it must not be shown as inaccessible.
    for (FileSystemItem* child : children) EXPECT_FALSE(child->isInaccessible());
    EXPECT_TRUE(walk->foldersWithDenied().empty());
}

// ---- flush rules ----

namespace {

// Every walker flushes once more as it ends, and their number can depend on the machine. The tests
// therefore work out the expected number of reports from the walk instead of writing it down.
std::size_t lastFlushes(const RQWalkOperation& walk) { return static_cast<std::size_t>(walk.walkersCount()); }

// A walk over one folder whose flush timing the test controls. The folder's bytes arrive in equal
// batches, so the point at which a walker asks for a flush can be counted out, and the ticker
// fires when the test says so and not by the clock.
struct FlushWalk {
    std::shared_ptr<FakeFileSystem> calls = std::make_shared<FakeFileSystem>();
    std::shared_ptr<RecordingModel> model = std::make_shared<RecordingModel>();
    std::shared_ptr<ManualTicker::State> ticker = std::make_shared<ManualTicker::State>();
    ItemRef<FolderSystemItem> root = FolderSystemItem::initWithPathSize("/f", nullptr, 0, 0, false, false);
    std::shared_ptr<RQWalkOperation> walk;

    // One folder read in `batches` bulk reads of `perBatch` files of `bytes` each; `tickBefore`
    // says before which reads the ticker fires (on the main thread, ahead of that read's block).
    FlushWalk(std::uint64_t ocSize, int batches, int perBatch, std::int64_t bytes,
              std::function<bool(std::size_t)> tickBefore) {
        FakeFileSystem::Batches all;
        for (int b = 0; b < batches; ++b) {
            std::vector<FakeEntry> entries;
            for (int i = 0; i < perBatch; ++i) entries.push_back(file(numbered("f", b, "_", i), bytes));
            all.push_back(std::move(entries));
        }
        calls->addFolder("/f", std::move(all));
        walk = std::make_shared<RQWalkOperation>(root, model);
        auto state = ticker;
        // Between the walker's blocks, which reach the main thread through the walk's hand-over.
        std::shared_ptr<WalkerHandOver> handOver = walk->walkerTable().handOver;
        // The hook holds shared owners of its own and captures neither `this` nor a reference, so
        // it depends on nothing but what it carries.
        calls->beforeBatch = [state, tickBefore, handOver](const std::string&, std::size_t batch) {
            // The tick goes through the same queue as the walkers' blocks, which fixes its place:
            // after the blocks of earlier reads, before the block of this one. Fired straight from
            // the walker's thread, it could land on either side and the expected reports would
            // vary.
            if (tickBefore(batch)) handOver->push([state] { ManualTicker::fire(state); });
        };
        walk->setOcSize(ocSize);
        walk->setFileSystem(calls);
        walk->setFlushTicker(std::make_unique<ManualTicker>(ticker));
    }
};

}  // namespace

TEST(WalkFlushRules, TheStepIsTheOccupiedSizeOver3600) {
    auto model = std::make_shared<RecordingModel>();
    ItemRef<FolderSystemItem> root = FolderSystemItem::initWithPathSize("/f", nullptr, 0, 0, false, false);
    RQWalkOperation walk(root, model);
    walk.setOcSize(360'000'000);
    // 360,000,000 / 3600 = 100,000. The division is one of whole numbers, so 3,599 occupied bytes
    // give 0, the case without a step.
    EXPECT_EQ(walk.flushStep(), 100'000u);
    walk.setOcSize(3599);
    EXPECT_EQ(walk.flushStep(), 0u);
}

// 50 files of 1,000 bytes make 50,000 a batch. Two batches reach the step of 100,000 without
// passing it, so the third one asks, at 150,000. That first request reports nothing; the later
// ones report at 300,000, 450,000 and 600,000.
TEST(WalkFlushRules, AStepOf100000AsksAfterTheBatchThatPassesItAndTheFirstRequestOnlyStartsTheTicker) {
    // Batches of 50,000 bytes: requests after batches 3, 6, 9 and 12 (150,000 past the last).
    FlushWalk flush(360'000'000, 12, 50, 1000, [](std::size_t) { return true; });
    ASSERT_TRUE(runWalk(flush.walk, *flush.model));
    EXPECT_TRUE(flush.ticker->started);
    const std::vector<std::int64_t> expected = {300000, 450000, 600000};
    ASSERT_GE(flush.model->progress.size(), 3u);
    EXPECT_EQ(std::vector<std::int64_t>(flush.model->progress.begin(), flush.model->progress.begin() + 3), expected);
    for (std::size_t i = 3; i < flush.model->progress.size(); ++i) EXPECT_EQ(flush.model->progress[i], 600000);
    // A last flush per walker and the end.
    EXPECT_EQ(flush.model->progress.size(), 3u + lastFlushes(*flush.walk) + 1u);
}

TEST(WalkFlushRules, RequestsWithoutATickSinceTheLastFlushDoNothing) {
    // The ticker fires once, before the read whose request (after batch 6) then flushes; the
    // requests after batches 9 and 12 find the gate closed.
    FlushWalk flush(360'000'000, 12, 50, 1000, [](std::size_t batch) { return batch == 5; });
    ASSERT_TRUE(runWalk(flush.walk, *flush.model));
    ASSERT_FALSE(flush.model->progress.empty());
    EXPECT_EQ(flush.model->progress.front(), 300000);
    EXPECT_EQ(flush.model->progress.size(), 1u + lastFlushes(*flush.walk) + 1u);
    EXPECT_EQ(flush.root->numberOfChildren(), 600);  // the last flushes link the rest
}

TEST(WalkFlushRules, AFlushLinksWhatEveryWalkerHandedOverWhileTheWalkerThatFoundItIsIdleOrHeld) {
    // Walker 0 lists /v, keeps p and hands q to walker 1. Its request after reading p is the
    // walk's first, which only starts the ticker, and carries the root's folders; walker 0 then
    // goes idle, or waits inside p/deep. Walker 1's request comes after the tick.
    for (const bool finderHeld : {false, true}) {
        SCOPED_TRACE(finderHeld ? "walker 0 held" : "walker 0 idle");
        auto calls = std::make_shared<FakeFileSystem>();
        calls->addFolder("/v", {{folder("p"), folder("q")}});
        // In the held case `deep` gives walker 0 somewhere to wait inside a call. In the idle case
        // p has just the one file, and walker 0 runs out of work after it.
        calls->addFolder("/v/p", {finderHeld ? std::vector<FakeEntry>{file("p1", 1000), folder("deep")}
                                             : std::vector<FakeEntry>{file("p1", 1000)}});
        calls->addFolder("/v/p/deep", {{file("d1", 1000)}});
        calls->addFolder("/v/q", {{file("q1", 1000)}});
        auto ticker = std::make_shared<ManualTicker::State>();
        auto model = std::make_shared<RecordingModel>();
        ItemRef<FolderSystemItem> root = FolderSystemItem::initWithPathSize("/v", nullptr, 0, 0, false, false);
        std::atomic<bool> finderDone{false};
        std::atomic<bool> release{false};
        std::int64_t childrenWhileWaiting = -1;
        // Waits with a limit of 20 seconds, so a flag that never comes turns into a failed
        // expectation and not into a test run that hangs.
        auto waitFor = [](const std::atomic<bool>& flag) {
            const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (!flag && std::chrono::steady_clock::now() < giveUp) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        };
        std::shared_ptr<WalkerHandOver> handOver;  // the walk's, once it is made
        calls->beforeBatch = [&, ticker](const std::string& path, std::size_t batch) {
            // Picks the moment at which walker 0 has handed over what it read in p: before the
            // first read of `deep` when it is held, or before the read that finds the end of p
            // (batch 1 of a folder with one batch) when it goes idle.
            if (path == (finderHeld ? "/v/p/deep" : "/v/p") && batch == (finderHeld ? 0u : 1u)) {
                finderDone = true;
                if (finderHeld) waitFor(release);
            } else if (path == "/v/q" && batch == 0) {
                waitFor(finderDone);
                // Behind walker 0's block, ahead of walker 1's.
                handOver->push([ticker] { ManualTicker::fire(ticker); });
            } else if (path == "/v/q" && batch == 1) {
                // Behind walker 1's block, which carries its request.
                handOver->push([&] {
                    // Counted on the main thread from inside the queue, right after the block that
                    // carried the request. Both p and q must hang in the root at this moment,
                    // although walker 0 has asked for nothing since.
                    childrenWhileWaiting = root->numberOfChildren();
                    release = true;
                });
            }
        };
        auto walk = makeWalk(root, model, 360'000);  // step 100
        // Has to be set before runWalk: the hook above refers to this variable and pushes through
        // it as soon as q is read.
        handOver = walk->walkerTable().handOver;
        walk->setFileSystem(calls);
        walk->setFlushTicker(std::make_unique<ManualTicker>(ticker));
        ASSERT_TRUE(runWalk(walk, *model));

        EXPECT_EQ(childrenWhileWaiting, 2);
        ASSERT_FALSE(model->progress.empty());
        // The first report holds p1 and q1, 1,000 bytes each. When walker 0 was held, d1 adds its
        // 1,000 later, which is where the 3,000 at the end come from.
        EXPECT_EQ(model->progress.front(), 2000);
        EXPECT_EQ(root->gettotalsize(), finderHeld ? 3000 : 2000);
    }
}

// An occupied size of 1,000 gives a step of 0, so entries are counted instead of bytes. Three
// batches make 300 entries, one short, and the fourth brings 400. The first request starts the
// ticker, so the reports come after batch 8 with 800,000 bytes and batch 12 with 1,200,000.
TEST(WalkFlushRules, WithoutAStepAWalkerAsksAfter301EntriesThatCountedSomething) {
    // 100 entries a batch: requests after batches 4, 8 and 12.
    FlushWalk counted(1000, 12, 100, 1000, [](std::size_t) { return true; });
    ASSERT_TRUE(runWalk(counted.walk, *counted.model));
    ASSERT_GE(counted.model->progress.size(), 2u);
    EXPECT_EQ(counted.model->progress[0], 800000);
    EXPECT_EQ(counted.model->progress[1], 1200000);

    // The same number of entries, but with 0 bytes each: however many there are, no request is
    // made, since a flush would not change the total shown. The last flushes still have to link
    // all 1,200 nodes.
    FlushWalk empty(1000, 12, 100, 0, [](std::size_t) { return true; });
    ASSERT_TRUE(runWalk(empty.walk, *empty.model));
    EXPECT_EQ(empty.model->progress.size(), lastFlushes(*empty.walk) + 1u);  // only the last flushes and the end
    EXPECT_EQ(empty.root->numberOfChildren(), 1200);
}

TEST(WalkOperation, EntriesTheSkipListNamesAreLeftOut) {
    // Asks the skip list itself for the Library path, so the test holds whatever home folder it
    // runs under.
    const std::string library = TWalkerSkipList().userLibraryPath();
    auto calls = std::make_shared<FakeFileSystem>();
    calls->addFolder(library, {{folder("Calendars"), folder("Mail")}});
    calls->addFolder(library + "/Mail", {{folder("Calendars")}});
    calls->addFolder(library + "/Mail/Calendars", {{file("kept", 3)}});
    auto model = std::make_shared<RecordingModel>();
    ItemRef<FolderSystemItem> root = FolderSystemItem::initWithPathSize(library, nullptr, 0, 0, false, false);
    auto walk = makeWalk(root, model);
    walk->setFileSystem(calls);
    ASSERT_TRUE(runWalk(walk, *model));
    EXPECT_EQ(childNamed(root.get(), "Calendars"), nullptr);
    auto* mail = dynamic_cast<FolderSystemItem*>(childNamed(root.get(), "Mail"));
    ASSERT_NE(mail, nullptr);
    EXPECT_NE(childNamed(mail, "Calendars"), nullptr);  // only the Library's own is left out
    EXPECT_EQ(root->gettotalsize(), 3);
}

// ---- the hang guard ----

namespace {
// The first part of the identifiers under which the guard knows the walkers' calls; the call and
// the path follow, separated by semicolons. Lookups go by the whole string, so the text must match
// what the walker builds to the letter.
const std::string kSite = "-[TWalker iterateFolderStack:withParent:]";
}  // namespace

TEST(WalkGuard, CallsOnTheSkipListAreRefusedAndTheWalkGoesOn) {
    auto calls = std::make_shared<FakeFileSystem>();
    calls->addFolder("/g", {{folder("closed"), folder("unread"), file("kept", 4)}});
    calls->addFolder("/g/closed", {{file("never", 1)}});
    calls->addFolder("/g/unread", {{file("never", 1)}});
    LimitedTimePerformerManager& watchdog = LimitedTimePerformerManager::shared();
    // One folder is refused at its open and the other at its first read, after a successful open.
    // The second has a descriptor that needs closing, which is what the count at the end is about.
    const std::vector<std::string> skipped = {kSite + "; open; /g/closed", kSite + "; -> getattrlistbulk(); /g/unread"};
    for (const auto& identifier : skipped) watchdog.addFailedIdentifier(identifier);
    auto model = std::make_shared<RecordingModel>();
    ItemRef<FolderSystemItem> root = FolderSystemItem::initWithPathSize("/g", nullptr, 0, 0, false, false);
    auto walk = makeWalk(root, model);
    walk->setFileSystem(calls);
    const bool ended = runWalk(walk, *model);
    // Taken off the shared list before the first ASSERT. A failed ASSERT returns at once, and the
    // entries would then go on refusing these calls in later tests.
    for (const auto& identifier : skipped) watchdog.removeFailedIdentifier(identifier);
    ASSERT_TRUE(ended);

    // A refused read leaves its folder out as a refused open does: it was not read, not
    // empty, so it stays as an unscanned pseudo-item under its name, and the walk names it.
    for (const char* name : {"closed", "unread"}) {
        EXPECT_EQ(childNamed(root.get(), name), nullptr) << name;
        EXPECT_NE(unscannedNamed(root.get(), name), nullptr) << name;
    }
    auto denied = walk->foldersWithDenied();
    // Sorted because several walkers read side by side, so the order in which folders are refused
    // is not fixed.
    std::sort(denied.begin(), denied.end());
    EXPECT_EQ(denied, (std::vector<std::string>{"/g/closed", "/g/unread"}));
    auto skippedPaths = walk->skippedFolders();
    std::sort(skippedPaths.begin(), skippedPaths.end());
    EXPECT_EQ(skippedPaths, (std::vector<std::string>{"/g/closed", "/g/unread"}));
    // Two pseudo-items and the file `kept`. The pseudo-items add no bytes, so the total stays at
    // the file's 4.
    EXPECT_EQ(root->numberOfChildren(), 3);
    EXPECT_EQ(root->gettotalsize(), 4);
    EXPECT_EQ(calls->openCount(), 0u);  // the unread folder was closed
}

TEST(WalkGuard, ALateCallKeepsItsOwnBufferAndClosesItsOwnDescriptor) {
    // A safe scan limits every call; these two outlast the limit.
    struct SlowCalls : FakeFileSystem {
        std::atomic<int> lateDone{0};
        int openFolder(int parentFd, const std::string& name, const std::string& path, bool followLink) override {
            if (path == "/h/slowopen") {
                // 400 ms against the limit of 100 ms set below: the walker gives up on the call
                // long before it returns, and the call then finishes with nobody waiting for its
                // answer.
                std::this_thread::sleep_for(std::chrono::milliseconds(400));
                ++lateDone;
            }
            return FakeFileSystem::openFolder(parentFd, name, path, followLink);
        }
    };
    auto slow = std::make_shared<SlowCalls>();
    slow->addFolder("/h", {{folder("slowread"), folder("slowopen"), folder("next")}});
    slow->addFolder("/h/slowread", {{file("late", 1)}});
    slow->addFolder("/h/slowopen", {{file("late", 1)}});
    slow->addFolder("/h/next", {{file("a", 1), file("b", 2)}});
    // A plain pointer on purpose: the hook is stored in the file system object, and a shared_ptr
    // to that same object inside it would keep it alive for ever.
    SlowCalls* counter = slow.get();
    slow->beforeBatch = [counter](const std::string& path, std::size_t batch) {
        if (path == "/h/slowread" && batch == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            ++counter->lateDone;
        }
    };

    LimitedTimePerformerController& guard = LimitedTimePerformerController::shared();
    // The safe setting takes hold when onScanStarted is called after it, so the order matters. The
    // pair further down turns it off again in the same two steps.
    guard.makeOnlyNextScanSafe();
    guard.onScanStarted();
    auto model = std::make_shared<RecordingModel>();
    ItemRef<FolderSystemItem> root = FolderSystemItem::initWithPathSize("/h", nullptr, 0, 0, false, false);
    auto walk = makeWalk(root, model);
    walk->setFileSystem(slow);
    walk->setCallTimeLimit(0.1);
    const bool ended = runWalk(walk, *model);
    guard.disableMakeOnlyNextScanSafe();
    guard.onScanStarted();
    // The two calls ran out of time under these identifiers. They are removed from the shared list
    // so that it ends as it began, whether or not the walk ended well.
    for (const char* identifier : {"; -> getattrlistbulk(); /h/slowread", "; open; /h/slowopen"}) {
        LimitedTimePerformerManager::shared().removeFailedIdentifier(kSite + identifier);
    }
    ASSERT_TRUE(ended);

    // What the late calls got is not read; both folders are left out, by name.
    for (const char* name : {"slowopen", "slowread"}) {
        EXPECT_EQ(childNamed(root.get(), name), nullptr) << name;
        EXPECT_NE(unscannedNamed(root.get(), name), nullptr) << name;
    }
    auto* next = dynamic_cast<FolderSystemItem*>(childNamed(root.get(), "next"));
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->gettotalsize(), 3);
    // Once the late calls are over, both descriptors are closed, after their last use.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The late calls run on after the walk, so the test polls until both have returned and no
    // descriptor is open. After 10 seconds it stops waiting, and the expectations below then fail.
    while ((slow->lateDone < 2 || slow->openCount() != 0) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(slow->lateDone, 2);
    EXPECT_EQ(slow->openCount(), 0u);
}

// Follows a folder that is complete long before the walk is: its children must already be in order
// at a flush in the middle, and the sort at the end must not change that order.
TEST(WalkFlushRules, FoldersReadToTheirEndAreSortedByTheFlushesAndTheEndOrderIsTheSame) {
    // Walkers 1 to 3 stay busy in d2..d4 until walker 0 has read /w/d1/big, so walker 0 reads
    // /w/d1/leaf and then big itself, and big's flushes find leaf complete.
    auto calls = std::make_shared<FakeFileSystem>();
    calls->addFolder("/w", {{folder("d1"), folder("d2"), folder("d3"), folder("d4")}});
    calls->addFolder("/w/d1", {{folder("big"), folder("leaf")}});
    calls->addFolder("/w/d1/leaf", {{file("b", 10), file("a", 30), file("c", 10), file("d", 20)}});
    FakeFileSystem::Batches big;
    for (int b = 0; b < 8; ++b) {
        std::vector<FakeEntry> entries;
        // 301 files of 10 bytes pass the limit of 300 entries in a single read, so each of the
        // eight reads of `big` ends in a flush request.
        for (int i = 0; i < 301; ++i) entries.push_back(file(numbered("f", b, "_", i), 10));
        big.push_back(std::move(entries));
    }
    // Copied in and not moved, because the hook below still asks `big` for its size.
    calls->addFolder("/w/d1/big", big);
    for (const char* decoy : {"/w/d2", "/w/d3", "/w/d4"}) calls->addFolder(decoy, {{file("x", 1)}});
    auto ticker = std::make_shared<ManualTicker::State>();
    std::atomic<bool> bigRead{false};
    std::shared_ptr<WalkerHandOver> handOver;  // the walk's, once it is made
    calls->beforeBatch = [&, ticker](const std::string& path, std::size_t batch) {
        if (path == "/w/d1/big") {
            handOver->push([ticker] { ManualTicker::fire(ticker); });
            // Batches 0 to 7 carry files, so batch 8 is the read that finds the end. By then every
            // request made while reading `big` has been handed over, and the other walkers may go
            // on.
            if (batch == big.size()) bigRead = true;
        } else if (path == "/w/d2" || path == "/w/d3" || path == "/w/d4") {
            while (!bigRead) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    };
    auto model = std::make_shared<RecordingModel>();
    ItemRef<FolderSystemItem> root = FolderSystemItem::initWithPathSize("/w", nullptr, 0, 0, false, false);
    std::vector<std::string> leafOrderAtFirstFlush;
    model->onProgress = [&](RQWalkOperation&) {
        // Keeps the order from the first report in which the leaf is linked. Reports after the end
        // are ignored, since the final sort could have produced that order and would prove nothing
        // about the flushes.
        if (!leafOrderAtFirstFlush.empty() || model->ended()) return;
        auto* d1 = root->numberOfChildren() ? dynamic_cast<FolderSystemItem*>(childNamed(root.get(), "d1")) : nullptr;
        auto* leaf = d1 ? dynamic_cast<FolderSystemItem*>(childNamed(d1, "leaf")) : nullptr;
        if (leaf == nullptr) return;
        for (FileSystemItem* child : leaf->children()) leafOrderAtFirstFlush.emplace_back(child->relativePath());
    };
    auto walk = makeWalk(root, model, 1000);  // step 0: a request after every read that counted
    handOver = walk->walkerTable().handOver;
    walk->setFileSystem(calls);
    walk->setFlushTicker(std::make_unique<ManualTicker>(ticker));
    ASSERT_TRUE(runWalk(walk, *model));

    // By size first: a with 30, d with 20, then b and c with 10 each, where the name decides.
    const std::vector<std::string> sorted = {"a", "d", "b", "c"};
    EXPECT_EQ(leafOrderAtFirstFlush, sorted);
    auto* leaf = dynamic_cast<FolderSystemItem*>(
        childNamed(dynamic_cast<FolderSystemItem*>(childNamed(root.get(), "d1")), "leaf"));
    ASSERT_NE(leaf, nullptr);
    std::vector<std::string> atEnd;
    for (FileSystemItem* child : leaf->children()) atEnd.emplace_back(child->relativePath());
    EXPECT_EQ(atEnd, sorted);
}

TEST(WalkFlushRules, AFolderWhoseOnlyReadWentToTheMainThreadBeforeItsEndIsSortedAllTheSame) {
    // Each leaf's one read carries more than a step (100 bytes), so its block goes with a
    // request before the read that finds the folder's end; a leaf read in two reads with a
    // request between them is sorted as a whole.
    auto calls = std::make_shared<FakeFileSystem>();
    calls->addFolder("/s", {{folder("one"), folder("two")}});
    calls->addFolder("/s/one", {{file("b", 1000), file("a", 3000), file("c", 1000), file("d", 2000)}});
    calls->addFolder("/s/two", {{file("y", 1000), file("x", 2000)}, {file("z", 3000), file("w", 1000)}});
    auto model = std::make_shared<RecordingModel>();
    ItemRef<FolderSystemItem> root = FolderSystemItem::initWithPathSize("/s", nullptr, 0, 0, false, false);
    // 360,000 / 3600 is a step of 100 bytes, while the smallest read here carries 3,000.
    auto walk = makeWalk(root, model, 360'000);
    walk->setFileSystem(calls);
    ASSERT_TRUE(runWalk(walk, *model));

    const auto namesIn = [&](const char* name) {
        std::vector<std::string> names;
        auto* leaf = dynamic_cast<FolderSystemItem*>(childNamed(root.get(), name));
        if (leaf != nullptr) {
            for (FileSystemItem* child : leaf->children()) names.emplace_back(child->relativePath());
        }
        return names;
    };
    EXPECT_EQ(namesIn("one"), (std::vector<std::string>{"a", "d", "b", "c"}));
    // The two reads have to end up merged: z (3,000) came with the second read and x (2,000) with
    // the first. w and y have 1,000 each and go by name, although y was read earlier.
    EXPECT_EQ(namesIn("two"), (std::vector<std::string>{"z", "x", "w", "y"}));
    EXPECT_EQ(root->gettotalsize(), 14000);
}

// Links found during a walk make no node, but the start path is followed, because the user chose
// it. The new link lies beside `sub` and not in it, so it has no part in the expected size.
TEST_F(WalkFixture, AStartPathThroughASymbolicLinkIsWalked) {
    const fs::path link = dir.path() / "sub-link";
    fs::create_symlink(dir.path() / "sub", link);
    auto model = std::make_shared<RecordingModel>();
    ItemRef<FolderSystemItem> root = FolderSystemItem::initWithPathSize(link.string(), nullptr, 0, 0, false, false);
    auto walk = makeWalk(root, model);
    ASSERT_TRUE(runWalk(walk, *model));
    EXPECT_FALSE(root->accessDenied());
    EXPECT_EQ(root->gettotalsize(), allocatedOfFilesBelow(dir.path() / "sub"));
}

// ---- real disks: depth, failures, cancels, links, Trash folders ----

namespace {

// A chain of `depth` folders named "d" below `root`, far deeper than any path the system takes,
// with a 5,000-byte file every 500 levels and at the bottom. Answers the allocated bytes of those
// files, summed from fstat as they were written.
std::int64_t makeDeepChain(const fs::path& root, int depth) {
    int fd = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    std::int64_t total = 0;
    const std::string content(5000, 'x');
    for (int level = 1; level <= depth && fd >= 0; ++level) {
        ::mkdirat(fd, "d", 0755);
        const int next = ::openat(fd, "d", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::close(fd);
        fd = next;
        if (level % 500 == 0 || level == depth) {
            // The fsync below has to come before the fstat: many file systems assign blocks when
            // data is written back, so st_blocks could still change after the write alone.
            const int file = ::openat(fd, "f", O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
            EXPECT_EQ(::write(file, content.data(), content.size()), static_cast<ssize_t>(content.size()));
            ::fsync(file);
            struct stat st {};
            ::fstat(file, &st);
            total += static_cast<std::int64_t>(st.st_blocks) * 512;
            ::close(file);
        }
    }
    if (fd >= 0) ::close(fd);
    return total;
}

// Removes below the open folder `fd` what a path could not reach any more.
void removeBelow(int fd) {
    // closedir also closes the descriptor it was opened on. The duplicate takes that, and `fd`
    // stays usable for the openat and unlinkat calls below.
    DIR* listing = ::fdopendir(::dup(fd));
    // The names are collected before anything is deleted, because readdir does not promise what it
    // returns for a folder that changes while it is being listed.
    std::vector<std::pair<std::string, bool>> entries;
    while (dirent* entry = listing ? ::readdir(listing) : nullptr) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") entries.emplace_back(name, entry->d_type == DT_DIR);
    }
    if (listing) ::closedir(listing);
    for (const auto& [name, isFolder] : entries) {
        // Contents go first, since a folder can be removed only once it is empty. O_NOFOLLOW makes
        // the open fail on a symbolic link, so the removal cannot leave the tree.
        if (isFolder) {
            const int sub = ::openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (sub >= 0) {
                removeBelow(sub);
                ::close(sub);
            }
        }
        ::unlinkat(fd, name.c_str(), isFolder ? AT_REMOVEDIR : 0);
    }
}

// Offers the walk made to the biggest-files list, with the nodes kept alive.
class KeepingSink : public BiggestFilesSink {
public:
    std::int64_t getPorogforScan() override { return 0; }
    bool tryAddtoScanArray(FileSystemItem* item, bool) override {
        offered.emplace_back(item);
        return true;
    }
    void tryUpdateTableByScanning() override {}
    std::vector<ItemRef<FileSystemItem>> offered;
};

// Whether the node hangs in the tree of `root`: every folder on the way holds the next.
bool reachableFrom(const FolderSystemItem* root, const FileSystemItem* item) {
    while (item != root) {
        const FolderSystemItem* parent = item->getParent();
        // Checks each step in both directions. A node may know its parent while the parent's list
        // does not hold it, and such a node is lost to anyone walking the tree from the top. A
        // nullptr means the way up ended before it met the root.
        if (parent == nullptr || !parent->containsObject(item)) return false;
        item = parent;
    }
    return true;
}

// The sizes of the files (and packages) reachable from the folder, summed independently of the
// totals the walk computed.
std::int64_t sumOfReachableFiles(const FolderSystemItem* folder) {
    std::int64_t sum = 0;
    for (const FileSystemItem* child : folder->children()) {
        // A package has no child list, so going into it would find 0. Its own total stands for its
        // contents.
        if (child->isDir() && !child->isPack()) {
            sum += sumOfReachableFiles(static_cast<const FolderSystemItem*>(child));
        } else {
            sum += child->gettotalsize();
        }
    }
    return sum;
}

}  // namespace

TEST(WalkOnDisk, AChainDeeperThanAnyPathIsReadWhole) {
    testsupport::TempDir dir("ordwell-deep");
    constexpr int kDepth = 3000;
    const std::int64_t expected = makeDeepChain(dir.path(), kDepth);
    auto model = std::make_shared<RecordingModel>();
    ItemRef<FolderSystemItem> root = FolderSystemItem::initWithPathSize(dir.str(), nullptr, 0, 0, false, false);
    auto walk = makeWalk(root, model);
    const bool ended = runWalk(walk, *model, 120.0);
    // The chain is taken down before the first ASSERT, so a walk that failed does not leave
    // thousands of nested folders on the disk.
    const int fd = ::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    removeBelow(fd);
    ::close(fd);
    ASSERT_TRUE(ended);

    EXPECT_EQ(root->gettotalsize(), expected);
    EXPECT_TRUE(walk->foldersWithDenied().empty());
    int depth = 0;
    const FolderSystemItem* folder = root.get();
    // Goes down through the children named "d" until there is none. The loop needs no path and no
    // recursion, and the number of steps must match the depth that was built.
    while (const auto* next = dynamic_cast<const FolderSystemItem*>(childNamed(folder, "d"))) {
        EXPECT_FALSE(next->accessDenied()) << depth;
        folder = next;
        ++depth;
    }
    EXPECT_EQ(depth, kDepth);
    EXPECT_NE(childNamed(folder, "f"), nullptr);
    // 3,000 times "/d" is 6,000 characters, above Linux's PATH_MAX of 4,096. The node can still
    // spell out its path, but no system call would accept it whole, so the walk must have reached
    // the folder some other way.
    EXPECT_GT(folder->getFullPath().size(), std::size_t(PATH_MAX));
}

// Each row is one folder below /e with two reads, of 5 and 7 bytes, and states what must remain of
// it. The same table builds the fake folders and then the expected list and total, so a new row
// needs no other change than the counts at the end.
TEST(WalkOperation, WhatEachFailedOpenOrReadMakesOfItsFolder) {
    // Denied: the folder stays, marked, listed, its space unaccounted. Gone (deleted, or
    // replaced by a file or a link since the listing): it leaves the tree.
    struct Case {
        const char* name;
        int openError;
        int readError;  // the second read fails
        bool kept;
        bool denied;
        std::int64_t bytes;
    } cases[] = {
        {"eacces", EACCES, 0, true, true, 0},
        {"eperm", EPERM, 0, true, true, 0},
        {"enametoolong", ENAMETOOLONG, 0, true, true, 0},
        {"enoent", ENOENT, 0, false, false, 0},
        {"enotdir", ENOTDIR, 0, false, false, 0},
        {"eloop", ELOOP, 0, false, false, 0},
        {"halfway", 0, EIO, true, true, 5},
        {"skipped", 0, 0, false, true, 0},  // its read is on the skip list: left out
        {"fine", 0, 0, true, false, 12},
    };
    auto calls = std::make_shared<FakeFileSystem>();
    std::vector<FakeEntry> top{file("top", 3)};
    for (const Case& c : cases) {
        const std::string path = std::string("/e/") + c.name;
        top.push_back(folder(c.name));
        calls->addFolder(path, {{file("x", 5)}, {file("y", 7)}});
        if (c.openError) calls->failOpen(path, c.openError);
        // Read 1 is the second, so `halfway` fails after its first file was found: it keeps those
        // 5 bytes and is still marked as denied. `fine` gets through both reads and has 12.
        if (c.readError) calls->failRead(path, 1, c.readError);
    }
    calls->addFolder("/e", {top});
    const std::string skipped = kSite + "; -> getattrlistbulk(); /e/skipped";
    LimitedTimePerformerManager::shared().addFailedIdentifier(skipped);
    auto model = std::make_shared<RecordingModel>();
    ItemRef<FolderSystemItem> root = FolderSystemItem::initWithPathSize("/e", nullptr, 0, 0, false, false);
    auto walk = makeWalk(root, model);
    walk->setFileSystem(calls);
    const bool ended = runWalk(walk, *model);
    LimitedTimePerformerManager::shared().removeFailedIdentifier(skipped);
    ASSERT_TRUE(ended);

    std::vector<std::string> expectedDenied;
    std::int64_t expectedTotal = 3;
    for (const Case& c : cases) {
        auto* node = dynamic_cast<FolderSystemItem*>(childNamed(root.get(), c.name));
        // Compared as two booleans, so a node that should have gone fails the test just like one
        // that is missing.
        ASSERT_EQ(node != nullptr, c.kept) << c.name;
        // Added before the check for a missing node, because `skipped` has no ordinary node and
        // still has to be named in the walk's list.
        if (c.denied) expectedDenied.push_back(std::string("/e/") + c.name);
        expectedTotal += c.bytes;
        if (!node) continue;
        EXPECT_EQ(node->accessDenied(), c.denied) << c.name;
        EXPECT_EQ(node->gettotalsize(), c.bytes) << c.name;
    }
    auto denied = walk->foldersWithDenied();
    std::sort(denied.begin(), denied.end());
    std::sort(expectedDenied.begin(), expectedDenied.end());
    EXPECT_EQ(denied, expectedDenied);
    EXPECT_NE(unscannedNamed(root.get(), "skipped"), nullptr);
    EXPECT_EQ(walk->skippedFolders(), std::vector<std::string>{"/e/skipped"});
    // Only EACCES is the permissions' refusal.
    const std::vector<RefusedFolder> refused = walk->foldersWithoutPermission();
    // EPERM, ENAMETOOLONG and EIO also mark their folder as denied, but must not be reported here,
    // since a change of permissions would not help with them.
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0].path, "/e/eacces");
    EXPECT_FALSE(refused[0].known) << "made up: nothing on disk to look at";
    EXPECT_EQ(root->gettotalsize(), expectedTotal);
    // The file `top`, the five folders that stay (eacces, eperm, enametoolong, halfway, fine) and
    // the pseudo-item for `skipped`. The three that are gone leave nothing. The total is 3 + 5 +
    // 12 = 20.
    EXPECT_EQ(root->numberOfChildren(), 7);
    EXPECT_EQ(calls->openCount(), 0u);
}

TEST(WalkOperation, ACancelWhileAWalkerIsInsideACallKeepsWholeBranches) {
    // "top" lists eight folders and then hangs in its next read; the idle walkers read some of
    // them (with their own subfolders) meanwhile and have their nodes waiting for a flush.
    auto calls = std::make_shared<FakeFileSystem>();
    std::vector<FakeEntry> subfolders;
    for (int i = 0; i < 8; ++i) subfolders.push_back(folder(numbered("s", i)));
    calls->addFolder("/c", {{folder("top")}});
    calls->addFolder("/c/top", {subfolders, {file("late", 1)}});
    for (int i = 0; i < 8; ++i) {
        const std::string path = "/c/top/" + numbered("s", i);
        calls->addFolder(path, {{file("a", 10), file("b", 20), folder("deeper")}});
        calls->addFolder(path + "/deeper", {{file("c", 30)}});
    }
    std::atomic<bool> held{false};
    std::atomic<bool> release{false};
    std::atomic<int> deeperRead{0};
    calls->beforeBatch = [&](const std::string& path, std::size_t batch) {
        if (path == "/c/top" && batch == 1) {
            held = true;
            const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            while (!release && std::chrono::steady_clock::now() < giveUp) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
        // The hook runs before a read, so at batch 1 the folder's one file has already been read.
        // Counting at batch 0 would include branches whose last file might not have been found
        // yet.
        if (batch == 1 && path.ends_with("/deeper")) ++deeperRead;
    };
    auto model = std::make_shared<RecordingModel>();
    auto sink = std::make_shared<KeepingSink>();
    ItemRef<FolderSystemItem> root = FolderSystemItem::initWithPathSize("/c", nullptr, 0, 0, false, false);
    auto walk = makeWalk(root, model);
    walk->setFileSystem(calls);
    walk->setBigController(sink);
    walk->setCallTimeLimit(20.0);
    std::thread releaser;
    int deeperAtCancel = 0;
    ASSERT_TRUE(runWalk(walk, *model, 60.0, [&] {
        // Only the held walker still busy: the others have read what they were handed.
        if (held && deeperRead > 0 && walk->walkerTable().gWalkersBusyCount.load() == 1 && !releaser.joinable()) {
            deeperAtCancel = deeperRead;
            walk->cancelWalking();
            walk->cancel();
            // The walker leaves its call well after the cancel, as on a slow disk.
            releaser = std::thread([&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
                release = true;
            });
        }
    }));
    releaser.join();

    EXPECT_EQ(model->canceled, 1);
    ASSERT_FALSE(sink->offered.empty());
    // A node offered to the biggest-files list but missing from the tree would leave that list
    // with an item nobody can reach from the root.
    for (const ItemRef<FileSystemItem>& item : sink->offered) {
        EXPECT_TRUE(reachableFrom(root.get(), item.get())) << item->getFullPath();
    }
    EXPECT_EQ(root->gettotalsize(), sumOfReachableFiles(root.get()));
    // A branch holds 10 + 20 + 30 = 60 bytes. Branches never started count 0, so any total that is
    // not a multiple of 60 per finished branch means one was cut in half by the cancel.
    EXPECT_EQ(root->gettotalsize(), 60 * deeperAtCancel);
    EXPECT_EQ(calls->openCount(), 0u);
}

TEST(WalkOperation, OnlyOnFuseAndNetworkFileSystemsIsAMostlyUnallocatedFileCloudStored) {
    for (bool remote : {false, true}) {
        auto calls = std::make_shared<FakeFileSystem>();
        calls->cloudPlaceholders = remote;
        // The numbers are allocated bytes, then length. 4,096 against 1,000,000 is mostly
        // unallocated. An empty file has no blocks either, but nothing of it is missing, and 8,192
        // against 8,000 is complete; neither may count as cloud-stored even on a remote file
        // system.
        calls->addFolder("/f", {{file("placeholder", 4096, 1000000), file("empty", 0, 0), file("full", 8192, 8000)}});
        auto model = std::make_shared<RecordingModel>();
        ItemRef<FolderSystemItem> root = FolderSystemItem::initWithPathSize("/f", nullptr, 0, 0, false, false);
        auto walk = makeWalk(root, model);
        walk->setFileSystem(calls);
        ASSERT_TRUE(runWalk(walk, *model));
        EXPECT_EQ(childNamed(root.get(), "placeholder")->isCloudStored(), remote);
        EXPECT_FALSE(childNamed(root.get(), "empty")->isCloudStored());
        EXPECT_FALSE(childNamed(root.get(), "full")->isCloudStored());
    }
}

TEST(WalkOperation, AFileWithSeveralLinksCountsOnceAndTheSameLinkCarriesItInEveryWalk) {
    // File 7 has four links: three found here (one inside a package), one elsewhere; file 9 has
    // two, one found here. The smallest path in byte order is "/p/A.app/in".
    auto calls = std::make_shared<FakeFileSystem>();
    calls->addFolder("/p", {{linkedFile("b", 100, 7, 4), folder("z"), folder("A.app"), file("solo", 10)}});
    calls->addFolder("/p/z", {{linkedFile("l", 100, 7, 4), linkedFile("half", 50, 9, 2)}});
    calls->addFolder("/p/A.app", {{linkedFile("in", 100, 7, 4)}});
    // Walkers meet the links in a different order from run to run. Repeating the walk shows that
    // the choice follows the path and not whoever came first.
    for (int run = 0; run < 5; ++run) {
        auto model = std::make_shared<RecordingModel>();
        ItemRef<FolderSystemItem> root = FolderSystemItem::initWithPathSize("/p", nullptr, 0, 0, false, false);
        auto walk = makeWalk(root, model);
        walk->setFileSystem(calls);
        ASSERT_TRUE(runWalk(walk, *model));
        // File 7 counts once with 100, file 9 with its full 50 although its other link is never
        // found, and solo with 10. "A.app" comes before "b" and "z" because capitals have lower
        // byte values, so the package carries the 100.
        EXPECT_EQ(root->gettotalsize(), 160) << run;
        EXPECT_EQ(childNamed(root.get(), "A.app")->gettotalsize(), 100) << run;
        EXPECT_EQ(childNamed(root.get(), "b")->gettotalsize(), 0) << run;
        auto* z = dynamic_cast<FolderSystemItem*>(childNamed(root.get(), "z"));
        ASSERT_NE(z, nullptr);
        EXPECT_EQ(childNamed(z, "l")->gettotalsize(), 0) << run;
        EXPECT_EQ(childNamed(z, "half")->gettotalsize(), 50) << run;
        ASSERT_FALSE(model->progress.empty());
        EXPECT_EQ(model->progress.back(), 160);
    }
}

TEST(WalkOnDisk, FiveLinksOfOneFileCountOnceOnTheLinkWithTheSmallestPath) {
    testsupport::TempDir dir("ordwell-links");
    const fs::path r = dir.path();
    writeBytes(r / "m/data", 20000);
    for (const char* link : {"k/1", "c/2", "x/3", "c/a/4"}) {
        // create_hard_link makes no folders, so the parents come first. "c/2" is the smallest
        // path: c comes before k, m and x, and the byte for 2 is lower than the a in "c/a/4".
        fs::create_directories((r / link).parent_path());
        fs::create_hard_link(r / "m/data", r / link);
    }
    writeBytes(r / "solo", 3000);
    std::int64_t oracle = 0;  // du: each file once
    std::set<ino_t> seen;
    for (const auto& entry : fs::recursive_directory_iterator(r)) {
        struct stat st {};
        // The insert comes last in the condition, so an inode enters the set only once its lstat
        // has worked. `second` is true the first time an inode is seen, so the other four links
        // add nothing.
        if (entry.is_regular_file() && ::lstat(entry.path().c_str(), &st) == 0 && seen.insert(st.st_ino).second) {
            oracle += static_cast<std::int64_t>(st.st_blocks) * 512;
        }
    }
    for (int run = 0; run < 3; ++run) {
        auto model = std::make_shared<RecordingModel>();
        ItemRef<FolderSystemItem> root = FolderSystemItem::initWithPathSize(dir.str(), nullptr, 0, 0, false, false);
        auto walk = makeWalk(root, model);
        ASSERT_TRUE(runWalk(walk, *model));
        EXPECT_EQ(root->gettotalsize(), oracle) << run;
        auto* c = dynamic_cast<FolderSystemItem*>(childNamed(root.get(), "c"));
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(childNamed(c, "2")->gettotalsize(), allocatedBytes(r / "m/data")) << run;
        auto* a = dynamic_cast<FolderSystemItem*>(childNamed(c, "a"));
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(childNamed(a, "4")->gettotalsize(), 0) << run;
        for (const char* other : {"k", "m", "x"}) {
            auto* holder = dynamic_cast<FolderSystemItem*>(childNamed(root.get(), other));
            ASSERT_NE(holder, nullptr);
            // Each of these folders holds nothing but a link that another path carries, so its
            // size is 0 while the link itself keeps its node.
            EXPECT_EQ(holder->gettotalsize(), 0) << other;
            EXPECT_EQ(holder->numberOfChildren(), 1) << other;  // still listed
        }
    }
}

TEST(WalkOnDisk, TheTrashFoldersOfLinuxGetTheTrashBit) {
    testsupport::TempDir dir("ordwell-trash");
    const fs::path r = dir.path();
    const std::string uid = std::to_string(::getuid());
    writeBytes(r / "share/Trash/files/a", 10);
    writeBytes(r / (".Trash-" + uid) / "files/b", 10);
    writeBytes(r / ".Trash-99999/files/c", 10);  // another user's
    writeBytes(r / ".Trash" / uid / "files/d", 10);
    writeBytes(r / "Trash/e", 10);  // not the user's Trash
    auto model = std::make_shared<RecordingModel>();
    ItemRef<FolderSystemItem> root = FolderSystemItem::initWithPathSize(dir.str(), nullptr, 0, 0, false, false);
    auto walk = makeWalk(root, model);
    // Names the user's own Trash by path. That is why share/Trash gets the bit, while the folder
    // called Trash at the top, with the same name in another place, does not.
    walk->setUserTrashFolder((r / "share/Trash").string());
    ASSERT_TRUE(runWalk(walk, *model));

    auto* share = dynamic_cast<FolderSystemItem*>(childNamed(root.get(), "share"));
    ASSERT_NE(share, nullptr);
    auto* userTrash = dynamic_cast<FolderSystemItem*>(childNamed(share, "Trash"));
    ASSERT_NE(userTrash, nullptr);
    EXPECT_TRUE(userTrash->isTrashFlag());
    EXPECT_TRUE(childNamed(root.get(), ".Trash-" + uid)->isTrashFlag());
    EXPECT_FALSE(childNamed(root.get(), ".Trash-99999")->isTrashFlag());
    auto* shared = dynamic_cast<FolderSystemItem*>(childNamed(root.get(), ".Trash"));
    ASSERT_NE(shared, nullptr);
    // The shared .Trash holds one folder per user, named by user ID, and it is the current user's
    // folder in there that is asked about.
    EXPECT_TRUE(childNamed(shared, uid)->isTrashFlag());
    EXPECT_FALSE(childNamed(root.get(), "Trash")->isTrashFlag());
    auto* files = dynamic_cast<FolderSystemItem*>(childNamed(userTrash, "files"));
    ASSERT_NE(files, nullptr);
    EXPECT_TRUE(childNamed(files, "a")->isTopTrashFlag());
}

// ---- the number of walkers ----

TEST(WalkThreads, OnePerCoreWhileReadsAreCachedFourPerCoreUpToTwelveOnceTheyWaitAndTheLargerStarted) {
    // The rows fit cached = cores held between 4 and 32, waiting = four per core but at most 12,
    // and walkers = the larger of the two. With 2 cores: 4, 8 and 8. With 15 cores the cached
    // count is the larger one: 15, 12 and 15.
    const struct {
        int cpus, cached, waiting, walkers;
    } cases[] = {{1, 4, 4, 4}, {2, 4, 8, 8}, {3, 4, 12, 12}, {8, 8, 12, 12}, {12, 12, 12, 12},
                 {15, 15, 12, 15}, {32, 32, 12, 32}, {128, 32, 12, 32}};
    for (const auto& c : cases) {
        EXPECT_EQ(RQWalkOperation::cachedWalkerCountForCpus(c.cpus), c.cached) << c.cpus;
        EXPECT_EQ(RQWalkOperation::waitingWalkerCountForCpus(c.cpus), c.waiting) << c.cpus;
        EXPECT_EQ(RQWalkOperation::walkerThreadCountForCpus(c.cpus), c.walkers) << c.cpus;
    }
}

TEST(WalkThreads, AQuarterOfSampledReadsThatWaitedSwitchesToTheWaitingCountAndFewerBack) {
    TWalkerTable table;
    // Reports one full window of reads, of which the first `waited` had to wait. The table may
    // change its mind after each full window.
    auto window = [&](int waited) {
        for (int i = 0; i < TWalkerTable::kReadWindow; ++i) table.noteRead(i < waited);
    };
    const struct {
        // 8 stands for the cached count and 12 for the waiting one, also when the pair is swapped
        // below. The steps run on one table without a reset: 7 waiting reads keep the cached
        // count, 8 switch over, and a later 7 switches back.
        int waited, takingWork;
    } steps[] = {{7, 8}, {8, 12}, {31, 12}, {7, 8}, {0, 8}, {32, 12}};
    // More walkers once reads wait, and fewer.
    for (const auto& [cached, waiting] : {std::pair{8, 12}, std::pair{12, 8}}) {
        table.setWalkersCount(12, cached, waiting);
        EXPECT_TRUE(table.samplesRead(1));
        // Setting the counts starts again from the cached one. The second round shows it: the last
        // step of the first left the table on the waiting count.
        EXPECT_EQ(table.takingWork(), cached);
        for (const auto& step : steps) {
            window(step.waited);
            EXPECT_EQ(table.takingWork(), step.takingWork == 8 ? cached : waiting) << step.waited;
        }
    }
    // Only a full window decides.
    table.setWalkersCount(32, 8, 12);
    // One read short of a window, and every one of them waited: this must not switch yet, however
    // clear the picture is.
    for (int i = 0; i < TWalkerTable::kReadWindow - 1; ++i) table.noteRead(true);
    EXPECT_EQ(table.takingWork(), 8);
    // Without two counts, every walker takes work whatever the reads do, and none is sampled.
    for (const auto& [cached, waiting] : {std::pair{0, 0}, std::pair{32, 32}, std::pair{40, 0}, std::pair{0, 40}}) {
        table.setWalkersCount(32, cached, waiting);
        EXPECT_FALSE(table.samplesRead(1)) << cached << " " << waiting;
        window(32);
        EXPECT_EQ(table.takingWork(), 32) << cached << " " << waiting;
    }
}

TEST(WalkThreads, WalkersBeyondTheCachedCountReadOnceReadsWait) {
    // Sixty-four folders of four subfolders each; every read waits 2 ms, as on a cold disk.
    auto calls = std::make_shared<FakeFileSystem>();
    FakeFileSystem::Batches top(1);
    for (int i = 0; i < 64; ++i) {
        const std::string name = "d" + std::to_string(i);
        top[0].push_back(folder(name));
        FakeFileSystem::Batches below(1);
        for (int j = 0; j < 4; ++j) {
            below[0].push_back(folder("s" + std::to_string(j)));
            calls->addFolder("/v/" + name + "/s" + std::to_string(j), {{file("f", 4096)}});
        }
        calls->addFolder("/v/" + name, below);
    }
    calls->addFolder("/v", top);
    calls->beforeBatch = [](const std::string&, std::size_t) { std::this_thread::sleep_for(std::chrono::milliseconds(2)); };
    auto model = std::make_shared<RecordingModel>();
    ItemRef<FolderSystemItem> root = FolderSystemItem::initWithPathSize("/v", nullptr, 0, 0, false, false);
    auto walk = std::make_shared<RQWalkOperation>(root, model);
    walk->setFileSystem(calls);
    // Starts 8 walkers, of which 2 take work while reads are cached and 8 once they wait. Seeing 8
    // busy at once is therefore possible only after the switch.
    walk->setWalkersCount(8, 2, 8);
    ASSERT_TRUE(runWalk(walk, *model));
    EXPECT_EQ(walk->mostWalkersBusy(), 8);
    EXPECT_EQ(root->gettotalsize(), 64 * 4 * 4096);
}

TEST(WalkThreads, TheSettingPinsTheCountAndAnythingElseLeavesItToTheMachine) {
    // A home folder of its own and freshly loaded defaults, so that the developer's stored setting
    // neither changes the result nor gets overwritten.
    testsupport::ScopedHome home;
    platform::UserDefaults::resetForTesting();
    const int machine = RQWalkOperation::walkerThreadCount();
    const int machineCached = RQWalkOperation::cachedWalkerCount();
    const int machineWaiting = RQWalkOperation::waitingWalkerCount();
    EXPECT_LE(machineCached, machine);
    EXPECT_LE(machineWaiting, machine);
    EXPECT_GE(machine, 1);
    EXPECT_LE(machine, RQWalkOperation::kMostWalkers);
    // Whole numbers from 1 to kMostWalkers pin the count. Zero, negative numbers, anything above
    // the limit, text and a missing value all fall back to the machine's count and are not clamped
    // to the nearest allowed one.
    const struct {
        std::optional<platform::PlistValue> stored;
        int expected;
        bool pinned = false;
    } cases[] = {
        {platform::PlistValue(std::int64_t(7)), 7, true},
        {platform::PlistValue(std::int64_t(1)), 1, true},
        {platform::PlistValue(std::int64_t(RQWalkOperation::kMostWalkers)), RQWalkOperation::kMostWalkers, true},
        {platform::PlistValue(std::int64_t(0)), machine},
        {platform::PlistValue(std::int64_t(-3)), machine},
        {platform::PlistValue(std::int64_t(RQWalkOperation::kMostWalkers + 1)), machine},
        {platform::PlistValue(std::string("many")), machine},
        {std::nullopt, machine},
    };
    auto defaults = platform::UserDefaults::standard();
    for (const auto& c : cases) {
        if (c.stored) {
            defaults->setObject(*c.stored, RQWalkOperation::kWalkerThreadCountKey);
        } else {
            defaults->removeObjectForKey(RQWalkOperation::kWalkerThreadCountKey);
        }
        EXPECT_EQ(RQWalkOperation::walkerThreadCount(), c.expected) << c.expected;
        // A pinned count takes work at all times.
        const int cached = c.pinned ? c.expected : machineCached;
        const int waiting = c.pinned ? c.expected : machineWaiting;
        EXPECT_EQ(RQWalkOperation::cachedWalkerCount(), cached) << c.expected;
        EXPECT_EQ(RQWalkOperation::waitingWalkerCount(), waiting) << c.expected;
        auto model = std::make_shared<RecordingModel>();
        // Built after the value is stored, so the count the walk starts with comes from this row's
        // setting.
        RQWalkOperation walk(FolderSystemItem::initWithPathSize("/v", nullptr, 0, 0, false, false), model);
        EXPECT_EQ(walk.walkersCount(), c.expected);
        EXPECT_EQ(walk.cachedWalkersCount(), cached);
        EXPECT_EQ(walk.waitingWalkersCount(), waiting);
    }
    defaults->removeObjectForKey(RQWalkOperation::kWalkerThreadCountKey);
    platform::UserDefaults::resetForTesting();
}

TEST_F(WalkFixture, AnyNumberOfWalkersReadsTheWholeTreeAndEndsEveryOne) {
    for (const int walkers : {1, 3, 24}) {
        SCOPED_TRACE(walkers);
        auto model = std::make_shared<RecordingModel>();
        ItemRef<FolderSystemItem> root = FolderSystemItem::initWithPathSize(dir.str(), nullptr, 0, 0, false, false);
        auto walk = makeWalk(root, model);
        walk->setWalkersCount(walkers);
        bool allEnded = false;
        model->onEnd = [&](RQWalkOperation& ended) {
            // The last index must exist and the one after it must not, so exactly the requested
            // number of walkers was made. Then each of them must have ended before the end was
            // reported.
            allEnded = ended.walker(walkers - 1) != nullptr && ended.walker(walkers) == nullptr;
            for (int i = 0; i < walkers; ++i) allEnded &= ended.walker(i)->isMainFinished();
        };
        ASSERT_TRUE(runWalk(walk, *model));
        EXPECT_TRUE(allEnded);
        EXPECT_EQ(walk->walkerTable().walkersCount(), walkers);
        EXPECT_EQ(root->gettotalsize(), allocatedOfFilesBelow(dir.path()));
        auto* many = dynamic_cast<FolderSystemItem*>(childNamed(root.get(), "many"));
        ASSERT_NE(many, nullptr);
        EXPECT_EQ(many->numberOfChildren(), 700);
        // A last flush per walker, then the end's report.
        EXPECT_GE(model->progress.size(), static_cast<std::size_t>(walkers) + 1);
    }
}

// ---- a call that hangs ----

namespace {

// A folder whose first read waits until released (or 5 s, so that a failing test ends): a
// mount that does not answer.
struct HangingFolder {
    std::atomic<bool> entered{false};
    std::atomic<bool> release{false};
    std::atomic<bool> left{false};
    // `left` is set as the very last step, so a test that sees `entered` without `left` knows the
    // walker is still inside the call. Keeping the wait under 5 seconds means a late release
    // cannot be mistaken for a flush during the hang.
    void hang() {
        entered = true;
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!release && std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        left = true;
    }
};

}  // namespace

TEST(WalkOperation, WhatWasReadBeforeAHangIsLinkedWhileTheWalkerWaitsInsideTheCall) {
    // No walker asks for a flush (the step is far off); the ticker of the main loop must link
    // what they handed over while one of them hangs.
    auto calls = std::make_shared<FakeFileSystem>();
    calls->addFolder("/q", {{folder("ok1"), folder("ok2"), folder("stuck")}});
    calls->addFolder("/q/ok1", {{file("a", 100), file("b", 200)}});
    calls->addFolder("/q/ok2", {{file("c", 300)}});
    calls->addFolder("/q/stuck", {{file("never", 1)}});
    HangingFolder stuck;
    calls->beforeBatch = [&](const std::string& path, std::size_t) {
        if (path == "/q/stuck") stuck.hang();
    };
    auto model = std::make_shared<RecordingModel>();
    ItemRef<FolderSystemItem> root = FolderSystemItem::initWithPathSize("/q", nullptr, 0, 0, false, false);
    // Gives a step of 100,000,000 bytes, while the whole folder holds 601, so no walker ever
    // reaches it.
    auto walk = makeWalk(root, model, 360'000'000'000);
    walk->setFileSystem(calls);
    bool liveWhileHung = false;
    ASSERT_TRUE(runWalk(walk, *model, 30.0, [&] {
        if (stuck.release) return;
        auto* ok1 = dynamic_cast<FolderSystemItem*>(childNamed(root.get(), "ok1"));
        auto* ok2 = dynamic_cast<FolderSystemItem*>(childNamed(root.get(), "ok2"));
        // Both finished folders must be linked with all their children while the third walker is
        // still stuck. Only then is it let go, so the walk cannot end before this has been seen.
        if (stuck.entered && ok1 && ok2 && ok1->numberOfChildren() == 2 && ok2->numberOfChildren() == 1) {
            liveWhileHung = !stuck.left;
            stuck.release = true;
        }
    }));
    stuck.release = true;
    EXPECT_TRUE(liveWhileHung);
    // 100 + 200 + 300 and the 1 byte behind the hang: this walk was not cancelled, so the late
    // answer counts.
    EXPECT_EQ(root->gettotalsize(), 601);
}

TEST(WalkOperation, StopDuringAnUnguardedHangEndsTheWalkAndDropsTheLateAnswer) {
    auto calls = std::make_shared<FakeFileSystem>();
    calls->addFolder("/s", {{file("f", 10), folder("ok"), folder("stuck")}});
    calls->addFolder("/s/ok", {{file("g", 20)}});
    calls->addFolder("/s/stuck", {{file("late", 1), folder("deeper")}});
    calls->addFolder("/s/stuck/deeper", {{file("later", 1)}});
    HangingFolder stuck;
    calls->beforeBatch = [&](const std::string& path, std::size_t) {
        if (path == "/s/stuck") stuck.hang();
    };
    auto model = std::make_shared<RecordingModel>();
    ItemRef<FolderSystemItem> root = FolderSystemItem::initWithPathSize("/s", nullptr, 0, 0, false, false);
    auto walk = makeWalk(root, model);
    walk->setFileSystem(calls);
    bool stopped = false;
    bool heldAtEnd = false;
    model->onEnd = [&](RQWalkOperation&) {
        // Taken at the moment of the end: the call has not returned, and exactly one thread is
        // known to be held in it. Without a guard around the call, the walk can end only by
        // leaving that thread behind.
        heldAtEnd = !stuck.left && RQWalkOperation::walkerThreadsHeldInCalls() == 1;
    };
    ASSERT_TRUE(runWalk(walk, *model, 30.0, [&] {
        // Stops after `ok` is linked, so that the 10 + 20 bytes read before are certain to be in
        // the tree when it is compared.
        if (stuck.entered && !stopped && childNamed(root.get(), "ok") != nullptr) {
            stopped = true;
            walk->cancelWalking();
            walk->cancel();
        }
    }));
    // The end came while the call still hung; what was read stays.
    EXPECT_TRUE(heldAtEnd);
    EXPECT_EQ(model->canceled, 1);
    EXPECT_EQ(root->gettotalsize(), 30);
    auto* hung = dynamic_cast<FolderSystemItem*>(childNamed(root.get(), "stuck"));
    ASSERT_NE(hung, nullptr);

    // The call answers later: nothing of it reaches the ended walk's tree.
    stuck.release = true;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The held thread still uses `stuck` and the hook, which are locals of this test, so the test
    // waits for it before returning. The main loop is turned meanwhile, so anything the late
    // walker queues gets its chance to run and to be caught by the checks below.
    while (RQWalkOperation::walkerThreadsHeldInCalls() != 0 && std::chrono::steady_clock::now() < deadline) {
        platform::RunLoop::main().runUntil([] { return false; }, platform::Seconds(0.01));
    }
    platform::RunLoop::main().runUntil([] { return false; }, platform::Seconds(0.05));
    EXPECT_EQ(RQWalkOperation::walkerThreadsHeldInCalls(), 0);
    EXPECT_EQ(hung->numberOfChildren(), 0);
    EXPECT_EQ(root->gettotalsize(), 30);
    // The walk is let go before descriptors are counted, so those it may keep for its own lifetime
    // do not show up as left open.
    walk.reset();
    EXPECT_EQ(calls->openCount(), 0u);
}

namespace {

// A mount that stops answering when told to: from then on every call waits until it answers
// again (or 30 s, so that a failing test ends).
struct StallingCalls : FakeFileSystem {
    void stall(bool on) {
        {
            std::lock_guard guard(mutex);
            stalled = on;
        }
        // Notified after the lock is released, so woken threads need not wait for it again
        // straight away.
        changed.notify_all();
    }
    void waitWhileStalled() {
        std::unique_lock guard(mutex);
        // The predicate lets calls through at once while the mount answers and sends a thread back
        // to waiting if it wakes without cause.
        changed.wait_for(guard, std::chrono::seconds(30), [&] { return !stalled; });
    }
    int openFolder(int parentFd, const std::string& name, const std::string& path, bool followLink) override {
        waitWhileStalled();
        return FakeFileSystem::openFolder(parentFd, name, path, followLink);
    }
    int readEntries(int fd, platform::BulkDirectoryReader& reader,
                    std::span<const platform::DirectoryEntry>& entries) override {
        waitWhileStalled();
        return FakeFileSystem::readEntries(fd, reader, entries);
    }
    // Closing waits as well. A walker that cleans up after a Stop can get stuck here, although its
    // reads are over.
    int closeFolder(int fd) override {
        waitWhileStalled();
        return FakeFileSystem::closeFolder(fd);
    }
    std::mutex mutex;
    std::condition_variable changed;
    bool stalled = false;
};

// Every call of the scans started meanwhile is guarded, as in safe mode.
struct SafeScans {
    SafeScans() {
        LimitedTimePerformerController::shared().makeOnlyNextScanSafe();
        LimitedTimePerformerController::shared().onScanStarted();
    }
    ~SafeScans() {
        LimitedTimePerformerController::shared().disableMakeOnlyNextScanSafe();
        LimitedTimePerformerController::shared().onScanStarted();
    }
};

}  // namespace

TEST(WalkGuard, AStopBeforeInsideOrJustAfterAGuardedCallEndsTheWalkAtOnceOnAMountThatStoppedAnswering) {
    enum class At { BeforeTheCall, InsideTheCall, AfterTheCall };
    for (const At at : {At::BeforeTheCall, At::InsideTheCall, At::AfterTheCall}) {
        SCOPED_TRACE("stop at moment " + std::to_string(static_cast<int>(at)));
        // One walker: the subfolders of /m wait on its own stack, each holding /m open, so
        // whichever of them goes last closes /m, a call that waits like any other now.
        auto calls = std::make_shared<StallingCalls>();
        calls->addFolder("/m", {{folder("a"), folder("b"), folder("c"), file("f", 5)}});
        for (const char* name : {"a", "b", "c"}) calls->addFolder(std::string("/m/") + name, {{file("g", 1)}});
        auto model = std::make_shared<RecordingModel>();
        ItemRef<FolderSystemItem> root = FolderSystemItem::initWithPathSize("/m", nullptr, 0, 0, false, false);
        auto walk = makeWalk(root, model);
        walk->setFileSystem(calls);
        walk->setWalkersCount(1);
        // Far above the 2 seconds allowed for the end further down, so it must be the Stop that
        // ends the walk and not the time limit.
        walk->setCallTimeLimit(20.0);
        // At the moment, in the second (last) read of /m: the mount stops answering and the user
        // presses Stop; the walker goes on once the Stop has landed.
        std::atomic<bool> stopWanted{false};
        auto stopHere = [&] {
            // The mount stops answering before the Stop is asked for. Otherwise the main thread
            // could cancel while calls still return at once, and the test would show nothing.
            calls->stall(true);
            stopWanted = true;
            const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (!walk->wasCancelled() && std::chrono::steady_clock::now() < giveUp) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        };
        const std::string readOfM = kSite + "; -> getattrlistbulk(); /m";
        int readsOfM = 0;  // the walker's thread
        walk->setGuardedCallHook([&](TWalkerCallMoment moment, const std::string& identifier) {
            // Looks at the reads of /m alone, and stays quiet once the moment has passed, so the
            // calls made while cleaning up do not trigger a second stop.
            if (identifier != readOfM || stopWanted) return;
            // Counted before the call only, so the Before and After of one read see the same
            // number. For the second read both find 2, and the moment decides which of them stops.
            if (moment == TWalkerCallMoment::Before) ++readsOfM;
            const At here = moment == TWalkerCallMoment::Before ? At::BeforeTheCall : At::AfterTheCall;
            if (readsOfM == 2 && here == at) stopHere();
        });
        calls->beforeBatch = [&](const std::string& path, std::size_t batch) {
            // This hook runs when the read has already passed the stall check, so the read itself
            // still returns once the Stop has landed. It is the calls after it that wait.
            if (at == At::InsideTheCall && path == "/m" && batch == 1) stopHere();
        };
        SafeScans safe;
        std::optional<std::chrono::steady_clock::time_point> stoppedAt;
        const bool ended = runWalk(walk, *model, 60.0, [&] {
            if (stopWanted && !stoppedAt) {
                stoppedAt = std::chrono::steady_clock::now();
                walk->cancelWalking();
                walk->cancel();
            }
        });
        // Time, held threads and total are taken before the mount answers again; afterwards the
        // held walker would be free and the numbers would describe another moment.
        const auto end = std::chrono::steady_clock::now();
        const int heldAtEnd = RQWalkOperation::walkerThreadsHeldInCalls();
        const std::int64_t total = root->gettotalsize();

        // The mount answers again: the held walker comes back, closes what it held open and
        // leaves the ended walk's tree as it was.
        calls->stall(false);
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (RQWalkOperation::walkerThreadsHeldInCalls() != 0 && std::chrono::steady_clock::now() < giveUp) {
            platform::RunLoop::main().runUntil([] { return false; }, platform::Seconds(0.01));
        }
        platform::RunLoop::main().runUntil([] { return false; }, platform::Seconds(0.05));
        for (const std::string& identifier : LimitedTimePerformerManager::shared().failedIdentifiers()) {
            // The next round reads the same path. An identifier left behind from this one would
            // make the guard refuse that read from the start.
            if (identifier.ends_with("; /m")) LimitedTimePerformerManager::shared().removeFailedIdentifier(identifier);
        }

        // The asserts come after the mount is back and the walker has left its call, because
        // returning earlier would destroy objects that its thread still uses.
        ASSERT_TRUE(ended);
        ASSERT_TRUE(stoppedAt);
        EXPECT_EQ(model->canceled, 1);
        EXPECT_LT(end - *stoppedAt, std::chrono::seconds(2));
        EXPECT_EQ(heldAtEnd, 1);
        // The first read found f with 5 bytes and the three subfolders, whose own files were never
        // read.
        EXPECT_EQ(total, 5) << "what the first read found stays";
        EXPECT_EQ(RQWalkOperation::walkerThreadsHeldInCalls(), 0);
        // The walker has come back by now, and nothing it did on the way out may have reached the
        // tree.
        EXPECT_EQ(root->gettotalsize(), total);
        EXPECT_EQ(calls->openCount(), 0u);
    }
}

// The biggest-files sink is a view in the program: a walk whose last holder lets go of it on
// another thread (its queue's, as a walk ends) must not end the sink there.
TEST_F(WalkFixture, AWalkLetGoOnAnotherThreadEndsItsSinkOnTheMainThread) {
    struct ThreadRecordingSink : RecordingSink {
        // Points to a variable outside the sink, because the answer is written by the destructor
        // and read when the sink no longer exists.
        std::thread::id* endedOn;
        explicit ThreadRecordingSink(std::thread::id* where) : endedOn(where) {}
        ~ThreadRecordingSink() override { *endedOn = std::this_thread::get_id(); }
    };
    std::thread::id endedOn;
    auto model = std::make_shared<RecordingModel>();
    ItemRef<FolderSystemItem> root = FolderSystemItem::initWithPathSize(dir.str(), nullptr, 0, 0, false, false);
    auto walk = makeWalk(root, model);
    // Handed over without keeping a reference, so the sink's life hangs on the walk and the test
    // can tell where it ends.
    walk->setBigController(std::make_shared<ThreadRecordingSink>(&endedOn));
    ASSERT_TRUE(runWalk(walk, *model));

    // The walk is moved into the thread, which lets it go there. The join makes sure this has
    // happened, and lets the main thread read `endedOn` without a lock.
    std::thread([held = std::move(walk)]() mutable { held.reset(); }).join();
    // A default thread ID belongs to no thread and means here that the destructor has not run. The
    // main loop has not turned since the join, so the sink must still be waiting for it.
    EXPECT_EQ(endedOn, std::thread::id()) << "the sink ended on the thread that let the walk go";
    // Turning the loop carries out the release that was left to the main thread, for at most 5
    // seconds.
    platform::RunLoop::main().runUntil([&] { return endedOn != std::thread::id(); }, platform::Seconds(5));
    EXPECT_EQ(endedOn, std::this_thread::get_id());
}
