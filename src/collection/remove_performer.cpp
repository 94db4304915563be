/*
 * Each run queues one operation per item and a finishing one that depends on them all, and each of
 * these accounts for one unit of a single progress task. When the units are complete,
 * didCompleteAllTasks sends the listener the removed paths. The path and failure lists are shared
 * between operation threads and guarded by sync_. Queued blocks hold the performer weakly, so once
 * it is gone the remaining ones do nothing.
 */
#include "collection/remove_performer.h"

#include <cerrno>
#include <utility>

#include <sys/stat.h>

namespace {

// Never follows a link: a dangling link is something to remove, not something gone.
bool nothingAt(const std::string& path) {
    struct stat st {};
    // Other errors, such as EACCES, leave open whether something is there, so the item goes on to
    // the trasher, which gives the reason. ENOTDIR means that a parent is no folder, so nothing
    // can be at the path.
    return ::lstat(path.c_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

}  // namespace

std::shared_ptr<RemovePerformer> RemovePerformer::make(std::string destinationFolder, Trasher trasher,
                                                       std::shared_ptr<UnifiedRemover> remover) {
    return std::make_shared<RemovePerformer>(Private{}, std::move(destinationFolder), std::move(trasher),
                                             std::move(remover));
}

RemovePerformer::RemovePerformer(Private, std::string destinationFolder, Trasher trasher,
                                 std::shared_ptr<UnifiedRemover> remover)
    : BaseOperationPerformer(std::move(destinationFolder)),
      generalProgressTask_(std::make_shared<OperationCountProgressTask>(1.0)),
      trasher_(std::move(trasher)),
      remover_(std::move(remover)) {
    operationsQueue_.setMaxConcurrentOperationCount(kConcurrentMoves);
    if (!trasher_) {
        trasher_ = [trash = platform::Trash::forCurrentUser()](const std::string& path,
                                                              const std::optional<platform::ItemIdentity>& identity) {
            return trash.trashItem(path, identity);
        };
    }
}

std::vector<std::shared_ptr<ProgressTask>> RemovePerformer::makeProgressTasks(std::size_t itemsCount) {
    // The extra unit belongs to the finishing step. Three items make 4 units, so progress stands
    // at 0.75 until the failures are dealt with; an empty list still has 1 unit to complete.
    generalProgressTask_->setTotalCount(static_cast<std::int64_t>(itemsCount) + 1);
    return {generalProgressTask_};
}

void RemovePerformer::start(OperationItems items, std::weak_ptr<OperationPerformerListener> listener) {
    BaseOperationPerformer::start(items, listener);
    removeActivity_ = std::make_unique<VXProcessActivity>(kActivityReason);
    std::weak_ptr<RemovePerformer> weakSelf = std::static_pointer_cast<RemovePerformer>(shared_from_this());
    // Stored in a member, so a strong reference to the performer would be a cycle. The paths are
    // read when it is called, which includes those the remover reported.
    completion_ = [weakSelf, listener, items] {
        auto self = weakSelf.lock();
        auto target = listener.lock();
        if (!self || !target) return;
        const std::vector<std::string> removed = self->removedPathsNow();
        target->operationPerformerDidComplete(items, removed, removed);
    };

    auto finishing = std::make_shared<platform::BlockOperation>([weakSelf] {
        if (auto self = weakSelf.lock()) self->finishRemoving();
    });
    for (const auto& item : items) {
        auto operation = std::make_shared<platform::BlockOperation>([weakSelf, item] {
            if (auto self = weakSelf.lock()) self->trashItem(item);
        });
        // Must come before the next line, which moves the pointer away. The finishing operation is
        // queued after the loop, when its dependencies are complete.
        finishing->addDependency(operation);
        operationsQueue_.addOperation(std::move(operation));
    }
    operationsQueue_.addOperation(std::move(finishing));
}

void RemovePerformer::trashItem(const std::shared_ptr<OperationItem>& item) {
    // Items that succeeded earlier are neither moved nor listed as removed, but still count their
    // unit below.
    if (!item->state().isSuccess()) {
        const std::string path = item->path();
        if (nothingAt(path)) {
            // Updated before sync_ is taken, so nothing the update sets off runs under the lock.
            item->update(OperationResult::success(), std::nullopt);
            std::lock_guard lock(sync_);
            removedPaths_.push_back(path);
        } else if (auto moved = trasher_(path, item->identity())) {
            item->update(OperationResult::success(), *moved.value);
            std::lock_guard lock(sync_);
            removedPaths_.push_back(path);
        } else {
            item->update(OperationResult::failedWithErrno(moved.error, moved.message), std::nullopt);
            std::lock_guard lock(sync_);
            failed_.push_back(item);
        }
    }
    // Reached on every branch; a missing unit would keep the run from its end.
    generalProgressTask_->markCompleted(1);
}

void RemovePerformer::finishRemoving() {
    UnifiedRemoveErrorInfos records;
    {
        // The lock ends before the remover is called: it may report back at once, and
        // unifiedRemoverDidRemove takes the same non-recursive mutex.
        std::lock_guard lock(sync_);
        for (const auto& item : failed_) {
            if (auto record = UnifiedRemoveErrorInfo::init(item)) records.push_back(std::move(record));
        }
    }
    const std::shared_ptr<UnifiedRemover> remover = remover_ ? remover_ : UnifiedRemover::shared();
    if (records.empty() || !remover) {
        generalProgressTask_->markCompleted(1);
        return;
    }
    std::weak_ptr<RemovePerformer> weakSelf = std::static_pointer_cast<RemovePerformer>(shared_from_this());
    // The callback holds the task, not the performer. The run stays short of 1.0 until the remover
    // calls it.
    remover->remove(records, weakSelf, [task = generalProgressTask_] { task->markCompleted(1); });
}

// Has to be called before the remover's completion callback, or the paths may miss the final list.
// No new path is known here, so the destination folder becomes the result.
void RemovePerformer::unifiedRemoverDidRemove(const UnifiedRemoveErrorInfos& removed) {
    for (const auto& record : removed) {
        if (!record || !record->item()) continue;
        {
            std::lock_guard lock(sync_);
            removedPaths_.push_back(record->item()->path());
        }
        record->item()->update(OperationResult::success(), destinationFolder());
    }
}

// Nothing to do: the items keep their failure, and the end of the run depends on the completion
// callback alone.
void RemovePerformer::unifiedRemoverUserDidNotGrantFinderControl(const VXError&) {}

void RemovePerformer::didCompleteAllTasks() {
    // Taken out and cleared before the call, so a second call finds nothing to run. The activity
    // is released only after the listener was told.
    if (auto completion = std::move(completion_)) {
        completion_ = nullptr;
        completion();
    }
    removeActivity_.reset();
}

std::vector<std::string> RemovePerformer::removedPathsNow() const {
    std::lock_guard lock(sync_);
    return removedPaths_;
}
