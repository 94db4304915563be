#pragma once

// A parallel loop over one flat list of tasks, spread over the shared dispatch pool.
//
// The calling thread takes tasks too, so the loop finishes even when every pool thread is
// busy elsewhere; pool threads only take what is left and never wait for one another, so a
// loop run from a pool block cannot starve the pool. The call returns once every task has
// run. Tasks must not throw.

#include <cstddef>
#include <functional>

#include "platform/dispatch.h"

namespace platform {

// Runs task(i) for every i in [0, count). `helpers` caps the pool threads asked to help
// (0: one fewer than the machine's cores).
void parallelFor(std::size_t count, const std::function<void(std::size_t)>& task,
                 unsigned helpers = 0, QualityOfService qos = QualityOfService::UserInitiated);

}  // namespace platform
