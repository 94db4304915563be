/*
 * Checks the classification of items first against a table of described machines, then against
 * real files, flags and links. The table starts each case from a plain writable file in a writable
 * folder, lets the case alter the fake source, and compares the exact set of reasons, the chosen
 * group and the advice on administrator rights. The source has to be complete before the item is
 * built, because the constructor reads it once. The tests on real modes and flags skip themselves
 * where the machine does not let them set up what they need.
 */
#include "removal/removers/finder_remover_item.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

#include "removal/removers/removers_test_support.h"
#include "testsupport/temp_home.h"

namespace fs = std::filesystem;
using removerstest::FakeAttributesSource;
using E = RemoveErrorType;

namespace {

// An unlocked folder that grants everything; a case takes away just the right it is about.
RemovalPathAttributes folder(uid_t owner = 1000) {
    RemovalPathAttributes attributes;
    attributes.isDirectory = true;
    attributes.owner = owner;
    attributes.writable = true;
    attributes.searchable = true;
    return attributes;
}

// searchable stays false, which does no harm: the analysis reads the search right of the parent
// and not of the item.
RemovalPathAttributes file(uid_t owner = 1000) {
    RemovalPathAttributes attributes;
    attributes.owner = owner;
    attributes.writable = true;
    return attributes;
}

// One row of the table. `describe` edits the base machine, `errors` must match exactly so that an
// extra reason fails too, and `worthTrying` is the answer when uncertain kinds count as no.
struct Case {
    const char* name;
    std::function<void(FakeAttributesSource&)> describe;
    std::set<RemoveErrorType> errors;
    GroupType group;
    bool worthTrying;
};

}  // namespace

// The item is /v/d/f in the folder /v/d, as the running user 1000, unless a case says otherwise.
TEST(FinderRemoverItem, ClassifiesWhatWasLeft) {
    const std::vector<Case> cases = {
        {"nothing in the way", [](FakeAttributesSource&) {}, {}, GroupType::Unknown, false},
        {"read-only NTFS volume",
         [](FakeAttributesSource& s) { s.volumes["/v/d/f"] = {true, "ntfs3"}; },
         {E::ReadOnlyDisk, E::ReadOnlyNTFSDisk}, GroupType::ReadOnlyNTFSDisk, false},
        {"read-only NTFS in capitals wins over a lock",
         [](FakeAttributesSource& s) {
             // Covers the lower-casing and the ranking together: the lock is recorded along with
             // the missing right, yet the disk decides the group.
             s.volumes["/v/d/f"] = {true, "NTFS"};
             s.paths["/v/d/f"].immutable = true;
         },
         {E::ReadOnlyDisk, E::ReadOnlyNTFSDisk, E::FileLocked, E::HaventRightToDelete}, GroupType::ReadOnlyNTFSDisk,
         false},
        {"read-only volume of another kind",
         [](FakeAttributesSource& s) { s.volumes["/v/d/f"] = {true, "ext4"}; },
         {E::ReadOnlyDisk}, GroupType::ReadOnlyDisk, false},
        {"a writable NTFS volume is nothing",
         [](FakeAttributesSource& s) { s.volumes["/v/d/f"] = {false, "ntfs3"}; }, {}, GroupType::Unknown, false},
        {"network volume",
         [](FakeAttributesSource& s) { s.volumes["/v/d/f"] = {false, "nfs4"}; },
         {E::RemoteDisk}, GroupType::NetworkDisk, false},
        {"locked file in a folder that is not writable",
         [](FakeAttributesSource& s) {
             // Three reasons hold at once. Locks are looked at before missing write access, so the
             // group is LockedFiles and not ReadOnlyAccess.
             s.paths["/v/d/f"].immutable = true;
             s.paths["/v/d"].writable = false;
         },
         {E::FileLocked, E::ParentFolderHasReadOnlyAccess, E::HaventRightToDelete}, GroupType::LockedFiles, true},
        {"append-only parent",
         [](FakeAttributesSource& s) { s.paths["/v/d"].appendOnly = true; },
         {E::ParentFolderLocked, E::HaventRightToDelete}, GroupType::LockedFiles, true},
        {"no Trash off the home's file system",
         [](FakeAttributesSource& s) {
             // Both entries are needed; the two cases after this one set one each and expect no
             // reason.
             s.offHomeFileSystem.insert("/v/d/f");
             s.withoutTrash.insert("/v/d/f");
         },
         {E::DiskHasntTrash}, GroupType::ReadOnlyAccess, true},
        {"a Trash off the home's file system is nothing",
         [](FakeAttributesSource& s) { s.offHomeFileSystem.insert("/v/d/f"); }, {}, GroupType::Unknown, false},
        {"the home's file system is never asked for a Trash",
         [](FakeAttributesSource& s) { s.withoutTrash.insert("/v/d/f"); }, {}, GroupType::Unknown, false},
        {"folder that is not writable",
         [](FakeAttributesSource& s) {
             // The item's own write right matters only for a folder, so the base file is replaced.
             // The parent stays writable, and thus HaventRightToDelete is not recorded.
             s.paths["/v/d/f"] = folder();
             s.paths["/v/d/f"].writable = false;
         },
         {E::FolderHasReadOnlyAccess}, GroupType::ReadOnlyAccess, true},
        {"parent that cannot be searched",
         [](FakeAttributesSource& s) { s.paths["/v/d"].searchable = false; },
         {E::HaventRightToDelete}, GroupType::HaventRightToDelete, true},
        {"another owner's sticky folder",
         [](FakeAttributesSource& s) {
             // User 1000 owns neither the folder nor the item and is not root, so each way past
             // the sticky rule is closed.
             s.paths["/v/d"] = folder(0);
             s.paths["/v/d"].sticky = true;
             s.paths["/v/d/f"].owner = 0;
         },
         {E::HaventRightToDelete}, GroupType::HaventRightToDelete, true},
        {"a sticky folder, own item",
         [](FakeAttributesSource& s) {
             // The item keeps owner 1000 from the base machine, and that alone satisfies the
             // sticky rule.
             s.paths["/v/d"] = folder(0);
             s.paths["/v/d"].sticky = true;
         },
         {}, GroupType::Unknown, false},
        {"a sticky folder, as root",
         [](FakeAttributesSource& s) {
             // Owners 5 and 6 both differ from user 0, so only the exception for root can let this
             // case pass.
             s.paths["/v/d"] = folder(5);
             s.paths["/v/d"].sticky = true;
             s.paths["/v/d/f"].owner = 6;
             s.user = 0;
         },
         {}, GroupType::Unknown, false},
        {"dangling link in a folder that is not writable",
         [](FakeAttributesSource& s) {
             // isDirectory stays false, as it does for a link without a target, so the link is
             // judged like a file by its parent's rights.
             s.paths["/v/d/f"].isSymbolicLink = true;
             s.paths["/v/d"].writable = false;
         },
         {E::ParentFolderHasReadOnlyAccess, E::HaventRightToDelete}, GroupType::ReadOnlyAccess, true},
        {"link to a folder that is not writable counts as a folder",
         [](FakeAttributesSource& s) {
             // isDirectory is true here although the item is a link, which is how a link to an
             // existing folder is described.
             s.paths["/v/d/f"] = folder();
             s.paths["/v/d/f"].isSymbolicLink = true;
             s.paths["/v/d/f"].writable = false;
         },
         {E::FolderHasReadOnlyAccess}, GroupType::ReadOnlyAccess, true},
        {"nothing at the path", [](FakeAttributesSource& s) { s.paths.erase("/v/d/f"); }, {}, GroupType::Unknown, false},
        {"no parent to read",
         [](FakeAttributesSource& s) { s.paths.erase("/v/d"); },
         {E::HaventRightToDelete}, GroupType::HaventRightToDelete, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new source for each case keeps one row's changes out of the next.
        auto source = std::make_shared<FakeAttributesSource>();
        source->paths["/v/d"] = folder();
        source->paths["/v/d/f"] = file();
        c.describe(*source);
        const FinderRemoverItem item(std::string("/v/d/f"), source);
        EXPECT_EQ(item.errorTypes(), c.errors);
        EXPECT_EQ(item.removeGroupType(), c.group);
        EXPECT_EQ(item.isCanBeRemovedPermanently(false), c.worthTrying);
    }
}

TEST(FinderRemoverItem, WithoutAPathNothingIsExamined) {
    auto source = std::make_shared<FakeAttributesSource>();
    const FinderRemoverItem item(std::nullopt, source);
    EXPECT_TRUE(item.errorTypes().empty());
    EXPECT_EQ(item.removeGroupType(), GroupType::Unknown);
    EXPECT_FALSE(item.isCanBeRemovedPermanently(false));
    // Unknown is a kind that cannot tell, so the argument comes straight back.
    EXPECT_TRUE(item.isCanBeRemovedPermanently(true));
    EXPECT_TRUE(item.containsAll({}));
    EXPECT_FALSE(item.containsAll({E::FileLocked}));
}

TEST(FinderRemoverItem, UncertainKindsFollowTheArgumentAndASetKindIsKept) {
    auto source = std::make_shared<FakeAttributesSource>();
    source->paths["/v/d"] = folder();
    source->paths["/v/d/f"] = file();
    // A network volume is the other uncertain kind that the analysis can produce by itself; the
    // two answers below differ only through the argument.
    source->volumes["/v/d/f"] = {false, "cifs"};
    FinderRemoverItem item(std::string("/v/d/f"), source);
    EXPECT_FALSE(item.isCanBeRemovedPermanently(false));
    EXPECT_TRUE(item.isCanBeRemovedPermanently(true));
    // The analysis never yields NotRemoved, so it can only be set from outside. It answers false
    // even where the uncertain kinds would answer true.
    item.setRemoveGroupType(GroupType::NotRemoved);
    EXPECT_FALSE(item.isCanBeRemovedPermanently(true));
}

// The machine's own answers, for a user who is not root.
TEST(FinderRemoverItem, RealRightsOfAnotherUser) {
    // Root passes the mode checks that are under test, so the questions must be asked by a child
    // running as someone else.
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to run a child as another user";
    testsupport::TempDir dir;
    // The other user has to pass through this folder to reach the two below.
    fs::permissions(dir.path(), fs::perms(0755));
    const fs::path closed = dir.path() / "closed";
    fs::create_directory(closed);
    dir.write("closed/f", "x");
    // Searchable but not writable: the parent's read-only access is recorded and outranks the
    // missing right to delete.
    fs::permissions(closed, fs::perms(0555));
    const fs::path sticky = dir.path() / "sticky";
    fs::create_directory(sticky);
    dir.write("sticky/f", "x");
    // Everyone may write here, but the folder and the file belong to root, so the sticky bit is
    // the only thing that stops the other user.
    fs::permissions(sticky, fs::perms(01777));

    const std::string answer = removerstest::asOtherUser([&] {
        // The items are built inside the callable because the constructor reads the rights of
        // whoever runs it. The groups travel back as text, "0 6" when both are as expected.
        const FinderRemoverItem inClosed((closed / "f").string());
        const FinderRemoverItem inSticky((sticky / "f").string());
        return std::to_string(static_cast<int>(inClosed.removeGroupType())) + " " +
               std::to_string(static_cast<int>(inSticky.removeGroupType()));
    });
    EXPECT_EQ(answer, std::to_string(static_cast<int>(GroupType::ReadOnlyAccess)) + " " +
                          std::to_string(static_cast<int>(GroupType::HaventRightToDelete)));
    fs::permissions(closed, fs::perms(0755));
}

TEST(FinderRemoverItem, RealLockFlags) {
    testsupport::TempDir dir;
    const std::string locked = dir.write("locked", "x").string();
    fs::create_directory(dir.path() / "folder");
    const std::string inside = dir.write("folder/f", "x").string();
    const std::string plain = dir.write("plain", "x").string();

    // Declared after `dir`, so these are destroyed before it: while the flags stand, even root can
    // delete neither the immutable file nor anything in the append-only folder.
    removerstest::ScopedFlags fileFlag(locked, FS_IMMUTABLE_FL);
    removerstest::ScopedFlags folderFlag((dir.path() / "folder").string(), FS_APPEND_FL);
    if (!fileFlag.ok() || !folderFlag.ok())
        GTEST_SKIP() << "the file system of " << dir.str() << " refuses chattr +i / +a here (not root, or no support)";

    const FinderRemoverItem lockedItem(locked);
    // A lock on the item also takes away the right to delete, so the two reasons come together.
    EXPECT_TRUE(lockedItem.containsAll({E::FileLocked, E::HaventRightToDelete}));
    EXPECT_EQ(lockedItem.removeGroupType(), GroupType::LockedFiles);
    const FinderRemoverItem insideItem(inside);
    // The file inside carries no flag of its own; the reason comes wholly from its folder.
    EXPECT_TRUE(insideItem.containsAll({E::ParentFolderLocked, E::HaventRightToDelete}));
    EXPECT_EQ(insideItem.removeGroupType(), GroupType::LockedFiles);
    // The control: a neighbour of the locked file, in the same unlocked folder, is not affected.
    const FinderRemoverItem plainItem(plain);
    EXPECT_EQ(plainItem.removeGroupType(), GroupType::Unknown);
}

TEST(FinderRemoverItem, RealDanglingLinkIsAnExistingFile) {
    testsupport::TempDir dir;
    const fs::path link = dir.path() / "dangling";
    // The target is never created, so a check that followed the link would find nothing.
    fs::create_symlink(dir.path() / "gone", link);
    auto source = std::make_shared<removerstest::ReadOnlyFoldersSource>();
    source->readOnly.insert(dir.str());
    const FinderRemoverItem item(link.string(), source);
    // The parent's reasons appear only because the link itself was seen. Had it counted as absent,
    // the set would be empty and the group Unknown.
    EXPECT_EQ(item.errorTypes(), (std::set<RemoveErrorType>{E::ParentFolderHasReadOnlyAccess, E::HaventRightToDelete}));
    EXPECT_EQ(item.removeGroupType(), GroupType::ReadOnlyAccess);
}
