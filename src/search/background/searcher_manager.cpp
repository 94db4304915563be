/*
 * Runs the four searches, keeps the latest result and start time of each kind, and passes results
 * on to a weakly held listener. A start request launches the kinds whose last start is older than
 * the rescan interval and replays the stored result of the others, then schedules the next round.
 * Searchers report back through the Done methods, which all end in storeResult.
 */
#include "search/background/searcher_manager.h"

#include "platform/user_defaults.h"

using platform::PlistValue;

namespace {

// These index results_, dates_ and searchers_, and are not the values of DiskUsageCategoryType:
// duplicates is 3 here and 1 there. Convert by the switch in notifyDelegatAboutInfo, never by a
// cast.
constexpr int kJunk = 0;
constexpr int kApplications = 1;
constexpr int kLargeAndOld = 2;
constexpr int kDuplicates = 3;

// A missing key or a value that is no number reads as 0. Reals lose their fraction, and negative
// ones become 0, since converting them to an unsigned type is undefined.
std::uint64_t number(const PlistValue::Dictionary& info, const char* key) {
    const auto it = info.find(key);
    if (it == info.end()) return 0;
    if (const auto value = it->second.asInteger()) return static_cast<std::uint64_t>(*value);
    if (const auto value = it->second.asReal()) return *value > 0 ? static_cast<std::uint64_t>(*value) : 0;
    return 0;
}

}  // namespace

std::shared_ptr<CoreSearcher> SearcherManager::makeSearcher(int kind, const SearcherContext& context) {
    switch (kind) {
        case kJunk: return std::make_shared<CacheAndDownloadsSearcher>(context);
        case kApplications: return std::make_shared<AppsSearcher>(context);
        case kLargeAndOld: return std::make_shared<LargeAndOldSearcher>(context);
        case kDuplicates: return std::make_shared<DuplicatesSearcher>(context);
        default: return nullptr;
    }
}

std::shared_ptr<SearcherManager> SearcherManager::sharedManager() {
    static std::shared_ptr<SearcherManager> manager = make(SearcherContext::system());
    return manager;
}

// The manager has to be owned by a shared_ptr: weak_from_this gives an empty pointer otherwise,
// and the searchers would find their delegate already expired.
std::shared_ptr<SearcherManager> SearcherManager::make(SearcherContext context, Scheduler scheduler,
                                                       SearcherFactory factory) {
    return std::make_shared<SearcherManager>(std::move(context), std::move(scheduler), std::move(factory));
}

SearcherManager::SearcherManager(SearcherContext context, Scheduler scheduler, SearcherFactory factory)
    : context_(std::move(context)), scheduler_(std::move(scheduler)), factory_(std::move(factory)) {
    // Filled in before the default factory below copies the context, so the searchers get the
    // clock too.
    if (!context_.now) context_.now = [] { return std::chrono::system_clock::now(); };
    if (!scheduler_) {
        scheduler_ = [](double seconds, std::function<void()> block) {
            platform::RunLoopTimer timer = platform::RunLoop::main().after(platform::Seconds(seconds), std::move(block));
            // The scheduler's contract is to return a function that cancels the pending block; the
            // timer is kept in it for that purpose.
            return std::function<void()>([timer]() mutable { timer.cancel(); });
        };
    }
    if (!factory_) factory_ = [context = context_](int kind) { return makeSearcher(kind, context); };
    const auto stored = platform::UserDefaults::standard()->objectForKey(kRescanTimeKey);
    // A stored value of another type is ignored and leaves m_nRescanTime as it was.
    if (stored && (stored->isInteger() || stored->isReal() || stored->isBool())) {
        m_nRescanTime = static_cast<float>(platform::UserDefaults::standard()->doubleForKey(kRescanTimeKey));
    }
}

SearcherManager::~SearcherManager() {
    if (cancelRestart_) cancelRestart_();
}

void SearcherManager::startSearchWithDelegate(const std::weak_ptr<FilesInfoFinder>& delegate, bool forced) {
    delegate_ = delegate;
    startSearchForced(forced);
}

void SearcherManager::startSearchForced(bool forced) {
    // Forgetting the dates makes every kind due at once, and forgetting the results makes
    // getTotalCalculatedSize return 0 until all four have reported again.
    if (forced) {
        results_ = {};
        dates_ = {};
    }
    const auto now = context_.now();
    for (int kind = 0; kind < kKinds; ++kind) {
        const auto& date = dates_[static_cast<std::size_t>(kind)];
        // With an interval of 3600, a kind started 600 seconds ago is not started again: its
        // result is replayed if there is one, and if it is still running nothing happens here, as
        // its report will come by itself.
        if (!date || std::chrono::duration<double>(now - *date).count() > m_nRescanTime) {
            startSearchForType(kind);
        } else if (const auto& result = results_[static_cast<std::size_t>(kind)]) {
            notifyDelegatAboutInfo(*result, kind);
        }
    }
    // Drops the restart planned by an earlier call, so only one is pending, a full interval from
    // now.
    if (cancelRestart_) cancelRestart_();
    std::weak_ptr<SearcherManager> weak = weak_from_this();
    cancelRestart_ = scheduler_(m_nRescanTime, [weak] {
        if (auto manager = weak.lock()) manager->restartGentlyAfterDay();
    });
}

void SearcherManager::startSearchForType(int kind) {
    if (kind < 0 || kind >= kKinds) return;
    std::shared_ptr<CoreSearcher> searcher = factory_(kind);
    if (!searcher) return;
    searchers_[static_cast<std::size_t>(kind)] = searcher;
    // The date marks the start and not the end, which keeps a second request from launching a
    // search that is still running.
    dates_[static_cast<std::size_t>(kind)] = context_.now();
    // Has to precede start, where the duplicates search consults the block to choose its folders.
    // A factory may supply another type of searcher, which is then left without a block.
    if (auto duplicates = std::dynamic_pointer_cast<DuplicatesSearcher>(searcher)) duplicates->setCanScanBlock(canScanBlock_);
    std::weak_ptr<SearcherManager> weak = weak_from_this();
    if (kind == kJunk) {
        // The junk search begins from the main run loop and not inside this call; the block holds
        // the searcher until then.
        platform::RunLoop::main().after(platform::Seconds(0), [searcher, weak] { searcher->start(weak); });
    } else {
        searcher->start(weak);
    }
}

void SearcherManager::notifyDelegatAboutInfo(const PlistValue::Dictionary& info, int kind) {
    DiskUsageFileInfo report;
    switch (kind) {
        case kJunk:
            report.setCachesSize(number(info, "CachesSize"));
            report.setDownloadsSize(number(info, "DownloadsSize"));
            report.setTrashSize(number(info, "TrashSize"));
            report.setFileCategory(DiskUsageCategoryType::junk);
            break;
        case kApplications: report.setFileCategory(DiskUsageCategoryType::applications); break;
        case kLargeAndOld: report.setFileCategory(DiskUsageCategoryType::largeAndOld); break;
        case kDuplicates: report.setFileCategory(DiskUsageCategoryType::duplicates); break;
        default: return;
    }
    // The other three kinds share the keys "Count" and "Size"; junk has neither, so its count and
    // size stay 0.
    if (kind != kJunk) {
        report.setCount(number(info, "Count"));
        report.setSize(number(info, "Size"));
    }
    if (auto delegate = delegate_.lock()) delegate->onSpotlightManagerFoundFilesInfo(report);
}

std::uint64_t SearcherManager::getTotalCalculatedSize() const {
    for (const auto& result : results_) {
        // No partial sums: 0 is returned until each kind has a result. A search that found nothing
        // still counts as done, since it stores zeros.
        if (!result) return 0;
    }
    const auto& junk = *results_[kJunk];
    return number(junk, "CachesSize") + number(junk, "DownloadsSize") + number(junk, "TrashSize") +
           number(*results_[kDuplicates], "Size") + number(*results_[kLargeAndOld], "Size") +
           number(*results_[kApplications], "Size");
}

void SearcherManager::setCanScanBlock(DuplicatesSearcher::CanScanBlock block) {
    // Kept for the searches started later, each of which receives it in startSearchForType.
    canScanBlock_ = std::move(block);
    if (auto duplicates = std::dynamic_pointer_cast<DuplicatesSearcher>(searchers_[kDuplicates])) {
        duplicates->setCanScanBlock(canScanBlock_);
    }
}

PlistValue::Dictionary SearcherManager::countAndSize(const std::vector<SearcherFileRecord>& records) {
    std::uint64_t size = 0;
    for (const SearcherFileRecord& record : records) size += record.size;
    return {{"Count", PlistValue(static_cast<std::uint64_t>(records.size()))}, {"Size", PlistValue(size)}};
}

void SearcherManager::storeResult(int kind, PlistValue::Dictionary info) {
    // Stored before the listener is told, so a listener that asks for the total from its callback
    // gets this result included.
    results_[static_cast<std::size_t>(kind)] = info;
    notifyDelegatAboutInfo(info, kind);
}

void SearcherManager::onCacheAndDownloadsSearcherDoneWithDict(const PlistValue::Dictionary& info) {
    storeResult(kJunk, info);
}

void SearcherManager::onSpotlightAppsSearcherDoneWithApps(const std::vector<SearcherFileRecord>& apps) {
    // Only the count and the sum are kept; two applications of 3000 and 5000 bytes become Count 2
    // and Size 8000, and the paths are dropped.
    storeResult(kApplications, countAndSize(apps));
}

// The sum is kept whether or not a delegate listens now: a result kept without it would be
// reported as 0 bytes to a later delegate for the rest of the interval.
void SearcherManager::onSpotlightLargeOldSearcherDoneWithFiles(const std::vector<SearcherFileRecord>& files) {
    storeResult(kLargeAndOld, countAndSize(files));
}

void SearcherManager::onDuplicatesSearcherDoneWithDict(const PlistValue::Dictionary& info) {
    storeResult(kDuplicates, info);
}
