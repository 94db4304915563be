#pragma once

// What the background searchers report: one DiskUsageFileInfo per kind of clean-up.

#include <array>
#include <cstdint>
#include <optional>

enum class DiskUsageCategoryType : int {
    junk = 0,          // caches, downloads and Trash
    duplicates = 1,    // duplicate files
    applications = 2,  // applications
    largeAndOld = 3,   // large and old files
};

// None for any other number.
std::optional<DiskUsageCategoryType> diskUsageCategoryFromRawValue(int raw);
inline constexpr std::array<DiskUsageCategoryType, 4> kAllDiskUsageCategories = {
    DiskUsageCategoryType::junk, DiskUsageCategoryType::duplicates, DiskUsageCategoryType::applications,
    DiskUsageCategoryType::largeAndOld};

class DiskUsageFileInfo {
public:
    std::uint64_t cachesSize() const { return cachesSize_; }
    void setCachesSize(std::uint64_t value) { cachesSize_ = value; }
    std::uint64_t downloadsSize() const { return downloadsSize_; }
    void setDownloadsSize(std::uint64_t value) { downloadsSize_ = value; }
    std::uint64_t trashSize() const { return trashSize_; }
    void setTrashSize(std::uint64_t value) { trashSize_ = value; }
    std::uint64_t size() const { return size_; }
    void setSize(std::uint64_t value) { size_ = value; }
    std::uint64_t count() const { return count_; }
    void setCount(std::uint64_t value) { count_ = value; }
    DiskUsageCategoryType fileCategory() const { return fileCategory_; }
    void setFileCategory(DiskUsageCategoryType value) { fileCategory_ = value; }

    // Junk: the three folders together; every other kind: `size`.
    std::uint64_t getTotalSize() const;

private:
    std::uint64_t cachesSize_ = 0;
    std::uint64_t downloadsSize_ = 0;
    std::uint64_t trashSize_ = 0;
    std::uint64_t size_ = 0;
    std::uint64_t count_ = 0;
    DiskUsageCategoryType fileCategory_ = DiskUsageCategoryType::junk;
};

// The listener of SearcherManager.
class FilesInfoFinder {
public:
    virtual ~FilesInfoFinder() = default;
    virtual void onSpotlightManagerFoundFilesInfo(const DiskUsageFileInfo& info) = 0;
};
