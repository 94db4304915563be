/*
 * Checks the text, path, URL and copy-name helpers, and also the union-find and the shared array
 * holder, against fixed results. Several tests run a table of cases through one loop, while the
 * others assert call after call. The copy-name test works in a temporary directory and then with a
 * fake existence test; its first half depends on order, because each expected name follows from
 * the files created before it.
 */
#include "foundation/string_helpers.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <set>
#include <unordered_set>

#include "foundation/array_ref.h"
#include "foundation/vx_union_find.h"
#include "testsupport/temp_home.h"

namespace {

TEST(StringExtensionTest, LetterCase) {
    EXPECT_EQ(StringExtension::capitalizingFirstLetter("hELLO"), "Hello");
    EXPECT_EQ(StringExtension::uppercasingFirstLetter("hELLO"), "HELLO");
    EXPECT_EQ(StringExtension::capitalizingFirstLetter(""), "");
    EXPECT_EQ(StringExtension::uppercasingFirstLetter(""), "");
    // The first letter takes two bytes in UTF-8, so this fails if a byte instead of a character is
    // converted.
    EXPECT_EQ(StringExtension::capitalizingFirstLetter("éCOLE"), "École");
    std::string s = "wORLD";
    StringExtension::capitalizeFirstLetter(s);
    EXPECT_EQ(s, "World");
}

TEST(StringExtensionTest, PathOperations) {
    using S = StringExtension;
    EXPECT_EQ(S::lastPathComponent("/tmp/scratch.tiff"), "scratch.tiff");
    EXPECT_EQ(S::lastPathComponent("/tmp/"), "tmp");
    EXPECT_EQ(S::lastPathComponent("/"), "/");
    EXPECT_EQ(S::lastPathComponent("name"), "name");
    EXPECT_EQ(S::pathExtension("/tmp/a.tar.gz"), "gz");
    EXPECT_EQ(S::pathExtension("/tmp/.profile"), "");
    EXPECT_EQ(S::pathExtension("/tmp/name"), "");
    // The dot belongs to the folder, so the search has to be limited to the last component.
    EXPECT_EQ(S::pathExtension("/tmp.d/name"), "");
    EXPECT_EQ(S::fileNameWithoutExtension("/tmp/Report.pdf"), "Report");
    EXPECT_EQ(S::pathComponents("/tmp//a"), (std::vector<std::string>{"/", "tmp", "a"}));
    EXPECT_EQ(S::pathComponents("tmp/a/"), (std::vector<std::string>{"tmp", "a", "/"}));
    EXPECT_EQ(S::deletingLastPathComponent("/tmp/a"), "/tmp");
    EXPECT_EQ(S::deletingLastPathComponent("/tmp/a/"), "/tmp");
    EXPECT_EQ(S::deletingLastPathComponent("/tmp"), "/");
    // The root is its own parent, while the bare name in the next case has none and gives an empty
    // string.
    EXPECT_EQ(S::deletingLastPathComponent("/"), "/");
    EXPECT_EQ(S::deletingLastPathComponent("a"), "");
    EXPECT_EQ(S::appendingPathComponent("/tmp", "a"), "/tmp/a");
    // Covers three duties at once: the doubled separator at the seam, the one the join itself
    // adds, and the trailing one.
    EXPECT_EQ(S::appendingPathComponent("/tmp/", "/a/"), "/tmp/a");
    EXPECT_EQ(S::appendingPathComponent("/", "a"), "/a");
    // An empty base must not add a separator, which would turn a relative name into an absolute
    // path.
    EXPECT_EQ(S::appendingPathComponent("", "a"), "a");
    // Bytes that are not UTF-8 pass through untouched.
    EXPECT_EQ(S::lastPathComponent("/tmp/caf\xe9"), "caf\xe9");
}

TEST(StringExtensionTest, LongPathsAreElidedInTheMiddleAtCharacterBoundaries) {
    // The ellipsis counts as one character against the limit but takes three bytes in UTF-8.
    const std::string e = "\u2026";
    // "/home/anna/x" has 12 characters. A limit of 10 keeps 4 in front and 5 behind, a limit of 9
    // keeps 4 and 4, and a limit of 1 leaves the ellipsis alone.
    const struct Case {
        std::string path;
        std::size_t max;
        std::string shown;
    } cases[] = {
        {"/home/anna", 10, "/home/anna"},
        {"/home/anna/x", 10, "/hom" + e + "nna/x"},
        {"/home/anna/x", 9, "/hom" + e + "na/x"},
        // Two-byte and three-byte characters count once and are never cut.
        {"/\u00e9\u00e9\u00e9\u00e9/\u20ac\u20ac\u20ac\u20ac", 6, "/\u00e9" + e + "\u20ac\u20ac\u20ac"},
        // A byte that is not UTF-8 counts as a character of its own.
        {"/caf\xe9/\xff\xfe\xfd", 6, "/c" + e + "\xff\xfe\xfd"},
        {"/a/b", 1, e},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(StringExtension::middleElidedPath(c.path, c.max), c.shown);
    }
    const std::string huge = "/" + std::string(1 << 20, 'a') + "/end";
    const std::string shown = StringExtension::middleElidedPath(huge);
    // size() counts bytes: 119 ASCII characters and the 3 bytes of the ellipsis make 122.
    EXPECT_EQ(shown.size(), StringExtension::kShownPathCharacters - 1 + e.size());
    EXPECT_TRUE(shown.starts_with("/aaa") && shown.ends_with("a/end")) << shown;
}

TEST(ArrayExtensionTest, SafeSubscript) {
    const std::vector<int> v{1, 2};
    EXPECT_EQ(ArrayExtension::subscriptSafe(v, 1), 2);
    // Index 2 equals the count and is the first one past the end.
    EXPECT_EQ(ArrayExtension::subscriptSafe(v, 2), std::nullopt);
    // A negative index has to be refused before the cast to unsigned, which would make it a huge
    // number.
    EXPECT_EQ(ArrayExtension::subscriptSafe(v, -1), std::nullopt);
}

TEST(URLExtensionTest, SetQueryItemTable) {
    // The first two rows differ only in atStart and expect the same URL, since an item that exists
    // keeps its place. The row with two y items shows that only the first is changed.
    struct Case {
        const char* url;
        const char* name;
        std::optional<std::string> value;
        bool atStart;
        const char* expected;
    } cases[] = {
        {"https://h/p?x=1&y=2", "y", "3", false, "https://h/p?x=1&y=3"},
        {"https://h/p?x=1&y=2", "y", "3", true, "https://h/p?x=1&y=3"},
        {"https://h/p?x=1&y=2", "z", "7", true, "https://h/p?z=7&x=1&y=2"},
        {"https://h/p?x=1&y=2", "z", "7", false, "https://h/p?x=1&y=2&z=7"},
        {"https://h/p", "z", "7", true, "https://h/p?z=7"},
        {"https://h/p", "z", "7", false, "https://h/p?z=7"},
        {"https://h/p?y=1&y=2", "y", "3", false, "https://h/p?y=3&y=2"},
        {"https://h/p?x=1", "flag", std::nullopt, false, "https://h/p?x=1&flag"},
        {"https://h/p?x=1", "q", "a&b=c d", false, "https://h/p?x=1&q=a%26b%3Dc%20d"},
        {"https://h/p?a%20b=1", "a b", "2", false, "https://h/p?a%20b=2"},
    };
    for (const Case& c : cases) {
        QUrl url(QString::fromUtf8(c.url));
        URLExtension::setQueryItem(url, c.name, c.value, c.atStart);
        // Compared in fully encoded form, because the default form would show %20 as a space and
        // hide how the value was escaped.
        EXPECT_EQ(url.toString(QUrl::FullyEncoded).toStdString(), c.expected) << c.url << " " << c.name;
    }
    // A default-constructed QUrl is not valid, so the call must return without giving it a query.
    QUrl invalid;
    URLExtension::setQueryItem(invalid, "z", "1", false);
    EXPECT_TRUE(invalid.isEmpty());
}

TEST(CoreStringOpsTest, CountingOccurrences) {
    // ASCII input is counted as bytes; the accented cases further down go through normalization.
    EXPECT_EQ(CoreStringOps::numberOccurencesSubstring("/Applications/Tool.app/Contents/Agent.app", ".app"), 2);
    EXPECT_EQ(CoreStringOps::numberOccurencesSubstring("aaaa", "aa"), 2);
    EXPECT_EQ(CoreStringOps::numberOccurencesSubstring("abc", ""), 0);
    EXPECT_EQ(CoreStringOps::numberOccurencesSubstring("abc", "x"), 0);
    // Precomposed and decomposed é are one character; a plain e inside a decomposed é is not a hit.
    EXPECT_EQ(CoreStringOps::numberOccurencesSubstring("caf\xc3\xa9 cafe\xcc\x81", "caf\xc3\xa9"), 2);
    EXPECT_EQ(CoreStringOps::numberOccurencesSubstring("cafe\xcc\x81", "cafe"), 0);
}

TEST(CoreStringOpsTest, FolderMembership) {
    // "/Users/annabel" begins with all the bytes of "/Users/anna", so only the "/" check tells
    // them apart. In the last row the folder's own slash moves that check on to the "x".
    struct Case {
        const char* path;
        const char* folder;
        bool inside;
    } cases[] = {
        {"/Users/anna/Documents", "/Users/anna", true},
        {"/Users/annabel", "/Users/anna", false},
        {"/Users/anna", "/Users/anna", false},
        {"/Users/anna/x", "/Users/anna/", false},
    };
    for (const Case& c : cases) EXPECT_EQ(CoreStringOps::isInFolder(c.path, c.folder), c.inside) << c.path;
}

TEST(CoreStringOpsTest, TildeOnlyAtAComponentBoundary) {
    // The home is passed in, so the results do not depend on who runs the test. The row with
    // "/home/anna/" needs the trailing separator trimmed before comparing.
    struct Case {
        const char* path;
        const char* home;
        const char* expected;
    } cases[] = {
        {"/home/anna/x", "/home/anna", "~/x"},
        {"/home/anna", "/home/anna", "~"},
        {"/home/anna2/x", "/home/anna", "/home/anna2/x"},
        {"/home/anna/x", "/home/anna/", "~/x"},
        {"/srv/x", "/home/anna", "/srv/x"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CoreStringOps::pathWithReplasingHomeFolderUsingTilda(c.path, c.home), c.expected) << c.path;
}

TEST(CoreStringOpsTest, NameForACopy) {
    testsupport::TempDir dir;
    EXPECT_EQ(CoreStringOps::getNameForCopiedFile("Report.pdf", dir.str()), "Report.pdf");
    // From here on the directory fills up step by step, and each expected number is the first one
    // still free.
    dir.write("Report.pdf", "");
    EXPECT_EQ(CoreStringOps::getNameForCopiedFile("Report.pdf", dir.str()), "Report 2.pdf");
    dir.write("Report 2.pdf", "");
    ASSERT_EQ(::symlink("missing-target", (dir.path() / "Report 3.pdf").c_str()), 0);  // dangling: taken
    EXPECT_EQ(CoreStringOps::getNameForCopiedFile("Report.pdf", dir.str()), "Report 4.pdf");
    dir.write("notes", "");
    EXPECT_EQ(CoreStringOps::getNameForCopiedFile("notes", dir.str()), "notes 2");

    // Records each path the search asks about, so that the questions can be checked as well as the
    // answer.
    std::set<std::string> asked;
    auto fake = [&](const std::string& p) {
        asked.insert(p);
        return p == "/f/a.txt";
    };
    EXPECT_EQ(CoreStringOps::getNameForCopiedFile("a.txt", "/f", fake), "a 2.txt");
    // The exact set shows that paths are asked for in joined form and that the search stops at the
    // first free name.
    EXPECT_EQ(asked, (std::set<std::string>{"/f/a.txt", "/f/a 2.txt"}));

    const std::unordered_set<std::string> taken{"/f/a 2.txt", "/f/b.txt"};
    // "a.txt" is occupied according to the fake and "a 2.txt" according to the set, so both
    // sources must be consulted to reach 3.
    EXPECT_EQ(CoreStringOps::getNameForCopiedFile("a.txt", "/f", fake, &taken), "a 3.txt");
    // The fake reports "b.txt" as free; the set alone forces the number.
    EXPECT_EQ(CoreStringOps::getNameForCopiedFile("b.txt", "/f", fake, &taken), "b 2.txt");
}

TEST(CoreStringOpsTest, DisplayName) {
    EXPECT_EQ(CoreStringOps::getDisplayNameAtPath("/tmp/Report.pdf"), "Report.pdf");
    // The lone E9 byte comes out as EF BF BD, the UTF-8 form of U+FFFD.
    EXPECT_EQ(CoreStringOps::getDisplayNameAtPath("/tmp/caf\xe9"), "caf\xef\xbf\xbd");
}

TEST(VXUnionFindTest, JoinsAndOutOfRange) {
    VXUnionFind sets(6);
    sets.unite(1, 2);
    sets.unite(3, 4);
    EXPECT_FALSE(sets.connected(1, 4));
    // Joining one member of each pair merges the whole sets, so 1 and 4 become connected without
    // being joined directly.
    sets.unite(2, 3);
    EXPECT_TRUE(sets.connected(1, 4));
    EXPECT_FALSE(sets.connected(1, 5));
    // Out of range stands for element 0.
    EXPECT_EQ(sets.find(-1), sets.find(0));
    EXPECT_EQ(sets.find(99), sets.find(0));
    // 99 stands for element 0 here, so this call joins 0 and 5.
    sets.unite(99, 5);
    EXPECT_TRUE(sets.connected(0, 5));
    // Ranks: equal ranks make the first root the parent and raise its rank.
    VXUnionFind pair(2);
    pair.unite(0, 1);
    EXPECT_EQ(pair.parent()[1], 0);
    EXPECT_EQ(pair.rank()[0], 1);
    VXUnionFind none(0);
    // Even without elements find answers 0; the unite call after it only has to return.
    EXPECT_EQ(none.find(3), 0);
    none.unite(0, 1);
}

TEST(VXUnionFindTest, LongChainCompresses) {
    const std::ptrdiff_t n = 200000;
    VXUnionFind sets(n);
    // Each step adds one element to the set built so far, so the two ends are connected only if
    // all the joins held.
    for (std::ptrdiff_t i = 1; i < n; ++i) sets.unite(i, i - 1);
    EXPECT_TRUE(sets.connected(0, n - 1));
}

TEST(ArrayRefTest, SharedBetweenOwners) {
    auto shared = std::make_shared<ArrayRef<int>>();
    auto other = shared;
    // Both pointers own one object, so what is added through one must be visible through the
    // other.
    other->source.push_back(3);
    EXPECT_EQ(shared->source, std::vector<int>{3});
}

}  // namespace
