#pragma once

// The scan model: the mounted volumes as locations, the walk in progress and the root of the
// current result tree. It starts walks on its queue, hands back the live root at once, and turns
// the walk's reports into the scan's notifications, posted on the main thread in the default
// centre with the model as sender:
//
//   "QPUpdateProgressNotification"  at every progress report; userInfo "object" holds the
//                                   root's total in bytes (std::int64_t)
//   "FinishWalkingVolume"           a walk ended without being cancelled
//   "WalkingVolumeCanceled"         a cancelled walk ended, after its unscanned item was added
//
// Every walk is told apart: only the walk the model started last reports through these
// notifications and touches the model's root. A walk that a newer one superseded finishes on
// its own tree (which it keeps alive for as long as it runs) and is otherwise not heard of.
//
// Every operation runs on the main thread; the walk reports there too.

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/run_loop.h"
#include "platform/volume_media.h"
#include "scan/tree/folder_system_item.h"
#include "scan/walk/walk_model_interface.h"
#include "scan/walk/walk_operation.h"

class BiggestFilesSink;
class ObservableBoolean;
class RQWalkOperation;
class TWalkerFileSystem;
class ScanningInfoObserver;
class VolumeItem;

namespace platform {
class OperationQueue;
}

class CModel : public WalkModelInterface, public std::enable_shared_from_this<CModel> {
public:
    static constexpr const char* kUpdateProgressNotification = "QPUpdateProgressNotification";
    static constexpr const char* kFinishWalkingNotification = "FinishWalkingVolume";
    static constexpr const char* kWalkingCanceledNotification = "WalkingVolumeCanceled";
    // The key of the progress notification's total.
    static constexpr const char* kProgressObjectKey = "object";
    static constexpr double kWalkThreadPriority = 0.97;
    static constexpr double kUpdatePathRetry = 0.1;

    using VolumeList = std::vector<std::shared_ptr<VolumeItem>>;

    // `init`, `initWithInfoObserver:`. The model reports to its walks through a weak handle, so
    // it is always owned by a std::shared_ptr.
    static std::shared_ptr<CModel> create();
    static std::shared_ptr<CModel> initWithInfoObserver(std::shared_ptr<ScanningInfoObserver> observer);
    ~CModel() override;
    CModel(const CModel&) = delete;
    CModel& operator=(const CModel&) = delete;

    std::optional<std::string> startPath() const { return _startPath; }
    // Passes a changed path on to the observer.
    void setStartPath(const std::optional<std::string>& path);
    // The observer's boolean (none without an observer).
    std::shared_ptr<ObservableBoolean> isScanning() const;
    std::shared_ptr<ScanningInfoObserver> scanningInfoObserver() const;
    void setScanningInfoObserver(std::shared_ptr<ScanningInfoObserver> observer);

    // Volumes.
    bool enumerateVolumes();
    // The periodic refresh: whether a volume changed (its location then took the new values).
    bool updateVolumesInfo();
    // Makes the location of a mounted volume and appends it to `list` (the model's own when
    // none); none when the volume cannot be read, is a snapshot ("@snap-") or has no sizes.
    std::shared_ptr<VolumeItem> addVolumeAtPath(const std::string& path, VolumeList* list = nullptr);
    // A volume's name: its file system's label, as file managers show it, else the display
    // name of its mount point (the system disk would otherwise be "/").
    static std::string volumeName(const std::string& mountPoint, const platform::VolumeMedia& media);
    bool isSystemMTMFS(const std::string& path) const;
    void checkIfValidVolumeAtPath(const std::string& path, VolumeList& list);
    std::vector<std::string> mountedVolumePaths() const;
    void removeVolFromList(const std::string& path);
    const VolumeList& getVolumesInfo() const { return arrVolumes; }
    // Paths compare byte for byte.
    std::shared_ptr<VolumeItem> getVolumeItemWithPath(const std::optional<std::string>& path) const;

    // Walks.
    const ItemRef<FolderSystemItem>& getRootItem() const { return mresultroot; }
    void initRootItem();
    // The walks' file calls, through which a caller opens a walk's start folder (off the main
    // thread: the open may wait on a mount), checks it is the folder it wants and hands it to
    // StartWalkWithPath, which reads it from there. Any thread may use them.
    std::shared_ptr<TWalkerFileSystem> walkerFileSystem() const;
    // Without a start folder the walk opens `path` itself. `volume`: the volume item of `path`
    // the caller looked up already; none: looked up here.
    ItemRef<FolderSystemItem> StartWalkWithPath(const std::string& path, std::int64_t ocSize,
                                                std::shared_ptr<BiggestFilesSink> bigController,
                                                WalkStartFolder startFolder = {},
                                                std::optional<std::shared_ptr<VolumeItem>> volume = std::nullopt);
    void StopWalking();
    void updatePath();
    void ClearResultsTree();
    bool addUnscannedItem();
    bool hasScannedPath(const std::string& path) const;
    // The folders the permissions kept the last finished walk from reading (EACCES); cleared
    // when a walk starts.
    const std::vector<RefusedFolder>& foldersWithoutPermission() const { return foldersWithoutPermission_; }
    // The folders the hang guard left out of the last finished walk (none answered within the
    // limit of its calls); cleared when a walk starts.
    const std::vector<std::string>& foldersLeftOut() const { return foldersLeftOut_; }
    // The limit of each guarded file-system call of the walks (30 s; tests shorten it).
    double callTimeLimit() const { return callTimeLimit_; }
    void setCallTimeLimitForTesting(double seconds) { callTimeLimit_ = seconds; }
    // The walk started last, while it runs.
    std::shared_ptr<RQWalkOperation> currentWalk() const { return currentWalk_; }
    // Tests: the file calls that walks started from now on make (null: the system's).
    void setWalkerFileSystemForTesting(std::shared_ptr<TWalkerFileSystem> calls) { walkerCalls_ = std::move(calls); }

    // WalkModelInterface.
    void updateprogress(RQWalkOperation& walk) override;
    void walkfinished(RQWalkOperation& walk) override;
    void walkcanceled(RQWalkOperation& walk) override;

private:
    explicit CModel(std::shared_ptr<ScanningInfoObserver> observer);
    void enumerateVolumesInto(VolumeList& list);
    // The root of a walk of `path`; the start path is only the scanning marker.
    void initRootItemAt(const std::string& path, const std::shared_ptr<VolumeItem>& volume);
    bool isCurrent(const RQWalkOperation& walk) const { return currentWalk_.get() == &walk; }
    void forget(const RQWalkOperation& walk);
    void walkEndedUnreported(RQWalkOperation& walk);
    static bool addUnscannedItemTo(FolderSystemItem* root);

    VolumeList arrVolumes;
    ItemRef<FolderSystemItem> mresultroot;
    std::unique_ptr<platform::OperationQueue> asyncQueue;
    std::optional<std::string> _startPath;
    mutable std::mutex observerMutex_;
    std::shared_ptr<ScanningInfoObserver> _scanningInfoObserver;
    std::shared_ptr<RQWalkOperation> currentWalk_;
    // Every walk added and not yet ended, so a stop reaches a cancelled walk still finishing.
    std::vector<std::shared_ptr<RQWalkOperation>> walks_;
    platform::RunLoopTimer updatePathTimer_;
    std::shared_ptr<TWalkerFileSystem> walkerCalls_;
    std::vector<RefusedFolder> foldersWithoutPermission_;
    std::vector<std::string> foldersLeftOut_;
    double callTimeLimit_ = TWalker::kCallTimeLimit;
};
