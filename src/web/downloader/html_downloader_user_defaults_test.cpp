/*
 * Tests how stored keys and folders on disk decide which page is shown, when a check or a package
 * is due, and what is deleted when a new folder is recorded. The fixture joins a temporary cache
 * folder and a defaults suite in one init data object that the class under test shares, so a test
 * can change a key or setting later and see the answer change. Saves within a test build on each
 * other, so their order matters.
 */
#include "web/downloader/html_downloader_user_defaults.h"

#include "web/downloader/html_downloader_test_support.h"

#include "testsupport/temp_home.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using downloader_testing::manifest;
using platform::PlistValue;

class DownloaderDefaultsTest : public ::testing::Test {
protected:
    // The members are ready before this body runs, so cache_ can supply the path. The reset comes
    // before the suite is fetched, and the destructor resets again while home_ still exists.
    DownloaderDefaultsTest() {
        platform::UserDefaults::resetForTesting();
        data_ = downloader_testing::validData(cache_.str());
        data_->userDefaults = platform::UserDefaults::suite("downloader-defaults-test");
    }
    ~DownloaderDefaultsTest() override { platform::UserDefaults::resetForTesting(); }

    // The page's text is the folder's own name. A name may hold slashes, as "sub/deeper" does,
    // because the parents are created too.
    std::string folder(const std::string& name) {
        const fs::path path = cache_.path() / name;
        fs::create_directories(path);
        cache_.write(name + "/index.html", name);
        return path.string();
    }
    // A manifest of fixed size 300 by 200. Without extra it names no locale and carries no custom
    // data, which makes the content a plain one.
    HTMLDownloaderServerData server(int version, const std::string& extra = "") {
        return HTMLDownloaderServerData(data_, manifest("<version>" + std::to_string(version) +
                                                        "</version><url>https://x.invalid/p.zip</url>"
                                                        "<width>300</width><height>200</height>" + extra));
    }
    std::optional<PlistValue> stored(const std::string& key) { return data_->userDefaults->objectForKey(key); }

    testsupport::ScopedHome home_;
    testsupport::TempDir cache_;
    std::shared_ptr<HTMLDownloaderInitData> data_;
};

TEST_F(DownloaderDefaultsTest, NothingStoredGivesTheEmbeddedPage) {
    testsupport::TempDir bundle;
    bundle.write("embedded.html", "<p>shipped</p>");
    data_->embedded_file_name = "embedded.html";
    data_->embedded_file_bundle = platform::Bundle(bundle.str());
    data_->version->setEmbeddedIntValue(5);
    data_->width->embeddedValue = 300;
    data_->height->embeddedValue = 200;
    HTMLDownloaderUserDefaults ud(data_);
    const auto content = ud.buildContentData();
    EXPECT_TRUE(content.embeddedContent);
    EXPECT_EQ(content.version, 5);
    EXPECT_EQ(content.contentSize, (HTMLDownloaderServerData::Size{300, 200}));
    EXPECT_EQ(content.localizationIdentifierValue, "default");
    EXPECT_EQ(content.htmlURL, QUrl::fromLocalFile(QString::fromStdString((bundle.path() / "embedded.html").string())));
    EXPECT_TRUE(content.contentFolderURL.isEmpty());
    // With no check date stored the next one is the clock's epoch, long past, so a check is due at
    // once.
    EXPECT_EQ(ud.getDownloadedHTMLNextUpdateDate(86400), HTMLDownloaderUserDefaults::Clock::time_point());
    EXPECT_TRUE(ud.isNeedUpdateDownloadedHTML(86400));
    ud.notifyThatHTMLWasDownloaded();
    EXPECT_FALSE(ud.isNeedUpdateDownloadedHTML(86400));
    // The date just stored plus 86400 seconds lies a day ahead, but plus 0 it has already been
    // reached.
    EXPECT_TRUE(ud.isNeedUpdateDownloadedHTML(0));

    // Without the resource there is nothing to show.
    data_->embedded_file_name = "missing.html";
    EXPECT_TRUE(ud.buildContentData().htmlURL.isEmpty());
}

TEST_F(DownloaderDefaultsTest, TheDownloadedContentIsUsedWhileItsFolderExists) {
    data_->version->setEmbeddedIntValue(5);
    HTMLDownloaderUserDefaults ud(data_);
    const std::string de = folder("Prefix3_de");
    ud.saveNewHTMLFolder(de, server(3));
    EXPECT_EQ(stored("P:localeIdentifier"), PlistValue(std::string("default")));
    // The manifest named no locale, so "default" was stored. Writing "de" over it makes the
    // content localized, and version 3 is then used although the embedded version is 5.
    data_->userDefaults->setObject(PlistValue(std::string("de")), "P:localeIdentifier");

    auto content = ud.buildContentData();
    EXPECT_FALSE(content.embeddedContent);
    EXPECT_EQ(content.version, 3);
    EXPECT_EQ(content.localizationIdentifierValue, "de");
    EXPECT_EQ(content.contentSize, (HTMLDownloaderServerData::Size{300, 200}));
    EXPECT_EQ(content.htmlURL.toLocalFile().toStdString(), de + "/index.html");
    EXPECT_EQ(content.localUrlOfRemoteContentWithName("img.png").toLocalFile().toStdString(), de + "/img.png");

    // The same version in the neutral locale loses to the higher embedded one.
    data_->userDefaults->setObject(PlistValue(std::string("default")), "P:localeIdentifier");
    EXPECT_TRUE(ud.buildContentData().embeddedContent);

    // A deleted folder falls back to the embedded page and leaves the keys alone.
    data_->userDefaults->setObject(PlistValue(std::string("de")), "P:localeIdentifier");
    fs::remove_all(de);
    EXPECT_TRUE(ud.buildContentData().embeddedContent);
    // The path stays stored, so making the folder again below brings the content back without
    // another save.
    EXPECT_EQ(ud.savedDownloadedHTMLFolderPath(), de);

    // A width stored as text reads as missing.
    folder("Prefix3_de");
    data_->userDefaults->setObject(PlistValue(std::string("300")), "P:window_width");
    content = ud.buildContentData();
    EXPECT_FALSE(content.embeddedContent);
    // A missing width counts as 0 and does not send the reader back to the embedded page.
    EXPECT_EQ(content.contentSize, (HTMLDownloaderServerData::Size{0, 200}));
}

TEST_F(DownloaderDefaultsTest, APackageIsNeededForAHigherVersionOrAnotherLocale) {
    HTMLDownloaderUserDefaults ud(data_);
    data_->userDefaults->setInteger(4, "P:version");
    data_->userDefaults->setObject(PlistValue(std::string("de")), "P:localeIdentifier");
    // Against the stored version 4 in "de", another locale outweighs the version: 3 with no locale
    // is needed though it is lower, while 3 in "de" is not.
    struct Case {
        std::int32_t version;
        std::optional<std::string> locale;
        bool needed;
    } cases[] = {{4, "de", false}, {5, "de", true}, {4, "fr", true}, {3, "de", false}, {3, std::nullopt, true}};
    for (const auto& c : cases) {
        EXPECT_EQ(ud.isNeedLoadFromServerNewHTMLWithVersion(c.version, c.locale), c.needed)
            << c.version << " " << c.locale.value_or("(none)");
    }
    data_->userDefaults->setObject(PlistValue(std::string("4")), "P:version");  // text: not a version
    EXPECT_EQ(ud.getCurrentDownloadedHTMLVersion(), 0);
}

TEST_F(DownloaderDefaultsTest, TimeLimitedContentKeepsThePlainOneAsOld) {
    HTMLDownloaderUserDefaults ud(data_);
    const std::string a = folder("A"), b = folder("B"), c = folder("C"), d = folder("D");
    const std::string limited = "<data>expire-date:2030-01-01</data>";

    ud.saveNewHTMLFolder(a, server(1, "<data>refresh-rate:7200</data>"));
    // Time-limited content replaces a plain one, so A and its keys move to the ":old" side instead
    // of being deleted.
    ud.saveNewHTMLFolder(b, server(2, limited));
    EXPECT_TRUE(fs::exists(a));
    EXPECT_EQ(stored("P:folder_path:old"), PlistValue(a));
    EXPECT_EQ(stored("P:version:old"), PlistValue(std::int64_t(1)));
    EXPECT_EQ(stored("P:custom_data:old"), PlistValue(std::string("refresh-rate:7200")));
    EXPECT_EQ(ud.buildOldContentData().contentFolderURL.toLocalFile().toStdString(), a);
    EXPECT_EQ(ud.buildContentData().contentFolderURL.toLocalFile().toStdString(), b);
    EXPECT_FALSE(stored("P:last_update_date:old"));
    // Takes the whole ":old" group, so the comparisons below notice a key added, dropped or
    // changed by a later save.
    const auto oldKeys = [&] {
        PlistValue::Dictionary old;
        for (const auto& [key, value] : data_->userDefaults->persistentDomain())
            if (key.ends_with(":old")) old.emplace(key, value);
        return old;
    };
    const auto afterB = oldKeys();

    // B is itself time-limited, so it is deleted and does not displace A as the old content.
    ud.saveNewHTMLFolder(c, server(3, limited));
    EXPECT_FALSE(fs::exists(b));
    EXPECT_TRUE(fs::exists(a));
    EXPECT_EQ(oldKeys(), afterB);

    ud.saveNewHTMLFolder(d, server(4));  // plain, without custom data
    EXPECT_FALSE(fs::exists(c));
    EXPECT_TRUE(fs::exists(a));
    EXPECT_EQ(oldKeys(), afterB);
    // A manifest without custom data clears the key; otherwise D would inherit the expiry date of
    // C.
    EXPECT_FALSE(stored("P:custom_data"));
    EXPECT_EQ(ud.buildContentData().version, 4);
    EXPECT_EQ(ud.buildOldContentData().version, 1);
}

TEST_F(DownloaderDefaultsTest, OnlyAFolderDirectlyInsideTheCacheIsRemoved) {
    HTMLDownloaderUserDefaults ud(data_);
    testsupport::TempDir outside;
    outside.write("keep/file", "mine");
    fs::create_directory_symlink(outside.path() / "keep", cache_.path() / "link");
    const std::string nested = folder("sub/deeper");
    // In order: outside the cache, the cache itself, the same with a slash, the cache reached
    // through "..", a folder two levels down, a climb out of the cache that reaches the outside
    // folder when both temporary folders share a parent, and a relative path.
    const std::string previous[] = {(outside.path() / "keep").string(), cache_.str(), cache_.str() + "/",
                                    cache_.str() + "/sub/..", nested, cache_.str() + "/sub/../../" +
                                    outside.path().filename().string() + "/keep", "relative/path"};
    int version = 1;
    for (const std::string& p : previous) {
        SCOPED_TRACE(p);
        // Replaces the path recorded by the pass before, so the save takes p for the previous
        // folder. The new content is plain, so p cannot be kept as old content and only the rule
        // about its place protects it.
        data_->userDefaults->setObject(PlistValue(p), "P:folder_path");
        ud.saveNewHTMLFolder(folder("New" + std::to_string(version)), server(version));
        ++version;
        EXPECT_EQ(testsupport::readFile(outside.path() / "keep/file"), "mine");
        EXPECT_TRUE(fs::exists(nested));
        EXPECT_TRUE(fs::is_directory(cache_.path()));
    }
    // A link directly inside is removed itself; what it points to stays.
    data_->userDefaults->setObject(PlistValue((cache_.path() / "link").string()), "P:folder_path");
    ud.saveNewHTMLFolder(folder("Last"), server(99));
    // symlink_status looks at the link itself; a plain exists would follow it and answer for the
    // target.
    EXPECT_FALSE(fs::exists(fs::symlink_status(cache_.path() / "link")));
    EXPECT_EQ(testsupport::readFile(outside.path() / "keep/file"), "mine");
}

}  // namespace
