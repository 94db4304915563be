/*
 * Checks how VXNewsConfigurator names its stored state and chooses between the two feeds. The
 * first test compares keys, folders and addresses for several feed types, the second builds
 * configurators with changing test modes and looks at what is left in the suite and on disk, and
 * the third stores pages and asks which downloader and checker are current. The fixture resets the
 * state before each test, but configurators made within one test see what earlier ones left
 * behind.
 */
#include "promotion/VXCocoaPromo/news/vx_news_configurator.h"

#include <gtest/gtest.h>

#include "promotion/VXCocoaPromo/news/news_test_support.h"

namespace {

using namespace news_testing;

// Registered during static initialisation, so the environment is set up before the first test
// runs; googletest owns and deletes the object.
[[maybe_unused]] testing::Environment* const kEnvironment = testing::AddGlobalTestEnvironment(new NewsEnvironment);

constexpr const char* kGroup = "com.velmora.news-test-group";

// The names source is an empty weak pointer and no manifest address is given, so the built-in
// addresses are used. Construction alone compares the test mode with the suite's, so a call whose
// result is dropped still has an effect.
std::shared_ptr<VXNewsConfigurator> configurator(VXNewsType type, std::optional<std::string> subID = std::nullopt,
                                                 bool testMode = false, bool blockSuperNews = false) {
    return std::make_shared<VXNewsConfigurator>(std::weak_ptr<AbstractNewsManagerNotificationsNamesSource>(), kGroup,
                                                std::nullopt, testMode, type, std::move(subID), nullptr,
                                                blockSuperNews);
}

class NewsConfiguratorTest : public testing::Test {
protected:
    NewsConfiguratorTest() { freshState(); }
};

TEST_F(NewsConfiguratorTest, KeysAndFoldersOfTheFeeds) {
    struct Case {
        VXNewsType type;
        std::optional<std::string> subID;
        std::string readKey, prefix, superReadKey, superPrefix, folderPrefix, superFolderPrefix, superManifest;
    };
    // The subID goes into the normal news' keys only, and in two places: with "abc" the read key
    // ends in "last_readed_versionabc", while the date key has it before the last colon, as in
    // "PROMO_MANAGER:news_proabc:last_update_date". The folder prefixes ignore it, and an empty
    // subID counts as none. Both suite types share one set of super news keys, so they share the
    // read state too.
    const Case cases[] = {
        {VXNewsType::pro, std::nullopt, "PROMO_MANAGER:news_pro:last_readed_version", "PROMO_MANAGER:news_pro:",
         "PROMO_MANAGER:super_news_not_suite_pro:last_readed_version", "PROMO_MANAGER:super_news_not_suite_pro:",
         "News3_pro_v", "News3Common_not_suite_pro_v", "/pro-support/v3/common/superNews3Pro.xml"},
        {VXNewsType::pro, "abc", "PROMO_MANAGER:news_pro:last_readed_versionabc", "PROMO_MANAGER:news_proabc:",
         "PROMO_MANAGER:super_news_not_suite_pro:last_readed_version", "PROMO_MANAGER:super_news_not_suite_pro:",
         "News3_pro_v", "News3Common_not_suite_pro_v", "/pro-support/v3/common/superNews3Pro.xml"},
        {VXNewsType::suiteFree, std::nullopt, "PROMO_MANAGER:news_suite_free:last_readed_version",
         "PROMO_MANAGER:news_suite_free:", "PROMO_MANAGER:super_news_suite:last_readed_version",
         "PROMO_MANAGER:super_news_suite:", "News3_suiteFree_v", "News3Common_suite_v",
         "/pro-support/v3/corvane-pro/superNews3.xml"},
        {VXNewsType::suitePro, std::nullopt, "PROMO_MANAGER:news_suite_pro:last_readed_version",
         "PROMO_MANAGER:news_suite_pro:", "PROMO_MANAGER:super_news_suite:last_readed_version",
         "PROMO_MANAGER:super_news_suite:", "News3_suitePro_v", "News3Common_suite_v",
         "/pro-support/v3/corvane-pro/superNews3.xml"},
        {VXNewsType::free, "", "PROMO_MANAGER:news:last_readed_version", "PROMO_MANAGER:news:",
         "PROMO_MANAGER:super_news_not_suite:last_readed_version", "PROMO_MANAGER:super_news_not_suite:", "News3_free_v",
         "News3Common_not_suite_v", "/pro-support/v3/common/superNews3.xml"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.readKey);
        const auto config = configurator(c.type, c.subID);
        EXPECT_EQ(config->normalNewsFreshChecker()->key(), c.readKey);
        EXPECT_EQ(config->superNewsFreshChecker()->key(), c.superReadKey);
        const auto normal = config->normalNewsInitData();
        const auto super = config->superNewsInitData();
        EXPECT_EQ(normal->prefs_last_update_date_key, c.prefix + "last_update_date");
        EXPECT_EQ(super->prefs_last_update_date_key, c.superPrefix + "last_update_date");
        EXPECT_EQ(normal->html_folder_prefix, c.folderPrefix);
        EXPECT_EQ(super->html_folder_prefix, c.superFolderPrefix);
        EXPECT_EQ(super->xml_url.path().toStdString(), c.superManifest);
        // The message is evaluated only when the check fails, so the optional is dereferenced only
        // when it holds a failure.
        EXPECT_FALSE(normal->validationFailure()) << *normal->validationFailure();
        EXPECT_FALSE(super->validationFailure()) << *super->validationFailure();
    }

    const auto config = configurator(VXNewsType::free);
    const auto normal = config->normalNewsInitData();
    EXPECT_EQ(normal->xml_url.toString().toStdString(), "https://127.0.0.1:9/pro-support/corvane-pro/news.xml");
    EXPECT_EQ(normal->embedded_file_name, "news.html");
    EXPECT_EQ(normal->width->embeddedValue, 380);
    EXPECT_EQ(normal->height->embeddedValue, 349);
    EXPECT_EQ(normal->userDefaults, platform::UserDefaults::standard());
    const auto super = config->superNewsInitData();
    EXPECT_EQ(super->embedded_file_name, "suite-news.html");
    EXPECT_EQ(super->width->embeddedValue, 383);
    EXPECT_EQ(super->height->embeddedValue, 348);
    // The defaults suite goes by the bare group identifier, while the folder below has the team
    // identifier and a dot in front of it.
    EXPECT_EQ(super->userDefaults, platform::UserDefaults::suite(kGroup));
    EXPECT_EQ(super->cache_folder_path, (NewsEnvironment::home_->dataHome() / "velmora" /
                                         (std::string(ORDWELL_DEVELOPER_TEAM_ID_FOR_TESTS) + "." + kGroup) / "CommonNews")
                                            .string());
    // Both built-in pages are in the package's bundle.
    EXPECT_TRUE(super->embeddedFileBundle().pathForResource("suite-news", "html"));
    EXPECT_TRUE(normal->embeddedFileBundle().pathForResource("news", "html"));

    const auto test = configurator(VXNewsType::suitePro, std::nullopt, true);
    EXPECT_EQ(test->normalNewsManifestURL().toString().toStdString(),
              "https://127.0.0.1:9/beta/pro-support/corvane-pro/news.xml");
    EXPECT_EQ(test->superNewsManifestURL().toString().toStdString(),
              "https://127.0.0.1:9/beta/pro-support/v3/corvane-pro/superNews3.xml");
    // The super news folder ends in "CommonNews", so "test-promo" is one level up; the normal news
    // folder ends in "test-promo" itself.
    EXPECT_EQ(fs::path(*test->superNewsCacheFolderPath(true)).parent_path().filename(), "test-promo");
    EXPECT_EQ(fs::path(*test->normalNewsCacheFolderPath()).filename(), "test-promo");
}

TEST_F(NewsConfiguratorTest, ASwitchOfTheTestModeEitherWayClearsTheSharedStateAndTheSameModeKeepsIt) {
    auto suite = platform::UserDefaults::suite(kGroup);
    auto own = platform::UserDefaults::standard();
    const auto fill = [&] {
        suite->setInteger(3, "PROMO_MANAGER:super_news_not_suite:last_readed_version");
        // The mark is looked for anywhere in the key, so this one must go although it does not
        // begin with it.
        suite->setInteger(4, "another:PROMO_MANAGER_key");
        suite->setInteger(5, "kept");
        suite->synchronize();
    };
    own->setInteger(6, "PROMO_MANAGER:news:last_readed_version");
    // Leaves the test mode off in the suite, so the loop has to begin with true for its first pass
    // to be a change.
    const auto config = configurator(VXNewsType::free);
    // Neither folder lies inside the other (".../CommonNews" and ".../test-promo/CommonNews"), so
    // removing one cannot take the other along.
    const fs::path normalFolder = *config->superNewsCacheFolderPath(false);
    const fs::path testFolder = *config->superNewsCacheFolderPath(true);

    for (const bool mode : {true, false}) {
        SCOPED_TRACE(mode);
        fill();
        fs::create_directories(normalFolder / "News3Common_not_suite_v1_default");
        fs::create_directories(testFolder / "News3Common_not_suite_v1_default");
        configurator(VXNewsType::free, std::nullopt, mode);
        EXPECT_EQ(suite->boolForKey("testModeKey"), mode);
        EXPECT_FALSE(suite->objectForKey("PROMO_MANAGER:super_news_not_suite:last_readed_version"));
        EXPECT_FALSE(suite->objectForKey("another:PROMO_MANAGER_key"));
        EXPECT_EQ(suite->integerForKey("kept"), 5);
        // The previous mode's folder goes; the new mode's stays.
        EXPECT_EQ(fs::exists(normalFolder), mode == false);
        EXPECT_EQ(fs::exists(testFolder), mode == true);
        // The application's own defaults hold a key with the mark too, but only the suite is
        // searched.
        EXPECT_EQ(own->integerForKey("PROMO_MANAGER:news:last_readed_version"), 6);

        // The same mode again removes nothing.
        fill();
        // The keys are back and both folders exist again, so whatever is missing afterwards was
        // removed by the construction below.
        fs::create_directories(normalFolder);
        fs::create_directories(testFolder);
        configurator(VXNewsType::free, std::nullopt, mode);
        EXPECT_EQ(suite->integerForKey("PROMO_MANAGER:super_news_not_suite:last_readed_version"), 3);
        EXPECT_TRUE(fs::exists(normalFolder));
        EXPECT_TRUE(fs::exists(testFolder));
    }
}

TEST_F(NewsConfiguratorTest, TheSuperNewsAreCurrentOnlyWhileTheirPageIsDownloadedAndInDate) {
    auto suite = platform::UserDefaults::suite(kGroup);
    auto own = platform::UserDefaults::standard();
    const std::string superPrefix = "PROMO_MANAGER:super_news_not_suite:";
    const std::string normalPrefix = "PROMO_MANAGER:news:";
    // Stored once and kept for all cases, since the loop clears only the suite: the fallback is a
    // downloaded page.
    storeNews(*own, normalPrefix, {.majorVersion = 2});
    struct Case {
        const char* what;
        std::optional<StoredNews> superNews;
        bool block;
        bool superCurrent;
    };
    // Dates are seconds compared with the present: 1000 is long past and 99999999999 far ahead. A
    // value such as "12x" is no date at all, so it sets no limit and the page stays current.
    const Case cases[] = {
        {"downloaded, no dates", StoredNews{.majorVersion = 7}, false, true},
        {"in its period", StoredNews{.majorVersion = 7, .customData = "start-date:1000;expire-date:99999999999"}, false, true},
        {"dates that are no numbers", StoredNews{.majorVersion = 7, .customData = "expire-date:12x;start-date:soon"}, false, true},
        {"expired", StoredNews{.majorVersion = 7, .customData = "expire-date:1000"}, false, false},
        {"not begun", StoredNews{.majorVersion = 7, .customData = "start-date:99999999999"}, false, false},
        {"the built-in page", std::nullopt, false, false},
        {"blocked", StoredNews{.majorVersion = 7}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A page left by the case before would otherwise still be there for "the built-in page",
        // which stores none.
        for (const auto& [key, value] : suite->persistentDomain()) suite->removeObjectForKey(key);
        if (c.superNews) storeNews(*suite, superPrefix, *c.superNews);
        else markChecked(*suite, superPrefix);
        const auto config = configurator(VXNewsType::free, std::nullopt, false, c.block);
        // The downloaders are made here and the choice with them; until then there is no current
        // one.
        const auto first = config->newsManagerCreateDownloder();
        EXPECT_EQ(config->areSuperNewsValid(), c.superCurrent);
        EXPECT_EQ(first, c.superCurrent ? config->superNewsDownloader() : config->normalNewsDownloader());
        EXPECT_EQ(config->currentDownloader(), first);
        EXPECT_EQ(config->newsManagerFreshChecker(),
                  c.superCurrent ? config->superNewsFreshChecker() : config->normalNewsFreshChecker());
        // An expired or built-in page leaves the super news downloader in place, just not current;
        // only blocking keeps it from being made at all.
        EXPECT_EQ(config->superNewsDownloader() == nullptr, c.block);
    }
}

}  // namespace
