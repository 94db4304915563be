#pragma once

// The user's improvement-programme choice and whether usage data may be sent at all.
// Participation is the send flag of the analytics defaults; "improvementEnabledAt" keeps when the
// current participation began. Data may be sent only with participation and consent.

#include <memory>
#include <optional>

#include "platform/plist_value.h"
#include "platform/user_defaults.h"

// What the preferences hold of the settings.
class ImprovementProgramParticipation {
public:
    virtual ~ImprovementProgramParticipation() = default;
    virtual bool isParticipating() const = 0;
    virtual bool isDataSendingAllowed() const = 0;
    virtual std::optional<platform::PlistDate> participationStartDate() const = 0;
    virtual void setParticipating(bool participating) = 0;
};

class ImprovementProgramSettings final : public ImprovementProgramParticipation {
public:
    static constexpr const char* kParticipationStartDateKey = "improvementEnabledAt";
    // The earliest date a property-list date holds here (whole seconds are kept in 32 bits):
    // 1932-12-13 20:45:52 UTC. Marks participants from before start dates were kept.
    static constexpr platform::PlistDate kDistantPast {-2147483648.0};

    // Over the standard user defaults; made again once those were reset (tests).
    static std::shared_ptr<ImprovementProgramSettings> shared();
    static const char* didChangeNotificationName() { return "sendAnonymousDataDidChange"; }

    explicit ImprovementProgramSettings(std::shared_ptr<platform::UserDefaults> userDefaults);

    bool isParticipating() const override;
    // Participation and the consent flag.
    bool isDataSendingAllowed() const override;
    // None while absent or not a date.
    std::optional<platform::PlistDate> participationStartDate() const override;
    // Stores the choice (the send flag, with its notification), keeps an existing start date or
    // stores now on joining, drops it on leaving, synchronizes, then posts
    // didChangeNotificationName(); also when nothing changed.
    void setParticipating(bool participating) override;
    // For users who had consented and were taking part before start dates were kept: stores
    // kDistantPast as their start. Does nothing without consent, participation, or when a start
    // date is stored. Posts nothing.
    void migrateIfNeeded();

    const std::shared_ptr<platform::UserDefaults>& userDefaults() const { return userDefaults_; }

private:
    const std::shared_ptr<platform::UserDefaults> userDefaults_;
};
