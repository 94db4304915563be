/*
 * Tests the folder tests and the panel's course against real folders in a temporary directory. The
 * panel tests put a scripted panel in place of a real one: choose() opens it, the test ends it by
 * index, and every completion adds an entry to got. Comparing the whole of got therefore checks
 * both the answers and how many times callers were called. The last test needs a mount that can be
 * made to stop answering, and is built only where that support exists.
 */
#include "sidebar/folders/choose_folder_controller.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sidebar/folders/open_panel_test_support.h"
#include "testsupport/temp_home.h"
#ifdef ORDWELL_HAVE_HANG_FUSE
#include <QElapsedTimer>

#include <chrono>
#include <thread>

#include "platform/qt_run_loop.h"
#include "testsupport/hang_fuse/hang_fuse.h"
#include "testsupport/window_events.h"
#endif

namespace {

namespace fs = std::filesystem;
using Response = OpenPanel::Response;
using Paths = std::vector<std::optional<std::string>>;

TEST(ChooseFolderControllerTest, TakesFoldersAndLinksToThemNothingElse) {
    testsupport::TempDir dir;
    const fs::path folder = dir.path() / "folder";
    fs::create_directory(folder);
    const fs::path file = dir.write("file.txt", "x");
    fs::create_directory_symlink(folder, dir.path() / "to-folder");
    fs::create_symlink(file, dir.path() / "to-file");
    fs::create_symlink(dir.path() / "nowhere", dir.path() / "dangling");
    ChooseFolderController controller;
    // Links are judged by what they lead to: the one to a folder is taken, while those to a file
    // and to nothing are refused just as a plain file and a missing path are.
    const struct {
        std::string path;
        bool accepted;
    } cases[] = {
        {folder.string(), true},
        {"/", true},  // a volume's mount point
        {(dir.path() / "to-folder").string(), true},
        {file.string(), false},
        {(dir.path() / "to-file").string(), false},
        {(dir.path() / "dangling").string(), false},
        {(dir.path() / "missing").string(), false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(controller.processUserAddedPath(c.path), c.accepted) << c.path;
}

TEST(ChooseFolderControllerTest, TheAccessCheckSaysYesBeforeItReturns) {
    ChooseFolderController controller;
    for (const bool isVolume : {false, true}) {
        // Starts empty so that a completion that never ran differs from one that answered false.
        // The path does not exist, which shows that the answer does not depend on it.
        std::optional<bool> granted;
        controller.checkAccessFor("/no/such/place", isVolume, [&](bool answer) { granted = answer; });
        EXPECT_EQ(granted, std::optional(true)) << isVolume;
    }
}

// A shown window for the panel, and a controller whose panels the test answers.
class ChooseFolderPanelTest : public ::testing::Test {
protected:
    ChooseFolderPanelTest() {
        window.show();
        folder = (dir.path() / "Pictures").string();
        fs::create_directory(folder);
    }
    // Each call opens a further panel, so the first choice in a test is index 0 in panels, the
    // second index 1.
    void choose() {
        controller->chooseFolderToScanWithCompletion([this](std::optional<std::string> path) { got.push_back(path); });
    }

    testsupport::TempDir dir;
    std::string folder;
    QWidget window;
    std::shared_ptr<AnsweredPanels> panels = std::make_shared<AnsweredPanels>();
    // Declared after the window and the panels' record, so it is destroyed before them.
    std::unique_ptr<ChooseFolderController> controller =
        std::make_unique<ChooseFolderController>(AnsweredOpenPanel::factory(panels));
    Paths got;
};

TEST_F(ChooseFolderPanelTest, AConfirmedFolderComesBackOnceWithTheChooseTexts) {
    choose();
    ASSERT_EQ(panels->shown.size(), 1u);
    EXPECT_EQ(panels->shown[0]->message, "Select folder to scan");
    EXPECT_EQ(panels->shown[0]->buttonTitle, "Select");
    EXPECT_TRUE(got.empty()) << "the panel is still open";
    const std::string other = (dir.path() / "Other").string();
    fs::create_directory(other);
    // Two folders are confirmed; the controller takes the back of the list, so folder wins over
    // other.
    panels->end(0, Response::ok, {other, folder});
    EXPECT_EQ(got, Paths{folder}) << "the last chosen";
}

TEST_F(ChooseFolderPanelTest, CancelOrAFolderGoneBeforeTheEndGivesNoPathOnce) {
    choose();
    // A folder is set although the panel is cancelled, so the response alone must lead to no path.
    panels->shown[0]->urls = {folder};
    const std::function<void(Response)> ended = panels->shown[0]->ended;
    ended(Response::cancel);
    // The first ending emptied the shared holder, so this one returns before it looks at the
    // panel.
    ended(Response::ok);  // the same panel cannot end twice
    EXPECT_EQ(got, Paths{std::nullopt});

    choose();
    // Removed while the panel is open: the look at the panel's end finds no folder, although the
    // response is ok.
    fs::remove(folder);
    panels->end(1, Response::ok, {folder});
    choose();
    // Confirmed with nothing chosen, the third way to end without a path.
    panels->end(2, Response::ok, {});
    EXPECT_EQ(got, (Paths{std::nullopt, std::nullopt, std::nullopt}));
}

TEST_F(ChooseFolderPanelTest, ASecondPanelReplacesTheFirstWhoseCallerGetsNoPath) {
    choose();
    // Kept for comparing only, as the second choice destroys this panel. The new panel is made
    // while the old one still exists, so their addresses cannot coincide.
    OpenPanel* first = controller->openPanel();
    choose();
    EXPECT_NE(controller->openPanel(), first);
    EXPECT_EQ(panels->destroyed, 1);
    // The first caller hears at the moment of replacement, before either panel has ended.
    EXPECT_EQ(got, Paths{std::nullopt});
    panels->end(0, Response::ok, {folder});  // too late: it went
    panels->end(1, Response::ok, {folder});
    EXPECT_EQ(got, (Paths{std::nullopt, folder}));
}

TEST_F(ChooseFolderPanelTest, AReleasedControllerCallsNothing) {
    choose();
    // A copy, because the controller owns the panel and takes it along; the handler must still be
    // callable afterwards and find the controller gone.
    std::function<void(Response)> ended = panels->shown[0]->ended;
    controller.reset();
    ended(Response::ok);
    EXPECT_TRUE(got.empty());
}

TEST_F(ChooseFolderPanelTest, ThePanelGoesOnTheActiveWindowElseTheFirstElseNowhere) {
    QWidget second;
    second.show();
    QApplication::processEvents();
    QApplication::setActiveWindow(&second);
    choose();
    EXPECT_EQ(panels->shown.back()->window, &second);
    // With no active window the search falls back to the order in which windows were made, where
    // the fixture's window comes before second.
    QApplication::setActiveWindow(nullptr);
    choose();
    EXPECT_EQ(panels->shown.back()->window, &window) << "none active: the first made";

    QApplication::setActiveWindow(nullptr);
    // Hidden windows still exist, so this checks that the fallback passes over them.
    second.hide();
    window.hide();
    choose();
    // The factory is asked before the window is looked for, so a third panel is made but never
    // begun, and the count stays at 2.
    EXPECT_EQ(panels->shown.size(), 2u) << "no window, no panel";
    EXPECT_EQ(got.back(), std::nullopt);
}

#ifdef ORDWELL_HAVE_HANG_FUSE
using testsupport::runEventsFor;

// The panel has ended with a folder on a mount that stopped answering: the window is let go at
// once, the folder is named once the look's limit passed, and its late answer starts nothing.
TEST_F(ChooseFolderPanelTest, AChosenFolderThatDoesNotAnswerIsNamedAndItsLateAnswerDropped) {
    if (auto why = hangfuse::Mount::unavailableReason()) GTEST_SKIP() << *why;
    platform::QtRunLoopAttachment attachment;
    const std::string flag = (dir.path() / "stalled").string();
    hangfuse::Mount mount({.hangSeconds = 30, .stallFlag = flag});
    ASSERT_TRUE(mount.mounted());
    // The path lies on the mount, so looking at it hangs for as long as the stall flag is set.
    const std::string stalled = mount.path() + "/ok1";
    std::vector<std::string> told;
    controller->setFolderDoesNotAnswer([&](const std::string& path) { told.push_back(path); });

    ASSERT_TRUE(hangfuse::Mount::stall(flag, true));
    choose();
    QElapsedTimer clock;
    clock.start();
    panels->end(0, Response::ok, {stalled});
    // The mount would hold a direct look for up to 30 seconds, so a return in under one shows that
    // the look does not run in this call.
    EXPECT_LT(clock.elapsed(), 1000) << "the window waited for the mount";
    // Long enough for the look's time limit to pass while the mount is still stalled.
    runEventsFor(1500);
    EXPECT_EQ(got, Paths{std::nullopt});
    EXPECT_EQ(told, std::vector<std::string>{stalled});

    ASSERT_TRUE(hangfuse::Mount::stall(flag, false));
    // Lets the held look finish: its holder was emptied by the timeout, so neither got nor told
    // may grow.
    runEventsFor(500);
    EXPECT_EQ(got, Paths{std::nullopt}) << "the late answer came through";
    EXPECT_EQ(told.size(), 1u);
    // Once it answers, the same folder is taken.
    choose();
    panels->end(1, Response::ok, {stalled});
    runEventsFor(300);
    EXPECT_EQ(got, (Paths{std::nullopt, stalled}));
}
#endif

}  // namespace
