#pragma once

// Long work done on the user's behalf (a scan, a removal) is marked as an activity while it
// runs, so that a system that suspends or throttles idle-looking programs leaves this one
// alone, while the machine may still sleep when idle.
//
// On Linux: there is no such throttling of desktop programs and nothing to tell (an idle inhibitor
// would keep the machine awake, the opposite of what is wanted), so an activity only records
// itself; the objects keep their lifetimes so the callers stay as they are.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

class VXProcessActivity {
public:
    // Begins the activity ("user-initiated, idle system sleep allowed").
    explicit VXProcessActivity(std::string reason);
    // Ends it.
    ~VXProcessActivity();
    VXProcessActivity(const VXProcessActivity&) = delete;
    VXProcessActivity& operator=(const VXProcessActivity&) = delete;

    const std::string& reason() const { return reason_; }

    // The reasons of the activities in force now, oldest first (diagnostics and tests).
    static std::vector<std::string> activeReasons();

private:
    std::string reason_;
    std::size_t token_;
};

// The older core's handle: holds an activity from construction to the first of end() and
// destruction.
class VXProcessActivityObjC {
public:
    // `initWithReason:`.
    explicit VXProcessActivityObjC(std::string reason) { activity_.emplace(std::move(reason)); }
    // Ends the activity; a second call does nothing.
    void end() { activity_.reset(); }
    bool isActive() const { return activity_.has_value(); }

private:
    std::optional<VXProcessActivity> activity_;
};
