#pragma once

// Launch statistics in the user defaults: how often the application started, how often after
// the privacy policy was accepted, whether the tools window was shown at a launch, and records
// (time, build, version) of the first start, the previous start and the last termination.
// The counters only grow; a record of another type than a dictionary reads as absent.
// Main thread (the launch sequence's handlers).

#include <cstdint>
#include <memory>
#include <optional>

#include "foundation/preference_item.h"
#include "platform/plist_value.h"

class AppStatesRecorder {
public:
    static constexpr const char* kNumberOfLaunchesKey = "AppStatesRecorder.numberOfLaunches";
    static constexpr const char* kNumberOfLaunchesAcceptedPPKey = "AppStatesRecorder.numberOfLaunchesAcceptedPP";
    static constexpr const char* kIsAmbryPresentedAtLaunchKey = "AppStatesRecorder.isAmbryPresentedAtLaunch";
    static constexpr const char* firstStartTimeStampKey = "firstStartTimeStamp";
    static constexpr const char* previousStartStorageKey = "previousStartTimeStamp";
    static constexpr const char* kAppTerminateTimeStampKey = "appTerminateTimeStamp";

    static AppStatesRecorder& shared();
    // Over the standard user defaults.
    AppStatesRecorder();

    // Records the first start (once ever) and this start, keeps the previous start's record and
    // counts the launch.
    void didFinishLaunching();
    // Once per launch, as soon as the privacy policy is known to be accepted.
    void onLaunchedAcceptedPP();
    // From the second launch after consent on, until the window was shown once.
    bool shouldShowAmbryAtLaunch() const;
    void onAmbryPresentedAtLaunch();
    void appWillTerminate();

    const std::optional<platform::PlistValue::Dictionary>& previousStart() const { return previousStart_; }
    void setPreviousStart(std::optional<platform::PlistValue::Dictionary> record) { previousStart_ = std::move(record); }

    std::int64_t numberOfLaunches() const { return numberOfLaunches_->value(); }
    std::int64_t numberOfLaunchesAcceptedPP() const { return numberOfLaunchesAcceptedPP_->value(); }
    bool isAmbryPresentedAtLaunch() const { return isAmbryPresentedAtLaunch_->value(); }

    // "timeStamp" (seconds since 1970), "build" and "version" of the main bundle ("unknown"
    // when it has none).
    static platform::PlistValue::Dictionary makeStateRecord();

private:
    static void storeRecord(const char* key);

    std::shared_ptr<PreferenceItem<std::int64_t>> numberOfLaunches_;
    std::shared_ptr<PreferenceItem<std::int64_t>> numberOfLaunchesAcceptedPP_;
    std::shared_ptr<PreferenceItem<bool>> isAmbryPresentedAtLaunch_;
    std::optional<platform::PlistValue::Dictionary> previousStart_;
};
