// Every English text a user can meet names what a Linux desktop has. The texts are read where they
// are written: the generated tables' defaults (the application's through their registry, every
// data file's as it stands), every string literal of the sources (menus and hand-written texts
// alike), the resources' strings tables and the words drawn into the pictures.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "localization/text_table_registry.h"

namespace {

namespace fs = std::filesystem;

// Names of another system's places, programs and features.
const std::regex& foreignNames() {
    static const std::regex names(
        R"(\b(Finder|Dock|System Settings|System Preferences|Full Disk Access|Mac|macOS|Bin|Apple|iCloud|Spotlight)"
        R"(|Time Machine|Safari|HomeKit|FileVault|File Vault|App Store|Launchpad|Keychain|Privacy & Security)"
        R"(|Security & Privacy)\b)");
    return names;
}

bool namesAnotherSystem(const std::string& text) { return std::regex_search(text, foreignNames()); }

// Literals that no user reads: names the code looks for on disk or in other programs' files.
const std::set<std::string> kNotShown = {
    "/.Spotlight-V100",  // a folder the collection never offers
    "com.apple.Safari",  // an identifier in other programs' bundles
    "Full Disk Access: ",  // the support report's line on the simulated switch, read by the maker's support
};

struct Found {
    std::string where;
    std::string text;
};

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The string literals of C++ source, adjacent ones joined as the compiler joins them; comments
// and character literals are passed over.
std::vector<std::pair<int, std::string>> stringLiterals(const std::string& source) {
    std::vector<std::pair<int, std::string>> out;
    int line = 1;
    bool joinNext = false;
    for (std::size_t i = 0; i < source.size(); ++i) {
        const char c = source[i];
        if (c == '\n') ++line;
        if (c == '/' && i + 1 < source.size() && source[i + 1] == '/') {
            while (i < source.size() && source[i] != '\n') ++i;
            ++line;
            continue;
        }
        if (c == '/' && i + 1 < source.size() && source[i + 1] == '*') {
            for (i += 2; i + 1 < source.size() && !(source[i] == '*' && source[i + 1] == '/'); ++i)
                if (source[i] == '\n') ++line;
            ++i;
            continue;
        }
        if (c == '\'') {
            for (++i; i < source.size() && source[i] != '\''; ++i)
                if (source[i] == '\\') ++i;
            joinNext = false;
            continue;
        }
        if (c == '"') {
            std::string text;
            for (++i; i < source.size() && source[i] != '"' && source[i] != '\n'; ++i) {
                if (source[i] == '\\' && i + 1 < source.size()) {
                    const char escaped = source[++i];
                    text += escaped == 'n' ? '\n' : escaped;
                } else {
                    text += source[i];
                }
            }
            if (joinNext && !out.empty()) {
                out.back().second += text;
            } else {
                out.emplace_back(line, text);
            }
            joinNext = true;
            continue;
        }
        if (c != ' ' && c != '\n' && c != '\t' && c != '\r') joinNext = false;
    }
    return out;
}

// The English defaults ("default" and "one") of a text tables' data file, as written there.
std::vector<std::string> tableDefaults(const std::string& json) {
    static const std::regex field(R"re("(?:default|one)"\s*:\s*"((?:[^"\\]|\\.)*)")re");
    std::vector<std::string> out;
    for (std::sregex_iterator it(json.begin(), json.end(), field), end; it != end; ++it) out.push_back((*it)[1].str());
    return out;
}

bool isTestFile(const fs::path& path) {
    const std::string name = path.filename().string();
    return name.ends_with("_test.cpp") || name.find("test_support") != std::string::npos ||
           path.string().find("/testsupport/") != std::string::npos || path.string().find("/testdata/") != std::string::npos;
}

std::vector<Found> foreignWordsInSources() {
    std::vector<Found> found;
    const fs::path root(ORDWELL_SOURCE_DIR);
    for (const auto& entry : fs::recursive_directory_iterator(root / "src")) {
        const fs::path& path = entry.path();
        if (!entry.is_regular_file() || isTestFile(path)) continue;
        if (path.filename() == "text_tables.json") {
            for (const std::string& text : tableDefaults(readAll(path))) {
                if (namesAnotherSystem(text)) found.push_back({fs::relative(path, root).string(), text});
            }
            continue;
        }
        if (path.extension() != ".h" && path.extension() != ".cpp") continue;
        for (const auto& [line, text] : stringLiterals(readAll(path))) {
            if (!kNotShown.count(text) && namesAnotherSystem(text))
                found.push_back({fs::relative(path, root).string() + ":" + std::to_string(line), text});
        }
    }
    return found;
}

// The strings tables' lines and the texts of the pictures.
std::vector<Found> foreignWordsInResources() {
    std::vector<Found> found;
    const fs::path root(ORDWELL_SOURCE_DIR);
    static const std::regex drawnText(R"(<text[^>]*>([^<]*)</text>)");
    for (const auto& entry : fs::recursive_directory_iterator(root / "resources")) {
        const fs::path& path = entry.path();
        if (!entry.is_regular_file()) continue;
        const std::string where = fs::relative(path, root).string();
        if (path.extension() == ".strings") {
            std::ifstream in(path);
            std::string line;
            for (int number = 1; std::getline(in, line); ++number)
                if (namesAnotherSystem(line)) found.push_back({where + ":" + std::to_string(number), line});
        } else if (path.extension() == ".svg") {
            const std::string svg = readAll(path);
            for (std::sregex_iterator it(svg.begin(), svg.end(), drawnText), end; it != end; ++it) {
                const std::string drawn = std::regex_replace((*it)[1].str(), std::regex("&amp;"), "&");
                if (namesAnotherSystem(drawn)) found.push_back({where, drawn});
            }
        }
    }
    return found;
}

std::string listed(const std::vector<Found>& found) {
    std::string out;
    for (const Found& f : found) out += "  " + f.where + ": \"" + f.text + "\"\n";
    return out;
}

TEST(LinuxWords, TheCheckKnowsTheNamesOfAnotherSystemAndLetsTheLinuxOnesBe) {
    for (const char* foreign : {"Show in Finder", "Grant Full Disk Access", "Open System Settings",
                                "find more files to clean up Mac", "3 items removed to <b>Bin.</b>",
                                "System Preferences \u2192 Privacy", "the Dock shows", "View in App Store"}) {
        EXPECT_TRUE(namesAnotherSystem(foreign)) << foreign;
    }
    for (const char* linux : {"Show in File Manager", "removed to <b>Trash.</b>", "Open Settings", "this computer",
                              "RemoveReview:ShowTrashInFinder", "Contents/MacOS/Ordwell", "dockProgress", "Binary",
                              "Machine", "chmod u+rx"}) {
        EXPECT_FALSE(namesAnotherSystem(linux)) << linux;
    }
    EXPECT_EQ(tableDefaults(R"({"member": "a", "comment": "Finder", "default": "Show \"x\" in Finder", "one": "Mac"})"),
              (std::vector<std::string>{R"(Show \"x\" in Finder)", "Mac"}));
    const auto literals = stringLiterals("a(\"one \" // \"Finder\"\n  \"two\", '\"', /* \"Mac\" */ \"three\");");
    ASSERT_EQ(literals.size(), 2u);
    EXPECT_EQ(literals[0].second, "one two");
    EXPECT_EQ(literals[1].second, "three");
}

TEST(LinuxWords, NoTextTableDefaultNamesAnotherSystem) {
    std::vector<Found> found;
    for (const auto& entry : localization::generated::textEntries()) {
        const std::string text(entry.englishDefault);
        if (namesAnotherSystem(text)) found.push_back({std::string(entry.table) + "." + std::string(entry.member), text});
    }
    EXPECT_TRUE(found.empty()) << listed(found);
}

TEST(LinuxWords, NoTextWrittenInTheSourcesOrDrawnInThePicturesNamesAnotherSystem) {
    const std::vector<Found> sources = foreignWordsInSources();
    EXPECT_TRUE(sources.empty()) << listed(sources);
    const std::vector<Found> resources = foreignWordsInResources();
    EXPECT_TRUE(resources.empty()) << listed(resources);
}

}  // namespace
