#pragma once

// For tests of the program as a user gets it: the launch that main() makes, over a made-up machine
// with one volume and a temporary home whose consent is stored, so the main window shows at once.
// Its walks pass through a gate with no delay unless the test sets one.

#include <gtest/gtest.h>

#include <QApplication>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/controller/rq_tree_controller.h"
#include "app/launch/application_launch.h"
#include "app/window/window_test_support.h"
#include "platform/application_icon.h"
#include "platform/bundle.h"
#include "platform/fake_machine_test_support.h"
#include "platform/run_loop.h"
#include "platform/user_defaults.h"
#include "scan/locations/c_model.h"
#include "testsupport/stored_consent.h"
#include "testsupport/temp_home.h"

namespace launchtest {

using windowtest::pump;
using windowtest::runUntil;

class LaunchOnMachine : public ::testing::Test {
protected:
    LaunchOnMachine() {
        platform::Bundle::setMainForTesting(ORDWELL_BUNDLE_DIR);
        // As main() does before the launch: every window and alert shows the program's icon.
        QApplication::setWindowIcon(platform::applicationIcon());
        machine.mounts(platformtest::mountInfoLine(1, "0:5", "/", "/proc", "rw", "proc", "proc"));
        volume = machine.folder("Data");
        home = (tempHome.home() / "anna").string();
        std::filesystem::create_directories(home);
        testsupport::storeConsent();
        platform::UserDefaults::resetForTesting();
    }
    ~LaunchOnMachine() override {
        files->release();
        if (launch) {
            std::weak_ptr<RQWalkOperation> walk = window().treeController().dirwalker()->currentWalk();
            launch.reset();
            platform::RunLoop::main().runUntil([&] { return walk.expired(); }, platform::Seconds(20.0));
        }
        QApplication::setWindowIcon(QIcon());
        platform::Bundle::restoreMainForTesting();
    }

    void file(const std::string& path, std::size_t size) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        platformtest::writeTextFile(path, std::string(size, 'x'));
        bytes_ += static_cast<std::int64_t>(size);
    }

    // Launches as main() does, with `arguments` after the program's name, and shows the window
    // at `width` x `height`.
    void launchApp(std::vector<std::string> arguments, int width = 1100, int height = 700) {
        machine.mount(volume, "8:1", "ext4", "/dev/sda1", platform::FileSystemSizes{bytes_ * 4, bytes_ * 2, 100});
        arguments.insert(arguments.begin(), "Ordwell");
        MainWindow::Options options;
        options.homeFolder = home;
        options.walkerFileSystem = files;
        launch = std::make_unique<ApplicationLaunch>(ApplicationLaunch::Options{
            .arguments = std::move(arguments), .window = std::move(options), .instance = instance});
        window().resize(width, height);
        if (beforeFinishing) beforeFinishing();
        launch->finishLaunching();
    }
    // Launches with the volume as the path to scan and waits for the scan's end.
    bool launchAndScan(int width = 1100, int height = 700) {
        launchApp({"pathToScan:" + volume}, width, height);
        RQTreeController& controller = window().treeController();
        return runUntil([&] { return controller.getProcessingVol() == volume; }, 10) &&
               runUntil([&] { return !controller.isProcessing() && !controller.isFinalizing(); }, 20) &&
               (pump(0.3), true);
    }

    MainWindow& window() { return launch->window(); }

    testsupport::ScopedHome tempHome;
    platformtest::FakeMachine machine;
    std::string volume;
    std::string home;
    std::shared_ptr<treetest::GatedFileSystem> files = std::make_shared<treetest::GatedFileSystem>();
    // Runs once the window is made, before the launch finishes (when the command line's scan starts).
    std::function<void()> beforeFinishing;
    // The instance whose later launches the launch hears, as main() gives it; none by default.
    SingleInstance* instance = nullptr;
    std::unique_ptr<ApplicationLaunch> launch;

private:
    std::int64_t bytes_ = 0;
};

}  // namespace launchtest
