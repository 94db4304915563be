/*
 * Sorts files into groups by extension and size, and sums the groups that hold at least two; file
 * contents are never compared.
 */
#include "search/background/duplicate_groups.h"

void DuplicateGroups::addObjectWithSeparatorKey(const SearcherFileRecord& record, const std::string& key, std::uint64_t size) {
    groups_[key][size].push_back(record);
}

void DuplicateGroups::addObjectWithName(const SearcherFileRecord& record, std::string_view name, std::uint64_t size) {
    addObjectWithSeparatorKey(record, extensionKey(name), size);
}

std::string DuplicateGroups::extensionKey(std::string_view name) {
    const auto dot = name.rfind('.');
    // "README" and ".profile" both get the empty key and so share a group, while "a.tar.gz" gets
    // "gz". Case is kept, so "JPG" and "jpg" are different keys.
    if (dot == std::string_view::npos || dot == 0) return {};
    return std::string(name.substr(dot + 1));
}

void DuplicateGroups::calculateTotalSizeOfDuplicates(std::uint64_t& totalSize, std::uint64_t& totalCount,
                                                     const SearcherContext::Log& log) const {
    for (const auto& [extension, bySize] : groups_) {
        for (const auto& [size, files] : bySize) {
            if (files.size() < 2) continue;
            // Adds to what the caller passed in, so both numbers must start at zero. Three files
            // of 2000000 bytes add 6000000 and 3.
            totalSize += files.size() * size;
            totalCount += files.size();
            if (!log) continue;
            std::string text = "D: " + std::to_string(size) + "\n";
            for (const SearcherFileRecord& file : files) text += file.path + "\n";
            log(text);
        }
    }
}
