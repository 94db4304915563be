#include "search/search_results_model.h"

#include <utility>
#include <vector>

void SearchResultsModel::searchItems(const ItemRef<FolderSystemItem>& root, const std::string& searchString,
                                     SearchCompletion completion) {
    if (currentOperation_) currentOperation_->setIsStopped(true);
    currentOperation_.reset();
    if (!root || searchString.empty()) {
        if (completion) completion({});
        return;
    }
    currentOperation_ = std::make_shared<SearchItemsOperation>(root, searchString);
    currentOperation_->start(completion ? std::move(completion) : [](std::vector<ItemRef<FileSystemItem>>) {});
}
