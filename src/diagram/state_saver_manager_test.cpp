/*
 * Checks that a saver remembers the shown folder of each location and hands it back from the tree
 * the location holds at that moment. The tests build small trees, save a folder or fill a state,
 * then compare what is restored with the tree's nodes by address, so a node with the same path in
 * another tree does not pass. The trees have to stay alive until the checks are done, because
 * states hold their items weakly.
 */
#include "diagram/state_saver_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

namespace {

// The new folder also hangs under `parent`, which keeps it, so a caller may ignore the result, as
// the key test does.
ItemRef<FolderSystemItem> folder(FolderSystemItem* parent, std::string_view name) {
    return FolderSystemItem::initWithPathSize(name, parent, 0, false, 0, false, false);
}

ItemRef<FileSystemItem> file(FolderSystemItem* parent, std::string_view name) {
    return FileSystemItem::initWithPathSize(name, parent, 10, 0, false, false);
}

// A scan of /home/u: Music/Live with a song, and Docs.
struct ScannedTree {
    // With no parent, the root's name is the whole path, and that path becomes the key of the
    // tree's state. Without `withLive`, `live` and `song` stay null and Music has no children.
    explicit ScannedTree(const std::string& path, bool withLive = true) {
        root = FolderSystemItem::initWithPathSize(path, nullptr, 0, false, 0, false, false);
        music = folder(root.get(), "Music");
        if (withLive) {
            live = folder(music.get(), "Live");
            song = file(live.get(), "song.flac");
        }
        docs = folder(root.get(), "Docs");
    }
    ItemRef<FolderSystemItem> root, music, live, docs;
    ItemRef<FileSystemItem> song;
};

// Each location gets the same display name; only the path and the scanned tree differ between
// tests.
std::shared_ptr<TopLevelItem> scannedLocation(const std::string& path, const ItemRef<FolderSystemItem>& root) {
    auto location = FolderItem::initWithPath(path, "u", 0, 0, 0);
    location->setScannedRoot(root);
    return location;
}

// Null stands for both other alternatives, nothing and the location itself, so a comparison with a
// real folder fails for either.
FolderSystemItem* shownFolder(const StateSaverManager::RestoredRoot& restored) {
    const auto* folder = std::get_if<ItemRef<FolderSystemItem>>(&restored);
    return folder ? folder->get() : nullptr;
}

TEST(StateSaverManager, DrillingInLeavingAndComingBackShowsTheSameFolder) {
    StateSaverManager saver;
    ScannedTree home("/home/u");
    ScannedTree disk("/mnt/disk");
    auto homeLocation = scannedLocation("/home/u", home.root);
    auto diskLocation = scannedLocation("/mnt/disk", disk.root);

    // The state is filed under "/home/u", the root of the tree, while its root path becomes
    // "/home/u/Music/Live".
    saver.saveRoot(home.live.get());
    saver.saveRoot(disk.root.get());  // the other location, shown at its root
    EXPECT_EQ(shownFolder(saver.restoreRootForTopLevelItem(homeLocation)), home.live.get());
    EXPECT_EQ(shownFolder(saver.restoreRootForTopLevelItem(diskLocation)), disk.root.get());

    // The song lies three levels down; its key is still "/home/u", so both calls return the same
    // object.
    EXPECT_EQ(saver.getStateObjectForRoot(home.song.get()), saver.getStateObjectForRoot(home.root.get()))
        << "every item of a tree shares its root's state";
    EXPECT_EQ(saver.getStateObjectForRoot(home.root.get())->rootPath(), "/home/u/Music/Live");
    EXPECT_EQ(saver.getStateObjectForRoot(nullptr), nullptr);
}

TEST(StateSaverManager, ARescanStartsAtTheRootAndClearsTheListsButNotTheirActiveItem) {
    StateSaverManager saver;
    ScannedTree home("/home/u");
    auto location = scannedLocation("/home/u", home.root);
    saver.resetForRoot(home.root.get());
    // This call itself makes the state. Had the reset made one, its diagram root would already be
    // "/home/u" instead of missing.
    EXPECT_EQ(saver.getStateObjectForRoot(home.root.get())->digramRootPath(), std::nullopt)
        << "a reset makes no state";

    saver.saveRoot(home.live.get());
    // The shared pointer refers to the saver's own object, so the reset below shows through
    // `state` without asking again.
    std::shared_ptr<VolumeState> state = saver.getStateObjectForRoot(home.root.get());
    state->saveWithDigramRoot("/home/u/Music", "/home/u/Music/Live", {home.song});
    state->setActiveItem(home.live);

    // Music is not the root, yet the reset climbs to the key: both paths become "/home/u", not
    // "/home/u/Music".
    saver.resetForRoot(home.music.get());
    EXPECT_EQ(state->rootPath(), "/home/u");
    EXPECT_EQ(state->digramRootPath(), "/home/u");
    EXPECT_EQ(state->longestPath(), std::nullopt);
    EXPECT_TRUE(state->selectedFiles().empty());
    // The item can still be locked because `home` keeps the tree alive; the reset does not touch
    // it.
    EXPECT_EQ(state->activeItem(), home.live.get());
    EXPECT_EQ(shownFolder(saver.restoreRootForTopLevelItem(location)), home.root.get());

    // The lists set the diagram's folder again before the scan ends; that is what shows.
    state->saveWithDigramRoot("/home/u/Docs", std::nullopt, {});
    EXPECT_EQ(state->digramRootPath(), "/home/u/Docs");
    EXPECT_EQ(state->activeItem(), home.live.get()) << "saving leaves the active item alone";
}

TEST(StateSaverManager, AFolderTheNewTreeLacksFallsBackToTheScannedRootAndIsNotMade) {
    StateSaverManager saver;
    ScannedTree before("/home/u");
    // Both trees have the root "/home/u", so the path saved from the first one is looked up in the
    // second.
    saver.saveRoot(before.live.get());

    ScannedTree after("/home/u", /*withLive=*/false);
    auto location = scannedLocation("/home/u", after.root);
    EXPECT_EQ(shownFolder(saver.restoreRootForTopLevelItem(location)), after.root.get());
    // Music exists in the new tree and only Live is missing, so this is the folder that a lookup
    // creating its missing parts would have added to.
    EXPECT_EQ(after.music->numberOfChildren(), 0) << "the lookup must not grow the missing folder";

    auto neverScanned = FolderItem::initWithPath("/srv", "srv", 0, 0, 0);
    const StateSaverManager::RestoredRoot restored = saver.restoreRootForTopLevelItem(neverScanned);
    const auto* itself = std::get_if<std::shared_ptr<TopLevelItem>>(&restored);
    // An assertion rather than an expectation, since the next line dereferences the pointer.
    ASSERT_NE(itself, nullptr);
    EXPECT_EQ(itself->get(), neverScanned.get());
    EXPECT_TRUE(std::holds_alternative<std::monostate>(saver.restoreRootForTopLevelItem(nullptr)));
}

// The weak references and the state are declared outside the inner block, so they outlast the tree
// and can be checked after its last owner has gone.
TEST(StateSaverManager, NoStateKeepsANodeOfADroppedTreeAlive) {
    StateSaverManager saver;
    std::shared_ptr<VolumeState> state;
    ItemWeakRef<FolderSystemItem> oldRoot;
    ItemWeakRef<FileSystemItem> oldSong;
    {
        ScannedTree home("/home/u");
        auto location = scannedLocation("/home/u", home.root);
        state = saver.getStateObjectForRoot(home.root.get());
        state->saveWithDigramRoot("/home/u/Music/Live", "/home/u/Music/Live", {home.song});
        state->setActiveItem(home.live);
        saver.resetForRoot(home.root.get());  // a rescan keeps the active item
        // The reset has just emptied the selection, so it is filled again; otherwise the empty
        // list at the end would prove nothing.
        state->setSelectedFiles({home.song, ItemRef<FileSystemItem>(home.docs.get())});
        oldRoot = ItemWeakRef<FolderSystemItem>(home.root);
        oldSong = ItemWeakRef<FileSystemItem>(home.song);
        // The location lets go of the old root here, but `home` still owns it until the block
        // closes.
        location->setScannedRoot(ScannedTree("/home/u").root);  // the rescan replaced the tree
    }
    EXPECT_TRUE(oldRoot.expired());
    EXPECT_TRUE(oldSong.expired());
    EXPECT_EQ(state->activeItem(), nullptr);
    // Entries whose item is gone are left out, not returned as null references.
    EXPECT_TRUE(state->selectedFiles().empty());
}

TEST(StateSaverManager, KeysAreTheRootsBytes) {
    StateSaverManager saver;
    // Two names that are not UTF-8, and two spellings of one accented name: four locations.
    const std::vector<std::string> paths = {"/tmp/\xff\xfe", "/tmp/\xff\xfd", "/tmp/caf\xC3\xA9", "/tmp/cafe\xCC\x81"};
    // These references keep the four trees alive through both loops.
    std::vector<ItemRef<FolderSystemItem>> roots;
    for (const std::string& path : paths) {
        roots.push_back(FolderSystemItem::initWithPathSize(path, nullptr, 0, false, 0, false, false));
        folder(roots.back().get(), "x");
    }
    for (std::size_t i = 0; i < roots.size(); ++i) {
        saver.saveRoot(roots[i]->childAtIndex(0));
        // Each state is compared with all earlier ones, six pairs in total. A key made through a
        // lossy text conversion or Unicode normalisation would merge some of them.
        for (std::size_t j = 0; j < i; ++j) {
            EXPECT_NE(saver.getStateObjectForRoot(roots[i].get()), saver.getStateObjectForRoot(roots[j].get()));
        }
    }
    for (std::size_t i = 0; i < roots.size(); ++i) {
        auto location = scannedLocation(paths[i], roots[i]);
        // The children all have the name "x", so only the address shows that the folder came from
        // the right tree.
        EXPECT_EQ(shownFolder(saver.restoreRootForTopLevelItem(location)), roots[i]->childAtIndex(0)) << i;
    }
}

}  // namespace
