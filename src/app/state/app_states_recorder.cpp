/*
 * Keeps launch counters, a shown-once flag and dated start and termination records in the standard
 * user defaults. The launch sequence calls didFinishLaunching() to move the records on, and
 * onLaunchedAcceptedPP() to advance the count that shouldShowAmbryAtLaunch() relies on.
 */
#include "app/state/app_states_recorder.h"

#include <chrono>
#include <limits>

#include "foundation/app_info.h"
#include "platform/user_defaults.h"

namespace {

// The counters stop at the largest value instead of wrapping.
std::int64_t grown(std::int64_t value) {
    // Adding one to the largest signed value is undefined in C++, so the limit is tested before
    // the addition.
    return value == std::numeric_limits<std::int64_t>::max() ? value : value + 1;
}

}  // namespace

AppStatesRecorder& AppStatesRecorder::shared() {
    static AppStatesRecorder recorder;
    return recorder;
}

AppStatesRecorder::AppStatesRecorder()
    : numberOfLaunches_(PreferenceItem<std::int64_t>::create(kNumberOfLaunchesKey, 0)),
      numberOfLaunchesAcceptedPP_(PreferenceItem<std::int64_t>::create(kNumberOfLaunchesAcceptedPPKey, 0)),
      isAmbryPresentedAtLaunch_(PreferenceItem<bool>::create(kIsAmbryPresentedAtLaunchKey, false)) {}

platform::PlistValue::Dictionary AppStatesRecorder::makeStateRecord() {
    const double now =
        std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    return {
        {"timeStamp", platform::PlistValue(now)},
        {"build", platform::PlistValue(BundleExtension::appBuildVersion().value_or("unknown"))},
        {"version", platform::PlistValue(BundleExtension::appVersion().value_or("unknown"))},
    };
}

void AppStatesRecorder::storeRecord(const char* key) {
    std::shared_ptr<platform::UserDefaults> defaults = platform::UserDefaults::standard();
    defaults->setObject(platform::PlistValue(makeStateRecord()), key);
    // Synchronizes at once, which matters most for the record written just before the program
    // ends.
    defaults->synchronize();
}

void AppStatesRecorder::didFinishLaunching() {
    std::shared_ptr<platform::UserDefaults> defaults = platform::UserDefaults::standard();
    if (!defaults->dictionaryForKey(firstStartTimeStampKey)) storeRecord(firstStartTimeStampKey);
    // Must be read before the next line overwrites it with this start. On a first launch it is
    // absent, so previousStart_ stays empty although both records are then written.
    previousStart_ = defaults->dictionaryForKey(previousStartStorageKey);
    storeRecord(previousStartStorageKey);
    numberOfLaunches_->setValue(grown(numberOfLaunches_->value()));
}

void AppStatesRecorder::onLaunchedAcceptedPP() {
    numberOfLaunchesAcceptedPP_->setValue(grown(numberOfLaunchesAcceptedPP_->value()));
}

bool AppStatesRecorder::shouldShowAmbryAtLaunch() const {
    // A count of 1 gives false; from 2 on it is true until the flag is set, which then outweighs
    // any count.
    return numberOfLaunchesAcceptedPP_->value() >= 2 && !isAmbryPresentedAtLaunch_->value();
}

void AppStatesRecorder::onAmbryPresentedAtLaunch() { isAmbryPresentedAtLaunch_->setValue(true); }

void AppStatesRecorder::appWillTerminate() { storeRecord(kAppTerminateTimeStampKey); }
