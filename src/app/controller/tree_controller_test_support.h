#pragma once

// For tests of the main window controller: a fixture that builds the controller over a made-up
// machine and a temporary home, with every part a recording fake (tree_parts_fakes_test_support.h)
// and the walks' file calls gated (gated_file_system_test_support.h).

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/controller/gated_file_system_test_support.h"
#include "app/controller/rq_tree_controller.h"
#include "app/controller/tree_parts_fakes_test_support.h"
#include "diagram/volume_folder_protocol.h"
#include "platform/fake_machine_test_support.h"
#include "platform/run_loop.h"
#include "platform/user_defaults.h"
#include "scan/locations/c_model.h"
#include "scan/locations/volume_item.h"
#include "scan/walk/walk_operation.h"
#include "sidebar/folders/choose_folder_controller.h"
#include "sidebar/folders/folder_items_controller.h"
#include "sidebar/folders/open_panel_test_support.h"
#include "sidebar/volumes_table_controller.h"
#include "testsupport/temp_home.h"

namespace treetest {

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
