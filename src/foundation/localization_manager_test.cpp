/*
 * Checks the unpacking of translations, the redirection of text lookups and the agent's takeover
 * of its host's language against real files in temporary folders. Fixtures write small application
 * bundles, make one of them the main bundle and put everything back in their destructors. The
 * LANGUAGE variable selects the user's language, and a counting unzipper shows whether a setup
 * really unpacked. Manager, redirection and defaults are shared by the whole process, so tests
 * clear or reset the state they depend on. Process replacement is recorded through a function
 * instead of being carried out.
 */
#include "foundation/localization_manager.h"

#include "foundation/localized_string_redirection.h"
#include "foundation/resource_packer_test_support.h"
#include "platform/user_defaults.h"
#include "testsupport/temp_home.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using packer_testing::bytesOf;

using testsupport::ScopedEnv;

// The parent folders are made first because ofstream creates only the file itself.
void writeBytes(const fs::path& path, const packer_testing::Bytes& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

// The values go into the XML without escaping, so they must not contain characters such as "<" or
// "&".
std::string infoPlist(const std::string& identifier, const std::string& version, const std::string& build,
                      const std::string& executable = "") {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
           "<key>CFBundleExecutable</key><string>" + executable + "</string>"
           "<key>CFBundleIdentifier</key><string>" + identifier + "</string>"
           "<key>CFBundleShortVersionString</key><string>" + version + "</string>"
           "<key>CFBundleVersion</key><string>" + build + "</string></dict></plist>\n";
}

// Counts the unpacks and does them with minizip.
struct CountingUnzipper : VXUnzipper {
    int calls = 0;
    bool unzipFileAtPath(const std::string& zip, const std::string& destination) override {
        // Raised before the unpack, so a failed attempt is counted too.
        ++calls;
        return MinizipUnzipper().unzipFileAtPath(zip, destination);
    }
};

// An application with English tables and a German archive; the main bundle while the
// object lives.
class AppFixture {
public:
    explicit AppFixture(const std::string& build = "7", const std::string& name = "App") {
        app_ = dir_.path() / (name + ".app");
        // The identifier and version are the same for every instance, so two fixtures share one
        // strings folder and differ only in build and path.
        dir_.write(name + ".app/Contents/Info.plist", infoPlist("com.example.app", "1.0", build));
        const auto res = app_ / "Contents/Resources";
        dir_.write(name + ".app/Contents/Resources/en.lproj/Main.strings", "\"k\" = \"English\";\n");
        dir_.write(name + ".app/Contents/Resources/en.lproj/Other.strings", "\"k\" = \"English other\";\n");
        // Only Main is listed. Other exists in both languages as the table that must stay with the
        // bundle.
        dir_.write(name + ".app/Contents/Resources/LocsTablesList.plist",
                   "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><array>"
                   "<string>Main</string></array></plist>\n");
        // The entries start with "de.lproj/", so unpacking into the strings folder yields the
        // language folder itself.
        writeBytes(res / "de.lproj.zip",
                   packer_testing::zipInMemory({{"de.lproj/", {}},
                                                {"de.lproj/Main.strings", bytesOf("\"k\" = \"Deutsch\";\n")},
                                                {"de.lproj/Other.strings", bytesOf("\"k\" = \"Deutsch other\";\n")},
                                                {"de.lproj/Localizable.strings", bytesOf("\"k\" = \"Deutsch plain\";\n")}}));
        // Done last, when all files of the bundle are on disk.
        platform::Bundle::setMainForTesting(app_.string());
        platform::UserDefaults::resetForTesting();
    }
    ~AppFixture() {
        // The destructor body runs before the members are destroyed, so the main bundle is put
        // back while dir_ still exists.
        platform::Bundle::restoreMainForTesting();
        platform::UserDefaults::resetForTesting();
    }
    platform::Bundle bundle() const { return platform::Bundle(app_.string()); }
    fs::path app() const { return app_; }

private:
    testsupport::TempDir dir_;
    fs::path app_;
};

TEST(LocalizationManager, LanguageCodes) {
    // "zh-HK" names a region and no script, so it falls through to the cut at the first "-". An
    // empty entry stays empty.
    struct { const char* entry; const char* code; } cases[] = {
        {"zh-Hant-TW", "zh-Hant"}, {"zh-Hans", "zh-Hans"}, {"zh-HK", "zh"}, {"pt-BR", "pt"},
        {"en-GB", "en"},           {"de", "de"},           {"", ""}};
    for (auto c : cases) EXPECT_EQ(VXLocalizationManager::languageCodeFor(c.entry), c.code) << c.entry;
}

TEST(LocalizationManager, MarkerIsUtf16) {
    testsupport::TempDir dir;
    const std::string path = (dir.path() / "app.ver").string();
    // The literal is split because a hex escape takes in all hex digits that follow; "\xA9210"
    // would be read as one character that is too large.
    ASSERT_TRUE(VXLocalizationManager::writeMarker(path, "2.1\xC3\xA9" "210"));
    const std::string raw = testsupport::readFile(path);
    // The length is passed because the text contains a NUL byte, where a plain literal would end.
    // The bytes are FF FE for the mark, then 32 00 for "2".
    EXPECT_EQ(raw.substr(0, 4), std::string("\xFF\xFE" "2\0", 4));
    // The text has seven UTF-16 units, as the accented letter takes two bytes in UTF-8 but one
    // unit here: 2 + 14 = 16 bytes.
    EXPECT_EQ(raw.size(), 2u + 2u * 7u);
    EXPECT_EQ(VXLocalizationManager::readMarker(path), "2.1\xC3\xA9" "210");

    // Big-endian without a mark: 00 31 00 2E 00 30 is "1.0". The pieces are separate so that a
    // digit after "\0" is not read as part of an octal escape.
    dir.write("be", std::string("\0" "1\0" ".\0" "0", 6));
    EXPECT_EQ(VXLocalizationManager::readMarker((dir.path() / "be").string()), "1.0");
    // Three bytes cannot be whole UTF-16 units.
    dir.write("odd", "abc");
    EXPECT_FALSE(VXLocalizationManager::readMarker((dir.path() / "odd").string()));
    EXPECT_FALSE(VXLocalizationManager::readMarker((dir.path() / "missing").string()));
}

TEST(LocalizationManager, SetupUnpacksOnceRedirectsListedTablesAndRenews) {
    ScopedEnv lang("LANGUAGE", "de-DE");
    AppFixture fixture;
    const auto main = fixture.bundle();
    const auto strings = VXLocalizationManager::stringsFolderFor(main);
    ASSERT_TRUE(strings);
    // Strings left by an earlier setup with the same stamp would make the first setup below skip
    // its unpack.
    fs::remove_all(*strings);
    const fs::path languageFolder = fs::path(*strings) / "de.lproj";
    const std::string marker = (languageFolder / "app.ver").string();

    CountingUnzipper unzipper;
    auto& manager = VXLocalizationManager::shared();
    manager.setupLocalizationFrom(main, unzipper, false);
    EXPECT_EQ(unzipper.calls, 1);
    EXPECT_TRUE(fs::exists(languageFolder / "Main.strings"));
    // Version "1.0" followed directly by build "7".
    EXPECT_EQ(VXLocalizationManager::readMarker(marker), "1.07");
    // After a successful setup the localization bundle is the strings folder, not the application.
    EXPECT_EQ(manager.getLocalizationBundle().bundlePath(), *strings);
    ASSERT_TRUE(LocalizedStringRedirection::isInstalled());

    // A listed table of the main bundle comes from the unpacked translation; an unlisted
    // table, and another bundle, keep their own texts; a missing key gives the default.
    const auto app = platform::Bundle::main();
    EXPECT_EQ(app.localizedString("k", "dflt", "Main"), "Deutsch");
    EXPECT_EQ(app.localizedString("k", "dflt", "Other"), "English other");
    // The archive does hold Localizable.strings, but the list does not name the empty table, so
    // the lookup stays with the application, which has no such file.
    EXPECT_EQ(app.localizedString("k", "dflt", ""), "dflt");
    EXPECT_EQ(app.localizedString("nokey", "dflt", "Main"), "dflt");
    // The copy has the same identifier and the same table list, so only its path tells it apart
    // from the main bundle.
    fs::copy(fixture.app(), fixture.app().parent_path() / "Copy.app", fs::copy_options::recursive);
    EXPECT_EQ(platform::Bundle((fixture.app().parent_path() / "Copy.app").string()).localizedString("k", "dflt", "Main"),
              "English");

    // Same version and build: the folder is reused, even when its contents changed.
    std::ofstream(languageFolder / "Main.strings") << "\"k\" = \"Edited\";\n";
    // The marker still reads "1.07", and setup compares nothing but the marker and the folder's
    // existence.
    manager.setupLocalizationFrom(main, unzipper, false);
    EXPECT_EQ(unzipper.calls, 1);
    // The new text must show, not the "Deutsch" that was looked up before.
    EXPECT_EQ(app.localizedString("k", "dflt", "Main"), "Edited");

    // Forced: unpacked again.
    manager.setupLocalizationFrom(main, unzipper, true);
    EXPECT_EQ(unzipper.calls, 2);
    // The unpack has overwritten the edited file.
    EXPECT_EQ(app.localizedString("k", "dflt", "Main"), "Deutsch");
    EXPECT_EQ(VXLocalizationManager::readMarker(marker), "1.07");

    // A malformed marker counts as a mismatch.
    std::ofstream(marker) << "x";
    // A single byte has an odd length, so readMarker gives none and the stamp cannot match.
    manager.setupLocalizationFrom(main, unzipper, false);
    EXPECT_EQ(unzipper.calls, 3);
    EXPECT_EQ(VXLocalizationManager::readMarker(marker), "1.07");

    // A new build of the application unpacks again and renews the marker.
    AppFixture newer("8", "Newer");
    // The second fixture is now the main bundle, so the stamp becomes "1.0" + "8". Its identifier
    // is unchanged, so the old marker "1.07" is found in the same folder and does not match.
    manager.setupLocalizationFrom(newer.bundle(), unzipper, false);
    EXPECT_EQ(unzipper.calls, 4);
    EXPECT_EQ(VXLocalizationManager::readMarker(marker), "1.08");
}

TEST(LocalizationManager, NoArchiveEnglishAndFailedUnpack) {
    AppFixture fixture;
    const auto main = fixture.bundle();
    const auto strings = VXLocalizationManager::stringsFolderFor(main);
    ASSERT_TRUE(strings);
    CountingUnzipper unzipper;
    auto& manager = VXLocalizationManager::shared();
    {
        // English: nothing unpacked, the bundle's own texts.
        ScopedEnv lang("LANGUAGE", "en-GB");
        // Forced on purpose: English returns before the override is considered, so the count stays
        // at zero.
        manager.setupLocalizationFrom(main, unzipper, true);
        EXPECT_EQ(unzipper.calls, 0);
        EXPECT_EQ(manager.getLocalizationBundle(), main);
    }
    {
        // No archive for the language: still the strings folder as localization bundle.
        ScopedEnv lang("LANGUAGE", "fr");
        // The fixture has no "fr.lproj.zip", so the unzipper is not even called.
        manager.setupLocalizationFrom(main, unzipper, false);
        EXPECT_EQ(unzipper.calls, 0);
        EXPECT_EQ(manager.getLocalizationBundle().bundlePath(), *strings);
        EXPECT_TRUE(LocalizedStringRedirection::isInstalled());
        // Without a marker the next setup looks for the archive again.
        EXPECT_FALSE(fs::exists(fs::path(*strings) / "fr.lproj/app.ver"));
    }
    {
        // A failed unpack writes no marker.
        struct Failing : VXUnzipper {
            bool unzipFileAtPath(const std::string&, const std::string&) override { return false; }
        } failing;
        ScopedEnv lang("LANGUAGE", "de");
        // Without this, a German folder with a matching marker would count as current and the
        // failing unzipper would not be reached.
        fs::remove_all(*strings);
        manager.setupLocalizationFrom(main, failing, false);
        EXPECT_FALSE(fs::exists(fs::path(*strings) / "de.lproj/app.ver"));
        // Setup makes the strings folder before it tries to unpack, so the folder can be opened
        // although the unpack failed.
        EXPECT_EQ(manager.getLocalizationBundle().bundlePath(), *strings);
    }
}

TEST(LocalizedStringRedirection, HookRedirectsOnlyListedTablesOfTheMainBundle) {
    AppFixture fixture;
    const auto main = platform::Bundle::main();
    EXPECT_EQ(LocalizedStringRedirection::readRedirectedTables(main), (std::set<std::string>{"Main"}));
    EXPECT_FALSE(LocalizedStringRedirection::readRedirectedTables(platform::Bundle()));

    // The hook is called directly here, without being installed, so the manager's state plays no
    // part. A result that tests true means the lookup is redirected.
    auto hook = LocalizedStringRedirection::makeHook(std::set<std::string>{"Main"}, main);
    EXPECT_TRUE(hook(main, "k", "d", "Main"));
    EXPECT_FALSE(hook(main, "k", "d", "Other"));
    EXPECT_FALSE(hook(main, "k", "d", ""));
    // The table is listed, but a default-made bundle is not the main one.
    EXPECT_FALSE(hook(platform::Bundle(), "k", "d", "Main"));
    // Only a list holding the empty text redirects lookups without a table name.
    EXPECT_TRUE(LocalizedStringRedirection::makeHook(std::set<std::string>{""}, main)(main, "k", "d", ""));
    // Without a list nothing is redirected.
    EXPECT_FALSE(LocalizedStringRedirection::makeHook(std::nullopt, main)(main, "k", "d", "Main"));

    // A list that is not an array of texts counts as missing.
    testsupport::TempDir dir;
    // In turn: an array with a number among the texts, a dictionary, and a body that is no
    // property list. The first shows that one wrong element discards the whole list, so "Main" is
    // not kept.
    for (const char* body : {"<array><string>Main</string><integer>1</integer></array>",
                             "<dict><key>Main</key><string>x</string></dict>", "not a plist"}) {
        dir.write("B.app/Contents/Info.plist", infoPlist("com.example.b", "1", "1"));
        dir.write("B.app/Contents/Resources/LocsTablesList.plist",
                  std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">") + body +
                      "</plist>\n");
        EXPECT_FALSE(LocalizedStringRedirection::readRedirectedTables(
            platform::Bundle((dir.path() / "B.app").string())))
            << body;
    }
}

// An agent inside its host: Host.app/Contents/Library/LoginItems/Agent.app.
class AgentFixture {
public:
    // Writes only what the code looks at: both property lists, the nesting of the folders and an
    // executable file for the agent.
    AgentFixture() {
        dir_.write("Host.app/Contents/Info.plist", infoPlist("com.example.host", "1", "1"));
        dir_.write("Host.app/Contents/Library/LoginItems/Agent.app/Contents/Info.plist",
                   infoPlist("com.example.agent", "1", "1", "Agent"));
        // An empty file is enough, since the path is only recorded and nothing is started.
        dir_.write("Host.app/Contents/Library/LoginItems/Agent.app/Contents/MacOS/Agent", "");
        agent_ = dir_.path() / "Host.app/Contents/Library/LoginItems/Agent.app";
        platform::Bundle::setMainForTesting(agent_.string());
        platform::UserDefaults::resetForTesting();
        // Captures this, so the destructor has to remove the function before the object is gone.
        VXAgentLanguage::setExecForTesting([this](const std::string& path, const std::vector<std::string>& args) {
            execs.push_back(path);
            // The arguments are the test program's own command line, which holds at least the
            // program name.
            EXPECT_FALSE(args.empty());
        });
    }
    ~AgentFixture() {
        // The empty function restores the real process replacement.
        VXAgentLanguage::setExecForTesting({});
        platform::Bundle::restoreMainForTesting();
        platform::UserDefaults::resetForTesting();
    }
    // Writes the host's own "AppleLanguages" where the host's standard defaults keep it.
    void setHostLanguages(const std::optional<std::vector<std::string>>& languages) {
        const char* config = std::getenv("XDG_CONFIG_HOME");
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(config);
        // A domain is stored as <config>/<identifier>/<identifier>.plist, so this is the host's
        // file and not the agent's.
        const fs::path file = fs::path(config) / "com.example.host/com.example.host.plist";
        fs::create_directories(file.parent_path());
        std::string body;
        // Without languages the file is still written, with an empty dictionary, so the key is
        // missing but the domain exists.
        if (languages) {
            body = "<key>AppleLanguages</key><array>";
            for (const auto& l : *languages) body += "<string>" + l + "</string>";
            body += "</array>";
        }
        std::ofstream(file) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                            << body << "</dict></plist>\n";
        // Lets the next lookup see the file just written.
        platform::UserDefaults::resetForTesting();
    }
    std::optional<std::vector<std::string>> agentLanguages() const {
        // A fresh read of what was saved.
        platform::UserDefaults::resetForTesting();
        return platform::UserDefaults::standard()->stringArrayForKey("AppleLanguages");
    }
    std::vector<std::string> execs;
    fs::path agent_;

private:
    testsupport::TempDir dir_;
};

TEST(VXAgentLanguage, HostApplication) {
    EXPECT_EQ(VXAgentLanguage::hostApplicationURL("/A/Host.app/Contents/Library/LoginItems/Agent.app"), "/A/Host.app");
    // A trailing slash must not shift the climb through the parent folders by one.
    EXPECT_EQ(VXAgentLanguage::hostApplicationURL("/A/Host.app/Contents/Library/LoginItems/Agent.app/"), "/A/Host.app");
    // These fail on another folder name, on the case of "library", on a host without ".app", on
    // the case of ".App", on having nothing above Contents, and on paths that are too short or
    // empty.
    for (const char* path : {"/A/Host.app/Contents/Library/Helpers/Agent.app",
                             "/A/Host.app/Contents/library/LoginItems/Agent.app",
                             "/A/Host/Contents/Library/LoginItems/Agent.app",
                             "/A/Host.App/Contents/Library/LoginItems/Agent.app",
                             "/Contents/Library/LoginItems/Agent.app", "/Agent.app", ""}) {
        EXPECT_FALSE(VXAgentLanguage::hostApplicationURL(path)) << path;
    }
}

TEST(VXAgentLanguage, TakesTheHostsLanguageAndRestartsOnce) {
    // The variable must be absent at first, because its presence stops a restart. The first
    // relaunch then sets it in this very process.
    ScopedEnv flag(VXAgentLanguage::kInheritedVariable, nullptr);
    AgentFixture f;

    // Both absent: nothing.
    f.setHostLanguages(std::nullopt);
    EXPECT_FALSE(VXAgentLanguage::inheritHostLanguage());

    // The host has one: copied, then equal and left alone.
    f.setHostLanguages(std::vector<std::string>{"de-DE", "fr"});
    EXPECT_TRUE(VXAgentLanguage::inheritHostLanguage());
    EXPECT_EQ(f.agentLanguages(), (std::vector<std::string>{"de-DE", "fr"}));
    // The first call made both values equal, so the second finds nothing to change.
    EXPECT_FALSE(VXAgentLanguage::inheritHostLanguage());

    // The host's changed order counts as different.
    f.setHostLanguages(std::vector<std::string>{"fr", "de-DE"});
    EXPECT_TRUE(VXAgentLanguage::inheritHostLanguage());
    EXPECT_EQ(f.agentLanguages(), (std::vector<std::string>{"fr", "de-DE"}));

    // The host has none any more: the agent's is removed, and the agent restarts once.
    f.setHostLanguages(std::nullopt);
    // The agent still has its two languages and the host has none, so the key is removed and
    // saved, and that change triggers the restart. The recording function returns, as execv does
    // on failure, so the test can go on.
    VXAgentLanguage::relaunchWithHostLanguageIfNeeded();
    EXPECT_FALSE(f.agentLanguages());
    ASSERT_EQ(f.execs.size(), 1u);
    EXPECT_EQ(f.execs[0], (f.agent_ / "Contents/MacOS/Agent").string());
    // The variable stays set, so the next call behaves as it would in the restarted process.
    EXPECT_STREQ(std::getenv(VXAgentLanguage::kInheritedVariable), "1");

    // In the restarted process a further change saves but does not restart again.
    f.setHostLanguages(std::vector<std::string>{"ja"});
    // The new value is saved before the variable is looked at, so "ja" is stored although no
    // restart follows.
    VXAgentLanguage::relaunchWithHostLanguageIfNeeded();
    EXPECT_EQ(f.agentLanguages(), (std::vector<std::string>{"ja"}));
    EXPECT_EQ(f.execs.size(), 1u);
}

TEST(VXAgentLanguage, AnAgentWithoutHostChangesNothing) {
    ScopedEnv flag(VXAgentLanguage::kInheritedVariable, nullptr);
    testsupport::TempDir dir;
    // The folder above the agent is "Loose", not "LoginItems", so the search for a host ends at
    // the first parent.
    dir.write("Loose/Agent.app/Contents/Info.plist", infoPlist("com.example.agent", "1", "1"));
    platform::Bundle::setMainForTesting((dir.path() / "Loose/Agent.app").string());
    platform::UserDefaults::resetForTesting();
    // The agent's own saved choice.
    dir.write("config/com.example.agent/com.example.agent.plist",
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
              "<key>AppleLanguages</key><array><string>de</string></array></dict></plist>\n");
    // Points the configuration folder at the file written above; the reset that follows makes the
    // defaults start from there.
    ScopedEnv config("XDG_CONFIG_HOME", (dir.path() / "config").c_str());
    platform::UserDefaults::resetForTesting();
    bool execed = false;
    // Captures a local variable by reference, so the function is replaced again before the test
    // ends.
    VXAgentLanguage::setExecForTesting([&](const std::string&, const std::vector<std::string>&) { execed = true; });
    // Without a host the call returns before it touches the agent's defaults.
    EXPECT_FALSE(VXAgentLanguage::inheritHostLanguage());
    VXAgentLanguage::relaunchWithHostLanguageIfNeeded();
    EXPECT_FALSE(execed);
    // The agent's own choice is kept; a missing host is not treated like a host without languages,
    // which would remove it.
    EXPECT_EQ(platform::UserDefaults::standard()->stringArrayForKey("AppleLanguages"), (std::vector<std::string>{"de"}));
    VXAgentLanguage::setExecForTesting({});
    platform::Bundle::restoreMainForTesting();
    platform::UserDefaults::resetForTesting();
}

}  // namespace
