/*
 * Compares each reported set with the previous one, drops the rows that left and puts the new ones
 * at the front. After every update the list holds exactly the rows of the cached set, each once.
 */
#include "lists/rows/table_view_selection_order_saver.h"

#include <algorithm>
#include <iterator>

void TableViewSelectionOrderSaver::reset() {
    cachedSelectedIndexes_.clear();
    indexesForPreview_.clear();
}

const std::vector<std::int64_t>& TableViewSelectionOrderSaver::updateWithSelectedRowIndexes(
    const std::set<std::int64_t>& selected) {
    std::vector<std::int64_t> removed;
    std::vector<std::int64_t> added;  // ascending, as the sets are
    // set_difference needs sorted input, which the sets provide; its sorted output is what allows
    // the binary search below.
    std::set_difference(cachedSelectedIndexes_.begin(), cachedSelectedIndexes_.end(), selected.begin(),
                        selected.end(), std::back_inserter(removed));
    std::set_difference(selected.begin(), selected.end(), cachedSelectedIndexes_.begin(),
                        cachedSelectedIndexes_.end(), std::back_inserter(added));

    std::erase_if(indexesForPreview_, [&removed](std::int64_t index) {
        return std::binary_search(removed.begin(), removed.end(), index);
    });
    auto& list = indexesForPreview_;
    if (added.size() == 1) {
        list.insert(list.begin(), added.front());
    } else if (list.empty()) {
        // With nothing to measure a direction from, rows stay ascending.
        list = added;
    } else if (!added.empty() && added.front() >= list.front()) {
        // A range grown away from the newest row: its far end comes first.
        list.insert(list.begin(), added.rbegin(), added.rend());
    } else {
        // Reached also when nothing was added; the list then stays as it is.
        list.insert(list.begin(), added.begin(), added.end());
    }
    cachedSelectedIndexes_ = selected;
    return list;
}
