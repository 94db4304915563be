/*
 * Checks the cached settings and the uncached accessors by comparing what the getters answer with
 * what onDisk finds in the store. A cached object reads the store once, when it is made, so a test
 * has to store its starting values before it first asks for a setting. The shared objects are
 * dropped before and after each test, so no test sees values cached by another.
 */
#include "foundation/cached_settings.h"

#include <gtest/gtest.h>

#include "foundation/plist_storage_test_support.h"

using platform::PlistValue;

namespace {

class CachedSettingsTest : public SettingsTest {
protected:
    // The shared objects are globals and would outlive a test. The base class is built before this
    // reset and torn down after the one in the destructor, so its set-up is in place for both.
    CachedSettingsTest() { resetCachedSettingsForTesting(); }
    ~CachedSettingsTest() override { resetCachedSettingsForTesting(); }

    // Writes through a defaults object of its own, past the cache.
    void storeBehindTheCache(const std::string& key, const PlistValue& value) {
        standard()->setObject(value, key);
        ASSERT_TRUE(standard()->synchronize());
    }
};

const char* const kKeys[] = {"ShowHint", "SuppressSomeFoldersNotScannedAlert", "ShowCleanPergeableSpaceAlert",
                             "AllowRemovingHiddenFiles", "NeedShowNewsAutomatically"};

}  // namespace

TEST_F(CachedSettingsTest, FirstRunAnswersTheDefaultsAndWritesNothing) {
    EXPECT_TRUE(showHintForSelectedItem());
    EXPECT_FALSE(suppressSomeFoldersNotScannedAlert());
    EXPECT_TRUE(showCleanPergeableSpaceAlert());
    EXPECT_FALSE(allowRemovingHiddenFiles());
    EXPECT_TRUE(isNeedShowNewsAutomatically());

    EXPECT_TRUE(standard()->synchronize());
    // Asking for a setting must not store its default: even after a synchronize there is no file.
    EXPECT_FALSE(std::filesystem::exists(standard()->filePath()));
    for (const char* key : kKeys) EXPECT_EQ(standard()->objectForKey(key), std::nullopt) << key;
    EXPECT_EQ(&cachedShowHintForSelectedItem(), &cachedShowHintForSelectedItem());
}

TEST_F(CachedSettingsTest, TextWhereABooleanIsStoredReadsAsTheDefault) {
    // Each text says the opposite of its setting's default, so reading it as a boolean would show
    // up below.
    storeBehindTheCache("ShowHint", PlistValue("no"));
    storeBehindTheCache("AllowRemovingHiddenFiles", PlistValue("yes"));
    EXPECT_TRUE(showHintForSelectedItem());
    EXPECT_FALSE(allowRemovingHiddenFiles());
}

TEST_F(CachedSettingsTest, WritesGoThroughAtOnceEvenForTheValueAlreadyHeld) {
    // false is already the default here, and it must reach the disk all the same.
    ASSERT_TRUE(setAllowRemovingHiddenFiles(false));
    EXPECT_EQ(onDisk(*standard(), "AllowRemovingHiddenFiles"), PlistValue(false));

    // A change made past the cache is not seen, and the next write overwrites it.
    storeBehindTheCache("AllowRemovingHiddenFiles", PlistValue(true));
    EXPECT_FALSE(allowRemovingHiddenFiles());
    ASSERT_TRUE(setAllowRemovingHiddenFiles(false));
    EXPECT_EQ(onDisk(*standard(), "AllowRemovingHiddenFiles"), PlistValue(false));
}

TEST_F(CachedSettingsTest, FailedWriteIsReportedAndTheNextSaveWritesTheCachedValue) {
    blockWrites(*standard());
    EXPECT_FALSE(setShowHintForSelectedItem(false));
    EXPECT_FALSE(showHintForSelectedItem());

    unblockWrites();
    // Saving a different setting also writes out the ShowHint change that the failed write left
    // pending.
    EXPECT_TRUE(setIsNeedShowNewsAutomatically(false));
    EXPECT_EQ(onDisk(*standard(), "ShowHint"), PlistValue(false));
    EXPECT_EQ(onDisk(*standard(), "NeedShowNewsAutomatically"), PlistValue(false));
}

TEST_F(CachedSettingsTest, ListsAndDictionaries) {
    const PlistValue::Dictionary stored{{"a", PlistValue(std::int64_t{1})}};
    storeBehindTheCache("Recent", PlistValue(stored));
    const PlistValue fallbackList(PlistValue::Array{PlistValue("x")});

    // The uncached accessor answers whatever is stored; the cached object only a list.
    EXPECT_EQ(getArrayValueForKey(*standard(), "Recent", fallbackList), PlistValue(stored));
    EXPECT_EQ(getArrayValueForKey(*standard(), "Unset", fallbackList), fallbackList);
    // Made after the dictionary was stored, since it reads the store only now. Its value is that
    // dictionary, so the list getter falls back to the default while the dictionary getter answers
    // the stored one.
    std::unique_ptr<CachedDefaultsValue> recent = CachedDefaultsValue::initWithKey("Recent", fallbackList);
    EXPECT_EQ(recent->getArrayValue(), fallbackList.asArray());
    EXPECT_EQ(recent->getDictionaryValue(), stored);
    EXPECT_EQ(CachedDefaultsValue::initWithKey("Recent", std::nullopt)->getArrayValue(), std::nullopt);

    ASSERT_TRUE(recent->saveArrayValue(std::nullopt));
    EXPECT_EQ(onDisk(*standard(), "Recent"), std::nullopt);
    ASSERT_TRUE(saveDictionaryValue(*standard(), stored, "Recent"));
    EXPECT_EQ(onDisk(*standard(), "Recent"), PlistValue(stored));

    EXPECT_EQ(CachedDefaultsValue::initWithKey(std::nullopt, fallbackList), nullptr);
}

TEST_F(CachedSettingsTest, UncachedNumbers) {
    auto defaults = platform::UserDefaults::suite("com.velmora.Common");
    // The largest value must come back exactly, neither rounded nor cut to the signed range.
    ASSERT_TRUE(saveUnsignedLongLongValue(*defaults, UINT64_MAX, "Big"));
    ASSERT_TRUE(saveBoolValue(*defaults, true, "On"));
    defaults->setObject(PlistValue("7"), "Text");

    EXPECT_EQ(getUnsignedLongLongValueForKey(*defaults, "Big", 0), UINT64_MAX);
    // Text is not parsed as a number: "7" gives the default 3, not 7.
    EXPECT_EQ(getUnsignedLongLongValueForKey(*defaults, "Text", 3), 3u);
    EXPECT_TRUE(getBoolValueForKey(*defaults, "On", false));
    EXPECT_TRUE(getBoolValueForKey(*defaults, "Big", false));  // non-zero
    EXPECT_FALSE(getBoolValueForKey(*defaults, "Text", false));
    EXPECT_EQ(onDisk(*defaults, "On"), PlistValue(true));
}
