/*
 * Answers permission questions from a test override or a user-defaults setting, describes the
 * current user's administrator membership, and runs external programs under a time limit. The
 * permission overrides are process-wide state behind one mutex and take priority over the setting.
 * The user description gathers names and group ids from the system and hands them to a separate
 * rule that needs no system access. Fixed queries are turned into an argument vector and go
 * through the same runner, which gives either the complete output of a successful program or
 * nothing.
 */
#include "foundation/permission_state.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <thread>

#include "platform/user_defaults.h"

extern char** environ;

namespace {

// A function-local static is initialized on first use, and thread-safely, so the lock works even
// when it is needed during the construction of other static objects.
std::mutex& answersMutex() {
    static std::mutex m;
    return m;
}
// Returns a reference into shared storage, so callers must hold answersMutex() for as long as they
// use it. An empty slot means that no override is set.
std::optional<bool>& testAnswer(SecuryAndPrivacyPermissionType type) {
    static std::optional<bool> answers[2];
    return answers[type == SecuryAndPrivacyPermissionType::fullDisk ? 0 : 1];
}

// Strict check: it rejects stray continuation bytes, truncated sequences, overlong forms,
// surrogates and code points above 0x10FFFF. Empty text is valid.
bool isValidUtf8(const std::string& s) {
    size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // n is the number of continuation bytes the lead byte calls for, and cp gathers the code
        // point's bits.
        size_t n = 0;
        unsigned cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c >> 5) == 0x6) {
            n = 1;
            cp = c & 0x1F;
        } else if ((c >> 4) == 0xE) {
            n = 2;
            cp = c & 0x0F;
        } else if ((c >> 3) == 0x1E) {
            n = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        // The last byte needed is at i + n. A text ending in a lone 0xC3 has n = 1 and i + 1 ==
        // size, so it is refused before anything is read past the end.
        if (i + n >= s.size()) return false;
        for (size_t k = 1; k <= n; ++k) {
            const unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc >> 6) != 0x2) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Smallest code point that needs n continuation bytes. The bytes C0 80 decode to 0, below
        // 0x80 for n = 1, so this overlong form is refused.
        const unsigned minimum[] = {0, 0x80, 0x800, 0x10000};
        if (cp < minimum[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += n + 1;
    }
    return true;
}

}  // namespace

bool SecurityAndPrivacyAccessManager::hasAccess(SecuryAndPrivacyPermissionType type) {
    {
        // The lock covers just the override and is released before the user defaults are read.
        std::lock_guard guard(answersMutex());
        if (testAnswer(type)) return *testAnswer(type);
    }
    // The setting records a denial, hence the negation below.
    const char* key = type == SecuryAndPrivacyPermissionType::fullDisk ? kFullDiskDeniedKey : kAutomationDeniedKey;
    return !platform::UserDefaults::standard()->boolForKey(key);
}

std::string SecurityAndPrivacyAccessManager::settingsURL(SecuryAndPrivacyPermissionType type) {
    return type == SecuryAndPrivacyPermissionType::fullDisk
               ? "x-apple.systempreferences:com.apple.preference.security?Privacy_AllFiles"
               : "x-apple.systempreferences:com.apple.preference.security?Privacy_Automation";
}

void SecurityAndPrivacyAccessManager::setAnswerForTesting(SecuryAndPrivacyPermissionType type,
                                                          std::optional<bool> granted) {
    // The override stays for the rest of the process until it is cleared with nullopt.
    std::lock_guard guard(answersMutex());
    testAnswer(type) = granted;
}

std::optional<std::string> VXUserDescription::describe(const std::optional<std::string>& userName,
                                                       const std::vector<gid_t>& userGroupIds,
                                                       const std::vector<std::pair<std::string, gid_t>>& groups) {
    if (!userName) {
        std::fputs("Failed to get current user: \n", stderr);
        return std::nullopt;
    }
    if (groups.empty()) {
        std::fputs("Failed to get admin group: \n", stderr);
        return std::nullopt;
    }
    // The groups form the outer loop, so their order decides which one is named, not the order of
    // the user's ids. A user with ids {110, 27} and groups sudo = 27, admin = 110 is reported as
    // "is sudo".
    for (const auto& [name, gid] : groups) {
        for (gid_t g : userGroupIds)
            if (g == gid) return *userName + " is " + name;
    }
    // groups is known to be non-empty here, which front() requires.
    return *userName + " is not " + groups.front().first;
}

std::optional<std::string> VXUserDescription::userDescription() {
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* user = nullptr;
    std::optional<std::string> userName;
    std::vector<gid_t> userGroups;
    // A missing entry is reported through the null user pointer with a return value of 0, so both
    // are checked. The strings of the entry live in buffer, which is why the name is copied.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &user) == 0 && user && user->pw_name) {
        userName = user->pw_name;
        int count = 64;
        userGroups.resize(static_cast<size_t>(count));
        // When 64 slots are too few the call returns -1 and stores the number needed in count, so
        // the second call has room for the full list. The final resize drops the unused slots,
        // since leftover zeros would read as group id 0.
        if (getgrouplist(user->pw_name, user->pw_gid, userGroups.data(), &count) < 0) {
            userGroups.resize(static_cast<size_t>(count));
            getgrouplist(user->pw_name, user->pw_gid, userGroups.data(), &count);
        }
        userGroups.resize(static_cast<size_t>(std::max(count, 0)));
    }
    std::vector<std::pair<std::string, gid_t>> groups;
    for (const char* name : kAdministratorGroups) {
        std::vector<char> groupBuffer(65536);
        group g{};
        group* found = nullptr;
        // A group the system does not have is skipped, which keeps the found ones in the order of
        // the constant.
        if (getgrnam_r(name, &g, groupBuffer.data(), groupBuffer.size(), &found) == 0 && found)
            groups.emplace_back(name, found->gr_gid);
    }
    return describe(userName, userGroups, groups);
}

// Works in three stages: start the child with its output on a pipe, read until end of file, then
// wait for the exit. Leaving either of the last two stages early ends in the kill below.
std::optional<std::string> VXLiteShellManagerImpl::run(const std::vector<std::string>& argv,
                                                       double timeLimitSeconds) const {
    if (argv.empty()) return std::nullopt;
    int fds[2];
    // Close-on-exec keeps the child from inheriting the original pipe ends, while the copies made
    // by dup2 lose the flag and stay open as its standard output and error.
    if (::pipe2(fds, O_CLOEXEC) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
    // A program that reads its input gets end of file at once instead of waiting on the caller's
    // terminal.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // A group of its own, so that the limit ends whatever the program started as well.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    std::vector<char*> args;
    // The pointers refer to the strings in argv, which outlive the spawn. The list must end with a
    // null pointer.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawnp returns the error number itself and does not report through errno.
    const int spawned = ::posix_spawnp(&pid, args[0], &actions, &attributes, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(fds[1]);
    if (spawned != 0) {
        ::close(fds[0]);
        return std::nullopt;
    }
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<double>(std::max(timeLimitSeconds, 0.0)));
    // Rounding up keeps a remainder of 0.3 ms from becoming a zero timeout and a busy loop. The
    // cap of 1000 keeps the value within an int; for longer limits the loops simply come round
    // again.
    auto millisecondsLeft = [&] {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        return static_cast<int>(std::clamp<long long>(left, 0, 1000));
    };
    // The output until the program closes it, then its exit, both within the one limit.
    std::string output;
    bool outputOpen = true;
    // With a limit of zero or less the body is never entered, outputOpen stays true, and the child
    // is killed without an answer.
    while (outputOpen && Clock::now() < deadline) {
        pollfd p{fds[0], POLLIN, 0};
        const int ready = ::poll(&p, 1, millisecondsLeft());
        if (ready < 0 && errno != EINTR) break;
        // Covers both a timeout and an interrupted poll; the loop condition then checks the
        // deadline again.
        if (ready <= 0) continue;
        char chunk[4096];
        const ssize_t n = ::read(fds[0], chunk, sizeof chunk);
        if (n > 0) output.append(chunk, static_cast<size_t>(n));
        else if (n == 0 || errno != EINTR) outputOpen = false;
    }
    bool exited = false;
    int status = 0;
    // Closing the output is not the same as exiting, so the exit is polled without blocking, in
    // naps of 1 to 5 ms, and the deadline still applies.
    while (!outputOpen && !exited) {
        const pid_t waited = ::waitpid(pid, &status, WNOHANG);
        if (waited == pid) exited = true;
        else if ((waited < 0 && errno != EINTR) || Clock::now() >= deadline) break;
        else std::this_thread::sleep_for(std::chrono::milliseconds(std::clamp(millisecondsLeft(), 1, 5)));
    }
    ::close(fds[0]);
    if (!exited) {
        ::kill(-pid, SIGKILL);
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        return std::nullopt;
    }
    // A failing command's output is its error text, not an answer.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !isValidUtf8(output)) return std::nullopt;
    return output;
}

std::vector<std::string> VXCommonShellInfoRequest::commandForType(VXCommonShellInfoRequestType type) {
    switch (type) {
        case VXCommonShellInfoRequestType::machineArchitecture:
            return {"uname", "-m"};
        case VXCommonShellInfoRequestType::loginConsoleRight:
            return {"security", "authorizationdb", "read", "system.login.console"};
    }
    // Reached just for a value outside the enumeration; run() turns an empty vector into nullopt.
    return {};
}

// Uses the default time limit. The output is handed on unchanged, including the newline a program
// such as uname ends it with.
std::optional<std::string> VXCommonShellInfoRequest::makeRequestWithShellCommand(const std::vector<std::string>& argv) {
    return VXLiteShellManagerImpl().run(argv);
}

std::optional<std::string> VXCommonShellInfoRequest::makeRequestWithType(VXCommonShellInfoRequestType type) {
    return makeRequestWithShellCommand(commandForType(type));
}
