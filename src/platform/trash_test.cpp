/*
 * Runs Trash on real files and checks three places after each move: files/, info/ and where the
 * item was. The fixture pairs a temporary home with a folder of items, and tests of a second file
 * system mount a tmpfs and skip when that is not possible. Names are also checked on their own,
 * without touching the disk. The last test forks a second user who keeps exchanging folders while
 * the items are trashed, so it needs root.
 */
#include "platform/trash.h"

#include "platform/gio_trash_test_support.h"
#include "testsupport/temp_home.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using platform::Trash;
using testsupport::MountedTmpfs;
using testsupport::readFile;

namespace {

// lstat lets a dangling link count as existing, where fs::exists would follow it and say no.
bool exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// Sorted, because a directory is listed in no fixed order. The iterator throws when the folder is
// missing.
std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class TrashTest : public ::testing::Test {
protected:
    testsupport::ScopedHome home;
    testsupport::TempDir items{"ordwell-trash-items"};
    // Declared after `home` on purpose: forCurrentUser reads the environment when it is built, and
    // members are built in order of declaration.
    Trash trash = Trash::forCurrentUser();

    std::string homeTrash() const { return (home.dataHome() / "Trash").string(); }
    std::string item(const std::string& relative, const std::string& contents = "x") const {
        return items.write(relative, contents).string();
    }
};


}  // namespace

TEST_F(TrashTest, MovesAnItemToTheHomeTrashWithItsTrashInfo) {
    // The space and the percent sign in the name show that files/ and info/ take the raw name
    // while the Path line is encoded.
    const std::string path = item("docs/Report 100%.pdf");
    const auto moved = trash.trashItem(path);
    ASSERT_TRUE(moved) << moved.message;
    EXPECT_EQ(*moved.value, homeTrash() + "/files/Report 100%.pdf");
    EXPECT_FALSE(exists(path));
    EXPECT_EQ(readFile(*moved.value), "x");

    const std::string info = readFile(homeTrash() + "/info/Report 100%.pdf.trashinfo");
    // The canonical folder is expected, since placeFor resolves the item's parent and the
    // temporary folder may lie behind a link.
    const std::string prefix = "[Trash Info]\nPath=" + Trash::encodePath(fs::canonical(items.path()).string()) +
                               "/docs/Report%20100%25.pdf\nDeletionDate=";
    ASSERT_EQ(info.substr(0, prefix.size()), prefix) << info;
    const std::string date = info.substr(prefix.size());
    ASSERT_EQ(date.size(), 20u) << date;  // YYYY-MM-DDThh:mm:ss and the line end
    EXPECT_EQ(date[10], 'T');
    EXPECT_EQ(date.back(), '\n');

    struct stat st {};
    ASSERT_EQ(::stat((homeTrash() + "/info/Report 100%.pdf.trashinfo").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(TrashTest, KeepsNamesByteForByte) {
    // The last name ends in the bytes 0xE9 and 0xFF, which are not valid UTF-8. A name that went
    // through a text type could come back changed.
    const std::vector<std::string> names = {"-rf", "it's \"quoted\"", "$HOME", "line\nbreak", "  spaced  ",
                                            std::string("caf\xe9\xff", 5)};
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        // Each file holds its own name, so reading it back shows that the right file arrived.
        const std::string path = item(name, name);
        const auto moved = trash.trashItem(path);
        ASSERT_TRUE(moved) << moved.message;
        EXPECT_EQ(*moved.value, homeTrash() + "/files/" + name);
        EXPECT_EQ(readFile(*moved.value), name);
        EXPECT_TRUE(exists(homeTrash() + "/info/" + name + ".trashinfo"));
    }
    // The length is given because the text is raw bytes. '/' stays plain while the space, the
    // newline, '$' and 0xFF are encoded.
    EXPECT_EQ(Trash::encodePath(std::string("a b/\n$\xff", 7)), "a%20b/%0A%24%FF");
}

TEST_F(TrashTest, NumbersTakenNamesAndPassesOverOrphans) {
    std::vector<std::string> got;
    // Three items of the same name from three folders: the first keeps its name, the others get 1
    // and 2.
    for (const char* folder : {"a", "b", "c"}) {
        const auto moved = trash.trashItem(item(std::string(folder) + "/Report.pdf"));
        ASSERT_TRUE(moved) << moved.message;
        got.push_back(fs::path(*moved.value).filename().string());
    }
    EXPECT_EQ(got, (std::vector<std::string>{"Report.pdf", "Report 1.pdf", "Report 2.pdf"}));

    // A files/ entry without info, and an info without files/: both names are taken.
    std::ofstream(homeTrash() + "/files/Report 3.pdf") << "orphan";
    // "Report 3.pdf" is rejected by the look into files/. "Report 4.pdf" is free there, but
    // creating its .trashinfo exclusively fails, so the next item ends up with 5.
    std::ofstream(homeTrash() + "/info/Report 4.pdf.trashinfo") << "orphan";
    const auto moved = trash.trashItem(item("d/Report.pdf"));
    ASSERT_TRUE(moved) << moved.message;
    EXPECT_EQ(*moved.value, homeTrash() + "/files/Report 5.pdf");
    EXPECT_EQ(readFile(homeTrash() + "/files/Report 3.pdf"), "orphan");

    fs::create_directories(items.path() / "e/Folder");
    // "Folder.d" differs from "Folder", so it needs no number. The second "Folder" below becomes
    // "Folder 1".
    fs::create_directories(items.path() / "f/Folder.d");
    ASSERT_TRUE(trash.trashItem((items.path() / "e/Folder").string()));
    EXPECT_EQ(*trash.trashItem((items.path() / "f/Folder.d").string()).value, homeTrash() + "/files/Folder.d");
    fs::create_directories(items.path() / "g/Folder");
    EXPECT_EQ(*trash.trashItem((items.path() / "g/Folder").string()).value, homeTrash() + "/files/Folder 1");
}

TEST(TrashNames, EntryNamesLeaveRoomForTheTrashInfo) {
    const std::string a241(241, 'a');
    // Six bytes in all, so a cut at an odd offset falls inside a letter.
    const std::string e3 = "\xc3\xa9\xc3\xa9\xc3\xa9";  // three two-byte letters
    struct Case {
        std::string name;
        bool folder;
        int number;
        std::string expected;
    };
    // The limit is 245 bytes. 241 letters and ".txt" fill it, as do 238 letters with " 12.txt" and
    // 243 letters with " 3". A name of exactly 245 bytes stays whole.
    const std::vector<Case> cases = {
        {"Report.pdf", false, 2, "Report 2.pdf"},
        {std::string(245, 'f'), false, 0, std::string(245, 'f')},
        {std::string(250, 'a') + ".txt", false, 0, a241 + ".txt"},
        {std::string(250, 'a') + ".txt", false, 12, std::string(238, 'a') + " 12.txt"},
        {std::string(250, 'F'), true, 3, std::string(243, 'F') + " 3"},
        // Byte 245 falls inside a letter: the whole letter goes.
        {std::string(244, 'a') + e3, false, 0, std::string(244, 'a')},
        // A tail after the last dot as long as this is no extension to keep.
        {"x." + std::string(248, 'y'), false, 0, "x." + std::string(243, 'y')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.size());
        const std::string entry = Trash::entryName(c.name, c.folder, c.number);
        EXPECT_EQ(entry, c.expected);
        // Checked apart from the expected text, so a wrong row in the table cannot hide an entry
        // that is too long.
        EXPECT_LE(entry.size() + std::strlen(".trashinfo"), 255u);
    }
}

// The name in files/ is shortened; the .trashinfo keeps the whole path, so a restore gives
// the name back. Answers the original path.
namespace {
// Uses EXPECT throughout, because the ASSERT macros return without a value and so cannot stand in
// a function that returns one.
std::string trashTwoLongNames(const Trash& trash, const testsupport::TempDir& items, const std::string& homeTrash) {
    // At 250 bytes the name is legal for the item itself, but with ".trashinfo" it would reach
    // 260.
    const std::string name = std::string(246, 'n') + ".txt";
    EXPECT_EQ(name.size(), 250u);
    const std::string path = items.write("long/" + name, "first").string();
    const std::string second = items.write("other/" + name, "second").string();
    const auto moved = trash.trashItem(path);
    EXPECT_TRUE(moved) << moved.message;
    const auto movedSecond = trash.trashItem(second);
    EXPECT_TRUE(movedSecond) << movedSecond.message;
    const std::string entry = std::string(241, 'n') + ".txt";
    // value_or lets a failed move show up as a mismatch here, where reading an empty optional
    // would be undefined.
    EXPECT_EQ(moved.value.value_or(""), homeTrash + "/files/" + entry);
    // The second item needs a number, so two more letters go: 239 + 2 + 4 is again 245.
    EXPECT_EQ(movedSecond.value.value_or(""), homeTrash + "/files/" + std::string(239, 'n') + " 1.txt");
    EXPECT_EQ(readFile(homeTrash + "/files/" + entry), "first");
    const std::string original = fs::canonical(items.path()).string() + "/long/" + name;
    const std::string info = readFile(homeTrash + "/info/" + entry + ".trashinfo");
    // Compared only up to the deletion date, which changes from run to run.
    EXPECT_EQ(info.substr(0, info.find("\nDeletionDate=")), "[Trash Info]\nPath=" + Trash::encodePath(original));
    return original;
}
}  // namespace

TEST_F(TrashTest, AnItemWithALongNameGoesToTheTrashUnderAShortenedEntry) {
    trashTwoLongNames(trash, items, homeTrash());
}

TEST_F(TrashTest, AnItemWithALongNameIsRestoredUnderItsOwnNameByGio) {
    if (const auto why = platform::giotest::whyGioCannotListTheTrash(home.dataHome().string()); !why.empty())
        GTEST_SKIP() << why;
    const std::string original = trashTwoLongNames(trash, items, homeTrash());
    // Makes sure that the item is gone first, since otherwise reading it below would prove nothing
    // about the restore.
    ASSERT_FALSE(exists(original));
    const auto gio = platform::giotest::restoreWithGio(home.dataHome().string(), original);
    EXPECT_TRUE(gio.listed) << gio.output;
    EXPECT_TRUE(gio.restored) << gio.output;
    EXPECT_EQ(readFile(original), "first");
}

TEST(TrashNames, NumberedNames) {
    struct Case {
        const char* name;
        bool folder;
        const char* expected;
    };
    // For a file the number goes before the last extension, for a folder after the whole name. A
    // dot in first place starts no extension, so ".bashrc" is numbered at its end.
    for (const Case& c : {Case{"Report.pdf", false, "Report 2.pdf"}, Case{"a.tar.gz", false, "a.tar 2.gz"},
                          Case{"Folder", true, "Folder 2"}, Case{"Folder.app", true, "Folder.app 2"},
                          Case{"notes", false, "notes 2"}, Case{".bashrc", false, ".bashrc 2"}}) {
        EXPECT_EQ(Trash::numberedName(c.name, c.folder, 2), c.expected) << c.name;
    }
}

TEST_F(TrashTest, AFailedMoveLeavesTheItemAndNoTrashInfo) {
    const std::string path = item("Gone.txt");
    // The two steps are called apart so that the test can act between them.
    auto reservation = trash.reserve(path);
    ASSERT_TRUE(reservation) << reservation.message;
    EXPECT_TRUE(exists(reservation.value->infoPath()));

    // Someone took the name between the two steps: nothing is replaced.
    std::ofstream(reservation.value->filesPath()) << "other";
    // The lookup of the folder and of the item both succeed here. It is the rename that refuses,
    // since it may not replace the file now under that name.
    const auto moved = Trash::moveReserved(*reservation.value);
    EXPECT_FALSE(moved);
    EXPECT_EQ(moved.error, EEXIST);
    EXPECT_FALSE(exists(reservation.value->infoPath()));
    EXPECT_EQ(readFile(path), "x");
    EXPECT_EQ(readFile(reservation.value->filesPath()), "other");

    // Refused by the first look at the item, before any name is reserved.
    const auto missing = trash.trashItem((items.path() / "never").string());
    EXPECT_EQ(missing.error, ENOENT);
    EXPECT_FALSE(missing.message.empty());
}

TEST_F(TrashTest, ALinkIsTrashedItselfNotItsTarget) {
    const std::string target = item("target.txt");
    const std::string link = (items.path() / "dangling").string();
    // The target does not exist, so following the link at any point would make the move fail.
    ASSERT_EQ(::symlink("/nowhere/at/all", link.c_str()), 0);
    const std::string live = (items.path() / "live").string();
    ASSERT_EQ(::symlink(target.c_str(), live.c_str()), 0);
    ASSERT_TRUE(trash.trashItem(link));
    ASSERT_TRUE(trash.trashItem(live));
    EXPECT_FALSE(exists(link));
    EXPECT_EQ(readFile(target), "x");
    // The rename carries the link over as it is, so it still holds the same target text.
    EXPECT_EQ(fs::read_symlink(homeTrash() + "/files/live"), target);
}

TEST(TrashOtherFileSystem, UsesATrashAtTheTopOfTheItemsMount) {
    testsupport::ScopedHome home;
    // A tmpfs is a device of its own, which rules out the home Trash for the items in it.
    MountedTmpfs mount;
    if (!mount.mounted()) GTEST_SKIP() << mount.why();
    const Trash trash = Trash::forCurrentUser();
    const std::string uid = std::to_string(::getuid());
    fs::create_directories(mount.str() + "/deep/er");
    std::ofstream(mount.str() + "/deep/er/file.txt") << "x";

    const auto moved = trash.trashItem(mount.str() + "/deep/er/file.txt");
    ASSERT_TRUE(moved) << moved.message;
    const std::string folder = mount.str() + "/.Trash-" + uid;
    EXPECT_EQ(*moved.value, folder + "/files/file.txt");
    struct stat st {};
    ASSERT_EQ(::stat(folder.c_str(), &st), 0);
    // The mask 07777 also takes in the sticky and set-id bits, so none of those may be set either.
    EXPECT_EQ(st.st_mode & 07777, 0700u);
    // 18 bytes up to "Path=", 16 of the path and 2 for the line end and the D make 36. The path is
    // relative to the top of the mount.
    EXPECT_EQ(readFile(folder + "/info/file.txt.trashinfo").substr(0, 36),
              "[Trash Info]\nPath=deep/er/file.txt\nD");
    EXPECT_FALSE(fs::exists(home.dataHome() / "Trash/files/file.txt"));

    // An administrator's sticky .Trash comes first; the user's folder in it is made 0700.
    ASSERT_EQ(::mkdir((mount.str() + "/.Trash").c_str(), 01777), 0);
    // The umask may have taken bits away in mkdir, so the mode is set again.
    ASSERT_EQ(::chmod((mount.str() + "/.Trash").c_str(), 01777), 0);
    std::ofstream(mount.str() + "/second") << "y";
    const auto shared = trash.trashItem(mount.str() + "/second");
    ASSERT_TRUE(shared) << shared.message;
    // .Trash-UID exists by now from the first move, yet the shared folder is still preferred.
    EXPECT_EQ(*shared.value, mount.str() + "/.Trash/" + uid + "/files/second");
    ASSERT_EQ(::stat((mount.str() + "/.Trash/" + uid).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0700u);
}

TEST(TrashOtherFileSystem, RefusesUnsafeTrashFoldersAndReportsAFullDisk) {
    testsupport::ScopedHome home;
    const Trash trash = Trash::forCurrentUser();
    const std::string uid = std::to_string(::getuid());
    {
        MountedTmpfs mount;
        if (!mount.mounted()) GTEST_SKIP() << mount.why();
        // A .Trash without the sticky bit and a linked one are passed over; a linked or foreign
        // .Trash-$uid is refused.
        ASSERT_EQ(::mkdir((mount.str() + "/.Trash").c_str(), 0777), 0);
        // The link leads to a real folder, so only the refusal to follow links can stop the move.
        // It is reported as ENOTDIR.
        ASSERT_EQ(::symlink("/tmp", (mount.str() + "/.Trash-" + uid).c_str()), 0);
        std::ofstream(mount.str() + "/item") << "x";
        auto result = trash.trashItem(mount.str() + "/item");
        EXPECT_FALSE(result);
        EXPECT_EQ(result.error, ENOTDIR);
        EXPECT_NE(result.message.find(".Trash-" + uid), std::string::npos) << result.message;

        ASSERT_EQ(::unlink((mount.str() + "/.Trash-" + uid).c_str()), 0);
        ASSERT_EQ(::mkdir((mount.str() + "/.Trash-" + uid).c_str(), 0700), 0);
        // The mode is already 0700, so the owner is the only thing wrong with the folder.
        ASSERT_EQ(::chown((mount.str() + "/.Trash-" + uid).c_str(), ::getuid() + 4242, ::getgid()), 0);
        result = trash.trashItem(mount.str() + "/item");
        EXPECT_EQ(result.error, EPERM);
        EXPECT_EQ(readFile(mount.str() + "/item"), "x");
        // The owner is checked before files/ and info/ are made, so a refused folder stays empty.
        EXPECT_TRUE(fs::is_empty(mount.str() + "/.Trash-" + uid));
    }
    {
        // Small enough to fill up within a few writes.
        MountedTmpfs full("size=64k,nr_inodes=64");
        if (!full.mounted()) GTEST_SKIP() << full.why();
        EXPECT_EQ(trash.trashFolderFor(full.str()).error, EXDEV);  // the top of a mount itself
        std::ofstream(full.str() + "/item") << "x";
        // Makes the Trash folders while there is still room, so that the later failure comes from
        // the .trashinfo and not from a missing folder.
        ASSERT_TRUE(trash.trashFolderFor(full.str() + "/item"));
        {
            std::ofstream filler(full.str() + "/filler");
            const std::string block(4096, 'f');
            // Ends when a write fails, which is when the file system is full.
            while (filler.write(block.data(), block.size())) {
            }
        }
        const auto result = trash.trashItem(full.str() + "/item");
        EXPECT_FALSE(result);
        EXPECT_EQ(result.error, ENOSPC) << result.message;
        EXPECT_EQ(readFile(full.str() + "/item"), "x");
        // reserveIn removes the .trashinfo it could not finish, so no stray entry is left.
        EXPECT_EQ(namesIn(full.str() + "/.Trash-" + uid + "/info"), std::vector<std::string>{});
    }
}

// Someone who owns a folder on the item's path swaps it for a link to a protected folder
// holding a file of the same name. Whether the identity was recorded by the scan (the user's
// file) or after the swap (the protected one), nothing is moved.
TEST_F(TrashTest, AFolderSwappedForALinkOnThePathMovesNothing) {
    for (const bool recordedAfterSwap : {false, true}) {
        SCOPED_TRACE(recordedAfterSwap ? "recorded after the swap" : "recorded by the scan");
        testsupport::TempDir dir("ordwell-trash-swap");
        const fs::path mine = dir.write("shared/sub/passwd", "mine");
        const fs::path protectedFile = dir.write("protected/passwd", "root's");
        // Taken while the path still leads to the user's own file.
        std::optional<platform::ItemIdentity> recorded = platform::stateOf(mine.string())->identity;
        fs::rename(dir.path() / "shared/sub", dir.path() / "aside");
        fs::create_directory_symlink(dir.path() / "protected", dir.path() / "shared/sub");
        // Now the record matches the file behind the link, so comparing identities alone would let
        // the move through. Only the refusal of links on the path stops it.
        if (recordedAfterSwap) recorded = platform::stateOf(protectedFile.string())->identity;

        const auto moved = trash.trashItem(mine.string(), recorded);
        EXPECT_FALSE(moved);
        // The error comes from reaching the item, which trashItem does before it prepares any
        // Trash folder.
        EXPECT_EQ(moved.error, ELOOP);
        EXPECT_NE(moved.message.find("link"), std::string::npos) << moved.message;
        EXPECT_EQ(readFile(protectedFile), "root's");
        EXPECT_EQ(readFile(dir.path() / "aside/passwd"), "mine");
        // The folder may not have been made at all, and namesIn would throw on a missing one, so
        // that is asked first.
        for (const char* sub : {"/info", "/files"})
            EXPECT_TRUE(!fs::exists(homeTrash() + sub) || namesIn(homeTrash() + sub).empty()) << sub;
    }
}

// The item is replaced by another of the same name after the scan: the new one stays.
TEST_F(TrashTest, AnItemReplacedSinceTheScanStays) {
    const std::string path = item("docs/notes.txt", "old");
    const auto recorded = platform::stateOf(path)->identity;
    // The old file is moved aside and not deleted. It keeps its inode number in use, so the new
    // file cannot be given the same one and pass for the old.
    fs::rename(path, items.path() / "old");
    item("docs/notes.txt", "new");
    const auto moved = trash.trashItem(path, recorded);
    EXPECT_FALSE(moved);
    EXPECT_EQ(moved.error, ESTALE);
    EXPECT_EQ(readFile(path), "new");
    // The refusal comes before a name is reserved, so no .trashinfo was written.
    EXPECT_FALSE(fs::exists(homeTrash() + "/info/notes.txt.trashinfo"));
}

namespace {

// Who owns an entry and its mode, with what it holds, to show it untouched.
std::string entryState(const std::string& path) {
    // "none" stands for a missing entry, so two looks at a path that was never there compare
    // equal.
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return "none";
    std::string state = std::to_string(st.st_uid) + " " + std::to_string(st.st_mode & 07777);
    if (S_ISLNK(st.st_mode)) return state + " link";
    // Lists the paths below the folder, so a files/ or info/ newly made in it would change the
    // text.
    if (S_ISDIR(st.st_mode))
        for (const auto& entry : fs::recursive_directory_iterator(path)) state += " " + entry.path().string();
    return state;
}

// chmod follows mkdir because the umask may have cut the mode. A failed ASSERT in here leaves only
// this function, not the test that called it.
void makeFolder(const std::string& path, mode_t mode, uid_t owner) {
    ASSERT_EQ(::mkdir(path.c_str(), mode), 0) << path;
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
    ASSERT_EQ(::chown(path.c_str(), owner, owner), 0);
}

}  // namespace

// The user's folder in an administrator's .Trash counts only when it is a folder of theirs that
// no one else may open; else the item goes to .Trash-UID, which must be the same.
TEST(TrashOtherFileSystem, AUserFolderInTheSharedTrashIsUsedOnlyWhenItIsTheirsAlone) {
    testsupport::ScopedHome home;
    const Trash trash = Trash::forCurrentUser();
    const uid_t uid = ::getuid();
    const std::string uidText = std::to_string(uid);
    struct Case {
        const char* name;
        // Giving a folder to another user takes root, so such a case is passed over for anyone
        // else.
        bool needsRoot;
        std::function<void(const std::string& top, const std::string& folder)> make;
    };
    const std::vector<Case> cases = {
        {"a link to a folder of theirs", false,
         [&](const std::string& top, const std::string& folder) {
             // The target has the right owner, the right mode and both subfolders, which leaves
             // the link as the only reason to refuse it.
             makeFolder(top + "/elsewhere", 0700, uid);
             for (const char* sub : {"/elsewhere/files", "/elsewhere/info"}) makeFolder(top + sub, 0700, uid);
             ASSERT_EQ(::symlink((top + "/elsewhere").c_str(), folder.c_str()), 0);
         }},
        {"open to others", false, [&](const std::string&, const std::string& folder) { makeFolder(folder, 0755, uid); }},
        {"someone else's", true,
         [&](const std::string&, const std::string& folder) { makeFolder(folder, 0700, uid + 4242); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsRoot && ::geteuid() != 0) continue;
        // A new mount for each case, so that no .Trash-UID from an earlier one is present.
        MountedTmpfs mount("size=8m,mode=1777");
        if (!mount.mounted()) GTEST_SKIP() << mount.why();
        const std::string top = mount.str();
        makeFolder(top + "/.Trash", 01777, 0);
        const std::string folder = top + "/.Trash/" + uidText;
        c.make(top, folder);
        // Taken before the move and compared after it. A folder that is turned down must not be
        // changed, not even by new subfolders.
        const std::string before = entryState(folder) + " | " + entryState(top + "/elsewhere");
        std::ofstream(top + "/item") << "x";

        const auto moved = trash.trashItem(top + "/item");
        ASSERT_TRUE(moved) << moved.message;
        // An unsuitable shared folder is no error for the item: it goes to the user's own folder
        // at the top of the mount.
        EXPECT_EQ(*moved.value, top + "/.Trash-" + uidText + "/files/item");
        EXPECT_EQ(readFile(*moved.value), "x");
        EXPECT_EQ(entryState(folder) + " | " + entryState(top + "/elsewhere"), before);
    }

    MountedTmpfs mount("size=8m,mode=1777");
    if (!mount.mounted()) GTEST_SKIP() << mount.why();
    const std::string own = mount.str() + "/.Trash-" + uidText;
    // 0755 lets others read, which is too much for a folder at the top of a mount. With no shared
    // .Trash on this mount there is nowhere else to go, so the item is refused.
    makeFolder(own, 0755, uid);
    std::ofstream(mount.str() + "/item") << "x";
    const auto refused = trash.trashItem(mount.str() + "/item");
    EXPECT_FALSE(refused);
    EXPECT_EQ(refused.error, EACCES);
    EXPECT_NE(refused.message.find(own), std::string::npos) << refused.message;
    EXPECT_EQ(readFile(mount.str() + "/item"), "x");
    EXPECT_TRUE(fs::is_empty(own));
}

// Whoever owns the shared .Trash may rename the user's folder in it: here they exchange it for
// one of their own, open to all, as fast as they can while the user trashes. Nothing of the
// user's lands in theirs, and every item goes where the answer says.
TEST(TrashTwoUsers, AUserFolderExchangedInTheSharedTrashNeverTakesAnItem) {
    if (::geteuid() != 0) GTEST_SKIP() << "two users need root to be made";
    // Mode 1777 lets the unprivileged user make .Trash-UID at the top when the shared folder is
    // turned down.
    MountedTmpfs mount("size=16m,mode=1777");
    if (!mount.mounted()) GTEST_SKIP() << mount.why();
    constexpr uid_t victim = 4242;
    constexpr uid_t attacker = 4343;
    const std::string top = mount.str();
    const std::string shared = top + "/.Trash";
    const std::string usersFolder = shared + "/" + std::to_string(victim);
    const std::string decoy = shared + "/decoy";
    // The sticky bit keeps users from renaming each other's entries, but the owner of the folder
    // itself may still rename any of them. That is what makes the exchange possible.
    makeFolder(shared, 01777, attacker);
    // Complete and writable by all, so anything wrongly put here would succeed and be seen at the
    // end.
    makeFolder(decoy, 0777, attacker);
    makeFolder(decoy + "/files", 0777, attacker);
    makeFolder(decoy + "/info", 0777, attacker);
    makeFolder(usersFolder, 0700, victim);
    makeFolder(usersFolder + "/files", 0700, victim);
    makeFolder(usersFolder + "/info", 0700, victim);
    makeFolder(top + "/items", 0755, victim);
    // Many items, so that the exchange falls at many different points of a move.
    constexpr int kItems = 2000;
    std::vector<std::string> items;
    for (int i = 0; i < kItems; ++i) {
        items.push_back(top + "/items/f" + std::to_string(i));
        std::ofstream(items.back()) << "item " << i;
        ASSERT_EQ(::chown(items.back().c_str(), victim, victim), 0);
    }
    testsupport::TempDir elsewhere("ordwell-trash-home");  // the home Trash, on another file system

    // The child sends one byte after its first exchange, so trashing begins only once the folders
    // are really changing places.
    int started[2];
    ASSERT_EQ(::pipe(started), 0);
    const pid_t flipper = ::fork();
    ASSERT_GE(flipper, 0);
    if (flipper == 0) {
        // The groups and the group id go before the user id, since they could not be changed once
        // root is given up. _exit leaves without running the exit handlers inherited from the test
        // process.
        if (::setgroups(0, nullptr) != 0 || ::setresgid(attacker, attacker, attacker) != 0 ||
            ::setresuid(attacker, attacker, attacker) != 0)
            ::_exit(121);
        bool told = false;
        for (;;) {
            // RENAME_EXCHANGE swaps both names in one step, so there is a folder under the user's
            // name at every moment.
            if (::renameat2(AT_FDCWD, usersFolder.c_str(), AT_FDCWD, decoy.c_str(), RENAME_EXCHANGE) == 0 && !told) {
                told = ::write(started[1], "x", 1) == 1;
            }
        }
    }
    ::close(started[1]);
    char mark = 0;
    // The parent has closed its own write end, so this read returns 0 if the child ends early and
    // does not wait for ever.
    const bool flipping = ::read(started[0], &mark, 1) == 1;
    ::close(started[0]);

    std::vector<Trash::Result<std::string>> results;
    // The user, in this process, for the trashing only.
    const bool becameUser = flipping && ::setresgid(-1, victim, -1) == 0 && ::setresuid(-1, victim, -1) == 0;
    // Only the effective ids were changed. The real and saved ones are still root's, which is what
    // allows the way back below.
    if (becameUser) {
        // The user is named outright, because forCurrentUser would take the real user id, still
        // root's here.
        const Trash trash(elsewhere.str() + "/Trash", victim);
        for (const auto& path : items) results.push_back(trash.trashItem(path));
    }
    // Must come before the kill, as the unprivileged user may not signal a process of the other
    // one.
    const bool backToRoot = ::setresuid(-1, 0, -1) == 0 && ::setresgid(-1, 0, -1) == 0;
    ::kill(flipper, SIGKILL);
    int status = 0;
    ::waitpid(flipper, &status, 0);
    // The checks wait until the child has been stopped and reaped, so a failed one leaves no
    // process spinning.
    ASSERT_TRUE(backToRoot);
    ASSERT_TRUE(flipping) << "the other user's exchange never ran (status " << status << ")";
    ASSERT_TRUE(becameUser) << std::strerror(errno);
    // Back under their own names.
    struct stat st {};
    // The child may have been stopped with the folders in either position. The owner tells which
    // one it is, and one more exchange restores the names that the answers refer to.
    if (::lstat(usersFolder.c_str(), &st) == 0 && st.st_uid == attacker) {
        ASSERT_EQ(::renameat2(AT_FDCWD, usersFolder.c_str(), AT_FDCWD, decoy.c_str(), RENAME_EXCHANGE), 0);
    }

    EXPECT_TRUE(fs::is_empty(decoy + "/files"));
    EXPECT_TRUE(fs::is_empty(decoy + "/info"));
    // Each item trashed, and found where the answer said.
    int refused = 0;
    std::vector<std::string> misplaced;
    for (int i = 0; i < kItems; ++i) {
        const auto& result = results[i];
        if (!result) {
            // None is expected: an item that meets the wrong folder goes to .Trash-4242 and is not
            // refused.
            ++refused;
        } else if (readFile(*result.value) != "item " + std::to_string(i) || exists(items[i])) {
            misplaced.push_back(items[i] + " -> " + *result.value);
        }
    }
    EXPECT_EQ(refused, 0);
    // Only the first misplaced item is printed, as a failure could involve up to 2000 of them.
    EXPECT_EQ(misplaced.size(), 0u) << "first: " << (misplaced.empty() ? "" : misplaced.front());
}
