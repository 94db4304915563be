#pragma once

// What the background searchers need of their surroundings, gathered in one value so that
// tests give them a made-up home, a clock of their own and a log they can read.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/metadata_query.h"

struct SearcherContext {
    using Clock = std::function<std::chrono::system_clock::time_point()>;
    using Log = std::function<void(const std::string& line)>;

    std::string home;
    std::string caches;
    std::string downloads;
    std::string trash;
    std::string userApplications;
    std::optional<std::string> localApplications;  // the system-wide applications folder
    std::string currentDisk = "/";
    Clock now;
    Log log;  // one call per line or block of lines

    // The paths service's folders, the system clock and standard error.
    static SearcherContext system();

    // Adds a line to the log (nothing without one).
    void write(const std::string& line) const {
        if (log) log(line);
    }
};

// One file found by a searcher: "Path", "Size" and, for duplicates, the result "Item".
struct SearcherFileRecord {
    std::string path;
    std::uint64_t size = 0;
    std::optional<platform::MetadataItem> item;
};
