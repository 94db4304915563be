#pragma once

// The start-scanning handshake with the maker's other applications, over the distributed centre.
//
// - The started side announces "com.velmora.LaunchedAppDidFinishLaunching" with its identifier
//   as object and serves at most one "com.velmora.LaunchedAppAskToStartScanning" for that
//   identifier within its window (5 s); the starting side waits as long for the announcement
//   and answers it once.
// - The scan-path and segment commands are heard for the manager's whole life. The centre
//   hears only senders of our own user; a scan-path command is obeyed only when "pathToScan" is
//   an absolute path naming an existing folder, since anything of ours could post one. A
//   request of the handshake that names a path is held to the same rule.
// - Commands that arrive before their block is installed are dropped; the command-line path
//   and segment wait for appWithTypeDidFinishLaunching(), and so does what a later launch of the
//   program handed over meanwhile (runAtAnnouncement), after them.
// - Main thread only; the windows end from RunLoop::main().

#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/distributed_notification_center.h"
#include "platform/run_loop.h"

class StartScanningInLaunchedAppManager {
public:
    static constexpr const char* kDidFinishLaunching = "com.velmora.LaunchedAppDidFinishLaunching";
    static constexpr const char* kAskToStartScanning = "com.velmora.LaunchedAppAskToStartScanning";
    static constexpr const char* kScanPathCommand = "ScanPathCommandFromExternalAppNotificationName";
    static constexpr const char* kSegmentCommand = "SegmentSelectionCommandFromExternalAppNotificationName";
    static constexpr int kOrdwellType = 3;
    static constexpr double kWindowSeconds = 5;

    // The dictionary is absent when a request carried no user information.
    using StartScanningBlock = std::function<void(const std::optional<QVariantMap>& info)>;
    using SelectSegmentBlock = std::function<void(const QVariantMap& info)>;

    // On the default centre, made on first use (a Qt application must exist).
    static StartScanningInLaunchedAppManager& shared();

    explicit StartScanningInLaunchedAppManager(platform::DistributedNotificationCenter& center,
                                               double windowSeconds = kWindowSeconds);
    ~StartScanningInLaunchedAppManager();
    StartScanningInLaunchedAppManager(const StartScanningInLaunchedAppManager&) = delete;
    StartScanningInLaunchedAppManager& operator=(const StartScanningInLaunchedAppManager&) = delete;

    void setStartScaningBlock(StartScanningBlock block) { startScaningBlock_ = std::move(block); }
    void setSelectSegmentBlock(SelectSegmentBlock block) { selectSegmentBlock_ = std::move(block); }
    // Told of a request's path that did not answer in time (it is looked at off the main thread).
    void setFolderDoesNotAnswerBlock(std::function<void(const std::string& path)> block) {
        folderDoesNotAnswerBlock_ = std::move(block);
    }
    void setStartScanPath(std::string path) { pathToScan_ = std::move(path); }
    void setSelectExternalSegmentCommand(std::string command) { selectSegmentCommand_ = std::move(command); }

    int launchedAppType() const { return launchedAppType_; }
    const std::optional<std::string>& pathToScan() const { return pathToScan_; }
    const std::optional<std::string>& selectSegmentCommand() const { return selectSegmentCommand_; }

    static std::optional<std::string> startScanningIdentifierWithType(int type);
    // Whether a segment command's value, "selectSegment:" removed wherever it occurs, is
    // "selectBiggest".
    static bool isSelectBiggestCommand(const QVariantMap& info);

    // The started side: runs the command-line path, else announces itself and listens.
    void appWithTypeDidFinishLaunching(int type);
    // Runs `command` at the end of the next appWithTypeDidFinishLaunching().
    void runAtAnnouncement(std::function<void()> command) { atAnnouncement_.push_back(std::move(command)); }
    // The starting side, just before it starts an application of `type`.
    void prepareToAppLaunchingWithType(int type);

    void subscribeToStartScanningForDuration(double seconds);
    void subscribeToLaunchedAppDidFinishLaunchingForDuration(double seconds, const std::string& identifier);

    // Whether a request of the started side is being waited for.
    bool isListeningForStartScanning() const { return startScanningToken_.isRegistered(); }

private:
    void scanPathCommandFromExternalAppEvent(const platform::DistributedNotification& n);
    void segmentSelectionCommandFromExternalAppEvent(const platform::DistributedNotification& n);
    void startScanningNotificationHandler(const platform::DistributedNotification& n);
    void launchedAppDidFinishLaunchingEvent(const platform::DistributedNotification& n);
    std::string ownIdentifier() const;
    // Runs `then` once the request's path (if it names one) is found to be a folder.
    void whenPathAcceptable(const QVariantMap& info, std::function<void()> then);

    platform::DistributedNotificationCenter& center_;
    const double windowSeconds_;
    int launchedAppType_ = 0;
    StartScanningBlock startScaningBlock_;
    SelectSegmentBlock selectSegmentBlock_;
    std::function<void(const std::string&)> folderDoesNotAnswerBlock_;
    std::optional<std::string> pathToScan_;
    std::optional<std::string> selectSegmentCommand_;
    std::vector<std::function<void()>> atAnnouncement_;

    platform::ObserverToken scanPathToken_;
    platform::ObserverToken segmentToken_;
    platform::ObserverToken startScanningToken_;
    platform::RunLoopTimer startScanningTimer_;
    platform::ObserverToken didFinishLaunchingToken_;
    std::string awaitedIdentifier_;
    platform::RunLoopTimer didFinishLaunchingTimer_;
    // What a path's late answer holds in place of the manager.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
