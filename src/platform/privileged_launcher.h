#pragma once

// Starts the root helper behind the administrator prompt, with a pipe on each of its standard
// input and output that only the application holds.
//
// - Already root: `/bin/bash --noprofile --norc -s`, the helper's text sent first on its input.
// - Otherwise `pkexec` (polkit's prompt): of the installed helper when that copy and every folder
//   above it are root's and writable by no one else, so its polkit action names Ordwell; else of
//   that same bash, the text sent first. A copy that someone else could change is never used.
// - The child gets a fixed PATH and no other variable of ours but LANG, an empty signal mask,
//   standard error of the application, and no other descriptor.
// - Tests subclass it to run the helper as the same user, or to stand for a refusal.

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class PrivilegedLauncher {
public:
    static constexpr const char* kInstalledHelperPath = "/usr/libexec/ordwell/ordwell-root-helper";
    static constexpr const char* kPkexecPath = "/usr/bin/pkexec";
    // pkexec's exit statuses when the user dismissed the prompt or was not authorised.
    static constexpr int kPkexecDismissed = 126;
    static constexpr int kPkexecNotAuthorized = 127;

    struct Command {
        std::vector<std::string> arguments;
        // The program reads the helper's text from its input before the frames.
        bool sendHelperText = false;
        bool operator==(const Command&) const = default;
    };

    // A started helper. The caller owns both descriptors and reaps the pid (waitForExit).
    struct Process {
        pid_t pid = -1;
        int input = -1;   // write end of the helper's standard input
        int output = -1;  // read end of the helper's standard output
    };

    virtual ~PrivilegedLauncher() = default;

    static Command commandFor(bool isRoot, bool installedHelperTrusted);
    // A regular file of root's that neither it nor any folder above it (links resolved) lets
    // group or others write.
    static bool isTrustedRootFile(const std::string& path);

    // What start() runs on this machine.
    virtual Command command() const;

    // Any thread. Spawns command() and, when it asks, writes `helperText` to its input. None when
    // the pipes or the process cannot be made (errno set).
    std::optional<Process> start(const std::string& helperText) const;

    // Blocks until the process ends: its exit status, 128 + the signal that ended it, or -1.
    virtual int waitForExit(pid_t pid) const;

    // Writes every byte to a pipe; false once the reader has gone. Never raises SIGPIPE.
    static bool writeAll(int fd, std::string_view bytes);
};

}  // namespace platform
