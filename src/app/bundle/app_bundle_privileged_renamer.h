#pragma once

// Renames the application bundle with administrator rights, through the one root road of the
// script tasks (one password prompt per run).
//
// - The command is "mv -n -T -- 'OLD' 'NEW'", each path single-quoted as every generated script
//   quotes paths, so a quote or a leading "-" in a name stays one argument; -T, so that a NEW
//   that became a link to a folder during the prompt is not moved into.
// - Just before it runs, the target is checked again: beside the bundle, the bundle's preferred
//   name (one component), nothing there yet. A target that fails reports false and runs nothing.
// - The completion comes on the main queue, after this call has returned.

#include <functional>
#include <memory>
#include <string>

#include "VXCommonCocoaControls/bundle_rename/app_bundle_name_normalizer.h"

class BashScript;

class AppBundlePrivilegedRenamer : public AppBundlePrivilegedRenaming {
public:
    // Runs a script and reports whether the task succeeded (on any thread).
    using Runner = std::function<void(std::shared_ptr<BashScript> script, std::function<void(bool success)> done)>;

    // Through BashTasksManager: no delegate, no timeout, no forced AppleScript start.
    static Runner standardRunner();

    explicit AppBundlePrivilegedRenamer(Runner runner = standardRunner()) : runner_(std::move(runner)) {}

    // The command text for two paths.
    static std::string command(const std::string& from, const std::string& to);
    // Whether `to` is still the rename `from` asks for.
    static bool isSafeTarget(const std::string& from, const std::string& to);

    void renameAppBundleWithPrivileges(const std::string& from, const std::string& to,
                                       std::function<void(bool success)> completion) override;

private:
    Runner runner_;
};
