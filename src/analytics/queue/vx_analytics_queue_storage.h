#pragma once

// The queue's two files in one private folder (mode 0700):
//   "pending.dat"  one record line per queued event (VXAnalyticsQueuedEvent)
//   "done.dat"     the bare id of each event finished since "pending.dat" was last rewritten
// Both are UTF-8 lines ended by a line feed, sealed as a whole when there is a cipher.
// - Every write replaces a whole file through a new 0600 temporary file in the folder (fsync,
//   rename), so a failed write leaves the file as it was.
// - A missing, unreadable, damaged or wrongly keyed file, or one that is not UTF-8, reads as
//   empty, and the next append starts it afresh. Nothing here reports, logs or throws.
// - Not thread-safe: the queue calls it from its one worker.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analytics/queue/vx_analytics_queue_cipher.h"
#include "analytics/queue/vx_analytics_queued_event.h"

class PathsGenerator;

class VXAnalyticsQueueStorage {
public:
    static constexpr const char* kFolderName = "AppLogs";
    static constexpr const char* kEventsFileName = "pending.dat";
    static constexpr const char* kSentFileName = "done.dat";

    // Replaces the file at the path with the bytes, or leaves it as it was and answers false.
    using FileWriter = std::function<bool(const std::string& path, std::string_view bytes)>;

    // No cipher: the files are plain text. No writer: the atomic write described above.
    VXAnalyticsQueueStorage(std::string directory, std::optional<VXAnalyticsQueueCipher> cipher,
                            FileWriter writer = {});

    // Application Support / the main bundle's identifier ("app" without one) / "AppLogs";
    // none when there is no Application Support folder.
    static std::optional<std::string> defaultDirectory(const PathsGenerator& paths);
    static std::optional<std::string> defaultDirectory();

    const std::string& directory() const { return directory_; }
    const std::string& eventsURL() const { return eventsURL_; }
    const std::string& sentURL() const { return sentURL_; }
    bool isSealed() const { return cipher_.has_value(); }

    // Makes the folder (its parents as needed, itself 0700) when it is missing.
    bool ensureDirectory() const;
    // Adds the line and a line feed to the file; unreadable old content counts as empty.
    bool append(const std::string& line, const std::string& file) const;
    // The file's non-empty lines; none when it cannot be read, opened or decoded.
    std::vector<std::string> readLines(const std::string& file) const;
    // The valid records of "pending.dat" whose id "done.dat" does not list, in file order.
    std::vector<VXAnalyticsQueuedEvent> loadPending() const;
    // Whether either file exists.
    bool hasFiles() const;
    // Replaces "pending.dat" with the events (those that cannot be written are left out) and
    // then removes "done.dat"; with nothing left, clears. After a failed write both files stay.
    void rewrite(const std::vector<VXAnalyticsQueuedEvent>& events) const;
    // Removes both files, then the folder when nothing else is in it; failures are ignored.
    void clear() const;

private:
    std::optional<std::string> readFile(const std::string& path) const;
    bool writeFile(const std::string& path, const std::string& plain) const;

    std::string directory_;
    std::string eventsURL_;
    std::string sentURL_;
    std::optional<VXAnalyticsQueueCipher> cipher_;
    FileWriter writer_;
};
