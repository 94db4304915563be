/*
 * Runs estimates on a serial queue and keeps the latest value in state shared with the queued
 * blocks. Writes and reads both go through that queue, which orders them without a lock.
 */
#include "scan/walk/purgeable_space_get_operation.h"

#include <utility>

PurgeableSpaceGetOperation::PurgeableSpaceGetOperation(std::string path,
                                                       std::shared_ptr<platform::PurgeableSpaceService> service)
    : path_(std::move(path)),
      service_(service ? std::move(service) : platform::PurgeableSpaceService::shared()),
      queue_(platform::DispatchQueue::serial(kQueueLabel)),
      state_(std::make_shared<State>()) {}

void PurgeableSpaceGetOperation::performWithCompletion(std::function<void(std::uint64_t)> completion) {
    // The block holds the state, not the object: it may outlive the object that scheduled it.
    queue_.async([state = state_, service = service_, path = path_, completion = std::move(completion)] {
        const std::uint64_t value = service->recoveryEstimate(path);
        // Stored before the completion is called, so the value is in place by then.
        state->purgeableSpace = value;
        if (completion) completion(value);
    });
}

std::uint64_t PurgeableSpaceGetOperation::purgeableSpaceValue() const {
    std::uint64_t value = 0;
    // The serial queue runs this after the estimates scheduled earlier. Capturing the local by
    // reference works because `sync` returns after the block has run.
    queue_.sync([&] { value = state_->purgeableSpace.value_or(0); });
    return value;
}
