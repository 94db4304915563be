#pragma once

// Running work under the program's effective appearance (light or dark), so that colours with a
// dark variant resolve as the program looks, outside a view's own paint. The thread's previous
// current appearance (also "none") is back when the work returns, whatever it returns.

#include <functional>
#include <utility>

#include "foundation/appearance.h"

// Runs `block` once, now; an empty block runs nothing.
void objcWithAppAppearance(const std::function<void()>& block);

// Runs `work` and passes on what it answers (a value, a TaskResult with its failure, nothing).
template <class Work>
decltype(auto) withAppAppearance(Work&& work) {
    ScopedAppAppearance appearance;
    return std::forward<Work>(work)();
}
