/*
 * Reads the flag from the user defaults at the first question and keeps it; one mutex covers check
 * and read, so concurrent first callers read it once.
 */
#include "foundation/calculation_log.h"

#include <mutex>
#include <optional>

#include "platform/user_defaults.h"

namespace {

std::mutex& flagMutex() {
    static std::mutex mutex;
    return mutex;
}
// Empty means not read yet, which a plain false could not express.
std::optional<bool>& flag() {
    static std::optional<bool> value;
    return value;
}

}  // namespace

bool CalculationLog::IS_NEED_SHOW_CALCULATION_LOG() {
    std::lock_guard guard(flagMutex());
    if (!flag()) {
        // Numbers read as booleans; any other type as false.
        flag() = platform::UserDefaults::standard()->boolForKey(kDefaultsKey);
    }
    return *flag();
}

void CalculationLog::resetForTesting() {
    std::lock_guard guard(flagMutex());
    flag().reset();
}
