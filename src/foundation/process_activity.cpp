/*
 * Keeps a process-wide, mutex-guarded list of running activities: constructing one appends its
 * reason under a new token, and destroying it removes that entry.
 */
#include "foundation/process_activity.h"

#include <algorithm>
#include <mutex>
#include <utility>

namespace {

struct Registry {
    std::mutex mutex;
    std::size_t nextToken = 1;
    std::vector<std::pair<std::size_t, std::string>> active;
};

Registry& registry() {
    static Registry* all = new Registry();  // activities may end during static destruction
    return *all;
}

}  // namespace

VXProcessActivity::VXProcessActivity(std::string reason) : reason_(std::move(reason)) {
    Registry& all = registry();
    std::lock_guard guard(all.mutex);
    // Entries are found again by token, not by reason, so two activities with the same reason end
    // independently.
    token_ = all.nextToken++;
    all.active.emplace_back(token_, reason_);
}

VXProcessActivity::~VXProcessActivity() {
    Registry& all = registry();
    std::lock_guard guard(all.mutex);
    auto it = std::find_if(all.active.begin(), all.active.end(),
                           [&](const auto& entry) { return entry.first == token_; });
    // Erasing from the vector keeps the remaining entries in starting order, which activeReasons()
    // relies on.
    if (it != all.active.end()) all.active.erase(it);
}

std::vector<std::string> VXProcessActivity::activeReasons() {
    Registry& all = registry();
    std::lock_guard guard(all.mutex);
    std::vector<std::string> reasons;
    for (const auto& entry : all.active) reasons.push_back(entry.second);
    return reasons;
}
