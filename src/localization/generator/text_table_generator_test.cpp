/*
 * Checks the text-table generator from the outside: JSON held in string literals goes in, and the
 * returned headers or error message are searched for expected fragments. Two sample documents, one
 * for the application's tables and one for a package bundle, are generated whole and then serve as
 * the base for the malformed cases. Each malformed case makes one textual substitution in a fresh
 * copy of its sample, so the substitution patterns and the samples' exact spelling, spacing and
 * line breaks have to change together. A rejected document must give both the expected message and
 * an empty file list.
 */
#include "localization/generator/text_table_generator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace localization::textgen {
namespace {

TEST(AccessibilityMemberName, FollowsTheFourSteps) {
    struct Case {
        const char* id;
        const char* member;
    };
    // The order of the steps shows in "a.b.c.menuItem": the section "b" goes while there are still
    // four parts, then "menuItem", which leaves "a.c" and so aC. Dropping "menuItem" first would
    // leave three parts and keep "b". In "a.scroll.web.webView", removing "scroll" first leaves
    // "a.web.webView", whose "web" is then absorbed by "webView".
    const std::vector<Case> cases = {
        {"fileCell.name.label", "fileCellNameLabel"},
        {"noScannedVolume.overview.diagram.view", "noScannedVolumeDiagramView"},  // section dropped
        {"fileMenu.showInFinder.menuItem", "fileMenuShowInFinder"},              // "menuItem" dropped
        {"filesList.scroll.scrollView", "filesListScrollView"},                  // "scroll" of "scrollView"
        {"noScannedVolume.path.pathControl", "noScannedVolumePathControl"},
        {"removeList.progress.progressBar", "removeListProgressBar"},
        {"corvaneAd.web.webView", "corvaneAdWebView"},
        {"menu.scan", "menuScan"},
        {"rateWindow.window", "rateWindowWindow"},
        {"radial.sector.root", "radialSectorRoot"},
        // Only three parts are merged: the second of a four-part identifier goes first.
        {"a.scroll.web.webView", "aWebView"},
        {"a.b.c.menuItem", "aC"},
        // Whole components only begin a later one when they are its start.
        {"toolbar.hideDiagram.button", "toolbarHideDiagramButton"},
        {"volumesTable.table", "volumesTableTable"},
    };
    for (const Case& c : cases) {
        // The function returns std::string, so this compares text and not the two pointers. EXPECT
        // lets the remaining identifiers run after a mismatch, and the streamed id tells which one
        // failed.
        EXPECT_EQ(accessibilityMemberName(c.id), c.member) << c.id;
    }
}

// A small data file that holds together; each malformed case below changes one thing in it.
std::string validData() {
    return R"({
  "registryHeader": "registry.h",
  "tables": [
    {"name": "FooLocalizable", "header": "foo_localizable.h", "keyForm": "prefixed", "rows": [
      {"member": "titleText", "default": "Say \"hi\"\\\n\u0001…"},
      {"member": "pathTextForPath", "argPart": "ForPath", "args": [["path", "text"], ["count", "count"]],
       "default": "%@ has %d items, 100%%"},
      {"member": "titleTextWithSettings", "default": "Settings"}
    ]},
    {"name": "BarLocalizable", "header": "bar_localizable.h", "keyForm": "plain", "rows": [
      {"member": "nameInTags", "args": [["name", "taggedName"]], "default": "<b>%@</b>"},
      {"member": "oddKey", "key": "ODD_key", "default": "Odd"}
    ]}
  ],
  "accessibility": {"name": "Ids", "header": "ids.h",
    "groups": [{"screen": "Window", "ids": ["win.title.label", "win.list.scroll.scrollView"]}],
    "exceptions": [["win.title.label", "windowTitle"]]}
})";
}

// Finds a header by its exact name and returns null when there is none. The pointer refers into
// result.files, so it is valid only while that result lives and its list is unchanged; callers
// assert that it is not null before reading contents.
const GeneratedFile* file(const GenerateResult& result, const std::string& name) {
    for (const GeneratedFile& f : result.files) {
        if (f.name == name) return &f;
    }
    return nullptr;
}

// The "prefixed" form builds a key from the table's name, an underscore and the member with a
// capital first letter: titleText gives FooLocalizable_TitleText.
TEST(TextTableGenerator, WritesTablesWithKeysOfTheirForm) {
    const GenerateResult result = generate(validData(), "data.json");
    // Checked before the files, because a failed run returns none: the generator's own message
    // then shows up instead of a missing header.
    ASSERT_EQ(result.error, "");
    // Two tables, the identifiers' class and the registry.
    ASSERT_EQ(result.files.size(), 4u);
    const GeneratedFile* foo = file(result, "foo_localizable.h");
    ASSERT_NE(foo, nullptr);
    EXPECT_NE(foo->contents.find("class FooLocalizable {"), std::string::npos);
    // Quotes, backslashes, line breaks and control characters are escaped; UTF-8 stays.
    EXPECT_NE(foo->contents.find(R"(ORDWELL_TEXT(titleText, "FooLocalizable_TitleText", "Say \"hi\"\\\n\001…"))"),
              std::string::npos)
        << foo->contents;
    // The key of a formatted member leaves out its argument part.
    EXPECT_NE(foo->contents.find(R"(ORDWELL_FORMATTED_TEXT(pathTextForPath, "FooLocalizable_PathText",)"),
              std::string::npos);
    // The types follow from the data file: "text" becomes std::string_view and "count" becomes
    // std::int64_t. The second list is the order in which the arguments meet the placeholders,
    // here the same as the signature's.
    EXPECT_NE(foo->contents.find("(std::string_view path, std::int64_t count), (path, count)"), std::string::npos);
    // A member ending in "WithSettings" does not keep that ending in its key: the part before it
    // gives FooLocalizable_TitleText, and "_QMSettings" follows.
    EXPECT_NE(foo->contents.find(R"("FooLocalizable_TitleText_QMSettings")"), std::string::npos);

    const GeneratedFile* bar = file(result, "bar_localizable.h");
    ASSERT_NE(bar, nullptr);
    // A key given in the row is used as it stands. Without it the plain form would give "OddKey".
    EXPECT_NE(bar->contents.find(R"(ORDWELL_TEXT(oddKey, "ODD_key", "Odd"))"), std::string::npos);
    EXPECT_NE(bar->contents.find("#include \"platform/tag_text_escape.h\""), std::string::npos);
    // A "taggedName" argument is escaped before it is put between the default's <b> tags, which is
    // why this header needs the extra include. The other table has no such parameter and must not
    // carry it.
    EXPECT_NE(bar->contents.find("std::string_view(::platform::escapeTaggedText(name))"), std::string::npos);
    EXPECT_EQ(foo->contents.find("tag_text_escape"), std::string::npos);

    const GeneratedFile* ids = file(result, "ids.h");
    ASSERT_NE(ids, nullptr);
    // The exception replaces the name the rule would give, winTitleLabel.
    EXPECT_NE(ids->contents.find(R"(static constexpr std::string_view windowTitle = "win.title.label";)"),
              std::string::npos);
    // Two steps act here: "list" is dropped as the section of a four-part identifier, then
    // "scroll" is absorbed by "scrollView".
    EXPECT_NE(ids->contents.find(R"(winScrollView = "win.list.scroll.scrollView";)"), std::string::npos);
    EXPECT_NE(file(result, "registry.h"), nullptr);
}

// Changes only the first occurrence, so a pattern must hold enough context to reach the intended
// row. A pattern that is not found fails the test by name and leaves the text unchanged, since
// calling replace at npos would throw. EXPECT is needed here: the bare return inside ASSERT does
// not compile in a function that returns a value.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST(TextTableGenerator, AMalformedRowFailsNamingIt) {
    struct Case {
        std::string from, to;
        std::string error;  // a part of the message
    };
    // Tables and rows are counted from 1 in the messages.
    const std::string foo2 = "data.json: table 1 \"FooLocalizable\", row 2 \"pathTextForPath\": ";
    const std::string bar1 = "data.json: table 2 \"BarLocalizable\", row 1 \"nameInTags\": ";
    // Some cases also fix which check speaks first. Renaming row 3 to titleText would repeat the
    // derived key as well, yet the repeated member is what must be reported; the repeated key is
    // reached by keeping the member and giving it the key of row 1. Overrides that merely restate
    // a derived name, such as "OddKey" or winTitleLabel, are errors too. The last case breaks the
    // JSON itself, so the parser's exception has to come back as an error message.
    const std::vector<Case> cases = {
        {R"("default": "%@ has %d items, 100%%")", R"("defualt": "%@ has %d items, 100%%")", foo2 + "unknown field \"defualt\""},
        {R"("default": "%@ has %d items, 100%%")", R"("comment": "x")", foo2 + "missing \"default\""},
        {"%@ has %d items, 100%%", "%@ has items", foo2 + "the default's placeholders"},
        {"%@ has %d items, 100%%", "%d has %@ items", foo2 + "the default's placeholders"},
        {"%@ has %d items, 100%%", "%@ has %d items, 100%", foo2 + "the default holds a \"%\" that is neither"},
        {R"("argPart": "ForPath")", R"("argPart": "WithPath")", foo2 + "the member does not end in its \"argPart\""},
        {R"(["count", "count"])", R"(["count", "number"])", foo2 + "parameter \"count\" has type \"number\""},
        {R"(["count", "count"])", R"(["path", "count"])", foo2 + "parameter \"path\" appears twice"},
        {R"("default": "Settings")", R"("default": "In %@")", "row 3 \"titleTextWithSettings\": the default's placeholders"},
        {R"("member": "titleTextWithSettings")", R"("member": "titleText")", "row 3 \"titleText\": the member appears twice"},
        {R"("member": "titleTextWithSettings")", R"("member": "titleTextWithSettings", "key": "FooLocalizable_TitleText")",
         "row 3 \"titleTextWithSettings\": the key \"FooLocalizable_TitleText\" appears twice"},
        {R"("key": "ODD_key")", R"("key": "OddKey")", "row 2 \"oddKey\": the key is the one its table's form gives"},
        {R"([["name", "taggedName"]])", R"([["name"]])", bar1 + "each of \"args\" must be [name, type]"},
        {R"("member": "nameInTags")", R"("member": "name-in-tags")", "row 1 \"name-in-tags\": \"name-in-tags\" is not a C++ name"},
        {R"("keyForm": "plain")", R"("keyForm": "phrase")", "table 2 \"BarLocalizable\": \"keyForm\""},
        {R"("header": "bar_localizable.h")", R"("header": "../bar.h")", "table 2 \"BarLocalizable\": the header"},
        {R"("header": "bar_localizable.h")", R"("header": "foo_localizable.h")", "\"foo_localizable.h\" appears twice"},
        {R"("win.list.scroll.scrollView")", R"("win.title.label")", "group 1, id 2 \"win.title.label\": the identifier appears twice"},
        {R"("win.list.scroll.scrollView")", R"("Win.list.view")", "id 2 \"Win.list.view\": each part"},
        {R"("win.list.scroll.scrollView")", R"("win.list.thing")", "id 2 \"win.list.thing\": the last part"},
        {R"("win.list.scroll.scrollView")", R"("win.a.b.c.label")", "two to four parts"},
        {R"(["win.title.label", "windowTitle"])", R"(["win.name.label", "windowTitle"])",
         "exception 1: \"win.name.label\" is not one of the identifiers"},
        {R"(["win.title.label", "windowTitle"])", R"(["win.title.label", "winTitleLabel"])", "is the name the rule gives"},
        {R"(["win.title.label", "windowTitle"])", R"(["win.title.label", "winScrollView"])", "is also another identifier's"},
        {R"("rows": [)" "\n      {\"member\": \"nameInTags\"", R"("rows": [ ,)" "\n      {\"member\": \"nameInTags\"",
         "data.json: [json.exception.parse_error"},
    };
    for (const Case& c : cases) {
        const GenerateResult result = generate(replaced(validData(), c.from, c.to), "data.json");
        // If the generator accepted the bad input, the error would be empty and this search would
        // fail as well.
        EXPECT_NE(result.error.find(c.error), std::string::npos) << c.to << "\n  gave: " << result.error;
        // Output is all or nothing: a fault in the second table must also hold back the first
        // table's header.
        EXPECT_TRUE(result.files.empty()) << c.to;
    }
}

// The control kit's own tables: read from its bundle, each header at the include path of the
// folder that uses it, with what the application's tables never needed.
std::string packageData() {
    // Placeholder numbers count along "args", from 1, while "parameters" sets the order of the C++
    // signature. Calling messageWithShownName("A", "B") makes shownName "A" and displayName "B";
    // the format receives ("B", "A"), so %2$@ takes "A" and the text reads "Shown as A; rename to
    // B?".
    return R"({
  "registryHeader": "Kit/base/kit_registry.h",
  "bundle": "package",
  "tables": [
    {"name": "RenameLocalizable", "header": "Kit/rename/rename_localizable.h", "keyForm": "plain",
     "about": "The rename offer's texts.\nOn Linux: never shown.", "rows": [
      {"member": "messageWithShownName", "args": [["displayName", "text"], ["shownName", "text"]],
       "parameters": ["shownName", "displayName"], "key": "Message", "default": "Shown as %2$@; rename to %1$@?"},
      {"member": "itemsCountLabel", "args": [["count", "count"]], "default": "Items", "one": "Item"}
     ],
     "declarations": ["// Chosen by the system.", "static std::string windowTitle();"]}
  ]
})";
}

TEST(TextTableGenerator, APackageTableReadsTheKitsBundleAndKeepsItsIncludePath) {
    const GenerateResult result = generate(packageData(), "kit.json");
    ASSERT_EQ(result.error, "");
    ASSERT_EQ(result.files.size(), 2u) << "no accessibility identifiers: none written";
    // Relies on the table's header coming before the registry in the list.
    EXPECT_EQ(includePath(result.files[0].name), "Kit/rename/rename_localizable.h");
    EXPECT_EQ(includePath("alerts_localizable.h"), "localization/alerts_localizable.h");
    const std::string& table = result.files[0].contents;
    // A line break in "about" starts a new comment line; without its own slashes the second
    // sentence would land in the header as code.
    EXPECT_NE(table.find("// The rename offer's texts.\n// On Linux: never shown.\n"), std::string::npos) << table;
    EXPECT_NE(table.find("#include \"VXCommonCocoaControls/base/package_localizable.h\""), std::string::npos);
    EXPECT_EQ(table.find("ORDWELL_TEXT("), std::string::npos);
    // The signature keeps its order; the placeholders' numbers follow the arguments'.
    EXPECT_NE(table.find("VX_PACKAGE_FORMATTED_TEXT(messageWithShownName, \"Message\""), std::string::npos);
    EXPECT_NE(table.find("(std::string_view shownName, std::string_view displayName), (displayName, shownName)"),
              std::string::npos);
    // A count text reads its singular under the key with "One" appended.
    EXPECT_NE(table.find("count == 1 ? ::VXCommonCocoaControls::localizedText(tableName, \"ItemsCountLabelOne\", \"Item\")"),
              std::string::npos);
    // Any count other than 1, zero included, takes this branch. The closing quote in the pattern
    // keeps "ItemsCountLabelOne" from matching.
    EXPECT_NE(table.find(": ::VXCommonCocoaControls::localizedText(tableName, \"ItemsCountLabel\", \"Items\")"),
              std::string::npos);
    // Declarations are copied in their given order, indented by four spaces, as the last thing in
    // the class. A comment is passed through like any other line.
    EXPECT_NE(table.find("    // Chosen by the system.\n    static std::string windowTitle();\n};"), std::string::npos);

    const GeneratedFile* registry = file(result, "Kit/base/kit_registry.h");
    ASSERT_NE(registry, nullptr);
    EXPECT_NE(registry->contents.find("#include \"Kit/rename/rename_localizable.h\""), std::string::npos);
    // The data names no namespace; "Kit" occurs in it only as the leading folder of the header
    // paths.
    EXPECT_NE(registry->contents.find("namespace Kit::generated {"), std::string::npos);
    // Both forms of a count text are listed, each read with its count.
    EXPECT_NE(registry->contents.find("\"ItemsCountLabelOne\", \"Item\", true, []() -> std::string { return "
                                      "RenameLocalizable::itemsCountLabel(std::int64_t{1}); }"),
              std::string::npos)
        << registry->contents;
    EXPECT_NE(registry->contents.find("\"ItemsCountLabel\", \"Items\", true,"), std::string::npos);
}

TEST(TextTableGenerator, AMalformedPackageRowFailsNamingIt) {
    struct Case {
        std::string from, to;
        std::string error;
    };
    const std::string row1 = "kit.json: table 1 \"RenameLocalizable\", row 1 \"messageWithShownName\": ";
    const std::string row2 = "kit.json: table 1 \"RenameLocalizable\", row 2 \"itemsCountLabel\": ";
    // A placeholder can be well formed and still not fit: %3$@ points past the two parameters,
    // %2$d has the wrong type for a text, and using %1$@ twice leaves shownName without a place.
    // %0$@ is not a placeholder at all, since numbering starts at 1, and so gets the message about
    // a stray "%". A row with "one" needs a count because the generated code compares that
    // parameter with 1. Folders are allowed in a header's name, but not "..".
    const std::vector<Case> cases = {
        {R"("bundle": "package")", R"("bundle": "kit")", "kit.json: \"bundle\" must be"},
        {R"(["shownName", "displayName"])", R"(["shownName", "shownName"])", row1 + "\"parameters\" must name each"},
        {R"(["shownName", "displayName"])", R"(["shownName"])", row1 + "\"parameters\" must name each"},
        {"Shown as %2$@; rename to %1$@?", "Shown as %3$@; rename to %1$@?", row1 + "the default's placeholders"},
        {"Shown as %2$@; rename to %1$@?", "Shown as %2$d; rename to %1$@?", row1 + "the default's placeholders"},
        {"Shown as %2$@; rename to %1$@?", "Shown as %1$@; rename to %1$@?", row1 + "the default's placeholders"},
        {"Shown as %2$@; rename to %1$@?", "Shown as %0$@; rename to %1$@?", row1 + "the default holds a \"%\""},
        {R"([["count", "count"]], "default": "Items")", R"([["count", "text"]], "default": "Items")",
         row2 + "a row with \"one\" takes one parameter, a count"},
        {R"("one": "Item")", R"("one": "%@ item")", row2 + "the default's placeholders"},
        {R"("header": "Kit/rename/rename_localizable.h")", R"("header": "Kit/../rename_localizable.h")", "the header"},
    };
    for (const Case& c : cases) {
        const GenerateResult result = generate(replaced(packageData(), c.from, c.to), "kit.json");
        EXPECT_NE(result.error.find(c.error), std::string::npos) << c.to << "\n  gave: " << result.error;
        // The list must be empty here too, so a caller never receives a registry without its
        // table.
        EXPECT_TRUE(result.files.empty()) << c.to;
    }
}

}  // namespace
}  // namespace localization::textgen
