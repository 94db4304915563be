/*
 * Points a SearcherContext at folders in a TempDir, fills them with files and collects what is
 * logged, scheduled and reported. The blocks from context(), clock() and scheduler() capture
 * `this`, so a Surroundings or FakeTime must stay in place and outlive whatever was made from it.
 * Log lines are guarded by a mutex; reports and scheduled blocks are not.
 */
#pragma once

// Helpers of the background searcher tests: a listener that keeps every report, a made-up
// surroundings for the searchers inside one temporary folder, and a clock and timers that
// move only when told.

#include <fcntl.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "search/background/disk_usage_file_info.h"
#include "search/background/searcher_context.h"
#include "search/background/searcher_manager.h"
#include "testsupport/temp_home.h"

namespace searchertest {

// Keeps a copy of each report without a lock, so reports have to arrive on the thread that reads
// `infos`.
class RecordingFinder : public FilesInfoFinder {
public:
    void onSpotlightManagerFoundFilesInfo(const DiskUsageFileInfo& info) override { infos.push_back(info); }
    std::vector<DiskUsageFileInfo> infos;
};

// The searchers' folders inside one temporary folder; "/" is never walked.
struct Surroundings {
    testsupport::TempDir dir;
    std::vector<std::string> lines;
    std::mutex linesMutex;

    std::string path(const std::string& relative) const { return (dir.path() / relative).string(); }

    SearcherContext context() {
        SearcherContext context;
        context.home = path("home");
        context.caches = path("home/caches");
        context.downloads = path("home/Downloads");
        context.trash = path("home/trash");
        context.userApplications = path("home/apps");
        context.localApplications = path("Applications");
        context.currentDisk = path("disk");
        // The real clock by default; a test that depends on file ages replaces it with
        // FakeTime::clock().
        context.now = [] { return std::chrono::system_clock::now(); };
        context.log = [this](const std::string& line) {
            std::lock_guard guard(linesMutex);
            lines.push_back(line);
        };
        // Existing folders are no error here, so context() may be called again on a filled
        // Surroundings.
        for (const char* folder : {"home/caches", "home/Downloads", "home/trash", "home/apps", "Applications", "disk"}) {
            std::filesystem::create_directories(path(folder));
        }
        return context;
    }

    // A file of `size` bytes, sparse (so large files cost nothing), modified at `modified`.
    void file(const std::string& relative, std::uintmax_t size,
              std::optional<std::chrono::system_clock::time_point> modified = std::nullopt) {
        const std::filesystem::path at = dir.path() / relative;
        std::filesystem::create_directories(at.parent_path());
        { std::ofstream(at, std::ios::binary); }
        // The stream above is already closed and has left an empty file. Growing it writes no data
        // and reads back as zeros, so files of equal size also have equal contents.
        std::filesystem::resize_file(at, size);
        // Done last, because creating and resizing the file set its modification time. Fractions
        // of a second are dropped.
        if (modified) {
            const auto since = modified->time_since_epoch();
            const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(since);
            const timespec times[2] = {{seconds.count(), 0}, {seconds.count(), 0}};
            ::utimensat(AT_FDCWD, at.c_str(), times, 0);
        }
    }
    void text(const std::string& relative, const std::string& contents) { dir.write(relative, contents); }

    // Matches a complete line, not a part of one.
    bool logged(const std::string& line) {
        std::lock_guard guard(linesMutex);
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
};

// A clock and a run-loop stand-in that move only when the test says so.
struct FakeTime {
    // 500000 hours are 1800000000 whole seconds, so Surroundings::file() loses nothing when it
    // cuts to seconds.
    std::chrono::system_clock::time_point now = std::chrono::system_clock::time_point(std::chrono::hours(500000));
    // Shared by `scheduled` and the cancel function, so cancelling still reaches the right entry
    // after the vector has grown.
    struct Pending {
        double seconds;
        std::function<void()> block;
        bool cancelled = false;
    };
    std::vector<std::shared_ptr<Pending>> scheduled;

    SearcherContext::Clock clock() {
        // Reads `now` at each call, so changing it also moves clocks handed out earlier.
        return [this] { return now; };
    }
    SearcherManager::Scheduler scheduler() {
        return [this](double seconds, std::function<void()> block) {
            auto pending = std::make_shared<Pending>(Pending{seconds, std::move(block)});
            // The block is kept, not run; a test has to call it itself.
            scheduled.push_back(pending);
            return std::function<void()>([pending] { pending->cancelled = true; });
        };
    }
    // In the order of scheduling. A block that a test has already called stays in the list, as
    // only cancelling removes it.
    std::vector<std::shared_ptr<Pending>> live() const {
        std::vector<std::shared_ptr<Pending>> open;
        for (const auto& pending : scheduled) {
            if (!pending->cancelled) open.push_back(pending);
        }
        return open;
    }
};

}  // namespace searchertest
