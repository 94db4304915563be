/*
 * Exercises the shared utility object through tables of paths, a fake disk for copy names, and the
 * colours and date texts it returns. The path tables hold the cases where comparing text would
 * differ from comparing components. Checks that depend on the machine, such as the date of "/",
 * ask only whether there is a text.
 */
#include "diagram/utilmod.h"

#include <gtest/gtest.h>

#include <QColor>

#include <optional>
#include <set>
#include <string>

#include "scan/tree/path_components.h"

namespace {

TEST(Utilmod, FolderParentComparesWholeComponents) {
    struct Case {
        const char* folder;
        const char* file;
        bool expected;
    };
    // "/a/bc" starts with the text "/a/b" but is a different component. A folder is not inside
    // itself, a trailing slash on the folder changes nothing, letter case counts, and an empty
    // folder path contains nothing.
    const Case cases[] = {
        {"/a/b", "/a/b/c", true},   {"/a/b", "/a/b/c/d", true}, {"/", "/a", true},
        {"/a/b", "/a/bc", false},   {"/a/b", "/a/bc/d", false}, {"/a/b", "/a/b", false},
        {"/a/b", "/a", false},      {"", "/a", false},          {"/a/b/", "/a/b/c", true},
        {"/a/B", "/a/b/c", false},
    };
    const Utilmod& util = Utilmod::sharedUtil();
    for (const Case& c : cases) {
        EXPECT_EQ(util.isFolderParent(c.folder, nullptr, c.file, nullptr), c.expected)
            << c.folder << " in " << c.file;
        // The same cases run again with the components supplied, so the two ways of calling must
        // agree.
        const auto folderComps = pathComponents(c.folder);
        const auto fileComps = pathComponents(c.file);
        EXPECT_EQ(util.isFolderParent(c.folder, &folderComps, c.file, &fileComps), c.expected)
            << c.folder << " in " << c.file << " (given components)";
    }
    // Repeated calls return the same object, not an equal copy.
    EXPECT_EQ(&Utilmod::sharedUtil(), &util);
}

TEST(Utilmod, PathRelationsAndCommonAncestors) {
    const Utilmod& util = Utilmod::sharedUtil();
    EXPECT_TRUE(util.arePathsDirectlyRelated("/a", "/a"));
    EXPECT_TRUE(util.arePathsDirectlyRelated("/a/b", "/a"));
    EXPECT_TRUE(util.arePathsDirectlyRelated("/a", "/a/b"));
    EXPECT_FALSE(util.arePathsDirectlyRelated("/a/b", "/a/c"));
    // The shared text "/Users/a" is not enough, since "a" and "ab" are different components.
    EXPECT_FALSE(util.arePathsDirectlyRelated("/Users/a", "/Users/ab/c"));

    // Absolute paths share at least "/", as "/a/b" and "/c" show, while relative ones can share
    // nothing. A missing path gives no ancestor, which differs from an empty one.
    const struct {
        std::optional<std::string> a, b, expected;
    } cases[] = {
        {"/a/b/c", "/a/b/d", "/a/b"},
        {"/a/b", "/c", "/"},
        {"/a/b", "/a/b", "/a/b"},
        {"a/b", "c/d", std::nullopt},
        {"a/b", "a/c", "a"},
        {std::nullopt, "/a", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(Utilmod::deepestCommonAncestor(c.a, c.b), c.expected);
}

TEST(Utilmod, NamesForCopies) {
    const std::set<std::string> onDisk = {"/d/report.txt", "/d/Folder"};
    // Passing this function replaces the file system, so the result does not depend on what is in
    // "/d" on the machine.
    const auto exists = [&](const std::string& path) { return onDisk.contains(path); };
    // The number goes before the extension and starts at 2; a free name such as "new.txt" comes
    // back unchanged.
    EXPECT_EQ(Utilmod::getNameForCopiedFile("report.txt", "/d", exists), "report 2.txt");
    EXPECT_EQ(Utilmod::getNameForCopiedFile("Folder", "/d", exists), "Folder 2");
    EXPECT_EQ(Utilmod::getNameForCopiedFile("new.txt", "/d", exists), "new.txt");
    // A name taken earlier in the same operation is skipped like one on disk.
    const std::set<std::string> taken = {"/d/report 2.txt", "/d/Folder 2"};
    // "report.txt" is taken on the fake disk and "report 2.txt" in the set, so 3 is the first free
    // number.
    EXPECT_EQ(Utilmod::getNameForCopiedFile("report.txt", "/d", exists, &taken), "report 3.txt");
    EXPECT_EQ(Utilmod::getNameForCopiedFile("Folder", "/d", exists, &taken), "Folder 3");
}

TEST(Utilmod, PaletteSectionNamesAndDates) {
    const Utilmod& util = Utilmod::sharedUtil();
    const QColor hidden = util.cHiddenColor().qColor();
    // The tolerance leaves room for rounding, as the colour was converted from HSB and is read
    // back as HSV.
    EXPECT_NEAR(hidden.hsvHueF(), 210.0 / 360, 1e-3);
    EXPECT_NEAR(hidden.hsvSaturationF(), 0.22, 1e-3);
    EXPECT_EQ(util.rootColor().qColor().name(), "#1176cc");
    // The bytes 130, 135 and 140 are 82, 87 and 8c in hexadecimal.
    EXPECT_EQ(util.cLineColor().qColor().name(), "#82878c");
    EXPECT_EQ(util.rootLineColor().qColor().name(), "#7ba5f6");  // the token's fallback without a catalogue

    // The wording follows the locale and the date follows the machine, so only its presence is
    // checked.
    EXPECT_FALSE(Utilmod::stringModifiedDateOfFilePath("/", DateStyle::Short).empty());
    EXPECT_EQ(Utilmod::stringModifiedDateOfFilePath("", DateStyle::Short), "");
    // The failed attribute read gives an empty text, the same answer as for an empty path.
    EXPECT_EQ(Utilmod::stringModifiedDateOfFilePath("/no/such/path", DateStyle::Long), "");
}

}  // namespace
