/*
 * Tests an item's record from its making to its outcome, on a small tree. Some tests check what a
 * new record holds and which items get none, others drive update() and read back the place, or ask
 * selection storages for the checked state and the locks. Two tests use further threads: one sets
 * a writer against a reader, the other makes a record while a mount is stalled and is compiled
 * only with ORDWELL_HAVE_HANG_FUSE.
 */
#include "collection/operation_item.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <future>
#include <thread>

#include "collection/collection_test_support.h"
#include "platform/item_reach.h"
#include "testsupport/temp_home.h"
#ifdef ORDWELL_HAVE_HANG_FUSE
#include "testsupport/hang_fuse/hang_fuse.h"
#endif

namespace {

using namespace collectiontest;

class OperationItemTest : public ::testing::Test {
protected:
    FreshDefaults fresh;
    SmallTree tree;
    std::shared_ptr<RecordingAlerts> alerts = std::make_shared<RecordingAlerts>();
};

TEST_F(OperationItemTest, ANewItemIsUnderReviewWhereItWas) {
    auto item = OperationItem::init(tree.x, {});
    ASSERT_TRUE(item);
    EXPECT_TRUE(item->state().isReview());
    EXPECT_FALSE(item->destFolderUrl());
    EXPECT_FALSE(item->copyItem());
    // An item under review counts as not moved, so the result place is the path itself.
    EXPECT_EQ(item->resultURL(), "/r/a/x");
    EXPECT_EQ(item->path(), "/r/a/x");
    EXPECT_EQ(item->name(), "x");
    EXPECT_EQ(item->size(), 10u);
    EXPECT_EQ(OperationItem::init(tree.a, {})->size(), 30u);  // the whole subtree
}

TEST_F(OperationItemTest, ItemsWithoutPathOrWithANegativeSize) {
    auto pathless = FileSystemItemSirota::initWithPathSize("", "", 5, false);
    EXPECT_FALSE(OperationItem::init(ItemRef<FileSystemItem>(pathless), {}));
    EXPECT_FALSE(OperationItem::init(nullptr, {}));
    // The total of -5 is clamped before it becomes unsigned, so the record is made and its size is
    // 0.
    auto negative = FileSystemItem::initWithPathSize("neg", tree.root.get(), -5, 0, false, false);
    EXPECT_EQ(OperationItem::init(negative, {})->size(), 0u);
}

// Each case starts from a fresh item, or from one that succeeded with the place /old/o.txt.
TEST_F(OperationItemTest, UpdatesRecordThePlaceOnlyForASuccessWithOne) {
    // With afterSuccess the item already has a place, which shows what a second update overwrites
    // and what it leaves. folder and copyName are what is stored, resultURL is what is answered.
    // After a later failure they differ: /old and o.txt stay stored while the answer is /r/a/x.
    struct Case {
        const char* name;
        bool afterSuccess;
        OperationResult result;
        std::optional<std::string> url;
        std::optional<std::string> folder, copyName, resultURL;
    };
    const std::vector<Case> cases = {
        {"success with a place", false, OperationResult::success(), "/dest/b.txt", "/dest", "b.txt", "/dest/b.txt"},
        {"failure with a place", false, OperationResult::failedWithErrno(EACCES), "/dest/b.txt", std::nullopt,
         std::nullopt, "/r/a/x"},
        {"success without a place", false, OperationResult::success(), std::nullopt, std::nullopt, std::nullopt,
         std::nullopt},
        {"a later success without a place keeps the old one", true,
         OperationResult::success(WarningMessage{"Renamed", "It was renamed"}), std::nullopt, "/old", "o.txt",
         "/old/o.txt"},
        {"a later failure keeps the place but answers the old path", true, OperationResult::failedWithErrno(EIO),
         "/dest/b.txt", "/old", "o.txt", "/r/a/x"},
        {"a name with blanks at the root", false, OperationResult::success(), "/b c", "/", "b c", "/b c"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto item = OperationItem::init(tree.x, {});
        if (c.afterSuccess) item->update(OperationResult::success(), "/old/o.txt");
        item->update(c.result, c.url);
        EXPECT_EQ(item->state().isSuccess(), c.result.isSuccess());
        EXPECT_EQ(item->destFolderUrl(), c.folder);
        // Turns the copy record into an optional name, so that a missing record compares as
        // nullopt instead of being dereferenced.
        EXPECT_EQ(item->copyItem() ? std::optional<std::string>(item->copyItem()->getName()) : std::nullopt, c.copyName);
        if (item->copyItem()) {
            EXPECT_EQ(item->copyItem()->getSrcItem(), tree.x);
        }
        EXPECT_EQ(item->resultURL(), c.resultURL);
    }
}

TEST_F(OperationItemTest, OutcomesCarryTheirWarningOrError) {
    const OperationResult warned = OperationResult::success(WarningMessage{"T", "M"});
    ASSERT_TRUE(warned.warning());
    EXPECT_EQ(*warned.warning(), (WarningMessage{"T", "M"}));
    EXPECT_FALSE(warned.error());
    const OperationResult failed = OperationResult::failedWithErrno(ENOENT);
    ASSERT_TRUE(failed.error());
    EXPECT_EQ(failed.error()->domain(), "NSPOSIXErrorDomain");
    EXPECT_EQ(failed.error()->code(), ENOENT);
    EXPECT_EQ(failed.error()->localizedDescription(), "No such file or directory");
    // The temporary result lives to the end of the full expression, so the pointer from error() is
    // still valid for this comparison.
    EXPECT_EQ(OperationResult::failedWithErrno(EPERM, "Cannot move x").error()->localizedDescription(),
              "Cannot move x");
    EXPECT_FALSE(OperationResult::review().warning());
}

TEST_F(OperationItemTest, TheCheckedStateLivesInTheStorage) {
    auto storage = SelectedItemsStorage::initWithSaveSelectionToItem(false, {}, alerts);
    auto item = OperationItem::init(tree.x, storage);
    EXPECT_FALSE(item->isSelected());
    item->setSelected(true);
    EXPECT_TRUE(item->isSelected());
    EXPECT_EQ(storage->count(), 1u);
    item->setSelected(false);
    EXPECT_EQ(storage->count(), 0u);
    item->setSelected(true);
    // The item holds the storage weakly, so this ends it; from here on the checked state reads
    // false.
    storage.reset();
    EXPECT_FALSE(item->isSelected());
    item->setSelected(true);  // dropped
    EXPECT_FALSE(item->isSelected());
    EXPECT_FALSE(item->selectionHandler());
}

TEST_F(OperationItemTest, ACollectedFolderAboveHoldsBackOnlyItemsOfTheMarkingStorage) {
    auto main = SelectedItemsStorage::initWithSaveSelectionToItem(true, {}, alerts);
    main->selectItems(SelectedItemsStorage::Items{tree.a});
    auto oneOff = SelectedItemsStorage::initWithSaveSelectionToItem(false, {}, alerts);
    const auto locked = SelectionAvailabilityType::locked(SelectionLockReason::topSelected());
    // The item at /r/a/x is asked with three different handlers. The one-off storage waives the
    // lock, while without a storage there is nobody to waive it, so the lock stands.
    EXPECT_EQ(OperationItem::init(tree.x, main)->availability(), locked);
    EXPECT_EQ(OperationItem::init(tree.x, oneOff)->availability(), SelectionAvailabilityType::available());
    EXPECT_EQ(OperationItem::init(tree.x, {})->availability(), locked);
    EXPECT_EQ(OperationItem::init(tree.f, main)->availability(), SelectionAvailabilityType::available());
    // Another lock reason with the waiving storage: it waives topSelected only, so the hidden item
    // stays locked.
    setAllowRemovingHiddenFiles(false);
    auto hidden = FileSystemItem::initWithPathSize(".h", tree.root.get(), 1, 0, true, false);
    EXPECT_EQ(OperationItem::init(hidden, oneOff)->availability(),
              SelectionAvailabilityType::locked(SelectionLockReason::isHidden(false)));
}

// A performer writes outcomes while the rows read them: a reader sees the folder and the name
// of one update, never of two.
TEST_F(OperationItemTest, ReadersSeeAnUpdateWholeOrNotAtAll) {
    auto item = OperationItem::init(tree.x, {});
    std::atomic<bool> done = false;
    std::thread performer([&] {
        // Every third update fails (i = 2, 5, 8), so the answer switches between the old path and
        // a new place. Folder and name carry the same number, which lets the reader tell a mix of
        // two updates.
        for (int i = 0; i < 5000; ++i) {
            item->update(i % 3 == 2 ? OperationResult::failedWithErrno(EIO) : OperationResult::success(),
                         "/d" + std::to_string(i) + "/n" + std::to_string(i));
        }
        done = true;
    });
    bool whole = true;
    while (!done) {
        const std::optional<std::string> url = item->resultURL();
        // Every success here comes with a place, so an empty answer would mean the outcome was
        // seen before its folder and name.
        if (!url) {
            whole = false;
            continue;
        }
        if (*url == "/r/a/x") continue;  // failed: still where it was
        const std::size_t slash = url->rfind('/');
        // For /d12/n12 the last slash is at 4: substr(2, 2) and substr(6) both give 12. A mix such
        // as /d12/n13 fails, and whole then stays false.
        whole = whole && url->substr(2, slash - 2) == url->substr(slash + 2);
        (void)item->state();
    }
    performer.join();
    EXPECT_TRUE(whole);
}

}  // namespace

#ifdef ORDWELL_HAVE_HANG_FUSE
// Records are made on the main thread: one whose node has no identity from the scan is made at
// once on a mount that stopped answering, and is still who was at its path when it was made.
TEST(OperationItemStalledMount, ARecordWithoutTheScansIdentityIsMadeAtOnceAndKnowsItOnceTheMountAnswers) {
    if (auto why = hangfuse::Mount::unavailableReason()) GTEST_SKIP() << *why;
    using namespace std::chrono_literals;
    testsupport::TempDir dir;
    const std::string flag = (dir.path() / "stalled").string();
    hangfuse::Mount mount({.stallFlag = flag});
    ASSERT_TRUE(mount.mounted());
    const std::string path = mount.path() + "/ok1/f1";
    // Looked up before the stall, while the mount still answers; this is the value the record must
    // arrive at.
    const auto seen = platform::stateOf(path);
    ASSERT_TRUE(seen);

    ASSERT_TRUE(hangfuse::Mount::stall(flag, true));
    // Whatever the code does, the mount answers again in the end.
    std::atomic<bool> done = false;
    // Releases the mount after 80 * 50 ms = 4 s at the latest. If making the record waited for the
    // mount, it would then end and miss the 500 ms limit instead of hanging the test. Put no
    // ASSERT between here and the join: returning early would destroy a joinable std::thread,
    // which ends the process.
    std::thread unstall([&] {
        for (int i = 0; i < 80 && !done; ++i) std::this_thread::sleep_for(50ms);
        hangfuse::Mount::stall(flag, false);
    });
    auto node = FileSystemItemSirota::initWithPathSize("f1", path, 1, false);
    const auto start = std::chrono::steady_clock::now();
    const auto item = OperationItem::init(ItemRef<FileSystemItem>(node), {});
    const auto made = std::chrono::steady_clock::now() - start;
    // Asked on its own thread because identity() blocks; a timeout after 300 ms, well inside the 4
    // s, shows that it is waiting.
    auto identity = std::async(std::launch::async, [item] { return item ? item->identity() : std::nullopt; });
    const bool waitedForTheMount = identity.wait_for(300ms) == std::future_status::timeout;
    // Ends the loop above after at most one more sleep; once the thread is joined the mount has
    // been released, so get() below can return.
    done = true;
    unstall.join();

    EXPECT_LT(made, 500ms);
    EXPECT_TRUE(waitedForTheMount) << "the identity is what the mount answers, not a guess";
    EXPECT_EQ(identity.get(), seen->identity);
}
#endif
