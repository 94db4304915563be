/*
 * Keeps a registry of running calls, a skip list that is mirrored to disk, and a chain of checks
 * on a serial queue that compares the registry with its previous snapshot. Calls enter and leave
 * the registry around their block; a check finds those that stayed too long and hands them to the
 * listeners, while timed-out calls go straight to the skip list. The registry and the skip list
 * have separate locks, and neither is held while the skip-list file is read or written.
 */
#include "scan/hang_guard/limited_time_performer_manager.h"

#include <ctime>
#include <filesystem>
#include <system_error>

#include "foundation/string_helpers.h"
#include "foundation/vx_paths_manager.h"
#include "platform/dispatch.h"
#include "platform/plist_value.h"

// Keeps the checker's schedule from outliving its manager: a pending check finds no owner.
struct LimitedTimePerformerManager::Checker {
    // Held for the whole of a scheduled check, so the manager cannot be destroyed halfway through
    // one. For the same reason a listener must not destroy the manager from within such a check.
    std::mutex mutex;
    LimitedTimePerformerManager* owner = nullptr;
    platform::DispatchQueue queue = platform::DispatchQueue::serial("LimitedTimePerformerManager.checker");
};

LimitedTimePerformerManager& LimitedTimePerformerManager::shared() {
    // Allocated and never deleted, so its destructor does not run at process exit while scan
    // threads or a check may still use it.
    static auto* instance = new LimitedTimePerformerManager(Options{});
    return *instance;
}

// The body runs in a needed order: the protected folders and the file's path are set before the
// list is loaded, and the owner before the first check schedules another. That first check reports
// to nobody, as no listener can have been added yet.
LimitedTimePerformerManager::LimitedTimePerformerManager(Options options)
    : performer_(options.performer ? std::move(options.performer) : std::make_shared<LimitedTimePerformer>()),
      clock_(options.clock ? std::move(options.clock) : Clock([] { return std::chrono::steady_clock::now(); })),
      checkInterval_(options.checkInterval),
      checking_(options.startChecking),
      defaults_(options.defaults ? std::move(options.defaults) : platform::UserDefaults::standard()),
      checker_(std::make_shared<Checker>()) {
    const VXPathsManager& paths = VXPathsManager::shared();
    protectedFolders_ = options.protectedFolders
                            ? *options.protectedFolders
                            : std::vector<std::string>{paths.systemDownloadsFolder(), paths.systemDocumentsFolder(),
                                                       paths.systemDesktopFolder()};
    // A user folder that is the home itself (xdg-user-dirs gives $HOME for a missing Desktop)
    // would protect everything below home, and nothing there could ever be skipped.
    auto bare = [](std::string path) {
        while (path.size() > 1 && path.back() == '/') path.pop_back();
        return path;
    };
    const std::string home = bare(options.homeFolder ? *options.homeFolder : paths.homeURL());
    // Both sides lose their closing slashes first, so "/home/u/" counts as the home "/home/u".
    std::erase_if(protectedFolders_, [&](const std::string& folder) { return bare(folder) == home; });
    failedIdentifiersURL_ = !options.failedIdentifiersURL.empty()
                                ? options.failedIdentifiersURL
                                : StringExtension::appendingPathComponent(
                                      paths.applicationFolderPathInApplicationSupport(), kSkipListFileName);
    checker_->owner = this;
    loadFailedIdentifiers();
    checkStuckIdentifiers();
}

LimitedTimePerformerManager::~LimitedTimePerformerManager() {
    // Waits for a check that is running now; later ones find no owner.
    std::lock_guard guard(checker_->mutex);
    checker_->owner = nullptr;
}

bool LimitedTimePerformerManager::isSafe() const { return defaults_->boolForKey(kIsSafeKey); }

void LimitedTimePerformerManager::setIsSafe(bool value) {
    defaults_->setBool(value, kIsSafeKey);
    defaults_->synchronize();
}

void LimitedTimePerformerManager::makeOnlyNextScanSafe() {
    // The flag lives in the user defaults, not in this object, so the first scan after a relaunch
    // can still find it.
    defaults_->setBool(true, kSafeOnceKey);
    defaults_->synchronize();
}

void LimitedTimePerformerManager::disableMakeOnlyNextScanSafe() {
    defaults_->setBool(false, kSafeOnceKey);
    defaults_->synchronize();
}

// Reads the one-shot flag before clearing it. With the setting off and the flag on, this scan is
// safe and the one after it is not.
void LimitedTimePerformerManager::onScanStarted() {
    const bool once = defaults_->boolForKey(kSafeOnceKey);
    lastScanStarterWithSafeOnce_ = once;
    privateIsSafe_ = isSafe() || once;
    disableMakeOnlyNextScanSafe();
}

std::optional<std::string> LimitedTimePerformerManager::safeStateDescription() const {
    const bool setting = isSafe();
    const bool current = isCurrentlyScanSafe();
    // The setting is on but the running scan is not safe: it was switched on after that scan
    // started.
    if (setting) return current ? "safe mode" : "safe mode not restarted";
    if (!current) return std::nullopt;
    return lastScanStarterWithSafeOnce_ ? "safe mode init" : "safe scan";
}

bool LimitedTimePerformerManager::performWithMaxTime(double maxTime, const std::string& identifier,
                                                     const std::function<void()>& block) {
    // The block is captured by copy because in a safe scan it may still be running after this call
    // has timed out and returned.
    return perform<bool>(maxTime, identifier, [block] {
               block();
               return true;
           }).has_value();
}

std::int64_t LimitedTimePerformerManager::calculateIntWithMaxTime(double maxTime, std::int64_t defaultValue,
                                                                  const std::string& identifier,
                                                                  const std::function<std::int64_t()>& block) {
    // A block that itself returns defaultValue cannot be told from a refused or timed-out call, so
    // callers pick a value the block does not produce.
    return perform<std::int64_t>(maxTime, identifier, block).value_or(defaultValue);
}

// The identifier is the key, so calls in flight at the same time need different ones. No start
// time is taken here; the first check that sees the call supplies it.
void LimitedTimePerformerManager::registerIdentifier(const std::string& identifier, double maxTime) {
    std::lock_guard guard(lock_);
    identifiers_.insert(identifier);
    maxTimeDict_[identifier] = maxTime;
}

void LimitedTimePerformerManager::unregisterIdentifier(const std::string& identifier) {
    std::lock_guard guard(lock_);
    identifiers_.erase(identifier);
    // Also leaves the last check's snapshot, so a call begun again under this name is no candidate
    // at the very next check.
    cachedIdentifiers_.erase(identifier);
    maxTimeDict_.erase(identifier);
}

void LimitedTimePerformerManager::noteTimedOut(const std::string& identifier) {
    if (isProtectedIdentifier(identifier)) return;
    bool inserted;
    {
        std::lock_guard guard(failedIdentifiersLock_);
        inserted = failedIdentifiers_.insert(identifier).second;
        // Stored under the lock so that the flag and the set change together; readers look at the
        // flag without the lock.
        hasFailedIdentifiers_.store(true, std::memory_order_release);
    }
    // Only a new entry is worth a write. The save takes the same lock, which is not recursive, so
    // it must come after the block above.
    if (inserted) saveFailedIdentifiers();
}

std::chrono::steady_clock::time_point LimitedTimePerformerManager::now() const { return clock_(); }

void LimitedTimePerformerManager::checkStuckIdentifiers() {
    runCheck();
    scheduleNextCheck();
}

void LimitedTimePerformerManager::scheduleNextCheck() {
    if (!checking_) return;
    std::weak_ptr<Checker> weak = checker_;
    // The task holds only a weak reference, and each check schedules the next when it is done, so
    // checks never pile up.
    checker_->queue.asyncAfter(platform::Seconds(checkInterval_), [weak] {
        std::shared_ptr<Checker> checker = weak.lock();
        if (!checker) return;
        // Declared after the shared pointer, so the mutex is unlocked before the last reference to
        // its Checker can go.
        std::lock_guard guard(checker->mutex);
        if (checker->owner) checker->owner->checkStuckIdentifiers();
    });
}

// With checks at 0, 5 and 10 s, a call begun at 1 s is first seen at 5 s and dated 5 s. At 10 s it
// is in both registry and snapshot with 5 s elapsed: a limit of 2 s makes it stuck, a limit of 8 s
// only at the 15 s check.
void LimitedTimePerformerManager::runCheck() {
    std::lock_guard guard(lock_);
    std::vector<std::string> candidates;
    for (const std::string& id : identifiers_)
        if (cachedIdentifiers_.count(id) && !isProtectedIdentifier(id)) candidates.push_back(id);

    const auto checkTime = now();
    std::map<std::string, std::chrono::steady_clock::time_point> dates;
    // A known identifier keeps its earlier date; a new one is dated with this check, not with its
    // true start.
    auto keep = [&](const std::string& id) {
        auto it = startDates_.find(id);
        dates[id] = it != startDates_.end() ? it->second : checkTime;
    };
    for (const std::string& id : identifiers_) keep(id);
    for (const std::string& id : cachedIdentifiers_) keep(id);
    // Replacing the map drops the dates of identifiers that are in neither set, so it does not
    // grow with every call made.
    startDates_ = std::move(dates);

    std::vector<std::string> stuck;
    for (const std::string& id : candidates) {
        auto start = startDates_.find(id);
        auto limit = maxTimeDict_.find(id);
        if (start == startDates_.end() || limit == maxTimeDict_.end()) continue;
        // Strictly greater: a call exactly at its limit is not yet stuck.
        if (std::chrono::duration<double>(now() - start->second).count() > limit->second) stuck.push_back(id);
    }
    // Called even with an empty list, which is how a listener learns that earlier stuck calls have
    // ended.
    listeners_.forEach([&](LimitedTimePerformerManagerListener& l) { l.limitedTimePerformerManager(*this, stuck); });
    // Must come last: taken earlier, the snapshot would make every running call a candidate on
    // first sight.
    cachedIdentifiers_ = identifiers_;
}

void LimitedTimePerformerManager::addFailedIdentifier(const std::string& identifier) { noteTimedOut(identifier); }

void LimitedTimePerformerManager::removeFailedIdentifier(const std::string& identifier) {
    if (isProtectedIdentifier(identifier)) return;
    bool erased;
    {
        std::lock_guard guard(failedIdentifiersLock_);
        erased = failedIdentifiers_.erase(identifier) > 0;
        // Recomputed from the set, so removing the last entry restores the quick path that takes
        // no lock.
        hasFailedIdentifiers_.store(!failedIdentifiers_.empty(), std::memory_order_release);
    }
    if (erased) saveFailedIdentifiers();
}

bool LimitedTimePerformerManager::isFailedIdentifier(const std::string& identifier) const {
    if (!hasFailedIdentifiers()) return false;
    std::lock_guard guard(failedIdentifiersLock_);
    return failedIdentifiers_.count(identifier) > 0;
}

std::set<std::string> LimitedTimePerformerManager::failedIdentifiers() const {
    std::lock_guard guard(failedIdentifiersLock_);
    return failedIdentifiers_;
}

void LimitedTimePerformerManager::saveFailedIdentifiers() {
    std::error_code ec;
    std::filesystem::create_directories(StringExtension::deletingLastPathComponent(failedIdentifiersURL_), ec);
    // The entries are copied under the lock and written after it is released, so lookups do not
    // wait for the disk. A failed write is ignored and the list in memory stays in force.
    platform::PlistValue::Array array;
    {
        std::lock_guard guard(failedIdentifiersLock_);
        for (const std::string& id : failedIdentifiers_) array.emplace_back(id);
    }
    (void)platform::PlistValue(std::move(array)).writeFile(failedIdentifiersURL_, platform::PlistFormat::Xml, 0600);
}

void LimitedTimePerformerManager::loadFailedIdentifiers() {
    std::set<std::string> loaded;
    platform::PlistReadResult read = platform::PlistValue::readFile(failedIdentifiersURL_);
    // A read that fails for a reason other than malformed content leaves the file where it is and
    // gives an empty list.
    if (read.ok() && read.value->isArray()) {
        for (const platform::PlistValue& element : *read.value->getIf<platform::PlistValue::Array>())
            if (auto text = element.asString()) loaded.insert(*text);
    } else if (read.ok() || read.error.code == platform::PlistError::Code::Malformed) {
        // Kept aside for a look later; the next save writes a fresh list.
        std::time_t t = std::time(nullptr);
        std::tm local{};
        ::localtime_r(&t, &local);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
        std::error_code ec;
        std::filesystem::rename(failedIdentifiersURL_, failedIdentifiersURL_ + ".damaged-" + stamp, ec);
    }
    // Replaces the list in memory rather than merging into it.
    std::lock_guard guard(failedIdentifiersLock_);
    failedIdentifiers_ = std::move(loaded);
    hasFailedIdentifiers_.store(!failedIdentifiers_.empty(), std::memory_order_release);
}

// Matches by plain text, since the path sits inside the identifier:
// "walk:open:/home/u/Documents/a" contains "/home/u/Documents".
bool LimitedTimePerformerManager::isProtectedIdentifier(const std::string& identifier) const {
    // An empty folder is passed over because empty text is found in every string and would protect
    // everything.
    for (const std::string& folder : protectedFolders_)
        if (!folder.empty() && identifier.find(folder) != std::string::npos) return true;
    static const std::string kSuffix = ".photoslibrary";
    // The length is checked first, as the unsigned subtraction would wrap around for a shorter
    // identifier.
    return identifier.size() >= kSuffix.size() &&
           identifier.compare(identifier.size() - kSuffix.size(), kSuffix.size(), kSuffix) == 0;
}

std::set<std::string> LimitedTimePerformerManager::identifiersInFlight() const {
    std::lock_guard guard(lock_);
    return identifiers_;
}
