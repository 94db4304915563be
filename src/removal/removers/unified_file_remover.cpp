#include "removal/removers/unified_file_remover.h"

#include <algorithm>
#include <utility>

RootFileRemover::RootFileRemover(RemovalEnvironment environment) : environment_(std::move(environment)) {}

void RootFileRemover::remove(const std::vector<std::shared_ptr<RootFileRemoveItem>>& toTrash,
                             const std::vector<std::shared_ptr<RootFileRemoveItem>>& permanently,
                             std::weak_ptr<UnifiedRemovedInfoCheckListener> listener, std::function<void()> completion) {
    std::weak_ptr<FinderRemoverListener> self = shared_from_this();
    bool none = false;
    {
        std::lock_guard lock(mutex_);
        removedErrors_.clear();
        const auto enter = [&](std::shared_ptr<FinderRemover> remover,
                               const std::vector<std::shared_ptr<RootFileRemoveItem>>& items) {
            remover->add(FinderRemoverItems(items.begin(), items.end()));
            tasks_.push_back({std::move(remover), listener, completion});
        };
        if (!toTrash.empty()) enter(std::make_shared<FinderRemoverToTrash>(self, std::weak_ptr<AppleScriptsManager2Delegate>(), environment_), toTrash);
        if (!permanently.empty())
            enter(std::make_shared<FinderRemoverPermanent>(self, std::weak_ptr<AppleScriptsManager2Delegate>(), environment_),
                  permanently);
        none = tasks_.empty();
    }
    if (none) {
        if (completion) completion();
        return;
    }
    startNext();
}

void RootFileRemover::startNext() {
    std::shared_ptr<FinderRemover> next;
    {
        std::lock_guard lock(mutex_);
        if (tasks_.empty()) return;
        next = tasks_.front().remover;
    }
    if (!next->start()) finishTask(next.get());
}

void RootFileRemover::finishTask(const FinderRemover* remover) {
    Task finished;
    bool last = false;
    UnifiedRemoveErrorInfos removed;
    {
        std::lock_guard lock(mutex_);
        const auto found = std::find_if(tasks_.begin(), tasks_.end(),
                                        [&](const Task& task) { return task.remover.get() == remover; });
        if (found == tasks_.end()) return;
        finished = std::move(*found);
        tasks_.erase(found);
        last = tasks_.empty();
        if (last) removed = removedErrors_;
    }
    if (!last) {
        startNext();
        return;
    }
    if (auto target = finished.listener.lock()) target->unifiedRemoverDidRemove(removed);
    if (finished.completion) finished.completion();
}

// The remover's own check of what is left still follows.
void RootFileRemover::onUserWasnotAllowedExecuteRemover(FinderRemover&) {}

// Never sent: nothing here refuses the program control of the file manager.
void RootFileRemover::onUserNotGrantedControlToFinder(FinderRemover&, const VXError&) {}

void RootFileRemover::onRemoverDidRemove(FinderRemover& remover, const FinderRemoverItems& removed) {
    std::lock_guard lock(mutex_);
    const bool known = std::any_of(tasks_.begin(), tasks_.end(),
                                   [&](const Task& task) { return task.remover.get() == &remover; });
    if (!known) return;
    UnifiedRemoveErrorInfos records;
    for (const auto& item : removed) {
        auto root = std::dynamic_pointer_cast<RootFileRemoveItem>(item);
        if (!root) return;
        records.push_back(root->errorInfo());
    }
    removedErrors_.insert(removedErrors_.end(), records.begin(), records.end());
}

void RootFileRemover::onRemoverFinished(FinderRemover& remover) { finishTask(&remover); }

UnifiedFileRemover::UnifiedFileRemover(RemovalEnvironment environment)
    : source_(environment.source), rootRemover_(std::make_shared<RootFileRemover>(std::move(environment))) {}

std::shared_ptr<UnifiedFileRemover> UnifiedFileRemover::shared() {
    static const std::shared_ptr<UnifiedFileRemover> remover = [] {
        auto made = std::make_shared<UnifiedFileRemover>();
        UnifiedRemover::registerShared(made);
        return made;
    }();
    return remover;
}

void UnifiedFileRemover::remove(const UnifiedRemoveErrorInfos& records,
                                std::weak_ptr<UnifiedRemovedInfoCheckListener> listener, std::function<void()> completion) {
    std::vector<std::shared_ptr<RootFileRemoveItem>> toTrash;
    std::vector<std::shared_ptr<RootFileRemoveItem>> permanently;
    for (const auto& record : records) {
        if (!record || !record->item()) continue;
        auto item = std::make_shared<RootFileRemoveItem>(record->item(), record, source_);
        if (!item->isCanBeRemovedPermanently(false)) continue;
        (removeMode(*record->item()) == RemoveMode::toTrash ? toTrash : permanently).push_back(std::move(item));
    }
    rootRemover_->remove(toTrash, permanently, std::move(listener), std::move(completion));
}
