#pragma once

// Runs the decision script of a rate page: evaluates it in a fresh script engine and asks its
// global function "shouldDisplay" with the given arguments. Every failure answers false.
//
// The script is downloaded, so it gets nothing of the application: a new engine per call, no
// extensions (no console, no require), and a time limit after which the engine is interrupted
// and the answer is false. The call runs on the caller's thread; the engine lives only for it.

#include <optional>
#include <string_view>
#include <vector>

#include "web/VelmoraRate/user_actions.h"

class JSHandler {
public:
    // Real number in the standard user defaults: seconds a script may run (default 2; zero,
    // less or not a number: the default).
    static constexpr const char* kTimeLimitKey = "RateScriptTimeLimit";
    static constexpr double kDefaultTimeLimit = 2.0;

    // The time limit of every call; without one, the setting at each call.
    explicit JSHandler(std::optional<double> timeLimitSeconds = std::nullopt) : timeLimit_(timeLimitSeconds) {}

    // Bytes that are not UTF-8 are not evaluated. The arguments become script values: objects,
    // arrays, numbers, Booleans, texts, null. The answer is the script language's truth of the
    // result; a throw, a missing function or the time limit gives false.
    bool callShouldDisplay(std::string_view script, const std::vector<RateDictionary>& arguments) const;

    double timeLimit() const;

private:
    std::optional<double> timeLimit_;
};
