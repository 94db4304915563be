#pragma once

// Starts a shell script file under bash and watches it as the caller's own child.
//
// - Always `/bin/bash --noprofile --norc -- SCRIPT`: never /bin/sh (dash on Debian, while the
//   scripts use bash features) and never `-c` with text, so no caller's text becomes shell input
//   by accident. The script's path is one argument; its content is the script.
// - Standard input is /dev/null; standard output and standard error are appended to one output
//   file, opened here without following a link (created with mode 0600 when missing).
// - The child is watched with waitpid(pid, WNOHANG), never through the process table, so a pid
//   that the system reuses for another process is never taken for the script. childState() reaps
//   the child when it reports it ended: ask no more about that pid afterwards.
// - The script leads a process group of its own, so what it starts can be ended with it.

#include <spawn.h>
#include <sys/types.h>

#include <string>

namespace platform {

class ScriptLauncher {
public:
    struct Launch {
        bool ok = false;
        pid_t pid = -1;
        int error = 0;  // errno of the failure when not ok
    };
    enum class ChildState { Running, Ended };

    // Any thread. Fails when the output file cannot be opened or bash cannot be started.
    static Launch launch(const std::string& scriptPath, const std::string& outputPath);

    // Ended when the child has exited (and is reaped now), or when it is no child of ours.
    static ChildState childState(pid_t pid);

    // Sends `signal` to the process group a launched script leads, while it is still our child
    // (a reaped pid is never signalled: it may belong to someone else by now).
    static void signalGroup(pid_t pid, int signal);

    // Gives a child to be spawned an empty signal mask and the default SIGPIPE, whatever the
    // spawning thread has; answers false when the attributes cannot be set.
    static bool prepareChildSignals(posix_spawnattr_t& attributes);
};

}  // namespace platform
