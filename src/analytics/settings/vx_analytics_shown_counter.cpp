/*
 * Keeps the tally as one dictionary in the user defaults: an increment reads all of it, raises one
 * entry and writes all of it back.
 */
#include "analytics/settings/vx_analytics_shown_counter.h"

#include <algorithm>
#include <limits>

#include "analytics/settings/shared_over_standard_defaults.h"

std::shared_ptr<VXAnalyticsShownCounter> VXAnalyticsShownCounter::shared() {
    return sharedOverStandardDefaults<VXAnalyticsShownCounter>(
        [](std::shared_ptr<platform::UserDefaults> d) { return std::make_shared<VXAnalyticsShownCounter>(std::move(d)); });
}

VXAnalyticsShownCounter::VXAnalyticsShownCounter(std::shared_ptr<platform::UserDefaults> defaults)
    : defaults_(std::move(defaults)) {}

std::int64_t VXAnalyticsShownCounter::increment(const std::string& category) {
    // Held from the read to the write: two threads that both read 4 would otherwise both store 5.
    // The mutex belongs to the instance, so callers have to share one.
    std::lock_guard lock(lock_);
    auto counts = defaults_->dictionaryForKey(storageKey_).value_or(platform::PlistValue::Dictionary {});
    if (!std::all_of(counts.begin(), counts.end(), [](const auto& entry) { return entry.second.isInteger(); }))
        counts.clear();
    std::int64_t count = 1;
    if (auto it = counts.find(category); it != counts.end()) {
        const std::int64_t stored = *it->second.getIf<std::int64_t>();
        // The largest value stays as it is, since adding one would be signed overflow.
        count = stored == std::numeric_limits<std::int64_t>::max() ? stored : stored + 1;  // a tampered file
    }
    counts.insert_or_assign(category, count);
    defaults_->setObject(platform::PlistValue(std::move(counts)), storageKey_);
    return count;
}
