#pragma once

// The main window with everything the program hangs on it: the main menu, the promotion's shortcuts
// and windows, rate reporting, the mount watcher, the alert package, and the launch delegate that
// shows the consent window or the main window and starts the scan the command line asks for.
//
// - main() makes one after its process-wide services (the web engine's pages, the run loop's
//   attachment, the termination handler); tests make the same, so that what they click is what a
//   user gets.
// - Members go in the order main() needs them gone: the delegate first, the window last.
// - What a later launch of the program hands over (single_instance.h) brings the window to the
//   front at once and is opened after the steps after consent, as the folders opened with the
//   application are: a path where nothing exists gets the missing-folder alert.
// - Main thread only.

#include <QPointer>

#include <memory>
#include <string>
#include <vector>

#include "app/handshake/single_instance.h"
#include "app/window/main_window.h"

class MainMenuController;
class p1AppDelegate;
namespace platform {
class MountWatcher;
}

class ApplicationLaunch {
public:
    struct Options {
        std::vector<std::string> arguments;
        // The sidebar's foot offers the sibling cleaner unless a test gives its own factory.
        MainWindow::Options window;
        // The instance that holds the program's name, whose requests this launch serves; none:
        // later launches are not heard.
        SingleInstance* instance = nullptr;
    };

    // Before a launch: hands what `arguments` ask to open to the program that this user already
    // runs on the instance's bus and answers true, and this launch then ends; otherwise the
    // instance holds the name from here on.
    static bool handOverToRunningInstance(SingleInstance& instance, const std::vector<std::string>& arguments);

    explicit ApplicationLaunch(Options options);
    ~ApplicationLaunch();
    ApplicationLaunch(const ApplicationLaunch&) = delete;
    ApplicationLaunch& operator=(const ApplicationLaunch&) = delete;

    // The launch itself: the consent gate, then the window and the steps after consent.
    void finishLaunching();
    // What main() does once the event loop has ended, before the launch goes: what is pending is
    // saved, a running scan is stopped and waited for, and no background work is left running
    // while the statics it reads are destroyed (a walker that the kernel holds inside a call, or
    // a walk that does not end, ends the process here). Answers the status.
    int finishRun(int status);

    MainWindow& window() { return *window_; }
    p1AppDelegate& delegate() { return *delegate_; }

private:
    void handedOver(const SingleInstance::Request& request);
    void bringToFront();

    QPointer<SingleInstance> instance_;
    std::unique_ptr<MainWindow> window_;
    // Dropped before the window, which owns the menu's delegates.
    std::unique_ptr<MainMenuController> mainMenu_;
    std::unique_ptr<platform::MountWatcher> mountWatcher_;
    std::unique_ptr<p1AppDelegate> delegate_;
};
