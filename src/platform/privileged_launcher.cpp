/*
 * Turns a choice of command line into a running child that the caller talks to over two pipes.
 * start() asks the virtual command() what to run, spawns it with a small environment, writes the
 * helper's text when the command asks for it, and hands back the pid with the parent's pipe ends.
 * Afterwards the caller sends more with writeAll(), closes both descriptors and collects the
 * result with waitForExit(). No state is kept between calls.
 */
#include "platform/privileged_launcher.h"

#include "platform/script_launcher.h"

#include <fcntl.h>
#include <limits.h>
#include <pthread.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>

namespace platform {

namespace {

const std::vector<std::string> kBashFromInput = {"/bin/bash", "--noprofile", "--norc", "-s"};

// Uses lstat, so a symbolic link is judged as itself and fails both type checks. Mode 0775 is
// refused because 0775 & 0022 leaves 0020; 0755 leaves 0 and passes.
bool isSafeRootEntry(const std::string& path, bool wantRegularFile) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || st.st_uid != 0 || (st.st_mode & (S_IWGRP | S_IWOTH)) != 0) return false;
    return wantRegularFile ? S_ISREG(st.st_mode) : S_ISDIR(st.st_mode);
}

void closeIfOpen(int fd) {
    if (fd >= 0) ::close(fd);
}

}  // namespace

// Root wins over the installed copy. The flag is true exactly where bash runs with -s, since it
// then reads its script from standard input; the installed helper already has its text.
PrivilegedLauncher::Command PrivilegedLauncher::commandFor(bool isRoot, bool installedHelperTrusted) {
    if (isRoot) return {kBashFromInput, true};
    if (installedHelperTrusted) return {{kPkexecPath, kInstalledHelperPath}, false};
    std::vector<std::string> arguments{kPkexecPath};
    arguments.insert(arguments.end(), kBashFromInput.begin(), kBashFromInput.end());
    return {arguments, true};
}

// Resolves links first, then walks up by cutting the last component: /usr/libexec/ordwell,
// /usr/libexec, /usr, and finally "/", which is checked too before the loop ends. One writable
// folder is enough to refuse, as its writers could swap what lies below it. A missing file fails
// in realpath.
bool PrivilegedLauncher::isTrustedRootFile(const std::string& path) {
    char resolved[PATH_MAX];
    if (!::realpath(path.c_str(), resolved)) return false;
    std::string current = resolved;
    if (!isSafeRootEntry(current, true)) return false;
    while (current != "/") {
        const std::size_t slash = current.rfind('/');
        current = slash == 0 ? "/" : current.substr(0, slash);
        if (!isSafeRootEntry(current, false)) return false;
    }
    return true;
}

PrivilegedLauncher::Command PrivilegedLauncher::command() const {
    return commandFor(::geteuid() == 0, isTrustedRootFile(kInstalledHelperPath));
}

std::optional<PrivilegedLauncher::Process> PrivilegedLauncher::start(const std::string& helperText) const {
    const Command run = command();
    if (run.arguments.empty()) {
        errno = EINVAL;
        return std::nullopt;
    }
    int in[2] = {-1, -1};
    int out[2] = {-1, -1};
    if (::pipe2(in, O_CLOEXEC) != 0) return std::nullopt;
    if (::pipe2(out, O_CLOEXEC) != 0) {
        // close() may change errno, so the reason pipe2 gave is kept for the caller.
        const int saved = errno;
        closeIfOpen(in[0]);
        closeIfOpen(in[1]);
        errno = saved;
        return std::nullopt;
    }

    std::vector<std::string> environment{"PATH=/usr/sbin:/usr/bin:/sbin:/bin"};
    if (const char* lang = std::getenv("LANG")) environment.push_back(std::string("LANG=") + lang);
    // These pointers lead into the strings of `run` and `environment`, so neither vector may
    // change or go away before posix_spawn has returned.
    std::vector<char*> argv;
    for (const std::string& a : run.arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    // posix_spawn returns its error number instead of setting errno, so it is carried here and
    // stored in errno only after the cleanup calls.
    int failure = 0;
    // The helper keeps its two pipes and standard error, nothing else of the application's.
    if (posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO) != 0 ||
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO) != 0 ||
        posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1) != 0 ||
        !ScriptLauncher::prepareChildSignals(attributes))
        failure = ENOMEM;
    pid_t pid = -1;
    if (failure == 0) failure = ::posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), envp.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    if (failure != 0) {
        ::close(in[1]);
        ::close(out[0]);
        errno = failure;
        return std::nullopt;
    }
    // A helper that is gone at once shows as the end of its output; the write failing says nothing more.
    if (run.sendHelperText) writeAll(in[1], helperText);
    return Process{pid, in[1], out[0]};
}

// A signal that interrupts the wait only restarts it. A helper ended by signal 9 gives 137, the
// same as one that exits with 137.
int PrivilegedLauncher::waitForExit(pid_t pid) const {
    int status = 0;
    pid_t answer;
    do {
        answer = ::waitpid(pid, &status, 0);
    } while (answer < 0 && errno == EINTR);
    if (answer != pid) return -1;
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

bool PrivilegedLauncher::writeAll(int fd, std::string_view bytes) {
    // SIGPIPE is blocked for this thread only; one that the write raises is taken back before
    // the mask returns, unless it was already pending.
    sigset_t pipeSignal;
    sigset_t previous;
    sigset_t pending;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
    sigpending(&pending);
    const bool wasPending = sigismember(&pending, SIGPIPE) == 1;

    bool ok = true;
    // A pipe may accept only part of the bytes; the accepted part is dropped from the front and
    // the rest is tried again.
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    // A SIGPIPE left pending would be delivered as soon as the old mask returns, and by default
    // end the process. The zero timeout takes it without waiting.
    if (!ok && errno == EPIPE && !wasPending) {
        const timespec zero{0, 0};
        while (sigtimedwait(&pipeSignal, nullptr, &zero) < 0 && errno == EINTR) {
        }
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    return ok;
}

}  // namespace platform
