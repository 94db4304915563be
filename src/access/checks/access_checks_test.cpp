/*
 * Checks the access classes from the outside, mostly against real folders in a temporary home or a
 * temporary directory. The restore manager gets its access call and its bookmark store handed in,
 * so the tests can count store reads and writes, record which paths reach the access call, or put
 * a stalled mount underneath. The tests of unreadable folders build the records with
 * RefusedFolder::lookedAt and compare the finished text word for word, so a change of wording in
 * the message tables shows up here. Tests that need root, an ordinary user or a hanging mount skip
 * themselves where that is not to be had.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <map>
#include <string>
#include <vector>

#include "access/checks/access_checker.h"
#include "access/checks/disk_access_restore_manager.h"
#include "access/checks/open_dialog_mode.h"
#include "foundation/paths_generator.h"
#include "scan/tree/folder_system_item.h"
#include "testsupport/temp_home.h"
#ifdef ORDWELL_HAVE_HANG_FUSE
#include "testsupport/hang_fuse/hang_fuse.h"
#endif

namespace {

using Data = DiskAccessRestoreManager::Data;

// A bookmark store in memory that counts what is asked of it.
struct FakeStore {
    std::map<std::string, Data> entries;
    int reads = 0;
    int writes = 0;

    // Both functions hold a pointer to this object, so the FakeStore must stay where it is and
    // outlive the manager that uses them. The tests declare the store before the manager, which
    // destroys them in the right order.
    DiskAccessRestoreManager::BookmarkStore store() {
        return {[this](const std::string& key) -> std::optional<Data> {
                    ++reads;
                    auto found = entries.find(key);
                    return found == entries.end() ? std::nullopt : std::optional<Data>(found->second);
                },
                [this](const std::string& key, const Data& data) {
                    ++writes;
                    entries[key] = data;
                }};
    }
};

// Takes a string_view so that a text with NULs inside keeps its full length when the caller gives
// one.
Data bytes(std::string_view text) { return Data(text.begin(), text.end()); }

class AccessChecksTest : public ::testing::Test {
protected:
    // The order of these members counts: they are built from top to bottom, and checker is built
    // from paths, so paths must stand before it. The home comes first, so it is in place before
    // the other two are made and goes away after them.
    testsupport::ScopedHome home;
    PathsGenerator paths;
    AccessChecker checker{paths};
};

TEST_F(AccessChecksTest, asksForExternalVolumesAndTheFiveUserFoldersExactly) {
    const std::string downloads = paths.buildUserDownloadsDirectory();
    // Volumes count by what lies below a mount root, so "/media/u/USB" asks and "/media" alone
    // does not. User folders count by the exact string: a subfolder of downloads, or the same path
    // with one slash at the end, is a no.
    const struct {
        std::string path;
        bool ask;
    } cases[] = {
        {"/Volumes/x", true},
        {"/media/u/USB", true},
        {"/run/media/u/USB", true},
        {downloads, true},
        {paths.buildUserDesktopDirectory(), true},
        {paths.buildUserDocumentsDirectory(), true},
        {paths.buildTrashDirectory(), true},
        {paths.buildUserMailDownloads(), true},
        {downloads + "/sub", false},
        {downloads + "/", false},
        {"/Volumes", false},
        {"/media", false},
        {paths.getHomeDirectory(), false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(checker.shouldAskToGrantAccessForPath(c.path), c.ask) << c.path;
}

TEST_F(AccessChecksTest, namesEveryRefusedFolderStillDeniedInTheTreeInPathOrderWithATildeAndItsReason) {
    const std::string homePath = paths.getHomeDirectory();
    // The root carries the whole home path as its name and the others only their own, so the full
    // path of deep comes out as home + "/alpha/deep". The records below must spell their paths the
    // same way to be found.
    auto root = FolderSystemItem::initWithPathSize(homePath, nullptr, 0, 0, false, false);
    auto zeta = FolderSystemItem::initWithPathSize("zeta", root.get(), 0, 0, false, false);
    auto alpha = FolderSystemItem::initWithPathSize("alpha", root.get(), 0, 0, false, false);
    auto readAgain = FolderSystemItem::initWithPathSize("readAgain", root.get(), 0, 0, false, false);
    auto deep = FolderSystemItem::initWithPathSize("deep", alpha.get(), 0, 0, false, false);
    // readAgain is left without the mark on purpose: its record below must then be dropped.
    for (auto* folder : {zeta.get(), alpha.get()}) folder->setAccessDenied(true);
    deep->setAccessDenied(true);
    // Only alpha is made on disk. Looking at it finds owner, group and mode, while deep and zeta
    // exist in the tree alone and get records without details.
    std::filesystem::create_directories(homePath + "/alpha");
    std::vector<RefusedFolder> refused;
    // Seven records, out of order: zeta twice, gone in no tree, /srv/elsewhere outside the root.
    // Sorting, removing repeats and checking against the tree must leave three. The later checks
    // use positions in this list: 1 is alpha/deep and 2 is alpha.
    for (const std::string& path : {homePath + "/zeta", homePath + "/alpha/deep", homePath + "/alpha",
                                    homePath + "/readAgain", homePath + "/gone", homePath + "/zeta",
                                    std::string("/srv/elsewhere")})
        refused.push_back(RefusedFolder::lookedAt(path));

    const std::vector<UnreadableFolder> named = checker.inaccessibleFoldersIn(*root, refused);
    std::vector<std::string> shown;
    for (const UnreadableFolder& folder : named) shown.push_back(folder.shownPath);
    // Not named: a folder marked readable (a later walk read it), one that left the tree, one of
    // another tree; a repeated record once.
    EXPECT_EQ(shown, (std::vector<std::string>{"~/alpha", "~/alpha/deep", "~/zeta"}));
    ASSERT_EQ(named.size(), 3u);
    EXPECT_EQ(named[0].path, homePath + "/alpha");
    // The result is sorted but refused keeps its own order, hence position 0 here against position
    // 2 there.
    EXPECT_EQ(named[0].reason, UnreadableFolders::reasonFor(refused[2]));
    EXPECT_TRUE(refused[2].known);
    EXPECT_FALSE(refused[1].known) << "alpha/deep is not on disk";
    EXPECT_EQ(named[0].line(), "~/alpha \u2014 " + named[0].reason);

    // The walk's start folder itself is named when it could not be read.
    root->setAccessDenied(true);
    EXPECT_EQ(checker.inaccessibleFoldersIn(*root, {RefusedFolder::lookedAt(homePath)}).size(), 1u);
}

TEST(UnreadableFoldersTest, theReasonNamesOwnerGroupAndModeInTheirOwnTermsAndTheUserTheProgramRunsAs) {
    // Only root may give a folder to another owner, which the chown below does for the last two
    // rows.
    if (::geteuid() != 0) GTEST_SKIP() << "giving folders to other users needs root";
    testsupport::TempDir dir("ordwell-unreadable");
    // The expected texts lean on the machine's account tables: 0 must be root, 65534 must be the
    // user nobody, and 54321 and 54320 must have no entry. On a system that gives those numbers
    // out, the last row fails.
    const struct {
        const char* name;
        uid_t owner;
        gid_t group;
        mode_t mode;
        const char* reason;
    } cases[] = {
        {"locked", 0, 0, 0000, "owner root, group root, mode --------- (000); Ordwell runs as nobody"},
        {"private", 0, 0, 0700, "owner root, group root, mode rwx------ (700); Ordwell runs as nobody"},
        {"team", 65534, 0, 0750, "owner nobody, group root, mode rwxr-x--- (750); Ordwell runs as nobody"},
        {"departed", 54321, 54320, 0711,
         "owner 54321 (no longer exists), group 54320 (no longer exists), mode rwx--x--x (711); Ordwell runs as nobody"},
    };
    for (const auto& c : cases) {
        const std::string path = (dir.path() / c.name).string();
        ASSERT_EQ(::mkdir(path.c_str(), 0700), 0);
        ASSERT_EQ(::chown(path.c_str(), c.owner, c.group), 0);
        // The mode is set last and by chmod: mkdir passes its mode through the umask, and chown
        // may clear mode bits, whereas chmod leaves exactly the bits of the row.
        ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
        const RefusedFolder folder = RefusedFolder::lookedAt(path);
        // The mask takes off the file type bits, which stat reports in the same field.
        EXPECT_EQ(folder.mode & 07777, c.mode) << c.name;
        // The user is passed in, so the text can speak of nobody although the test itself runs as
        // root.
        EXPECT_EQ(UnreadableFolders::reasonFor(folder, 65534), c.reason) << c.name;
    }
    // A folder that cannot be looked at any more: the user alone.
    const RefusedFolder vanished = RefusedFolder::lookedAt((dir.path() / "vanished").string());
    EXPECT_EQ(UnreadableFolders::reasonFor(vanished, 65534), "Ordwell runs as nobody");
    EXPECT_EQ(UnreadableFolders::reasonFor(vanished, 54321), "Ordwell runs as 54321 (no longer exists)");
}

TEST(UnreadableFoldersTest, aLongListShowsItsFirstLinesThenHowManyMore) {
    std::vector<UnreadableFolder> folders;
    for (const char* name : {"/a", "/b", "/c", "/d"}) folders.push_back({name, name, "why"});
    // A limit equal to the count adds no closing line.
    EXPECT_EQ(UnreadableFolders::lines(folders, 4),
              (std::vector<std::string>{"/a \u2014 why", "/b \u2014 why", "/c \u2014 why", "/d \u2014 why"}));
    // The closing line comes on top of the limit: four folders with a limit of 2 give three lines.
    EXPECT_EQ(UnreadableFolders::lines(folders, 2),
              (std::vector<std::string>{"/a \u2014 why", "/b \u2014 why", "and 2 more"}));
}

// Two walkers may both give up below one folder; the limit is the walk's, which tests shorten.
TEST(UnreadableFoldersTest, foldersThatDidNotAnswerAreNamedOnceInPathOrderWithTheLimit) {
    // Four paths with one repeat give three entries. They are ordered by the full path, before the
    // home folder becomes a tilde, so /home/anna/nas/a and /home/anna/nas/z come ahead of
    // /mnt/stuck.
    const std::vector<UnreadableFolder> folders =
        UnreadableFolders::unanswered({"/home/anna/nas/z", "/mnt/stuck", "/home/anna/nas/z", "/home/anna/nas/a"}, 30,
                                      "/home/anna");
    EXPECT_EQ(UnreadableFolders::lines(folders, 10),
              (std::vector<std::string>{"~/nas/a \u2014 did not answer within 30 s",
                                        "~/nas/z \u2014 did not answer within 30 s",
                                        "/mnt/stuck \u2014 did not answer within 30 s"}));
    EXPECT_EQ(folders[2].path, "/mnt/stuck");
    // Limits are written with as few digits as they need: 0.5 stays 0.5, and 1 gets no decimal
    // point.
    EXPECT_EQ(UnreadableFolders::reasonForNoAnswer(0.5), "did not answer within 0.5 s");
    EXPECT_EQ(UnreadableFolders::reasonForNoAnswer(1), "did not answer within 1 s");
    EXPECT_TRUE(UnreadableFolders::unanswered({}, 30, "/home/anna").empty());
}

TEST_F(AccessChecksTest, aReadablePathNeverReadsTheBookmarksAndAnUnreadableOneWithoutABookmarkIsNo) {
    FakeStore store;
    std::vector<std::string> asked;
    const std::string readable = home.home().string();
    // Reading is allowed for one path and everything else refused; each path that gets as far as
    // the access call is noted in asked.
    DiskAccessRestoreManager manager(
        [&](const char* path, int mode) {
            asked.push_back(path);
            return std::string(path) == readable && mode == DiskAccessRestoreManager::kRead ? 0 : -1;
        },
        store.store());

    // The form with one argument goes through restoreAccessToPathIfNeeded, so this and the next
    // call each ask once. That makes the two entries for the readable path in asked, with the
    // store untouched.
    EXPECT_TRUE(manager.isPathAccessible(readable));
    EXPECT_EQ(manager.restoreAccessToPathIfNeeded(readable), readable);
    EXPECT_EQ(store.reads, 0);

    // A refused path leads to one look in the store, which holds nothing for it.
    EXPECT_FALSE(manager.isPathAccessible("/denied"));
    EXPECT_EQ(store.reads, 1);
    // An absent path is turned down before the access call, so it leaves no entry in asked.
    EXPECT_FALSE(manager.isPathAccessible(std::nullopt, DiskAccessRestoreManager::kRead));
    // The length of 4 keeps the NUL and the letter after it; a plain literal would end at "/a".
    EXPECT_FALSE(manager.isPathAccessible(std::string("/a\0b", 4)));
    EXPECT_EQ(asked, (std::vector<std::string>{readable, readable, "/denied"})) << "a NUL never reaches access";

    asked.clear();
    // The two probes differ in their path: reading is asked without and writing with a slash at
    // the end, and neither answer is used.
    manager.testAcessToApplications();
    EXPECT_EQ(asked, (std::vector<std::string>{"/Applications", "/Applications/"}));
    EXPECT_EQ(store.writes, 0);
}

TEST_F(AccessChecksTest, aBookmarkResolvesOnlyWhileTheSameFileIsThereAndBadOnesAreAQuietNo) {
    FakeStore store;
    DiskAccessRestoreManager manager([](const char* path, int mode) { return ::access(path, mode); }, store.store());
    const std::filesystem::path folder = home.home() / "kept";
    std::filesystem::create_directories(folder);

    manager.saveAccessToPath(folder.string());
    ASSERT_EQ(store.writes, 1);
    // The bookmark is kept under the folder's own path as its key.
    const Data bookmark = store.entries.at(folder.string());
    EXPECT_EQ(DiskAccessRestoreManager::resolvedURLFormUserDefaultsWithBookMarkDataSynchronously(bookmark),
              folder.string());

    // Another folder under the same name is another file.
    std::filesystem::remove(folder);
    // A folder made in between may take up the inode number that was just freed, which makes it
    // likelier that the new folder gets a different one.
    std::filesystem::create_directories(home.home() / "filler");
    std::filesystem::create_directories(folder);
    // (The file system may give the new folder the old one's inode: then it is the same file.)
    if (DiskAccessRestoreManager::bookmarkData(folder.string()) != bookmark) {
        EXPECT_EQ(DiskAccessRestoreManager::resolvedURLFormUserDefaultsWithBookMarkDataSynchronously(bookmark),
                  std::nullopt);
    }

    // Each row stops the reading at some point: no bytes at all, text that is no list, a list with
    // a path but neither device nor inode, and a list whose top is an array. The third row needs
    // its length, 4 + 4 + 4 = 12, because its text would otherwise end at the first NUL.
    const Data bad[] = {
        {},
        bytes("garbage"),
        bytes(std::string_view("book\0\0\0\0mark", 12)),  // the start of a foreign (alias) bookmark
        bytes("<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>path</key><string>/</string></dict></plist>"),
        bytes("<?xml version=\"1.0\"?><plist version=\"1.0\"><array><string>/</string></array></plist>"),
    };
    for (const Data& data : bad)
        EXPECT_EQ(DiskAccessRestoreManager::resolvedURLFormUserDefaultsWithBookMarkDataSynchronously(data), std::nullopt);
    // Access to the path fails first, so this goes on to the stored bytes and must come back empty
    // from there.
    store.entries["/nowhere"] = bytes("garbage");
    EXPECT_EQ(manager.restoreAccessToPathIfNeeded("/nowhere"), std::nullopt);

    // Nothing is stored for a path that is missing or holds a NUL.
    manager.saveAccessToPath((home.home() / "missing").string());
    // Seven characters: "/tmp", the NUL and "/x". Cut at the NUL it would name /tmp, a folder that
    // does exist.
    manager.saveAccessToPath(std::string("/tmp\0/x", 7));
    manager.saveAccessToPath("");
    // The one write is the save at the start of the test.
    EXPECT_EQ(store.writes, 1);
}

TEST_F(AccessChecksTest, anUnreadableFolderOnDiskIsNo) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every folder, so a folder without rights cannot be made";
    const std::filesystem::path folder = home.home() / "closed";
    std::filesystem::create_directories(folder);
    ::chmod(folder.c_str(), 0);
    FakeStore store;
    DiskAccessRestoreManager manager([](const char* path, int mode) { return ::access(path, mode); }, store.store());
    EXPECT_FALSE(manager.isPathAccessible(folder.string()));
    // The parent stays readable, so the no above comes from the folder's own mode.
    EXPECT_TRUE(manager.isPathAccessible(home.home().string()));
    ::chmod(folder.c_str(), 0700);
}

#ifdef ORDWELL_HAVE_HANG_FUSE
// The main thread asks these; a folder on a mount that stopped answering must not hold it.
TEST_F(AccessChecksTest, aFolderThatDoesNotAnswerIsAQuietNoWithoutWaitingForIt) {
    if (auto reason = hangfuse::Mount::unavailableReason()) GTEST_SKIP() << *reason;
    const std::string flag = (home.home() / "stalled").string();
    hangfuse::Mount mount({.stallFlag = flag});
    ASSERT_TRUE(mount.mounted());
    const std::string folder = mount.path() + "/ok2";
    // Taken while the mount still answers, since a bookmark needs the folder's device and inode.
    const auto bookmark = DiskAccessRestoreManager::bookmarkData(folder);
    ASSERT_TRUE(bookmark);
    FakeStore store;
    store.entries[folder] = *bookmark;
    // Uses the limited call, because a plain access(2) would hang on the stalled mount.
    DiskAccessRestoreManager manager(&DiskAccessRestoreManager::limitedAccess, store.store());
    // A yes before the stall shows that the later no comes from the stall and not from the setup.
    ASSERT_TRUE(manager.isPathAccessible(folder));

    ASSERT_TRUE(hangfuse::Mount::stall(flag, true));
    // The first two looks fail the access call and then try the stored bookmark as well, so they
    // cover both the access and the status query.
    const std::vector<std::function<bool()>> looks = {
        [&] { return manager.isPathAccessible(folder); },
        [&] { return manager.isPathAccessible(folder); },  // while the first is still stuck
        [&] { return DiskAccessRestoreManager::resolvedURLFormUserDefaultsWithBookMarkDataSynchronously(*bookmark).has_value(); },
        [&] { return DiskAccessRestoreManager::bookmarkData(mount.path() + "/ok1").has_value(); },
    };
    // The looks run on a thread of their own, so one that hangs makes the test fail instead of
    // holding it forever.
    auto answers = std::async(std::launch::async, [&] {
        std::vector<bool> found;
        for (const auto& look : looks) found.push_back(look());
        return found;
    });
    // Far beyond the looks' own limit; a direct call waits until the mount answers.
    const bool answered = answers.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
    // The stall must end before the assertion. A failed ASSERT returns from the test, and the
    // destructor of a future from std::async waits for its thread, which could still be stuck on
    // the mount.
    hangfuse::Mount::stall(flag, false);
    ASSERT_TRUE(answered);
    EXPECT_EQ(answers.get(), std::vector<bool>(looks.size(), false));
}
#endif

TEST(OpenDialogModeTest, messageAndButtonOfEachMode) {
    EXPECT_EQ(OpenDialogMode::chooseFolder().message(), "Select folder to scan");
    EXPECT_EQ(OpenDialogMode::chooseFolder().buttonTitle(), "Select");
    // The path goes in once, as it stands.
    EXPECT_EQ(OpenDialogMode::grantAccessToFolder("/media/u/USB %@", true).message(), "Grant access to /media/u/USB %@");
    EXPECT_EQ(OpenDialogMode::grantAccessToFolder("/home/u/Documents", false).message(),
              "Grant access to the folder /home/u/Documents");
    EXPECT_EQ(OpenDialogMode::grantAccessToFolder("/x", true).buttonTitle(), "Grant");
    EXPECT_EQ(OpenDialogMode::grantAccessToFolder("/x", false).buttonTitle(), "Grant");
}

}  // namespace
