#pragma once

// One scan of the main window at a time, from its start to its end: it starts the model's walk
// on the requested folder, follows the walk's progress into the tile's progress, the counter
// and the diagram, runs the closing stretch of the tile's progress, and shows the tree when the
// walk ends, with what could not be read.
//
// - What a scan leaves behind (the delayed progress refresh, the closing run) belongs to that
//   scan: `initstart` cancels what the last one left and every end cancels it too, so a late
//   tick never ends a newer scan.
// - A start runs on a request (scan_request.h) and checks first that its path still names the
//   requested folder: it opens the folder once (off the main thread), compares it, and the walk reads that open folder. The hooks that count scans (the hang guard, the relaunch, the star dialog)
//   are listeners told just before the walk begins; the start neither waits for nor knows them.
// - The tile's progress runs from 0 to 1000 and is clamped to that range (a folder's scan is
//   measured against the occupied size of the last volume scanned, which it may pass).
// - Owned by `RQTreeController`, which outlives it; posted work holds the controller weakly.
//   Main thread only.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/controller/scan_request.h"
#include "platform/notification_center.h"
#include "platform/run_loop.h"

class FileSystemItem;
class KTProgressIndicator;
class RQTreeController;
class VolumeItem;
class WalkStartFolder;

class TreeScanSession {
public:
    static constexpr double kFinalizeTick = 0.1;
    static constexpr double kFirstProgressDelay = 0.02;
    static constexpr double kSummaryInterval = 0.2;
    static constexpr double kDockMax = 1000;

    // `dockProgress` is the tile's progress the session drives.
    TreeScanSession(RQTreeController& owner, std::shared_ptr<KTProgressIndicator> dockProgress);
    ~TreeScanSession();
    TreeScanSession(const TreeScanSession&) = delete;
    TreeScanSession& operator=(const TreeScanSession&) = delete;

    KTProgressIndicator& dockProgress() const { return *dockProgress_; }
    int nposition() const { return nposition_; }
    std::int64_t nvoloc() const { return nvoloc_; }
    double mdProgress() const { return mdProgress_; }
    // The text of the counter beside the progress, and the spinning indicator.
    const std::string& statusText() const { return statusText_; }
    bool isSpinnerShown() const { return spinnerShown_; }

    // ---- start and stop ----
    using StartListener = std::function<void(const ScanRequest&)>;
    // Told of every scan that starts, before its walk begins; for the session's life.
    void addStartListener(StartListener listener) { startListeners_.push_back(std::move(listener)); }
    // Starts the walk of the request, which the caller checked it may read, on `volume` (none: a
    // folder). The start folder is opened off the main thread: a path that no longer names the
    // requested folder gets an alert instead (the missing-folder one when nothing is there), one
    // that does not answer in time the no-answer alert, and an answer for a start that is no
    // longer the latest (`generation`) starts nothing.
    void performScanFolderAtPath(const ScanRequest& request, std::shared_ptr<VolumeItem> volume,
                                 std::uint64_t generation);
    // Tests: runs with the path once a start has checked its folder, before the walk begins.
    static void setStartCheckedHookForTesting(std::function<void(const std::string& path)> hook);
    // `indeterminate`: the tile's progress has no occupied size to go by (a folder).
    void initstart(bool indeterminate);
    void initSizeCaptions(const std::string& path);
    void initSizeCaptions(const VolumeItem* volume);
    // Stop ends the walk for the user also while a call hangs.
    void stopAction();
    // The program's end: stops the running scan and runs the main thread's loop, for up to
    // `limit`, until the walk has ended (its last blocks come to the main thread). Answers whether
    // no walk is left running.
    bool endForTermination(platform::Seconds limit);
    std::optional<std::string> getProcessingVol() const;
    bool isProcessing() const { return getProcessingVol().has_value(); }

    // ---- progress and end ----
    void updateProgress(const platform::Notification& notification);
    void walkfinished(const platform::Notification& notification);
    void walkcanceled(const platform::Notification& notification);
    void updateProgressDelay();
    void updateSummeryControllerResultInfo();
    void walkEnd(bool finished);
    void initfinalizeTimer();
    void ProgressFinalizeTimer();
    bool isFinalizing() const { return finalizeTimer_.isValid(); }
    // With an item: the advice for that folder; without: what the last walk could not read.
    // Whether an alert shows.
    bool showSomeFoldersWereNotScannedAlertForItem(const FileSystemItem* item);

    // Cancels the delayed work of the running scan.
    void cancelScanLeftovers();

private:
    void startWalk(const ScanRequest& request, const std::shared_ptr<VolumeItem>& volume, WalkStartFolder start);
    void refreshDiagramSoon();
    void setStatusText(std::string text);
    void setSpinnerShown(bool shown);

    RQTreeController& owner_;
    std::shared_ptr<KTProgressIndicator> dockProgress_;
    std::vector<StartListener> startListeners_;
    int nposition_ = 0;
    std::int64_t nvoloc_ = 0;
    double mdProgress_ = 0;
    std::string statusText_;
    bool spinnerShown_ = false;
    bool diagramRefreshPosted_ = false;
    std::optional<std::chrono::steady_clock::time_point> lastGeneralInfoUpdateDate_;
    platform::RunLoopTimer progressDelayTimer_;
    platform::RunLoopTimer finalizeTimer_;
};
