/*
 * Spawns bash on a script file and lets the caller poll, signal and reap it by pid; no state is
 * kept between calls. launch() opens the output file, describes the child's descriptors, signals
 * and process group, and spawns it. The caller then passes the pid to childState() until that
 * answers Ended, which also reaps the child. signalGroup() has an effect only before that point.
 */
#include "platform/script_launcher.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

namespace platform {

namespace {

constexpr const char* kBash = "/bin/bash";

// Adds its flag to those already set, so it must run after prepareChildSignals(), which replaces
// them all. Group 0 means a new group whose id is the child's own pid, which is what lets
// signalGroup() use -pid.
bool ownProcessGroup(posix_spawnattr_t& attributes) {
    short flags = 0;
    return posix_spawnattr_getflags(&attributes, &flags) == 0 && posix_spawnattr_setpgroup(&attributes, 0) == 0 &&
           posix_spawnattr_setflags(&attributes, static_cast<short>(flags | POSIX_SPAWN_SETPGROUP)) == 0;
}

}  // namespace

// A blocked signal and an ignored SIGPIPE both survive exec, so without this the script would
// inherit them from the spawning thread.
bool ScriptLauncher::prepareChildSignals(posix_spawnattr_t& attributes) {
    sigset_t none;
    sigset_t defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    return posix_spawnattr_setsigmask(&attributes, &none) == 0 &&
           posix_spawnattr_setsigdefault(&attributes, &defaults) == 0 &&
           posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF) == 0;
}

ScriptLauncher::Launch ScriptLauncher::launch(const std::string& scriptPath, const std::string& outputPath) {
    Launch result;
    // Opened here, not in the child, so that a bad output path is a failed launch rather than a
    // child that dies before bash runs.
    const int out = ::open(outputPath.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (out < 0) {
        result.error = errno;
        return result;
    }
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    int failure = 0;
    // `out` itself is close-on-exec, but its dup2 copies are not, so bash keeps the file as
    // descriptors 1 and 2 alone.
    if (posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0) != 0 ||
        posix_spawn_file_actions_adddup2(&actions, out, STDOUT_FILENO) != 0 ||
        posix_spawn_file_actions_adddup2(&actions, out, STDERR_FILENO) != 0 || !prepareChildSignals(attributes) ||
        !ownProcessGroup(attributes))
        failure = ENOMEM;
    if (failure == 0) {
        // posix_spawn() takes pointers to non-const char, hence the local strings, which must live
        // until it returns.
        std::string bash = kBash, noProfile = "--noprofile", noRc = "--norc", endOfOptions = "--";
        std::string script = scriptPath;
        char* argv[] = {bash.data(), noProfile.data(), noRc.data(), endOfOptions.data(), script.data(), nullptr};
        pid_t pid = -1;
        // Returns the error number directly instead of setting errno.
        failure = ::posix_spawn(&pid, kBash, &actions, &attributes, argv, environ);
        if (failure == 0) {
            result.ok = true;
            result.pid = pid;
        }
    }
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out);
    result.error = failure;
    return result;
}

void ScriptLauncher::signalGroup(pid_t pid, int signal) {
    // kill(-pid) with pid 0 would signal the caller's own group, and a failed launch leaves pid at
    // -1.
    if (pid <= 0) return;
    // Still our unreaped child (running or a zombie), so the group id is still the script's.
    siginfo_t info {};
    // WNOWAIT leaves an ended child unreaped, so childState() can still collect it.
    if (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0) return;
    ::kill(-pid, signal);
}

ScriptLauncher::ChildState ScriptLauncher::childState(pid_t pid) {
    // waitpid() reads 0 and -1 as a choice of several children and could reap one that is not the
    // script.
    if (pid <= 0) return ChildState::Ended;
    int status = 0;
    pid_t answer;
    do {
        answer = ::waitpid(pid, &status, WNOHANG);
    } while (answer < 0 && errno == EINTR);
    // 0 means still running; the pid means it ended and was reaped just now; -1 means it is no
    // child of ours.
    return answer == 0 ? ChildState::Running : ChildState::Ended;
}

}  // namespace platform
