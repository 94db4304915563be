/*
 * Walks a folder tree level by level, collects the items whose names match, and delivers them
 * largest first on the main queue. start() queues runNameSearch(), which cuts each level into
 * slices and runs searchChildren() on the pool for each. Those tasks add to one shared
 * SliceResults, whose folders become the next level. The tree's lock is held within a slice and
 * released between slices, so nothing read from a children list may be kept past it.
 */
#include "search/search_items_operation.h"

#include <algorithm>
#include <chrono>
#include <mutex>
#include <span>
#include <thread>
#include <utility>

#include "platform/dispatch.h"
#include "platform/parallel_for.h"
#include "search/name_matcher.h"

namespace {

using Hits = std::vector<ItemRef<FileSystemItem>>;
using Level = std::vector<ItemRef<FolderSystemItem>>;

// What one slice of a level found; filled by the pool's tasks.
struct SliceResults {
    std::mutex hitsMutex;
    Hits hits;
    std::mutex nextMutex;
    Level next;
};

void searchChildren(std::span<FileSystemItem* const> children, const NameMatcher& matcher,
                    SliceResults& results) {
    // Collected locally first, so a task takes each mutex at most once instead of once per child.
    Hits hits;
    Level folders;
    for (FileSystemItem* child : children) {
        // Matching comes before the folder tests, so a package can be a hit itself although its
        // contents are not searched.
        if (matcher.matches(child->relativePath())) hits.emplace_back(child);
        if (!child->isDir()) continue;
        auto* folder = dynamic_cast<FolderSystemItem*>(child);
        if (folder != nullptr && !folder->isPack()) folders.emplace_back(folder);
    }
    if (!hits.empty()) {
        std::lock_guard guard(results.hitsMutex);
        std::move(hits.begin(), hits.end(), std::back_inserter(results.hits));
    }
    if (!folders.empty()) {
        std::lock_guard guard(results.nextMutex);
        std::move(folders.begin(), folders.end(), std::back_inserter(results.next));
    }
}

// Between two slices: a thread that waits for the lock gets it before the next slice. The
// wait is bounded, in case the waiter was itself held up (it then gets the lock later).
void letWaitersIn(const TreeLock& lock) {
    // Must be called without holding the lock, or the waiters could not get in and the full 5 ms
    // would pass.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(5);
    while (lock.hasWaiters() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
}

}  // namespace

SearchItemsOperation::SearchItemsOperation(ItemRef<FolderSystemItem> rootFolder, std::string searchString)
    : rootFolder_(std::move(rootFolder)), searchString_(std::move(searchString)) {
    operationQueue_.setMaxConcurrentOperationCount(1);
}

void SearchItemsOperation::start(SearchCompletion completion) {
    if (isProcessing()) return;
    setIsProcessing(true);
    // The queued block owns a reference, so the operation stays alive when its maker drops it.
    auto self = shared_from_this();
    operationQueue_.addOperationWithBlock(
        [self, completion = std::move(completion)] { self->runNameSearch(completion); });
}

void SearchItemsOperation::runNameSearch(const SearchCompletion& completion) {
    const NameMatcher matcher(searchString_);
    TreeLock& treeLock = rootFolder_->totalSizeLock();
    SliceResults results;
    // The root is only walked, never matched: hits come from below it.
    Level level{rootFolder_};
    std::vector<std::span<FileSystemItem* const>> tasks;

    while (!level.empty() && !isStopped()) {
        std::size_t folder = 0;
        std::size_t offset = 0;  // into the folder's children, for folders wider than a slice
        while (folder < level.size() && !isStopped()) {
            letWaitersIn(treeLock);
            std::lock_guard guard(treeLock);
            tasks.clear();
            std::size_t entries = 0;
            while (folder < level.size() && entries < kSliceEntries) {
                // Fetched anew for each slice, since the list may change while the lock is free.
                // If it shrank below `offset`, the test below moves on to the next folder.
                const auto children = level[folder]->children();
                if (offset >= children.size()) {
                    ++folder;
                    offset = 0;
                    continue;
                }
                // A lone folder of 40000 children gives 32768 in the first slice (64 tasks of 512)
                // and 7232 in the second (14 full tasks and one of 64).
                const std::size_t take = std::min(children.size() - offset, kSliceEntries - entries);
                for (std::size_t at = offset; at < offset + take; at += kTaskEntries) {
                    tasks.push_back(children.subspan(at, std::min(kTaskEntries, offset + take - at)));
                }
                entries += take;
                offset += take;
            }
            platform::parallelFor(tasks.size(),
                                  [&](std::size_t i) { searchChildren(tasks[i], matcher, results); });
        }
        level = std::exchange(results.next, {});
    }
    level.clear();

    Hits hits;
    if (!isStopped()) {
        // Sorting by address brings equal items together, which std::unique needs.
        hits = std::move(results.hits);
        // A folder whose list changed between two slices may have shown a child twice.
        std::sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return a.get() < b.get(); });
        hits.erase(std::unique(hits.begin(), hits.end()), hits.end());
        // Sizes are copied under the lock and sorted without it. Reading them in the comparison
        // would need the lock for the whole sort, and a size changing midway would break the
        // ordering.
        std::vector<std::pair<std::int64_t, std::size_t>> sizes(hits.size());
        for (std::size_t begin = 0; begin < hits.size(); begin += kSliceEntries) {
            letWaitersIn(treeLock);
            std::lock_guard guard(treeLock);
            for (std::size_t i = begin; i < std::min(hits.size(), begin + kSliceEntries); ++i) {
                sizes[i] = {hits[i]->gettotalsize(), i};
            }
        }
        // Equal sizes keep the address order from the sort above; the index leads back to the hit.
        std::stable_sort(sizes.begin(), sizes.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        Hits sorted;
        sorted.reserve(hits.size());
        for (const auto& entry : sizes) sorted.push_back(std::move(hits[entry.second]));
        hits = std::move(sorted);
    }
    results.hits.clear();
    // Cleared before the completion is posted, so the completion already sees the operation as
    // finished.
    setIsProcessing(false);
    platform::DispatchQueue::main().async(
        [completion, hits = std::move(hits)]() mutable { completion(std::move(hits)); });
}
