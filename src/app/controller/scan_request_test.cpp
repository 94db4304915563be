#include "app/controller/scan_request.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/controller/tree_controller_test_support.h"

namespace {

namespace fs = std::filesystem;
using treetest::TreeControllerTest;
using Source = ScanRequest::Source;

FolderIdentity statOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return {st.st_dev, st.st_ino};
}

// What the start's listeners heard, in order.
struct HeardStarts {
    std::vector<ScanRequest> requests;
    // Whether the model had a walk when each was told.
    std::vector<bool> walkRunning;
};

class ScanRequestTest : public TreeControllerTest {
protected:
    ScanRequestTest() {
        controller->scanSession().addStartListener([this](const ScanRequest& request) {
            heard.requests.push_back(request);
            heard.walkRunning.push_back(controller->dirwalker()->startPath().has_value());
        });
    }
    // Another folder under the same path: the old one moved aside, so its inode stays taken.
    void swap(const std::string& path) {
        fs::rename(path, path + ".old");
        fs::create_directories(path);
    }

    HeardStarts heard;
};

TEST(ScanRequest, APathIsMadeAbsoluteAndNamesTheFolderOfOneStat) {
    testsupport::ScopedHome home;
    const fs::path folder = home.home() / "Music";
    fs::create_directories(folder);
    const fs::path before = fs::current_path();
    fs::current_path(home.home());
    struct Case {
        std::string given;
        std::string path;
        bool exists;
    };
    const std::vector<Case> cases = {
        {"Music", folder.string(), true},
        {folder.string() + "/", folder.string(), true},
        {folder.string() + "//", folder.string(), true},
        {"/", "/", true},
        {folder.string() + "/Gone", folder.string() + "/Gone", false},
        {"", "", false},
    };
    for (const Case& c : cases) {
        const ScanRequest request = ScanRequest::forPath(c.given, Source::commandLine);
        EXPECT_EQ(request.path, c.path) << c.given;
        EXPECT_EQ(request.source, Source::commandLine);
        ASSERT_EQ(request.identity.has_value(), c.exists) << c.given;
        if (c.exists) {
            EXPECT_EQ(*request.identity, statOf(c.path)) << c.given;
        }
    }
    fs::current_path(before);
}

TEST_F(ScanRequestTest, AFolderSwappedBetweenRequestAndStartIsNotScannedAndNoHookHearsOfIt) {
    const std::string music = home + "/Music";
    const ScanRequest request = ScanRequest::forPath(music, Source::drop);
    swap(music);
    controller->startScan(request);
    EXPECT_FALSE(controller->isProcessing());
    EXPECT_EQ(alerts.replaced, std::vector<std::string>{music});
    EXPECT_TRUE(heard.requests.empty());
    EXPECT_EQ(hangGuard.starts, 0);
    EXPECT_TRUE(relaunch.started.empty());

    // Gone between request and start: the missing-folder alert, no scan either.
    const ScanRequest gone = ScanRequest::forPath(music, Source::drop);
    fs::remove(music);
    controller->startScan(gone);
    EXPECT_FALSE(controller->isProcessing());
    EXPECT_EQ(alerts.missingAsked, std::vector<std::string>{music});

    // Asked again, the folder there now is the one requested and scanned.
    fs::create_directories(music);
    const ScanRequest again = ScanRequest::forPath(music, Source::drop);
    controller->startScan(again);
    EXPECT_EQ(controller->getProcessingVol(), music);
    ASSERT_EQ(heard.requests.size(), 1u);
    EXPECT_EQ(heard.requests[0].identity, statOf(music));
    EXPECT_EQ(alerts.replaced.size(), 1u);
    ASSERT_TRUE(waitForScanEnd());
}

TEST_F(ScanRequestTest, TheHooksHearEachStartWithItsRequestBeforeTheWalkAndStayOffItsRoad) {
    const std::string music = folder("Music");
    // The sidebar hands up the location it starts: no path is read back from it.
    sidebar->startScanItem(favourites->getFolderItemByPath(home));
    EXPECT_EQ(controller->getProcessingVol(), home);
    ASSERT_TRUE(waitForScanEnd());
    controller->doScanFolder(music, true, Source::chooseFolder);
    EXPECT_EQ(sidebar->getObjectForSelectedRow()->getFullPath(), music);
    ASSERT_TRUE(waitForScanEnd());
    // A menu command scans what the sidebar last said it shows.
    controller->toggleStartStopScan();
    ASSERT_TRUE(waitForScanEnd());

    ASSERT_EQ(heard.requests.size(), 3u);
    const std::vector<std::pair<std::string, Source>> expected = {
        {home, Source::sidebar}, {music, Source::chooseFolder}, {music, Source::command}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(heard.requests[i].path, expected[i].first) << i;
        EXPECT_EQ(heard.requests[i].source, expected[i].second) << i;
        EXPECT_EQ(heard.requests[i].identity, statOf(expected[i].first)) << i;
        EXPECT_FALSE(heard.walkRunning[i]) << "told before the walk, " << i;
    }
    EXPECT_EQ(hangGuard.starts, 3);
    EXPECT_EQ(relaunch.started, (std::vector<std::string>{home, music, music}));
}

TEST_F(ScanRequestTest, ADeselectedSidebarLeavesTheHomeFolderToScan) {
    const std::string music = folder("Music");
    controller->doScanFolder(music, false);
    sidebar->onTableViewSelectionChanged(-1);
    controller->startAction();
    EXPECT_EQ(controller->getProcessingVol(), home);
    ASSERT_TRUE(waitForScanEnd());
}

}  // namespace
