/*
 * Runs the manager against a temporary bundle, real files and real user defaults, with alerts,
 * quitting and the feed switch replaced by recorders. The fixture points the main bundle at a
 * written information list, then empties the cache folder derived from it. Alerts do not close by
 * themselves: their handlers wait in `open` until closeAlert() runs one, which lets a test check
 * the state between two alerts. The destructor undoes the global changes, because the bundle, the
 * defaults and the alert maker outlive a single test.
 */
#include "promotion/mode/promo_mode_manager.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "VXCommonCocoaControls/links/velmora_site.h"
#include "foundation/vx_alert_protocol.h"
#include "platform/bundle.h"
#include "platform/plist_value.h"
#include "platform/user_defaults.h"
#include "testsupport/temp_home.h"

namespace fs = std::filesystem;
using platform::PlistValue;

namespace {

// Alerts as the user would see them, one line each; the test closes them.
class RecordedAlert : public VXAlertProtocol {
public:
    // Both lists belong to the fixture and are held by reference, so the record remains after the
    // manager has let go of an alert.
    explicit RecordedAlert(std::vector<std::string>& log, std::vector<Handler>& open) : log_(log), open_(open) {}
    void addButtonWithTitle(const std::string&) override {}
    void setMessageText(const std::string& text) override { message_ = text; }
    void setInformativeText(const std::string& text) override { informative_ = text; }
    void setShowsSuppressionButton(bool) override {}
    VXAlertSuppressionButton* suppressionButton() override { return nullptr; }
    void beginSheetModalForWindow(QObject*, Handler handler) override {
        // Logged when shown, not when closed. The two texts are joined by " | ", and a message
        // without informative text stands alone.
        log_.push_back(informative_.empty() ? message_ : message_ + " | " + informative_);
        // The handler is parked rather than called, which holds the manager's chain of alerts at
        // this point.
        open_.push_back(std::move(handler));
    }
    void endSheetModal() override {}

private:
    std::vector<std::string>& log_;
    std::vector<Handler>& open_;
    std::string message_, informative_;
};

// Maps just the feed address of the fixture's information list and counts resets. It starts
// disabled, so tests see the "/beta" rewriting unless they enable it.
class FakeFeedSwitch : public PromoUpdateFeedSwitch {
public:
    bool isEnabled() const override { return enabled; }
    std::optional<std::string> mappedURL(const std::string& base) const override {
        return base == "https://download.velmora.com/pro-support/feed.xml" ? std::optional<std::string>("https://test/feed.xml")
                                                                           : std::nullopt;
    }
    void reset() override { ++resets; }
    bool enabled = false;
    int resets = 0;
};

class PromoModeManagerTest : public ::testing::Test {
protected:
    PromoModeManagerTest() {
        PlistValue::Dictionary info{{"CFBundleIdentifier", PlistValue("com.velmora.ordwell")},
                                    {"SUFeedURL", PlistValue("https://download.velmora.com/pro-support/feed.xml")}};
        apps_.write("Ordwell.app/Contents/Info.plist", PlistValue(info).toXml());
        // Must come before the cache folder is asked for below, since its path ends in the bundle
        // identifier.
        platform::Bundle::setMainForTesting((apps_.path() / "Ordwell.app").string());
        platform::UserDefaults::resetForTesting();
        // The maker captures the fixture, so the destructor has to take it out again.
        VXAlertFactory::setMaker([this] { return std::make_shared<RecordedAlert>(alerts, open); });
        manager.setTerminate([this] { ++quits; });
        manager.setUpdateTo10000Manager(feedSwitch);
        folder = *PromoModeManager::promoCacheFolderPathWithTestMode(false);
        // The path is the same for each test, so leftovers of an aborted run are cleared before
        // the folder is made anew.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    ~PromoModeManagerTest() override {
        std::error_code ignored;
        // The listing test narrows the permissions of this folder; if it ended early, remove_all()
        // could not read the folder without this.
        fs::permissions(folder, fs::perms::owner_all, ignored);
        fs::remove_all(folder, ignored);
        VXAlertFactory::setMaker(nullptr);
        // The manager writes its settings through; the next test starts without them.
        auto defaults = platform::UserDefaults::standard();
        // Removes every key, the test mode's included, which would otherwise turn the mode on for
        // the next test.
        for (const auto& [key, value] : defaults->persistentDomain()) defaults->removeObjectForKey(key);
        defaults->synchronize();
        platform::UserDefaults::resetForTesting();
        platform::Bundle::restoreMainForTesting();
    }

    fs::path at(const std::string& relative) const { return fs::path(folder) / relative; }
    // Makes the parent folders too: "Amplitude/x" gives a folder "Amplitude" holding a
    // one-character file.
    void file(const std::string& relative) {
        fs::create_directories(at(relative).parent_path());
        std::FILE* f = std::fopen(at(relative).c_str(), "w");
        std::fputs("x", f);
        std::fclose(f);
    }
    // Answers the first alert still open.
    void closeAlert() {
        ASSERT_FALSE(open.empty());
        // Taken out of the list before it runs, because the handler may show the next alert, which
        // appends to `open` and could move the elements during the call.
        VXAlertProtocol::Handler handler = std::move(open.front());
        open.erase(open.begin());
        handler(VXAlertProtocol::kFirstButtonReturn);
    }
    static void store(const std::string& key, const PlistValue& value) {
        platform::UserDefaults::standard()->setObject(value, key);
    }
    static bool stored(const std::string& key) { return platform::UserDefaults::standard()->objectForKey(key).has_value(); }

    testsupport::TempDir apps_{"ordwell-promo-app"};
    // A separate instance, not shared(), so callbacks and the feed switch do not carry over
    // between tests.
    PromoModeManager manager;
    // Shared with the manager, so a test can enable the switch or read its count after handing it
    // over.
    std::shared_ptr<FakeFeedSwitch> feedSwitch = std::make_shared<FakeFeedSwitch>();
    std::vector<std::string> alerts;
    std::vector<VXAlertProtocol::Handler> open;
    int quits = 0;
    std::string folder;
};

TEST_F(PromoModeManagerTest, AnyStoredValueMeansTestMode) {
    EXPECT_FALSE(manager.isTestMode());
    // Zero here and false below would both read as "off" if the value mattered; only its presence
    // counts.
    store(PromoModeManager::kTestModeKey, PlistValue(std::int64_t{0}));
    EXPECT_TRUE(manager.isTestMode());
    store(PromoModeManager::kTestModeKey, PlistValue(false));
    EXPECT_TRUE(manager.isTestMode());
}

TEST_F(PromoModeManagerTest, TheCacheFoldersLieInTheApplicationsFolder) {
    EXPECT_TRUE(folder.ends_with("/com.velmora.ordwell")) << folder;
    EXPECT_EQ(PromoModeManager::promoCacheFolderPathWithTestMode(true), folder + "/test-promo");
    platform::Bundle::restoreMainForTesting();  // a bundle without an identifier
    EXPECT_EQ(PromoModeManager::promoCacheFolderPathWithTestMode(true), std::nullopt);
}

TEST_F(PromoModeManagerTest, TheNormalResetRemovesOnlyThePromotionCaches) {
    testsupport::TempDir outside{"ordwell-promo-outside"};
    outside.write("keep/me.txt", "mine");
    // Covers the three outcomes: kept names, removed names, and "test-promo", which is in neither
    // list. The "News1" inside it shows that only direct entries are compared with the prefixes.
    for (const char* name : {"SkippedIdentifiers.plist", ".DS_Store", "Usage/launches.json", "Amplitude/x",
                             "Removed.json", "News3_en/index.html", "NewsSuite/a/b.html", "ExtraToolsCV1_en/x",
                             "Ambry2_en/x", "Rate1_en", "test-promo/News1/x"}) {
        file(name);
    }
    // Named to match "News", so the reset does try to remove it.
    fs::create_directory_symlink(outside.path() / "keep", at("NewsLinked"));
    store("PROMO_MANAGER:news:version", PlistValue(std::int64_t{3}));
    store("PROMO_MANAGER.updateTo10000", PlistValue(true));
    // Lacks the manager's prefix and therefore has to survive.
    store("OtherSetting", PlistValue("kept"));

    manager.resetData(false);

    for (const char* kept : {"SkippedIdentifiers.plist", ".DS_Store", "Usage/launches.json", "Amplitude/x",
                             "Removed.json", "test-promo/News1/x"}) {
        EXPECT_TRUE(fs::exists(at(kept))) << kept;
    }
    for (const char* removed : {"News3_en", "NewsSuite", "ExtraToolsCV1_en", "Ambry2_en", "Rate1_en"}) {
        // symlink_status() does not follow links, so a link left dangling would still count as
        // present.
        EXPECT_FALSE(fs::exists(fs::symlink_status(at(removed)))) << removed;
    }
    // A link goes as a link; what it points at is not the application's.
    EXPECT_FALSE(fs::exists(fs::symlink_status(at("NewsLinked"))));
    EXPECT_EQ(testsupport::readFile(outside.path() / "keep/me.txt"), "mine");
    // The one unknown entry is named, and stays.
    EXPECT_EQ(alerts, std::vector<std::string>{"We have to handle this url: " + folder + "/test-promo"});
    EXPECT_FALSE(stored("PROMO_MANAGER:news:version"));
    EXPECT_FALSE(stored("PROMO_MANAGER.updateTo10000"));
    EXPECT_TRUE(stored("OtherSetting"));
    EXPECT_EQ(feedSwitch->resets, 1);
    // resetData() passes no final step, so the application keeps running.
    EXPECT_EQ(quits, 0);
}

TEST_F(PromoModeManagerTest, AFolderThatCannotBeListedKeepsEveryEntry) {
    if (::geteuid() == 0) GTEST_SKIP() << "root lists every folder";
    file("News3_en/index.html");
    file("Rate1_en");
    // Write and execute without read: known names could still be deleted, but the folder cannot be
    // listed. Entries that survive thus show that the failed listing stopped the removal.
    fs::permissions(folder, fs::perms::owner_write | fs::perms::owner_exec);
    manager.resetData(false);
    fs::permissions(folder, fs::perms::owner_all);
    EXPECT_TRUE(fs::exists(at("News3_en/index.html")));
    EXPECT_TRUE(fs::exists(at("Rate1_en")));
    EXPECT_TRUE(alerts.empty());
}

TEST_F(PromoModeManagerTest, ResettingTheTestModeRemovesItsFolderAndQuitsAtOnce) {
    file("test-promo/News1_en/index.html");
    file("News3_en/index.html");
    manager.resetTestModeData();  // normal mode: nothing
    EXPECT_TRUE(fs::exists(at("test-promo/News1_en/index.html")));
    EXPECT_EQ(quits, 0);

    store(PromoModeManager::kTestModeKey, PlistValue("TestMode"));
    manager.resetTestModeData();
    EXPECT_FALSE(fs::exists(at("test-promo")));
    // The normal caches lie beside the test folder and are not part of this reset.
    EXPECT_TRUE(fs::exists(at("News3_en/index.html")));
    EXPECT_TRUE(alerts.empty());
    EXPECT_EQ(quits, 1);
    // The mode's key has no "PROMO_MANAGER" prefix, so the next start is in test mode again.
    EXPECT_TRUE(manager.isTestMode());
}

TEST_F(PromoModeManagerTest, SwitchingTheModeClearsTheModeLeftTellsTheUserAndQuits) {
    file("News3_en/index.html");
    file("test-promo/News1_en/index.html");
    store("PROMO_MANAGER:tools:version", PlistValue(std::int64_t{1}));

    // Normal mode is the one left here, so "News3_en" goes, while "test-promo" stays and is
    // reported as an unknown entry.
    manager.onTestModeStateChange();
    EXPECT_EQ(platform::UserDefaults::standard()->stringForKey(PromoModeManager::kTestModeKey), "TestMode");
    EXPECT_FALSE(fs::exists(at("News3_en")));
    EXPECT_FALSE(stored("PROMO_MANAGER:tools:version"));
    // One alert at a time, and quitting waits for the last.
    EXPECT_EQ(alerts, std::vector<std::string>{"We have to handle this url: " + folder + "/test-promo"});
    closeAlert();
    EXPECT_EQ(alerts, (std::vector<std::string>{"We have to handle this url: " + folder + "/test-promo",
                                                "Test mode turned on | Application will be closed to apply changes"}));
    // The first closing only brought up the second alert; the quit hangs on that one.
    EXPECT_EQ(quits, 0);
    closeAlert();
    EXPECT_EQ(quits, 1);

    // The wanted state equals the stored one, so the call returns before removing data, alerting
    // or quitting.
    manager.setTestMode(true);  // already on
    EXPECT_EQ(alerts.size(), 2u);

    alerts.clear();
    manager.onTestModeStateChange();
    EXPECT_FALSE(manager.isTestMode());
    EXPECT_FALSE(fs::exists(at("test-promo")));
    // Leaving test mode deletes its folder whole, without looking at names, so the closing notice
    // is the only alert.
    EXPECT_EQ(alerts, std::vector<std::string>{"Test mode turned off | Application will be closed to apply changes"});
    closeAlert();
    EXPECT_EQ(quits, 2);
}

TEST_F(PromoModeManagerTest, TestModeMovesDownloadAddressesIntoTheBetaAreaOnce) {
    const QUrl tools("https://download.velmora.com/pro-support/v3/ordwell/tools.xml");
    const QUrl other("https://example.org/pro-support/v3/ordwell/tools.xml");
    EXPECT_EQ(manager.updateURLAccordingToTestModeStateWithUrl(tools), tools);
    // In normal mode the feed passes through unchanged, and the switch is not consulted.
    EXPECT_EQ(manager.feedURLStirng(), manager.feedURLBaseStirng());
    EXPECT_EQ(manager.feedURLBaseStirng(), "https://download.velmora.com/pro-support/feed.xml");

    store(PromoModeManager::kTestModeKey, PlistValue("TestMode"));
    const QUrl beta = manager.updateURLAccordingToTestModeStateWithUrl(tools);
    EXPECT_EQ(beta, QUrl("https://download.velmora.com/beta/pro-support/v3/ordwell/tools.xml"));
    // Rewriting an already rewritten address must not add a second "/beta".
    EXPECT_EQ(manager.updateURLAccordingToTestModeStateWithUrl(beta), beta);
    // The same path on another host stays, since the host is part of the match.
    EXPECT_EQ(manager.updateURLAccordingToTestModeStateWithUrl(other), other);
    EXPECT_EQ(manager.feedURLStirng(), "https://download.velmora.com/beta/pro-support/feed.xml");
    feedSwitch->enabled = true;
    // Once enabled, the switch's mapping wins over the "/beta" rewriting seen just above.
    EXPECT_EQ(manager.feedURLStirng(), "https://test/feed.xml");

    // The download host is a setting.
    platform::UserDefaults::standard()->setObject(PlistValue("cdn.example.org"), VelmoraSite::kDownloadServerHostKey);
    // The former host no longer matches after the setting changes, though test mode is still on.
    EXPECT_EQ(manager.updateURLAccordingToTestModeStateWithUrl(tools), tools);
    EXPECT_EQ(manager.updateURLAccordingToTestModeStateWithUrl(QUrl("https://cdn.example.org/pro-support/x.xml")),
              QUrl("https://cdn.example.org/beta/pro-support/x.xml"));
}

TEST_F(PromoModeManagerTest, NoFeedEntryGivesNoFeed) {
    apps_.write("Plain.app/Contents/Info.plist",
                PlistValue(PlistValue::Dictionary{{"CFBundleIdentifier", PlistValue("com.velmora.ordwell")}}).toXml());
    // Replaces the fixture's bundle by one with the same identifier but no "SUFeedURL" entry.
    platform::Bundle::setMainForTesting((apps_.path() / "Plain.app").string());
    store(PromoModeManager::kTestModeKey, PlistValue("TestMode"));
    feedSwitch->enabled = true;
    EXPECT_EQ(manager.feedURLBaseStirng(), std::nullopt);
    // Even an enabled switch gives no feed: without a base address there is nothing to map, and
    // the method returns first.
    EXPECT_EQ(manager.feedURLStirng(), std::nullopt);
}

}  // namespace
