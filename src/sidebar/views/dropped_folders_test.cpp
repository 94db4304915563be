/*
 * Checks the URL parser against a table of accepted and refused forms, then the whole path from
 * drag data to folder list against real folders in a temporary directory. The folder test passed
 * in also records the paths it is asked about, which shows what was decided by name alone.
 */
#include "sidebar/views/dropped_folders.h"

#include <gtest/gtest.h>

#include <QMimeData>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>

#include "foundation/dragged_items.h"
#include "testsupport/temp_home.h"

namespace {

namespace fs = std::filesystem;

// A row without a path is a URL that must be refused. The accepted rows cover the letter case of
// scheme and host, trailing slashes, the bare root, and escapes that decode to a line break or to
// bytes that are no UTF-8.
TEST(DroppedFoldersTest, OnlyFileUrlsOfThisMachineNameAPathAndItsBytesStayAsTheyAre) {
    const struct {
        const char* url;
        std::optional<std::string> path;
    } cases[] = {
        {"file:///home/anna/Music", "/home/anna/Music"},
        {"FILE://LocalHost/home/anna/Music/", "/home/anna/Music"},
        {"file:/home/anna", "/home/anna"},
        {"file:///", "/"},
        {"file:///tmp/a%20b%0Ac", std::string("/tmp/a b\nc")},
        {"file:///tmp/caf%C3%A9%FF", std::string("/tmp/caf\xC3\xA9\xFF")},
        {"file:///tmp/100%25", "/tmp/100%"},
        {"file:///tmp/a%23b#fragment", "/tmp/a#b"},
        {"https://example.com/home/anna", std::nullopt},
        {"file://otherhost/home/anna", std::nullopt},
        {"file://localhost", std::nullopt},
        {"file:relative/path", std::nullopt},
        {"file:///tmp/bad%2", std::nullopt},
        {"file:///tmp/bad%zz", std::nullopt},
        {"file:///tmp/nul%00byte", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(localPathOfFileUrl(c.url), c.path) << c.url;
}

TEST(DroppedFoldersTest, KeepsTheFoldersThatAreNoPackageInTheDragsOrder) {
    testsupport::TempDir dir;
    const auto folder = [&](const std::string& name) {
        fs::create_directories(dir.path() / name);
        return "file://" + (dir.path() / name).string();
    };
    // The names are out of alphabetical order in the list, b before a, so a sorted result would
    // fail.
    const std::string b = folder("b"), app = folder("Tool.app"), a = folder("a");
    // The folder whose name holds a line break and a byte that is no UTF-8.
    fs::create_directories(dir.path() / "line\nbreak\xff");
    const std::string file = "file://" + dir.write("notes.txt", "x").string();
    // Mixes the three folders to keep with a comment, a package, a web address, a plain file and a
    // missing path. The last folder is written with "%0A" and "%FF", as a raw line break would
    // split its entry in two.
    const std::string list = "# a comment line\r\n" + b + "\r\n" + app + "\r\nhttps://example.com/x\r\n" + file +
                             "\r\nfile://" + dir.str() + "/gone\r\n" + a + "\r\nfile://" + dir.str() +
                             "/line%0Abreak%FF\r\n";
    QMimeData data;
    data.setData(QStringLiteral("text/uri-list"), QByteArray::fromStdString(list));
    std::vector<std::string> asked;
    const FolderTest isFolder = [&](const std::string& path) {
        // Records each question, so that the test can tell a path refused by its name from one
        // refused by the folder test.
        asked.push_back(path);
        return fs::is_directory(path);
    };
    EXPECT_EQ(droppedFolders(data, isFolder),
              (std::vector<std::string>{dir.str() + "/b", dir.str() + "/a", dir.str() + "/line\nbreak\xff"}));
    EXPECT_EQ(std::count(asked.begin(), asked.end(), dir.str() + "/Tool.app"), 0) << "a package needs no question";

    QMimeData none;
    // The same folder URL that was accepted above, now offered as text only.
    none.setText(QString::fromStdString(b));
    EXPECT_TRUE(droppedFolders(none, isFolder).empty()) << "plain text is no URL list";

    QMimeData own;
    ASSERT_TRUE(dragged_items::write(own, {dir.str() + "/b"}));
    // Makes sure the drag does carry URLs; otherwise the empty result below would prove nothing
    // about our own drags.
    ASSERT_TRUE(own.hasUrls());
    EXPECT_TRUE(droppedFolders(own, isFolder).empty()) << "our own rows' drag adds no location";
}

}  // namespace
