/*
 * Builds records of failed items and keeps one process-wide remover behind a mutex, which
 * registration replaces and lookup copies out.
 */
#include "collection/unified_remover.h"

#include <mutex>
#include <utility>

std::shared_ptr<UnifiedRemoveErrorInfo> UnifiedRemoveErrorInfo::init(std::shared_ptr<OperationItem> item) {
    if (!item) return nullptr;
    OperationResult state = item->state();
    const VXError* error = state.error();
    if (!state.isFailed() || error == nullptr) return nullptr;
    // Copied before state is moved into the record, because error may point into state.
    VXError copy = *error;
    return std::make_shared<UnifiedRemoveErrorInfo>(Private{}, std::move(item), std::move(copy), std::move(state));
}

UnifiedRemoveErrorInfo::UnifiedRemoveErrorInfo(Private, std::shared_ptr<OperationItem> item, VXError error,
                                               OperationResult result)
    : item_(std::move(item)), error_(std::move(error)), operationResult_(std::move(result)) {}

namespace {

std::mutex& sharedMutex() {
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<UnifiedRemover>& sharedRemover() {
    static std::shared_ptr<UnifiedRemover> remover;
    return remover;
}

}  // namespace

std::shared_ptr<UnifiedRemover> UnifiedRemover::shared() {
    std::lock_guard lock(sharedMutex());
    // The caller gets its own shared_ptr, copied under the lock, so a later registerShared cannot
    // destroy a remover still in use.
    return sharedRemover();
}

void UnifiedRemover::registerShared(std::shared_ptr<UnifiedRemover> remover) {
    std::lock_guard lock(sharedMutex());
    sharedRemover() = std::move(remover);
}
