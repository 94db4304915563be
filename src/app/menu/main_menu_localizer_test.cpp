/*
 * Checks the localizer at three depths: the key reader on plain byte strings, the whole localizer
 * on bundles written to a temporary directory, and the application's shipped table against the
 * menu it really builds. The middle group works through the fixture: a test adds its tables first
 * and then makes a localizer, because the keys are read in the constructor. German is the user's
 * language there, and English the usual development language.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "app/menu/main_menu_bar.h"
#include "app/menu/main_menu_localizer.h"
#include "testsupport/temp_home.h"

namespace {

using Keys = std::set<std::string>;

std::string utf16le(const std::string& ascii, bool bom) {
    std::string out = bom ? std::string("\xFF\xFE", 2) : std::string();
    for (char c : ascii) {
        out.push_back(c);
        out.push_back('\0');
    }
    return out;
}

// In "Scan 2 Folders" the run from the first quote stops at the digit; the closing quote starts a
// run that stops at "=", so the value's opening quote is the next to match and "Scan Folders" is
// taken. UTF-16 with a mark fails as UTF-8, whereas without one its zero bytes decode well but end
// each run right after the quote.
TEST(MainMenuLocalizerKeysTest, FirstQualifyingQuotedRunOfEachLine) {
    struct Case {
        const char* name;
        std::string text;
        Keys keys;
    };
    const std::vector<Case> cases = {
        {"letters, dots, spaces, slashes", "\"Scan Custom Folder...\" = \"x\";\n\"Open/Close\" = \"y\";",
         {"Scan Custom Folder...", "Open/Close"}},
        {"a digit: the value is taken", "\"Scan 2 Folders\" = \"Scan Folders\";", {"Scan Folders"}},
        {"an ellipsis in both", "\"Settings\xE2\x80\xA6\" = \"Settings\xE2\x80\xA6\";", {}},
        {"an ampersand in both", "\"Cut & Paste\" = \"Cut & Paste\";", {}},
        {"an apostrophe: the value is taken", "\"Don't Ask\" = \"Do Not Ask\";", {"Do Not Ask"}},
        {"comment lines", "// \"Commented\" = \"x\";\n//\"Also\" = \"y\";", {}},
        {"a space before the comment mark", " // \"Spaced\" = \"x\";", {"Spaced"}},
        {"empty lines and CR LF", "\n\r\n\"Find\" = \"Suchen\";\r\n\n", {"Find"}},
        {"duplicates collapse", "\"Help\" = \"a\";\n\"Help\" = \"b\";", {"Help"}},
        {"a UTF-8 BOM", "\xEF\xBB\xBF\"View\" = \"Ansicht\";", {"View"}},
        {"UTF-16 with a BOM", utf16le("\"Find\" = \"Find\";\n", true), {}},
        {"UTF-16 without a BOM", utf16le("\"Find\" = \"Find\";\n", false), {}},
        {"invalid UTF-8 anywhere", "\"Find\" = \"Find\";\n\"Bad\xFF\" = \"x\";", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(MainMenuLocalizer::tableKeys(c.text), c.keys) << c.name;
}

// A package bundle with tables in English and German, and a main bundle naming its development
// language.
class MainMenuLocalizerTest : public testing::Test {
protected:
    // The German titles expected below rest on this variable; the 1 replaces a value already set.
    void SetUp() override { setenv("LANGUAGE", "de", 1); }
    void TearDown() override { unsetenv("LANGUAGE"); }

    void addTable(const std::string& language, const std::string& text) {
        dir_.write("Menu.bundle/" + language + ".lproj/VXMainMenuLocalizable.strings", text);
    }
    // Writes the property list anew on each call, so one test can make localizers for several
    // regions.
    platform::Bundle mainBundle(const std::string& developmentRegion) {
        dir_.write("Main/Info.plist",
                   "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                   "<key>CFBundleDevelopmentRegion</key><string>" +
                       developmentRegion + "</string></dict></plist>\n");
        return platform::Bundle((dir_.path() / "Main").string());
    }
    MainMenuLocalizer localizer(const std::string& developmentRegion = "en") {
        return MainMenuLocalizer("Ordwell", platform::Bundle((dir_.path() / "Menu.bundle").string()),
                                 mainBundle(developmentRegion));
    }

    // googletest makes a fresh fixture for each test, so a table added in one is not there in the
    // next.
    testsupport::TempDir dir_;
};

const char* kEnglish =
    "\"File\" = \"File\";\n\"Find\" = \"Find\";\n\"Quit AppName\" = \"Quit %@\";\n"
    "\"About AppName\" = \"About %@\";\n\"Window\" = \"Window\";\n";
// The literal is broken after \x9C because the b and e that follow are hex digits and would be
// read as part of the escape.
const char* kGerman =
    "\"File\" = \"Ablage\";\n\"Find\" = \"Suchen\";\n\"Quit AppName\" = \"%@ beenden\";\n"
    "\"About AppName\" = \"\xC3\x9C" "ber das Programm\";\n";

TEST_F(MainMenuLocalizerTest, RetitlesKnownItemsRecursivelyAndHandsTheRestToTheBlock) {
    addTable("en", kEnglish);
    addTable("de", kGerman);
    QMenuBar bar;
    QMenu* file = bar.addMenu("File");
    QAction* quit = file->addAction("Quit AppName");
    QAction* about = file->addAction("About AppName");
    QAction* own = file->addAction("Own Title");
    file->addSeparator();
    // An untitled item with a submenu: neither it nor its submenu is looked at.
    QMenu hidden;
    QAction* inHidden = hidden.addAction("Find");
    QAction* untitled = file->addAction(QString());
    untitled->setMenu(&hidden);
    QAction* window = bar.addMenu("Window")->menuAction();

    std::vector<QString> handed;
    MainMenuLocalizer l = localizer();
    l.localizeWithMenu(&bar, [&](QAction* item) { handed.push_back(item->text()); });

    EXPECT_EQ(file->title(), "Ablage");
    EXPECT_EQ(file->menuAction()->text(), "Ablage");
    EXPECT_EQ(quit->text(), "Ordwell beenden");
    EXPECT_EQ(about->text(), "\xC3\x9C" "ber das Programm");  // no placeholder: kept as it is
    EXPECT_EQ(own->text(), "Own Title");
    EXPECT_EQ(inHidden->text(), "Find");
    EXPECT_EQ(window->text(), "Window");  // missing in German: the key itself
    // Only a titled item without a key reaches the block: "Window" has a key though no German
    // text, and the separator and the untitled item have no title.
    EXPECT_EQ(handed, std::vector<QString>{"Own Title"});
}

// "Find" has a German text but no line in the English table, so with "en" it is no key and would
// go to the block.
TEST_F(MainMenuLocalizerTest, KeysComeFromTheDevelopmentLanguageOnly) {
    addTable("en", "\"File\" = \"File\";\n");
    addTable("de", "\"File\" = \"Ablage\";\n\"Find\" = \"Suchen\";\n");
    EXPECT_EQ(localizer("en").locelizedStrings(), Keys{"File"});
    EXPECT_EQ(localizer("de").locelizedStrings(), (Keys{"File", "Find"}));
    EXPECT_EQ(localizer("English").locelizedStrings(), Keys{"File"});  // falls back to "en"
    EXPECT_EQ(localizer("fr").locelizedStrings(), Keys{});
    EXPECT_EQ(MainMenuLocalizer::developmentLanguage(platform::Bundle()), "en");
}

// Both titles count, "File" and the "Find" inside it, since the walk enters a submenu whose title
// is no key.
TEST_F(MainMenuLocalizerTest, WithoutATableEveryTitleStaysAndGoesToTheBlock) {
    QMenuBar bar;
    QMenu* file = bar.addMenu("File");
    file->addAction("Find");
    int handed = 0;
    MainMenuLocalizer l = localizer();
    l.localizeWithMenu(&bar, [&](QAction*) { ++handed; });
    EXPECT_EQ(file->title(), "File");
    EXPECT_EQ(handed, 2);
}

// The built menu and the table the application ships agree: no title still shows the placeholder.
TEST(MainMenuLocalizerBundleTest, TheShippedTableFillsEveryAppNameOfTheBuiltMenu) {
    // Must come before the localizer is made, as its one-argument constructor asks Bundle::main()
    // for the development language.
    platform::Bundle::setMainForTesting(ORDWELL_BUNDLE_DIR);
    QMainWindow window;
    MainMenuItems items = buildMainMenu(window);
    // The empty block is tested before use, so titles without a key just stay. The localizer can
    // be a temporary because the menu keeps no reference to it.
    MainMenuLocalizer("Ordwell").localizeWithMenu(items.mainMenu, {});
    platform::Bundle::restoreMainForTesting();

    EXPECT_EQ(items.appNameMenuItem->text(), "Ordwell");
    EXPECT_EQ(items.quitMenuItem->text(), "Quit Ordwell");
    EXPECT_EQ(items.helpMenuItem->text(), "Ordwell Help");
    // The desktop's words under the keys the translations know.
    EXPECT_EQ(items.fileGetInfoMenuItem->text(), "Properties");
    EXPECT_EQ(items.fileQuickLookMenuItem->text(), "Preview");
    for (QMenu* menu : items.mainMenu->findChildren<QMenu*>()) {
        EXPECT_FALSE(menu->title().contains("AppName")) << menu->title().toStdString();
        for (QAction* item : menu->actions())
            EXPECT_FALSE(item->text().contains("AppName")) << item->text().toStdString();
    }
}

}  // namespace
