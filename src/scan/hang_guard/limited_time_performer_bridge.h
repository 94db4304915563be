#pragma once

// The one entry through which the walker threads make their file-system calls (open, bulk read,
// close), so that a call that hangs is timed out or watched, remembered in the skip list and
// refused in later scans. Every call goes to LimitedTimePerformerController::shared(), which
// decides per call:
//   - identifier on the skip list: refused at once, the block never runs (answer: the default);
//   - safe scan, or scanItemId inside the user's Library: guarded by the hang watchdog (cloud
//     folders Library/Mobile Documents and Library/CloudStorage by a time limit of their own);
//   - anything else: run at once on the calling thread, without a limit.
// Callable from any thread.
//
// A guarded call may time out while its block still runs on a worker thread. The block must then
// not write into anything the caller reuses: capture by value (or by shared_ptr) only, and read
// into a buffer the block owns rather than the walker's reused one; the typed perform() can hand
// such a buffer back with the count. A late value is given to onLateResult (on the worker thread)
// when one is passed; a late open() should close its descriptor there.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "scan/hang_guard/limited_time_performer_controller.h"

class LimitedTimePerformerBridge {
public:
    // The block's value, or defaultValue when the call was refused or timed out. logMessage is the
    // call's identifier (operation, kind of call and path); scanItemId the path the call works on.
    static std::int32_t calculateIntWithMaxTime(double maxTime, std::int32_t defaultValue,
                                                const std::string& logMessage, const std::string& scanItemId,
                                                const std::function<std::int32_t()>& block,
                                                const std::function<void(std::int32_t)>& onLateResult = {});

    // Whether the block ran to its end (false: refused or timed out).
    static bool performWithMaxTime(double maxTime, const std::string& logMessage, const std::string& scanItemId,
                                   const std::function<void()>& block);

    // Whether a call on scanItemId would run at once on the calling thread, unguarded: the
    // caller may then make it itself, without building its identifier.
    static bool runsUnguarded(const std::string& scanItemId) {
        return LimitedTimePerformerController::shared().runsUnguarded(scanItemId);
    }

    // Any value type: nullopt when refused or timed out.
    template <class T>
    static std::optional<T> perform(double maxTime, const std::string& logMessage, const std::string& scanItemId,
                                    std::function<T()> block, std::function<void(T&&)> onLateResult = {}) {
        return LimitedTimePerformerController::shared().perform<T>(maxTime, logMessage, scanItemId,
                                                                   std::move(block), std::move(onLateResult));
    }
};
