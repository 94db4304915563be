/*
 * Runs one search at a time for its caller: a new one stops the operation before it and makes that
 * one's answer void.
 */
#include "search/search_results_model.h"

#include <utility>
#include <vector>

void SearchResultsModel::searchItems(const ItemRef<FolderSystemItem>& root, const std::string& searchString,
                                     SearchCompletion completion) {
    if (currentOperation_) currentOperation_->setIsStopped(true);
    currentOperation_.reset();
    // Raised for an empty search too, so a stopped operation's late, empty list cannot replace the
    // newer answer. The weak pointer also silences answers once the counter is gone.
    const std::uint64_t generation = ++*generation_;
    if (!root || searchString.empty()) {
        if (completion) completion({});
        return;
    }
    currentOperation_ = std::make_shared<SearchItemsOperation>(root, searchString);
    currentOperation_->start([latest = std::weak_ptr<const std::uint64_t>(generation_), generation,
                              completion = std::move(completion)](std::vector<ItemRef<FileSystemItem>> hits) {
        const auto newest = latest.lock();
        if (!newest || *newest != generation || !completion) return;
        completion(std::move(hits));
    });
}
