#pragma once

// Helpers of the walk tests: directory entries made by hand, a file system of made-up folders, a
// model that records what the walk tells it, a flush ticker fired by hand, and running a walk
// to its end while the main loop turns.

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <span>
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
    bool mountPoint = false;
    std::uint32_t links = 1;
    std::uint64_t fileId = 0;  // the inode; 0: one of its own per entry
    std::uint64_t device = 1;
};

inline FakeEntry file(std::string name, std::int64_t allocated, std::int64_t total = -1) {
    return FakeEntry{std::move(name), platform::ObjectType::Regular, total < 0 ? allocated : total, allocated};
}
inline FakeEntry folder(std::string name, bool mountPoint = false) {
    return FakeEntry{std::move(name), platform::ObjectType::Folder, 0, 0, mountPoint, 2};
}
// One link of the file `fileId`, which has `links` links in all.
inline FakeEntry linkedFile(std::string name, std::int64_t allocated, std::uint64_t fileId, std::uint32_t links) {
    FakeEntry entry = file(std::move(name), allocated);
    entry.links = links;
    entry.fileId = fileId;
    return entry;
}

// Made-up folders, each read as the given batches (one bulk read per batch). Paths not listed
// fail to open as if access was denied; chosen opens and reads fail with a chosen error.
// Calls come from the walker threads.
class FakeFileSystem : public TWalkerFileSystem {
public:
    using Batches = std::vector<std::vector<FakeEntry>>;

    void addFolder(const std::string& path, Batches batches) {
        std::lock_guard guard(mutex_);
        Folder& folder = folders_[path];
        folder.batches = std::move(batches);
        folder.entries.clear();
        // The entries' names view the batches' own, which stay put from now on.
        for (const auto& batch : folder.batches) {
            std::vector<platform::DirectoryEntry>& entries = folder.entries.emplace_back();
            for (const FakeEntry& fake : batch) {
                platform::DirectoryEntry entry;
                entry.name = fake.name;
                entry.type = fake.type;
                entry.hasAttributes = true;
                entry.mountPoint = fake.mountPoint;
                entry.linkCount = fake.links;
                entry.size = fake.totalSize;
                entry.allocatedSize = fake.allocSize;
                entry.device = fake.device;
                entry.inode = fake.fileId != 0 ? fake.fileId : nextInode_++;
                entries.push_back(entry);
            }
        }
    }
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
    int readEntries(int fd, platform::BulkDirectoryReader&, std::span<const platform::DirectoryEntry>& entries) override {
        std::string path;
        std::size_t index = 0;
        const Folder* folder = nullptr;
        {
            std::lock_guard guard(mutex_);
            auto it = open_.find(fd);
            if (it == open_.end()) return -EBADF;
            path = it->second.path;
            index = it->second.next++;
            folder = &folders_.at(path);
        }
        if (beforeBatch) beforeBatch(path, index);
        if (auto error = readErrors_.find(path); error != readErrors_.end() && error->second.first == index) {
            return -error->second.second;
        }
        if (index >= folder->entries.size()) return 0;
        entries = folder->entries[index];
        return static_cast<int>(entries.size());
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
    struct Folder {
        Batches batches;
        std::vector<std::vector<platform::DirectoryEntry>> entries;
    };
    std::map<std::string, Folder> folders_;
    std::uint64_t nextInode_ = 1'000'000;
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
    int readEntries(int fd, platform::BulkDirectoryReader& reader,
                    std::span<const platform::DirectoryEntry>& entries) override {
        return systemWalkerFileSystem()->readEntries(fd, reader, entries);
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
