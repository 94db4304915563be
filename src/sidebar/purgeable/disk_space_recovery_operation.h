#pragma once

// Frees the purgeable space of one volume on the user's request: asks for confirmation, reads
// the free capacity, starts the system's recovery, then checks the estimate every 10 s until it
// has changed and reports start, result and end to its listener (the cleaner).
//
// - Main thread: start, the capacity, isProcessing (every change), the alerts and the end.
//   The system's handler and the checks run on the operation's own serial queue.
// - Callbacks hold the operation weakly: an operation dropped meanwhile does nothing more. The
//   listener is weak too.
// - The freed amount is the initial size less the changed estimate, 0 when the estimate grew.

#include <QObject>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/dispatch.h"
#include "platform/purgeable_space.h"
#include "sidebar/purgeable/purgeable_space_clock.h"

class DiskSpaceRecoveryOperationListener {
public:
    virtual ~DiskSpaceRecoveryOperationListener() = default;
    // Main thread.
    virtual void diskSpaceRecoveryDidStart() = 0;
    // On the operation's queue. The completion must run once, on the main thread, when the new
    // sizes are shown; it ends the recovery and shows the result.
    virtual void diskSpaceRecoveryDidFinish(std::uint64_t newPurgeableSpace, std::function<void()> completion) = 0;
    // Main thread: the recovery is over, done or failed.
    virtual void diskSpaceRecoveryDidEnd() = 0;
};

class DiskSpaceRecoveryOperation : public std::enable_shared_from_this<DiskSpaceRecoveryOperation> {
    struct Private {};

public:
    static constexpr const char* kQueueLabel = "com.velmora.PurgeableSpaceCleaner.Queue";
    static constexpr double kCheckInterval = 10;

    // None: the shared service, the system's clock.
    struct Environment {
        std::shared_ptr<platform::PurgeableSpaceService> service;
        std::shared_ptr<PurgeableSpaceClock> clock;
    };

    static std::shared_ptr<DiskSpaceRecoveryOperation> make(std::string volumePath, std::uint64_t initialPurgeableSpace,
                                                            QObject* window, Environment environment);
    DiskSpaceRecoveryOperation(Private, std::string volumePath, std::uint64_t initialPurgeableSpace, QObject* window,
                               Environment environment);

    // Asks for confirmation, then starts the recovery; a refusal ends it silently.
    void start(std::weak_ptr<DiskSpaceRecoveryOperationListener> listener);
    // True from the start of the system's recovery to its end.
    bool isProcessing() const { return isProcessing_; }

    const std::string& volumePath() const { return volumePath_; }
    std::uint64_t initialPurgeableSpace() const { return initialPurgeableSpace_; }
    const platform::DispatchQueue& dispathQueue() const { return dispathQueue_; }

private:
    void startDiskSpaceRecovery();
    void didFinishDiskSpaceRecovery();
    void recoveryFailed(const std::string& message);
    void finished(std::uint64_t freedSize);

    std::string volumePath_;
    std::uint64_t initialPurgeableSpace_;
    QPointer<QObject> window_;
    std::weak_ptr<DiskSpaceRecoveryOperationListener> listener_;  // set before any queue work
    bool isProcessing_ = false;
    platform::DispatchQueue dispathQueue_;
    std::shared_ptr<platform::PurgeableSpaceService> service_;
    std::shared_ptr<PurgeableSpaceClock> clock_;
};
