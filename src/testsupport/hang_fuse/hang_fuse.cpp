/*
 * Runs a separate FUSE program on a fresh temporary folder and reads back the log it is told to
 * write there. A mount starts the program and waits for the kernel's mount table to show it.
 * Ending it detaches the mount first and then stops the process. The log queries parse the whole
 * log file again at each call, so a later call sees lines added since. A flag file, named by the
 * caller, switches the stall on and off.
 */
#include "testsupport/hang_fuse/hang_fuse.h"

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

// POSIX leaves this declaration to the program; both spawns pass the environment on through it.
extern char** environ;

namespace hangfuse {

namespace {

// The fifth field of a mountinfo line is the mount point. Reading the table makes no request to
// the mounted file system, so the check cannot hang on it.
bool isMountPoint(const std::string& path) {
    std::ifstream in("/proc/self/mountinfo");
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string id, parent, device, root, point;
        if (fields >> id >> parent >> device >> root >> point && point == path) return true;
    }
    return false;
}

// Waits for the command to end, so that the caller's next look at the mount table sees its effect.
// Its exit status is dropped.
void run(std::vector<std::string> arguments) {
    std::vector<char*> argv;
    for (std::string& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (::posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return;
    int status = 0;
    ::waitpid(pid, &status, 0);
}

}  // namespace

bool FuseProgram::start(std::vector<std::string> arguments, const std::string& mountPoint) {
    std::vector<char*> argv;
    for (std::string& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (::posix_spawn(&pid_, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        pid_ = -1;
        return false;
    }
    // A successful spawn only means that the process exists; the mount appears later. After five
    // seconds the answer is false, but pid_ stays set, so that end() can still stop the process.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!isMountPoint(mountPoint)) {
        if (std::chrono::steady_clock::now() >= giveUp) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

void FuseProgram::end(const std::string& mountPoint) {
    if (!mountPoint.empty() && isMountPoint(mountPoint)) {
        // A lazy unmount detaches the mount point even while requests are open on it; the second
        // command runs only if the first left it mounted.
        run({"fusermount3", "-u", "-z", mountPoint});
        if (isMountPoint(mountPoint)) run({"umount", "-l", mountPoint});
    }
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
    int status = 0;
    // Zero means still running; the exited child's pid or an error ends the loop.
    while (::waitpid(pid_, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() >= giveUp) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Makes a second call skip the signals, as when the destructor follows an explicit
    // forceUnmount().
    pid_ = -1;
}

std::optional<std::string> Mount::unavailableReason() {
    if (::access("/dev/fuse", R_OK | W_OK) != 0) return "no usable /dev/fuse";
    if (::geteuid() != 0 && ::access("/usr/bin/fusermount3", X_OK) != 0) return "no right to mount";
    return std::nullopt;
}

Mount::Mount(Options options, const std::string& under) {
    std::string pattern = (under.empty() ? std::string("/tmp") : under) + "/ordwell-hangfuse-XXXXXX";
    // On failure folder_ and mountPoint_ stay empty, and the destructor then has nothing to
    // unmount or remove.
    if (::mkdtemp(pattern.data()) == nullptr) return;
    folder_ = pattern;
    mountPoint_ = folder_ + "/mnt";
    log_ = folder_ + "/requests.log";
    std::filesystem::create_directory(mountPoint_);
    std::vector<std::string> arguments = {ORDWELL_HANG_FUSE, mountPoint_, "--log=" + log_,
                                          "--hang=" + std::to_string(options.hangSeconds),
                                          "--late=" + std::to_string(options.lateMilliseconds)};
    stallFlag_ = options.stallFlag;
    if (!options.stallFlag.empty()) arguments.push_back("--stall-flag=" + options.stallFlag);
    // mkdtemp makes the folder with mode 0700, which shuts other users out.
    if (options.allowOther) {
        arguments.push_back("--allow-other");
        // The mount lies in this folder: the other user must pass through it.
        ::chmod(folder_.c_str(), 0755);
    }
    mounted_ = program_.start(std::move(arguments), mountPoint_);
}

bool Mount::stall(const std::string& stallFlag, bool stalled) {
    // A flag that is already gone counts as success.
    if (!stalled) return ::unlink(stallFlag.c_str()) == 0 || errno == ENOENT;
    std::ofstream(stallFlag).put('x');
    return ::access(stallFlag.c_str(), F_OK) == 0;
}

Mount::~Mount() {
    // Requests held by the stall go on, so that the file system ends at once.
    if (!stallFlag_.empty()) stall(stallFlag_, false);
    // Must come before remove_all, which would otherwise walk into the mounted file system.
    forceUnmount();
    std::error_code ec;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
}

void Mount::forceUnmount() {
    program_.end(mountPoint_);
    mounted_ = false;
}

std::vector<Mount::LogLine> Mount::logLines() const {
    std::vector<LogLine> lines;
    std::ifstream in(log_);
    std::string text;
    while (std::getline(in, text)) {
        std::istringstream fields(text);
        long long nanoseconds = 0;
        LogLine line;
        std::string note;
        // A line with fewer than three fields is skipped. "1500 read /a done" gives operation
        // read, path /a, done true and a time of 1500 ns on the steady clock.
        if (!(fields >> nanoseconds >> line.operation >> line.path)) continue;
        fields >> note;
        line.at = std::chrono::steady_clock::time_point(std::chrono::nanoseconds(nanoseconds));
        line.done = note == "done";
        lines.push_back(std::move(line));
    }
    return lines;
}

std::optional<std::chrono::steady_clock::time_point> Mount::logged(const std::string& operation,
                                                                    const std::string& path, bool done) const {
    // The first match in log order wins.
    for (const LogLine& line : logLines()) {
        if (line.operation == operation && line.path == path && line.done == done) return line.at;
    }
    return std::nullopt;
}

std::optional<std::chrono::steady_clock::time_point> Mount::answered(const std::string& operation,
                                                                      const std::string& path) const {
    return logged(operation, path, true);
}

std::optional<std::chrono::steady_clock::time_point> Mount::lastAnswerUnder(const std::string& path) const {
    std::optional<std::chrono::steady_clock::time_point> last;
    for (const LogLine& line : logLines()) {
        // The added slash keeps siblings out: for "/a", "/a/b" counts and "/ab" does not.
        if (line.done && (line.path == path || line.path.rfind(path + "/", 0) == 0)) last = line.at;
    }
    return last;
}

bool Mount::asked(const std::string& operation, const std::string& path) const {
    return logged(operation, path, false).has_value();
}

bool Mount::askedSince(const std::string& operation, const std::string& path,
                       std::chrono::steady_clock::time_point since) const {
    for (const LogLine& line : logLines()) {
        if (line.operation == operation && line.path == path && !line.done && line.at >= since) return true;
    }
    return false;
}

}  // namespace hangfuse
