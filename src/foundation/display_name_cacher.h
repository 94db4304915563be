#pragma once

// The name under which a file or folder is shown, remembered for the life of the process.
// Each lookup may take at most kTimeLimit: a path whose lookup is slower (a hung mount) keeps
// its last path component, decoded for display, as its name, now and for the rest of the run. In
// simplified mode the answer is the last path component alone, with no lookup and nothing stored.
//
// Any thread may ask. Lookups of one cacher are serialised by its cache's lock, held across the
// timed queries (about 1 ms at most each). Many names asked at once are looked up on one worker
// thread in a single hand-over, each under the limit.

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "foundation/atomic.h"

class DisplayNameCacher {
public:
    // The display-name query: answers the name for a path; may block on the file system. It runs
    // on a worker thread and may outlive its caller, so it must own what it uses.
    using Query = std::function<std::string(const std::string& path)>;

    static constexpr double kTimeLimit = 0.001;

    static DisplayNameCacher& shared();
    // The class-level form (also the file manager's): the shared instance's displayNameAtPath.
    static std::string vx_displayNameAtPath(const std::string& path) { return shared().displayNameAtPath(path); }

    // The system's display name of a path: its last component decoded for display.
    static std::string systemDisplayName(const std::string& path);

    // Tests pass their own query and limit; lookups share one performer per process.
    explicit DisplayNameCacher(Query query = systemDisplayName, double timeLimit = kTimeLimit);
    DisplayNameCacher(const DisplayNameCacher&) = delete;
    DisplayNameCacher& operator=(const DisplayNameCacher&) = delete;

    bool useSimplified() const { return useSimplified_.value(); }
    void setUseSimplified(bool value) { useSimplified_.setValue(value); }

    std::string displayNameAtPath(const std::string& path);
    // displayNameAtPath of each path, in their order.
    std::vector<std::string> displayNamesAtPaths(const std::vector<std::string>& paths);

    // Paths whose names are stored.
    std::size_t cachedCount() const;

    // Path-text operations, as the string helpers do them.
    static std::string lastPathComponent(std::string_view path);
    static std::string fileNameWithoutExtension(std::string_view path);
    static std::string pathExtension(std::string_view path);
    static std::vector<std::string> pathComponents(std::string_view path);
    static std::string appendingPathComponent(std::string_view path, std::string_view component);
    static std::string deletingLastPathComponent(std::string_view path);

private:
    Query query_;
    double timeLimit_;
    mutable std::mutex cacheLock_;
    std::unordered_map<std::string, std::string> cache_;  // never shrinks; a batch fills many under one lock
    Atomic<bool> useSimplified_{false};
};
