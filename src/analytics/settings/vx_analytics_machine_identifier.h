#pragma once

// The machine identifier that the maker's applications share through the suite
// "com.velmora.Common" ("qzr-tel": 32 lower-case hexadecimal digits). It exists only with consent
// and opt-in; once made it is answered unchanged and never removed here.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/user_defaults.h"

class VXAnalyticsMachineIdentifier {
public:
    static constexpr const char* kKey = "qzr-tel";

    VXAnalyticsMachineIdentifier(std::shared_ptr<platform::UserDefaults> sharedDefaults,
                                 std::shared_ptr<platform::UserDefaults> appDefaults,
                                 std::function<bool()> isPrivacyPolicyAccepted);

    // None without consent or while the send flag of appDefaults is off; else the stored
    // identifier, made and stored first when there is none. The read-or-create holds across
    // threads and processes, so everyone sharing the suite ends with one identifier.
    std::optional<std::string> value() const;

private:
    const std::shared_ptr<platform::UserDefaults> sharedDefaults_;
    const std::shared_ptr<platform::UserDefaults> appDefaults_;
    const std::function<bool()> isPrivacyPolicyAccepted_;
};
