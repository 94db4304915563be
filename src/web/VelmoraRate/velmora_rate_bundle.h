#pragma once

// The rate package's own resource bundle, where its windows find their resources.

#include <optional>

#include "platform/bundle.h"

class VelmoraRateBundle {
public:
    static constexpr const char* kName = "VelmoraRate_VelmoraRate.bundle";

    // The first of <main resources>/<kName> and <main bundle>/<kName> that opens (the package's
    // code lives in the main program, so its own bundle is the main one).
    static std::optional<platform::Bundle> lookUp(const platform::Bundle& main);
    // lookUp() of the main bundle, done once per run. A missing bundle is a broken installation:
    // one line on stderr, and the rate windows stay off (rateWindowsAvailable() is false).
    static const std::optional<platform::Bundle>& module();
    static bool rateWindowsAvailable() { return module().has_value(); }
};
