#include "removal/removers/removal_scripts.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <thread>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/gio_trash_test_support.h"
#include "platform/trash.h"
#include "removal/removers/removers_test_support.h"
#include "removal/script_tasks/bash_test_support.h"
#include "removal/script_tasks/shell_path.h"
#include "testsupport/temp_home.h"

namespace fs = std::filesystem;
using removerstest::FakeAttributesSource;
using testsupport::TempDir;

namespace {

// Refuses "/m" as a mount point and "/sys" as a system path, nothing else.
std::shared_ptr<const RemovalPathPolicy> testPolicy() {
    return std::make_shared<const RemovalPathPolicy>([](const std::string& path) { return path == "/m"; },
                                                     [](const std::string& path) { return path == "/sys"; });
}

// Lets every clean absolute path through, whatever the machine's mounts.
std::shared_ptr<const RemovalPathPolicy> openPolicy() {
    return std::make_shared<const RemovalPathPolicy>(nullptr, nullptr);
}

// Names that a shell would take apart if they were not quoted.
const std::vector<std::string>& hostileNames() {
    static const std::vector<std::string> names = {
        "it's", "a \"b\"", "$(touch pwned)", "`touch pwned`", "back\\slash", "line\nfeed", "cr\rx",
        "-rf", "star*", "  spaced  ", std::string("bytes\xff\xfe", 7), "semi;colon", "dollar$HOME",
    };
    return names;
}

// Every entry below the folder, as relative paths.
std::set<std::string> treeOf(const fs::path& root) {
    std::set<std::string> entries;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it)
        entries.insert(fs::relative(it->path(), root).string());
    return entries;
}

}  // namespace

TEST(RemovalPathPolicy, LeavesOutWhatNoScriptMayName) {
    const auto policy = testPolicy();
    const std::vector<std::pair<std::string, bool>> cases = {
        {"/home/u/f", true},   {"/home/u/.f", true}, {"/home/u/..f", true}, {"relative/f", false},
        {"", false},           {"/", false},         {"//", false},         {"/home//f", false},
        {"/home/u/", false},   {"/home/./f", false}, {"/home/../f", false}, {"/home/u/.", false},
        {"/home/u/..", false}, {"/m", false},        {"/m/f", true},        {"/sys", false},
        {"/sys/", false},      {std::string("/tmp/a\0b/c", 11), false},
    };
    for (const auto& [path, allowed] : cases) {
        SCOPED_TRACE(path);
        EXPECT_EQ(policy->mayName(path), allowed);
    }
}

TEST(RemovalScripts, PermanentRemovalTexts) {
    auto source = std::make_shared<FakeAttributesSource>();
    RemovalPathAttributes lockedFolder;
    lockedFolder.isDirectory = true;
    lockedFolder.immutable = true;
    lockedFolder.appendOnly = true;
    source->paths["/d"] = lockedFolder;
    source->paths["/d/a"] = {};
    source->paths["/d/b"] = {};
    source->paths["/d/both"] = {};
    source->paths["/d/both"].immutable = true;
    source->paths["/d/both"].appendOnly = true;
    RemovalPathAttributes link;
    link.isSymbolicLink = true;
    source->paths["/e/dangling"] = link;
    source->paths["/e"] = {};
    source->paths["/m"] = {};
    source->paths["/sys"] = {};

    const FileIdentity id{7, 42, 0};
    const auto pin = [&](std::vector<std::string> paths) {
        std::vector<PinnedRemoval> items;
        for (auto& path : paths) items.push_back({std::move(path), id});
        return items;
    };
    const std::string& head = RemovePermanentlyBashScript::contents();
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{}, ""},
        {{"/d/a", "/d/b"}, head + "removepinned '/d/a' 7:42 'ia' ''\nremovepinned '/d/b' 7:42 'ia' ''\n"},
        {{"/d/both"}, head + "removepinned '/d/both' 7:42 'ia' 'ia'\n"},
        {{"/e/dangling", "/e/dangling"}, head + "removepinned '/e/dangling' 7:42 '' ''\n"},
        {{"/e/missing"}, ""},
        {{"/m", "/sys", "rel", "/e/./dangling", "/"}, ""},
    };
    for (const auto& [paths, text] : cases) {
        SCOPED_TRACE(testing::PrintToString(paths));
        RemovePermanentlyBashScript script(pin(paths), testPolicy(), source);
        EXPECT_TRUE(script.requireAdminPrivileges());
        EXPECT_EQ(script.buildScript(), text);
    }
}

TEST(RemovalScripts, UnlockCopyAndMoveTexts) {
    EXPECT_EQ(UnlockSystemLockedFilesScript({"/a", "it's", "/b'c", "/sys"}, testPolicy()).buildScript(),
              "chattr -i -- '/a' '/b'\\''c' \nchattr -a -- '/a' '/b'\\''c' ");
    EXPECT_EQ(UnlockSystemLockedFilesScript({}, testPolicy()).buildScript(), "chattr -i -- \nchattr -a -- ");

    EXPECT_EQ(MoveFileUsingShellBashScript("/a b", "/t/a b", testPolicy()).buildScript(), "cp -a -n -T -- '/a b' '/t/a b'");
    EXPECT_EQ(MoveFileUsingShellBashScript("/sys", "/t", testPolicy()).buildScript(), "");
    EXPECT_EQ(MoveFileUsingShellBashScript("/a", "t/..", testPolicy()).buildScript(), "");

    const FileIdentity id{7, 42, 31};
    MoveToTrashUsingShellBashScript moves(
        1000,
        {{"/h/it's", "/h/.Trash", "it's 1", id}, {"/sys", "/h/.Trash", "sys", id}, {"/h/x", "/h/.Trash", "../x", id},
         {"/h/y", "relative", "y", id}, {"/h/it's", "/h/.Trash", "again", id}},
        testPolicy());
    EXPECT_EQ(moves.buildScript(), MoveToTrashUsingShellBashScript::contents() +
                                       "\n\nmovetotrash 1000 '/h/it'\\''s' '/h/.Trash' 'it'\\''s 1' 7:42 31");
    EXPECT_EQ(MoveToTrashUsingShellBashScript(5, {}, testPolicy()).buildScript(),
              MoveToTrashUsingShellBashScript::contents() + "\n");
    EXPECT_EQ(MakeTrashFoldersBashScript(4242, 99, {"/", "/mnt/x", "/mnt/x", "rel"}).buildScript(),
              MakeTrashFoldersBashScript::contents() + "maketrashfolder 4242 99 '/'\nmaketrashfolder 4242 99 '/mnt/x'\n");
}

// bash drops a NUL byte from a word, so "/tmp/a<NUL>b/c" would name "/tmp/ab/c": no script names
// such a path or name.
TEST(RemovalScripts, NoScriptNamesAPathWithANulByte) {
    const std::string nul(1, '\0');
    const std::string path = "/tmp/a" + nul + "b/c";
    const FileIdentity id{7, 42, 31};
    auto source = std::make_shared<FakeAttributesSource>();
    source->paths[path] = {};
    source->paths["/tmp/a"] = {};
    EXPECT_EQ(RemovePermanentlyBashScript({{path, id}}, openPolicy(), source).buildScript(), "");
    EXPECT_EQ(MoveToTrashUsingShellBashScript(1000, {{path, "/h/.Trash", "c", id}, {"/h/c", "/h/.Trash" + nul + "x", "c", id},
                                                     {"/h/d", "/h/.Trash", "d" + nul + "/x", id}},
                                              openPolicy())
                  .buildScript(),
              MoveToTrashUsingShellBashScript::contents() + "\n");
    EXPECT_EQ(MakeTrashFoldersBashScript(4242, 99, {"/mnt" + nul + "x"}).buildScript(), MakeTrashFoldersBashScript::contents());
    EXPECT_EQ(UnlockSystemLockedFilesScript({path}, openPolicy()).buildScript(), "chattr -i -- \nchattr -a -- ");
    EXPECT_EQ(MoveFileUsingShellBashScript(path, "/t/c", openPolicy()).buildScript(), "");
    EXPECT_EQ(MoveFileUsingShellBashScript("/a", "/t" + nul + "/c", openPolicy()).buildScript(), "");
}

// Each hostile name removes exactly its own file: its neighbours, a file named like the
// expansion it would make, and the locked one's flags are checked.
TEST(RemovalScripts, PermanentRemovalRunsOnHostileNames) {
    TempDir dir;
    std::vector<std::string> paths;
    for (const auto& name : hostileNames()) {
        fs::create_directory(dir.path() / "in");
        paths.push_back(dir.write("in/" + name, "x").string());
        dir.write("keep/" + name, "x");
    }
    dir.write("in/pwned-not", "x");
    fs::create_symlink(dir.path() / "nowhere", dir.path() / "in" / "dangling");
    paths.push_back((dir.path() / "in" / "dangling").string());
    const std::string locked = dir.write("in/locked", "x").string();
    paths.push_back(locked);
    removerstest::ScopedFlags flag(locked, FS_IMMUTABLE_FL);

    std::vector<PinnedRemoval> items;
    for (const auto& path : paths) items.push_back({path, *identityAt(path)});
    const std::string output = removaltest::runBashText(RemovePermanentlyBashScript(items, openPolicy()).buildScript());
    EXPECT_EQ(treeOf(dir.path() / "in"), (std::set<std::string>{"pwned-not"})) << output;
    EXPECT_EQ(treeOf(dir.path() / "keep").size(), hostileNames().size());
    EXPECT_FALSE(fs::exists(dir.path() / "pwned"));
}

// As the user, reserve; as root (this test), move: every item lands under its reserved name.
TEST(RemovalScripts, MovesLandInFilesUnderTheReservedName) {
    TempDir dir;
    const platform::Trash trash((dir.path() / "Trash").string(), ::getuid());
    std::vector<TrashMove> moves;
    std::vector<platform::Trash::Reservation> reservations;
    dir.write("Trash/files/it's", "earlier");  // so that one name is taken
    for (const auto& name : hostileNames()) {
        const std::string source = dir.write("items/" + name, name).string();
        dir.write("keep/" + name, "x");
        auto reservation = trash.reserve(source);
        ASSERT_TRUE(reservation) << reservation.message;
        reservations.push_back(*reservation.value);
        moves.push_back({source, reservation.value->trashFolder, reservation.value->name, *identityAt(source)});
    }
    const std::string output =
        removaltest::runBashText(MoveToTrashUsingShellBashScript(::getuid(), moves, openPolicy()).buildScript());
    EXPECT_TRUE(treeOf(dir.path() / "items").empty()) << output;
    EXPECT_EQ(treeOf(dir.path() / "keep").size(), hostileNames().size());
    for (std::size_t i = 0; i < moves.size(); ++i) {
        SCOPED_TRACE(hostileNames()[i]);
        EXPECT_EQ(testsupport::readFile(reservations[i].filesPath()), hostileNames()[i]);
    }
    EXPECT_EQ(reservations[0].name, "it's 1");
    EXPECT_EQ(testsupport::readFile(dir.path() / "Trash/files/it's"), "earlier");
    EXPECT_FALSE(fs::exists(dir.path() / "pwned"));
}

// Each case but the first breaks one condition of the move: nothing moves, nothing is replaced.
TEST(RemovalScripts, MovesRefuseWhatIsNotAsRecorded) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to give the Trash folder to another user";
    constexpr uid_t user = 4242;
    struct Setup {
        const char* name;
        std::function<void(TempDir& dir, TrashMove& move)> breakIt;
        const char* atPath;   // what items/f holds afterwards, or none
        const char* inTrash;  // what Trash/files/f holds afterwards, or none
    };
    const std::vector<Setup> setups = {
        {"as recorded", [](TempDir&, TrashMove&) {}, nullptr, "item"},
        {"another file at the path",
         [](TempDir& dir, TrashMove& move) {
             fs::rename(move.source, dir.path() / "old");  // kept, so that its inode is not reused
             dir.write("items/f", "new");
         },
         "new", nullptr},
        {"the Trash folder swapped for a link",
         [](TempDir& dir, TrashMove& move) {
             fs::create_directories(dir.path() / "elsewhere/files");
             fs::rename(move.trashFolder, dir.path() / "old-trash");
             fs::create_directory_symlink(dir.path() / "elsewhere", move.trashFolder);
         },
         "item", nullptr},
        {"files/ writable by others",
         [](TempDir&, TrashMove& move) { fs::permissions(move.trashFolder + "/files", fs::perms(0777)); }, "item",
         nullptr},
        {"a Trash of someone else",
         [](TempDir&, TrashMove& move) { ASSERT_EQ(::chown((move.trashFolder + "/files").c_str(), user + 1, user + 1), 0); },
         "item", nullptr},
        {"the name taken meanwhile", [](TempDir& dir, TrashMove&) { dir.write("Trash/files/f", "planted"); }, "item",
         "planted"},
        {"a folder of the path swapped for a link",
         [](TempDir& dir, TrashMove& move) {
             dir.write("decoy/f", "decoy");
             fs::rename(dir.path() / "items", dir.path() / "items-old");
             fs::create_directory_symlink(dir.path() / "decoy", dir.path() / "items");
             move.identity = *identityAt((dir.path() / "items-old/f").string());
         },
         "decoy", nullptr},
        // Recorded after the swap (the fault of the route's old record): only the link tells.
        {"the path leads through a link to the recorded file",
         [](TempDir& dir, TrashMove& move) {
             dir.write("protected/f", "protected");
             fs::rename(dir.path() / "items", dir.path() / "items-old");
             fs::create_directory_symlink(dir.path() / "protected", dir.path() / "items");
             move.identity = *identityAt((dir.path() / "protected/f").string());
         },
         "protected", nullptr},
    };
    const auto contents = [](const fs::path& path) -> std::optional<std::string> {
        if (!fs::exists(fs::symlink_status(path))) return std::nullopt;
        return testsupport::readFile(path);
    };
    const auto expected = [](const char* text) { return text ? std::optional<std::string>(text) : std::nullopt; };
    for (const Setup& setup : setups) {
        SCOPED_TRACE(setup.name);
        TempDir dir;
        const std::string source = dir.write("items/f", "item").string();
        fs::create_directories(dir.path() / "Trash/files");
        const std::string trashFolder = (dir.path() / "Trash").string();
        ASSERT_EQ(::chown((trashFolder + "/files").c_str(), user, user), 0);
        TrashMove move{source, trashFolder, "f", *identityAt(source)};
        setup.breakIt(dir, move);
        const std::string output =
            removaltest::runBashText(MoveToTrashUsingShellBashScript(user, {move}, openPolicy()).buildScript());
        EXPECT_EQ(contents(source), expected(setup.atPath)) << output;
        EXPECT_EQ(contents(dir.path() / "Trash/files/f"), expected(setup.inTrash));
        EXPECT_FALSE(fs::exists(dir.path() / "elsewhere/files/f"));
    }
}

TEST(RemovalScripts, MovesNeverCrossFileSystems) {
    if (!fs::is_directory("/dev/shm")) GTEST_SKIP() << "no /dev/shm for a second file system";
    TempDir dir;
    char pattern[] = "/dev/shm/ordwell-move-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) GTEST_SKIP() << "cannot write to /dev/shm";
    const fs::path other = pattern;
    const std::string source = (other / "f").string();
    { std::ofstream(source) << "item"; }
    struct stat a {}, b {};
    if (::stat(other.c_str(), &a) != 0 || ::stat(dir.path().c_str(), &b) != 0 || a.st_dev == b.st_dev) {
        fs::remove_all(other);
        GTEST_SKIP() << "/dev/shm lies on the same file system as " << dir.str();
    }
    fs::create_directories(dir.path() / "Trash/files");
    const TrashMove move{source, (dir.path() / "Trash").string(), "f", *identityAt(source)};
    removaltest::runBashText(MoveToTrashUsingShellBashScript(::getuid(), {move}, openPolicy()).buildScript());
    EXPECT_TRUE(fs::exists(source));
    EXPECT_FALSE(fs::exists(dir.path() / "Trash/files/f"));
    fs::remove_all(other);
}

// Two bind mounts share a device; a rename between them fails and mv would copy, then delete.
TEST(RemovalScripts, MovesNeverCrossBindMounts) {
    TempDir dir;
    const std::string inside = dir.write("items/f", "item").string();
    fs::create_directory(dir.path() / "bound");
    if (::mount((dir.path() / "items").c_str(), (dir.path() / "bound").c_str(), nullptr, MS_BIND, nullptr) != 0)
        GTEST_SKIP() << "mount --bind is not allowed here: " << std::strerror(errno);
    const std::string source = (dir.path() / "bound/f").string();
    fs::create_directories(dir.path() / "Trash/files");
    const TrashMove move{source, (dir.path() / "Trash").string(), "f", *identityAt(source)};
    const int original = ::open(inside.c_str(), O_RDONLY | O_CLOEXEC);  // keeps its inode from reuse
    const std::string output =
        removaltest::runBashText(MoveToTrashUsingShellBashScript(::getuid(), {move}, openPolicy()).buildScript());
    EXPECT_EQ(testsupport::readFile(inside), "item") << output;
    struct stat held {};
    ASSERT_EQ(::fstat(original, &held), 0);
    EXPECT_EQ(held.st_nlink, 1u) << "never copied away (and the original unlinked)";
    EXPECT_EQ(identityAt(inside)->inode, held.st_ino);
    ::close(original);
    EXPECT_FALSE(fs::exists(dir.path() / "Trash/files/f"));
    ::umount2((dir.path() / "bound").c_str(), MNT_DETACH);
}

// A folder on the path swapped for a link to a protected folder holding the recorded file.
TEST(RemovalScripts, PermanentRemovalRefusesALinkOnThePath) {
    TempDir dir;
    dir.write("items/f", "mine");
    const std::string protectedFile = dir.write("protected/f", "protected").string();
    fs::rename(dir.path() / "items", dir.path() / "items-old");
    fs::create_directory_symlink(dir.path() / "protected", dir.path() / "items");
    const std::string source = (dir.path() / "items/f").string();
    const std::string output = removaltest::runBashText(
        RemovePermanentlyBashScript({{source, *identityAt(protectedFile)}}, openPolicy()).buildScript());
    EXPECT_EQ(testsupport::readFile(protectedFile), "protected") << output;
    EXPECT_EQ(testsupport::readFile(dir.path() / "items-old/f"), "mine");
}

// "$( )" drops trailing line feeds: a folder named "x<LF>" is itself, and a link "d" to its
// sibling "d<LF>" is a link on the path.
TEST(RemovalScripts, TheFolderIsJudgedByItsWholeName) {
    enum class Script { trash, remove };
    for (const Script script : {Script::trash, Script::remove}) {
        for (const bool linked : {false, true}) {
            SCOPED_TRACE(std::string(script == Script::trash ? "move to the Trash" : "removal") +
                         (linked ? ", through d -> d<LF>" : ", in x<LF>"));
            TempDir dir;
            const std::string real = linked ? "d\n" : "x\n";
            const std::string item = dir.write(real + "/f", "item").string();
            if (linked) fs::create_directory_symlink(real, dir.path() / "d");
            const std::string source = (dir.path() / (linked ? "d" : real)).string() + "/f";
            fs::create_directories(dir.path() / "Trash/files");
            std::string text;
            if (script == Script::trash) {
                text = MoveToTrashUsingShellBashScript(::getuid(), {{source, (dir.path() / "Trash").string(), "f", *identityAt(item)}},
                                                       openPolicy())
                           .buildScript();
            } else {
                text = RemovePermanentlyBashScript({{source, *identityAt(item)}}, openPolicy()).buildScript();
            }
            ASSERT_FALSE(text.empty());
            const std::string output = removaltest::runBashText(text);
            EXPECT_EQ(fs::exists(item), linked) << output;
            if (script == Script::trash) {
                EXPECT_EQ(fs::exists(dir.path() / "Trash/files/f"), !linked);
            }
        }
    }

    if (::geteuid() != 0) return;
    TempDir top;
    fs::create_directory(top.path() / "t\n");
    removaltest::runBashText(MakeTrashFoldersBashScript(4242, 4242, {(top.path() / "t\n").string()}).buildScript());
    EXPECT_TRUE(fs::is_directory(top.path() / "t\n/.Trash-4242"));
}

// The walk stays on one file system, and so does the removal: a mount inside the item is not
// gone into.
TEST(RemovalScripts, PermanentRemovalStaysOnTheItemsFileSystem) {
    TempDir dir;
    dir.write("item/plain", "x");
    fs::create_directory(dir.path() / "item/mounted");
    const fs::path mounted = dir.path() / "item/mounted";
    if (::mount("tmpfs", mounted.c_str(), "tmpfs", 0, "size=1m") != 0)
        GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
    std::ofstream(mounted / "other-disk") << "keep";
    const std::string item = (dir.path() / "item").string();
    const std::string output =
        removaltest::runBashText(RemovePermanentlyBashScript({{item, *identityAt(item)}}, openPolicy()).buildScript());
    EXPECT_EQ(testsupport::readFile(mounted / "other-disk"), "keep") << output;
    EXPECT_FALSE(fs::exists(dir.path() / "item/plain"));
    ::umount2(mounted.c_str(), MNT_DETACH);
}

namespace {

// A name too long to take ".trashinfo" moves under the shortened entry the user reserved; the
// .trashinfo beside it names the whole path. Answers that path.
std::string moveALongNameAsRoot(const TempDir& dir) {
    const platform::Trash trash((dir.path() / "Trash").string(), ::getuid());
    const std::string name = std::string(246, 'n') + ".txt";
    const std::string source = dir.write("items/" + name, "item").string();
    const auto reservation = trash.reserve(source);
    EXPECT_TRUE(reservation) << reservation.message;
    if (!reservation) return {};
    EXPECT_EQ(reservation.value->name, std::string(241, 'n') + ".txt");
    const TrashMove move{source, reservation.value->trashFolder, reservation.value->name, *identityAt(source)};
    const std::string output =
        removaltest::runBashText(MoveToTrashUsingShellBashScript(::getuid(), {move}, openPolicy()).buildScript());
    EXPECT_EQ(testsupport::readFile(reservation.value->filesPath()), "item") << output;
    EXPECT_FALSE(fs::exists(source));
    const std::string original = fs::canonical(dir.path()).string() + "/items/" + name;
    const std::string info = testsupport::readFile(reservation.value->infoPath());
    EXPECT_EQ(info.substr(0, info.find("\nDeletionDate=")), "[Trash Info]\nPath=" + platform::Trash::encodePath(original));
    return original;
}

}  // namespace

TEST(RemovalScripts, AMoveOfALongNameLandsUnderItsShortenedEntry) {
    TempDir dir;
    moveALongNameAsRoot(dir);
}

TEST(RemovalScripts, AMoveOfALongNameIsRestoredUnderItsOwnNameByGio) {
    TempDir dir;
    if (const auto why = platform::giotest::whyGioCannotListTheTrash(dir.str()); !why.empty()) GTEST_SKIP() << why;
    const std::string original = moveALongNameAsRoot(dir);
    const auto gio = platform::giotest::restoreWithGio(dir.str(), original);
    EXPECT_TRUE(gio.listed) << gio.output;
    EXPECT_TRUE(gio.restored) << gio.output;
    EXPECT_EQ(testsupport::readFile(original), "item");
}

// The copy's target is, or became during the prompt, a link to a folder: nothing goes into it.
TEST(RemovalScripts, ACopyNeverGoesIntoALinkedFolder) {
    TempDir dir;
    const std::string from = dir.write("from", "item").string();
    fs::create_directory(dir.path() / "protected");
    fs::create_directory_symlink(dir.path() / "protected", dir.path() / "to");
    removaltest::runBashText(MoveFileUsingShellBashScript(from, (dir.path() / "to").string(), openPolicy()).buildScript());
    EXPECT_TRUE(fs::is_empty(dir.path() / "protected"));
    EXPECT_TRUE(fs::is_symlink(dir.path() / "to"));
}

TEST(RemovalScripts, TrashFoldersAreMadeForTheUser) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to make folders for another user";
    constexpr uid_t user = 4242;
    const auto ownerAndMode = [](const fs::path& path) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0) return std::string("none");
        return std::to_string(st.st_uid) + ":" + std::to_string(st.st_gid) + " " +
               (S_ISLNK(st.st_mode) ? "link" : std::to_string(st.st_mode & 07777));
    };
    const std::string made = std::to_string(user) + ":" + std::to_string(user) + " " + std::to_string(0700);

    TempDir plain;
    TempDir shared;
    fs::create_directory(shared.path() / ".Trash");
    fs::permissions(shared.path() / ".Trash", fs::perms(01777));
    TempDir linked;
    fs::create_directory_symlink("/etc", linked.path() / ".Trash-4242");
    TempDir foreign;
    fs::create_directory(foreign.path() / ".Trash-4242");
    fs::permissions(foreign.path() / ".Trash-4242", fs::perms(0755));
    TempDir sharedOpen;  // the user's folder in it is open to others: not theirs alone
    fs::create_directory(sharedOpen.path() / ".Trash");
    fs::permissions(sharedOpen.path() / ".Trash", fs::perms(01777));
    fs::create_directory(sharedOpen.path() / ".Trash/4242");
    fs::permissions(sharedOpen.path() / ".Trash/4242", fs::perms(0755));
    ASSERT_EQ(::chown((sharedOpen.path() / ".Trash/4242").c_str(), user, user), 0);
    TempDir sharedLink;  // a link named .Trash is no shared Trash
    fs::create_directory(sharedLink.path() / "real");
    fs::permissions(sharedLink.path() / "real", fs::perms(01777));
    fs::create_directory_symlink(sharedLink.path() / "real", sharedLink.path() / ".Trash");

    const std::string output = removaltest::runBashText(
        MakeTrashFoldersBashScript(user, user,
                                   {plain.str(), shared.str(), linked.str(), foreign.str(), sharedOpen.str(), sharedLink.str()})
            .buildScript());
    EXPECT_EQ(ownerAndMode(plain.path() / ".Trash-4242"), made) << output;
    EXPECT_EQ(ownerAndMode(shared.path() / ".Trash/4242"), made);
    EXPECT_EQ(ownerAndMode(shared.path() / ".Trash-4242"), "none");
    EXPECT_EQ(ownerAndMode(linked.path() / ".Trash-4242"), "0:0 link");
    EXPECT_EQ(ownerAndMode(foreign.path() / ".Trash-4242"), "0:0 " + std::to_string(0755));
    EXPECT_EQ(ownerAndMode(sharedOpen.path() / ".Trash/4242"), "4242:4242 " + std::to_string(0755));
    EXPECT_EQ(ownerAndMode(sharedOpen.path() / ".Trash-4242"), made);
    EXPECT_EQ(ownerAndMode(sharedLink.path() / "real/4242"), "none");
    EXPECT_EQ(ownerAndMode(sharedLink.path() / ".Trash-4242"), made);
}

namespace {

// What a folder holds and who owns it, to show it untouched.
std::string folderState(const fs::path& folder) {
    struct stat st {};
    if (::lstat(folder.c_str(), &st) != 0) return "none";
    std::string state = std::to_string(st.st_uid) + ":" + std::to_string(st.st_gid) + " " +
                        std::to_string(st.st_mode & 07777);
    for (const std::string& entry : treeOf(folder)) state += " " + entry;
    return state;
}

// The shared Trash of a mount top: a sticky folder anyone may write, as an administrator makes it.
void makeSharedTrash(const fs::path& folder) {
    fs::create_directory(folder);
    fs::permissions(folder, fs::perms(01777));
}

}  // namespace

// Another user swaps the shared .Trash, or the user's folder in it, while the script works there:
// for a link to a folder of their choosing, or for that folder itself. Each swap runs from inside
// the script, at the step named, through a wrapper of the script's own function; the other
// user's folder stays as it was, and the user still gets a Trash folder of their own.
TEST(RemovalScripts, TrashFoldersStayWhereTheyWereCheckedWhenTheSharedTrashIsSwapped) {
    const bool root = ::geteuid() == 0;
    const uid_t user = root ? 4242 : ::geteuid();
    const gid_t group = root ? 4242 : ::getegid();
    const std::string uid = std::to_string(user);
    enum class Swap { trashForLink, trashForFolder, usersFolderForLink, usersFolderForPrepared };
    struct Case {
        const char* name;
        const char* wrapped;  // the script's function that does the swap before it runs
        const char* when;     // a test of the wrapped function's arguments
        Swap swap;
    };
    const Case cases[] = {
        {"a link, once .Trash is open", "pinned", "[[ $1 == 4 ]]", Swap::trashForLink},
        {"another folder, once .Trash is open", "pinned", "[[ $1 == 4 ]]", Swap::trashForFolder},
        {"a link, after the checks of .Trash", "ownfolder", "[[ $3 != .Trash-* ]]", Swap::trashForLink},
        {"another folder, after the checks of .Trash", "ownfolder", "[[ $3 != .Trash-* ]]", Swap::trashForFolder},
        {"the user's new folder for a link, once it is open", "pinned", "[[ $1 == 5 && $2 == */.Trash/* ]]",
         Swap::usersFolderForLink},
        // The other user owns .Trash, so may rename what root made in it.
        {"the user's new folder for one made ready, before it is opened", "pinned",
         "[[ $1 == 4 ]]", Swap::usersFolderForPrepared},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir top;
        makeSharedTrash(top.path() / ".Trash");
        // The other user's folder: sticky and open to all, so that every check but the path
        // passes; or, made ready inside .Trash, with a folder for the user's files that its
        // maker can read.
        const bool prepared = c.swap == Swap::usersFolderForPrepared;
        const fs::path other = prepared ? top.path() / ".Trash/prepared" : top.path() / "other";
        makeSharedTrash(other);
        if (prepared) {
            makeSharedTrash(other / "files");
            if (root) {
                ASSERT_EQ(::chown(other.c_str(), 4343, 4343), 0);
            }
        }
        const std::string otherBefore = folderState(other);
        const std::string mark = singleQuoteForShell((top.path() / "swapped").string());
        const std::string trash = singleQuoteForShell((top.path() / ".Trash").string());
        const std::string usersFolder = singleQuoteForShell((top.path() / ".Trash" / uid).string());
        const std::string target = singleQuoteForShell(other.string());
        const std::string moveAside = "mv -T -- " + trash + " " + trash + ".orig && ";
        std::string swap;
        switch (c.swap) {
            case Swap::trashForLink: swap = moveAside + "ln -s -- " + target + " " + trash; break;
            case Swap::trashForFolder: swap = moveAside + "mv -T -- " + target + " " + trash; break;
            case Swap::usersFolderForLink:
                swap = "mv -T -- " + usersFolder + " " + usersFolder + ".orig && ln -s -- " + target + " " + usersFolder;
                break;
            case Swap::usersFolderForPrepared:
                // Once root's mkdir has made the user's folder, the prepared one takes its name.
                swap = "mkdir () { command mkdir \"$@\" || return; [[ $4 == " + uid + " ]] || return 0; mv -T -- " +
                       usersFolder + " " + usersFolder + ".orig && mv -T -- " + target + " " + usersFolder + "; }";
                break;
        }
        const std::string wrapper = std::string("eval \"real_") + c.wrapped + "() $(declare -f " + c.wrapped +
                                    " | tail -n +2)\"\n" + c.wrapped + " () {\n    if " + c.when + " && [[ ! -e " +
                                    mark + " ]]; then\n        : > " + mark + "; " + swap + "\n    fi\n    real_" +
                                    c.wrapped + " \"$@\"\n}\n";
        const std::string output = removaltest::runBashText(MakeTrashFoldersBashScript::contents() + wrapper +
                                                            "maketrashfolder " + uid + " " + std::to_string(group) +
                                                            " " + singleQuoteForShell(top.str()) + "\n");
        ASSERT_TRUE(fs::exists(top.path() / "swapped")) << "the swap ran: " << output;
        // Where the other folder now stands: nothing made in it, its owner and mode as before.
        const fs::path swappedIn = c.swap == Swap::trashForFolder ? top.path() / ".Trash"
                                   : prepared                     ? top.path() / ".Trash" / uid
                                                                  : other;
        EXPECT_EQ(folderState(swappedIn), otherBefore) << output;
        // The user is given a folder of their own all the same, beside .Trash.
        EXPECT_EQ(folderState(top.path() / (".Trash-" + uid)), uid + ":" + std::to_string(group) + " " + std::to_string(0700))
            << output;
    }
}

// The same swap from outside, as another user would run it: .Trash exchanged for a link to their
// folder and back again, as fast as it goes, while the script makes the Trash folders over and
// over. Whichever of the two the script meets, the linked folder never gains an entry.
TEST(RemovalScripts, TrashFoldersNeverLandInALinkFlippedInForTheSharedTrash) {
    const uid_t user = ::geteuid() == 0 ? 4242 : ::geteuid();
    const gid_t group = ::geteuid() == 0 ? 4242 : ::getegid();
    TempDir top;
    const fs::path trash = top.path() / ".Trash";
    makeSharedTrash(trash);
    const fs::path other = top.path() / "other";
    makeSharedTrash(other);
    const std::string otherBefore = folderState(other);
    const fs::path link = top.path() / "link";
    fs::create_directory_symlink(other, link);

    std::atomic<bool> stop{false};
    std::atomic<long> flips{0};
    std::thread flipper([&] {
        while (!stop) {
            if (::renameat2(AT_FDCWD, trash.c_str(), AT_FDCWD, link.c_str(), RENAME_EXCHANGE) == 0) ++flips;
        }
    });
    std::string text = MakeTrashFoldersBashScript::contents();
    for (int run = 0; run < 300; ++run) {
        text += "maketrashfolder " + std::to_string(user) + " " + std::to_string(group) + " " +
                singleQuoteForShell(top.str()) + "\n";
    }
    const std::string output = removaltest::runBashText(text);
    stop = true;
    flipper.join();
    EXPECT_GT(flips.load(), 0);
    // Put back the way it was, whichever name the folder has now.
    if (fs::is_symlink(trash)) ::renameat2(AT_FDCWD, trash.c_str(), AT_FDCWD, link.c_str(), RENAME_EXCHANGE);
    EXPECT_EQ(folderState(other), otherBefore) << output;
}
