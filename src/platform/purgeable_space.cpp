#include "platform/purgeable_space.h"

#include <mutex>
#include <utility>

namespace platform {

namespace {

std::mutex& estimateMutex() {
    static std::mutex mutex;
    return mutex;
}

std::function<std::uint64_t(const std::string&)>& injectedEstimate() {
    static std::function<std::uint64_t(const std::string&)> estimate;
    return estimate;
}

}  // namespace

std::uint64_t purgeableSpaceRecoveryEstimate(const std::string& path) {
    std::function<std::uint64_t(const std::string&)> estimate;
    {
        std::lock_guard guard(estimateMutex());
        estimate = injectedEstimate();
    }
    if (estimate) return estimate(path);
    return 0;  // no file system here keeps purgeable space
}

void setPurgeableSpaceEstimateForTesting(std::function<std::uint64_t(const std::string& path)> estimate) {
    std::lock_guard guard(estimateMutex());
    injectedEstimate() = std::move(estimate);
}

}  // namespace platform
