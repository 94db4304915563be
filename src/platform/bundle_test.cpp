/*
 * Tests bundles against a small application bundle that the fixture writes to a temporary folder,
 * covering paths, Info.plist, language order, the hook, broken tables and concurrent first use.
 * The language comes from environment variables and the standard defaults, so tests that depend on
 * it pin the variables with ScopedLanguage, and the fixture resets the defaults before and after
 * each test. The hook and the main bundle are process-wide too and are put back in TearDown.
 * Detecting a real main bundle needs an executable inside one, so that test runs a copy of this
 * program as a child process.
 */
#include "platform/bundle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <thread>
#include <unistd.h>

#include "platform/user_defaults.h"
#include "testsupport/temp_home.h"


namespace platform {
namespace {

namespace fs = std::filesystem;

// Writes the byte order mark FF FE and then each unit with its low byte first, so "H" becomes 48
// 00. The zero bytes are appended one char at a time, since a C string would end at them.
std::string utf16le(const std::u16string& text) {
    std::string out = "\xFF\xFE";
    for (char16_t u : text) {
        out += static_cast<char>(u & 0xFF);
        out += static_cast<char>(u >> 8);
    }
    return out;
}

// Sets the locale variables for one test and puts the old ones back.
class ScopedLanguage {
public:
    // All four variables are cleared before the given ones are set; otherwise the settings of the
    // machine running the tests could decide the language. Only these four are saved, so a value
    // under another name would outlive the object.
    explicit ScopedLanguage(std::map<std::string, std::string> values) {
        for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
            const char* v = getenv(name);
            // nullopt records that the variable was not set, which the destructor restores with
            // unsetenv rather than with an empty value.
            saved_[name] = v ? std::optional<std::string>(v) : std::nullopt;
            unsetenv(name);
        }
        for (const auto& [name, value] : values) setenv(name.c_str(), value.c_str(), 1);
    }
    ScopedLanguage(const char* name, const char* value) : ScopedLanguage(std::map<std::string, std::string> {{name, value}}) {}
    // A copy would restore the variables a second time, at the wrong moment.
    ScopedLanguage(const ScopedLanguage&) = delete;
    ScopedLanguage& operator=(const ScopedLanguage&) = delete;
    ~ScopedLanguage() {
        for (const auto& [name, value] : saved_) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }

private:
    std::map<std::string, std::optional<std::string>> saved_;
};

// Each test gets its own bundle folder, so it may add or replace files without affecting the
// others.
class BundleTest : public ::testing::Test {
protected:
    void SetUp() override {
        UserDefaults::resetForTesting();
        // The version is a number on purpose: it shows that stringForInfoKey() answers only for
        // strings.
        PlistValue::Dictionary info {{"CFBundleIdentifier", "com.example.test"},
                                     {"CFBundleName", "Test"},
                                     {"CFBundleVersion", 42},
                                     {"CFBundleExecutable", "Test"}};
        dir_.write("Test.app/Contents/Info.plist", PlistValue(info).toXml());
        dir_.write("Test.app/Contents/MacOS/Test", "#!/bin/sh\n");
        // "OnlyEnglish" is in no other language, so finding it under a German setting proves the
        // fallback to en.
        dir_.write("Test.app/Contents/Resources/en.lproj/Localizable.strings",
                   "\"Hello\" = \"Hello\";\n\"OnlyEnglish\" = \"English only\";\n");
        // UTF-16 with a comment and escaped quotes, so each German lookup of "Hello" also
        // exercises the decoding and unescaping of the strings file.
        dir_.write("Test.app/Contents/Resources/de.lproj/Localizable.strings",
                   utf16le(u"/* German */\n\"Hello\" = \"Hallo \\\"Welt\\\"\";\n"));
        dir_.write("Test.app/Contents/Resources/de.lproj/Menu.strings", "\"File\" = \"Ablage\";");
        // Named with an underscore, while the preferred tag is "pt-BR"; only the underscored
        // spelling tried by the lookup finds it.
        dir_.write("Test.app/Contents/Resources/pt_BR.lproj/Localizable.strings", "\"Hello\" = \"Olá\";");
        dir_.write("Test.app/Contents/Resources/Base.lproj/Localizable.strings", "\"BaseOnly\" = \"from Base\";");
        // Lists the tables that the hook test redirects.
        dir_.write("Test.app/Contents/Resources/LocsTablesList.plist",
                   PlistValue(PlistValue::Array {"Menu"}).toXml());
        dir_.write("Test.app/Contents/Resources/images/icon.png", "png");
        // Has no unlocalized counterpart, so pathForResource() must go to the language folder for
        // it.
        dir_.write("Test.app/Contents/Resources/de.lproj/help.html", "hilfe");
        appPath_ = (dir_.path() / "Test.app").string();
    }
    // The hook and the test main bundle would otherwise stay in force for later tests in this
    // process. gtest also runs this after a failed ASSERT.
    void TearDown() override {
        Bundle::setLocalizedStringOverride(nullptr);
        Bundle::restoreMainForTesting();
        UserDefaults::resetForTesting();
    }

    testsupport::ScopedHome home_;
    testsupport::TempDir dir_;
    std::string appPath_;
};

TEST_F(BundleTest, ReadsInformationAndFindsResources) {
    Bundle b(appPath_);
    EXPECT_FALSE(b.isEmpty());
    EXPECT_EQ(b.bundlePath(), appPath_);
    EXPECT_EQ(b.resourcePath(), appPath_ + "/Contents/Resources");
    EXPECT_EQ(b.bundleIdentifier(), "com.example.test");
    EXPECT_EQ(b.stringForInfoKey("CFBundleName"), "Test");
    EXPECT_FALSE(b.stringForInfoKey("CFBundleVersion"));  // a number is not a string
    EXPECT_EQ(b.objectForInfoDictionaryKey("CFBundleVersion"), PlistValue(42));
    // This Bundle was opened by path, so the answer comes from CFBundleExecutable and the file
    // written in SetUp, not from the running test program.
    EXPECT_EQ(b.executablePath(), appPath_ + "/Contents/MacOS/Test");
    // The trailing slash is stripped on opening, which makes the two paths equal.
    EXPECT_EQ(b, Bundle(appPath_ + "/"));

    ScopedLanguage lang("LANG", "de_DE.UTF-8");
    EXPECT_EQ(b.pathForResource("LocsTablesList", "plist"), b.resourcePath() + "/LocsTablesList.plist");
    EXPECT_EQ(b.pathForResource("icon", ".png", "images"), b.resourcePath() + "/images/icon.png");
    // "de_DE.UTF-8" becomes "de-DE", which has no folder, and then its prefix "de", which has one.
    EXPECT_EQ(b.pathForResource("help", "html"), b.resourcePath() + "/de.lproj/help.html");
    EXPECT_FALSE(b.pathForResource("missing", "plist"));
    // Sorted by byte value, so the capital in "Base" puts it first.
    EXPECT_EQ(b.localizations(), (std::vector<std::string> {"Base", "de", "en", "pt_BR"}));
}

TEST_F(BundleTest, LocalizedStringsFollowThePreferredLanguagesThenEnglishThenTheDefault) {
    // One Bundle serves all the cases: its tables stay cached while the language changes, so the
    // language order must not be cached with them. Some cases pass "x" as the default to show that
    // a text from a fallback table wins over it. With LANGUAGE "fr:de" there is no fr folder, so
    // de answers and LANG is not consulted.
    Bundle b(appPath_);
    struct Case {
        std::map<std::string, std::string> env;
        const char* key;
        const char* value;
        const char* table;
        std::string expected;
    } cases[] = {
        {{{"LANG", "de_DE.UTF-8"}}, "Hello", "", "", "Hallo \"Welt\""},
        {{{"LANG", "de_DE.UTF-8"}}, "OnlyEnglish", "x", "", "English only"},
        {{{"LANG", "de_DE.UTF-8"}}, "BaseOnly", "x", "", "from Base"},
        {{{"LANG", "de_DE.UTF-8"}}, "Missing", "Default text", "", "Default text"},
        {{{"LANG", "de_DE.UTF-8"}}, "Missing", "", "", "Missing"},
        {{{"LANG", "de_DE.UTF-8"}}, "File", "File", "Menu", "Ablage"},
        {{{"LANG", "de_DE.UTF-8"}}, "File", "File", "NoSuchTable", "File"},
        {{{"LANG", "pt_BR.UTF-8"}}, "Hello", "", "", "Olá"},
        {{{"LANG", "fr_FR.UTF-8"}}, "Hello", "", "", "Hello"},
        {{{"LANG", "C"}}, "Hello", "", "", "Hello"},
        {{{"LANGUAGE", "fr:de"}, {"LANG", "pt_BR.UTF-8"}}, "Hello", "", "", "Hallo \"Welt\""},
        {{{"LC_ALL", "pt_BR"}, {"LANG", "de_DE.UTF-8"}}, "Hello", "", "", "Olá"},
    };
    for (const auto& c : cases) {
        // Reads the first variable of the case, so each case in this table needs at least one.
        SCOPED_TRACE(std::string(c.key) + " " + c.env.begin()->second);
        // Made anew in each round; its destructor puts the variables back before the next case.
        ScopedLanguage lang(c.env);
        EXPECT_EQ(b.localizedString(c.key, c.value, c.table), c.expected);
    }
}

TEST_F(BundleTest, AppleLanguagesInTheStandardDefaultsComeFirst) {
    ScopedLanguage lang("LANG", "de_DE.UTF-8");
    // The stored list replaces the one from the environment and is not merged with it, so German
    // does not appear although LANG asks for it.
    UserDefaults::standard()->setObject(PlistValue(PlistValue::Array {"pt-BR", "en"}), "AppleLanguages");
    EXPECT_EQ(Bundle::preferredLanguages(), (std::vector<std::string> {"pt-BR", "en"}));
    // "pt-BR" matches no folder as written, and "pt_BR" does.
    EXPECT_EQ(Bundle(appPath_).localizedString("Hello"), "Olá");
}

// Covers the steps of the conversion: cutting the encoding and modifier, adding the script for
// Chinese, skipping the empty item in "fr_CA:fr::en", and LC_MESSAGES winning over LANG. "C.UTF-8"
// and no variables at all both give an empty list.
TEST_F(BundleTest, PreferredLanguagesFromTheLocaleVariables) {
    struct Case {
        std::map<std::string, std::string> env;
        std::vector<std::string> expected;
    } cases[] = {
        {{{"LANG", "de_DE.UTF-8@euro"}}, {"de-DE"}},
        {{{"LANG", "zh_TW.UTF-8"}}, {"zh-Hant-TW"}},
        {{{"LANG", "zh_CN"}}, {"zh-Hans-CN"}},
        {{{"LANGUAGE", "fr_CA:fr::en"}, {"LANG", "de_DE"}}, {"fr-CA", "fr", "en"}},
        {{{"LC_MESSAGES", "sv_SE"}, {"LANG", "de_DE"}}, {"sv-SE"}},
        {{{"LANG", "C.UTF-8"}}, {}},
        {{}, {}},
    };
    for (const auto& c : cases) {
        ScopedLanguage lang(c.env);
        EXPECT_EQ(Bundle::preferredLanguages(), c.expected);
    }
}

TEST_F(BundleTest, EmptyAndMissingBundlesAnswerDefaults) {
    EXPECT_FALSE(Bundle::open(dir_.str() + "/nowhere"));
    // The constructor accepts a missing folder and gives an empty bundle, where open() gives
    // nullopt.
    Bundle missing(dir_.str() + "/nowhere");
    EXPECT_TRUE(missing.isEmpty());
    EXPECT_EQ(missing.resourcePath(), "");
    EXPECT_FALSE(missing.bundleIdentifier());
    EXPECT_FALSE(missing.pathForResource("x", "y"));
    EXPECT_EQ(missing.localizedString("Key", "Default"), "Default");

    // The test executable is not inside a bundle.
    Bundle main = Bundle::main();
    EXPECT_TRUE(main.isEmpty());
    EXPECT_FALSE(main.bundleIdentifier());
    EXPECT_TRUE(main.infoDictionary().empty());
    // With an empty default, the key itself is the answer.
    EXPECT_EQ(main.localizedString("Key", ""), "Key");
    // Even an empty main bundle knows its program, because a detected main bundle takes it from
    // /proc/self/exe.
    EXPECT_TRUE(main.executablePath().has_value());
}

TEST_F(BundleTest, MainCanBeSetForTestingAndRestored) {
    Bundle::setMainForTesting(appPath_);
    EXPECT_EQ(Bundle::main().bundleIdentifier(), "com.example.test");
    // Expects the domain of the standard defaults to follow the identifier of the current main
    // bundle.
    EXPECT_EQ(UserDefaults::standardDomain(), "com.example.test");
    Bundle::restoreMainForTesting();
    // The detected bundle is back, and it is empty because the test program runs outside any
    // bundle.
    EXPECT_TRUE(Bundle::main().isEmpty());
}

TEST_F(BundleTest, AFlatFolderIsABundleOfItsOwnResources) {
    // There is no Contents folder here, so the language folders lie directly in the bundle.
    dir_.write("Strings/de.lproj/Menu.strings", "\"File\" = \"Datei\";");
    auto flat = Bundle::open(dir_.str() + "/Strings");
    ASSERT_TRUE(flat);
    EXPECT_EQ(flat->resourcePath(), dir_.str() + "/Strings");
    ScopedLanguage lang("LANG", "de_DE.UTF-8");
    EXPECT_EQ(flat->localizedString("File", "File", "Menu"), "Datei");
    // A flat bundle has no Contents/MacOS, and this one was opened by path, so there is no program
    // to name.
    EXPECT_FALSE(flat->executablePath());
}

// The shape a redirection of listed tables of the main bundle takes.
TEST_F(BundleTest, TheOverrideHookIsAskedFirstAndCanRedirectToAnotherBundle) {
    ScopedLanguage lang("LANG", "de_DE.UTF-8");
    dir_.write("Strings/de.lproj/Menu.strings", "\"File\" = \"Datei\";");
    Bundle::setMainForTesting(appPath_);
    // Taken while the test main bundle is set. The hook compares against this copy, and later
    // results of Bundle::main() share its Impl and so compare equal.
    const Bundle main = Bundle::main();
    const Bundle localization(dir_.str() + "/Strings");
    const auto listed = main.pathForResource("LocsTablesList", "plist");
    ASSERT_TRUE(listed);
    const auto tables = PlistValue::readFile(*listed).value->asStringArray().value();
    // Captures by value: the copied Bundles are handles that keep their Impl alive for as long as
    // the hook is installed.
    Bundle::setLocalizedStringOverride([=](const Bundle& bundle, const std::string& key, const std::string& value,
                                           const std::string& table) -> std::optional<std::string> {
        if (!(bundle == main) || std::find(tables.begin(), tables.end(), table) == tables.end()) return std::nullopt;
        // Goes around the hook; localizedString() would call this lambda again for the other
        // bundle.
        return localization.localizedStringWithoutOverride(key, value, table);
    });

    EXPECT_EQ(Bundle::main().localizedString("File", "File", "Menu"), "Datei");      // redirected
    // The other bundle's default counts as an answer, so the main bundle's own Menu table is not
    // asked afterwards.
    EXPECT_EQ(Bundle::main().localizedString("Edit", "Edit", "Menu"), "Edit");       // missing there: default
    EXPECT_EQ(Bundle::main().localizedString("Hello", "", ""), "Hallo \"Welt\"");    // not listed
    // "Test.app/.." is reduced to the folder that holds Test.app. That is a flat bundle without
    // .lproj folders and not equal to main, so the hook declines and the default remains.
    EXPECT_EQ(Bundle(appPath_ + "/..").localizedString("File", "File", "Menu"), "File");  // another bundle
    EXPECT_EQ(main.localizedStringWithoutOverride("File", "File", "Menu"), "Ablage");

    Bundle::setLocalizedStringOverride(nullptr);
    EXPECT_EQ(Bundle::main().localizedString("File", "File", "Menu"), "Ablage");
}

TEST_F(BundleTest, AMalformedTableKeepsItsEarlierEntriesAndLogsOnce) {
    dir_.write("Test.app/Contents/Resources/en.lproj/Broken.strings", "\"a\" = \"1\";\n\"b\" = oops oops;\n");
    ScopedLanguage lang("LANG", "en_US.UTF-8");
    Bundle b(appPath_);
    testing::internal::CaptureStderr();
    EXPECT_EQ(b.localizedString("a", "", "Broken"), "1");
    // "b" is not in the en table and Base has no Broken file, which is passed over silently, so
    // the default is returned.
    EXPECT_EQ(b.localizedString("b", "B", "Broken"), "B");
    std::string log = testing::internal::GetCapturedStderr();
    // Two lookups but one line of output: the second finds the parsed table in the cache and does
    // not parse the file again.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_NE(log.find("line 2"), std::string::npos);
}

TEST_F(BundleTest, ConcurrentFirstLookupsAgree) {
    // Set before the threads start and restored after they are joined, because changing the
    // environment while other threads call getenv is a data race.
    ScopedLanguage lang("LANG", "de_DE.UTF-8");
    UserDefaults::standard();  // made before the threads start
    // A new Bundle with empty caches, so the threads compete to list the languages, parse the
    // tables and read Info.plist.
    Bundle b(appPath_);
    std::vector<std::thread> threads;
    // The threads only count mismatches; the check comes once, after the join.
    std::atomic<int> wrong {0};
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 50; ++i) {
                if (b.localizedString("Hello") != "Hallo \"Welt\"") ++wrong;
                if (b.localizedString("File", "", "Menu") != "Ablage") ++wrong;
                if (b.bundleIdentifier() != "com.example.test") ++wrong;
            }
        });
    }
    // Must come before the locals go out of scope, as the threads use them by reference.
    for (auto& th : threads) th.join();
    EXPECT_EQ(wrong.load(), 0);
}

// The other half of TheMainBundleIsFoundFromTheExecutablesPath: runs only in the copy of this
// executable placed inside a bundle.
TEST(BundleChildProcess, ReportsItsBundle) {
    // Unset in a normal run, which skips the test. It does without the fixture, so main() has to
    // detect the bundle from the path of the running executable.
    const char* expected = getenv("ORDWELL_TEST_EXPECT_BUNDLE");
    if (!expected) GTEST_SKIP() << "only run as a child process";
    Bundle main = Bundle::main();
    EXPECT_EQ(main.bundlePath(), expected);
    EXPECT_EQ(main.bundleIdentifier(), "com.example.test");
    // Taken from /proc/self/exe, so it also confirms that the child really runs from inside the
    // bundle.
    EXPECT_EQ(main.executablePath(), std::string(expected) + "/Contents/MacOS/Test");
    EXPECT_EQ(UserDefaults::standardDomain(), "com.example.test");
}

// A child process is needed because main() detects its bundle once per process, and this process
// runs from elsewhere.
TEST_F(BundleTest, TheMainBundleIsFoundFromTheExecutablesPath) {
    fs::path exe = fs::read_symlink("/proc/self/exe");
    fs::path inside = fs::path(appPath_) / "Contents/MacOS/Test";
    // Removes the script written in SetUp; a hard link can't be created over an existing file.
    fs::remove(inside);
    std::error_code ec;
    // A symbolic link would not do: /proc/self/exe would name its target, outside the bundle. Hard
    // links can't cross file systems, hence the copy when linking fails.
    fs::create_hard_link(exe, inside, ec);
    if (ec) fs::copy_file(exe, inside);

    // The child test is chosen by name in a string, so renaming that test means changing it here
    // too. The bundle path passed along is what the child compares its own findings with.
    EXPECT_EQ(testsupport::runTestInChildProcess(inside.string(), "BundleChildProcess.ReportsItsBundle",
                                                 "ORDWELL_TEST_EXPECT_BUNDLE=" + appPath_),
              0);
}

}  // namespace
}  // namespace platform
