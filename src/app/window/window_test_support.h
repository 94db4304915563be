#pragma once

// For tests of the main window: running its events until something holds, and a fixture that
// opens it over a made-up machine with one volume and a temporary home, its walks passing
// through a gate.

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "app/controller/rq_tree_controller.h"
#include "app/controller/tree_controller_test_support.h"
#include "app/window/main_window.h"
#include "platform/bundle.h"
#include "platform/fake_machine_test_support.h"
#include "platform/run_loop.h"
#include "testsupport/temp_home.h"

namespace windowtest {

// Runs Qt's events (the content view's animations) and the main run loop's blocks until `done`
// holds or the time is up; whether it holds.
template <class Done>
bool runUntil(Done done, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        platform::RunLoop::main().runUntil(done, platform::Seconds(0.005));
    }
    return true;
}

inline void pump(double seconds) { runUntil([] { return false; }, seconds); }

// The volume /…/Data, filled by the test with file() before openWindow().
class WindowOnMachine : public ::testing::Test {
protected:
    WindowOnMachine() {
        // The window's buttons come from the built application.
        platform::Bundle::setMainForTesting(ORDWELL_BUNDLE_DIR);
        machine.mounts(platformtest::mountInfoLine(1, "0:5", "/", "/proc", "rw", "proc", "proc"));
        volume = machine.folder("Data");
        home = (tempHome.home() / "anna").string();
        std::filesystem::create_directories(home);
    }
    ~WindowOnMachine() override {
        files->release();
        if (window) {
            std::weak_ptr<RQWalkOperation> walk = window->treeController().dirwalker()->currentWalk();
            window.reset();
            platform::RunLoop::main().runUntil([&] { return walk.expired(); }, platform::Seconds(20.0));
        }
        platform::Bundle::restoreMainForTesting();
    }

    // Lines of text, as a preview shows a text file; the folders on the way are made.
    void file(const std::string& path, std::size_t size) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::string text(size, 'x');
        for (std::size_t at = 63; at < size; at += 64) text[at] = '\n';
        platformtest::writeTextFile(path, text);
        bytes_ += static_cast<std::int64_t>(size);
    }
    // The occupied size is about what the files take, so a walk asks for flushes as it reads;
    // slow reads let the walk flush what it read before a hold (a granted request, at most one
    // per tick of 0.1 s, links what every walker has handed over).
    void openWindow(int width, int height) {
        machine.mount(volume, "8:1", "ext4", "/dev/sda1", platform::FileSystemSizes{bytes_ * 4, bytes_ * 2, 100});
        files->readDelay = std::chrono::milliseconds(40);
        window = std::make_unique<MainWindow>(MainWindow::Options{home, files});
        window->resize(width, height);
        window->show();
    }

    testsupport::ScopedHome tempHome;
    platformtest::FakeMachine machine;
    std::string volume;
    std::string home;
    std::shared_ptr<treetest::GatedFileSystem> files = std::make_shared<treetest::GatedFileSystem>();
    std::unique_ptr<MainWindow> window;

private:
    std::int64_t bytes_ = 0;
};

}  // namespace windowtest
