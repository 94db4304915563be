#include "foundation/storage_change_notification_center.h"

#include <gtest/gtest.h>

#include "foundation/plist_storage_test_support.h"
#include "foundation/preference_item.h"

using platform::PlistValue;
using Event = RecordingStorageDelegate::Event;

namespace {

class StorageCenterTest : public SettingsTest {
protected:
    platform::NotificationCenter local;
    std::shared_ptr<PlistStorageNotificationCenterImplementation> center =
        std::make_shared<PlistStorageNotificationCenterImplementation>(
            std::make_unique<LocalNotificationCenterFacade>(local));

    struct Watched {
        std::shared_ptr<PlistStorageNotificationsSynchronizable> storage;
        std::shared_ptr<RecordingStorageDelegate> delegate;
    };

    Watched watch(std::shared_ptr<platform::UserDefaults> defaults) {
        Watched w{PlistStorageNotificationsSynchronizable::create(
                      std::make_unique<UserDefaultsPlistStorage>(std::move(defaults)), center),
                  std::make_shared<RecordingStorageDelegate>()};
        w.storage->listeners().add(w.delegate);
        return w;
    }
};

PlistValue number(std::int64_t n) { return PlistValue(n); }

}  // namespace

TEST_F(StorageCenterTest, TwoStoragesOverOneDomainSeeEachOthersSynchronizedChanges) {
    // Two defaults objects over the same domain file, each with its own copy of it.
    std::shared_ptr<platform::UserDefaults> first = standard();
    platform::UserDefaults::resetForTesting();
    std::shared_ptr<platform::UserDefaults> second = standard();
    ASSERT_NE(first, second);
    ASSERT_EQ(first->filePath(), second->filePath());

    Watched a = watch(first);
    Watched b = watch(second);
    auto item = PreferenceItem<std::int64_t>::create(0, "Count", b.storage);

    a.storage->setValue(number(5), "Count");
    EXPECT_EQ(b.storage->value("Count"), std::nullopt);  // not synchronized yet
    ASSERT_TRUE(a.storage->synchronize());

    EXPECT_EQ(a.delegate->events, (std::vector<Event>{{"change", "Count", number(5)}, {"sync", "Count", number(5)}}));
    // B's base was reloaded before its delegates heard of it.
    EXPECT_EQ(b.delegate->events, (std::vector<Event>{{"sync", "Count", number(5)}}));
    EXPECT_EQ(item->value(), 5);

    // And the other way round.
    item->setValue(6);
    EXPECT_EQ(a.storage->value("Count"), number(6));
    EXPECT_EQ(a.delegate->events.back(), (Event{"sync", "Count", number(6)}));
}

TEST_F(StorageCenterTest, OtherBackingStoresAndFailedSynchronizesHearNothing) {
    Watched a = watch(standard());
    Watched same = watch(standard());
    Watched suite = watch(platform::UserDefaults::suite("com.velmora.Common"));

    a.storage->setValue(number(1), "k");
    ASSERT_TRUE(a.storage->synchronize());
    EXPECT_EQ(same.delegate->events, (std::vector<Event>{{"sync", "k", number(1)}}));
    EXPECT_TRUE(suite.delegate->events.empty());

    same.delegate->events.clear();
    blockWrites(*standard());
    a.storage->setValue(number(2), "k");
    EXPECT_FALSE(a.storage->synchronize());
    EXPECT_TRUE(same.delegate->events.empty());
}

TEST_F(StorageCenterTest, OnlyValidNoticesReachTheHandlers) {
    Watched a = watch(standard());
    const std::string id = a.storage->identifier();
    struct Case {
        const char* what;
        std::any object;
        std::vector<Event> heard;
    };
    const Case cases[] = {
        {"no object", std::any(), {}},
        {"a number", std::any(42), {}},
        {"text that is not JSON", std::any(std::string("{senderIdentifier")), {}},
        {"JSON without senderIdentifier", std::any(std::string(R"({"key":"k"})")), {}},
        {"senderIdentifier not a string", std::any(std::string(R"({"senderIdentifier":1})")), {}},
        {"key not a string", std::any(std::string(R"({"senderIdentifier":")" + id + R"(","key":1})")), {}},
        {"another store", std::any(std::string(R"({"senderIdentifier":"UserDefaults.nonStandard"})")), {}},
        {"no key: any key", std::any(std::string(R"({"senderIdentifier":")" + id + R"(","extra":1})")),
         {{"sync", std::nullopt, std::nullopt}}},
        {"a key", std::any(std::string(R"({"key":"k","senderIdentifier":")" + id + R"("})")),
         {{"sync", "k", std::nullopt}}},
    };
    for (const Case& c : cases) {
        a.delegate->events.clear();
        LocalNotificationCenterFacade(local).post(kPlistStorageNotificationName, c.object);
        EXPECT_EQ(a.delegate->events, c.heard) << c.what;
    }
}

TEST_F(StorageCenterTest, NoticeIsCompactJsonWithAbsentFieldsLeftOut) {
    PlistStorageNotificationInfo info{"id", std::nullopt, std::nullopt};
    EXPECT_EQ(info.toJSON(), R"({"senderIdentifier":"id"})");
    info.key = "k";
    info.senderAddressIdentifier = "0x10";
    EXPECT_EQ(PlistStorageNotificationInfo::fromJSON(*info.toJSON()), info);
    EXPECT_EQ((PlistStorageNotificationInfo{"bad \xFF", std::nullopt, std::nullopt}.toJSON()), std::nullopt);
}

TEST_F(StorageCenterTest, RemoveHandlersRemovesThoseOfEveryStorageOfTheStore) {
    Watched a = watch(standard());
    Watched same = watch(standard());
    Watched suite = watch(platform::UserDefaults::suite("com.velmora.Common"));
    ASSERT_EQ(center->handlers().size(), 2u);

    center->removeHandlers(*a.storage);
    EXPECT_EQ(center->handlers().count(a.storage->identifier()), 0u);
    a.storage->setValue(number(1), "k");
    ASSERT_TRUE(a.storage->synchronize());
    EXPECT_TRUE(same.delegate->events.empty());

    suite.storage->setValue(number(1), "k");
    ASSERT_TRUE(suite.storage->synchronize());
    EXPECT_EQ(suite.delegate->events.size(), 2u);  // its own change and sync; its own notice ignored
}

TEST_F(StorageCenterTest, DestroyedStorageAndCentreStopListening) {
    {
        Watched gone = watch(standard());
    }
    Watched a = watch(standard());
    a.storage->setValue(number(1), "k");
    ASSERT_TRUE(a.storage->synchronize());  // the dead storage's handler does nothing

    std::weak_ptr<PlistStorageNotificationCenterImplementation> weakCenter = center;
    center.reset();
    a.storage.reset();
    EXPECT_TRUE(weakCenter.expired());
    local.post(kPlistStorageNotificationName, nullptr,
               {{"object", std::any(std::string(R"({"senderIdentifier":"x"})"))}});
}
