/*
 * Starts a script as a child process without waiting for its end, then either posts the outcome to
 * the main queue or, with no completion given, waits for the child on a thread of its own.
 */
#include "removal/script_tasks/apple_scripts_manager2.h"

#include "platform/dispatch.h"
#include "platform/script_launcher.h"

#include <sys/wait.h>

#include <cerrno>
#include <thread>

AppleScriptsManager2& AppleScriptsManager2::shared() {
    // Not destroyed at exit, so late calls still find it.
    static AppleScriptsManager2* const manager = new AppleScriptsManager2;
    return *manager;
}

void AppleScriptsManager2::execute(const ScriptExecutionParameters& parameters,
                                   const std::shared_ptr<AppleScriptsManager2Delegate>&, Completion completion) {
    bool ok = false;
    std::optional<std::int32_t> result;
    if (!parameters.useAdminPrivileges) {
        const platform::ScriptLauncher::Launch launch =
            platform::ScriptLauncher::launch(parameters.scriptPath, parameters.outputPath);
        ok = launch.ok;
        if (ok) result = static_cast<std::int32_t>(launch.pid);
    }
    if (!completion) {
        // Nobody watches this script: reap it when it ends so that no zombie stays behind.
        if (result)
            std::thread([pid = *result] {
                int status = 0;
                // A signal can interrupt the wait before the child has ended; other errors stop
                // the loop.
                while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
                }
            }).detach();
        return;
    }
    // Here reaping the child is left to whoever receives the pid.
    platform::DispatchQueue::main().async(
        [completion = std::move(completion), ok, result] { completion(ok, result); });
}
