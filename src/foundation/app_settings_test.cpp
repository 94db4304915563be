/*
 * Checks the settings class for its defaults on an empty store, its reading of values of other
 * types, the exact keys it writes and their arrival on disk. The tests plant values through
 * standard() and read them through an AppSettings built without arguments, so both must reach the
 * same defaults.
 */
#include "foundation/app_settings.h"

#include <gtest/gtest.h>

#include <optional>

#include "foundation/plist_storage_test_support.h"

namespace {

using platform::PlistValue;

class AppSettingsTest : public SettingsTest {};

// Relies on the fixture starting with none of these keys stored.
TEST_F(AppSettingsTest, AFreshInstallationReadsTheDefaults) {
    AppSettings settings;
    EXPECT_TRUE(settings.isNeedToAttachProfileReport());
    EXPECT_TRUE(settings.isNeedShowMusicConfirmRemoveDialog());
    EXPECT_EQ(settings.hrLogsListSortType(), 0);
    EXPECT_EQ(settings.appAppearanceTypeValue(), 2);
    EXPECT_STREQ(AppSettings::appAppearanceTypeValueKey(), "AppAppearanceTypeValueKey");
}

TEST_F(AppSettingsTest, BooleansReadTrueOnlyWhileTheKeyHoldsNothing) {
    struct Case {
        const char* what;
        std::optional<PlistValue> stored;
        bool expected;
    };
    // Only the first row exercises the default. The text and the list show that a stored object of
    // an unsuitable type reads as false and is not treated as absent.
    const Case cases[] = {
        {"absent", std::nullopt, true},
        {"false", PlistValue(false), false},
        {"true", PlistValue(true), true},
        {"the number 0", PlistValue(std::int64_t{0}), false},
        {"the number 5", PlistValue(std::int64_t{5}), true},
        {"a text", PlistValue("YES"), false},
        {"a list", PlistValue(PlistValue::Array{}), false},
    };
    // One object serves all the rows, so a getter that cached its first answer would fail here.
    AppSettings settings;
    for (const Case& c : cases) {
        standard()->setObject(c.stored, AppSettings::kIsNeedToAttachProfileReportKey);
        standard()->setObject(c.stored, AppSettings::kIsNeedShowMusicConfirmRemoveDialogKey);
        EXPECT_EQ(settings.isNeedToAttachProfileReport(), c.expected) << c.what;
        EXPECT_EQ(settings.isNeedShowMusicConfirmRemoveDialog(), c.expected) << c.what;
    }
}

TEST_F(AppSettingsTest, WritesLandUnderTheStoredKeysAndOnDiskAtOnce) {
    AppSettings settings;
    settings.setIsNeedShowMusicConfirmRemoveDialog(false);
    settings.setIsNeedToAttachProfileReport(false);
    settings.setHrLogsListSortType(3);
    settings.setAppAppearanceTypeValue(1);

    EXPECT_FALSE(settings.isNeedShowMusicConfirmRemoveDialog());
    // The keys are spelled out instead of taken from the constants, so changing a constant's text,
    // which would orphan stored choices, fails the test.
    EXPECT_EQ(onDisk(*standard(), "isShowMusicConfirmRemoveDialog"), PlistValue(false));
    EXPECT_EQ(onDisk(*standard(), "isNeedShowMusicConfirmRemoveDialog"), std::nullopt)
        << "the property's name is no key";
    EXPECT_EQ(onDisk(*standard(), "isNeedToAttachProfileReport"), PlistValue(false));
    EXPECT_EQ(onDisk(*standard(), "HRLogsListSortType"), PlistValue(std::int64_t{3}));
    EXPECT_EQ(onDisk(*standard(), "AppAppearanceTypeValueKey"), PlistValue(std::int64_t{1}));

    // Removed through the defaults themselves, as the setter can store only true or false.
    standard()->removeObjectForKey(AppSettings::kIsNeedShowMusicConfirmRemoveDialogKey);
    EXPECT_TRUE(settings.isNeedShowMusicConfirmRemoveDialog()) << "removing the key makes it true again";
}

TEST_F(AppSettingsTest, TheModeOfAnotherTypeReadsAsAbsent) {
    AppSettings settings;
    // A lenient conversion would give 0 here; expecting 2 proves that text is not converted.
    standard()->setObject(PlistValue("0"), AppSettings::kAppAppearanceTypeValueKey);
    EXPECT_EQ(settings.appAppearanceTypeValue(), 2);
    standard()->setObject(PlistValue(std::int64_t{0}), AppSettings::kAppAppearanceTypeValueKey);
    EXPECT_EQ(settings.appAppearanceTypeValue(), 0);
    // The sort type also ignores text, but falls back to 0, its own default, and not to 5.
    standard()->setObject(PlistValue("5"), AppSettings::kHRLogsListSortTypeKey);
    EXPECT_EQ(settings.hrLogsListSortType(), 0);
}

}  // namespace
