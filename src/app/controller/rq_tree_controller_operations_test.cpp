/*
 * Runs the controller against a small home folder and reads the effects from the folder lists, the
 * scanned trees and the menu state. The tests that need a tree start a real scan and wait for its
 * end before they look into it. Sidebar rebuilds are posted to the main queue, so the tests
 * compare a counter of resets before and after the queue is drained.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/controller/tree_controller_test_support.h"
#include "scan/tree/cut_items.h"

namespace {

using treetest::TreeControllerTest;

// Several passes, so that work posted by earlier work also gets its turn before a test reads the
// counters.
void drainMainQueue() {
    for (int i = 0; i < 3; ++i) platform::RunLoop::main().processPending();
}

TEST_F(TreeControllerTest, RemovingAFileInAFavouritesTreeAnswersTrueAndRebuildsTheSidebarOnceLater) {
    controller->doScanFolder(home);
    ASSERT_TRUE(waitForScanEnd());
    // Drained before the counter is read, so that rebuilds left over from the scan are not taken
    // for those of the removals.
    drainMainQueue();
    auto favourite = favourites->getFolderItemByPath(home);
    ASSERT_TRUE(favourite->scannedRoot()->getItemByFilePath(home + "/notes.txt"));
    const int resets = sidebar->resets;

    std::vector<ItemRef<FileSystemItem>> removed;
    EXPECT_TRUE(controller->updateAllAfterRemovingFiles({home + "/notes.txt"}, removed));
    EXPECT_TRUE(controller->updateAllAfterRemovingFiles({home + "/Music/song.mp3"}, removed));
    ASSERT_EQ(removed.size(), 2u);
    // Items are appended call by call, so the file of the first removal comes first.
    EXPECT_EQ(removed[0]->getFullPath(), home + "/notes.txt");
    EXPECT_EQ(sidebar->resets, resets) << "not at once";
    drainMainQueue();
    EXPECT_EQ(sidebar->resets, resets + 1) << "one rebuild for both";
    EXPECT_EQ(favourites->getFolderItemByPath(home), favourite) << "the favourite stays";

    // The controller never clears the vector, so it is emptied here to let the last check speak
    // for this call alone.
    removed.clear();
    EXPECT_FALSE(controller->updateAllAfterRemovingFiles({"/nowhere/at/all"}, removed)) << "a path no tree holds";
    drainMainQueue();
    EXPECT_EQ(sidebar->resets, resets + 1);
    EXPECT_TRUE(removed.empty());
}

TEST_F(TreeControllerTest, RemovingAFolderTakesTheEntriesAtAndBelowItOutOfTheLists) {
    const std::string music = folder("Music");
    // "Musicals" begins with "Music" but does not lie below it, so a plain prefix comparison of
    // the paths would wrongly drop this entry.
    const std::string other = folder("Musicals");
    ASSERT_TRUE(recents->addFolderToList(music, true));
    ASSERT_TRUE(recents->addFolderToList(other, true));
    // The folder stands in both lists, and one call has to take it out of each.
    ASSERT_TRUE(favourites->addFolderToList(music, true));

    std::vector<ItemRef<FileSystemItem>> removed;
    EXPECT_TRUE(controller->updateAllAfterRemovingFiles({music}, removed));
    EXPECT_EQ(recents->getFolderItemByPath(music), nullptr);
    EXPECT_NE(recents->getFolderItemByPath(other), nullptr) << "a name that only starts alike stays";
    EXPECT_EQ(favourites->getFolderItemByPath(music), nullptr);
    EXPECT_NE(favourites->getFolderItemByPath(home), nullptr);
}

TEST_F(TreeControllerTest, CopiedFilesJoinTheTreesUnderTheirFolderAndCollectedMarksFollowThePaths) {
    controller->doScanFolder(home);
    ASSERT_TRUE(waitForScanEnd());
    drainMainQueue();
    ItemRef<FolderSystemItem> root = favourites->getFolderItemByPath(home)->scannedRoot();
    ItemRef<FileSystemItem> notes = root->getItemByFilePath(home + "/notes.txt");
    ASSERT_TRUE(notes);
    const int resets = sidebar->resets;

    std::vector<ItemRef<FileSystemItem>> added;
    EXPECT_TRUE(controller->updateAllAfterCreatingFiles({CopiedFileItem(notes, "copy.txt")}, home + "/Music", added));
    EXPECT_TRUE(root->getItemByFilePath(home + "/Music/copy.txt"));
    // No tree holds this target folder. The single reset counted below shows that the refused copy
    // posted no rebuild of its own.
    EXPECT_FALSE(controller->updateAllAfterCreatingFiles({CopiedFileItem(notes, "x")}, "/nowhere", added));
    drainMainQueue();
    EXPECT_EQ(sidebar->resets, resets + 1);

    controller->updateAddedItemsToCollection({home + "/notes.txt"});
    EXPECT_TRUE(notes->isCollected());
    // The mark set just before has to survive this call, so the empty list is tried while there is
    // something to lose.
    controller->updateRemovedItemsInCollection({});
    EXPECT_TRUE(notes->isCollected()) << "an empty list changes nothing";
    controller->updateRemovedItemsInCollection({home + "/notes.txt"});
    EXPECT_FALSE(notes->isCollected());
}

TEST_F(TreeControllerTest, TheMenuStateNamesTheSelectedEntryItsKindAndItsScan) {
    const std::string music = folder("Music");
    ASSERT_TRUE(recents->addFolderToList(music, true));
    // The recent folder was added to the list directly; the table is filled again so that its row
    // exists before it is selected by path.
    controller->locations().fillVolumesTable(false);
    MainMenuState state;
    controller->doScanFolder(home);
    // Read without waiting for the scan's end, to catch the state while the walk still runs.
    controller->fillMenuState(state);
    ASSERT_TRUE(state.selected);
    EXPECT_EQ(state.selected->kind, MainMenuState::EntryKind::favourite);
    EXPECT_TRUE(state.selected->isBeingScanned);
    EXPECT_TRUE(state.scanRunning);
    ASSERT_TRUE(waitForScanEnd());

    controller->fillMenuState(state);
    EXPECT_FALSE(state.scanRunning);
    EXPECT_TRUE(state.selected->isScanned);
    EXPECT_EQ(state.selected->scanningState, 3);

    controller->selectVolumeByName(music);
    controller->fillMenuState(state);
    EXPECT_EQ(state.selected->kind, MainMenuState::EntryKind::recent);
    controller->selectVolumeByName(dataVolume);
    controller->fillMenuState(state);
    EXPECT_EQ(state.selected->kind, MainMenuState::EntryKind::volume);
    // The scan of the home folder does not make the volume's own entry scanned.
    EXPECT_FALSE(state.selected->isScanned);
}

}  // namespace
