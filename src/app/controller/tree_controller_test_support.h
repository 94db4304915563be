#pragma once

// For tests of the main window controller: recording fakes of its parts, the system's file
// calls with a gate that holds a walk inside one folder, and a fixture that builds the
// controller over a made-up machine and a temporary home.

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>
#include <span>

#include "app/controller/rq_tree_controller.h"
#include "diagram/radial_controller.h"
#include "diagram/volume_folder_protocol.h"
#include "platform/fake_machine_test_support.h"
#include "platform/run_loop.h"
#include "platform/user_defaults.h"
#include "scan/locations/c_model.h"
#include "scan/locations/volume_item.h"
#include "scan/walk/walk_operation.h"
#include "scan/walk/walker_file_system.h"
#include "sidebar/folders/choose_folder_controller.h"
#include "sidebar/folders/folder_items_controller.h"
#include "sidebar/folders/open_panel_test_support.h"
#include "sidebar/volumes_table_controller.h"
#include "testsupport/temp_home.h"

namespace treetest {

// The system's file calls; the read of one chosen folder waits until the gate opens. Every
// read may also be slowed, so that a walk lasts over several of its flush ticks.
class GatedFileSystem : public TWalkerFileSystem {
public:
    std::chrono::milliseconds readDelay{0};
    // A folder whose open the hang guard gives up on, as on a mount that hangs (set before a walk).
    std::string timesOut;

    void hold(const std::string& path) {
        std::lock_guard guard(mutex_);
        held_ = path;
        open_ = false;
    }
    void release() {
        {
            std::lock_guard guard(mutex_);
            open_ = true;
        }
        changed_.notify_all();
    }
    // Whether a walker waits at the gate now.
    bool isWaiting() const {
        std::lock_guard guard(mutex_);
        return waiting_ > 0;
    }

    int openFolder(int parentFd, const std::string& name, const std::string& path, bool followLink) override {
        if (path == timesOut) return -ETIMEDOUT;
        const int fd = systemWalkerFileSystem()->openFolder(parentFd, name, path, followLink);
        std::lock_guard guard(mutex_);
        if (fd >= 0) paths_[fd] = path;
        return fd;
    }
    int readEntries(int fd, platform::BulkDirectoryReader& reader,
                    std::span<const platform::DirectoryEntry>& entries) override {
        if (readDelay.count() > 0) std::this_thread::sleep_for(readDelay);
        {
            std::unique_lock lock(mutex_);
            if (!open_ && paths_[fd] == held_) {
                ++waiting_;
                changed_.wait(lock, [&] { return open_; });
                --waiting_;
            }
        }
        return systemWalkerFileSystem()->readEntries(fd, reader, entries);
    }
    int closeFolder(int fd) override {
        {
            std::lock_guard guard(mutex_);
            paths_.erase(fd);
        }
        return systemWalkerFileSystem()->closeFolder(fd);
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::map<int, std::string> paths_;
    std::string held_;
    bool open_ = true;
    int waiting_ = 0;
};

class FakeBiggest : public TreeBiggestFiles {
public:
    void initScannningWithRoot(const ItemRef<FolderSystemItem>&) override { ++started; }
    void stopScanning() override { ++stopped; }
    int started = 0;
    int stopped = 0;
};

class FakeRightPanel : public TreeRightPanel {
public:
    struct Update {
        std::string path;
        bool rescan;
    };
    RadialController& radialViewController() override { return radial; }
    void setMainWindowShell(DiagramShell* shell) override { radial.setTreeController(shell); }
    TreeBiggestFiles& biggestVC() override { return biggest; }
    void refreshItemInfoWithTopLevelItem(const std::shared_ptr<TopLevelItem>& location) override { ++refreshes; }
    void updateWith(const std::shared_ptr<VolumeFolderProtocol>& root, bool rescan) override {
        updates.push_back({root ? root->getFullPath() : "", rescan});
    }
    void animateSwitchToScannedState(const std::shared_ptr<VolumeFolderProtocol>& root) override {
        animated.push_back(root->getFullPath());
    }
    void volumeWasRemoved(const std::string& path) override {
        if (onVolumeRemoved) onVolumeRemoved(path);
        removedVolumes.push_back(path);
    }
    void makeActive() override { ++activations; }

    RadialController radial;
    FakeBiggest biggest;
    int refreshes = 0;
    std::vector<Update> updates;
    std::vector<std::string> animated;
    std::vector<std::string> removedVolumes;
    std::function<void(const std::string&)> onVolumeRemoved;
    int activations = 0;
};

class FakeCollection : public TreeCollection {
public:
    bool getPathsArray(std::vector<std::string>& out) override {
        out.insert(out.end(), paths.begin(), paths.end());
        return !paths.empty();
    }
    void updateState() override { ++stateUpdates; }
    std::vector<std::string> paths;
    int stateUpdates = 0;
};

class FakeAlerts : public TreeAccessAlerts {
public:
    struct Shown {
        std::vector<std::string> folders;
        std::vector<std::string> unanswered;
        bool showSuppress;
    };
    void askToRemoveMissingFolder(const std::string& path, std::function<void(bool)> completion) override {
        missingAsked.push_back(path);
        completion(answerYes);
    }
    bool shouldAskToGrantAccessForPath(const std::string&) override { return true; }
    std::vector<std::string> inaccessibleFoldersIn(const FolderSystemItem&, const std::vector<RefusedFolder>&) override {
        return inaccessible;
    }
    std::vector<std::string> unansweredFoldersIn(const std::vector<std::string>& paths, double limitSeconds) override {
        std::vector<std::string> lines;
        for (const std::string& path : paths) lines.push_back(path + " after " + std::to_string(limitSeconds));
        return lines;
    }
    void showGrantAccess(const std::vector<std::string>& folders, const std::vector<std::string>& unanswered,
                         bool showSuppress, std::function<void(bool, bool)> completion) override {
        shown.push_back({folders, unanswered, showSuppress});
        if (completion) completion(grant, tickBox);
    }
    void showGrantFullDiskAccess() override { ++paneOpened; }
    bool isPathAccessible(const std::string&) override { return accessible; }
    void showRescanAdviceAfterGrantingAccess(std::function<void(bool)> completion) override {
        ++rescanAdvised;
        completion(rescan);
    }

    bool answerYes = false;
    std::vector<std::string> missingAsked;
    std::vector<std::string> inaccessible;
    bool grant = false;
    bool tickBox = false;
    std::vector<Shown> shown;
    int paneOpened = 0;
    bool accessible = false;
    bool rescan = false;
    int rescanAdvised = 0;
};

class FakeHangGuard : public TreeHangGuard {
public:
    void onScanStarted() override { ++starts; }
    bool isScanStuck() const override { return stuck; }
    void forceShowAlert() override { ++alerts; }
    int starts = 0;
    bool stuck = false;
    int alerts = 0;
};

class FakeRelaunch : public TreeRelaunch {
public:
    void onScanStartedWith(const std::string& path) override { started.push_back(path); }
    void onScanFinished() override { ++finished; }
    std::vector<std::string> started;
    int finished = 0;
};

class FakeToolbar : public TreeToolbar {
public:
    void changeToolBarButtonsVisibility(bool hidden) override { this->hidden = hidden; }
    void setShowHideDiagramEnabled(bool enabled) override { diagramEnabled = enabled; }
    void setMenuSizeButtonEnabled(bool enabled) override { menuSizeEnabled = enabled; }
    bool hidden = false;
    std::optional<bool> diagramEnabled;
    bool menuSizeEnabled = true;
};

// The sidebar's table, counting how often its rows are rebuilt.
class CountingTable : public VolumesTableController {
public:
    using VolumesTableController::VolumesTableController;
    void resetVolumesArray() override {
        ++resets;
        VolumesTableController::resetVolumesArray();
    }
    // The locations of the rows, in order (headers left out).
    Locations rows() const {
        Locations locations;
        for (int row = 0; row < numberOfRowsInTableView(); ++row) {
            if (auto item = getItemByRow(row)) locations.push_back(item);
        }
        return locations;
    }
    // The headers' titles, in order.
    std::vector<std::string> headers() const {
        std::vector<std::string> titles;
        for (int row = 0; row < numberOfRowsInTableView(); ++row) {
            if (auto group = getGroupByRow(row)) titles.push_back(group->groupName);
        }
        return titles;
    }
    int resets = 0;
};

// A controller over a made-up machine with one volume ("Data", a real folder to walk) and a home
// folder with a few files; every part a fake.
class TreeControllerTest : public ::testing::Test {
protected:
    TreeControllerTest() {
        // The folder lists keep to the temporary home's defaults.
        platform::UserDefaults::resetForTesting();
        machine.mounts(platformtest::mountInfoLine(1, "0:5", "/", "/proc", "rw", "proc", "proc"));
        dataVolume = machine.folder("Data");
        machine.mount(dataVolume, "8:1", "ext4", "/dev/sda1", platform::FileSystemSizes{4'000'000, 3'000'000, 100});
        writeFile(dataVolume + "/big.bin", 64 * 1024);
        home = (tempHome.home() / "anna").string();
        std::filesystem::create_directories(home + "/Music");
        writeFile(home + "/Music/song.mp3", 32 * 1024);
        writeFile(home + "/notes.txt", 4 * 1024);
        sidebar = std::make_shared<CountingTable>(home);
        RQTreeController::Parts parts;
        parts.volumesController = sidebar;
        parts.favourites = std::make_shared<FFoldersController>(home);
        parts.recents = std::make_shared<RecentsController>(10, std::vector<std::string>{});
        parts.chooseFolderController =
            std::make_shared<ChooseFolderController>(AnsweredOpenPanel::answering([this] { return chosen; }));
        parts.rightPanel = &panel;
        parts.collection = &collection;
        parts.accessAlerts = &alerts;
        parts.hangGuard = &hangGuard;
        parts.relaunch = &relaunch;
        parts.toolbar = &toolbar;
        parts.hasSheetView = hasSheetView;
        parts.dockProgress = std::make_shared<KTProgressIndicator>();
        parts.walkerFileSystem = files;
        favourites = parts.favourites;
        recents = parts.recents;
        controller = RQTreeController::create(std::move(parts));
        controller->awakeFromNib();
    }
    ~TreeControllerTest() override {
        files->release();
        std::weak_ptr<RQWalkOperation> walk;
        if (controller) walk = controller->dirwalker()->currentWalk();
        controller.reset();
        platform::RunLoop::main().runUntil([&] { return walk.expired(); }, platform::Seconds(20.0));
        platform::UserDefaults::resetForTesting();
    }

    static void writeFile(const std::string& path, std::size_t bytes) {
        platformtest::writeTextFile(path, std::string(bytes, 'x'));
    }
    std::shared_ptr<TopLevelItem> volume() const { return controller->dirwalker()->getVolumeItemWithPath(dataVolume); }
    std::string folder(const std::string& name) const {
        std::filesystem::create_directories(home + "/" + name);
        return home + "/" + name;
    }
    bool waitForScanEnd(double seconds = 20.0) {
        return platform::RunLoop::main().runUntil([&] { return !controller->isProcessing() && !controller->isFinalizing(); },
                                                  platform::Seconds(seconds));
    }
    // Starts the scan of `path` and waits until its walk is held in the folder `held`.
    void startHeld(const std::string& path, const std::string& held) {
        files->hold(held);
        controller->doScanFolder(path);
        ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return files->isWaiting(); }, platform::Seconds(20.0)));
    }

    testsupport::ScopedHome tempHome;
    platformtest::FakeMachine machine;
    std::string dataVolume;
    std::string home;
    std::optional<std::string> chosen;
    std::shared_ptr<GatedFileSystem> files = std::make_shared<GatedFileSystem>();
    std::shared_ptr<CountingTable> sidebar;
    std::shared_ptr<FFoldersController> favourites;
    std::shared_ptr<RecentsController> recents;
    FakeRightPanel panel;
    FakeCollection collection;
    FakeAlerts alerts;
    FakeHangGuard hangGuard;
    FakeRelaunch relaunch;
    FakeToolbar toolbar;
    std::shared_ptr<SimpleObservableBoolean> hasSheetView = std::make_shared<SimpleObservableBoolean>(false);
    std::shared_ptr<RQTreeController> controller;
};

}  // namespace treetest
