#pragma once

// Test helpers: a script with a fixed text, and running a text through real bash.

#include "platform/run_loop.h"
#include "platform/script_launcher.h"
#include "removal/bash_script.h"
#include "testsupport/temp_home.h"

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace removaltest {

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

}  // namespace removaltest
