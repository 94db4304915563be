#pragma once

// The session values that every payload carries. The sessions manager, which records the
// launches, implements this; the sender only reads it. engagementTimeMsec() may be called from
// any thread.

#include <cstdint>
#include <string>

class AnalyticsSessionValues {
public:
    virtual ~AnalyticsSessionValues() = default;

    // The current launch time in whole seconds since 1970 (the current time when none is stored).
    virtual std::int64_t sessionID() const = 0;
    // Milliseconds since the previous reading (the first: since the launch), at least 1.
    virtual std::int64_t engagementTimeMsec() = 0;
    // Whole days since the first launch, plus one.
    virtual std::int64_t daysSinceFirstLaunch() const = 0;
    // Whole days since the previous launch; 0 when there is none.
    virtual std::int64_t daysSincePreviousLaunch() const = 0;
    // "yyyy-MM-dd" in the system's time zone.
    virtual std::string firstLaunchDateText() const = 0;
    // Of the current launch, or of today when none is stored.
    virtual std::string currentLaunchDateText() const = 0;
};
