#pragma once

// A script task runs one BashScript once and reports one BashTaskExecutionResult.
//
// - Callers fill a BashTaskFactory and forget the task: BashTasksManager holds it from its start
//   to its finish.
// - Each task gets a private folder of its own (mkdtemp, 0700, under $XDG_RUNTIME_DIR) with
//   "script.sh" and "output.txt", both created exclusively with mode 0600 without following a
//   link; the folder is removed, links not followed, when the task finishes.
// - The completion is called at most once, on the main queue; a later result is dropped.
// - Threads: start() on the caller's thread; building and writing on the script's build queue;
//   launching, the result and the listener's finish call on the main queue; the folder is
//   removed on the thread from which the start behaviour ends the run.
// - Scripts report errors in their output as blocks: a header "VXERROR;1;CODE", message lines,
//   then "VXERROREND". They become errors of the domain "com.velmora.bashtask".

#include "foundation/vx_error.h"
#include "removal/script_tasks/apple_scripts_manager2.h"
#include "removal/script_tasks/bash_script.h"

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct BashTaskExecutionResult {
    static constexpr const char* kErrorDomain = "com.velmora.bashtask";

    BashTaskExecutionResult(bool taskPerformed, bool timedOut, std::optional<std::vector<VXError>> errors)
        : taskPerformed(taskPerformed), timedOut(timedOut), errors(std::move(errors)) {}

    // The error blocks of an output file, in file order; none (never an empty list) when there
    // are none, or when the file is missing or not UTF-8.
    static std::optional<std::vector<VXError>> parseErrors(const std::string& outputFilePath);

    bool taskPerformed;
    bool timedOut;
    std::optional<std::vector<VXError>> errors;
    // A task not performed because the root helper ended before it answered: the helper's exit
    // status (pkexec answers 126 for a dismissed prompt, 127 when not authorised, which is also
    // what it answers with no authentication agent to ask).
    std::optional<int> helperExitStatus;
};

// An error of the domain "NSPOSIXErrorDomain": "<what>: <strerror(code)>".
VXError removalPosixError(int code, const std::string& what);

using BashTaskCompletion = std::function<void(const BashTaskExecutionResult&)>;

// What a start behaviour gets to run one task's script.
struct BashTaskStartInvocation {
    explicit BashTaskStartInvocation(ScriptExecutionParameters parameters) : parameters(std::move(parameters)) {}

    ScriptExecutionParameters parameters;
    std::optional<double> timeout;
    std::shared_ptr<AppleScriptsManager2Delegate> delegate;
    BashTaskCompletion resultHandler;
    std::function<void()> executionCompletion;
    // The text that was written to the script file, for a runner that must not read the file
    // back (the root helper takes the text, never the path).
    std::string scriptText;
};

class BashTask;

class BashTaskListener {
public:
    virtual ~BashTaskListener() = default;
    virtual void bashTaskDidStart(const std::shared_ptr<BashTask>& task) = 0;
    virtual void bashTaskDidFinish(const std::shared_ptr<BashTask>& task) = 0;
};

class BashTaskStartBehaviour {
public:
    virtual ~BashTaskStartBehaviour() = default;
    // Runs the script and calls, on any thread, resultHandler and then executionCompletion once.
    virtual void start(BashTaskStartInvocation invocation) = 0;
};

class BashTask : public std::enable_shared_from_this<BashTask> {
public:
    static constexpr const char* kScriptFileName = "script.sh";
    static constexpr const char* kOutputFileName = "output.txt";

    BashTask(std::shared_ptr<BashScript> script, std::shared_ptr<BashTaskStartBehaviour> behaviour,
             BashTaskCompletion completion, std::optional<double> timeout,
             std::weak_ptr<AppleScriptsManager2Delegate> appleScriptDelegate);
    virtual ~BashTask() = default;
    BashTask(const BashTask&) = delete;
    BashTask& operator=(const BashTask&) = delete;

    const std::shared_ptr<BashScript>& script() const { return script_; }
    const std::shared_ptr<BashTaskStartBehaviour>& behaviour() const { return behaviour_; }
    std::optional<double> timeout() const { return timeout_; }
    bool isStarted() const { return isStarted_.load(); }
    std::string scriptFileName() const { return kScriptFileName; }
    std::string outputFileName() const { return kOutputFileName; }

    // Once; a second call does nothing. The listener must outlive the task (the manager does).
    virtual void start(BashTaskListener* listener);
    // Writes the built text into a new private folder and launches it from the main queue.
    void writeAndLaunchScript(std::string text);
    virtual void launchScript(const std::string& path);
    virtual void reportResult(const BashTaskExecutionResult& result);
    virtual void finish();

private:
    BashTaskListener* listener_ = nullptr;
    std::weak_ptr<AppleScriptsManager2Delegate> appleScriptDelegate_;
    std::atomic<bool> isStarted_{false};
    const std::shared_ptr<BashScript> script_;
    BashTaskCompletion completion_;  // main queue only
    std::optional<std::string> shellScriptFolderURL_;
    std::string scriptText_;
    const std::optional<double> timeout_;
    const std::shared_ptr<BashTaskStartBehaviour> behaviour_;
};

// What a caller fills in to run a script; a plain value that may make several tasks.
struct BashTaskFactory {
    explicit BashTaskFactory(std::shared_ptr<BashScript> bashScript) : bashScript(std::move(bashScript)) {}

    // Makes the task and starts it through BashTasksManager::shared(). The caller learns the
    // outcome only through `completion`.
    void buildBashTask() const;
    // The user's own road unless the script needs rights and no user road is forced.
    static std::shared_ptr<BashTaskStartBehaviour> startBehaviourFor(const BashScript& script,
                                                                     bool forceAppleScriptStart);

    std::shared_ptr<BashScript> bashScript;
    std::weak_ptr<AppleScriptsManager2Delegate> delegate;
    BashTaskCompletion completion;
    std::optional<double> timeout;
    bool forceAppleScriptStart = false;
};
