/*
 * Keeps one mutex-guarded answer for the process, filled by the first read or by an explicit set,
 * whichever comes first. decide() runs only while no answer is held and with the lock taken, so
 * threads that ask at the same time get one decision.
 */
#include "promotion/VXCocoaPromo/suite_mamanger.h"

#include <mutex>
#include <optional>

#include "platform/bundle.h"
#include "platform/user_defaults.h"

namespace {

struct State {
    std::mutex mutex;
    bool decided = false;
    bool value = false;
};

State& state() {
    static State s;
    return s;
}

// An empty result means no usable boolean, which differs from a false: a false in the bundle still
// wins over a true in the defaults.
std::optional<bool> booleanIn(const std::optional<platform::PlistValue>& value) {
    if (!value || !value->isBool()) return std::nullopt;
    return value->asBool();
}

bool decide() {
    const auto defaults = platform::UserDefaults::standard();
    if (const auto fromBundle = booleanIn(platform::Bundle::main().objectForInfoDictionaryKey(SuiteMamanger::kKey))) {
        defaults->setBool(*fromBundle, SuiteMamanger::kKey);
        return *fromBundle;
    }
    return booleanIn(defaults->objectForKey(SuiteMamanger::kKey)).value_or(false);
}

}  // namespace

bool SuiteMamanger::isCovey() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    if (!s.decided) {
        s.value = decide();
        s.decided = true;
    }
    return s.value;
}

void SuiteMamanger::setIsCovey(bool value) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.value = value;
    s.decided = true;
}

void SuiteMamanger::resetForTesting() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.decided = false;
    s.value = false;
}
