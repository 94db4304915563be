#pragma once

// For tests of the program as a user gets it: the launch that main() makes, over a made-up machine
// with one volume and a temporary home whose consent is stored, so the main window shows at once.
// Its walks pass through a gate with no delay unless the test sets one.

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTest>
#include <QWindow>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/controller/rq_tree_controller.h"
#include "app/launch/application_launch.h"
#include "app/window/window_test_support.h"
#include "diagram/radial_controller.h"
#include "diagram/views/radial_view.h"
#include "platform/application_icon.h"
#include "platform/bundle.h"
#include "platform/fake_machine_test_support.h"
#include "platform/run_loop.h"
#include "platform/user_defaults.h"
#include "scan/locations/c_model.h"
#include "testsupport/stored_consent.h"
#include "testsupport/temp_home.h"
#include "testsupport/window_events.h"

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

    // folder1 to folder5 with a file each, each folder bigger than the one before.
    void fiveFolders() {
        for (int f = 1; f < 6; ++f)
            file(volume + "/folder" + std::to_string(f) + "/file" + std::to_string(f), 409600u * static_cast<std::size_t>(f));
    }
    // Makes the window the active one, as the window manager does on a click, and waits for it.
    bool activateWindow() {
        QApplication::setActiveWindow(&window());
        window().windowHandle()->requestActivate();
        return QTest::qWaitForWindowActive(&window());
    }
    // The scan, the window active, and the diagram done with its appearance (it takes no drag or
    // click while it animates).
    bool scanAndActivate() {
        if (!launchAndScan() || !activateWindow()) return false;
        auto* chart = qobject_cast<RadialView*>(testsupport::findControl(&window(), "radial.resultsRadial.view"));
        return chart && runUntil([&] { return !chart->controller()->isRDAnimating(); }, 5);
    }
    // A key to the open menu, else to the window, then the key's work.
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            QTest::keyClick(popup, key, modifiers);
        } else {
            QTest::keyClick(window().windowHandle(), key, modifiers);
        }
        pump(0.15);
    }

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

// How a child run of this test executable ended, timed from the line it wrote to say it was ready.
struct ChildEnding {
    bool marked = false;
    bool ended = false;
    int exitCode = -1;
    QProcess::ExitStatus exitStatus = QProcess::CrashExit;
    qint64 millisecondsAfterMark = -1;
    std::string output;
};

// Runs the disabled test `test` of this executable as a child, with `variable` set to `value`.
// Once the child writes `mark`, `atMark` gets it (to send it a signal, say) and its end is timed
// from then; generous waits, as a child that does not end, not a slow end, is what fails.
inline ChildEnding runTimedChild(const char* test, const char* variable, const char* value, const char* mark,
                                 const std::function<void(QProcess&)>& atMark = {}) {
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(variable), QString::fromLatin1(value));
    // The thread checker sleeps a second at exit by default, for threads still running to show
    // their races; the child's own end is what is timed here.
    const QString threadChecks = environment.value(QStringLiteral("TSAN_OPTIONS"));
    environment.insert(QStringLiteral("TSAN_OPTIONS"),
                       threadChecks + (threadChecks.isEmpty() ? "" : ":") + QStringLiteral("atexit_sleep_ms=0"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_also_run_disabled_tests"),
                                                          QStringLiteral("--gtest_filter=") + QLatin1String(test)});
    ChildEnding ending;
    if (!child.waitForStarted(10000)) return ending;
    QByteArray output;
    QElapsedTimer sinceStart;
    sinceStart.start();
    while (!ending.marked && sinceStart.elapsed() < 120000 && child.state() != QProcess::NotRunning) {
        child.waitForReadyRead(100);
        output += child.readAll();
        ending.marked = output.contains(mark);
    }
    QElapsedTimer sinceMark;
    if (ending.marked) {
        if (atMark) atMark(child);
        sinceMark.start();
    }
    ending.ended = child.waitForFinished(ending.marked ? 30000 : 1000);
    if (ending.marked) ending.millisecondsAfterMark = sinceMark.elapsed();
    if (!ending.ended) {
        child.kill();
        child.waitForFinished(5000);
    }
    output += child.readAll();
    ending.exitCode = child.exitCode();
    ending.exitStatus = child.exitStatus();
    ending.output = output.toStdString();
    return ending;
}

}  // namespace launchtest
