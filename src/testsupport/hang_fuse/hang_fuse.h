#pragma once

// The hang tests' own FUSE file system (hang_fuse_main.cpp) as a test uses it: mounted in a
// folder of its own on construction, unmounted and ended on destruction whatever the test did.
// Needs /dev/fuse and the right to mount (root, or fusermount3); available() tells.

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace hangfuse {

// A test file system's program: started with its mount point, ended whatever the test did.
class FuseProgram {
public:
    // Runs `arguments` (the program first) and waits up to 5 s for `mountPoint` to be mounted.
    bool start(std::vector<std::string> arguments, const std::string& mountPoint);
    // Unmounts lazily, as a vanishing server would leave it, and ends the program: ending it
    // answers every request it still holds (with an error).
    void end(const std::string& mountPoint);

private:
    pid_t pid_ = -1;
};

class Mount {
public:
    struct Options {
        double hangSeconds = 120;
        int lateMilliseconds = 300;
        // While this file exists every request waits (none: never); see stall().
        std::string stallFlag{};
        // Other users may use the mount (a root mount for a test run as an ordinary user).
        bool allowOther = false;
    };
    // Makes every request of the mount with `stallFlag` wait (a server gone away) or go on again.
    // Works from any process that may write the flag's folder.
    static bool stall(const std::string& stallFlag, bool stalled);
    // Whether this machine can mount it here; the reason when not.
    static std::optional<std::string> unavailableReason();

    // `under`: the folder that holds the mount's own folder; empty: /tmp.
    explicit Mount(Options options, const std::string& under = {});
    ~Mount();
    Mount(const Mount&) = delete;
    Mount& operator=(const Mount&) = delete;

    // Whether it is mounted (waits up to 5 s for the mount to appear).
    bool mounted() const { return mounted_; }
    const std::string& path() const { return mountPoint_; }
    // When the file system first answered `operation` of `path` (e.g. "readdir", "/ok1"), on
    // the steady clock; none when it has not.
    std::optional<std::chrono::steady_clock::time_point> answered(const std::string& operation,
                                                                   const std::string& path) const;
    // The last answer to any request on `path` or below it (a folder's read ends with the
    // look-ups of its entries).
    std::optional<std::chrono::steady_clock::time_point> lastAnswerUnder(const std::string& path) const;
    // Whether `operation` of `path` was asked at all; or asked at `since` or later.
    bool asked(const std::string& operation, const std::string& path) const;
    bool askedSince(const std::string& operation, const std::string& path,
                    std::chrono::steady_clock::time_point since) const;
    // Unmounts at once (lazily, as a vanishing server would leave it) and ends the file system.
    void forceUnmount();

private:
    // One line of the file system's log: "<steady ns> <operation> <path> [done]".
    struct LogLine {
        std::chrono::steady_clock::time_point at;
        std::string operation;
        std::string path;
        bool done = false;
    };
    std::vector<LogLine> logLines() const;
    std::optional<std::chrono::steady_clock::time_point> logged(const std::string& operation,
                                                                 const std::string& path, bool done) const;

    std::string folder_;
    std::string mountPoint_;
    std::string log_;
    std::string stallFlag_;
    FuseProgram program_;
    bool mounted_ = false;
};

}  // namespace hangfuse
