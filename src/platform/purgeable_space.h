#pragma once

// The system's purgeable space: bytes a volume could free on its own (local snapshots, caches it
// manages) when space runs short, its estimate and the recovery that frees it.
//
// - On Linux: no such space is kept; the system's service says it is unsupported, estimates 0
//   ("none") honestly and fails every recovery. Tests install a scripted service instead.
// - Every operation may be called from any thread; a service must be safe for that.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/dispatch.h"

namespace platform {

class PurgeableSpaceService {
public:
    // Called once, on the queue given to startRecovery; an error's localized description, or
    // none on success.
    using RecoveryHandler = std::function<void(std::optional<std::string> error)>;

    virtual ~PurgeableSpaceService() = default;

    // Whether the system keeps purgeable space at all.
    virtual bool isSupported() const = 0;
    // The recovery estimate for the volume that holds `path`; never fails.
    virtual std::uint64_t recoveryEstimate(const std::string& path) = 0;
    // Asks the system to free up to `amount` bytes on the volume that holds `path`.
    virtual void startRecovery(const std::string& path, std::uint64_t amount, DispatchQueue queue,
                               RecoveryHandler handler) = 0;
    // The bytes the user may still write on the volume that holds `path` (statvfs: f_bavail x
    // f_frsize); none when it cannot be read.
    virtual std::optional<std::int64_t> availableCapacity(const std::string& path);

    // The service in use: the system's unless a test installed its own.
    static std::shared_ptr<PurgeableSpaceService> shared();
    // Tests: installs `service`; none goes back to the system's.
    static void setSharedForTesting(std::shared_ptr<PurgeableSpaceService> service);
};

// shared()->recoveryEstimate(path).
std::uint64_t purgeableSpaceRecoveryEstimate(const std::string& path);

// Tests: the system's service answers `estimate` for every path from now on; none goes back to 0.
void setPurgeableSpaceEstimateForTesting(std::function<std::uint64_t(const std::string& path)> estimate);

}  // namespace platform
