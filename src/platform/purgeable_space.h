#pragma once

// The system's estimate of a volume's purgeable space: bytes it could free on its own (local
// snapshots, caches it manages) when space runs short.
//
// Linux keeps no such space, so the estimate is 0 ("none"), honestly; tests set what the
// estimate answers instead.

#include <cstdint>
#include <functional>
#include <string>

namespace platform {

// The recovery estimate for the volume that holds `path`. Any thread; never fails.
std::uint64_t purgeableSpaceRecoveryEstimate(const std::string& path);

// Tests: answers `estimate` for every path from now on; none goes back to the system's 0.
void setPurgeableSpaceEstimateForTesting(std::function<std::uint64_t(const std::string& path)> estimate);

}  // namespace platform
