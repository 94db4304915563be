#pragma once

// The four searchers of the background estimate, each started once by SearcherManager and
// reporting to it, weakly held, on the main queue:
//
// - CacheAndDownloadsSearcher measures the caches, downloads and Trash folders, 0.2 s, 0.4 s
//   and 0.6 s after its start, on the default-priority pool.
// - AppsSearcher, LargeAndOldSearcher and DuplicatesSearcher ask a metadata query (made and
//   started on the main queue) and read its results on the default-priority pool.
//
// A searcher keeps itself alive until its work is done, also when a newer one replaced it.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/metadata_query.h"
#include "platform/plist_value.h"
#include "search/background/searcher_context.h"

class SearcherManager;

class CoreSearcher : public std::enable_shared_from_this<CoreSearcher> {
public:
    explicit CoreSearcher(SearcherContext context) : context_(std::move(context)) {}
    virtual ~CoreSearcher() = default;
    // Starts the search with the manager as its delegate.
    virtual void start(std::weak_ptr<SearcherManager> delegate) = 0;

protected:
    bool calculationLog() const;

    SearcherContext context_;
    std::weak_ptr<SearcherManager> delegate_;
};

class CacheAndDownloadsSearcher : public CoreSearcher {
public:
    using CoreSearcher::CoreSearcher;
    void start(std::weak_ptr<SearcherManager> delegate) override { findCacheAndDownloadsWithDelegate(std::move(delegate)); }
    void findCacheAndDownloadsWithDelegate(std::weak_ptr<SearcherManager> delegate);

private:
    void measure(int which);
    // Under the lock: reports once all three sizes are there.
    void tryToNotifyDelegate();

    std::mutex mutex_;
    std::optional<std::uint64_t> m_cacheSizeNum;
    std::optional<std::uint64_t> m_downloadsSizeNum;
    std::optional<std::uint64_t> m_trashSizeNum;
};

// The three searchers that ask a metadata query.
class MetadataSearcher : public CoreSearcher {
public:
    using CoreSearcher::CoreSearcher;

protected:
    // Makes the query on the main queue and starts it; `gathered` runs on the pool with the
    // results (none when the query could not start).
    void runQuery(platform::MetadataPredicate predicate, std::vector<std::string> scopes,
                  std::function<void(std::vector<platform::MetadataItem>)> gathered);
    // Items with a size, as records.
    static std::vector<SearcherFileRecord> sizedRecords(const std::vector<platform::MetadataItem>& items);

    std::unique_ptr<platform::MetadataQuery> m_pMetadataQuery;

private:
    void gatheringEnded(std::vector<platform::MetadataItem> items);
    std::function<void(std::vector<platform::MetadataItem>)> gathered_;
};

class AppsSearcher : public MetadataSearcher {
public:
    static constexpr std::uint64_t kImpossiblySmallSize = 2000;
    static constexpr int kMeasurementsAtOnce = 4;

    using MetadataSearcher::MetadataSearcher;
    void start(std::weak_ptr<SearcherManager> delegate) override { findAppsWithDelegate(std::move(delegate)); }
    void findAppsWithDelegate(std::weak_ptr<SearcherManager> delegate);

private:
    void readResults(const std::vector<platform::MetadataItem>& items);
};

class LargeAndOldSearcher : public MetadataSearcher {
public:
    static constexpr std::int64_t kLargeSize = 20000000;
    static constexpr std::int64_t kOldSeconds = 7776000;  // 90 days

    using MetadataSearcher::MetadataSearcher;
    void start(std::weak_ptr<SearcherManager> delegate) override { findLargeOldWithDelegate(std::move(delegate)); }
    void findLargeOldWithDelegate(std::weak_ptr<SearcherManager> delegate);

private:
    void readResults(const std::vector<platform::MetadataItem>& items);
};

class DuplicatesSearcher : public MetadataSearcher {
public:
    using CanScanBlock = std::function<bool(const std::string& folderPath)>;
    static constexpr std::int64_t kFirstPassSize = 1048576;
    static constexpr std::int64_t kSecondPassSize = 50000;
    static constexpr std::uint64_t kEnoughForOnePass = 104857600;  // 100 MiB

    using MetadataSearcher::MetadataSearcher;
    void start(std::weak_ptr<SearcherManager> delegate) override { findDuplicatesWithDelegate(std::move(delegate)); }
    void findDuplicatesWithDelegate(std::weak_ptr<SearcherManager> delegate);
    void setCanScanBlock(CanScanBlock block) { canScanBlock_ = std::move(block); }

    // The folders searched: every entry of the home but its Library, and its Desktop,
    // Documents, Downloads and OneDrive only when the block allows them.
    std::vector<std::string> searchScopes() const;

private:
    void startPass(int pass);
    void readResults(int pass, const std::vector<platform::MetadataItem>& items);
    void passEnded(int pass, std::uint64_t total, std::uint64_t count);

    CanScanBlock canScanBlock_;
    std::vector<std::string> scopes_;
    std::optional<std::vector<SearcherFileRecord>> m_arrOneMB;
    std::optional<std::vector<SearcherFileRecord>> m_arrFiftyKB;
};
