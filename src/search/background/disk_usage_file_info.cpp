/*
 * Turns raw numbers into clean-up kinds, refusing those outside 0 to 3, and chooses which sizes
 * make up a report's total.
 */
#include "search/background/disk_usage_file_info.h"

std::optional<DiskUsageCategoryType> diskUsageCategoryFromRawValue(int raw) {
    if (raw < 0 || raw > 3) return std::nullopt;
    return static_cast<DiskUsageCategoryType>(raw);
}

std::uint64_t DiskUsageFileInfo::getTotalSize() const {
    if (fileCategory_ == DiskUsageCategoryType::junk) return cachesSize_ + downloadsSize_ + trashSize_;
    return size_;
}
