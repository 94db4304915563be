#pragma once

// The rate package's logs and the queues that guard them, all in one folder ("Usage" of the
// application's folder in the real program):
//   launch.logs, recovery.logs, removed.logs      the plain and removal logs (JSON)
//   rt-<key>.logs                                 one plain log per rate page or page action
//   KeyedEmptyActionsSyncContainers.rt.logs       the keys that have a log (XML property list)
//
// - Every log is touched only on its own serial queue: adds are handed there through the
//   dispatch strategy (asynchronous in the program), reads run there synchronously, so a read
//   sees every add handed over before it. The entry's time is read on the caller's thread.
// - Lock order: containersLock, then the locks of one reading of the keyed set, then the
//   queues (keysQueue, a container's queue). No queue block takes containersLock.
// - A key names its file with every byte outside [A-Za-z0-9_-] written as "%XX", so the mapping
//   is one-to-one and no key leaves the folder; the key file and the "rate" map keep the key
//   as given.
// - No failure of a file reaches the caller: unreadable files start afresh, failed writes are
//   repeated by the next change.

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "platform/dispatch.h"
#include "web/VelmoraRate/codable_storage.h"
#include "web/VelmoraRate/rate_sources.h"
#include "web/VelmoraRate/user_actions.h"

struct RateSources {
    std::shared_ptr<const TimeSource> timeSource;
    std::shared_ptr<const VersionSource> versionSource;
    std::shared_ptr<const DispatchStrategy> dispatchStrategy;
};

// One plain log with a serial queue of its own.
class EmptyActionsSyncContainer : public ConvertibleToDictionary {
public:
    EmptyActionsSyncContainer(platform::DispatchQueue queue, std::string url, std::int64_t limit, RateSources sources);

    // Logs one event now.
    void add();
    // The log's dictionary form, read on its queue.
    RateDictionary dictionary() const override;

    const platform::DispatchQueue& queue() const { return queue_; }

private:
    platform::DispatchQueue queue_;
    // Shared with queued adds, which may outlive the container.
    std::shared_ptr<CodableStorage<EmptyActionsCollection>> storage_;
    RateSources sources_;
};

// The logs of the rate pages, one per key, made on demand; the keys are kept in a file.
class KeyedEmptyActionsSyncContainers : public ConvertibleToDictionary {
public:
    static constexpr const char* kKeysFileName = "KeyedEmptyActionsSyncContainers.rt.logs";

    KeyedEmptyActionsSyncContainers(std::string baseUrl, std::string identifier, std::int64_t limit,
                                    RateSources sources);
    // Waits for the queued load of the key file.
    ~KeyedEmptyActionsSyncContainers() override;
    KeyedEmptyActionsSyncContainers(const KeyedEmptyActionsSyncContainers&) = delete;
    KeyedEmptyActionsSyncContainers& operator=(const KeyedEmptyActionsSyncContainers&) = delete;

    // Hold it around container().
    std::mutex& containersLock() { return containersLock_; }
    // The key's container, made and its log loaded on the caller's thread when this run has
    // none yet. Call with containersLock() held. The container lives as long as this set.
    EmptyActionsSyncContainer* container(const std::string& key);

    // Every key's log (those made this run and those in the key file).
    RateDictionary dictionary() const override;

    // "rt-" and the key with every byte outside [A-Za-z0-9_-] as "%XX", and ".logs".
    std::string logFileName(const std::string& key) const;

    const std::string& keysFileURL() const { return keysFileURL_; }

private:
    // container() for a caller that holds containersLock_ (dictionary() is one, though const).
    EmptyActionsSyncContainer* containerLocked(const std::string& key) const;
    void storeKey(const std::string& key) const;  // on keysQueue
    void loadKeys();                              // on keysQueue

    std::string baseUrl_;
    std::string identifier_;
    std::int64_t limit_;
    RateSources sources_;
    mutable std::set<std::string> keys_;
    platform::DispatchQueue keysQueue_;
    std::string keysFileURL_;
    mutable std::map<std::string, std::unique_ptr<EmptyActionsSyncContainer>> containers_;
    mutable std::mutex containersLock_;
};

class UserActionsAnalyticsManager : public ConvertibleToDictionary {
public:
    // Loads the removal, recovery and launch logs on the caller's thread; the key file is read
    // on the keyed set's queue.
    UserActionsAnalyticsManager(std::string logsDirectory, RateSources sources);

    EmptyActionsSyncContainer& recoveryActions() { return recoveryActions_; }
    EmptyActionsSyncContainer& launchActions() { return launchActions_; }
    KeyedEmptyActionsSyncContainers& rateActions() { return rateActions_; }

    // Logs one completed removal now.
    void addRemoveAction(bool success, bool containsPL, bool containsRegularFiles);

    // {"remove", "launch", "recovery", "rate"}: the first argument of the decision script.
    RateDictionary dictionary() const override;

private:
    RateSources sources_;
    platform::DispatchQueue removeActionsQueue_;
    std::shared_ptr<CodableStorage<RemoveUserActionsCollection>> removeActions_;
    EmptyActionsSyncContainer recoveryActions_;
    EmptyActionsSyncContainer launchActions_;
    KeyedEmptyActionsSyncContainers rateActions_;
};
