/*
 * Runs reachItem on real files in temporary folders: a test records an item's identity, changes
 * the disk or the path, and compares the refusal that comes back with the expected one. The first
 * test takes a table of changes through both ways of opening folders, the second covers links and
 * malformed paths, and the last two put a mount beside or over the item. The mount tests skip
 * themselves where mounting is not permitted.
 */
#include "platform/item_reach.h"

#include "testsupport/temp_home.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <sys/mount.h>
#include <sys/stat.h>

namespace fs = std::filesystem;
using platform::ItemIdentity;
using platform::ReachRefusal;
using platform::reachItem;

namespace {

// Uses lstat so that a link yields its own inode and not its target's. The mount id stays 0, so
// matches() compares only device and inode for an identity made here.
ItemIdentity lstatIdentity(const fs::path& path) {
    struct stat st {};
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
    return ItemIdentity{st.st_dev, st.st_ino, 0};
}

}  // namespace

// What the scan saw is items/sub/f; each case changes the disk before the action looks. Run
// with openat2 and folder by folder, as where openat2 is missing.
TEST(ItemReach, RefusesWhatIsNotTheRecordedItemThroughTheRecordedPath) {
    for (const bool stepwise : {false, true}) {
        SCOPED_TRACE(stepwise ? "folder by folder" : "openat2");
        platform::setOpenat2DisabledForTesting(stepwise);
        struct Case {
            const char* name;
            std::function<void(const fs::path& root)> change;
            ReachRefusal refusal;
        };
        const std::vector<Case> cases = {
            {"unchanged", [](const fs::path&) {}, ReachRefusal::none},
            {"a folder of the path swapped for a link to where the file now is",
             [](const fs::path& root) {
                 // A rename keeps the inode, so items/sub/f still leads to the recorded file
                 // through the new link. The identity would match; only the link on the path gives
                 // a reason to refuse.
                 fs::rename(root / "items/sub", root / "moved");
                 fs::create_directory_symlink(root / "moved", root / "items/sub");
             },
             ReachRefusal::linkOnPath},
            {"a higher folder swapped for a link",
             [](const fs::path& root) {
                 // Here the item's own folder is a real one and the link sits a level higher, so
                 // looking at the last folder alone would not find it.
                 fs::rename(root / "items", root / "moved");
                 fs::create_directory_symlink(root / "moved", root / "items");
             },
             ReachRefusal::linkOnPath},
            {"replaced by another file of the same name (saved anew)",
             [](const fs::path& root) {
                 fs::rename(root / "items/sub/f", root / "old");  // kept, so that its inode is not reused
                 std::ofstream(root / "items/sub/f") << "new";
             },
             ReachRefusal::replaced},
            {"gone", [](const fs::path& root) { fs::remove(root / "items/sub/f"); }, ReachRefusal::gone},
            {"its folder gone", [](const fs::path& root) { fs::remove_all(root / "items/sub"); }, ReachRefusal::gone},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            // Each case gets a fresh tree, because the changes move or delete what the next case
            // needs.
            testsupport::TempDir dir("ordwell-reach");
            const fs::path item = dir.write("items/sub/f", "item");
            // Must be taken before the change, as it stands for what the scan saw.
            const ItemIdentity recorded = lstatIdentity(item);
            c.change(dir.path());
            const platform::Reach reach = reachItem(item.string(), recorded);
            EXPECT_EQ(reach.refusal, c.refusal);
            // The conversion to bool looks at the item, not at the refusal, so this checks that
            // the two agree.
            EXPECT_EQ(static_cast<bool>(reach), c.refusal == ReachRefusal::none);
            if (reach) {
                EXPECT_EQ(reach.item->name, "f");
                EXPECT_TRUE(reach.item->state.identity.matches(recorded));
                // The recorded mount id is 0 and would match anything, so the reached one is
                // checked separately for having been filled in.
                EXPECT_NE(reach.item->state.identity.mountId, 0u);
            } else {
                EXPECT_NE(reach.error, 0);
                EXPECT_FALSE(platform::reachRefusalText(reach.refusal, reach.error, item.string()).empty());
            }
        }
    }
    // The setting outlives the test, and later ones in the process would go on opening folder by
    // folder.
    platform::setOpenat2DisabledForTesting(false);
}

TEST(ItemReach, ALinkIsReachedAsItselfAndBadPathsAreRefused) {
    testsupport::TempDir dir("ordwell-reach");
    // The target is a folder, so a followed link would show a folder's mode below.
    fs::create_symlink("/etc", dir.path() / "link");
    const platform::Reach link = reachItem((dir.path() / "link").string(), lstatIdentity(dir.path() / "link"));
    ASSERT_TRUE(link);
    EXPECT_TRUE(S_ISLNK(link.item->state.mode));

    // Past a NUL the system reads nothing: dir/link and dir/sub/f exist, and would be reached.
    fs::create_directory(dir.path() / "sub");
    std::ofstream(dir.path() / "sub/f") << "x";
    // Built by count, since a string made from a literal "\0" would end at the NUL and be empty.
    const std::string nul(1, '\0');
    for (const std::string& path : std::vector<std::string>{"", "/", "relative/f", dir.str() + "/./link", dir.str() + "/../x",
                                                            dir.str() + "/", dir.str() + "/link" + nul + "x",
                                                            dir.str() + "/sub" + nul + "x/f"}) {
        SCOPED_TRACE(testing::PrintToString(path));
        // With no recorded identity nothing is compared, so the path's form alone has to bring the
        // refusal.
        EXPECT_EQ(reachItem(path, std::nullopt).refusal, ReachRefusal::invalidPath);
    }
    // Cleared so that the ELOOP seen below comes from this call.
    errno = 0;
    EXPECT_FALSE(platform::openFolderNoFollow((dir.path() / "link").string()));
    EXPECT_EQ(errno, ELOOP);
    // "/" is no item, having no name in a folder, but it can be opened as a folder.
    EXPECT_TRUE(platform::openFolderNoFollow("/"));
}

// Two bind mounts of one file system share the device: only the mount id tells them apart.
TEST(ItemReach, TheSameFileThroughAnotherBindMountIsRefused) {
    testsupport::TempDir dir("ordwell-reach");
    const fs::path item = dir.write("items/f", "item");
    fs::create_directory(dir.path() / "bound");
    if (::mount((dir.path() / "items").c_str(), (dir.path() / "bound").c_str(), nullptr, MS_BIND, nullptr) != 0)
        GTEST_SKIP() << "mount --bind is not allowed here: " << std::strerror(errno);
    // stateOf and not lstatIdentity, because the mount id is needed: with 0 recorded, the file
    // would match through either mount.
    const auto recorded = platform::stateOf(item.string());
    const auto bound = platform::stateOf((dir.path() / "bound/f").string());
    ASSERT_TRUE(recorded && bound);
    EXPECT_EQ(bound->identity.device, recorded->identity.device);
    EXPECT_EQ(bound->identity.inode, recorded->identity.inode);

    const platform::Reach reach = reachItem((dir.path() / "bound/f").string(), recorded->identity);
    EXPECT_EQ(reach.refusal, ReachRefusal::mountChanged);
    EXPECT_TRUE(reachItem(item.string(), recorded->identity));
    ::umount2((dir.path() / "bound").c_str(), MNT_DETACH);
}

// A disk mounted over the item's folder after the scan, holding a file of the same name.
TEST(ItemReach, AMountThatAppearedOnThePathIsRefused) {
    testsupport::TempDir dir("ordwell-reach");
    const fs::path item = dir.write("items/f", "item");
    const auto recorded = platform::stateOf(item.string());
    ASSERT_TRUE(recorded);
    if (::mount("tmpfs", (dir.path() / "items").c_str(), "tmpfs", 0, "size=1m") != 0)
        GTEST_SKIP() << "mounting is not allowed here: " << std::strerror(errno);
    // The path now leads into the tmpfs, so this makes a second file and leaves the recorded one
    // hidden beneath.
    std::ofstream(item) << "other";
    const platform::Reach reach = reachItem(item.string(), recorded->identity);
    // The new file is on another device as well, yet the answer expected is mountChanged and not
    // replaced.
    EXPECT_EQ(reach.refusal, ReachRefusal::mountChanged);
    ::umount2((dir.path() / "items").c_str(), MNT_DETACH);
    EXPECT_TRUE(reachItem(item.string(), recorded->identity)) << "the item is back once the mount is gone";
}
