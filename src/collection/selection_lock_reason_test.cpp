/*
 * Checks which paths count as system paths, which lock reason an item gets, and how each reason is
 * worded. MachineTest builds a fake machine with mounts and home folders in temporary directories
 * and gathers them in SystemPathsSources, from which the tests build their own checkers.
 * LockReasonTest adds fresh defaults and puts tree items on those paths, so the order of the rules
 * can be tested with and without hidden items allowed.
 */
#include "collection/selection_lock_reason.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <future>

#include "collection/collection_test_support.h"
#include "platform/fake_machine_test_support.h"
#include "platform/system_version.h"
#include "scan/tree/special_system_item.h"
#ifdef ORDWELL_HAVE_HANG_FUSE
#include "testsupport/hang_fuse/hang_fuse.h"
#endif

namespace {

using collectiontest::FreshDefaults;
using platformtest::FakeMachine;
using Reason = SelectionLockReason;
namespace fs = std::filesystem;

// A machine with "/" and a data volume, two users below a homes folder and a current user
// whose desktop moved its videos folder.
class MachineTest : public ::testing::Test {
protected:
    MachineTest() {
        machine.mount("/", "8:2", "ext4", "/dev/sda2", std::nullopt);
        machine.mount(dataVolume, "8:17", "ext4", "/dev/sdb1", std::nullopt);
        fs::create_directories(homes.path() / "alice/Documents");
        fs::create_directories(homes.path() / "alice/Videos");
        fs::create_directories(homes.path() / "alice/.local/share/Trash");
        fs::create_directories(homes.path() / "bob");
        // A file under a name that would be a system path if it were a folder: bob/Music must stay
        // uncovered.
        homes.write("bob/Music", "a file, not a folder");
        // A plain file among the homes, so that a path built below it can be asked for too.
        homes.write("notes.txt", "not a home");
        fs::create_directories(me.path() / "Vids");
        sources.volumes = machine.sources();
        sources.homesFolder = homes.str();
        sources.currentHome = me.str();
        // One folder that exists, one that doesn't, and the home itself. Only the first may become
        // a system path.
        sources.currentUserFolders = {(me.path() / "Vids").string(), (me.path() / "Missing").string(), me.str()};
    }

    std::string home(const std::string& relative) const { return (homes.path() / relative).string(); }

    FakeMachine machine;
    // Initialized from machine, so it has to be declared after it; the constructor then mounts
    // this folder as the data volume.
    std::string dataVolume = machine.folder("Data");
    testsupport::TempDir homes{"ordwell-homes"};
    testsupport::TempDir me{"ordwell-me"};
    SystemPathsSources sources;
};

// Paths are compared as exact strings: "/System" is covered, but "/System/", "/System/Library" and
// "//bin" are not. The root names count again below each mounted volume, while the volume's own
// root stays free. In the homes a place counts only when it is an existing folder, which is why
// alice/Documents is covered and bob/Documents, never created, is not.
TEST_F(MachineTest, SystemPathsAreTheRootsNamesAndTheUsersExistingFolders) {
    const SystemFilesChecker checker(sources);
    struct Case {
        std::string path;
        bool system;
    };
    const std::vector<Case> cases = {
        {"/System", true},
        {"/System/", false},
        {"/System/Library", false},
        {"/bin", true},
        {"/usr", true},
        {"/etc", true},
        {"/lib64", true},
        {"/var", true},
        {"/home", true},
        {"/Users", true},
        {"/.VolumeIcon.icns", true},
        {"//bin", false},
        {"/", false},
        {dataVolume, false},
        {dataVolume + "/bin", true},
        {dataVolume + "/Applications", true},
        {dataVolume + "/.Trashes", true},
        {dataVolume + "/Documents", false},
        {home("alice"), false},
        {home("alice/Documents"), true},
        {home("alice/Videos"), true},
        {home("alice/.local/share/Trash"), true},
        {home("alice/.local/share"), true},  // the Library's place
        {home("alice/Desktop"), false},
        {home("bob/Documents"), false},
        {home("bob/Music"), false},
        {home("notes.txt/Documents"), false},
        {(me.path() / "Vids").string(), true},
        {(me.path() / "Missing").string(), false},
        {me.str(), false},
    };
    for (const Case& c : cases) EXPECT_EQ(checker.contains(c.path), c.system) << c.path;
}

// The set of paths is fixed when a checker is built. The first checker keeps answering from the
// mounts it saw, and only one built after the mount knows the new volume.
TEST_F(MachineTest, AVolumeMountedLaterIsNotCovered) {
    const SystemFilesChecker checker(sources);
    const std::string late = machine.folder("Late");
    machine.mount(late, "8:18", "ext4", "/dev/sdb2", std::nullopt);
    EXPECT_FALSE(checker.contains(late + "/bin"));
    EXPECT_TRUE(SystemFilesChecker(sources).contains(late + "/bin"));
}

TEST_F(MachineTest, UnreadableSourcesGiveFewerPathsAndNoFailure) {
    // Each source is spoiled in its own way: the mount list and the homes folder point nowhere,
    // the current home and its folders are empty.
    SystemPathsSources broken = sources;
    broken.volumes.mountInfoPath = "/nonexistent/mountinfo";
    broken.homesFolder = "/nonexistent/homes";
    broken.currentHome.clear();
    broken.currentUserFolders.clear();
    const SystemFilesChecker checker(broken);
    EXPECT_TRUE(checker.contains("/bin"));
    EXPECT_FALSE(checker.contains(dataVolume + "/bin"));
    EXPECT_FALSE(checker.contains(home("alice/Documents")));
    // Equal sizes prove that the root names are all that is left, with no stray entry made from an
    // empty home.
    EXPECT_EQ(checker.systemPathsSet().size(), SystemFilesChecker::rootNames().size());
}

#ifdef ORDWELL_HAVE_HANG_FUSE
// The checker is first built on the main thread: a home on a mount that stopped answering must
// not hold it, and keeps its places, as any of them may be a folder.
TEST_F(MachineTest, AHomeThatDoesNotAnswerKeepsItsPlacesWithoutWaitingForIt) {
    // Skips where such a mount can't be set up, since the test has nothing to measure there.
    if (auto reason = hangfuse::Mount::unavailableReason()) GTEST_SKIP() << *reason;
    const std::string flag = (me.path() / "stalled").string();
    hangfuse::Mount mount({.stallFlag = flag});
    ASSERT_TRUE(mount.mounted());
    // Stalled only once the mount is confirmed to be up, so the delay falls on the checker and not
    // on the mounting.
    ASSERT_TRUE(hangfuse::Mount::stall(flag, true));
    SystemPathsSources stalled = sources;
    stalled.currentHome = mount.path();
    stalled.currentUserFolders = {mount.path() + "/Vids"};
    // Built on another thread so that this one can give up waiting. The sources are captured by
    // value and don't depend on the test's locals.
    auto built = std::async(std::launch::async, [stalled] { return SystemFilesChecker(stalled).systemPathsSet(); });
    // Far beyond the checker's own limit; today's code waits until the mount answers.
    const bool answered = built.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
    // Must come before the assertion. A future from std::async waits for its task when destroyed,
    // so leaving the test with the mount still stalled could block in that destructor.
    hangfuse::Mount::stall(flag, false);
    ASSERT_TRUE(answered);
    const auto paths = built.get();
    // The first three lie on the stalled mount and are kept unchecked; the last shows that a home
    // which does answer is still covered in the same run.
    for (const std::string& place : {mount.path() + "/Documents", mount.path() + "/.local/share/Trash",
                                     mount.path() + "/Vids", home("alice/Documents")}) {
        EXPECT_TRUE(paths.count(place)) << place;
    }
    // Keeping unanswered places must not loosen the rest: a missing folder in a home that answers
    // stays out, and so does the stalled home itself.
    EXPECT_FALSE(paths.count(home("alice/Desktop")));
    EXPECT_FALSE(paths.count(mount.path()));
}
#endif

class LockReasonTest : public MachineTest {
protected:
    // The wording test sets a system version for the whole process; resetting it here keeps it
    // from leaking into later tests.
    void TearDown() override { platform::SystemVersion::reset(); }

    FreshDefaults fresh;
};

// The rules in order; each item carries exactly the properties its case names.
TEST_F(LockReasonTest, TheFirstRuleThatAppliesDecides) {
    const SystemFilesChecker checker(sources);
    // Parents are passed as raw pointers, so these locals must outlive their children's use. The
    // full path follows from the chain: "System" below "/" gives "/System".
    auto root = FolderSystemItem::initWithPathSize("/", nullptr, 0, 0, false, false);
    auto system = FolderSystemItem::initWithPathSize("System", root.get(), 0, 0, false, false);
    auto systemChild = FolderSystemItem::initWithPathSize("Library", system.get(), 0, 0, false, false);
    // The longer overload makes this folder a package, so its reason is expected with the folder
    // flag false.
    auto app = FolderSystemItem::initWithPathSize("Applications", root.get(), 0, true, 0, false, false);
    auto binFile = FileSystemItem::initWithPathSize("bin", root.get(), 1, 0, false, false);

    // A second root, because collecting the first one would lock every item below it and hide the
    // other rules.
    auto collectedRoot = FolderSystemItem::initWithPathSize("/", nullptr, 0, 0, false, false);
    auto binBelowCollected = FolderSystemItem::initWithPathSize("bin", collectedRoot.get(), 0, 0, false, false);
    collectedRoot->setCollected(true);

    // The root item carries the volume's whole path as its name, so its child resolves to the
    // volume's own bin.
    auto dataRoot = FolderSystemItem::initWithPathSize(dataVolume, nullptr, 0, 0, false, false);
    auto dataBin = FolderSystemItem::initWithPathSize("bin", dataRoot.get(), 0, 0, false, false);

    // A folder that is no system path, so the items below it are judged by their own properties.
    auto work = FolderSystemItem::initWithPathSize(home("alice/work"), nullptr, 0, 0, false, false);
    auto hiddenFile = FileSystemItem::initWithPathSize(".hidden", work.get(), 1, 0, true, false);
    auto hiddenFolder = FolderSystemItem::initWithPathSize(".cfg", work.get(), 0, 0, true, false);
    // Not hidden itself; it is locked only through the hidden folder above, which gives
    // isTopHidden instead of isHidden.
    auto inHiddenFile = FileSystemItem::initWithPathSize("inner", hiddenFolder.get(), 1, 0, false, false);
    auto inHiddenFolder = FolderSystemItem::initWithPathSize("sub", hiddenFolder.get(), 0, 0, false, false);
    // Both hidden and cloud-stored, to show that the cloud rule wins and that allowing hidden
    // items doesn't unlock it.
    auto cloud = FileSystemItem::initWithPathSize("cloud", work.get(), 0, 0, true, true);
    auto special = SpecialSystemItem::initWithType(SpecialSystemItemType::Unscanned, work.get(), "gap", 5);
    auto plain = FileSystemItem::initWithPathSize("plain", work.get(), 1, 0, false, false);

    // Two expected answers per item. They differ only for the four hidden cases, which turn from a
    // reason to none once the setting is on.
    struct Case {
        const char* name;
        const FileSystemItem* item;
        std::optional<Reason> off;  // hidden items not allowed
        std::optional<Reason> on;   // allowed
    };
    const std::vector<Case> cases = {
        {"a system folder", system.get(), Reason::isSystem(true), Reason::isSystem(true)},
        {"inside a system folder", systemChild.get(), std::nullopt, std::nullopt},
        {"a package on a system path", app.get(), Reason::isSystem(false), Reason::isSystem(false)},
        {"a file on a system path", binFile.get(), Reason::isSystem(false), Reason::isSystem(false)},
        {"a system path below a collected folder", binBelowCollected.get(), Reason::topSelected(),
         Reason::topSelected()},
        {"a volume's root", dataRoot.get(), std::nullopt, std::nullopt},
        {"a volume's bin", dataBin.get(), Reason::isSystem(true), Reason::isSystem(true)},
        {"a hidden file", hiddenFile.get(), Reason::isHidden(false), std::nullopt},
        {"a hidden folder", hiddenFolder.get(), Reason::isHidden(true), std::nullopt},
        {"a file in a hidden folder", inHiddenFile.get(), Reason::isTopHidden(false), std::nullopt},
        {"a folder in a hidden folder", inHiddenFolder.get(), Reason::isTopHidden(true), std::nullopt},
        {"a hidden cloud file", cloud.get(), Reason::isCloudStored(), Reason::isCloudStored()},
        {"a pseudo-item", special.get(), Reason::specialSystemItem(), Reason::specialSystemItem()},
        {"an ordinary file", plain.get(), std::nullopt, std::nullopt},
    };
    for (bool allowed : {false, true}) {
        // The items and the checker stay the same in both rounds, so a changed answer can only
        // come from the setting being read anew.
        setAllowRemovingHiddenFiles(allowed);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (allowed ? ", hidden allowed" : ""));
            const std::optional<Reason> expected = allowed ? c.on : c.off;
            EXPECT_EQ(selectionLockReason(*c.item, checker), expected);
        }
    }
    // A row's availability asks the shared checker, which knows none of the paths below.
    setAllowRemovingHiddenFiles(false);
    EXPECT_EQ(SelectionAvailabilityType::forItem(hiddenFile.get()),
              SelectionAvailabilityType::locked(Reason::isHidden(false)));
    EXPECT_EQ(SelectionAvailabilityType::forItem(plain.get()), SelectionAvailabilityType::available());
    EXPECT_EQ(SelectionAvailabilityType::forItem(nullptr), SelectionAvailabilityType::notAvailable());
}

TEST_F(LockReasonTest, HintsFollowTheKindAndTheSystemsWording) {
    struct Case {
        Reason reason;
        const char* begins;
    };
    const std::vector<Case> cases = {
        {Reason::isHidden(true), "The folder is hidden and"},
        {Reason::isHidden(false), "The file is hidden and"},
        {Reason::isTopHidden(true), "The folder is in hidden folder"},
        {Reason::isTopHidden(false), "The file is in hidden folder"},
    };
    // Each reason is worded under two system versions: 12.6 must say Preferences and 13.0
    // Settings.
    for (const Case& c : cases) {
        platform::SystemVersion::set("12.6");
        const std::string older = c.reason.infoMessage().value();
        platform::SystemVersion::set("13.0");
        const std::string newer = c.reason.infoMessage().value();
        EXPECT_TRUE(older.starts_with(c.begins)) << older;
        EXPECT_TRUE(older.ends_with("<w>\"Allow removing hidden files and folders\"</w> in Preferences.")) << older;
        // Cuts the 12 characters of "Preferences." off the older text and appends "Settings.", so
        // the two hints may differ in that last word and nowhere else.
        EXPECT_EQ(newer, older.substr(0, older.size() - std::string("Preferences.").size()) + "Settings.");
    }
    // The version is still 13.0 from the loop, which doesn't matter here: these kinds have one
    // text for all systems.
    EXPECT_EQ(Reason::isSystem(false).infoMessage(),
              "This file is required for the system to operate. It is not recommended to remove system files.");
    EXPECT_EQ(Reason::isSystem(true).infoMessage(),
              "This folder is required for the system to operate. It is not recommended to remove system folders.");
    EXPECT_EQ(Reason::topSelected().infoMessage(),
              "This file is located in a folder that has already been added to the Selected.");
    EXPECT_EQ(Reason::isCloudStored().infoMessage(),
              "This file takes up no space on your disk. There is no need to remove it.");
    // Compares with a present, empty string; nullopt would fail.
    EXPECT_EQ(Reason::specialSystemItem().infoMessage(), std::string());
}

// The folder flag is part of a reason's identity, and a locked state also compares the reason it
// carries.
TEST(SelectionLockReason, ReasonsAreEqualByKindAndFolderFlag) {
    EXPECT_EQ(Reason::isHidden(true), Reason::isHidden(true));
    EXPECT_NE(Reason::isHidden(true), Reason::isHidden(false));
    EXPECT_NE(Reason::isHidden(false), Reason::isTopHidden(false));
    EXPECT_EQ(SelectionAvailabilityType::locked(Reason::topSelected()),
              SelectionAvailabilityType::locked(Reason::topSelected()));
    EXPECT_NE(SelectionAvailabilityType::locked(Reason::topSelected()), SelectionAvailabilityType::available());
}

}  // namespace
