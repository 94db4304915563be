#pragma once

// Files grouped by extension, then by size, for the duplicates count: two files of one
// extension and one size count as copies of each other.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "search/background/searcher_context.h"

class DuplicateGroups {
public:
    // The group of `key`, then its subgroup of `size`.
    void addObjectWithSeparatorKey(const SearcherFileRecord& record, const std::string& key, std::uint64_t size);
    // Keyed by the name's extension (empty without one) and the size.
    void addObjectWithName(const SearcherFileRecord& record, std::string_view name, std::uint64_t size);

    // Every group of more than one file adds its count times its size to the total (so every
    // copy counts, the first too) and its count to the count. With `log`, each such group is
    // written as one text: "D: <size>" and then one line per path.
    void calculateTotalSizeOfDuplicates(std::uint64_t& totalSize, std::uint64_t& totalCount,
                                        const SearcherContext::Log& log = {}) const;

    // The extension key of a name: what follows its last "." (none for a leading one).
    static std::string extensionKey(std::string_view name);

private:
    std::map<std::string, std::map<std::uint64_t, std::vector<SearcherFileRecord>>> groups_;
};
