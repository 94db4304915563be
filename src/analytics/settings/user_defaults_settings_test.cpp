/*
 * Checks the analytics settings from both sides: values go in through UserDefaultsSettings and are
 * read as raw keys, or are planted as raw keys and read through the class. The keys are spelled
 * out as literals, so renaming a constant in the implementation fails here instead of passing
 * unnoticed. The migration tests compare the whole saved dictionary, which also proves that no old
 * key is left behind. Notifications are counted from the moment a PostCounter is constructed, so
 * it has to exist before the first change.
 */
#include "analytics/settings/user_defaults_settings.h"

#include <gtest/gtest.h>

#include <chrono>
#include <regex>

#include "analytics/settings/analytics_test_support.h"

namespace {

using platform::PlistValue;

double now() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

bool isUpperCaseUUID(const std::string& s) {
    return std::regex_match(s, std::regex("[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}"));
}

using UserDefaultsSettingsTest = AnalyticsDefaultsTest;

TEST_F(UserDefaultsSettingsTest, AFreshInstallationSendsCountsNothingAndFixesItsFirstLaunchOnFirstRead) {
    UserDefaultsSettings settings;
    EXPECT_TRUE(settings.sendAnonymousData());
    EXPECT_EQ(settings.numberOfLaunches(), 0);
    EXPECT_EQ(settings.currentLaunchTime(), std::nullopt);
    EXPECT_EQ(settings.previousLaunchTime(), std::nullopt);
    // The getters called so far must not create the key; only firstLaunchTime() may.
    EXPECT_FALSE(standard()->objectForKey("a_firstLaunchTimeStamp"));

    // The stored time has to lie between two readings of the same system clock, one taken before
    // the call and one after it.
    const double before = now();
    const double first = settings.firstLaunchTime();
    EXPECT_GE(first, before);
    EXPECT_LE(first, now());
    EXPECT_EQ(standard()->objectForKey("a_firstLaunchTimeStamp"), PlistValue(first));
    EXPECT_EQ(settings.firstLaunchTime(), first);

    restart();
    // A new settings object has to find the value in the defaults. This comparison tolerates a few
    // units in the last place, while the one before the restart is exact.
    EXPECT_DOUBLE_EQ(UserDefaultsSettings().firstLaunchTime(), first);
}

TEST_F(UserDefaultsSettingsTest, StoredNumbersReadWithTheDefaultsConversions) {
    UserDefaultsSettings settings;
    settings.setNumberOfLaunches(41);
    EXPECT_EQ(standard()->objectForKey("a_numberOfLaunches"), PlistValue(41));
    standard()->setObject(PlistValue(1700000000), "a_currentLaunchTimeStampKey");  // an integer
    standard()->setObject(PlistValue("yesterday"), "a_previousLaunchTimeStampKey");
    // A text is present, so firstLaunchTime() takes it as stored, answers 0.0 and writes nothing.
    standard()->setObject(PlistValue("long ago"), "a_firstLaunchTimeStamp");
    EXPECT_EQ(settings.numberOfLaunches(), 41);
    EXPECT_EQ(settings.currentLaunchTime(), 1700000000.0);
    EXPECT_EQ(settings.previousLaunchTime(), 0.0);  // present but no number
    EXPECT_EQ(settings.firstLaunchTime(), 0.0);
    EXPECT_EQ(standard()->objectForKey("a_firstLaunchTimeStamp"), PlistValue("long ago"));  // not replaced

    standard()->setObject(PlistValue("many"), "a_numberOfLaunches");
    EXPECT_EQ(settings.numberOfLaunches(), 0);
}

TEST_F(UserDefaultsSettingsTest, OptingOutDropsTheClientIdSoThatOptingInAgainGetsANewOne) {
    UserDefaultsSettings settings;
    // Created before the id is made, so the count of 1 after opting out also shows that making an
    // id posts nothing.
    PostCounter posts("vxAnalyticsSendAnonymousDataChanged");
    const std::string first = settings.analyticsUserID();
    EXPECT_TRUE(isUpperCaseUUID(first)) << first;
    EXPECT_EQ(settings.analyticsUserID(), first);
    EXPECT_EQ(standard()->stringForKey("a:user_id"), first);

    settings.setSendAnonymousData(false);
    EXPECT_FALSE(settings.sendAnonymousData());
    EXPECT_FALSE(standard()->objectForKey("a:user_id"));
    EXPECT_EQ(posts.count(), 1);

    // Already out: whatever id is stored stays, and the change is still announced.
    standard()->setObject(PlistValue("KEPT"), "a:user_id");
    settings.setSendAnonymousData(false);
    EXPECT_EQ(standard()->stringForKey("a:user_id"), "KEPT");
    EXPECT_EQ(posts.count(), 2);

    // Removed by hand because turning the flag on leaves a stored id alone; otherwise "KEPT" would
    // be answered below instead of a new UUID.
    standard()->removeObjectForKey("a:user_id");
    settings.setSendAnonymousData(true);
    EXPECT_EQ(posts.count(), 3);
    EXPECT_TRUE(settings.sendAnonymousData());
    const std::string second = settings.analyticsUserID();
    EXPECT_TRUE(isUpperCaseUUID(second));
    EXPECT_NE(second, first);
}

TEST_F(UserDefaultsSettingsTest, AClientIdThatIsNotTextIsReplaced) {
    // stringForKey() gives nothing for this number, so the getter takes the id as missing and
    // overwrites it.
    standard()->setObject(PlistValue(12345), "a:user_id");
    const std::string id = UserDefaultsSettings().analyticsUserID();
    EXPECT_TRUE(isUpperCaseUUID(id));
    EXPECT_EQ(standard()->stringForKey("a:user_id"), id);
}

TEST_F(UserDefaultsSettingsTest, MigratingOnlyAnOldOptOutTurnsTheFlagOffAndDropsTheClientId) {
    standard()->setObject(PlistValue(false), "ga_sendAnonymousData");
    standard()->setObject(PlistValue("OLD-CLIENT"), "a:user_id");
    PostCounter posts("vxAnalyticsSendAnonymousDataChanged");

    // The new flag is absent and therefore on, so moving the old false is a change from on to off:
    // one post, and the client id goes.
    UserDefaultsSettings::migrateToNewAnalyticsUD();
    EXPECT_EQ(posts.count(), 1);
    auto saved = onDisk(standard()->filePath());  // written by the migration itself
    EXPECT_EQ(saved, (PlistValue::Dictionary {{"a_sendAnonymousData", false}}));

    // Later launches only drop the old client id again.
    standard()->setObject(PlistValue("ga-id"), "ga:user_id");
    UserDefaultsSettings::migrateToNewAnalyticsUD();
    // The old flag key is gone after the first run, so the setter is not reached and the count
    // stays at 1.
    EXPECT_EQ(posts.count(), 1);
    EXPECT_EQ(onDisk(standard()->filePath()), saved);
}

TEST_F(UserDefaultsSettingsTest, MigrationMovesEveryOldKeyOverTheNewOne) {
    auto d = standard();
    d->setObject(PlistValue("ga-id"), "ga:user_id");
    d->setObject(PlistValue(7), "ga_numberOfLaunches");
    d->setObject(PlistValue(1600000000.5), "ga_firstLaunchTimeStamp");
    d->setObject(PlistValue(1600000300.0), "ga_currentLaunchTimeStampKey");
    // An integer on purpose: the move goes through doubleForKey(), so 1600000200.0 is expected
    // under the new key.
    d->setObject(PlistValue(1600000200), "ga_previousLaunchTimeStampKey");
    d->setObject(PlistValue(true), "ga_sendAnonymousData");
    // The new keys already hold 2 and 1.0, so finding 7 and 1600000000.5 afterwards proves that
    // old values win.
    d->setObject(PlistValue(2), "a_numberOfLaunches");
    d->setObject(PlistValue(1.0), "a_firstLaunchTimeStamp");
    d->setObject(PlistValue("CLIENT"), "a:user_id");

    UserDefaultsSettings::migrateToNewAnalyticsUD();
    EXPECT_EQ(onDisk(d->filePath()), (PlistValue::Dictionary {
                                         {"a:user_id", "CLIENT"},  // the flag stayed on
                                         {"a_currentLaunchTimeStampKey", 1600000300.0},
                                         {"a_firstLaunchTimeStamp", 1600000000.5},
                                         {"a_numberOfLaunches", 7},
                                         {"a_previousLaunchTimeStampKey", 1600000200.0},
                                         {"a_sendAnonymousData", true},
                                     }));
}

}  // namespace
