/*
 * Edits and searches one vector by position without checking any range, so a result of
 * indexOfObject must be compared with kNotFound before it serves as an index.
 */
#include "collection/file_system_array.h"

#include <utility>

void FileSystemArray::exchangeObjectAtIndex(std::size_t first, std::size_t second) {
    if (first != second) std::swap(array_[first], array_[second]);
}

std::int64_t FileSystemArray::indexOfObject(const FileSystemItem* item) const {
    for (std::size_t i = 0; i < array_.size(); ++i) {
        if (array_[i].get() == item) return static_cast<std::int64_t>(i);
    }
    return kNotFound;
}

ItemRef<FileSystemItem> FileSystemArray::lastObject() const {
    return array_.empty() ? ItemRef<FileSystemItem>() : array_.back();
}

void FileSystemArray::insertObject(ItemRef<FileSystemItem> item, std::size_t index) {
    // Later items shift up by one: index 1 in [a, b] gives [a, item, b], and references into the
    // array may dangle afterwards.
    array_.insert(array_.begin() + static_cast<std::ptrdiff_t>(index), std::move(item));
}
