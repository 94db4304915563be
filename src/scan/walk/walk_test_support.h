#pragma once

// Helpers of the walk tests: bulk records made by hand, a file system of made-up folders, a
// model that records what the walk tells it, a flush ticker fired by hand, and running a walk
// to its end while the main loop turns.

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/bulk_directory_reader.h"
#include "platform/run_loop.h"
#include "scan/walk/walk_flush_ticker.h"
#include "scan/walk/walk_model_interface.h"
#include "scan/walk/walk_operation.h"
#include "scan/walk/walker_file_system.h"

namespace walktest {

struct FakeEntry {
    std::string name;
    platform::ObjectType type = platform::ObjectType::Regular;
    std::int64_t totalSize = 0;
    std::int64_t allocSize = 0;
    std::uint32_t mountStatus = 0;
    std::uint16_t finderFlags = 0;
    std::uint32_t links = 1;  // a file with more links also gives its device and identifier
    std::uint64_t fileId = 0;
    std::uint64_t device = 1;
};

inline FakeEntry file(std::string name, std::int64_t allocated, std::int64_t total = -1) {
    return FakeEntry{std::move(name), platform::ObjectType::Regular, total < 0 ? allocated : total, allocated, 0, 0};
}
inline FakeEntry folder(std::string name, std::uint32_t mountStatus = 0) {
    return FakeEntry{std::move(name), platform::ObjectType::Folder, 0, 0, mountStatus, 0};
}
// One link of the file `fileId`, which has `links` links in all.
inline FakeEntry linkedFile(std::string name, std::int64_t allocated, std::uint64_t fileId, std::uint32_t links) {
    FakeEntry entry = file(std::move(name), allocated);
    entry.links = links;
    entry.fileId = fileId;
    return entry;
}

// Appends one record in the bulk layout at `offset`; answers the new offset.
inline std::size_t appendRecord(char* buffer, std::size_t offset, const FakeEntry& entry) {
    using namespace platform;
    char* record = buffer + offset;
    char* cursor = record + 4;
    const bool isFolder = entry.type == ObjectType::Folder;
    const bool linked = !isFolder && entry.links > 1;
    const std::uint32_t masks[5] = {
        kAttrCommonName | kAttrCommonObjectType | kAttrCommonFinderInfo | kAttrCommonReturnedAttributes |
            (linked ? (kAttrCommonDevice | kAttrCommonFileId) : 0u),
        0, isFolder ? (kAttrFolderLinkCount | kAttrFolderMountStatus) : 0u,
        isFolder ? 0u : (kAttrFileLinkCount | kAttrFileTotalSize | kAttrFileAllocatedSize), 0};
    std::memcpy(cursor, masks, sizeof(masks));
    cursor += sizeof(masks);
    char* reference = cursor;
    cursor += sizeof(AttributeReference);
    if (linked) {
        std::memcpy(cursor, &entry.device, 8);
        cursor += 8;
    }
    const auto type = static_cast<std::uint32_t>(entry.type);
    std::memcpy(cursor, &type, 4);
    cursor += 4;
    unsigned char finder[kFinderInfoBytes] = {};
    finder[8] = static_cast<unsigned char>(entry.finderFlags >> 8);
    finder[9] = static_cast<unsigned char>(entry.finderFlags & 0xFF);
    std::memcpy(cursor, finder, sizeof(finder));
    cursor += sizeof(finder);
    if (linked) {
        std::memcpy(cursor, &entry.fileId, 8);
        cursor += 8;
    }
    if (isFolder) {
        const std::uint32_t folderValues[2] = {2, entry.mountStatus};
        std::memcpy(cursor, folderValues, sizeof(folderValues));
        cursor += sizeof(folderValues);
    } else {
        std::memcpy(cursor, &entry.links, 4);
        std::memcpy(cursor + 4, &entry.totalSize, 8);
        std::memcpy(cursor + 12, &entry.allocSize, 8);
        cursor += 20;
    }
    const AttributeReference name{static_cast<std::int32_t>(cursor - reference),
                                  static_cast<std::uint32_t>(entry.name.size() + 1)};
    std::memcpy(reference, &name, sizeof(name));
    std::memcpy(cursor, entry.name.c_str(), entry.name.size() + 1);
    cursor += entry.name.size() + 1;
    std::size_t length = static_cast<std::size_t>(cursor - record);
    length = (length + 7) & ~static_cast<std::size_t>(7);
    const auto length32 = static_cast<std::uint32_t>(length);
    std::memcpy(record, &length32, 4);
    return offset + length;
}

// Made-up folders, each read as the given batches (one bulk read per batch). Paths not listed
// fail to open as if access was denied; chosen opens and reads fail with a chosen error.
// Calls come from the walker threads.
class FakeFileSystem : public TWalkerFileSystem {
public:
    using Batches = std::vector<std::vector<FakeEntry>>;

    void addFolder(const std::string& path, Batches batches) { folders_[path] = std::move(batches); }
    // The open of `path` fails with `error`.
    void failOpen(const std::string& path, int error) { openErrors_[path] = error; }
    // The read of batch `batch` of `path` fails with `error` (the batches before it are read).
    void failRead(const std::string& path, std::size_t batch, int error) { readErrors_[path] = {batch, error}; }
    // Runs on the walker's thread before each batch is answered (batch index from 0).
    std::function<void(const std::string& path, std::size_t batch)> beforeBatch;
    bool cloudPlaceholders = false;

    bool mayHoldCloudPlaceholders(const std::string&) override { return cloudPlaceholders; }
    int openFolder(int, const std::string&, const std::string& path, bool) override {
        std::lock_guard guard(mutex_);
        if (auto error = openErrors_.find(path); error != openErrors_.end()) return -error->second;
        if (!folders_.count(path)) return -EACCES;
        const int fd = nextFd_++;
        open_[fd] = OpenFolder{path, 0};
        opened.push_back(path);
        return fd;
    }
    int readEntries(int fd, const platform::BulkAttributeRequest&, void* buffer, std::size_t size,
                    std::uint64_t) override {
        std::string path;
        std::size_t index = 0;
        {
            std::lock_guard guard(mutex_);
            auto it = open_.find(fd);
            if (it == open_.end()) return -1;
            path = it->second.path;
            index = it->second.next++;
        }
        if (beforeBatch) beforeBatch(path, index);
        if (auto error = readErrors_.find(path); error != readErrors_.end() && error->second.first == index) {
            return -error->second.second;
        }
        const Batches& batches = folders_.at(path);
        if (index >= batches.size()) return 0;
        std::size_t offset = 0;
        for (const FakeEntry& entry : batches[index]) {
            if (offset + 120 + entry.name.size() > size) break;
            offset = appendRecord(static_cast<char*>(buffer), offset, entry);
        }
        return static_cast<int>(batches[index].size());
    }
    int closeFolder(int fd) override {
        std::lock_guard guard(mutex_);
        return open_.erase(fd) ? 0 : -1;
    }
    std::size_t openCount() const {
        std::lock_guard guard(mutex_);
        return open_.size();
    }

    std::vector<std::string> opened;

private:
    struct OpenFolder {
        std::string path;
        std::size_t next;
    };
    mutable std::mutex mutex_;
    std::map<std::string, Batches> folders_;
    std::map<std::string, int> openErrors_;
    std::map<std::string, std::pair<std::size_t, int>> readErrors_;
    std::map<int, OpenFolder> open_;
    int nextFd_ = 100;
};

// The real calls, with opens of chosen paths failing as if access was denied.
class DenyingFileSystem : public TWalkerFileSystem {
public:
    explicit DenyingFileSystem(std::set<std::string> denied) : denied_(std::move(denied)) {}
    int openFolder(int parentFd, const std::string& name, const std::string& path, bool followLink) override {
        if (denied_.count(path)) return -EACCES;
        return systemWalkerFileSystem()->openFolder(parentFd, name, path, followLink);
    }
    int readEntries(int fd, const platform::BulkAttributeRequest& request, void* buffer, std::size_t size,
                    std::uint64_t options) override {
        return systemWalkerFileSystem()->readEntries(fd, request, buffer, size, options);
    }
    int closeFolder(int fd) override { return systemWalkerFileSystem()->closeFolder(fd); }

private:
    std::set<std::string> denied_;
};

// Records the walk's reports (main thread).
class RecordingModel : public WalkModelInterface {
public:
    void updateprogress(RQWalkOperation& walk) override {
        progress.push_back(walk.getcountedsize());
        if (onProgress) onProgress(walk);
    }
    void walkfinished(RQWalkOperation& walk) override {
        ++finished;
        if (onEnd) onEnd(walk);
    }
    void walkcanceled(RQWalkOperation& walk) override {
        ++canceled;
        if (onEnd) onEnd(walk);
    }
    bool ended() const { return finished + canceled > 0; }

    std::vector<std::int64_t> progress;
    int finished = 0;
    int canceled = 0;
    std::function<void(RQWalkOperation&)> onEnd;
    std::function<void(RQWalkOperation&)> onProgress;
};

// A ticker that ticks only when told to (main thread).
class ManualTicker : public WalkFlushTicker {
public:
    struct State {
        std::function<void()> tick;
        bool started = false;
    };
    explicit ManualTicker(std::shared_ptr<State> state) : state_(std::move(state)) {}
    void start(std::function<void()> tick) override {
        state_->tick = std::move(tick);
        state_->started = true;
    }
    static void fire(const std::shared_ptr<State>& state) {
        if (state->tick) state->tick();
    }

private:
    std::shared_ptr<State> state_;
};

// Runs the walk on a thread of its own while the main loop turns, until the model hears the end.
inline bool runWalk(const std::shared_ptr<RQWalkOperation>& walk, const RecordingModel& model,
                    double timeoutSeconds = 30.0,
                    const std::function<void()>& whileWaiting = {}) {
    std::thread thread([walk] { walk->start(); });
    const bool ended = platform::RunLoop::main().runUntil(
        [&] {
            if (whileWaiting) whileWaiting();
            return model.ended();
        },
        platform::Seconds(timeoutSeconds));
    thread.join();
    return ended;
}

}  // namespace walktest
