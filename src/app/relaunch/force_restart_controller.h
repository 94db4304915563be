#pragma once

// A restart chosen in the hang alert ends in a new scan of the same location: the running scan's
// path is kept in the user defaults, the restart is marked, and the next launch rescans that path
// once, in the watchdog's safe mode for that one scan.
//
// - The flag is cleared before the rescan starts, so a hang in it cannot repeat the rescan.
// - relaunchWithHelper() starts the bundle's "relaunch" helper with this process's identifier
//   and the instance name; the helper starts the application again once the name is free
//   (else once this process has ended), and gives up when neither comes soon. A missing helper
//   is logged and nothing else happens.
// - attachToMainWindow() is the main window's part: the rescan selects the location of its path
//   (any when it is gone), shows it and starts it 0.5 s later, so that this scan is the one that
//   takes the watchdog's one-shot safe mode. The hang alert's own restart is the promotion
//   package's cover (promotion/support/), which starts the same helper.
// - What it hands the hang alert holds copies, never the controller: the shared alert outlives
//   any window.
// - Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/controller/tree_controller_parts.h"
#include "platform/run_loop.h"

class LimitedTimePerformerController;
class RQTreeController;
class VolumesTableController;
class LimitedTimePerformerManager;
namespace platform {
class UserDefaults;
}

class ForceRestartController : public TreeRelaunch {
public:
    static constexpr const char* kLastScanPathKey = "ForceRestartController.lastScanPathKey";
    static constexpr const char* kShouldScanOnRelaunchKey = "ForceRestartController.shouldScanOnRelaunch";
    static constexpr const char* kHelperName = "relaunch";

    struct Options {
        std::shared_ptr<platform::UserDefaults> userDefaults;  // empty: the standard ones
        LimitedTimePerformerController* hangAlerts = nullptr;  // empty: the shared controller
        LimitedTimePerformerManager* watchdog = nullptr;       // empty: the shared watchdog
        std::optional<std::string> helperPath;                 // empty: the main bundle's resource
        // Starts a program detached; whether it started. Empty: QProcess::startDetached.
        std::function<bool(const std::string& program, const std::vector<std::string>& arguments)> start;
    };

    static constexpr double kRescanDelay = 0.5;  // seconds

    ForceRestartController();
    explicit ForceRestartController(Options options);
    ~ForceRestartController() override;
    ForceRestartController(const ForceRestartController&) = delete;
    ForceRestartController& operator=(const ForceRestartController&) = delete;

    void registerStartScanWithBlock(std::function<void(const std::string& path)> block) { startScan_ = std::move(block); }
    void onAppLaunched();
    void onScanStartedWith(const std::optional<std::string>& path);
    void onScanStartedWith(const std::string& path) override { onScanStartedWith(std::optional<std::string>(path)); }
    void onScanFinished() override;
    void relaunchWithHelper();

    // Registers the main window controller's start-scan block and tells the launch. Once, after
    // the controller's set-up.
    void attachToMainWindow(const std::shared_ptr<RQTreeController>& controller,
                            const std::shared_ptr<VolumesTableController>& sidebar);

private:
    Options options_;
    LimitedTimePerformerController* alerts_;
    std::function<void(const std::string& path)> startScan_;
    platform::RunLoopTimer rescanTimer_;
};
