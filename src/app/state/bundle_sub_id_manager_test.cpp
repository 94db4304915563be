/*
 * Checks which source answers for the sub ID, and what the user defaults hold afterwards, against
 * a small app bundle written to a temporary folder. Each case installs its bundle, then fills the
 * defaults, and reads last, because the first read is the one that loads. A second test covers
 * setting and clearing the value within one run.
 */
#include "app/state/bundle_sub_id_manager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "foundation/plist_storage_test_support.h"
#include "platform/bundle.h"
#include "testsupport/temp_home.h"

namespace {

using platform::PlistValue;

class BundleSubIDManagerTest : public SettingsTest {
protected:
    // The main bundle and the held value are process-wide, so both are put back for the tests that
    // follow.
    ~BundleSubIDManagerTest() override {
        platform::Bundle::restoreMainForTesting();
        BundleSubIDManager::resetForTesting();
    }

    // A bundle whose Info.plist holds `entry` under the key (none: no entry).
    void useBundle(const std::optional<PlistValue>& entry) {
        PlistValue::Dictionary info{{"CFBundleIdentifier", PlistValue("com.velmora.ordwell")}};
        if (entry) info.emplace(BundleSubIDManager::kKey, *entry);
        apps_.write("Ordwell.app/Contents/Info.plist", PlistValue(info).toXml());
        platform::Bundle::setMainForTesting((apps_.path() / "Ordwell.app").string());
        platform::UserDefaults::resetForTesting();
        // Without this the value held from the previous case would answer, and the new bundle
        // would not be read.
        BundleSubIDManager::resetForTesting();
    }

    testsupport::TempDir apps_;
};

TEST_F(BundleSubIDManagerTest, TheBundlesTextWinsAndIsRememberedElseTheDefaultsAnswer) {
    struct Case {
        const char* what;
        std::optional<PlistValue> inBundle;
        std::optional<PlistValue> inDefaults;
        std::optional<std::string> expected;
        std::optional<PlistValue> defaultsAfter;
    };
    // The empty text and the missing entry are separate cases because they take different branches
    // in the load.
    const Case cases[] = {
        {"a bundle value", PlistValue("store7"), PlistValue("old"), "store7", PlistValue("store7")},
        {"an empty bundle value", PlistValue(""), PlistValue("old"), "old", PlistValue("old")},
        {"no bundle value", std::nullopt, PlistValue("old"), "old", PlistValue("old")},
        {"neither", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"a number in the bundle", PlistValue(std::int64_t{7}), PlistValue("old"), "old", PlistValue("old")},
        {"a number in the defaults", std::nullopt, PlistValue(std::int64_t{7}), std::nullopt, PlistValue(std::int64_t{7})},
    };
    for (const Case& c : cases) {
        useBundle(c.inBundle);
        standard()->setObject(c.inDefaults, BundleSubIDManager::kKey);
        standard()->synchronize();
        EXPECT_EQ(BundleSubIDManager::subId(), c.expected) << c.what;
        EXPECT_EQ(BundleSubIDManager::subIdForNewsUsage(), c.expected) << c.what;
        EXPECT_EQ(BundleSubIDManager::subIdForUserDisplay(), c.expected) << c.what;
        // Tells a remembered value from one merely answered: "store7" has to replace "old" in the
        // defaults, while an empty entry leaves "old" there.
        EXPECT_EQ(onDisk(*standard(), BundleSubIDManager::kKey), c.defaultsAfter) << c.what;
    }
}

TEST_F(BundleSubIDManagerTest, SettingTheValueChangesThisRunOnlyAndTheValueIsReadOnce) {
    useBundle(PlistValue("store7"));
    EXPECT_EQ(BundleSubIDManager::subId(), "store7");
    BundleSubIDManager::setSubId("beta");
    EXPECT_EQ(BundleSubIDManager::subId(), "beta");
    EXPECT_EQ(BundleSubIDManager::subIdForNewsUsage(), "beta");
    EXPECT_EQ(BundleSubIDManager::subIdForUserDisplay(), "beta");
    EXPECT_EQ(onDisk(*standard(), BundleSubIDManager::kKey), PlistValue("store7"));

    // A third text, so that a second reading would show up as "elsewhere" and could not pass for
    // "store7" or "beta".
    standard()->setObject(PlistValue("elsewhere"), BundleSubIDManager::kKey);
    BundleSubIDManager::setSubId(std::nullopt);
    EXPECT_EQ(BundleSubIDManager::subId(), std::nullopt) << "none clears it; the defaults are not read again";
}

}  // namespace
