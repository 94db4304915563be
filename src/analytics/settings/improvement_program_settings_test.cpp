#include "analytics/settings/improvement_program_settings.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "analytics/settings/analytics_test_support.h"
#include "analytics/settings/privacy_policy_consent.h"
#include "analytics/settings/user_defaults_settings.h"

namespace {

using platform::PlistDate;
using platform::PlistValue;
namespace fs = std::filesystem;

PlistDate today() { return PlistDate::fromTimePoint(std::chrono::system_clock::now()); }

class ImprovementProgramSettingsTest : public AnalyticsDefaultsTest {
protected:
    std::shared_ptr<ImprovementProgramSettings> settings() { return ImprovementProgramSettings::shared(); }
    std::optional<PlistValue> storedStart() { return standard()->objectForKey("improvementEnabledAt"); }
};

TEST_F(ImprovementProgramSettingsTest, TheConsentFlagIsFalseUntilRecordedAndTheRecordIsOnDiskAtOnce) {
    EXPECT_FALSE(isUserAcceptedPrivacyPolicy());
    standard()->setObject(PlistValue("YES"), "PrivacyPolicyWindow_UserAcceptedPrivacyPolicy");
    EXPECT_FALSE(isUserAcceptedPrivacyPolicy());

    recordUserAcceptedPrivacyPolicy();
    EXPECT_TRUE(isUserAcceptedPrivacyPolicy());
    // A process ended right now would find the acceptance.
    EXPECT_EQ(onDisk(standard()->filePath()).at("PrivacyPolicyWindow_UserAcceptedPrivacyPolicy"), PlistValue(true));
}

TEST_F(ImprovementProgramSettingsTest, ACorruptDefaultsFileIsMovedAsideAndConsentIsAskedAgain) {
    recordUserAcceptedPrivacyPolicy();
    const fs::path file = standard()->filePath();
    ASSERT_FALSE(platform::writeFileAtomically(file.string(), "<?xml version=\"1.0\"?><plist><dict><key>", 0600));
    platform::UserDefaults::resetForTesting();

    EXPECT_FALSE(isUserAcceptedPrivacyPolicy());
    EXPECT_TRUE(settings()->isParticipating());
    EXPECT_FALSE(settings()->isDataSendingAllowed());
    int asides = 0;
    for (const auto& entry : fs::directory_iterator(file.parent_path()))
        asides += entry.path().filename().string().starts_with(file.filename().string() + ".corrupt-");
    EXPECT_EQ(asides, 1);
}

TEST_F(ImprovementProgramSettingsTest, BeforeConsentNothingMaySendThoughTheUserTakesPart) {
    EXPECT_TRUE(settings()->isParticipating());
    EXPECT_EQ(settings()->participationStartDate(), std::nullopt);
    EXPECT_FALSE(settings()->isDataSendingAllowed());

    recordUserAcceptedPrivacyPolicy();
    EXPECT_TRUE(settings()->isDataSendingAllowed());
    settings()->setParticipating(false);
    EXPECT_FALSE(settings()->isParticipating());
    EXPECT_FALSE(settings()->isDataSendingAllowed());
}

TEST_F(ImprovementProgramSettingsTest, JoiningKeepsTheFirstStartLeavingDropsItAndEveryCallIsAnnouncedTwice) {
    PostCounter flagPosts("vxAnalyticsSendAnonymousDataChanged");
    PostCounter settingsPosts("sendAnonymousDataDidChange");
    EXPECT_STREQ(ImprovementProgramSettings::didChangeNotificationName(), "sendAnonymousDataDidChange");

    const PlistDate before = today();
    settings()->setParticipating(true);
    auto started = settings()->participationStartDate();
    ASSERT_TRUE(started);
    EXPECT_GE(*started, before);
    EXPECT_LE(*started, today());
    // The value stored already: still written through and announced.
    const PlistDate earlier {started->secondsSinceReferenceDate - 86400};
    standard()->setObject(earlier, "improvementEnabledAt");
    settings()->setParticipating(true);
    EXPECT_EQ(settings()->participationStartDate(), earlier);
    EXPECT_EQ(flagPosts.count(), 2);
    EXPECT_EQ(settingsPosts.count(), 2);

    settings()->setParticipating(false);
    EXPECT_FALSE(storedStart());
    EXPECT_EQ(onDisk(standard()->filePath()).count("improvementEnabledAt"), 0u);
    settings()->setParticipating(true);
    ASSERT_TRUE(settings()->participationStartDate());
    EXPECT_GT(*settings()->participationStartDate(), earlier);
    EXPECT_EQ(onDisk(standard()->filePath()).at("a_sendAnonymousData"), PlistValue(true));
    EXPECT_EQ(flagPosts.count(), 4);
    EXPECT_EQ(settingsPosts.count(), 4);
}

TEST_F(ImprovementProgramSettingsTest, AStartThatIsNotADateReadsAsNoneAndIsOverwrittenOnJoining) {
    standard()->setObject(PlistValue("2024-01-01"), "improvementEnabledAt");
    EXPECT_EQ(settings()->participationStartDate(), std::nullopt);
    settings()->setParticipating(true);
    ASSERT_TRUE(storedStart());
    EXPECT_TRUE(storedStart()->isDate());
}

TEST_F(ImprovementProgramSettingsTest, MigrationMarksOnlyConsentingParticipantsWithoutAStart) {
    struct Case {
        const char* name;
        bool consent;
        std::optional<bool> sendFlag;
        std::optional<PlistValue> start;
        std::optional<PlistValue> expected;
    };
    const PlistDate someDay {700000000};
    const Case cases[] = {
        {"consent, flag absent", true, std::nullopt, std::nullopt, ImprovementProgramSettings::kDistantPast},
        {"consent, flag on", true, true, std::nullopt, ImprovementProgramSettings::kDistantPast},
        {"consent, flag off", true, false, std::nullopt, std::nullopt},
        {"no consent, flag on", false, true, std::nullopt, std::nullopt},
        {"no consent, flag absent", false, std::nullopt, std::nullopt, std::nullopt},
        {"a start stored", true, true, someDay, someDay},
        {"a start that is no date", true, true, PlistValue(3), ImprovementProgramSettings::kDistantPast},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::UserDefaults::resetForTesting();
        testsupport::ScopedHome home;
        if (c.consent) recordUserAcceptedPrivacyPolicy();
        if (c.sendFlag) standard()->setBool(*c.sendFlag, "a_sendAnonymousData");
        standard()->setObject(c.start, "improvementEnabledAt");
        PostCounter posts("sendAnonymousDataDidChange");

        settings()->migrateIfNeeded();
        EXPECT_EQ(storedStart(), c.expected);
        settings()->migrateIfNeeded();
        EXPECT_EQ(storedStart(), c.expected);
        EXPECT_EQ(posts.count(), 0);
    }
}

TEST_F(ImprovementProgramSettingsTest, TheDistantPastIsWrittenAsADateAndReadsBackAsOne) {
    recordUserAcceptedPrivacyPolicy();
    settings()->migrateIfNeeded();
    restart();
    EXPECT_NE(testsupport::readFile(standard()->filePath()).find("<date>1932-12-13T20:45:52Z</date>"), std::string::npos);
    EXPECT_EQ(settings()->participationStartDate(), ImprovementProgramSettings::kDistantPast);
}

TEST_F(ImprovementProgramSettingsTest, TheSharedSettingsFollowAResetOfTheDefaults) {
    auto first = settings();
    EXPECT_EQ(settings(), first);
    EXPECT_EQ(first->userDefaults(), standard());
    first->setParticipating(false);

    platform::UserDefaults::resetForTesting();
    testsupport::ScopedHome otherHome;
    auto second = settings();
    EXPECT_NE(second, first);
    EXPECT_EQ(second->userDefaults(), standard());
    EXPECT_TRUE(second->isParticipating());
}

}  // namespace
