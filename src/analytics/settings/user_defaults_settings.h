#pragma once

// Analytics and consent keep their state in the user defaults.
// - The standard defaults hold the launch count and times, the send flag ("a_sendAnonymousData",
//   true while absent), the client id, the shown counts, the consent flag and the start of the
//   improvement-programme participation; the shared suite "com.velmora.Common" holds the machine id.
// - Nothing here reports an error or throws: a value of the wrong type reads as absent (or as
//   the defaults' own conversions for numbers) and is replaced on the next write.
// - Writes stay in memory until a synchronize, except where the user's choice must survive a
//   crash: the consent flag, setParticipating() and the migration synchronize at once.
// - Both notifications ("vxAnalyticsSendAnonymousDataChanged", "sendAnonymousDataDidChange")
//   go to the default notification centre without object, on the thread that made the change.
// - Every operation may be called from any thread.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/user_defaults.h"

// The Settings operations on a user-defaults object (the standard one unless given).
class UserDefaultsSettings {
public:
    static constexpr const char* kSendAnonymousDataChangedNotification = "vxAnalyticsSendAnonymousDataChanged";

    explicit UserDefaultsSettings(std::shared_ptr<platform::UserDefaults> defaults = platform::UserDefaults::standard());

    // 0 while absent.
    std::int64_t numberOfLaunches() const;
    bool hasNumberOfLaunches() const;
    void setNumberOfLaunches(std::int64_t value);

    // True while absent.
    bool sendAnonymousData() const;
    // Stores the flag; turning it from on to off removes the client id, so that a later opt-in
    // gets a new one. Every call posts kSendAnonymousDataChangedNotification.
    void setSendAnonymousData(bool value);
    static std::string sendAnonymousDataKey() { return "a_sendAnonymousData"; }

    // Seconds since 1970; none while absent.
    std::optional<double> currentLaunchTime() const;
    std::optional<double> previousLaunchTime() const;
    void setCurrentLaunchTime(double value);
    void setPreviousLaunchTime(double value);
    // Stores the current time when absent, so the first read fixes it.
    double firstLaunchTime() const;
    // The measurement client id: an upper-case UUID text, made and stored when absent or not text.
    std::string analyticsUserID() const;

    // Moves the keys of the older analytics package to the new ones (an old key overwrites the
    // new one) and drops the old client id, on the standard defaults; synchronizes at its end.
    // Run at every launch: once the old keys are gone it only drops "ga:user_id" again.
    static void migrateToNewAnalyticsUD();

    const std::shared_ptr<platform::UserDefaults>& defaults() const { return defaults_; }

private:
    std::optional<double> numberIfStored(const std::string& key) const;

    std::shared_ptr<platform::UserDefaults> defaults_;
};
