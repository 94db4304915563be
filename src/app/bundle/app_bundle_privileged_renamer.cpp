/*
 * Turns a rename request into one shell command run with administrator rights, or refuses it. The
 * request is checked by isSafeTarget(), the text comes from command(), and the runner executes it.
 * Refusal and result leave through the same callback, which posts the answer to the main run loop.
 */
#include "app/bundle/app_bundle_privileged_renamer.h"

#include <sys/stat.h>

#include "foundation/string_helpers.h"
#include "platform/run_loop.h"
#include "removal/script_tasks/bash_task.h"
#include "removal/script_tasks/shell_path.h"
#include "removal/system_scripts/process_scripts.h"

AppBundlePrivilegedRenamer::Runner AppBundlePrivilegedRenamer::standardRunner() {
    return [](std::shared_ptr<BashScript> script, std::function<void(bool)> done) {
        BashTaskFactory factory(std::move(script));
        factory.completion = [done = std::move(done)](const BashTaskExecutionResult& result) { done(result.taskPerformed); };
        factory.buildBashTask();
    };
}

std::string AppBundlePrivilegedRenamer::command(const std::string& from, const std::string& to) {
    return "mv -n -T -- " + singleQuoteForShell(from) + " " + singleQuoteForShell(to);
}

bool AppBundlePrivilegedRenamer::isSafeTarget(const std::string& from, const std::string& to) {
    if (from.empty() || from.front() != '/') return false;
    const std::string fromName = StringExtension::lastPathComponent(from);
    const std::string toName = StringExtension::lastPathComponent(to);
    // Compares the parent folders as text. For "/Apps/S 5.app" the target "/Apps/S 6.app/x" has
    // the parent "/Apps/S 6.app", not "/Apps", and is refused.
    const bool beside = !to.empty() && to.back() != '/' &&
                        StringExtension::deletingLastPathComponent(to) == StringExtension::deletingLastPathComponent(from);
    if (!beside || toName.empty() || toName == "." || toName == "..") return false;
    if (AppBundleNameNormalizer::preferredFileNameFor(from, true) != toName || toName == fromName) return false;
    struct stat st {};
    // lstat does not follow links, so a link whose destination is gone still counts as something
    // in the way.
    return ::lstat(to.c_str(), &st) != 0;
}

void AppBundlePrivilegedRenamer::renameAppBundleWithPrivileges(const std::string& from, const std::string& to,
                                                               std::function<void(bool success)> completion) {
    // The runner may answer on any thread, so the completion is posted and not called directly.
    auto report = [completion = std::move(completion)](bool success) {
        platform::RunLoop::main().post([completion, success] { completion(success); });
    };
    if (!isSafeTarget(from, to)) {
        report(false);
        return;
    }
    runner_(std::make_shared<CustomBashScript>(command(from, to), true), std::move(report));
}
