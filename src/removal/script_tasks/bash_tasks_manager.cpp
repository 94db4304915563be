#include "removal/script_tasks/bash_tasks_manager.h"

#include "platform/dispatch.h"
#include "platform/script_launcher.h"

#include <signal.h>

void BashTaskSudoShellStart::start(BashTaskStartInvocation invocation) {
    BashTasksManager::shared().sudoLauncher().enqueueSudoTask(std::move(invocation));
}

void BashTaskAppleScriptStart::start(BashTaskStartInvocation invocation) {
    timeout_ = invocation.timeout;
    outputPath_ = invocation.parameters.outputPath;
    resultHandler_ = std::move(invocation.resultHandler);
    executionCompletion_ = std::move(invocation.executionCompletion);
    std::shared_ptr<BashTaskAppleScriptStart> self = shared_from_this();
    AppleScriptsManager2::shared().execute(invocation.parameters, invocation.delegate,
                                           [self](bool ok, std::optional<std::int32_t> result) {
                                               self->scriptDidLaunch(ok, result);
                                           });
}

void BashTaskAppleScriptStart::scriptDidLaunch(bool ok, std::optional<std::int32_t> result) {
    if (timeout_) timeoutStartDate_ = std::chrono::steady_clock::now();
    if (ok) taskProcessId_ = result;
    platform::DispatchQueue::main().async([self = shared_from_this()] { self->pollTaskProcess(); });
}

void BashTaskAppleScriptStart::pollTaskProcess() {
    if (taskProcessId_ &&
        platform::ScriptLauncher::childState(*taskProcessId_) == platform::ScriptLauncher::ChildState::Running) {
        const auto now = std::chrono::steady_clock::now();
        if (timeout_ && timeoutStartDate_ && now - *timeoutStartDate_ > std::chrono::duration<double>(*timeout_)) {
            timeoutStartDate_.reset();
            reportAppleScriptResult(BashTaskExecutionResult(true, true, std::nullopt));
            // A script past its time must not go on acting on the user's files unseen.
            platform::ScriptLauncher::signalGroup(*taskProcessId_, SIGTERM);
            killDate_ = now + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                  std::chrono::duration<double>(kTerminationGrace));
        } else if (killDate_ && now >= *killDate_) {
            killDate_.reset();
            platform::ScriptLauncher::signalGroup(*taskProcessId_, SIGKILL);
        }
        platform::DispatchQueue::main().asyncAfter(platform::Seconds(kPollInterval),
                                                   [self = shared_from_this()] { self->pollTaskProcess(); });
        return;
    }
    platform::DispatchQueue::global(platform::QualityOfService::UserInitiated)
        .async([self = shared_from_this()] { self->finishAfterExit(); });
}

void BashTaskAppleScriptStart::finishAfterExit() {
    reportAppleScriptResult(
        BashTaskExecutionResult(taskProcessId_.has_value(), false, BashTaskExecutionResult::parseErrors(outputPath_)));
    // Cleared before the call: the completion holds the task, which holds this start.
    std::function<void()> completion = std::move(executionCompletion_);
    executionCompletion_ = nullptr;
    if (completion) completion();
}

void BashTaskAppleScriptStart::reportAppleScriptResult(const BashTaskExecutionResult& result) {
    platform::DispatchQueue::main().async([self = shared_from_this(), result] {
        if (!self->resultHandler_) return;
        BashTaskCompletion handler = std::move(self->resultHandler_);
        self->resultHandler_ = nullptr;
        handler(result);
    });
}

BashTasksManager::BashTasksManager()
    : sudoLauncher_(BashSudoLauncher::make(std::make_shared<platform::PrivilegedLauncher>())) {
    sudoLauncher_->observeApplicationQuit();
}

BashTasksManager& BashTasksManager::shared() {
    static BashTasksManager* const manager = new BashTasksManager;
    return *manager;
}

void BashTasksManager::start(const std::shared_ptr<BashTask>& task) {
    if (task) task->start(this);
}

void BashTasksManager::bashTaskDidStart(const std::shared_ptr<BashTask>& task) {
    std::lock_guard guard(lock_);
    tasks_.insert(task);
}

void BashTasksManager::bashTaskDidFinish(const std::shared_ptr<BashTask>& task) {
    std::lock_guard guard(lock_);
    tasks_.erase(task);
}

std::vector<std::shared_ptr<BashTask>> BashTasksManager::tasks() const {
    std::lock_guard guard(lock_);
    return {tasks_.begin(), tasks_.end()};
}
