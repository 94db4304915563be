/*
 * Moves the building of a script's text to the queue the script asks for, and joins several texts
 * into one. A compound goes through buildScriptOnQueue for each part and blocks until that text is
 * back, except for a main-queue part met on the main thread, so the parts never build side by
 * side.
 */
#include "removal/script_tasks/bash_script.h"

#include "platform/dispatch.h"
#include "platform/run_loop.h"

#include <utility>

void buildScriptOnQueue(std::shared_ptr<BashScript> script, std::function<void(std::string text)> completion) {
    const platform::DispatchQueue queue = script->allowBackgroundBuild()
                                              ? platform::DispatchQueue::global(platform::QualityOfService::Background)
                                              : platform::DispatchQueue::main();
    queue.async([script = std::move(script), completion = std::move(completion)] {
        std::string text = script->buildScript();
        if (completion) completion(std::move(text));
    });
}

void CompoundBashScript::append(std::shared_ptr<BashScript> script) {
    if (!script) return;
    requireAdminPrivileges_ = requireAdminPrivileges_ || script->requireAdminPrivileges();
    scripts_.push_back(std::move(script));
}

void CompoundBashScript::removeAll() {
    scripts_.clear();
    requireAdminPrivileges_ = false;
}

std::string CompoundBashScript::buildScript() {
    std::string result;
    long long counter = 1;
    for (const std::shared_ptr<BashScript>& part : scripts_) {
        std::string text;
        if (!part->allowBackgroundBuild() && platform::RunLoop::isMainThread()) {
            text = part->buildScript();
        } else {
            // The group's wait orders the completion's write before the read below.
            platform::DispatchGroup group;
            group.enter();
            // `text` can be captured by reference because the wait below keeps this stack frame
            // alive until the completion has left the group.
            buildScriptOnQueue(part, [&text, group](std::string built) {
                text = std::move(built);
                group.leave();
            });
            group.wait();
        }
        // A part that ends in its own line break leaves a blank line: "A\n" becomes "# script 1
        // \nA\n\n".
        result += "# script " + std::to_string(counter) + " \n";
        result += text;
        result += '\n';
        ++counter;
    }
    return result;
}
