#pragma once

// The hang watchdog of the scan's file-system calls.
//
// Each guarded call names itself by an identifier (operation, kind of call and path). The
// watchdog refuses calls whose identifier is on the skip list; registers every other call while
// it runs; in a safe scan runs it through its LimitedTimePerformer (the caller waits at most the
// call's limit, and a call that times out joins the skip list) and otherwise runs it on the
// caller's thread and only watches it. Every check interval (5 s) it tells its listeners which
// calls have been in flight, as seen by two checks in a row, for longer than their limit.
//
// The skip list lives in memory and in "SkippedIdentifiers.plist" (an XML property list, an array
// of strings) in the application's folder. Identifiers holding the path of the user's Downloads,
// Documents or Desktop folder, or ending with ".photoslibrary", are protected: never on the skip
// list, never reported stuck.
//
// Safe mode: the setting "LimitedTimePerformerManagerIsSafeKey" and the one-shot flag
// "LimitedTimePerformerManagerSafeOnceKey" (standard user defaults) fix, at each scan start, whether
// that scan is safe.
//
// Locks: the registry lock, the skip-list lock, the listener list's own lock. A check holds the
// registry lock while it calls the listeners, on the checker queue: a listener must return
// quickly and must not call the run operations there.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "foundation/limited_time_performer.h"
#include "foundation/weak_delegates.h"
#include "platform/user_defaults.h"

class LimitedTimePerformerManager;

class LimitedTimePerformerManagerListener {
public:
    virtual ~LimitedTimePerformerManagerListener() = default;
    // At every check, with the calls stuck now (possibly none).
    virtual void limitedTimePerformerManager(LimitedTimePerformerManager& manager,
                                             const std::vector<std::string>& stuckIdentifiers) = 0;
};

class LimitedTimePerformerManager {
public:
    static constexpr const char* kIsSafeKey = "LimitedTimePerformerManagerIsSafeKey";
    static constexpr const char* kSafeOnceKey = "LimitedTimePerformerManagerSafeOnceKey";
    static constexpr const char* kSkipListFileName = "SkippedIdentifiers.plist";
    static constexpr double kCheckInterval = 5.0;

    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    struct Options {
        Clock clock;                    // empty: steady_clock::now
        double checkInterval = kCheckInterval;
        bool startChecking = true;      // false: checks run only when checkStuckIdentifiers()/runCheck() is called
        std::string failedIdentifiersURL;          // empty: <application folder>/SkippedIdentifiers.plist
        std::shared_ptr<LimitedTimePerformer> performer;       // empty: a new one with its own log
        std::shared_ptr<platform::UserDefaults> defaults;      // empty: the standard user defaults
        std::optional<std::vector<std::string>> protectedFolders;  // empty: Downloads, Documents, Desktop
        std::optional<std::string> homeFolder;                     // empty: the user's home
    };

    // The one instance of the process (made on first use, thread-safe), checking from then on.
    static LimitedTimePerformerManager& shared();

    // Loads the skip list, then runs the first check at once and (with startChecking) the
    // following ones every checkInterval on the queue "LimitedTimePerformerManager.checker".
    explicit LimitedTimePerformerManager(Options options);
    ~LimitedTimePerformerManager();
    LimitedTimePerformerManager(const LimitedTimePerformerManager&) = delete;
    LimitedTimePerformerManager& operator=(const LimitedTimePerformerManager&) = delete;

    // The setting; a change takes effect at the next scan start.
    bool isSafe() const;
    void setIsSafe(bool value);
    void makeOnlyNextScanSafe();
    void disableMakeOnlyNextScanSafe();
    // Fixes the mode of the scan that starts now and consumes the one-shot flag.
    void onScanStarted();
    bool isCurrentlyScanSafe() const { return privateIsSafe_.load(); }
    // "safe mode", "safe mode not restarted", "safe mode init", "safe scan", or none.
    std::optional<std::string> safeStateDescription() const;

    // Whether the block ran to its end.
    bool performWithMaxTime(double maxTime, const std::string& identifier, const std::function<void()>& block);
    // The block's value, or defaultValue when refused or timed out.
    std::int64_t calculateIntWithMaxTime(double maxTime, std::int64_t defaultValue, const std::string& identifier,
                                         const std::function<std::int64_t()>& block);
    // The block's value, or nullopt when refused or timed out. A late value (safe mode only) goes
    // to onLateResult. See LimitedTimePerformer for what a block that may time out may touch.
    template <class T>
    std::optional<T> perform(double maxTime, const std::string& identifier, std::function<T()> block,
                             std::function<void(T&&)> onLateResult = {}) {
        if (isFailedIdentifier(identifier)) return std::nullopt;
        registerIdentifier(identifier, maxTime);
        std::optional<T> result;
        if (isCurrentlyScanSafe()) {
            result = performer_->perform(maxTime, identifier, std::move(block), std::move(onLateResult));
            if (!result) noteTimedOut(identifier);
        } else {
            result = block();
        }
        unregisterIdentifier(identifier);
        return result;
    }

    // One check now, then the next one checkInterval later (when checking was started).
    void checkStuckIdentifiers();
    // One check only.
    void runCheck();

    void addFailedIdentifier(const std::string& identifier);
    void removeFailedIdentifier(const std::string& identifier);
    bool isFailedIdentifier(const std::string& identifier) const;
    // Whether the skip list holds anything (read without its lock: every call asks).
    bool hasFailedIdentifiers() const { return hasFailedIdentifiers_.load(std::memory_order_acquire); }
    std::set<std::string> failedIdentifiers() const;
    void saveFailedIdentifiers();
    // Reads the file. A file that is no property list, or whose root is no array, is moved aside
    // as "SkippedIdentifiers.plist.damaged-<YYYYMMDD-HHMMSS>" and the list starts empty;
    // non-string elements are ignored.
    void loadFailedIdentifiers();
    bool isProtectedIdentifier(const std::string& identifier) const;
    const std::string& failedIdentifiersURL() const { return failedIdentifiersURL_; }

    WeakDelegates<LimitedTimePerformerManagerListener>& listeners() { return listeners_; }

    // The registry, for tests: identifiers in flight now.
    std::set<std::string> identifiersInFlight() const;

private:
    void registerIdentifier(const std::string& identifier, double maxTime);
    void unregisterIdentifier(const std::string& identifier);
    void noteTimedOut(const std::string& identifier);
    std::chrono::steady_clock::time_point now() const;
    void scheduleNextCheck();

    WeakDelegates<LimitedTimePerformerManagerListener> listeners_;
    std::shared_ptr<LimitedTimePerformer> performer_;
    std::atomic<bool> lastScanStarterWithSafeOnce_{false};
    std::atomic<bool> privateIsSafe_{false};
    Clock clock_;
    double checkInterval_;
    bool checking_;
    std::shared_ptr<platform::UserDefaults> defaults_;
    std::vector<std::string> protectedFolders_;

    mutable std::mutex lock_;  // the registry
    std::map<std::string, std::chrono::steady_clock::time_point> startDates_;
    std::set<std::string> identifiers_;
    std::set<std::string> cachedIdentifiers_;
    std::map<std::string, double> maxTimeDict_;

    mutable std::mutex failedIdentifiersLock_;
    std::set<std::string> failedIdentifiers_;
    std::atomic<bool> hasFailedIdentifiers_{false};  // changed with failedIdentifiers_, under its lock
    std::string failedIdentifiersURL_;

    struct Checker;
    std::shared_ptr<Checker> checker_;
};
