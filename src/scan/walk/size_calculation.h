#pragma once

// The allocated size of everything below one folder, without building a size tree.
//
// Folders are read in bulk (platform's bulk reader, one per calculation) and walked with an
// explicit stack, so the depth of the hierarchy costs memory, not call stack. Folders are opened relative to their
// parent's descriptor, one component at a time and never through a symbolic link, so paths
// longer than PATH_MAX work; at most a few dozen descriptors are open at once whatever the
// depth.
//
// Counted: the allocated size (blocks x 512) of every entry that is not a folder; symbolic
// links with their own size, never followed. Folders themselves count nothing, and folders
// that are mount points (another device, or a mount root of the same one) are not entered.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/vx_error.h"
#include "platform/bulk_directory_reader.h"

// One folder waiting to be read: its name inside the folder below it on the stack (`prevItem`),
// or, for the measured folder, the path given.
class StackItem {
public:
    explicit StackItem(std::string path) : path_(std::move(path)) {}

    StackItem* prevItem() const { return prevItem_; }
    void setPrevItem(StackItem* item) { prevItem_ = item; }
    const std::string& path() const { return path_; }

private:
    StackItem* prevItem_ = nullptr;
    std::string path_;
};

// A last-in, first-out stack of folders waiting to be read; owns its items.
class StackCollection {
public:
    StackCollection() = default;
    ~StackCollection() { clearStack(); }
    StackCollection(const StackCollection&) = delete;
    StackCollection& operator=(const StackCollection&) = delete;

    // None is ignored.
    void pushItem(std::unique_ptr<StackItem> item);
    // The top item, or none when empty.
    std::unique_ptr<StackItem> popItem();
    void clearStack();
    StackItem* topItem() const { return topItem_; }
    std::uint64_t nDepth() const { return nDepth_; }

private:
    StackItem* topItem_ = nullptr;
    std::uint64_t nDepth_ = 0;
};

// One calculation; used once, by one thread.
class SizeCalculationTask {
public:
    // Descriptors kept open for folders that still have subfolders waiting; those beyond are
    // closed and opened again (from the nearest open folder above) when their turn comes.
    static constexpr std::size_t kMaxOpenFolders = 48;

    explicit SizeCalculationTask(std::string folderPath);
    ~SizeCalculationTask();
    SizeCalculationTask(const SizeCalculationTask&) = delete;
    SizeCalculationTask& operator=(const SizeCalculationTask&) = delete;

    // Runs the walk; answers the bytes counted.
    std::uint64_t calculate();

    // How many bulk reads the last calculation made (tests check that big folders take several).
    std::uint64_t bulkReadCount() const { return bulkReads_; }

private:
    // A folder on the way from the measured folder to the one being read.
    struct Frame {
        std::unique_ptr<StackItem> item;  // the path of the measured folder, else a name
        int fd = -1;
        StackCollection pending;  // its subfolders not yet read
    };

    // Reads the folder open at `fd`: sizes are added, subfolders go onto `frame.pending`.
    void scanDirPointer(int fd, Frame& frame);
    void processDirEntry(const platform::DirectoryEntry& entry, Frame& frame);
    // The descriptor of frame `index`, opening it again when it was closed; -1 on failure.
    int descriptorForFrame(std::size_t index);
    void closeFrameDescriptor(Frame& frame);
    // Keeps the measured folder and the frames from `inUse` down.
    void closeSurplusDescriptors(std::size_t inUse);

    std::string folderPath_;
    platform::BulkDirectoryReader reader_;
    std::vector<std::unique_ptr<Frame>> frames_;
    std::size_t openFolders_ = 0;
    std::size_t firstMaybeOpen_ = 1;
    std::uint64_t totalSize_ = 0;
    std::uint64_t bulkReads_ = 0;
};

// The stateless front; calculations may run at the same time on any threads.
class SizeCalculation {
public:
    static SizeCalculation& sharedInstance();

    // The folder's size in bytes; 0 for a path that does not exist or names a file.
    std::uint64_t fastSizeOfFolderAtPath(const std::string& path) const;
    // The same with the measured folder's own ".DS_Store" left out. No failure is reported, so
    // `error` is never written; it is there for callers that pass one.
    std::uint64_t sizeIgnoreRootDSStoreForFolderAtPath(const std::string& path,
                                                       std::optional<VXError>* error = nullptr) const;
    std::uint64_t fastFolderSizeOfItemWithPath(const std::string& path, bool ignoreRootDSStore) const;
};
