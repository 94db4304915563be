/*
 * Keeps an optional light or dark choice per thread and asks the shared service when none is set.
 */
#include "foundation/appearance.h"

#include "platform/appearance_service.h"

namespace {
thread_local std::optional<Appearance> tCurrent;
}

Appearance appEffectiveAppearance() {
    return platform::AppearanceService::effectiveIsDark() ? Appearance::dark : Appearance::light;
}

std::optional<Appearance> currentAppearance() { return tCurrent; }

void setCurrentAppearance(std::optional<Appearance> appearance) { tCurrent = appearance; }

Appearance resolvingAppearance() { return tCurrent ? *tCurrent : appEffectiveAppearance(); }

// The old value is saved before the body overwrites it. Nested scopes must end in reverse order,
// on the thread that made them.
ScopedCurrentAppearance::ScopedCurrentAppearance(std::optional<Appearance> appearance) : previous_(tCurrent) {
    tCurrent = appearance;
}

ScopedCurrentAppearance::~ScopedCurrentAppearance() { tCurrent = previous_; }
