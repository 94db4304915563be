#pragma once

// Test helpers: a script with a fixed text, and running a text through real bash.

#include "platform/privileged_launcher.h"
#include "platform/run_loop.h"
#include "platform/script_launcher.h"
#include "removal/script_tasks/bash_script.h"
#include "removal/script_tasks/bash_tasks_manager.h"
#include "testsupport/temp_home.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace removaltest {

// Runs the main loop until `condition` holds, also where other threads make it true without
// posting to the main queue.
inline bool runMainUntil(const std::function<bool()>& condition,
                         platform::Seconds timeout = std::chrono::seconds(20)) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!platform::RunLoop::main().runUntil(condition, std::chrono::milliseconds(20)))
        if (std::chrono::steady_clock::now() > deadline) return false;
    return true;
}

// Lets late or doubled callbacks arrive before a test counts them.
inline void settle() { platform::RunLoop::main().runUntil([] { return false; }, std::chrono::milliseconds(300)); }

class FixedBashScript : public BashScript {
public:
    explicit FixedBashScript(std::string text, bool admin = false, bool background = true)
        : text_(std::move(text)), admin_(admin), background_(background) {}

    bool requireAdminPrivileges() const override { return admin_; }
    bool allowBackgroundBuild() const override { return background_; }
    std::string buildScript() override {
        builtOnMainThread = platform::RunLoop::isMainThread();
        ++builds;
        return text_;
    }

    std::atomic<int> builds{0};
    std::atomic<bool> builtOnMainThread{false};

private:
    std::string text_;
    bool admin_;
    bool background_;
};

// Waits up to 20 s for a launched script to end; answers whether it did.
inline bool waitForChildEnd(pid_t pid) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (platform::ScriptLauncher::childState(pid) == platform::ScriptLauncher::ChildState::Running) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Standard output and error of the text run as a bash script file; "<no end>" when it hangs.
inline std::string runBashText(const std::string& text) {
    testsupport::TempDir dir("ordwell-bash");
    const std::string script = dir.write("script.sh", text).string();
    const std::string output = dir.str() + "/output";
    const platform::ScriptLauncher::Launch launch = platform::ScriptLauncher::launch(script, output);
    if (!launch.ok) return "<no launch>";
    if (!waitForChildEnd(launch.pid)) return "<no end>";
    return testsupport::readFile(output);
}

// Runs the script as a task to its finish (the manager lets it go) and answers its one result;
// none when none came within 20 s.
inline std::optional<BashTaskExecutionResult> runTaskToFinish(std::shared_ptr<BashScript> script) {
    auto result = std::make_shared<std::optional<BashTaskExecutionResult>>();
    BashTaskFactory factory(std::move(script));
    factory.completion = [result](const BashTaskExecutionResult& r) { result->emplace(r); };
    factory.buildBashTask();
    platform::RunLoop::main().runUntil(
        [&] { return result->has_value() && BashTasksManager::shared().tasks().empty(); }, std::chrono::seconds(20));
    return *result;
}

// Runs the helper as the same user, without a prompt (root in CI), or any other command in its
// place; counts the starts and keeps the exit statuses.
class TestLauncher : public platform::PrivilegedLauncher {
public:
    static Command sameUser() { return {{"/bin/bash", "--noprofile", "--norc", "-s"}, true}; }
    // Stands for pkexec when the user dismisses the prompt.
    static Command refusing() { return {{"/bin/bash", "--noprofile", "--norc", "-c", "exit 126"}, false}; }
    static Command fake(const std::string& bashText) { return {{"/bin/bash", "--noprofile", "--norc", "-c", bashText}, false}; }

    // The commands of the first starts, in order; sameUser() after the last.
    explicit TestLauncher(std::vector<Command> first = {}) : first_(std::move(first)) {}

    // The first start waits for release(), so that a test can queue several tasks before it.
    void holdFirstStart() { held_ = true; }
    void release() {
        std::lock_guard guard(lock_);
        held_ = false;
        released_.notify_all();
    }

    Command command() const override {
        {
            std::unique_lock guard(lock_);
            released_.wait(guard, [&] { return !held_; });
        }
        const int n = starts++;
        return n < static_cast<int>(first_.size()) ? first_[static_cast<std::size_t>(n)] : sameUser();
    }
    int waitForExit(pid_t pid) const override {
        const int status = PrivilegedLauncher::waitForExit(pid);
        std::lock_guard guard(lock_);
        exits_.push_back(status);
        return status;
    }
    std::vector<int> exits() const {
        std::lock_guard guard(lock_);
        return exits_;
    }

    mutable std::atomic<int> starts{0};

private:
    std::vector<Command> first_;
    mutable std::mutex lock_;
    mutable std::condition_variable released_;
    bool held_ = false;
    mutable std::vector<int> exits_;
};

}  // namespace removaltest
