/*
 * Drives preference items over real defaults files and checks three things after each step: what
 * the listeners heard, what the storage announced and what is on disk. Most of the expected notice
 * counts follow from one path: a write synchronizes the storage, the storage calls the item back,
 * the item refreshes its cache and tells its listeners, and then the write itself tells them
 * again. Items built by the fixture share one storage, so a write through one also reaches the
 * others.
 */
#include "foundation/preference_item.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

#include "foundation/plist_storage_test_support.h"
#include "platform/bundle.h"

using platform::PlistValue;

namespace {

template <PlistSavable T>
class CountingListener : public PreferenceItemListener<T> {
public:
    // Stores the value read during the notice, which shows that the cache is updated before the
    // listeners are told.
    void preferenceItemDidChangeValue(PreferenceItem<T>& item) override { changes.push_back(item.value()); }
    void preferenceItemDidRejectValueChange(PreferenceItem<T>&) override { ++rejects; }
    std::vector<T> changes;
    int rejects = 0;
};

template <PlistSavable T>
class Refuser : public PreferenceItemDelegate<T> {
public:
    bool preferenceItemShouldChangeValue(PreferenceItem<T>&) override {
        ++asked;
        return false;
    }
    int asked = 0;
};

// The base class has set up the fresh home and reset the defaults before these members are
// initialized, so the storage opens on this test's own files.
class PreferenceItemTest : public SettingsTest {
protected:
    std::shared_ptr<PlistStorageObservableImplementation> storage =
        PlistStorageObservableImplementation::create(std::make_unique<UserDefaultsPlistStorage>(standard()));
    // Sees every write that reaches the storage.
    std::shared_ptr<RecordingStorageDelegate> storageWatcher = std::make_shared<RecordingStorageDelegate>();

    void SetUp() override { storage->listeners().add(storageWatcher); }

    // The item holds its listeners weakly, so the listener is returned with it; a caller that
    // dropped the listener would record no more notices.
    template <PlistSavable T>
    std::pair<std::shared_ptr<PreferenceItem<T>>, std::shared_ptr<CountingListener<T>>> makeItem(const std::string& key,
                                                                                                T defaultValue) {
        auto item = PreferenceItem<T>::create(defaultValue, key, storage);
        auto listener = std::make_shared<CountingListener<T>>();
        item->listeners().add(listener);
        return {item, listener};
    }
};

}  // namespace

TEST_F(PreferenceItemTest, FirstRunReadsTheDefaultWithoutWritingIt) {
    auto [item, listener] = makeItem<std::int64_t>("LaunchCount", 0);
    EXPECT_EQ(item->value(), 0);
    // Creating and reading the item must leave no file behind, so this is checked before the first
    // write creates one.
    EXPECT_FALSE(std::filesystem::exists(standard()->filePath()));
    EXPECT_TRUE(storageWatcher->events.empty());

    item->setValue(1);
    EXPECT_EQ(onDisk(*standard(), "LaunchCount"), PlistValue(std::int64_t{1}));
}

TEST_F(PreferenceItemTest, NewValueIsWrittenAndToldTwiceAndTheSameValueDoesNothing) {
    auto [item, listener] = makeItem<bool>("Flag", false);
    item->setValue(true);
    // Once from the refresh while the storage synchronizes, once from the write itself.
    EXPECT_EQ(listener->changes, (std::vector<bool>{true, true}));
    EXPECT_EQ(onDisk(*standard(), "Flag"), PlistValue(true));

    listener->changes.clear();
    storageWatcher->events.clear();
    item->setValue(true);
    EXPECT_TRUE(listener->changes.empty());
    EXPECT_TRUE(storageWatcher->events.empty());
}

// A failed synchronize brings no refresh, so of the usual two notices only the one from the write
// itself remains. The item still caches "b" although the file lacks it.
TEST_F(PreferenceItemTest, FailedSynchronizeTellsOnceAndKeepsTheStoragesQueue) {
    auto [item, listener] = makeItem<std::string>("Name", "a");
    blockWrites(*standard());
    item->setValue("b");
    EXPECT_EQ(listener->changes, (std::vector<std::string>{"b"}));
    EXPECT_EQ(item->value(), "b");
    EXPECT_EQ(storage->blocksToBePerformedAfterSynchronization().size(), 1u);

    // The next successful synchronize writes it; the refresh finds the cache already right.
    unblockWrites();
    ASSERT_TRUE(storage->synchronize());
    EXPECT_EQ(listener->changes.size(), 1u);
    EXPECT_EQ(onDisk(*standard(), "Name"), PlistValue("b"));
}

TEST_F(PreferenceItemTest, RefusingDelegateGivesOneRejectNoticeAndNoWrite) {
    auto [item, listener] = makeItem<double>("Ratio", 0.5);
    auto refuser = std::make_shared<Refuser<double>>();
    // The item keeps only a weak reference, so the local refuser must live as long as the test
    // needs refusals.
    item->setDelegate(refuser);

    item->setValue(0.75);
    EXPECT_EQ(refuser->asked, 1);
    EXPECT_EQ(listener->rejects, 1);
    EXPECT_TRUE(listener->changes.empty());
    EXPECT_EQ(item->value(), 0.5);
    EXPECT_TRUE(storageWatcher->events.empty());
    EXPECT_FALSE(std::filesystem::exists(standard()->filePath()));

    // A reset asks the delegate too, so it is refused and counted like a write.
    item->resetToDefault();
    EXPECT_EQ(listener->rejects, 2);
    EXPECT_TRUE(storageWatcher->events.empty());
}

TEST_F(PreferenceItemTest, ResetToDefaultRemovesTheKeyAndNotifiesEvenAtTheDefault) {
    auto [item, listener] = makeItem<std::int64_t>("Count", 3);
    item->resetToDefault();
    // The key was never stored, so the refresh finds 3 equal to the cached 3 and stays silent; the
    // single notice comes from the reset, which always counts as a change.
    EXPECT_EQ(listener->changes, (std::vector<std::int64_t>{3}));

    item->setValue(9);
    ASSERT_EQ(onDisk(*standard(), "Count"), PlistValue(std::int64_t{9}));
    listener->changes.clear();
    item->resetToDefault();
    EXPECT_EQ(item->value(), 3);
    EXPECT_EQ(onDisk(*standard(), "Count"), std::nullopt);
    // Here the refresh sees 9 become 3 and tells once, then the reset tells again.
    EXPECT_EQ(listener->changes, (std::vector<std::int64_t>{3, 3}));
}

TEST_F(PreferenceItemTest, StoredValueOfAnotherTypeReadsAsTheDefaultUntilTheFirstWrite) {
    // Both values are stored before the items exist, because an item reads its storage when it is
    // constructed.
    standard()->setObject(PlistValue("yes"), "Flag");
    standard()->setObject(PlistValue("many"), "Count");
    ASSERT_TRUE(standard()->synchronize());

    auto [flag, flagListener] = makeItem<bool>("Flag", true);
    auto [count, countListener] = makeItem<std::int64_t>("Count", 4);
    EXPECT_TRUE(flag->value());
    EXPECT_EQ(count->value(), 4);

    // The new value must differ from the default: setValue(4) would match the value the item
    // reports, return early and leave "many" in the file.
    count->setValue(5);
    EXPECT_EQ(onDisk(*standard(), "Count"), PlistValue(std::int64_t{5}));
}

TEST_F(PreferenceItemTest, ItemsSharingAStorageSeeEachOthersWrites) {
    auto [writer, writerListener] = makeItem<std::int64_t>("Shared", 0);
    auto [reader, readerListener] = makeItem<std::int64_t>("Shared", 0);
    auto [other, otherListener] = makeItem<std::int64_t>("Other", 0);
    // An item over a storage object of its own hears nothing of the shared storage's writes.
    auto separate = PreferenceItem<std::int64_t>::create(
        0, "Shared", PlistStorageObservableImplementation::create(std::make_unique<UserDefaultsPlistStorage>(standard())));

    writer->setValue(7);
    // One notice rather than two: the reader only refreshes when the shared storage synchronizes
    // and makes no write of its own.
    EXPECT_EQ(readerListener->changes, (std::vector<std::int64_t>{7}));
    EXPECT_EQ(reader->value(), 7);
    EXPECT_TRUE(otherListener->changes.empty());
    // The defaults beneath already hold 7, but this item answers from its cache, which nothing has
    // told it to refresh.
    EXPECT_EQ(separate->value(), 0);
}

// The values written only rise, so a reader that sees a smaller one than before has caught a stale
// cache. All writes stay on the test's thread, as an item allows one writing thread at a time.
TEST_F(PreferenceItemTest, ValueMayBeReadFromOtherThreadsWhileItIsWritten) {
    auto [item, listener] = makeItem<std::int64_t>("Counter", 0);
    std::atomic<bool> done{false};
    std::atomic<int> backwards{0};
    std::vector<std::thread> readers;
    for (int i = 0; i < 3; ++i) {
        // Copying the shared_ptr into each lambda lets every reader hold the item itself.
        readers.emplace_back([&, item = item] {
            std::int64_t last = 0;
            while (!done.load()) {
                const std::int64_t now = item->value();
                if (now < last) ++backwards;
                last = now;
            }
        });
    }
    for (std::int64_t v = 1; v <= 20; ++v) item->setValue(v);
    done = true;
    for (std::thread& t : readers) t.join();
    EXPECT_EQ(backwards.load(), 0);
    EXPECT_EQ(item->value(), 20);
}

TEST_F(PreferenceItemTest, TypedWrappersUseTheirTypesEquality) {
    auto [real, realListener] = makeItem<double>("Real", 0.0);
    DoubleObjCPreferenceItem realWrapper(real);
    realWrapper.setValue(std::nan(""));
    realWrapper.setValue(std::nan(""));  // never equal: applies again
    // Each of the two writes gives two notices. In the second, NaN differs from the cached NaN
    // both in the refresh and in the write's own comparison, so neither is skipped.
    EXPECT_EQ(realListener->changes.size(), 4u);
    EXPECT_TRUE(std::isnan(realWrapper.value()));

    auto [text, textListener] = makeItem<std::string>("Text", "caf\xC3\xA9");
    StringObjCPreferenceItem textWrapper(text);
    // The wrapper compares by canonical equivalence before it writes, so the stored form and the
    // listeners are left alone.
    textWrapper.setValue("cafe\xCC\x81");  // the same text, decomposed
    EXPECT_TRUE(textListener->changes.empty());
    EXPECT_EQ(textWrapper.key(), "Text");

    auto [flag, flagListener] = makeItem<bool>("Flag", false);
    BoolObjCPreferenceItem flagWrapper(flag);
    flagWrapper.setValue(true);
    EXPECT_TRUE(flag->value());
    EXPECT_EQ(onDisk(*standard(), "Flag"), PlistValue(true));
}

TEST_F(PreferenceItemTest, BundleLoaderKeepsTheLastEntryOnceTheBundleLacksIt) {
    testsupport::TempDir apps;
    apps.write("New.app/Contents/Info.plist",
               PlistValue(PlistValue::Dictionary{{"VXPartner", PlistValue("acme")}, {"VXLevel", PlistValue("high")}})
                   .toXml());
    apps.write("Later.app/Contents/Info.plist", PlistValue(PlistValue::Dictionary{}).toXml());

    platform::Bundle::setMainForTesting((apps.path() / "New.app").string());
    // Finding the entry also writes it to the user defaults under "Partner", the only place the
    // later load can get it from.
    std::optional<std::string> first = ConstPreferenceItemWithBundleSourceLoader::load<std::string>("Partner", "VXPartner");
    // An entry of another type than asked for is ignored.
    std::int64_t level = ConstPreferenceItemWithBundleSourceLoader::load<std::int64_t>("Level", "VXLevel", 2);
    platform::Bundle::setMainForTesting((apps.path() / "Later.app").string());
    // This bundle has no entry, so the loader falls back to the "acme" written by the first load.
    std::optional<std::string> later = ConstPreferenceItemWithBundleSourceLoader::load<std::string>("Partner", "VXPartner");
    std::string missing = ConstPreferenceItemWithBundleSourceLoader::load<std::string>("Other", "VXOther", "none");
    platform::Bundle::restoreMainForTesting();

    EXPECT_EQ(first, "acme");
    EXPECT_EQ(level, 2);
    EXPECT_EQ(later, "acme");
    EXPECT_EQ(missing, "none");
    EXPECT_EQ(onDisk(*standard(), "Partner"), PlistValue("acme"));
    // Neither the entry of the wrong type nor the fallback 2 is written to the defaults.
    EXPECT_EQ(onDisk(*standard(), "Level"), std::nullopt);
}
