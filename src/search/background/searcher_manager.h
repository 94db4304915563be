#pragma once

// The background estimate of how much four kinds of clean-up could free, without a scan:
// junk (caches, downloads, Trash), applications, large and old files, duplicates. Nothing in
// the application starts it yet; an owner calls startSearchWithDelegate() on the main thread.
//
// - Each kind's result is kept for the rescan interval (86400 s, or the number under
//   "ATEST:RESCAN_DISK_JUNK_TIME"), counted from its search's start; a start within it reports
//   the kept result again instead of searching. A restart of all four is scheduled that long
//   after every start.
// - Kinds are numbered here 0 junk, 1 applications, 2 large and old, 3 duplicates (not the raw
//   values of DiskUsageCategoryType).
// - Main thread only, reports included; the delegate is held weakly.

#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/plist_value.h"
#include "platform/run_loop.h"
#include "search/background/core_searchers.h"
#include "search/background/disk_usage_file_info.h"

class SearcherManager : public std::enable_shared_from_this<SearcherManager> {
public:
    static constexpr const char* kRescanTimeKey = "ATEST:RESCAN_DISK_JUNK_TIME";
    static constexpr float kDefaultRescanTime = 86400;

    // Runs `block` once `seconds` have passed; answers what cancels it.
    using Scheduler = std::function<std::function<void()>(double seconds, std::function<void()> block)>;
    // Makes the searcher of a kind (0 to 3).
    using SearcherFactory = std::function<std::shared_ptr<CoreSearcher>(int kind)>;

    // The application's instance, made on first use (main thread).
    static std::shared_ptr<SearcherManager> sharedManager();
    // An instance of its own: the four real searchers over `context`, timers on the main run
    // loop, unless given others.
    static std::shared_ptr<SearcherManager> make(SearcherContext context, Scheduler scheduler = {},
                                                 SearcherFactory factory = {});

    // The real searcher of a kind; none for another number.
    static std::shared_ptr<CoreSearcher> makeSearcher(int kind, const SearcherContext& context);

    void startSearchWithDelegate(const std::weak_ptr<FilesInfoFinder>& delegate, bool forced);
    void startSearchForced(bool forced);
    void restartGentlyAfterDay() { startSearchForced(true); }
    void startSearchForType(int kind);
    void notifyDelegatAboutInfo(const platform::PlistValue::Dictionary& info, int kind);
    // 0 until all four kinds have a result.
    std::uint64_t getTotalCalculatedSize() const;

    const DuplicatesSearcher::CanScanBlock& canScanBlock() const { return canScanBlock_; }
    void setCanScanBlock(DuplicatesSearcher::CanScanBlock block);
    float rescanTime() const { return m_nRescanTime; }

    // The searchers' reports.
    void onCacheAndDownloadsSearcherDoneWithDict(const platform::PlistValue::Dictionary& info);
    void onSpotlightAppsSearcherDoneWithApps(const std::vector<SearcherFileRecord>& apps);
    void onSpotlightLargeOldSearcherDoneWithFiles(const std::vector<SearcherFileRecord>& files);
    void onDuplicatesSearcherDoneWithDict(const platform::PlistValue::Dictionary& info);

    // Use make().
    SearcherManager(SearcherContext context, Scheduler scheduler, SearcherFactory factory);
    ~SearcherManager();

private:
    static constexpr int kKinds = 4;
    void storeResult(int kind, platform::PlistValue::Dictionary info);
    static platform::PlistValue::Dictionary countAndSize(const std::vector<SearcherFileRecord>& records);

    SearcherContext context_;
    Scheduler scheduler_;
    SearcherFactory factory_;
    std::weak_ptr<FilesInfoFinder> delegate_;
    std::array<std::shared_ptr<CoreSearcher>, kKinds> searchers_;
    std::array<std::optional<platform::PlistValue::Dictionary>, kKinds> results_;
    std::array<std::optional<std::chrono::system_clock::time_point>, kKinds> dates_;
    float m_nRescanTime = kDefaultRescanTime;
    DuplicatesSearcher::CanScanBlock canScanBlock_;
    std::function<void()> cancelRestart_;
};
