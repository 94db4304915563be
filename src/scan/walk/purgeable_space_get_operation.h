#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/dispatch.h"
#include "platform/purgeable_space.h"

// The purgeable-space estimate of one volume, made on a serial queue of its own.
// On Linux: the system keeps no purgeable space, so every estimate is 0.
class PurgeableSpaceGetOperation {
public:
    static constexpr const char* kQueueLabel = "com.velmora.get.pergeable.space";

    // `initWithUrl:`: a path on the volume (its root). No estimate yet. No service: the shared one.
    explicit PurgeableSpaceGetOperation(std::string path,
                                        std::shared_ptr<platform::PurgeableSpaceService> service = nullptr);

    // Schedules an estimate on the queue and returns at once; the value is stored, then given
    // to the completion (on the queue) when there is one.
    void performWithCompletion(std::function<void(std::uint64_t)> completion = {});
    // Waits for what was scheduled before and answers the stored value, 0 while there is none.
    std::uint64_t purgeableSpaceValue() const;

    const std::string& path() const { return path_; }

private:
    struct State {
        std::optional<std::uint64_t> purgeableSpace;  // touched on the queue only
    };
    std::string path_;
    std::shared_ptr<platform::PurgeableSpaceService> service_;
    platform::DispatchQueue queue_;
    std::shared_ptr<State> state_;
};
