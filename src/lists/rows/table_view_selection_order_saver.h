#pragma once

// The order in which the rows of a list were selected, newest first, built from the sets of
// selected rows that the list reports one after another. Row numbers are the list's visible
// rows. The list reports every change and calls reset() when it clears the selection itself.

#include <cstdint>
#include <set>
#include <vector>

class TableViewSelectionOrderSaver {
public:
    void reset();
    // The selected rows, the most recently selected first.
    const std::vector<std::int64_t>& updateWithSelectedRowIndexes(const std::set<std::int64_t>& selected);

    const std::set<std::int64_t>& cachedSelectedIndexes() const { return cachedSelectedIndexes_; }
    const std::vector<std::int64_t>& indexesForPreview() const { return indexesForPreview_; }

private:
    std::set<std::int64_t> cachedSelectedIndexes_;
    std::vector<std::int64_t> indexesForPreview_;
};
