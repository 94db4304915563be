#pragma once

// LimitedTimePerformerControllerObjcCover: what the scans' hang guard (scan/hang_guard/) asks of
// the application, given to it once when the cover is made:
//
// - a restart after a hang relaunches the application through the bundle's "relaunch" helper,
//   which starts it again once this program has let go of its instance name on the session bus
//   (else once its process has ended); the program then saves its state, closes its windows,
//   releases the name and ends, without waiting for a thread the kernel holds inside a call.
//   A helper that does not start leaves the program running, with nothing left to fire later;
// - a hang report becomes a support e-mail draft of the type "Freezes" with the report, as the
//   guard wrote it, for the body;
// - the guard's alerts are sheets on the window the window block returns, even none (then the
//   guard shows none); without a block, on the application's main window.
//
// The main window passes its block when it is made; each block replaces the one before. The
// shared cover is made on first use and lives to the end of the run. Main thread only.
// On Linux: plain C++ and Qt; the ObjcCover suffix only recalls the design's language.

#include <QWidget>

#include <functional>
#include <memory>
#include <string>

class LimitedTimePerformerController;

class LimitedTimePerformerControllerObjcCover : public std::enable_shared_from_this<LimitedTimePerformerControllerObjcCover> {
    struct Private {};

public:
    static constexpr const char* kHangReportType = "Freezes";
    static constexpr const char* kRelaunchHelperName = "relaunch";

    using WindowBlock = std::function<QWidget*()>;
    struct Services {
        LimitedTimePerformerController* watchdog = nullptr;  // empty: the shared one
        std::function<void()> relaunch;  // empty: the bundle's relaunch helper, then endForRelaunch
        // Empty: the promotion manager's support draft.
        std::function<void(const std::string& type, const std::string& body)> createEmail;
        WindowBlock mainWindow;  // empty: the main window the promotion windows are placed beside
        std::function<void()> endForRelaunch;  // empty: endProgramForRelaunch
    };

    static LimitedTimePerformerControllerObjcCover& shared();
    // A cover that sets the hooks of its watchdog (tests make their own).
    static std::shared_ptr<LimitedTimePerformerControllerObjcCover> create(Services services);

    LimitedTimePerformerControllerObjcCover(Private, Services services);

    const WindowBlock& getWindowBlock() const { return getWindowBlock_; }
    void setWindow(WindowBlock block) { getWindowBlock_ = std::move(block); }
    void onScanStarted();

    // Starts the bundle's relaunch helper with this process's identifier and the instance name;
    // false (and a line on the error output) when there is none or it could not start.
    static bool relaunchWithBundleHelper();
    // The name on the session bus that makes the running program the one instance of its user.
    static std::string instanceName();
    // Saves the user defaults, hides every window, releases the instance name and quits; when
    // the end has not come two seconds later (a thread held inside a call), ends at once.
    static void endProgramForRelaunch();
    static constexpr double kEndForRelaunchSeconds = 2.0;

private:
    void install();

    Services services_;
    WindowBlock getWindowBlock_;
};
