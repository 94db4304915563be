/*
 * Measures what could be cleaned up and hands the figures to SearcherManager. The folder sizes are
 * measured directly on the pool; the other three searches go through runQuery, whose results pass
 * from gatheringEnded to a readResults, which filters or groups them. Work hops between two
 * places: queries are set up and reports delivered on the main queue, while reading, measuring and
 * counting happen on the pool. The manager is held weakly throughout, so a report for a manager
 * that has gone is dropped, and the closures in flight hold the searcher itself.
 */
#include "search/background/core_searchers.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <utility>

#include "foundation/calculation_log.h"
#include "foundation/file_manager_ops.h"
#include "foundation/string_helpers.h"
#include "platform/bulk_directory_reader.h"
#include "platform/dispatch.h"
#include "platform/operation_queue.h"
#include "scan/walk/size_calculation.h"
#include "search/background/bundle_exclude_list.h"
#include "search/background/duplicate_groups.h"
#include "search/background/searcher_manager.h"

using platform::DispatchQueue;
using platform::PlistValue;

namespace {

DispatchQueue pool() { return DispatchQueue::global(platform::QualityOfService::Default); }

// Runs on the main queue with the manager, when it is still there.
void reportToManager(const std::weak_ptr<SearcherManager>& delegate, std::function<void(SearcherManager&)> report) {
    // The weak pointer is locked only when the block runs, since the manager may go away between
    // the queuing and the report. The report owns its data, because the caller has usually
    // returned by then.
    DispatchQueue::main().async([delegate, report = std::move(report)] {
        if (auto manager = delegate.lock()) report(*manager);
    });
}

std::string recordText(const std::string& path, std::uint64_t size) {
    return path + " [" + std::to_string(size) + "]";
}

// "/Music/a.mp3" gives "a.mp3". A path without a slash is returned whole, and one ending in a
// slash gives an empty name.
std::string lastComponent(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

bool CoreSearcher::calculationLog() const { return CalculationLog::IS_NEED_SHOW_CALCULATION_LOG(); }

// ---- junk ----

void CacheAndDownloadsSearcher::findCacheAndDownloadsWithDelegate(std::weak_ptr<SearcherManager> delegate) {
    delegate_ = std::move(delegate);
    // shared_from_this needs a searcher already owned by a shared_ptr, so one made on the stack
    // cannot be started. Each delayed block below copies this pointer and so keeps the searcher
    // alive until its folder is measured.
    auto self = std::static_pointer_cast<CacheAndDownloadsSearcher>(shared_from_this());
    for (int which = 0; which < 3; ++which) {
        pool().asyncAfter(platform::Seconds(0.2 * (which + 1)), [self, which] { self->measure(which); });
    }
}

void CacheAndDownloadsSearcher::measure(int which) {
    const std::string& folder = which == 0 ? context_.caches : which == 1 ? context_.downloads : context_.trash;
    // Measured before the lock is taken, so a slow folder does not hold up the others; the lock
    // covers only the store and the check for completeness.
    const std::uint64_t size = SizeCalculation::sharedInstance().sizeIgnoreRootDSStoreForFolderAtPath(folder);
    std::lock_guard guard(mutex_);
    (which == 0 ? m_cacheSizeNum : which == 1 ? m_downloadsSizeNum : m_trashSizeNum) = size;
    // Called while the lock is still held: the measurement that stores the last of the three sizes
    // is then the one that finds them all, and exactly one report goes out.
    tryToNotifyDelegate();
}

void CacheAndDownloadsSearcher::tryToNotifyDelegate() {
    // The sizes are optionals so that an empty folder, stored as 0, differs from one not measured
    // yet. Testing for zero instead would hold the report back for good when the Trash is empty.
    if (delegate_.expired() || !m_cacheSizeNum || !m_downloadsSizeNum || !m_trashSizeNum) return;
    PlistValue::Dictionary info{{"CachesSize", PlistValue(*m_cacheSizeNum)},
                                {"DownloadsSize", PlistValue(*m_downloadsSizeNum)},
                                {"TrashSize", PlistValue(*m_trashSizeNum)}};
    reportToManager(delegate_, [info](SearcherManager& manager) { manager.onCacheAndDownloadsSearcherDoneWithDict(info); });
}

// ---- the metadata query ----

void MetadataSearcher::runQuery(platform::MetadataPredicate predicate, std::vector<std::string> scopes,
                                std::function<void(std::vector<platform::MetadataItem>)> gathered) {
    auto self = std::static_pointer_cast<MetadataSearcher>(shared_from_this());
    DispatchQueue::main().async([self, predicate = std::move(predicate), scopes = std::move(scopes),
                                 gathered = std::move(gathered)]() mutable {
        // Held until the query has gathered, so the searcher lives as long as its work.
        self->gathered_ = std::move(gathered);
        // Made once and kept, so the second pass of the duplicates search reuses the same query
        // with a new predicate.
        if (!self->m_pMetadataQuery) self->m_pMetadataQuery = std::make_unique<platform::MetadataQuery>();
        platform::MetadataQuery& query = *self->m_pMetadataQuery;
        query.setPredicate(std::move(predicate));
        query.setSearchScopes(std::move(scopes));
        // The searcher owns the query and the query owns this handler, so a strong pointer here
        // would form a cycle and neither would be freed. What keeps the searcher alive meanwhile
        // is the pointer inside gathered_.
        std::weak_ptr<MetadataSearcher> weak = self;
        query.setDidFinishGathering([weak] {
            if (auto searcher = weak.lock()) searcher->gatheringEnded(searcher->m_pMetadataQuery->results());
        });
        // A query that cannot start has found nothing.
        if (!query.startQuery()) self->gatheringEnded({});
    });
}

void MetadataSearcher::gatheringEnded(std::vector<platform::MetadataItem> items) {
    // Taking gathered_ out also breaks the cycle between the searcher and the callback that holds
    // it. The exchange happens here, before the block is queued, so a later runQuery can store its
    // own callback without disturbing this one. A second call for the same query finds an empty
    // function and does nothing.
    pool().async([gathered = std::exchange(gathered_, {}), items = std::move(items)] {
        if (gathered) gathered(items);
    });
}

std::vector<SearcherFileRecord> MetadataSearcher::sizedRecords(const std::vector<platform::MetadataItem>& items) {
    std::vector<SearcherFileRecord> records;
    for (const platform::MetadataItem& item : items) {
        // A negative size has to be dropped before the cast, as -1 would turn into
        // 18446744073709551615 and swamp every sum. Items without a path or size cannot be counted
        // either.
        if (item.path.empty() || !item.size || *item.size < 0) continue;
        records.push_back({item.path, static_cast<std::uint64_t>(*item.size), item});
    }
    return records;
}

// ---- applications ----

void AppsSearcher::findAppsWithDelegate(std::weak_ptr<SearcherManager> delegate) {
    delegate_ = std::move(delegate);
    std::vector<std::string> scopes;
    if (context_.localApplications) scopes.push_back(*context_.localApplications);
    scopes.push_back(context_.userApplications);
    auto self = std::static_pointer_cast<AppsSearcher>(shared_from_this());
    runQuery({".app", std::nullopt, std::nullopt}, std::move(scopes),
             [self](std::vector<platform::MetadataItem> items) { self->readResults(items); });
}

void AppsSearcher::readResults(const std::vector<platform::MetadataItem>& items) {
    // Starts as the bundles listed in the local applications folder. Those the query settles, by a
    // plausible size or as system applications, are struck off below, and what remains is measured
    // on disk, so no path is counted from both sources.
    std::vector<std::string> candidates;
    if (context_.localApplications) {
        candidates = FileManagerOps::applicationsPathsArrayFromFolder(*context_.localApplications, 1);
    }
    auto dropCandidate = [&](const std::string& path) {
        candidates.erase(std::remove(candidates.begin(), candidates.end(), path), candidates.end());
    };
    std::vector<SearcherFileRecord> records;
    for (SearcherFileRecord& record : sizedRecords(items)) {
        // "/Applications/A.app/Contents/B.app" is skipped, because its bytes belong to the outer
        // bundle.
        if (CoreStringOps::numberOccurencesSubstring(record.path, ".app") > 1) continue;  // inside another
        const auto id = BundleExcludeList::bundleIdentifierAtPath(record.path);
        // A bundle without a readable identifier counts as a system one here, so it is left out as
        // well. It must also leave the candidates, or the measurement below would bring it back.
        if (BundleExcludeList::GetInstance().isSystemBundleID(id)) {
            dropCandidate(record.path);
            continue;
        }
        if (calculationLog()) context_.write("A: " + recordText(record.path, record.size));
        // The limit itself is too small: 2000 bytes is refused and 2001 accepted. A refused path
        // stays among the candidates, so a bundle in the local folder that the query puts at 1500
        // bytes gets measured on disk, while one not listed there is not counted.
        if (record.size > kImpossiblySmallSize) {
            dropCandidate(record.path);
            records.push_back(std::move(record));
        } else {
            context_.write("Returned size is impossibly small.");
        }
    }

    std::mutex recordsMutex;
    platform::OperationQueue measurements;
    measurements.setMaxConcurrentOperationCount(kMeasurementsAtOnce);
    for (const std::string& path : candidates) {
        // The path is copied because the loop variable is gone when the block runs; records and
        // its mutex are shared by reference, which holds only because this method waits for the
        // queue before it leaves.
        measurements.addOperationWithBlock([&, path] {
            const std::uint64_t size = SizeCalculation::sharedInstance().fastSizeOfFolderAtPath(path);
            std::lock_guard guard(recordsMutex);
            records.push_back({path, size, std::nullopt});
        });
    }
    // Must come before records is moved into the report, since the blocks are still appending to
    // it until then.
    measurements.waitUntilAllOperationsAreFinished();

    if (delegate_.expired()) return;
    reportToManager(delegate_, [records = std::move(records)](SearcherManager& manager) {
        manager.onSpotlightAppsSearcherDoneWithApps(records);
    });
}

// ---- large and old files ----

void LargeAndOldSearcher::findLargeOldWithDelegate(std::weak_ptr<SearcherManager> delegate) {
    delegate_ = std::move(delegate);
    auto self = std::static_pointer_cast<LargeAndOldSearcher>(shared_from_this());
    // The query narrows by size alone; the age is checked on each file in readResults.
    runQuery({std::nullopt, kLargeSize, std::nullopt}, {context_.currentDisk},
             [self](std::vector<platform::MetadataItem> items) { self->readResults(items); });
}

void LargeAndOldSearcher::readResults(const std::vector<platform::MetadataItem>& items) {
    // Read once, so all files are judged against the same moment. A context without a clock falls
    // back to the system one.
    const auto now = context_.now ? context_.now() : std::chrono::system_clock::now();
    std::vector<SearcherFileRecord> records;
    for (SearcherFileRecord& record : sizedRecords(items)) {
        // A file whose date cannot be read is not known to be old.
        struct stat st {};
        // lstat does not follow symbolic links, so a link is judged by its own date and not by its
        // target's.
        if (::lstat(record.path.c_str(), &st) != 0) continue;
        const auto modified = std::chrono::system_clock::time_point(
            std::chrono::duration_cast<std::chrono::system_clock::duration>(
                std::chrono::seconds(st.st_mtim.tv_sec) + std::chrono::nanoseconds(st.st_mtim.tv_nsec)));
        // A file must be more than 90 days old: one modified exactly 7776000 seconds ago is left
        // out. A date in the future gives a negative age and is left out too.
        if (now - modified <= std::chrono::seconds(kOldSeconds)) continue;
        if (calculationLog()) context_.write("L: " + recordText(record.path, record.size));
        records.push_back(std::move(record));
    }
    if (delegate_.expired()) return;
    reportToManager(delegate_, [records = std::move(records)](SearcherManager& manager) {
        manager.onSpotlightLargeOldSearcherDoneWithFiles(records);
    });
}

// ---- duplicates ----

std::vector<std::string> DuplicatesSearcher::searchScopes() const {
    static constexpr std::array<std::string_view, 4> kProtected = {"Desktop", "Documents", "Downloads", "OneDrive"};
    std::vector<std::string> names;
    // A home that cannot be opened leaves the list of names, and so the scopes, empty.
    const int folder = platform::openFolderForBulkRead(context_.home, true);
    if (folder >= 0) {
        platform::BulkDirectoryReader reader(platform::BulkDirectoryReader::Detail::NamesAndTypes);
        while (reader.read(folder) > 0) {
            for (const platform::DirectoryEntry& entry : reader.entries()) names.emplace_back(entry.name);
        }
        ::close(folder);
    }
    // Sorted so that the scopes and the log lines do not depend on the order in which the
    // directory was read.
    std::sort(names.begin(), names.end());
    std::vector<std::string> scopes;
    for (const std::string& name : names) {
        std::string path = context_.home;
        if (path.empty() || path.back() != '/') path.push_back('/');
        path += name;
        const bool isProtected = std::find(kProtected.begin(), kProtected.end(), name) != kProtected.end();
        // Library is skipped without asking. The block is asked only about the protected names,
        // and with no block set they are all skipped.
        if (name == "Library" || (isProtected && !(canScanBlock_ && canScanBlock_(path)))) {
            context_.write("Skipped path: " + path);
            continue;
        }
        if (isProtected) context_.write("Declined skip path: " + path);
        scopes.push_back(std::move(path));
    }
    return scopes;
}

void DuplicatesSearcher::findDuplicatesWithDelegate(std::weak_ptr<SearcherManager> delegate) {
    delegate_ = std::move(delegate);
    // Worked out once, so both passes cover the same folders and the block is asked once per
    // protected folder. The block therefore has to be set before the start.
    scopes_ = searchScopes();
    startPass(1);
}

void DuplicatesSearcher::startPass(int pass) {
    platform::MetadataPredicate predicate;
    if (pass == 1) {
        predicate.sizeAbove = kFirstPassSize;
    } else {
        // The second range ends where the first began, so this pass asks for the smaller files,
        // from 50000 to 1048576 bytes, and not again for the large ones.
        predicate.sizeAbove = kSecondPassSize;
        predicate.sizeBelow = kFirstPassSize;
    }
    auto self = std::static_pointer_cast<DuplicatesSearcher>(shared_from_this());
    runQuery(predicate, scopes_, [self, pass](std::vector<platform::MetadataItem> items) { self->readResults(pass, items); });
}

void DuplicatesSearcher::readResults(int pass, const std::vector<platform::MetadataItem>& items) {
    std::vector<SearcherFileRecord> records = sizedRecords(items);
    const std::vector<SearcherFileRecord>* stored = nullptr;
    if (pass == 1 && !m_arrOneMB) {
        m_arrOneMB = std::move(records);
        stored = &*m_arrOneMB;
    } else if (pass == 2 && m_arrOneMB && !m_arrFiftyKB) {
        // Pass 2 counts the files of both passes together, so its total replaces the first one and
        // must not be added to it. The first list is copied, not moved, and stays set, which is
        // what makes a repeated pass 1 fall through to the return.
        std::vector<SearcherFileRecord> both = *m_arrOneMB;
        both.insert(both.end(), std::make_move_iterator(records.begin()), std::make_move_iterator(records.end()));
        m_arrFiftyKB = std::move(both);
        stored = &*m_arrFiftyKB;
    } else {
        return;  // a late report of a pass already counted
    }
    DuplicateGroups groups;
    for (const SearcherFileRecord& record : *stored) groups.addObjectWithName(record, lastComponent(record.path), record.size);
    std::uint64_t total = 0;
    std::uint64_t count = 0;
    // The groups are written out only with the calculation log on; an empty Log turns the text off
    // and leaves the sums the same.
    groups.calculateTotalSizeOfDuplicates(total, count, calculationLog() ? context_.log : SearcherContext::Log());
    auto self = std::static_pointer_cast<DuplicatesSearcher>(shared_from_this());
    // Back to the main queue, because passEnded calls the manager directly and may start another
    // query.
    DispatchQueue::main().async([self, pass, total, count] { self->passEnded(pass, total, count); });
}

void DuplicatesSearcher::passEnded(int pass, std::uint64_t total, std::uint64_t count) {
    // Large files alone suffice from 104857600 bytes up. A first total of 90000000 starts the
    // second pass and reports nothing yet; the second pass reports whatever its total is, so the
    // search ends after two at most.
    if (pass == 1 && total < kEnoughForOnePass) {
        startPass(2);
        return;
    }
    const PlistValue::Dictionary info{{"Size", PlistValue(total)}, {"Count", PlistValue(count)}};
    if (auto manager = delegate_.lock()) manager->onDuplicatesSearcherDoneWithDict(info);
}
