/*
 * Answers questions about purgeable space through one shared service, which a test can replace
 * whole or feed an estimate. One mutex guards both the installed service and the injected
 * estimate, and shared() falls back to the system's service when none is installed. The free
 * function for the estimate goes through shared() too, so an installed service also decides its
 * answer.
 */
#include "platform/purgeable_space.h"

#include <mutex>
#include <utility>

#include "platform/mounted_volumes.h"

namespace platform {

namespace {

// Function-local statics are built on first use, so these accessors also work during the start-up
// of other static objects.
std::mutex& serviceMutex() {
    static std::mutex mutex;
    return mutex;
}

std::function<std::uint64_t(const std::string&)>& injectedEstimate() {
    static std::function<std::uint64_t(const std::string&)> estimate;
    return estimate;
}

std::shared_ptr<PurgeableSpaceService>& installedService() {
    static std::shared_ptr<PurgeableSpaceService> service;
    return service;
}

// No file system here keeps purgeable space.
class SystemPurgeableSpaceService : public PurgeableSpaceService {
public:
    bool isSupported() const override { return false; }
    std::uint64_t recoveryEstimate(const std::string& path) override {
        std::function<std::uint64_t(const std::string&)> estimate;
        {
            std::lock_guard guard(serviceMutex());
            // Copied under the lock and called after it is released: the mutex is not recursive,
            // so an estimate that itself used shared() would otherwise deadlock.
            estimate = injectedEstimate();
        }
        return estimate ? estimate(path) : 0;
    }
    void startRecovery(const std::string&, std::uint64_t, DispatchQueue queue, RecoveryHandler handler) override {
        // The failure is known at once but still goes through the queue, where callers expect
        // their handler to run; an empty handler is skipped.
        queue.async([handler = std::move(handler)] {
            if (handler) handler(std::string("Freeing up purgeable space is not supported on this system."));
        });
    }
};

}  // namespace

std::optional<std::int64_t> PurgeableSpaceService::availableCapacity(const std::string& path) {
    const auto sizes = statFileSystemSizes(path);
    if (!sizes) return std::nullopt;
    return sizes->free;
}

std::shared_ptr<PurgeableSpaceService> PurgeableSpaceService::shared() {
    static const auto system = std::make_shared<SystemPurgeableSpaceService>();
    std::lock_guard guard(serviceMutex());
    // The caller gets its own shared_ptr, so a service replaced meanwhile lives on until that call
    // is done.
    return installedService() ? installedService() : system;
}

void PurgeableSpaceService::setSharedForTesting(std::shared_ptr<PurgeableSpaceService> service) {
    std::lock_guard guard(serviceMutex());
    installedService() = std::move(service);
}

std::uint64_t purgeableSpaceRecoveryEstimate(const std::string& path) {
    return PurgeableSpaceService::shared()->recoveryEstimate(path);
}

void setPurgeableSpaceEstimateForTesting(std::function<std::uint64_t(const std::string& path)> estimate) {
    std::lock_guard guard(serviceMutex());
    injectedEstimate() = std::move(estimate);
}

}  // namespace platform
