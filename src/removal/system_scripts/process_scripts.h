#pragma once

// Scripts for everything that is not removal: a caller's own command, opening and launching,
// killing the user's own processes, and the user's login items.
//
// - Every path and name goes into a command single-quoted (singleQuoteForShell); a relative path
//   is made absolute first, so that no argument can begin with "-" and be read as an option.
// - Launching and killing run with the user's rights: an application started as root, or a
//   kill of every process of a name as root, is never what the user asked for.
// - Class operations that run a script return at once; their completion comes once, on the main
//   queue (the two that say "at once" call it on the caller's thread).
// - Operations that have no counterpart on Linux (the Dock's settings, the preferences daemon,
//   the system settings' login-items pane) run no task.

#include "foundation/vx_error.h"
#include "removal/script_tasks/bash_script.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CustomBashScript : public BashScript {
public:
    using PerformedCompletion = std::function<void(bool taskPerformed)>;
    using LoginItemCompletion = std::function<void(bool success, const std::optional<VXError>& error)>;

    CustomBashScript(std::string script, bool requireAdminPrivileges)
        : script_(std::move(script)), requireAdminPrivileges_(requireAdminPrivileges) {}

    const std::string& script() const { return script_; }
    bool requireAdminPrivileges() const override { return requireAdminPrivileges_; }
    void setRequireAdminPrivileges(bool value) { requireAdminPrivileges_ = value; }
    bool allowBackgroundBuild() const override { return true; }
    std::string buildScript() override { return script_; }

    // "sleep N"; none unless the text is a decimal number (digits and at most one point).
    static std::shared_ptr<CustomBashScript> waitSeconds(std::string_view seconds);
    // "xdg-open '/absolute/path'"; none for an empty path.
    static std::shared_ptr<CustomBashScript> open(std::string_view path);
    // No Dock on Linux: no task runs and the completion gets false.
    static void runBashTaskToSynchronizeDockDefaultsUsingPlistAtPath(std::string_view plistPath,
                                                                     PerformedCompletion completion);
    // No preferences daemon on Linux: nothing runs.
    static void runKillAllPreferences() {}
    // Run the caller's own command text unchanged; only text the application built belongs here.
    static void changeLoginItemsByCode(std::string code, PerformedCompletion completion);
    static void changeLaunchAgentByCode(std::string code, bool usingPrivileges, PerformedCompletion completion);
    // Removes the first autostart entry whose "Name=" is exactly `name` (bytes): (true, none),
    // or (false, error) when none has that name or it cannot be removed.
    static void removeUserLoginItemWithName(std::string name, LoginItemCompletion completion);
    // Linux has no login-items pane to show: the completion runs at once.
    static void openLoginItemsInSystemPreferencesWithCompletion(const std::function<void()>& completion);
    static void preloadPreferencesLoginItemsWithCompletion(const std::function<void()>& completion);

private:
    std::string script_;
    bool requireAdminPrivileges_;
};

// Launches applications by their desktop entries with "gio launch", one line each. A path
// names the entry file; a name is a desktop-file id ("org.example.App"), looked up as
// "<id>.desktop" in the XDG application folders at build time; a name found nowhere, an empty
// argument or an id holding "/" gives no line.
class LaunchAppBashScript : public BashScript {
public:
    enum class ArgumentsType { Paths = 0, Names = 1 };

    static std::shared_ptr<LaunchAppBashScript> initWithPaths(std::vector<std::string> paths);
    static std::shared_ptr<LaunchAppBashScript> initWithNames(std::vector<std::string> names);

    const std::vector<std::string>& arguments() const { return arguments_; }
    ArgumentsType argumentTypes() const { return argumentTypes_; }
    bool requireAdminPrivileges() const override { return false; }
    bool allowBackgroundBuild() const override { return true; }
    std::string buildScript() override;

private:
    LaunchAppBashScript(std::vector<std::string> arguments, ArgumentsType type)
        : arguments_(std::move(arguments)), argumentTypes_(type) {}

    std::vector<std::string> arguments_;
    ArgumentsType argumentTypes_;
};

// "kill -9 " and each pid with one blank after it. Pids are written only as decimal numbers.
class PkillBashScript : public BashScript {
public:
    // Texts that are not a positive decimal number are left out.
    static std::shared_ptr<PkillBashScript> initWithPIDs(const std::vector<std::string>& pids);
    // The processes of our own real uid whose name is exactly one of `names`, in the order of
    // the process list; nothing when the list cannot be read.
    static std::shared_ptr<PkillBashScript> initWithProcesses(const std::vector<std::string>& names,
                                                              const std::string& procRoot = "/proc");

    const std::vector<std::string>& processPIDs() const { return processPIDs_; }
    bool requireAdminPrivileges() const override { return false; }
    bool allowBackgroundBuild() const override { return true; }
    std::string buildScript() override;

private:
    explicit PkillBashScript(std::vector<std::string> pids) : processPIDs_(std::move(pids)) {}

    std::vector<std::string> processPIDs_;
};

// The path made absolute against the working folder, byte for byte (not normalised); none for
// an empty path or when the working folder is unknown.
std::optional<std::string> absoluteShellPath(std::string_view path);
