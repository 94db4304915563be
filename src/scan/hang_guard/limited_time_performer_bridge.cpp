/*
 * Forwards guarded calls to the shared controller and turns its optional answer into a plain
 * integer or a success flag.
 */
#include "scan/hang_guard/limited_time_performer_bridge.h"

std::int32_t LimitedTimePerformerBridge::calculateIntWithMaxTime(double maxTime, std::int32_t defaultValue,
                                                                 const std::string& logMessage,
                                                                 const std::string& scanItemId,
                                                                 const std::function<std::int32_t()>& block,
                                                                 const std::function<void(std::int32_t)>& onLateResult) {
    // An empty onLateResult is passed on as an empty function. Wrapped in the lambda it would look
    // set, and a late value would then throw std::bad_function_call.
    auto result = LimitedTimePerformerController::shared().perform<std::int32_t>(
        maxTime, logMessage, scanItemId, block,
        onLateResult ? std::function<void(std::int32_t&&)>([onLateResult](std::int32_t&& v) { onLateResult(v); })
                     : std::function<void(std::int32_t&&)>());
    // Tests presence, not the value: with a default of -1, a block that returns 0 yields 0.
    return result ? *result : defaultValue;
}

bool LimitedTimePerformerBridge::performWithMaxTime(double maxTime, const std::string& logMessage,
                                                    const std::string& scanItemId,
                                                    const std::function<void()>& block) {
    return LimitedTimePerformerController::shared().performWithMaxTime(maxTime, logMessage, scanItemId, block);
}
