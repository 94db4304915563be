/*
 * Checks when the observable storage tells its delegates of changes, and when it stays silent. The
 * fixture puts the storage over a UserDefaultsPlistStorage and registers one recording delegate,
 * whose event list the tests compare and clear between steps. The cases cover a successful
 * synchronize, a failed one that is retried, a delegate that dies early and a storage that dies
 * before its queued actions run.
 */
#include "foundation/observable_storage.h"

#include <gtest/gtest.h>

#include "foundation/plist_storage_test_support.h"

using platform::PlistValue;
using Event = RecordingStorageDelegate::Event;

namespace {

class ObservableStorageTest : public SettingsTest {
protected:
    std::shared_ptr<PlistStorageObservableImplementation> storage =
        PlistStorageObservableImplementation::create(std::make_unique<UserDefaultsPlistStorage>(standard()));
    // The fixture must own the delegate, because the storage's listener list holds it only weakly.
    std::shared_ptr<RecordingStorageDelegate> delegate = std::make_shared<RecordingStorageDelegate>();

    void SetUp() override { storage->listeners().add(delegate); }
};

PlistValue number(std::int64_t n) { return PlistValue(n); }

}  // namespace

TEST_F(ObservableStorageTest, ChangesAreToldAtOnceAndAgainInOrderAfterTheSynchronize) {
    storage->setValue(number(1), "k");
    storage->setValue(number(2), "k");
    storage->setValue(std::nullopt, "gone");  // an absent value removes, and is told like any change
    EXPECT_EQ(delegate->events, (std::vector<Event>{{"change", "k", number(1)},
                                                    {"change", "k", number(2)},
                                                    {"change", "gone", std::nullopt}}));
    // The change has been told but not yet written: the disk gets it from the synchronize below.
    EXPECT_EQ(onDisk(*standard(), "k"), std::nullopt);

    delegate->events.clear();
    ASSERT_TRUE(storage->synchronize());
    // Both notices for "k" show 2, not 1 then 2: a notice carries just the key, and by now the
    // storage holds the later value.
    EXPECT_EQ(delegate->events,
              (std::vector<Event>{{"sync", "k", number(2)}, {"sync", "k", number(2)}, {"sync", "gone", std::nullopt}}));
    EXPECT_EQ(onDisk(*standard(), "k"), number(2));

    // The queue is empty now: a further synchronize tells nobody.
    delegate->events.clear();
    EXPECT_TRUE(storage->synchronize());
    EXPECT_TRUE(delegate->events.empty());
}

TEST_F(ObservableStorageTest, FailedSynchronizeKeepsItsQueueForTheNextSuccess) {
    storage->setValue(number(1), "k");
    blockWrites(*standard());
    storage->setValue(number(2), "j");
    delegate->events.clear();

    EXPECT_FALSE(storage->synchronize());
    EXPECT_TRUE(delegate->events.empty());
    // One action for "k" and one for "j": the failed synchronize returned before touching the
    // queue.
    EXPECT_EQ(storage->blocksToBePerformedAfterSynchronization().size(), 2u);

    unblockWrites();
    ASSERT_TRUE(storage->synchronize());
    EXPECT_EQ(delegate->events, (std::vector<Event>{{"sync", "k", number(1)}, {"sync", "j", number(2)}}));
    EXPECT_EQ(onDisk(*standard(), "j"), number(2));
}

TEST_F(ObservableStorageTest, DelegateDestroyedBeforeTheSynchronizeIsNotCalled) {
    auto log = std::make_shared<std::vector<Event>>();
    {
        // Lives only to the end of this block, so its events are copied to log first. It sees the
        // change but is gone before the synchronize.
        auto shortLived = std::make_shared<RecordingStorageDelegate>();
        storage->listeners().add(shortLived);
        storage->setValue(number(1), "k");
        *log = shortLived->events;
    }
    EXPECT_EQ(log->size(), 1u);
    EXPECT_TRUE(storage->synchronize());
    // Just the fixture's own delegate is still counted.
    EXPECT_EQ(storage->listeners().count(), 1);
    EXPECT_EQ(delegate->events.back(), (Event{"sync", "k", number(1)}));
}

TEST_F(ObservableStorageTest, QueuedNoticesDieWithTheStorage) {
    // The base outlives the wrapper here only through the shared defaults.
    storage->setValue(number(1), "k");
    // A copy of the queue, so the action outlives the storage reset on the next line and can still
    // be called.
    std::vector<PlistStorageObservableImplementation::Action> queued = storage->blocksToBePerformedAfterSynchronization();
    storage.reset();
    // Drops the "change" event of the set above, so that anything found later must come from the
    // queued actions.
    delegate->events.clear();
    for (const auto& action : queued) action();  // holds the storage weakly: does nothing now
    EXPECT_TRUE(delegate->events.empty());
}
