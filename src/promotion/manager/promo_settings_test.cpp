/*
 * Exercises the promotion addresses, the promotion defaults keys, the calculation-log flag, and
 * how the sibling cleaner is found, started and advertised. The tests work on files written into
 * the user applications folder and on the standard user defaults, and a shared fixture clears both
 * around each test because much of the state is process-wide. A test that changes a desktop entry
 * has to refresh the installed state and then load again, in that order, before the addresses
 * follow. Launches go to a recorder that stands in for the workspace launcher, so their arguments
 * can be compared.
 */
#include "promotion/manager/promo_settings.h"

#include <gtest/gtest.h>

#include <QStandardPaths>

#include <filesystem>
#include <fstream>

#include "VXCommonCocoaControls/links/velmora_site.h"
#include "foundation/calculation_log.h"
#include "foundation/paths_generator.h"
#include "foundation/workspace_helpers.h"
#include "localization/common_phrases_localizable.h"
#include "platform/bundle.h"
#include "platform/user_defaults.h"
#include "promotion/VXCocoaPromo/suite_mamanger.h"
#include "promotion/manager/corvane_manager.h"
#include "promotion/manager/desktop_entry.h"
#include "promotion/manager/promo_manager.h"
#include "promotion/mode/promo_mode_manager.h"
#include "promotion/manager/promo_manager_test_support.h"
#include "testsupport/temp_home.h"
#include "web/downloader/html_downloader.h"

namespace {

namespace fs = std::filesystem;
using platform::PlistValue;

std::shared_ptr<platform::UserDefaults> defaults() { return platform::UserDefaults::standard(); }

// The fixture deletes this whole folder, so the run needs a home directory of its own.
fs::path applicationsFolder() { return PathsGenerator::GetInstance().buildUserApplicationsDirectory(); }

// The parent folders are created first because std::ofstream does not create them. An existing
// file is replaced, which lets a test swap one entry for another.
void writeFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

// Each test starts with no sibling cleaner installed, nothing loaded and no promotion values.
struct PromoSettingsTest : ::testing::Test {
    void SetUp() override { clean(); }
    // Beyond the cleaning, this undoes what single tests replace: the main bundle and the source
    // of the sub-identifier.
    void TearDown() override {
        clean();
        platform::Bundle::restoreMainForTesting();
        PromoManager::setSubIdSource({});
    }
    static void clean() {
        // With an error code remove_all reports failure instead of throwing, so a folder that
        // cannot be removed does not abort the fixture.
        std::error_code ec;
        fs::remove_all(applicationsFolder(), ec);
        for (const char* key : {PromoModeManager::kTestModeKey, PromoSettings::kLinkToAppPageInAppStoreKey,
                                PromoUserDefaults::kLastReadToolsVersionKey, VelmoraSite::kDownloadServerHostKey})
            defaults()->removeObjectForKey(key);
        SuiteMamanger::setIsCovey(false);
        // Must follow the removal of the folder: the shared manager keeps its last answer, and
        // refreshing earlier would still find the entry of the previous test.
        CorvaneManager::shared().updateInstalledState();
        PromoSettings::resetForTesting();
    }
    // Refreshes the shared manager as well, so a caller only has to load the settings afterwards.
    // A second call overwrites the entry under the same file name.
    static void installCorvane(const std::string& entry = "[Desktop Entry]\nName=Corvane PRO\nExec=corvane %U\n") {
        writeFile(applicationsFolder() / "com.velmora.Corvane-PRO-QRVN.desktop", entry);
        CorvaneManager::shared().updateInstalledState();
    }
};

TEST_F(PromoSettingsTest, ManifestAddressesFollowTheTestMode) {
    EXPECT_FALSE(PromoSettings::getAmbryXMLWebURL());
    EXPECT_EQ(PromoSettings::getRateTheAppButtonName(), CommonPhrasesLocalizable::rateTheAppString());
    struct Case {
        bool testMode;
        std::string base;
    };
    // The plain case has to come first: the mode key is set for the second case and stays set
    // until the fixture removes it.
    for (const Case& c : {Case{false, "https://download.velmora.com/pro-support/v3/ordwell/"},
                          Case{true, "https://download.velmora.com/beta/pro-support/v3/ordwell/"}}) {
        // Stored before the load, since the addresses are worked out there and not in the getters.
        if (c.testMode) defaults()->setObject(PlistValue("TestMode"), PromoModeManager::kTestModeKey);
        PromoSettings::LoadOrdwellData();
        EXPECT_EQ(PromoSettings::getAmbryXMLWebURL()->toString().toStdString(), c.base + "tools.xml");
        EXPECT_EQ(PromoSettings::getServerPromoDirectory()->toString().toStdString(), c.base);
        EXPECT_EQ(PromoSettings::getNewsXMLWebURL()->toString().toStdString(), c.base + "news3Pro.xml");
        EXPECT_EQ(PromoSettings::getExtraToolsXMLWebURL()->toString().toStdString(), c.base + "extraTools.xml");
    }
    EXPECT_EQ(PromoSettings::getRateTheAppButtonName(), CommonPhrasesLocalizable::viewInAppStoreString());
    EXPECT_EQ(PromoSettings::getGemmorinProductURLonVelmora()->path().toStdString(), "/ordwell");
    EXPECT_EQ(PromoSettings::getMoreProductsLink()->path().toStdString(), "/downloads");
}

TEST_F(PromoSettingsTest, TheExtraToolsManifestWithTheSiblingOnlyWhenItIsInstalled) {
    installCorvane();
    PromoSettings::LoadOrdwellData();
    EXPECT_EQ(PromoSettings::getExtraToolsXMLWebURL()->fileName().toStdString(), "extraToolsCV.xml");
    EXPECT_EQ(PromoUserDefaults::extraToolsKeysRoot(), "extra_tools_cv");

    // Loading does not look at the folder again, so removing the file changes nothing until the
    // installed state is refreshed.
    fs::remove(applicationsFolder() / "com.velmora.Corvane-PRO-QRVN.desktop");
    PromoSettings::LoadOrdwellData();
    EXPECT_EQ(PromoSettings::getExtraToolsXMLWebURL()->fileName().toStdString(), "extraToolsCV.xml");  // cached
    CorvaneManager::shared().updateInstalledState();
    PromoSettings::LoadOrdwellData();
    EXPECT_EQ(PromoSettings::getExtraToolsXMLWebURL()->fileName().toStdString(), "extraTools.xml");
    EXPECT_EQ(PromoUserDefaults::extraToolsKeysRoot(), "extra_tools");
}

// The stored text comes back unchanged in all four cases, while a link exists only for the https
// address. The script address fails on its scheme.
TEST_F(PromoSettingsTest, TheStorePageIsASettingAndEmptyOpensNothing) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"", false}, {"https://store.example.org/ordwell", true}, {"javascript:alert(1)", false}, {"not a url", false}};
    for (const auto& [text, usable] : cases) {
        defaults()->setObject(PlistValue(text), PromoSettings::kLinkToAppPageInAppStoreKey);
        PromoSettings::LoadOrdwellData();
        EXPECT_EQ(PromoSettings::getLinkToAppPageInAppStore(), text);
        EXPECT_EQ(PromoSettings::getRateTheAppLink().has_value(), usable) << text;
    }
}

TEST_F(PromoSettingsTest, ToolsAreFreshUntilTheirMajorVersionWasRead) {
    // Nothing is stored yet, so even version 0 counts as fresh.
    for (std::int64_t m : {0, 3, 100}) EXPECT_TRUE(PromoUserDefaults::hasFreshCleanUpToolsBaseOnCurrentVersion(m, true));
    PromoUserDefaults::setReadedCleanUpToolsVersion(3);
    EXPECT_EQ(defaults()->objectForKey(PromoUserDefaults::kLastReadToolsVersionKey), PlistValue(std::int64_t{3}));
    const std::vector<std::pair<std::int64_t, bool>> cases = {{2, false}, {3, false}, {4, true}};
    for (const auto& [m, fresh] : cases) EXPECT_EQ(PromoUserDefaults::hasFreshCleanUpToolsBaseOnCurrentVersion(m, true), fresh) << m;
    // Text is not taken as a version: 9 as a number would make 3 already read, but as text it
    // leaves 3 fresh.
    defaults()->setObject(PlistValue("9"), PromoUserDefaults::kLastReadToolsVersionKey);
    EXPECT_TRUE(PromoUserDefaults::hasFreshCleanUpToolsBaseOnCurrentVersion(3, true));
}

TEST_F(PromoSettingsTest, TheAutoShowKeyEndsWithTheNewsSubId) {
    EXPECT_EQ(PromoUserDefaults::autoshowNewsKey(), "PROMO_MANAGER:news_pro_ext:autoshow");
    // Only the second member of the source is filled; it supplies the news sub-identifier that
    // both key names below pick up.
    PromoManager::setSubIdSource({{}, [] { return std::optional<std::string>("7"); }});
    EXPECT_EQ(PromoUserDefaults::autoshowNewsKey(), "PROMO_MANAGER:news_pro_ext:autoshow7");
    EXPECT_EQ(PromoUserDefaults::newsKeysRoot(), "news_pro7");
    EXPECT_FALSE(PromoUserDefaults::isNeedAutoShowNews());
    PromoUserDefaults::setIsNeedAutoShowNews(true);
    EXPECT_EQ(defaults()->objectForKey("PROMO_MANAGER:news_pro_ext:autoshow7"), PlistValue(true));
    EXPECT_TRUE(PromoUserDefaults::isNeedAutoShowNews());
    PromoUserDefaults::setIsNeedAutoShowNews(false);
    EXPECT_FALSE(defaults()->objectForKey("PROMO_MANAGER:news_pro_ext:autoshow7"));
    // Text in place of a number or boolean must not switch the auto-show on.
    defaults()->setObject(PlistValue("1"), "PROMO_MANAGER:news_pro_ext:autoshow7");
    EXPECT_FALSE(PromoUserDefaults::isNeedAutoShowNews());
    // The fixture does not know this key, because it carries the sub-identifier, so the test
    // removes it itself.
    defaults()->removeObjectForKey("PROMO_MANAGER:news_pro_ext:autoshow7");
}

TEST_F(PromoSettingsTest, TheCalculationLogFlagIsReadOncePerRun) {
    // An earlier test in the same process may already have caused the flag to be read; without the
    // reset the value stored next could go unnoticed.
    CalculationLog::resetForTesting();
    defaults()->setBool(true, std::string(CalculationLog::kDefaultsKey));
    EXPECT_TRUE(PromoSettings::IS_NEED_SHOW_CALCULATION_LOG());
    defaults()->setBool(false, std::string(CalculationLog::kDefaultsKey));
    // Still true although false is now stored: the first answer is kept.
    EXPECT_TRUE(PromoSettings::IS_NEED_SHOW_CALCULATION_LOG());
    defaults()->removeObjectForKey(std::string(CalculationLog::kDefaultsKey));
    // Drops the kept answer, so that a later test does not inherit true from this one.
    CalculationLog::resetForTesting();
}

// Candidates are added from the weakest to the strongest, so each new file has to take over from
// the one found before it.
TEST_F(PromoSettingsTest, TheSiblingIsFoundByIdThenByNameThenInTheApplicationsFolder) {
    const fs::path built = applicationsFolder() / "Corvane PRO";
    // The search returns a path even when nothing is there, which is why being installed is
    // checked separately.
    EXPECT_EQ(CorvaneManagerObjcHelper::findUrlToCorvaneApp(), built.string());
    EXPECT_FALSE(CorvaneManagerObjcHelper::isCorvaneInstalled());  // only the built path, nothing there

    writeFile(built, "[Desktop Entry]\nExec=corvane\n");
    EXPECT_TRUE(CorvaneManagerObjcHelper::isCorvaneInstalled());

    const fs::path named = applicationsFolder() / "vendor-corvane.desktop";
    // The name in the second group must not replace the one from the main group, or this entry
    // would no longer match.
    writeFile(named, "[Desktop Entry]\nName=Corvane PRO\nExec=corvane\n[Other]\nName=Else\n");
    // The name has to match in full: a longer one that merely begins with it is passed over.
    writeFile(applicationsFolder() / "a-lookalike.desktop", "[Desktop Entry]\nName=Corvane PRO Lite\n");
    EXPECT_EQ(CorvaneManagerObjcHelper::findUrlToCorvaneApp(), named.string());

    installCorvane();
    EXPECT_EQ(CorvaneManagerObjcHelper::findUrlToCorvaneApp(),
              (applicationsFolder() / "com.velmora.Corvane-PRO-QRVN.desktop").string());
    EXPECT_FALSE(DesktopEntry::pathForId("../com.velmora.Corvane-PRO-QRVN"));
}

TEST_F(PromoSettingsTest, ExecSplitsByTheDesktopEntryRules) {
    using Args = std::vector<std::string>;
    // Quotes keep spaces together and an empty pair gives an empty argument. Field codes vanish,
    // so "--name=%c" leaves "--name=", while "%%" gives one percent sign. Shell syntax is ordinary
    // text. An open quote, or a line with nothing left after the field codes, gives none.
    const std::vector<std::pair<std::string, std::optional<Args>>> cases = {
        {"corvane", Args{"corvane"}},
        {"  /opt/corvane/bin/corvane   --x  ", Args{"/opt/corvane/bin/corvane", "--x"}},
        {"\"/opt/Corvane PRO/run\" %U --name=%c", Args{"/opt/Corvane PRO/run", "--name="}},
        {"run \"a \\\"b\\\" \\$HOME \\\\ \\`x\\`\"", Args{"run", "a \"b\" $HOME \\ `x`"}},
        {"run 100%% \"\"", Args{"run", "100%", ""}},
        {"run $(rm -rf ~) ;", Args{"run", "$(rm", "-rf", "~)", ";"}},
        {"run \"unterminated", std::nullopt},
        {"%f %U", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [exec, expected] : cases) EXPECT_EQ(DesktopEntry::splitExec(exec), expected) << exec;

    // The string escapes of a value come first.
    writeFile(applicationsFolder() / "x.desktop", "[Desktop Entry]\nExec=/opt/my\\sapp/run \"a\\\\\\\\b\"\n");
    // The file holds my\sapp and four backslashes between a and b. Reading the value turns \s into
    // a space and the four into two; splitting then cuts at that unquoted space and reduces the
    // quoted pair to one.
    const auto entry = DesktopEntry::read((applicationsFolder() / "x.desktop").string());
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->arguments(), (Args{"/opt/my", "app/run", "a\\b"}));
}

TEST_F(PromoSettingsTest, TheSiblingStartsFromItsExecWithTheLaunchArgument) {
    promo_testing::InstalledLauncher installed;
    const auto& launcher = installed.recording;
    EXPECT_EQ(CorvaneManagerObjcHelper::launchArgument(), "launcher::com.velmora.Ordwell-QRVN");
    promo_testing::MainBundle bundle(PlistValue::Dictionary{{"CFBundleIdentifier", "com.velmora.ordwell"}});
    // The argument is built from the identifier of the current main bundle, so replacing the
    // bundle changes it at once.
    EXPECT_EQ(CorvaneManagerObjcHelper::launchArgument(), "launcher::com.velmora.ordwell");

    EXPECT_FALSE(CorvaneManagerObjcHelper::launchCorvane());  // nothing installed
    installCorvane("[Desktop Entry]\nName=Corvane PRO\nExec=\"/opt/Corvane PRO/corvane\" --quiet %U\n");
    EXPECT_TRUE(CorvaneManager::shared().launchCorvane());
    // Stops the test here if nothing was recorded, since started[0] would then be out of range.
    ASSERT_EQ(launcher->started.size(), 1u);
    // The quoted program path stays one argument, %U disappears, and the launch argument comes
    // last.
    EXPECT_EQ(launcher->started[0],
              (std::vector<std::string>{"/opt/Corvane PRO/corvane", "--quiet", "launcher::com.velmora.ordwell"}));

    // The recorder now refuses this program and returns before recording it, so the failure has to
    // come back through launchCorvane.
    launcher->missing = {"/opt/Corvane PRO/corvane"};
    EXPECT_FALSE(CorvaneManagerObjcHelper::launchCorvane());
    // An entry without an Exec line still marks the sibling as installed but gives nothing to
    // start.
    installCorvane("[Desktop Entry]\nName=Corvane PRO\n");
    EXPECT_FALSE(CorvaneManagerObjcHelper::launchCorvane());
    // Something that is no readable entry: installed, but it cannot be started.
    fs::remove(applicationsFolder() / "com.velmora.Corvane-PRO-QRVN.desktop");
    // A folder at the built path is enough to count as installed, because that check does not
    // require a desktop entry.
    fs::create_directories(applicationsFolder() / "Corvane PRO");
    EXPECT_TRUE(CorvaneManagerObjcHelper::isCorvaneInstalled());
    EXPECT_FALSE(CorvaneManagerObjcHelper::launchCorvane());
    // Still the one successful start: none of the three failed launches after it reached the
    // record.
    EXPECT_EQ(launcher->started.size(), 1u);
}

TEST_F(PromoSettingsTest, TheAdvertisementDownloaderKeepsThePageChosenAtFirstUse) {
    // Embedded pages in the main bundle; a download host nothing answers.
    promo_testing::MainBundle bundle(PlistValue::Dictionary{{"CFBundleIdentifier", "com.velmora.ordwell"}});
    // Both pages are present, so the file name alone tells which variant a manager chose.
    bundle.dir.write("Ordwell.app/Contents/Resources/extraToolsCV.html", "<p>with</p>");
    bundle.dir.write("Ordwell.app/Contents/Resources/extraTools.html", "<p>without</p>");
    defaults()->setObject(PlistValue("127.0.0.1:9"), VelmoraSite::kDownloadServerHostKey);
    installCorvane();
    PromoSettings::LoadOrdwellData();

    CorvaneManager manager;
    EXPECT_TRUE(manager.isCorvaneInstalled());
    // The downloader is created on the first call of downloader(), not together with the manager.
    EXPECT_FALSE(manager.hasDownloader());
    const auto downloader = manager.downloader();
    ASSERT_TRUE(downloader && downloader->isSetUp());
    EXPECT_EQ(downloader->contentData()->htmlURL.fileName().toStdString(), "extraToolsCV.html");

    fs::remove(applicationsFolder() / "com.velmora.Corvane-PRO-QRVN.desktop");
    manager.updateInstalledState();
    EXPECT_FALSE(manager.isCorvaneInstalled());
    manager.load();
    // The installed state has changed and load() has run, yet the same object with the same page
    // is returned: the choice is made once per manager.
    EXPECT_EQ(manager.downloader(), downloader);
    EXPECT_EQ(downloader->contentData()->htmlURL.fileName().toStdString(), "extraToolsCV.html");

    // A manager created after the removal makes its own first choice and takes the other page.
    CorvaneManager without;
    EXPECT_EQ(without.downloader()->contentData()->htmlURL.fileName().toStdString(), "extraTools.html");
}

}  // namespace
