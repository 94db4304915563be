#pragma once

// Launches the shell scripts of script tasks that run with the user's own rights.
//
// - A script runs as `/bin/bash --noprofile --norc -- SCRIPT` (platform::ScriptLauncher), with
//   standard output and standard error appended to `outputPath`; it is left running, and the
//   answer carries its pid for the caller to watch.
// - `useAdminPrivileges` is refused here with (false, none): root never runs a file that the user
//   can write. Administrator scripts go through the root helper of the script tasks manager.
// - Every call answers once, on the main queue. The manager keeps no state between calls.
// - On Linux: bash scripts only; the name is the design's, which ran another script language.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

struct ScriptExecutionParameters {
    ScriptExecutionParameters() = default;
    ScriptExecutionParameters(std::string scriptPath, bool useAdminPrivileges, std::string outputPath)
        : scriptPath(std::move(scriptPath)), useAdminPrivileges(useAdminPrivileges), outputPath(std::move(outputPath)) {}

    std::string scriptPath;
    bool useAdminPrivileges = false;
    std::string outputPath = "/dev/null";
};

// Asked to get the user to grant the scripts folder. Carried with calls for callers that set
// one; no road of this system uses it.
class AppleScriptsManager2Delegate {
public:
    virtual ~AppleScriptsManager2Delegate() = default;
    virtual void appleScriptsManagerNeedAccessToScriptsFolderWithFolder(const std::string& folder,
                                                                        std::function<void(bool granted)> continueHandler) = 0;
};

class AppleScriptsManager2 {
public:
    // ok, and on success the pid of the script's shell.
    using Completion = std::function<void(bool ok, std::optional<std::int32_t> result)>;

    static AppleScriptsManager2& shared();

    // Any thread; the script is started before this returns. The completion, when given, is
    // called once on the main queue.
    void execute(const ScriptExecutionParameters& parameters,
                 const std::shared_ptr<AppleScriptsManager2Delegate>& delegate, Completion completion);
};
