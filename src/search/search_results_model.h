#pragma once

// The name search of the search panel: finds, inside one scanned tree, every item whose
// name contains a query regardless of letter case (see name_matcher.h for what matches),
// and hands the items back largest first.
//
// - Called on the main thread only; completions run there too.
// - Every search that needs work is one SearchItemsOperation on a queue of its own. A new
//   search stops the previous one. Each request carries a generation: only the newest
//   request's answer reaches its completion; a stopped walk's late empty list, or an answer
//   that lost the race to a newer one, is dropped. So is every answer once the model is gone.
// - It works on the in-memory tree only, never on the file system; the searched folder itself
//   is never a hit, packages are tested by their own name and never entered.
// - A walk may keep flushing into the tree while a search reads it (both take the tree's
//   lock); so may a removal or a copy.

#include <cstdint>
#include <memory>
#include <string>

#include "search/search_items_operation.h"

class SearchResultsModel {
public:
    SearchResultsModel() = default;
    SearchResultsModel(const SearchResultsModel&) = delete;
    SearchResultsModel& operator=(const SearchResultsModel&) = delete;

    // No root or an empty query: the completion gets an empty list before this returns.
    // A query of blanks is not empty.
    void searchItems(const ItemRef<FolderSystemItem>& root, const std::string& searchString,
                     SearchCompletion completion);

    // The generation of the newest request; 0 before the first.
    std::uint64_t generation() const { return *generation_; }

    // The operation of the last search that needed one.
    const std::shared_ptr<SearchItemsOperation>& currentOperation() const { return currentOperation_; }
    void setCurrentOperation(std::shared_ptr<SearchItemsOperation> operation) {
        currentOperation_ = std::move(operation);
    }

private:
    std::shared_ptr<SearchItemsOperation> currentOperation_;
    // Shared with the completions in flight, weakly, so they can tell whether they are still the
    // newest after the model went.
    std::shared_ptr<std::uint64_t> generation_ = std::make_shared<std::uint64_t>(0);
};
