#pragma once

// The hang guard's decisions and its alert.
//
// Every guarded file-system call of a scan comes here (through LimitedTimePerformerBridge):
//   1. identifier on the skip list: refused, the block never runs;
//   2. safe scan, or scanItemId beginning with the user's Library folder or a cloud folder:
//      a. scanItemId beginning with a cloud folder: run under the controller's own time-limited
//         performer, one such call at a time; a call that times out puts its identifier on the
//         skip list, and further calls on its path or below it are refused until the next scan
//         start, while the rest of the mount is read on;
//      b. else handed to the watchdog (LimitedTimePerformerManager);
//   3. anything else: run at once on the calling thread.
// The prefix tests are plain text tests, as the rest of the system expects.
//
// On Linux the user's Library, where applications keep their data, is $XDG_DATA_HOME; the cloud
// folders, where a call may wait on a server, are the mount points of network and FUSE file
// systems (sshfs, rclone, gvfs, ...), read from the mount table at each scan start.
//
// As the watchdog's listener it keeps the calls reported stuck in a normal scan on the skip list
// while they stay stuck, shows the alert "Information about some folders cannot be obtained"
// when the first ones get stuck and ends it when none is stuck any more. "Continue" makes the
// next scan safe and restarts (after the e-mail with the report when the check box is on);
// "Wait more" makes the next scan safe and lets the scan go on. The extra actions of the
// relaunch-and-rescan controller run before either.
//
// Threads: the guarded calls from any thread; the listener call on the watchdog's checker queue
// (it hands its work to the main queue); everything else on the main thread.

#include <QObject>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "foundation/limited_time_performer.h"
#include "foundation/vx_alert_protocol.h"
#include "scan/hang_guard/limited_time_performer_manager.h"
#include "scan/hang_guard/safe_mode_report.h"

class LimitedTimePerformerController : public LimitedTimePerformerManagerListener,
                                       public std::enable_shared_from_this<LimitedTimePerformerController> {
    struct Private {};

public:
    using WindowProvider = std::function<QObject*()>;
    using Action = std::function<void()>;
    using EmailHook = std::function<void(const std::string& report)>;
    // Runs the block on the main thread after the delay (0: at its next turn).
    using MainPoster = std::function<void(double delaySeconds, std::function<void()> block)>;

    // Application name used in the alert when the bundle has none.
    static constexpr const char* kFallbackAppName = "Ordwell";

    struct Options {
        LimitedTimePerformerManager* manager = nullptr;  // empty: the shared watchdog
        std::shared_ptr<LimitedTimePerformer> mobileDataPerformer;  // empty: a new one with its own log
        std::optional<std::string> userLibrary;  // empty: $XDG_DATA_HOME (~/.local/share)
        // Empty: the network and FUSE mount points of the mount table, again at each scan start.
        std::optional<std::vector<std::string>> cloudFolders;
        MainPoster postToMain;                    // empty: the platform main queue
        VXAlertFactory::Maker alertFactory;       // empty: VXAlertFactory::make
        std::function<HangReportInputs()> reportInputs;  // empty: gathered from the system
        std::optional<std::string> appName;       // empty: the main bundle's name, else kFallbackAppName
    };

    // The one instance of the process, listening to the shared watchdog.
    static LimitedTimePerformerController& shared();
    // A controller registered as a listener of its watchdog (tests make their own).
    static std::shared_ptr<LimitedTimePerformerController> create(Options options);

    LimitedTimePerformerController(Private, Options options);
    ~LimitedTimePerformerController() override;

    // The hooks of the application (set once at launch, read on the main thread).
    const WindowProvider& getWindowForAlert() const { return getWindowForAlert_; }
    void setGetWindowForAlert(WindowProvider hook) { getWindowForAlert_ = std::move(hook); }
    const Action& relaunchBlock() const { return relaunchBlock_; }
    void setRelaunchBlock(Action hook) { relaunchBlock_ = std::move(hook); }
    const EmailHook& createEmail() const { return createEmail_; }
    void setCreateEmail(EmailHook hook) { createEmail_ = std::move(hook); }
    void setWithAdditionalRestartAction(Action action) { additionalRestartAction_ = std::move(action); }
    void setWithAdditionalWaitAction(Action action) { additionalWaitAction_ = std::move(action); }

    // Safe mode off and the skip-list file deleted (errors ignored); the list in memory stays
    // until the next launch.
    void reset();
    bool isSafe() const;
    void switchIsSafe();
    std::optional<std::string> safeStateDescription() const;
    const std::string& failedIdentifiersURL() const;
    // Forgets the cloud-folder calls that timed out and reads the cloud folders again, then fixes the new
    // scan's mode in the watchdog.
    void onScanStarted();
    void makeOnlyNextScanSafe();
    void disableMakeOnlyNextScanSafe();

    // The guarded-call family (see the top of this file).
    bool performWithMaxTime(double maxTime, const std::string& identifier, const std::string& scanItemId,
                            const std::function<void()>& block);
    std::int64_t calculateIntWithMaxTime(double maxTime, std::int64_t defaultValue, const std::string& identifier,
                                         const std::string& scanItemId, const std::function<std::int64_t()>& block,
                                         const std::function<void(std::int64_t)>& onLateResult = {});
    template <class T>
    std::optional<T> perform(double maxTime, const std::string& identifier, const std::string& scanItemId,
                             std::function<T()> block, std::function<void(T&&)> onLateResult = {}) {
        if (manager_->isFailedIdentifier(identifier)) return std::nullopt;
        const bool cloud = isInCloudFolder(scanItemId);
        if (cloud || manager_->isCurrentlyScanSafe() || startsWith(scanItemId, userLibrary_)) {
            if (cloud) {
                std::lock_guard guard(mobileDataPerformerLock_);
                if (isInFrozenFolder(scanItemId)) return std::nullopt;
                auto result =
                    mobileDataPerformer_->perform(maxTime, identifier, std::move(block), std::move(onLateResult));
                if (!result) {
                    manager_->addFailedIdentifier(identifier);
                    mobileDataFrozenFolders_.push_back(scanItemId);
                }
                return result;
            }
            return manager_->perform<T>(maxTime, identifier, std::move(block), std::move(onLateResult));
        }
        return block();
    }

    // Whether perform() would run a call on `scanItemId` at once on the calling thread, with
    // nothing to refuse or watch: then the caller may run it itself and skip the identifier's
    // text and the block's wrapping, which cost more than many of the walk's calls.
    bool runsUnguarded(const std::string& scanItemId) const {
        return !manager_->hasFailedIdentifiers() && !manager_->isCurrentlyScanSafe() &&
               !startsWith(scanItemId, userLibrary_) && !isInCloudFolder(scanItemId);
    }

    // Whether calls are stuck now (the Stop button then shows the alert instead).
    bool isScanStuck() const { return !frozenIdentifiers_.empty(); }
    void forceShowAlert();
    const std::vector<std::string>& frozenIdentifiers() const { return frozenIdentifiers_; }
    const std::shared_ptr<VXAlertProtocol>& frozenIdentifiersAlert() const { return frozenIdentifiersAlert_; }

    // The watchdog's report (checker queue).
    void limitedTimePerformerManager(LimitedTimePerformerManager& manager,
                                     const std::vector<std::string>& stuckIdentifiers) override;
    // The stuck-list update itself (main thread).
    void updateFrozenIdentifiers(const std::vector<std::string>& stuckIdentifiers);
    // The alert's answer (main thread).
    void handleResponse(long response, VXAlertProtocol& alert);
    // The report for the calls stuck now.
    std::string buildDiagnosticReport() const;

    const std::string& userLibrary() const { return userLibrary_; }
    std::vector<std::string> cloudFolders() const;

private:
    static bool startsWith(const std::string& text, const std::string& prefix) {
        return text.compare(0, prefix.size(), prefix) == 0;
    }
    bool isInCloudFolder(const std::string& scanItemId) const;
    // Whether the path is one whose call timed out in this scan, or lies below one (under
    // mobileDataPerformerLock_).
    bool isInFrozenFolder(const std::string& path) const;
    void readCloudFolders();
    void showAlert();

    LimitedTimePerformerManager* manager_;
    WindowProvider getWindowForAlert_;
    Action relaunchBlock_;
    EmailHook createEmail_;
    std::string userLibrary_;
    std::optional<std::vector<std::string>> fixedCloudFolders_;
    // Replaced whole at a scan start while calls of an older walk may still read it. Every call
    // tests it, from several threads at once: each thread keeps the list it last took and takes
    // it again only when the generation (unique in the process) has moved. Taken under a plain
    // lock: the library's atomic shared pointer lets go of its own lock without ordering, which
    // the thread sanitizer reports as a race with the next scan start's store.
    std::shared_ptr<const std::vector<std::string>> takeCloudFolders() const;
    mutable std::mutex cloudFoldersMutex_;
    std::shared_ptr<const std::vector<std::string>> cloudFolders_;
    std::atomic<std::uint64_t> cloudFoldersGeneration_{0};
    std::shared_ptr<LimitedTimePerformer> mobileDataPerformer_;
    std::mutex mobileDataPerformerLock_;
    // Paths of the cloud-folder calls that timed out in this scan: only what hung is lost, the
    // rest of its mount is read on.
    std::vector<std::string> mobileDataFrozenFolders_;
    Action additionalRestartAction_;
    Action additionalWaitAction_;
    std::shared_ptr<VXAlertProtocol> frozenIdentifiersAlert_;
    std::vector<std::string> frozenIdentifiers_;

    MainPoster postToMain_;
    VXAlertFactory::Maker alertFactory_;
    std::function<HangReportInputs()> reportInputs_;
    std::string appName_;
};
