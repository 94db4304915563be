#pragma once

// The start behaviours of script tasks, and the manager that keeps running tasks alive.
//
// - BashTaskAppleScriptStart launches the script with the user's rights through
//   AppleScriptsManager2, polls its own child every 0.5 s on the main queue (waitpid, never the
//   process table), reports a time-out once as (true, true, none) and ends the script's process
//   group (TERM, then KILL after kTerminationGrace); after the end it reads the output file's
//   error blocks and ends the run.
// - BashTaskSudoShellStart hands administrator scripts, as text, to the manager's one
//   BashSudoLauncher (the root helper); the invocation's time-out, delegate and output file
//   play no part on that road.
// - BashTasksManager::shared() holds each task between bashTaskDidStart and bashTaskDidFinish,
//   under a lock of its own: starts come from any thread, finishes from the main queue.

#include "removal/script_tasks/bash_sudo_launcher.h"
#include "removal/script_tasks/bash_task.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_set>
#include <vector>

class BashTaskSudoShellStart : public BashTaskStartBehaviour {
public:
    void start(BashTaskStartInvocation invocation) override;
};

class BashTaskAppleScriptStart : public BashTaskStartBehaviour,
                                 public std::enable_shared_from_this<BashTaskAppleScriptStart> {
public:
    static constexpr double kPollInterval = 0.5;
    static constexpr double kTerminationGrace = 2.0;

    void start(BashTaskStartInvocation invocation) override;
    virtual void reportAppleScriptResult(const BashTaskExecutionResult& result);
    virtual void pollTaskProcess();

private:
    void scriptDidLaunch(bool ok, std::optional<std::int32_t> result);
    void finishAfterExit();

    // Main queue only, until the last poll hands the run to finishAfterExit.
    std::optional<std::int32_t> taskProcessId_;
    std::string outputPath_;
    BashTaskCompletion resultHandler_;
    std::function<void()> executionCompletion_;
    std::optional<double> timeout_;
    std::optional<std::chrono::steady_clock::time_point> timeoutStartDate_;
    // Set at the time-out: when a script that ignored TERM is killed.
    std::optional<std::chrono::steady_clock::time_point> killDate_;
};

class BashTasksManager : public BashTaskListener {
public:
    static BashTasksManager& shared();

    void start(const std::shared_ptr<BashTask>& task);
    void bashTaskDidStart(const std::shared_ptr<BashTask>& task) override;
    void bashTaskDidFinish(const std::shared_ptr<BashTask>& task) override;

    // The running tasks, as a snapshot.
    std::vector<std::shared_ptr<BashTask>> tasks() const;
    // Made with the manager, never replaced.
    BashSudoLauncher& sudoLauncher() const { return *sudoLauncher_; }

private:
    BashTasksManager();

    std::unordered_set<std::shared_ptr<BashTask>> tasks_;
    mutable std::mutex lock_;
    const std::shared_ptr<BashSudoLauncher> sudoLauncher_;
};
