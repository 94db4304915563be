#include "scan/walk/walk_operation.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/process_activity.h"
#include "platform/purgeable_space.h"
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

std::int64_t allocatedBytes(const fs::path& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return -1;
    return static_cast<std::int64_t>(st.st_blocks) * 512;
}

void writeBytes(const fs::path& path, std::size_t count) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << std::string(count, 'x');
}

// What a du-like count of the regular files below `root` gives (links not followed).
std::int64_t allocatedOfFilesBelow(const fs::path& root) {
    std::int64_t total = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file(/*no follow*/) && !entry.is_symlink()) total += allocatedBytes(entry.path());
    }
    return total;
}

// Built by appending: GCC 12 warns wrongly about "literal" + std::string.
std::string numbered(std::string prefix, int number, const char* separator = "", int second = -1) {
    prefix += std::to_string(number);
    if (second >= 0) prefix.append(separator).append(std::to_string(second));
    return prefix;
}

FileSystemItem* childNamed(const FolderSystemItem* folder, std::string_view name) {
    for (FileSystemItem* child : folder->children()) {
        if (child->relativePath() == name) return child;
    }
    return nullptr;
}

std::shared_ptr<RQWalkOperation> makeWalk(const ItemRef<FolderSystemItem>& root,
                                          const std::shared_ptr<RecordingModel>& model,
                                          std::uint64_t ocSize = 0) {
    auto walk = std::make_shared<RQWalkOperation>(root, model);
    walk->setOcSize(ocSize);
    return walk;
}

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
        writeBytes(r / std::string("caf\xE9.txt"), 100);  // not UTF-8
        // 1,000,000 bytes, one block written.
        const int fd = ::open((r / "sparse").c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::pwrite(fd, "x", 1, 0), 1);
        ASSERT_EQ(::ftruncate(fd, 1000000), 0);
        ::close(fd);
        for (int i = 0; i < 700; ++i) writeBytes(r / "many" / numbered("f", i), 1);
    }

    testsupport::TempDir dir{"ordwell-walk"};
};

}  // namespace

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
    EXPECT_EQ(model->progress.back(), root->gettotalsize());

    // Packages: one node, no children, everything below counted in.
    auto* app = dynamic_cast<FolderSystemItem*>(childNamed(root.get(), "MyApp.app"));
    ASSERT_NE(app, nullptr);
    EXPECT_TRUE(app->isPack());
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
                EXPECT_FALSE(FolderSystemItem::childComesBefore(children[i], children[i - 1])) << folder->getFullPath();
            }
            if (children[i]->isDir()) folders.push_back(static_cast<const FolderSystemItem*>(children[i]));
        }
    }

    // Files went to the biggest-files list unchecked, the package checked; the end refreshed.
    bool appOffered = false;
    for (const auto& [name, check] : sink->offers) {
        if (name == "MyApp.app") appOffered = check;
        if (name == "a.bin") {
            EXPECT_FALSE(check);
        }
    }
    EXPECT_TRUE(appOffered);
    EXPECT_GE(sink->refreshes, 1);
}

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
    EXPECT_EQ(root->gettotalsize(),
              allocatedOfFilesBelow(dir.path()) - allocatedOfFilesBelow(dir.path() / "sub"));
    EXPECT_FALSE(childNamed(root.get(), "a.bin")->accessDenied());
}

TEST(WalkOperation, AStartPathThatCannotReachTheSystemEndsAtOnceAsFinished) {
    auto model = std::make_shared<RecordingModel>();
    ItemRef<FolderSystemItem> root =
        FolderSystemItem::initWithPathSize(std::string("/tmp/a\0b", 8), nullptr, 0, 0, false, false);
    auto walk = makeWalk(root, model);
    ASSERT_TRUE(runWalk(walk, *model));
    EXPECT_EQ(model->finished, 1);
    EXPECT_EQ(root->numberOfChildren(), 0);
}

TEST(WalkOperation, MountPointsAliasesAndOtherTypesMakeNoNode) {
    auto calls = std::make_shared<FakeFileSystem>();
    FakeEntry alias = file("alias", 10);
    alias.finderFlags = 0x8000;
    FakeEntry fifo{"fifo", platform::ObjectType::Fifo, 0, 0, 0, 0};
    FakeEntry bundle = folder("Bundled");
    bundle.finderFlags = 0x2000;
    calls->addFolder("/v", {{file("kept", 10), alias, folder("mnt", platform::kMountStatusMountPoint), fifo, bundle}});
    calls->addFolder("/v/Bundled", {{file("inside", 7)}});
    std::vector<std::string> activitiesDuring;
    calls->beforeBatch = [&](const std::string& path, std::size_t batch) {
        if (path == "/v" && batch == 0) activitiesDuring = VXProcessActivity::activeReasons();
    };
    auto model = std::make_shared<RecordingModel>();
    ItemRef<FolderSystemItem> root = FolderSystemItem::initWithPathSize("/v", nullptr, 0, 0, false, false);
    auto walk = makeWalk(root, model);
    walk->setFileSystem(calls);
    ASSERT_TRUE(runWalk(walk, *model));

    ASSERT_EQ(root->numberOfChildren(), 2);
    EXPECT_NE(childNamed(root.get(), "kept"), nullptr);
    auto* bundled = dynamic_cast<FolderSystemItem*>(childNamed(root.get(), "Bundled"));
    ASSERT_NE(bundled, nullptr);
    EXPECT_TRUE(bundled->isPack());
    EXPECT_EQ(bundled->gettotalsize(), 7);
    EXPECT_EQ(std::count(calls->opened.begin(), calls->opened.end(), "/v/mnt"), 0);
    EXPECT_EQ(calls->openCount(), 0u);  // every descriptor closed

    // The walk holds its activity while it reads, not after.
    EXPECT_NE(std::find(activitiesDuring.begin(), activitiesDuring.end(), "Scanning"), activitiesDuring.end());
    const auto after = VXProcessActivity::activeReasons();
    EXPECT_EQ(std::find(after.begin(), after.end(), "Scanning"), after.end());
}

// ---- volume walks ----

namespace {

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
    ~VolumeWalk() { platform::setPurgeableSpaceEstimateForTesting({}); }
};

}  // namespace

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
        for (int i = 0; i < TWalkerTable::kWalkersCount; ++i) walkersLeftAtEnd &= ended.walker(i)->isMainFinished();
        childrenAtEnd = root->numberOfChildren();
    };
    bool cancelled = false;
    ASSERT_TRUE(runWalk(walk, *model, 30.0, [&] {
        if (slowStarted && !cancelled) {
            cancelled = true;
            walk->cancelWalking();
            walk->cancel();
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
    for (FileSystemItem* child : children) EXPECT_FALSE(child->isInaccessible());
    EXPECT_TRUE(walk->foldersWithDenied().empty());
}

// ---- flush rules ----

namespace {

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
        auto state = ticker;
        calls->beforeBatch = [state, tickBefore](const std::string&, std::size_t batch) {
            if (tickBefore(batch)) platform::RunLoop::main().post([state] { ManualTicker::fire(state); });
        };
        walk = std::make_shared<RQWalkOperation>(root, model);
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
    EXPECT_EQ(walk.flushStep(), 100'000u);
    walk.setOcSize(3599);
    EXPECT_EQ(walk.flushStep(), 0u);
}

TEST(WalkFlushRules, AStepOf100000AsksAfterTheBatchThatPassesItAndTheFirstRequestOnlyStartsTheTicker) {
    // Batches of 50,000 bytes: requests after batches 3, 6, 9 and 12 (150,000 past the last).
    FlushWalk flush(360'000'000, 12, 50, 1000, [](std::size_t) { return true; });
    ASSERT_TRUE(runWalk(flush.walk, *flush.model));
    EXPECT_TRUE(flush.ticker->started);
    const std::vector<std::int64_t> expected = {300000, 450000, 600000};
    ASSERT_GE(flush.model->progress.size(), 3u);
    EXPECT_EQ(std::vector<std::int64_t>(flush.model->progress.begin(), flush.model->progress.begin() + 3), expected);
    for (std::size_t i = 3; i < flush.model->progress.size(); ++i) EXPECT_EQ(flush.model->progress[i], 600000);
    // Four last flushes and the end.
    EXPECT_EQ(flush.model->progress.size(), 3u + 4u + 1u);
}

TEST(WalkFlushRules, RequestsWithoutATickSinceTheLastFlushDoNothing) {
    // The ticker fires once, before the read whose request (after batch 6) then flushes; the
    // requests after batches 9 and 12 find the gate closed.
    FlushWalk flush(360'000'000, 12, 50, 1000, [](std::size_t batch) { return batch == 5; });
    ASSERT_TRUE(runWalk(flush.walk, *flush.model));
    ASSERT_FALSE(flush.model->progress.empty());
    EXPECT_EQ(flush.model->progress.front(), 300000);
    EXPECT_EQ(flush.model->progress.size(), 1u + 4u + 1u);
    EXPECT_EQ(flush.root->numberOfChildren(), 600);  // the last flushes link the rest
}

TEST(WalkFlushRules, WithoutAStepAWalkerAsksAfter301EntriesThatCountedSomething) {
    // 100 entries a batch: requests after batches 4, 8 and 12.
    FlushWalk counted(1000, 12, 100, 1000, [](std::size_t) { return true; });
    ASSERT_TRUE(runWalk(counted.walk, *counted.model));
    ASSERT_GE(counted.model->progress.size(), 2u);
    EXPECT_EQ(counted.model->progress[0], 800000);
    EXPECT_EQ(counted.model->progress[1], 1200000);

    FlushWalk empty(1000, 12, 100, 0, [](std::size_t) { return true; });
    ASSERT_TRUE(runWalk(empty.walk, *empty.model));
    EXPECT_EQ(empty.model->progress.size(), 4u + 1u);  // only the last flushes and the end
    EXPECT_EQ(empty.root->numberOfChildren(), 1200);
}

TEST(WalkOperation, EntriesTheSkipListNamesAreLeftOut) {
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
const std::string kSite = "-[TWalker iterateFolderStack:withParent:]";
}  // namespace

TEST(WalkGuard, CallsOnTheSkipListAreRefusedAndTheWalkGoesOn) {
    auto calls = std::make_shared<FakeFileSystem>();
    calls->addFolder("/g", {{folder("closed"), folder("unread"), file("kept", 4)}});
    calls->addFolder("/g/closed", {{file("never", 1)}});
    calls->addFolder("/g/unread", {{file("never", 1)}});
    LimitedTimePerformerManager& watchdog = LimitedTimePerformerManager::shared();
    const std::vector<std::string> skipped = {kSite + "; open; /g/closed", kSite + "; -> getattrlistbulk(); /g/unread"};
    for (const auto& identifier : skipped) watchdog.addFailedIdentifier(identifier);
    auto model = std::make_shared<RecordingModel>();
    ItemRef<FolderSystemItem> root = FolderSystemItem::initWithPathSize("/g", nullptr, 0, 0, false, false);
    auto walk = makeWalk(root, model);
    walk->setFileSystem(calls);
    const bool ended = runWalk(walk, *model);
    for (const auto& identifier : skipped) watchdog.removeFailedIdentifier(identifier);
    ASSERT_TRUE(ended);

    // A refused read marks its folder as a refused open does: it was not read, not empty.
    EXPECT_TRUE(childNamed(root.get(), "closed")->accessDenied());
    auto denied = walk->foldersWithDenied();
    std::sort(denied.begin(), denied.end());
    EXPECT_EQ(denied, (std::vector<std::string>{"/g/closed", "/g/unread"}));
    auto* unread = dynamic_cast<FolderSystemItem*>(childNamed(root.get(), "unread"));
    ASSERT_NE(unread, nullptr);
    EXPECT_TRUE(unread->accessDenied());
    EXPECT_EQ(unread->numberOfChildren(), 0);
    EXPECT_EQ(root->gettotalsize(), 4);
    EXPECT_EQ(calls->openCount(), 0u);  // the unread folder was closed
}

TEST(WalkGuard, ALateCallKeepsItsOwnBufferAndClosesItsOwnDescriptor) {
    // A safe scan limits every call; these two outlast the limit.
    struct SlowCalls : FakeFileSystem {
        std::atomic<int> lateDone{0};
        int openFolder(int parentFd, const std::string& name, const std::string& path, bool followLink) override {
            if (path == "/h/slowopen") {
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
    SlowCalls* counter = slow.get();
    slow->beforeBatch = [counter](const std::string& path, std::size_t batch) {
        if (path == "/h/slowread" && batch == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            ++counter->lateDone;
        }
    };

    LimitedTimePerformerController& guard = LimitedTimePerformerController::shared();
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
    for (const char* identifier : {"; -> getattrlistbulk(); /h/slowread", "; open; /h/slowopen"}) {
        LimitedTimePerformerManager::shared().removeFailedIdentifier(kSite + identifier);
    }
    ASSERT_TRUE(ended);

    EXPECT_TRUE(childNamed(root.get(), "slowopen")->accessDenied());
    auto* slowRead = dynamic_cast<FolderSystemItem*>(childNamed(root.get(), "slowread"));
    ASSERT_NE(slowRead, nullptr);
    EXPECT_EQ(slowRead->numberOfChildren(), 0);  // what the late read got is not read
    EXPECT_TRUE(slowRead->accessDenied());
    auto* next = dynamic_cast<FolderSystemItem*>(childNamed(root.get(), "next"));
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->gettotalsize(), 3);
    // Once the late calls are over, both descriptors are closed, after their last use.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while ((slow->lateDone < 2 || slow->openCount() != 0) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(slow->lateDone, 2);
    EXPECT_EQ(slow->openCount(), 0u);
}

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
        for (int i = 0; i < 301; ++i) entries.push_back(file(numbered("f", b, "_", i), 10));
        big.push_back(std::move(entries));
    }
    calls->addFolder("/w/d1/big", big);
    for (const char* decoy : {"/w/d2", "/w/d3", "/w/d4"}) calls->addFolder(decoy, {{file("x", 1)}});
    auto ticker = std::make_shared<ManualTicker::State>();
    std::atomic<bool> bigRead{false};
    calls->beforeBatch = [&, ticker](const std::string& path, std::size_t batch) {
        if (path == "/w/d1/big") {
            platform::RunLoop::main().post([ticker] { ManualTicker::fire(ticker); });
            if (batch == big.size()) bigRead = true;
        } else if (path == "/w/d2" || path == "/w/d3" || path == "/w/d4") {
            while (!bigRead) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    };
    auto model = std::make_shared<RecordingModel>();
    ItemRef<FolderSystemItem> root = FolderSystemItem::initWithPathSize("/w", nullptr, 0, 0, false, false);
    std::vector<std::string> leafOrderAtFirstFlush;
    model->onProgress = [&](RQWalkOperation&) {
        if (!leafOrderAtFirstFlush.empty() || model->ended()) return;
        auto* d1 = root->numberOfChildren() ? dynamic_cast<FolderSystemItem*>(childNamed(root.get(), "d1")) : nullptr;
        auto* leaf = d1 ? dynamic_cast<FolderSystemItem*>(childNamed(d1, "leaf")) : nullptr;
        if (leaf == nullptr) return;
        for (FileSystemItem* child : leaf->children()) leafOrderAtFirstFlush.emplace_back(child->relativePath());
    };
    auto walk = makeWalk(root, model, 1000);  // step 0: a request after every read that counted
    walk->setFileSystem(calls);
    walk->setFlushTicker(std::make_unique<ManualTicker>(ticker));
    ASSERT_TRUE(runWalk(walk, *model));

    const std::vector<std::string> sorted = {"a", "d", "b", "c"};
    EXPECT_EQ(leafOrderAtFirstFlush, sorted);
    auto* leaf = dynamic_cast<FolderSystemItem*>(
        childNamed(dynamic_cast<FolderSystemItem*>(childNamed(root.get(), "d1")), "leaf"));
    ASSERT_NE(leaf, nullptr);
    std::vector<std::string> atEnd;
    for (FileSystemItem* child : leaf->children()) atEnd.emplace_back(child->relativePath());
    EXPECT_EQ(atEnd, sorted);
}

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
