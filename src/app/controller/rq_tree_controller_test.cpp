/*
 * Drives one tree controller through scans, stops, list changes, mounts and previews, and checks
 * what reaches the sidebar, the right panel, the toolbar, the dock tile and the alerts. The
 * fixture's members record what the controller asks of them, so a test acts on the controller and
 * then reads counters and lists. A scan runs beside the main run loop: state read straight after a
 * start is that of a running scan, and its end shows only after the loop has turned. Tests that
 * need a scan caught midway hold it at a folder and must release it before they wait for its end.
 */
#include "app/controller/rq_tree_controller.h"

#include <gtest/gtest.h>

#include <QWidget>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <cerrno>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "app/controller/tree_controller_test_support.h"
#include "foundation/cached_settings.h"
#include "platform/mount_watcher.h"
#include "platform/notification_center.h"
#include "preview/preview_panel.h"
#include "scan/locations/volume_item.h"
#include "testsupport/as_user.h"
#include "testsupport/temp_home.h"
#ifdef ORDWELL_HAVE_HANG_FUSE
#include "testsupport/hang_fuse/hang_fuse.h"
#endif

namespace {

using treetest::TreeControllerTest;

// The order of the list is kept, so a comparison with the result checks the order of the entries
// as well as which ones there are.
std::vector<std::string> paths(const FolderItemsController::Locations& items) {
    std::vector<std::string> out;
    for (const auto& item : items) out.push_back(item->getFullPath());
    return out;
}

// Sends a progress count as the controller's own walker, since the walker is given as the sender.
// Tests read the outcome on the next line without turning the run loop, so they rely on the post
// being handled before it returns.
void postProgress(RQTreeController& controller, std::int64_t counted) {
    platform::NotificationCenter::defaultCenter().post(CModel::kUpdateProgressNotification, controller.dirwalker().get(),
                                                       {{CModel::kProgressObjectKey, counted}});
}

TEST_F(TreeControllerTest, SetUpFillsTheSidebarWithTheVolumesAndTheHomeFolder) {
    const auto rows = sidebar->rows();
    // Asserted rather than expected, because the lines below index the rows.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->getFullPath(), home) << "the home folder as the only favourite leads";
    EXPECT_EQ(rows[1]->getFullPath(), dataVolume);
    EXPECT_TRUE(rows[1]->isVol());
    EXPECT_EQ(sidebar->headers(), (std::vector<std::string>{"Storages", "Folders"})) << "\"Folders\" also over no folder";
    EXPECT_EQ(&panel.radial, &controller->radialController());
    EXPECT_FALSE(controller->isProcessing());
}

TEST_F(TreeControllerTest, AFinishedScanShowsItsTreeAndAFirstScanAnimatesARescanUpdatesInPlace) {
    collection.paths = {home + "/Music/song.mp3"};
    controller->doScanFolder(home);
    // From here to the wait the run loop does not turn, so these checks see the scan as running
    // however small the folder is.
    EXPECT_EQ(controller->getProcessingVol(), home);
    EXPECT_EQ(sidebar->getObjectForSelectedRow()->scanningState(), ScanningState::Scanning);
    EXPECT_TRUE(controller->scanSession().isSpinnerShown());
    EXPECT_TRUE(controller->dockProgress().isIndeterminate()) << "a folder";
    EXPECT_EQ(panel.animated, std::vector<std::string>{home});
    EXPECT_EQ(relaunch.started, std::vector<std::string>{home});
    EXPECT_EQ(hangGuard.starts, 1);
    // Starts and ends are counted apart: one start was noted above, and the one finish is looked
    // for only after this wait.
    ASSERT_TRUE(waitForScanEnd());

    auto location = favourites->getFolderItemByPath(home);
    EXPECT_EQ(location->scanningState(), ScanningState::Finished);
    ASSERT_TRUE(location->scannedRoot());
    EXPECT_EQ(location->scannedRoot()->getFullPath(), home);
    // The diagram's root must be the very node the location holds, not an equal one, hence the
    // comparison of pointers.
    EXPECT_EQ(panel.radial.rootItem()->folderNode(), location->scannedRoot().get());
    EXPECT_GE(location->scannedRoot()->gettotalsize(), 36 * 1024);
    auto song = location->scannedRoot()->getItemByFilePath(home + "/Music/song.mp3");
    ASSERT_TRUE(song);
    EXPECT_TRUE(song->isCollected()) << "the collection's items stay marked in the new tree";
    EXPECT_FALSE(controller->scanSession().isSpinnerShown());
    EXPECT_FALSE(controller->dockProgress().drawDockProgress());
    EXPECT_EQ(relaunch.finished, 1);
    EXPECT_EQ(panel.biggest.started, 1);
    EXPECT_EQ(panel.biggest.stopped, 1);
    EXPECT_GT(collection.stateUpdates, 0) << "the scanning flag changed twice";

    // Emptied so that the first entry read below belongs to the second scan. The list of
    // animations is left as it was, so its size of 1 still counts the first scan's.
    panel.updates.clear();
    controller->startAction();
    EXPECT_EQ(panel.animated.size(), 1u) << "no second animation";
    ASSERT_FALSE(panel.updates.empty());
    EXPECT_TRUE(panel.updates.front().rescan);
    ASSERT_TRUE(waitForScanEnd());
    // The location was fetched before the second scan and is asked again here: a rescan puts its
    // tree into the same entry.
    EXPECT_NE(location->scannedRoot()->getItemByFilePath(home + "/notes.txt"), nullptr);
}

// Runs the closing of the progress bar by hand. From 100 the first tick jumps to 500 and later
// ones add 75, so seven ticks give 500 to 950 and the eighth, which would reach 1025, ends the
// scan at 1000. From 980 one more step already passes 1000, so the first tick is the last.
TEST_F(TreeControllerTest, TheClosingRunEndsAfterOneTickFrom980AndAfterEightFrom100) {
    struct Case {
        double last;
        std::vector<double> ticks;  // the values before the end
    };
    const std::vector<Case> cases = {
        {980, {}},
        {100, {500, 575, 650, 725, 800, 875, 950}},
    };
    for (const Case& c : cases) {
        // The bar must be set before the walk is reported finished, as the closing run goes on
        // from the value it finds.
        controller->dockProgress().setDoubleValue(c.last);
        // The counter goes on over the cases, so one end is measured against its value before this
        // case.
        const int ends = relaunch.finished;
        controller->scanSession().walkfinished({});
        ASSERT_TRUE(controller->isFinalizing());
        std::vector<double> seen;
        // The limit of 20 keeps a run that never ends from hanging the test; the list of seen
        // values would then differ from the expected one.
        while (controller->isFinalizing() && seen.size() < 20) {
            // Ticks are called directly and the run loop does not turn here, so the values do not
            // depend on how fast the machine is.
            controller->scanSession().ProgressFinalizeTimer();
            // The tick that ends the run is not recorded; its value is checked on its own as 1000
            // below.
            if (controller->isFinalizing()) seen.push_back(controller->dockProgress().doubleValue());
        }
        EXPECT_EQ(seen, c.ticks) << "from " << c.last;
        EXPECT_EQ(relaunch.finished, ends + 1) << "one end, from " << c.last;
        EXPECT_EQ(controller->dockProgress().doubleValue(), 1000);
    }
    // With the bar at 1000 there is nothing left to run through, so the end comes within the call
    // itself and no tick is needed.
    controller->dockProgress().setDoubleValue(1000);
    const int ends = relaunch.finished;
    controller->scanSession().walkfinished({});
    EXPECT_FALSE(controller->isFinalizing()) << "a full bar ends at once";
    EXPECT_EQ(relaunch.finished, ends + 1);
}

TEST_F(TreeControllerTest, AStopEndsAtOnceAsCancelledWithoutTheClosingRun) {
    startHeld(home, home + "/Music");
    auto location = favourites->getFolderItemByPath(home);
    // On a selected item that is being scanned this command stops the scan instead of starting
    // one.
    controller->leftPanelScanSelectedItem();
    // The walk is still held at the Music folder, and has to be let go before it can report that
    // it was cancelled.
    files->release();
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return location->scanningState() != ScanningState::Scanning; }, platform::Seconds(20.0)));
    EXPECT_EQ(location->scanningState(), ScanningState::Cancelled);
    EXPECT_FALSE(controller->isFinalizing());
    EXPECT_FALSE(controller->isProcessing());
    // A cancelled scan is also reported as finished, exactly once.
    EXPECT_EQ(relaunch.finished, 1);
}

TEST_F(TreeControllerTest, StopStopsAlsoWhileACallIsStuck) {
    // The walk no longer waits for a walker held inside a call, so Stop does what it says.
    startHeld(home, home + "/Music");
    // Set before the stop is asked for, so that the stop meets a guard that already reports a
    // stuck call.
    hangGuard.stuck = true;
    controller->toggleStartStopScan();
    EXPECT_EQ(hangGuard.alerts, 0);
    // Read before the release: the walk is marked as cancelled while its walker is still held,
    // which shows that the stop waited for nothing.
    EXPECT_TRUE(controller->dirwalker()->currentWalk()->isCancelled());
    files->release();
}

TEST_F(TreeControllerTest, TheClosingRunOfAnEndedScanLeavesANewScanAlone) {
    const std::string music = home + "/Music";
    // A bar at 100 leaves a closing run of eight ticks, so it is surely under way when the next
    // scan starts.
    controller->dockProgress().setDoubleValue(100);
    controller->scanSession().walkfinished({});
    ASSERT_TRUE(controller->isFinalizing());
    startHeld(home, music);
    EXPECT_FALSE(controller->isFinalizing()) << "the new scan's start cancels it";
    // Longer than the whole closing run would have taken.
    platform::RunLoop::main().runUntil([] { return false; }, platform::Seconds(1.0));
    // The condition of the wait is never true, so the loop has turned for the full second. A tick
    // left over from the old run would have had time to end the new scan, which is still held and
    // so cannot have ended by itself.
    EXPECT_EQ(controller->getProcessingVol(), home);
    EXPECT_EQ(favourites->getFolderItemByPath(home)->scanningState(), ScanningState::Scanning);
    EXPECT_EQ(relaunch.finished, 0) << "the old scan never reached its end";
}

TEST_F(TreeControllerTest, TheTileProgressFollowsTheVolumeAndStaysInItsRange) {
    controller->dockProgress().setDoubleValue(0);
    // Without an occupied size there is nothing to measure the count against, so the post leaves
    // the bar at 0 and the text empty.
    postProgress(*controller, 500'000);
    EXPECT_EQ(controller->dockProgress().doubleValue(), 0) << "no occupied size yet";
    EXPECT_EQ(controller->scanSession().statusText(), "");
    EXPECT_EQ(controller->scanSession().nposition(), 1);

    controller->scanSession().initSizeCaptions(dataVolume);
    EXPECT_EQ(controller->scanSession().nvoloc(), 1'000'000);
    controller->scanSession().initSizeCaptions(home);
    EXPECT_EQ(controller->scanSession().nvoloc(), 1'000'000) << "a folder keeps the last volume's size";
    struct Case {
        std::int64_t counted;
        double expected;
    };
    // The bar shows thousandths of the occupied size, cut to whole numbers and kept within 0 and
    // 1000. With a size of 1,000,000, a count of 123,456 gives 123.456 and so 123; 2,500,000 would
    // give 2500 and stops at 1000; -5 stops at 0.
    for (const Case& c : std::vector<Case>{{500'000, 500}, {123'456, 123}, {2'500'000, 1000}, {-5, 0}}) {
        postProgress(*controller, c.counted);
        EXPECT_EQ(controller->dockProgress().doubleValue(), c.expected) << c.counted;
    }
    EXPECT_EQ(controller->scanSession().statusText(), "5");
}

TEST_F(TreeControllerTest, TheSummaryIsRefreshedAtMostOncePerFifthOfASecond) {
    startHeld(home, home + "/Music");
    // Taken after the start, because starting a scan may refresh the panel too.
    const int before = panel.refreshes;
    for (int i = 0; i < 5; ++i) postProgress(*controller, 1000 * i);
    // Five posts in a row take far less than the interval. None at all is also right, as a refresh
    // from the start may be recent enough to hold back the first.
    EXPECT_LE(panel.refreshes - before, 1);
}

TEST_F(TreeControllerTest, UnreadableFoldersAreToldOnceTheBoxIsTicked) {
    // The stored setting is put into a known state first; left on, it would keep the first alert
    // away as it does the second.
    setSuppressSomeFoldersNotScannedAlert(false);
    alerts.inaccessible = {home + "/Private"};
    alerts.tickBox = true;
    controller->doScanFolder(home);
    ASSERT_TRUE(waitForScanEnd());
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].folders, alerts.inaccessible);
    EXPECT_TRUE(alerts.shown[0].showSuppress);
    // The ticked box has to reach the stored setting, as this is what keeps the next scan quiet.
    EXPECT_TRUE(suppressSomeFoldersNotScannedAlert());
    EXPECT_EQ(alerts.paneOpened, 0);

    controller->startAction();
    ASSERT_TRUE(waitForScanEnd());
    // The folder is still listed as inaccessible for the second scan, so the unchanged count comes
    // from the setting and not from a lack of anything to tell.
    EXPECT_EQ(alerts.shown.size(), 1u) << "suppressed";
}

// A folder that did not answer is told of at the end as one that could not be read is, with the
// limit the walk's calls had, also when every other folder was read.
TEST_F(TreeControllerTest, FoldersTheHangGuardLeftOutAreToldWithTheLimitOfTheCalls) {
    setSuppressSomeFoldersNotScannedAlert(false);
    files->timesOut = home + "/Music";
    // Set before the scan starts, so that the walk's calls run with it. The same 2.5 has to come
    // back in the alert below.
    controller->dirwalker()->setCallTimeLimitForTesting(2.5);
    controller->doScanFolder(home);
    ASSERT_TRUE(waitForScanEnd());
    ASSERT_EQ(alerts.shown.size(), 1u);
    // Folders that did not answer are told in a list of their own and are not mixed with those
    // that could not be read.
    EXPECT_TRUE(alerts.shown[0].folders.empty());
    EXPECT_EQ(alerts.shown[0].unanswered, std::vector<std::string>{home + "/Music after 2.500000"});
    EXPECT_TRUE(alerts.shown[0].showSuppress);
    EXPECT_EQ(alerts.paneOpened, 0);
}

// The controller chooses between two alerts by whether the folder can be read at the moment of
// asking, and shows one of them per call.
TEST_F(TreeControllerTest, AListsItemGetsTheRescanAdviceOnceReadableElseTheNotScannedAlert) {
    const std::string music = folder("Music");
    // With false as the second argument the folder is selected and joins the recents, but no scan
    // starts. The scan seen below therefore comes from the answer to the alert.
    controller->doScanFolder(music, false);
    auto item = FolderSystemItem::initWithPathSize(music, nullptr, 0, 0, false, false);

    alerts.accessible = true;
    alerts.rescan = true;
    EXPECT_TRUE(controller->scanSession().showSomeFoldersWereNotScannedAlertForItem(item.get()));
    EXPECT_EQ(alerts.rescanAdvised, 1);
    EXPECT_TRUE(controller->isProcessing()) << "Rescan starts a scan";
    ASSERT_TRUE(waitForScanEnd());

    alerts.accessible = false;
    alerts.grant = true;
    EXPECT_TRUE(controller->scanSession().showSomeFoldersWereNotScannedAlertForItem(item.get()));
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].folders, std::vector<std::string>{music});
    // This alert answers something the user asked about one item, so unlike the one at the end of
    // a scan it has no box to suppress it.
    EXPECT_FALSE(alerts.shown[0].showSuppress);
    // Granting access opens the settings pane, and no second advice to rescan follows.
    EXPECT_EQ(alerts.paneOpened, 1);
    EXPECT_EQ(alerts.rescanAdvised, 1);
}

TEST_F(TreeControllerTest, AMissingSelectedFolderIsOfferedForRemoval) {
    const std::string gone = folder("Gone");
    controller->doScanFolder(gone, false);
    ASSERT_EQ(paths(recents->getFoldersArray()), std::vector<std::string>{gone});
    // Removed only after it was selected, as the case is a recent folder that has vanished since
    // it was added.
    std::filesystem::remove(gone);
    // No comes first, because a yes takes the entry away. After the no the folder is still in the
    // recents and selected, so the second start asks about the same path.
    for (bool yes : {false, true}) {
        alerts.answerYes = yes;
        controller->startAction();
        EXPECT_FALSE(controller->isProcessing());
        EXPECT_EQ(recents->getFoldersArray().empty(), yes);
    }
    EXPECT_EQ(alerts.missingAsked, (std::vector<std::string>{gone, gone}));
}

// The owner of a folder in a shared place puts something else in its place at the moment the
// start has checked it: the walk reads the folder that was checked, never what the path names
// then (another user's private folder behind a link, or a folder of the owner's own).
TEST_F(TreeControllerTest, AFolderSwappedAfterTheStartsCheckIsNotWhatTheWalkReads) {
    // Only root can give the folder to another user and act as that user. Without root the swap is
    // done as the user running the test, which still exercises the same order of events.
    const bool root = ::geteuid() == 0;
    constexpr uid_t kAttacker = testsupport::kNobody;
    testsupport::TempDir share("ordwell-share");
    // Renaming an entry needs write access to the directory that holds it, so the share is opened
    // to everyone for the swap to work as another user. A separate chmod is used since it does not
    // depend on the umask.
    ASSERT_EQ(::chmod(share.path().c_str(), 0777), 0);
    const std::string shared = (share.path() / "Shared").string();
    // The victim's own folder, closed to others.
    const std::string secret = folder("Private");
    ASSERT_EQ(::chmod(secret.c_str(), 0700), 0);
    writeFile(secret + "/diary.txt", 4096);
    struct Case {
        const char* name;
        std::function<int()> swap;  // as the folder's owner; 0 when done
    };
    const Case cases[] = {
        {"a link to the victim's private folder",
         [&] {
             // The checked folder is moved aside, not deleted, so a walk that holds it open can
             // still read its files while the path already leads elsewhere.
             if (::rename(shared.c_str(), (shared + ".old").c_str()) != 0) return errno;
             return ::symlink(secret.c_str(), shared.c_str()) == 0 ? 0 : errno;
         }},
        {"a folder of the owner's own",
         [&] {
             if (::rename(shared.c_str(), (shared + ".old").c_str()) != 0) return errno;
             if (::mkdir(shared.c_str(), 0755) != 0) return errno;
             const int fd = ::open((shared + "/planted.txt").c_str(), O_WRONLY | O_CREAT, 0644);
             // Closing counts as part of the step: 0 comes back only when the file was both
             // created and closed, otherwise the error number.
             return fd >= 0 && ::close(fd) == 0 ? 0 : errno;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // After the first case this path is a link. remove_all deletes the link itself and does
        // not follow it, so the private folder and its diary stay for later.
        std::filesystem::remove_all(shared);
        std::filesystem::remove_all(shared + ".old");
        std::filesystem::create_directories(shared);
        writeFile(shared + "/theirs.txt", 4096);
        if (root) {
            // Done after the file is written, when both the folder and the file exist and can
            // change owner.
            ASSERT_EQ(::chown(shared.c_str(), kAttacker, kAttacker), 0);
            ASSERT_EQ(::chown((shared + "/theirs.txt").c_str(), kAttacker, kAttacker), 0);
        }
        // Stays empty when the hook never runs, so the later comparison with "0" proves both that
        // the swap took place and that its steps succeeded.
        std::string swapped;
        TreeScanSession::setStartCheckedHookForTesting([&](const std::string& path) {
            if (path != shared) return;
            // The number is passed as text because the result of a body run as another user is
            // compared as a string; both ways then give the same form.
            auto body = [&] { return std::to_string(c.swap()); };
            swapped = root ? testsupport::asUser(kAttacker, kAttacker, body) : body();
        });
        controller->startScan(ScanRequest::forPath(shared, ScanRequest::Source::drop));
        // The hook holds references to this round's case and result, which end with the round, so
        // it is taken out before they do. The swap has happened by now, as the check on the next
        // line expects.
        TreeScanSession::setStartCheckedHookForTesting({});
        EXPECT_EQ(swapped, "0");
        ASSERT_TRUE(waitForScanEnd());
        EXPECT_TRUE(alerts.replaced.empty());
        const ItemRef<FolderSystemItem>& tree = controller->dirwalker()->getRootItem();
        ASSERT_TRUE(tree);
        // The tree keeps the path the user asked for, although the folder that was read now lies
        // under the name ending in .old.
        EXPECT_EQ(tree->getFullPath(), shared);
        EXPECT_NE(tree->getItemByFilePath(shared + "/theirs.txt"), nullptr) << "the folder that was checked";
        EXPECT_EQ(tree->getItemByFilePath(shared + "/diary.txt"), nullptr) << "nothing of the private folder";
        EXPECT_EQ(tree->getItemByFilePath(shared + "/planted.txt"), nullptr);
    }
}

// The start folder's open runs off the main thread. One slower than the caller's short wait starts
// when it answers; one the user stopped meanwhile, or one that answers past the limit (after the
// user was told the folder does not answer), starts nothing when it comes.
TEST_F(TreeControllerTest, AStartFolderThatOpensLateStartsOnlyIfStillAskedForAndInTime) {
    // Each case gives the delay of the open, whether the user stops meanwhile, and then the
    // expected outcome: whether a scan starts and whether the user is told. The limit lies between
    // the two delays, as 500 ms is in time and 1600 ms is not.
    struct Case {
        const char* name;
        std::chrono::milliseconds openDelay;
        bool stop;
        bool starts;
        bool toldItDoesNotAnswer;
    };
    const Case cases[] = {
        {"slower than the wait, within the limit", std::chrono::milliseconds(500), false, true, false},
        {"stopped while it opens", std::chrono::milliseconds(500), true, false, false},
        {"past the limit", std::chrono::milliseconds(1600), false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared in every round, because the check below compares the whole list with what this
        // case alone should add.
        alerts.notAnswering.clear();
        const int startsBefore = hangGuard.starts;
        files->slowToOpen = home;
        files->openDelay = c.openDelay;
        controller->doScanFolder(home);
        EXPECT_TRUE(controller->isProcessing()) << "a start that waits for its folder counts as running";
        if (c.stop) controller->stopAction();
        // Runs for the full 2.2 seconds, longer than the slowest open of 1.6, so a late answer has
        // arrived before anything is checked.
        platform::RunLoop::main().runUntil([] { return false; }, platform::Seconds(2.2));
        files->slowToOpen.clear();
        // A start is counted by the hang guard, which is set going when a walk begins and not
        // while the folder is still being opened.
        EXPECT_EQ(hangGuard.starts - startsBefore, c.starts ? 1 : 0);
        EXPECT_EQ(alerts.notAnswering, c.toldItDoesNotAnswer ? std::vector<std::string>{home} : std::vector<std::string>{});
        ASSERT_TRUE(waitForScanEnd());
        EXPECT_FALSE(controller->isProcessing());
    }
}

// A link the user chose names the folder it leads to: that folder is scanned, under the link's name.
TEST_F(TreeControllerTest, ALinkTheUserChoseScansTheFolderItLeadsTo) {
    const std::string music = home + "/Music";
    const std::string link = home + "/Songs";
    std::filesystem::create_directory_symlink(music, link);
    controller->doScanFolder(link);
    ASSERT_TRUE(waitForScanEnd());
    // A link chosen by the user is not taken for a folder that was swapped during the start, so no
    // such alert appears.
    EXPECT_TRUE(alerts.replaced.empty());
    const ItemRef<FolderSystemItem>& tree = controller->dirwalker()->getRootItem();
    ASSERT_TRUE(tree);
    EXPECT_EQ(tree->getFullPath(), link);
    // Paths inside the tree are built on the link's name as well, so the song is found below the
    // link and not below Music.
    EXPECT_NE(tree->getItemByFilePath(link + "/song.mp3"), nullptr);
}

// A burst of missing folders (a second launch hands over many) asks about one at a time, each
// once while it waits, and never stacks up more alerts than a user would click away.
TEST_F(TreeControllerTest, MissingFolderAlertsComeOneAtATimeEachOnceAndAtMostSixteenWait) {
    // Answers are kept back as callbacks, so the first alert stays open while the burst arrives.
    alerts.holdMissingAnswers = true;
    auto gone = [&](int i) { return home + "/gone " + std::to_string(i); };
    testing::internal::CaptureStderr();
    // Three rounds of forty paths: the first is shown, numbers 1 to 15 wait, and 16 to 39 are
    // turned away with a line on stderr. The later rounds repeat paths that are shown or waiting,
    // and those are dropped without a line.
    for (int round = 0; round < 3; ++round)
        for (int i = 0; i < 40; ++i) controller->showMissingFolderAlert(gone(i));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(alerts.missingAsked, std::vector<std::string>{gone(0)}) << "one alert at a time";
    for (int i = 0; i < 40; ++i) {
        // The line end is part of the search, as "gone 1" would otherwise be found inside "gone
        // 16".
        const bool named = err.find(gone(i) + "\n") != std::string::npos;
        EXPECT_EQ(named, i >= 16) << gone(i) << "\n" << err;
    }
    EXPECT_NE(err.find("Not asked about a missing folder"), std::string::npos) << err;

    std::vector<std::string> expected{gone(0)};
    for (int answered = 0; answered < 16; ++answered) {
        // Answered callbacks stay in the list, so after n answers it holds n + 1 and the last one
        // belongs to the open alert. Asserted because back() on an empty list is undefined.
        ASSERT_EQ(alerts.heldMissingAnswers.size(), static_cast<std::size_t>(answered + 1));
        // At this point number 3 is open and number 5 is still in the queue; a second entry for it
        // would show up as an extra question later.
        if (answered == 3) controller->showMissingFolderAlert(gone(5));  // waits already: not asked again
        alerts.heldMissingAnswers.back()(false);
        // An answer brings up the next alert within the same call. The sixteenth answer, for
        // number 15, finds the queue empty and brings none.
        if (answered + 1 < 16) expected.push_back(gone(answered + 1));
        EXPECT_EQ(alerts.missingAsked, expected);
    }
    // Every alert answered: a folder missing again is asked about again.
    controller->showMissingFolderAlert(gone(0));
    expected.push_back(gone(0));
    EXPECT_EQ(alerts.missingAsked, expected);
}

TEST_F(TreeControllerTest, DroppedFoldersGoToTheRecentsAndTheFirstScansOnlyWhenIdle) {
    const std::string a = folder("A"), b = folder("B"), c = folder("C");
    const std::string file = home + "/notes.txt";
    // The dropped file is passed over. The first folder is added last, after the others, so the
    // drop of A, B, C leaves the recents as B, C, A with A selected and scanned.
    controller->filesDragged(nullptr, {a, file, b, c});
    EXPECT_EQ(paths(recents->getFoldersArray()), (std::vector<std::string>{b, c, a}));
    EXPECT_EQ(controller->getProcessingVol(), a);
    ASSERT_TRUE(waitForScanEnd());

    const std::string d = folder("D"), e = folder("E"), f = folder("F");
    // The scan is held so that the controller is certainly busy when the second drop comes.
    startHeld(home, home + "/Music");
    controller->filesDragged(nullptr, {d, e, f});
    EXPECT_EQ(paths(recents->getFoldersArray()), (std::vector<std::string>{b, c, a, e, f, d}));
    EXPECT_EQ(controller->getProcessingVol(), home) << "busy: none started";
    // The first dropped folder is selected even though no scan starts for it, while the running
    // scan stays with the home folder.
    EXPECT_EQ(sidebar->getObjectForSelectedRow()->getFullPath(), d);
}

TEST_F(TreeControllerTest, AVolumeIsSelectedNeverAddedToTheRecents) {
    controller->doScanFolder(dataVolume, false);
    EXPECT_EQ(sidebar->getObjectForSelectedRow(), volume());
    EXPECT_TRUE(recents->getFoldersArray().empty());
    controller->addToFavoriteFolderWithPath(dataVolume);
    // The one favourite is the home folder from the set-up; the volume was not added.
    EXPECT_EQ(favourites->getFoldersArray().size(), 1u);
    controller->startAction();
    EXPECT_FALSE(controller->dockProgress().isIndeterminate()) << "a volume";
    ASSERT_TRUE(waitForScanEnd());
    EXPECT_EQ(volume()->scanningState(), ScanningState::Finished);
    EXPECT_TRUE(volume()->scannedRoot()->isVol());
}

TEST_F(TreeControllerTest, RemovingTheScannedRecentStopsItsScanFirst) {
    const std::string music = home + "/Music";
    controller->doScanFolder(music, false);
    startHeld(music, music);
    controller->removeFolderFromFavoriteWithPath(music);
    // The walk is still held, so the cancel mark and the empty list show that the removal did not
    // wait for the walk to end.
    EXPECT_TRUE(controller->dirwalker()->currentWalk()->isCancelled());
    EXPECT_TRUE(recents->getFoldersArray().empty());
    // The walk needs its release to notice the cancel; the wait below would run out otherwise.
    files->release();
    EXPECT_TRUE(waitForScanEnd());
}

TEST_F(TreeControllerTest, ARecentBecomesAFavouriteAndLeavesTheRecents) {
    const std::string music = home + "/Music";
    controller->doScanFolder(music, false);
    EXPECT_TRUE(controller->isSelectedRecentFolder());
    controller->actionAddToFavorites();
    EXPECT_TRUE(controller->isFolderAtPathInFavorite(music));
    EXPECT_TRUE(recents->getFoldersArray().empty());
    EXPECT_FALSE(controller->isSelectedRecentFolder());
    // The entry moved to another list, so the selection is compared by path: it follows the folder
    // to its new place.
    EXPECT_EQ(sidebar->getObjectForSelectedRow()->getFullPath(), music);
}

TEST_F(TreeControllerTest, TheDiagramMenuAddsAsksAndRemovesFavouritesByPath) {
    const std::string a = folder("A");
    // The parent is handed to the node as a plain pointer, so it is kept in a variable of its own
    // that outlives the node.
    const auto top = FolderSystemItem::initWithPathSize(home, nullptr, 0, 0, false, false);
    const auto node = FolderSystemItem::initWithPathSize("A", top.get(), 0, 0, false, false);
    const auto pathless = FolderSystemItem::initWithPathSize("", nullptr, 0, 0, false, false);
    ASSERT_EQ(node->getFullPath(), a);
    // Calls go through the interface the menu uses. The node is not an entry of the favourites
    // list, so a match can come only from its path.
    FavoriteControllerProtocol& menu = *controller;
    std::vector<std::string> listed = paths(favourites->getFoldersArray());

    EXPECT_FALSE(menu.isFolderItemFavorite(*node));
    menu.addFolderToFavorites(*node);
    EXPECT_TRUE(menu.isFolderItemFavorite(*node));
    const std::vector<std::string> before = listed;
    listed.push_back(a);
    EXPECT_EQ(paths(favourites->getFoldersArray()), listed);
    EXPECT_FALSE(menu.isFolderItemFavorite(*pathless)) << "no entry with an empty path";
    menu.removeFolderFromFavorites(*node);
    EXPECT_FALSE(menu.isFolderItemFavorite(*node));
    // The list is back in its former order, so the removal took only the entry that had been
    // added.
    EXPECT_EQ(paths(favourites->getFoldersArray()), before);
}

TEST_F(TreeControllerTest, TheListsLoadAgainAsAScanAndTheQuitLeftThem) {
    const std::string music = home + "/Music", a = folder("A");
    controller->doScanFolder(music, false);
    favourites->addFolderToList(a, true);
    // Resets the defaults before reading, so that the answer reflects what was stored and not what
    // the running lists hold. The result is empty when the key was never saved.
    auto freshly = [] {
        platform::UserDefaults::resetForTesting();
        return platform::UserDefaults::standard()->stringArrayForKey(FFoldersController::kDefaultsKey);
    };
    // A second list, loaded from the preferences alone, so that the controller's own recents
    // cannot make the check pass.
    RecentsController recentsAgain(10, {});
    ASSERT_TRUE(recentsAgain.initFromPreferences());
    EXPECT_EQ(paths(recentsAgain.getFoldersArray()), std::vector<std::string>{music}) << "saved by the scan";
    EXPECT_FALSE(freshly()) << "the favourites wait for the quit";

    // Posts the quit notification directly; saving the favourites hangs on it, not on the change
    // to the list.
    platform::NotificationCenter::defaultCenter().post("applicationWillTerminate", nullptr, {});
    EXPECT_EQ(freshly(), (std::vector<std::string>{home, a}));
}

TEST_F(TreeControllerTest, UnmountingTheScannedVolumeStopsTheScanFirst) {
    const auto selectedBefore = favourites->getFolderItemByPath(home);
    startHeld(dataVolume, dataVolume);
    // Starts as false, so the check below also fails if the panel is never told of the removal.
    bool cancelledFirst = false;
    // Looks at the walk at the very moment the panel learns of the removal, which is the only way
    // to see the order of the two steps.
    panel.onVolumeRemoved = [&](const std::string&) {
        cancelledFirst = controller->dirwalker()->currentWalk()->isCancelled();
    };
    auto& workspace = platform::workspaceNotificationCenter();
    workspace.post(platform::kDidUnmountNotification, nullptr, {});  // no path: nothing
    workspace.post(platform::kDidUnmountNotification, nullptr, {{platform::kDevicePathKey, 7}});
    EXPECT_TRUE(panel.removedVolumes.empty());
    // Only this post carries a path as text. The one without a path and the one with a number
    // under the key were ignored.
    workspace.post(platform::kDidUnmountNotification, nullptr, {{platform::kDevicePathKey, dataVolume}});
    EXPECT_TRUE(cancelledFirst);
    EXPECT_EQ(panel.removedVolumes, std::vector<std::string>{dataVolume});
    EXPECT_EQ(controller->dirwalker()->getVolumesInfo().size(), 0u);
    EXPECT_EQ(sidebar->rows().size(), 1u);
    EXPECT_EQ(sidebar->getObjectForSelectedRow(), selectedBefore) << "the volume's entry went: any entry";
    // Let go only now, so the earlier checks hold for a walk that could not have ended on its own.
    files->release();
    EXPECT_TRUE(waitForScanEnd());
}

TEST_F(TreeControllerTest, AMountedVolumeJoinsTheSidebarAndTheSelectionStays) {
    controller->selectVolumeByName(home);
    const std::string stick = machine.folder("Stick");
    // The volume has to be in the mount table before the notification goes out, as the post
    // carries only its path.
    machine.mount(stick, "8:17", "vfat", "/dev/sdb1", platform::FileSystemSizes{2'000'000, 1'000'000, 10});
    platform::workspaceNotificationCenter().post(platform::kDidMountNotification, nullptr,
                                                 {{platform::kDevicePathKey, stick}});
    ASSERT_EQ(sidebar->rows().size(), 3u);
    EXPECT_EQ(sidebar->rows()[2]->getFullPath(), stick);
    EXPECT_EQ(sidebar->getObjectForSelectedRow()->getFullPath(), home);
}

TEST_F(TreeControllerTest, AnUnreadableMountTableLeavesOnlyTheFolders) {
    std::filesystem::remove(machine.sources().mountInfoPath);
    // Reads the volumes again first and fills the sidebar second; the other way round the sidebar
    // would be filled from the old list.
    controller->dirwalker()->enumerateVolumes();
    controller->locations().fillVolumesTable(false);
    EXPECT_EQ(sidebar->headers(), std::vector<std::string>{"Folders"});
    ASSERT_EQ(sidebar->rows().size(), 1u);
    EXPECT_EQ(sidebar->getObjectForSelectedRow()->getFullPath(), home);
}

TEST_F(TreeControllerTest, TheMountWatcherAddsAndRemovesAVolumeWithItsHeader) {
    // Made before the stick is mounted, so that the first check finds a table that differs from
    // the one at its start.
    platform::MountWatcher watcher(machine.sources());
    const std::string before = machine.sources().mountInfoPath;
    const std::string stick = machine.folder("Stick");
    std::string table;
    {
        std::ifstream in(before);
        // Read before the mount changes the table. The empty braces are the end iterator, so the
        // whole file is taken, and the inner block closes it before it is written again.
        table.assign(std::istreambuf_iterator<char>(in), {});
    }
    machine.mount(stick, "8:17", "vfat", "/dev/sdb1", platform::FileSystemSizes{2'000'000, 1'000'000, 10});
    watcher.checkNow();
    EXPECT_EQ(sidebar->headers(), (std::vector<std::string>{"Storages", "External Disks", "Folders"}));
    ASSERT_EQ(sidebar->rows().size(), 3u);
    EXPECT_EQ(sidebar->rows()[2]->getFullPath(), stick);

    // Writing the earlier text back is how the stick disappears; the watcher finds the change by
    // itself on the next check.
    machine.mounts(table);
    watcher.checkNow();
    // No rebuild after an unmount: the empty "Folders" header goes with the stick's.
    EXPECT_EQ(sidebar->headers(), std::vector<std::string>{"Storages"});
    // Two rows are left, the home folder and the data volume, so only the header went and not the
    // folder.
    EXPECT_EQ(sidebar->rows().size(), 2u);
}

TEST_F(TreeControllerTest, UnchangedSizesLeaveTheSidebarAlone) {
    const int resets = sidebar->resets;
    const int refreshes = panel.refreshes;
    controller->simpleUpdateVolumesInfo();
    EXPECT_EQ(sidebar->resets, resets);
    controller->selectVolumeByName(dataVolume);
    // Selecting may itself refresh the panel, so the count for the size change starts from here.
    const int refreshesAfterSelect = panel.refreshes;
    machine.setSizes(dataVolume, platform::FileSystemSizes{4'000'000, 2'000'000, 100});
    controller->simpleUpdateVolumesInfo();
    // One changed size causes one reset of the sidebar and one refresh of the panel, where the
    // call with equal sizes caused no reset.
    EXPECT_EQ(sidebar->resets, resets + 1);
    EXPECT_EQ(panel.refreshes, refreshesAfterSelect + 1);
    EXPECT_GE(refreshesAfterSelect, refreshes);
    EXPECT_EQ(volume()->getfsize(), 2'000'000);
}

TEST_F(TreeControllerTest, HandshakeCommandsSelectAndStart) {
    controller->softStartHomeFolder(true);
    EXPECT_EQ(controller->getProcessingVol(), home);
    ASSERT_TRUE(waitForScanEnd());
    // True starts a scan only when the home folder has no finished one yet; false, used next,
    // scans again in any case.
    controller->softStartHomeFolder(true);
    EXPECT_FALSE(controller->isProcessing()) << "scanned already";
    controller->softStartHomeFolder(false);
    EXPECT_EQ(controller->getProcessingVol(), home);
    ASSERT_TRUE(waitForScanEnd());
    QWidget window;  // the panel's
    window.show();
    // This is the answer the folder chooser gives; left unset, it stands for a cancelled choice.
    chosen = home + "/Music";
    controller->actionScanFolder();
    EXPECT_EQ(controller->getProcessingVol(), *chosen);
}

TEST_F(TreeControllerTest, AChosenAndTwoDroppedFoldersJoinTheRecentsAndTheFirstDroppedScans) {
    QWidget window;
    window.show();
    const std::string picked = folder("Picked"), first = folder("First"), second = folder("Second");
    controller->actionScanFolder();
    EXPECT_TRUE(recents->getFoldersArray().empty()) << "cancelled";
    chosen = picked;
    controller->actionScanFolder();
    ASSERT_TRUE(waitForScanEnd());
    // Picked was added by the choice. Of the drop, the second folder goes in before the first, as
    // the folder to be scanned is added last.
    controller->filesDragged(nullptr, {first, second});
    EXPECT_EQ(paths(recents->getFoldersArray()), (std::vector<std::string>{picked, second, first}));
    EXPECT_EQ(controller->getProcessingVol(), first);
}

#ifdef ORDWELL_HAVE_HANG_FUSE
// Choose Folder ends with a folder on a mount that stopped answering: the user is told which, in
// the hang alert's words, and nothing starts or joins the recents, also once the mount answers.
TEST_F(TreeControllerTest, AChosenFolderThatDoesNotAnswerIsNamedAndNothingStartsLater) {
    // Such a mount cannot be made on every machine, so the test is skipped there with the reason
    // instead of failing.
    if (auto why = hangfuse::Mount::unavailableReason()) GTEST_SKIP() << *why;
    const std::string flag = (tempHome.home() / "stalled").string();
    hangfuse::Mount mount({.hangSeconds = 30, .stallFlag = flag});
    ASSERT_TRUE(mount.mounted());
    QWidget window;  // the panel's
    window.show();
    const int startsBefore = hangGuard.starts;
    chosen = mount.path() + "/ok1";
    // The stall begins after the mount is up and before the choice is made, so the first look at
    // the chosen folder is what hangs.
    ASSERT_TRUE(hangfuse::Mount::stall(flag, true));
    controller->actionScanFolder();
    // Runs the full time, by which the wait for the folder must have been given up and the user
    // told.
    platform::RunLoop::main().runUntil([] { return false; }, platform::Seconds(1.5));
    EXPECT_EQ(alerts.notAnswering, std::vector<std::string>{*chosen});
    ASSERT_TRUE(hangfuse::Mount::stall(flag, false));
    // Gives an answer that was still pending time to come in, as that is when a late start or a
    // late recent would show.
    platform::RunLoop::main().runUntil([] { return false; }, platform::Seconds(0.5));
    EXPECT_FALSE(controller->isProcessing());
    EXPECT_EQ(hangGuard.starts, startsBefore);
    EXPECT_TRUE(recents->getFoldersArray().empty());
}
#endif

TEST_F(TreeControllerTest, ASheetHidesTheToolbarWhileShownAndGivesTheFocusBackToTheRightPanel) {
    hasSheetView->setValue(true);
    EXPECT_TRUE(toolbar.hidden);
    EXPECT_EQ(panel.activations, 0);
    // The panel is made active only when the sheet goes; while the sheet came up, the count stayed
    // at 0.
    hasSheetView->setValue(false);
    EXPECT_FALSE(toolbar.hidden);
    EXPECT_EQ(panel.activations, 1);
}

TEST_F(TreeControllerTest, TheDiagramButtonWorksOnlyOnAScannedRootWithoutASheetOrTheToolsPage) {
    startHeld(home, home + "/Music");
    EXPECT_EQ(toolbar.diagramEnabled, false) << "the root is still being scanned";
    files->release();
    ASSERT_TRUE(waitForScanEnd());
    EXPECT_EQ(toolbar.diagramEnabled, true);

    struct Case {
        bool sheet;
        bool toolsPage;
        bool enabled;
    };
    // Goes through the four combinations. The last has neither condition, which shows that the
    // button comes back on and does not stay off after the others.
    for (const Case& c : {Case{true, false, false}, Case{false, true, false}, Case{true, true, false},
                          Case{false, false, true}}) {
        SCOPED_TRACE(testing::Message() << "sheet " << c.sheet << ", tools page " << c.toolsPage);
        hasSheetView->setValue(c.sheet);
        controller->setIsAmbryPresented(c.toolsPage);
        EXPECT_EQ(toolbar.diagramEnabled, c.enabled);
        // The tools page has no say here: with the page alone the width button stays on while the
        // diagram button is off.
        EXPECT_EQ(toolbar.menuSizeEnabled, !c.sheet) << "the width button waits only for the sheet";
    }
}

TEST_F(TreeControllerTest, DestroyingTheControllerMidScanEndsCleanly) {
    startHeld(home, home + "/Music");
    // A weak pointer, so that the test does not itself keep the walk alive.
    std::weak_ptr<RQWalkOperation> walk = controller->dirwalker()->currentWalk();
    // Destroyed while the walker is held, so the walk has to outlast its controller and finish
    // without it.
    controller.reset();
    files->release();
    // The pointer expires once the last owner has let go of the walk, so this also shows that
    // nothing keeps it after the release.
    EXPECT_TRUE(platform::RunLoop::main().runUntil([&] { return walk.expired(); }, platform::Seconds(20.0)));
}

}  // namespace

// Calls the controller through the diagram's interface and looks at the one preview panel of the
// process. The using declaration of the unnamed namespace above still reaches this test.
TEST_F(TreeControllerTest, TheDiagramsPreviewRequestsDriveThePanelThisControllerControls) {
    DiagramShell& shell = *controller;
    shell.setFileItems({}, {home});
    EXPECT_FALSE(shell.isPreviewPanelVisible());
    shell.closePreviewPanel();
    // Closing with no panel open must not create one just to hide it.
    EXPECT_EQ(PreviewPanel::existingPreviewPanel(), nullptr);
    shell.showPreviewPanel();
    // Hides the fixture's member of the same name for the rest of this test.
    PreviewPanel* panel = PreviewPanel::existingPreviewPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(shell.isPreviewPanelVisible());
    // The cast picks the base part of the controller that the panel stores, so that both sides are
    // pointers of one type.
    EXPECT_EQ(panel->controller(), static_cast<QuickLookController*>(controller.get()));
    EXPECT_EQ(panel->currentPreviewItem()->previewItemURL(), std::optional<std::string>(home));
    shell.closePreviewPanel();
    EXPECT_FALSE(shell.isPreviewPanelVisible());
    // Closing only hides the panel, and the object goes on existing. It is deleted here so that
    // none is left over for a later test that expects no panel.
    delete panel;
}
