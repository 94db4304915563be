#pragma once

// For tests of walks started through the main window controller: the system's file calls, with a
// gate that holds a walk inside one folder, a slowed read and a folder whose open times out.

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <span>
#include <string>
#include <thread>

#include "scan/walk/walker_file_system.h"

namespace treetest {

// The system's file calls; the read of one chosen folder waits until the gate opens. Every
// read may also be slowed, so that a walk lasts over several of its flush ticks.
class GatedFileSystem : public TWalkerFileSystem {
public:
    std::chrono::milliseconds readDelay{0};
    // A folder whose open the hang guard gives up on, as on a mount that hangs (set before a walk).
    std::string timesOut;
    // A folder whose open answers only after `openDelay`, as on a mount slow to answer.
    std::string slowToOpen;
    std::chrono::milliseconds openDelay{0};

    void hold(const std::string& path) {
        std::lock_guard guard(mutex_);
        held_ = path;
        open_ = false;
    }
    void release() {
        {
            std::lock_guard guard(mutex_);
            open_ = true;
        }
        changed_.notify_all();
    }
    // Whether a walker waits at the gate now.
    bool isWaiting() const {
        std::lock_guard guard(mutex_);
        return waiting_ > 0;
    }

    int openFolder(int parentFd, const std::string& name, const std::string& path, bool followLink) override {
        if (path == timesOut) return -ETIMEDOUT;
        if (path == slowToOpen) std::this_thread::sleep_for(openDelay);
        const int fd = systemWalkerFileSystem()->openFolder(parentFd, name, path, followLink);
        std::lock_guard guard(mutex_);
        if (fd >= 0) paths_[fd] = path;
        return fd;
    }
    int readEntries(int fd, platform::BulkDirectoryReader& reader,
                    std::span<const platform::DirectoryEntry>& entries) override {
        if (readDelay.count() > 0) std::this_thread::sleep_for(readDelay);
        {
            std::unique_lock lock(mutex_);
            if (!open_ && paths_[fd] == held_) {
                ++waiting_;
                changed_.wait(lock, [&] { return open_; });
                --waiting_;
            }
        }
        return systemWalkerFileSystem()->readEntries(fd, reader, entries);
    }
    int closeFolder(int fd) override {
        {
            std::lock_guard guard(mutex_);
            paths_.erase(fd);
        }
        return systemWalkerFileSystem()->closeFolder(fd);
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::map<int, std::string> paths_;
    std::string held_;
    bool open_ = true;
    int waiting_ = 0;
};

}  // namespace treetest
