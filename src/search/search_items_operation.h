#pragma once

// One name search over a size tree; made and started by SearchResultsModel only.
//
// The walk goes breadth-first, level by level, on the operation's own queue (one operation
// at a time). Each level is cut into slices of folders; for each slice the operation's thread
// takes the tree's lock, spreads the slice's children over the dispatch pool as one flat task
// list (taking tasks itself) and lets the lock go, so a flush of a running walk, a removal or
// the main thread waits one slice at most. The pool's tasks read only names, children lists
// and the package mark, nothing that takes the lock; sizes are read for the final sort on the
// operation's thread, slice by slice, under the lock.
//
// Hits and the next level hold their items (`ItemRef`), so what leaves the tree meanwhile
// stays valid until the answer is delivered.

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/operation_queue.h"
#include "scan/tree/folder_system_item.h"

// Receives the hits, largest first; always called on the main thread.
using SearchCompletion = std::function<void(std::vector<ItemRef<FileSystemItem>>)>;

class SearchItemsOperation : public std::enable_shared_from_this<SearchItemsOperation> {
public:
    // Children handed to the pool per slice of the lock, and per task of a slice.
    static constexpr std::size_t kSliceEntries = 32768;
    static constexpr std::size_t kTaskEntries = 512;

    SearchItemsOperation(ItemRef<FolderSystemItem> rootFolder, std::string searchString);

    const ItemRef<FolderSystemItem>& rootFolder() const { return rootFolder_; }
    const std::string& searchString() const { return searchString_; }
    bool isProcessing() const { return isProcessing_.load(std::memory_order_relaxed); }
    void setIsProcessing(bool flag) { isProcessing_.store(flag, std::memory_order_relaxed); }
    // Set by the model when a newer search begins; the walk ends at its next slice and
    // delivers an empty list.
    bool isStopped() const { return isStopped_.load(std::memory_order_relaxed); }
    void setIsStopped(bool flag) { isStopped_.store(flag, std::memory_order_relaxed); }

    // Queues the walk; nothing when it was started already.
    void start(SearchCompletion completion);
    // The walk itself, on the calling thread; the completion is posted to the main queue.
    void runNameSearch(const SearchCompletion& completion);

private:
    const ItemRef<FolderSystemItem> rootFolder_;
    const std::string searchString_;
    std::atomic<bool> isProcessing_{false};
    std::atomic<bool> isStopped_{false};
    platform::OperationQueue operationQueue_;
};
