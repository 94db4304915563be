#pragma once

// The application's side of the root helper: administrator scripts run one at a time, in the
// order they come, in one root helper that one administrator prompt starts.
//
// - The first task starts the helper (platform::PrivilegedLauncher); later tasks reuse it for as
//   long as it lives.
// - A task's script reaches the helper as text, from memory, over the helper's standard input:
//   never as a path, so nothing in the task's folder can reach root. Replies come on its output.
// - A task the helper answered is (true, false, none), whatever its script did. A refused prompt,
//   the helper's end, or a reply that makes no sense fails the current task and every waiting
//   one with (false, false, none), once each, with the helper's exit status when it ended; the
//   next task starts a new helper (a new prompt).
// - No time-out: a command that never ends keeps the later tasks waiting.
// - Threads: the state lives on the serial queue kQueueLabel; a reader thread per helper hands
//   its lines and its end to that queue; completions run on the main queue in command order.
// - terminate() (the application quits) closes the helper's input: it ends after its command.

#include "platform/privileged_launcher.h"
#include "removal/script_tasks/bash_script.h"
#include "removal/script_tasks/bash_task.h"
#include "removal/script_tasks/queue.h"

#include "platform/dispatch.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// The root helper's program, as the build embedded it.
class BashSudoLauncherDaemonScript : public BashScript {
public:
    static std::string embeddedText();

    BashSudoLauncherDaemonScript() : bash_(embeddedText()) {}

    bool requireAdminPrivileges() const override { return true; }
    bool allowBackgroundBuild() const override { return true; }
    std::string buildScript() override { return bash_; }

private:
    const std::string bash_;
};

class BashSudoLauncher : public std::enable_shared_from_this<BashSudoLauncher> {
public:
    static constexpr const char* kQueueLabel = "com.velmora.MultiscriptConversationManager";

    // One queued root command.
    struct Task {
        std::uint64_t id = 0;
        std::string scriptText;
        BashTaskCompletion completion;
    };

    static std::shared_ptr<BashSudoLauncher> make(std::shared_ptr<platform::PrivilegedLauncher> launcher);
    ~BashSudoLauncher();
    BashSudoLauncher(const BashSudoLauncher&) = delete;
    BashSudoLauncher& operator=(const BashSudoLauncher&) = delete;

    // Any thread; returns at once. The invocation's resultHandler and then its
    // executionCompletion are called once, on the main queue.
    void enqueueSudoTask(BashTaskStartInvocation invocation);
    // Main thread. Closes the running helper's input; does nothing when none was started.
    void terminate();
    // Calls terminate() when the Qt application is about to quit (if there is one).
    void observeApplicationQuit();
    bool isStarted() const { return started_.load(); }
    // Used from the next helper start on.
    void setPrivilegedLauncher(std::shared_ptr<platform::PrivilegedLauncher> launcher);

private:
    struct Helper;

    explicit BashSudoLauncher(std::shared_ptr<platform::PrivilegedLauncher> launcher);

    // All of these run on queue_.
    void processNextSudoTask();
    void startSudoDaemon();
    void finishSudoTask(bool performed, std::optional<int> helperExitStatus = std::nullopt);
    // The helper's exit status when it ended (none when it could not start or is given up on).
    void daemonDidExit(std::optional<int> helperExitStatus = std::nullopt);
    void handleHelperLine(const std::shared_ptr<Helper>& helper, const std::string& line);
    void handleHelperExit(const std::shared_ptr<Helper>& helper, int status);

    platform::DispatchQueue queue_;
    Queue<Task> executionQueue_;
    std::optional<Task> currentTask_;
    bool completionOut_ = false;  // a finished task's completion has not run yet
    std::shared_ptr<Helper> helper_;
    std::shared_ptr<platform::PrivilegedLauncher> launcher_;
    std::uint64_t nextId_ = 1;
    std::atomic<bool> started_{false};  // also read by terminate() on the main thread
};
