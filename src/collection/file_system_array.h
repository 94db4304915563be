#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "scan/tree/file_system_item.h"

// An ordered list of tree items that several owners share and change (the lists, the
// biggest-files collector, the search results). No lock: whoever hands a list to another
// thread has finished changing it.
class FileSystemArray {
public:
    using Items = std::vector<ItemRef<FileSystemItem>>;

    // What indexOfObject answers for an item that is not in the list.
    static constexpr std::int64_t kNotFound = std::numeric_limits<std::int64_t>::max();

    explicit FileSystemArray(Items array) : array_(std::move(array)) {}

    const Items& array() const { return array_; }
    Items& array() { return array_; }
    void setArray(Items array) { array_ = std::move(array); }

    // Indices must be valid and removeLastObject needs an element: callers guarantee both.
    void exchangeObjectAtIndex(std::size_t first, std::size_t second);
    const ItemRef<FileSystemItem>& objectAtIndex(std::size_t index) const { return array_[index]; }
    // The first element that is this very object, or kNotFound.
    std::int64_t indexOfObject(const FileSystemItem* item) const;
    std::size_t count() const { return array_.size(); }
    void addObject(ItemRef<FileSystemItem> item) { array_.push_back(std::move(item)); }
    void removeLastObject() { array_.pop_back(); }
    // None for an empty list.
    ItemRef<FileSystemItem> lastObject() const;
    // Before `index`, which runs from 0 to count().
    void insertObject(ItemRef<FileSystemItem> item, std::size_t index);

private:
    Items array_;
};
