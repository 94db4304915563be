#pragma once

// How many events with the action "shown" were sent, per event category, across runs
// ("a:shown_counts" in the standard user defaults). Safe from any thread.

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "platform/user_defaults.h"

class VXAnalyticsShownCounter {
public:
    // Over the standard user defaults; made again once those were reset (tests).
    static std::shared_ptr<VXAnalyticsShownCounter> shared();

    explicit VXAnalyticsShownCounter(std::shared_ptr<platform::UserDefaults> defaults);

    // Counts one more showing of the category and answers the new count. Stored counts that are
    // not all integers are dropped: counting starts again from empty.
    std::int64_t increment(const std::string& category);

private:
    const std::string storageKey_ = "a:shown_counts";
    const std::shared_ptr<platform::UserDefaults> defaults_;
    std::mutex lock_;
};
