/*
 * Takes removal records that failed, drops those that administrator rights cannot help, and runs
 * the rest through Finder removers one at a time. UnifiedFileRemover::remove screens and sorts the
 * records by removal mode, then hands two lists to RootFileRemover, which turns each non-empty
 * list into a task. The removers call back into RootFileRemover: removed items are gathered in
 * removedErrors_, and the end of one remover starts the next or, after the last, posts the report.
 * The mutex guards tasks_ and removedErrors_ and is released before a remover is started or a
 * completion is run.
 */
#include "removal/removers/unified_file_remover.h"

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>
#include <utility>

#include "platform/dispatch.h"
#include "platform/item_reach.h"

RootFileRemover::RootFileRemover(RemovalEnvironment environment) : environment_(std::move(environment)) {}

void RootFileRemover::remove(const std::vector<std::shared_ptr<RootFileRemoveItem>>& toTrash,
                             const std::vector<std::shared_ptr<RootFileRemoveItem>>& permanently,
                             std::weak_ptr<UnifiedRemovedInfoCheckListener> listener, std::function<void()> completion) {
    // The removers get a weak pointer because tasks_ owns them. shared_from_this() throws
    // std::bad_weak_ptr unless a shared_ptr already owns this object.
    std::weak_ptr<FinderRemoverListener> self = shared_from_this();
    bool none = false;
    {
        std::lock_guard lock(mutex_);
        removedErrors_.clear();
        // Each task gets its own copy of the listener and completion, but only the task that
        // finishes last uses them, so two removers still give one report.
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
    // Runs outside the lock, since the mutex is not recursive and a completion may call remove()
    // again. Here the completion runs on the caller's thread, before remove() returns.
    if (none) {
        if (completion) completion();
        return;
    }
    startNext();
}

// The task stays in tasks_ while its remover runs, because onRemoverDidRemove accepts records only
// from a remover it finds there. The local pointer keeps the remover alive once the lock is gone.
void RootFileRemover::startNext() {
    std::shared_ptr<FinderRemover> next;
    {
        std::lock_guard lock(mutex_);
        if (tasks_.empty()) return;
        next = tasks_.front().remover;
    }
    // Must be called unlocked: finishTask and the listener callbacks take the same mutex. A failed
    // start goes on to the next task, so the completion is still reached if no remover starts.
    if (!next->start()) finishTask(next.get());
}

// With a Trash and a permanent task queued, the first call leaves one task and starts it; the
// second leaves none and posts the report. A remover no longer in tasks_ is ignored, so finishing
// twice cannot report twice.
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
    // Called on a remover's worker: the report and the end are the main thread's, as promised.
    platform::DispatchQueue::main().async([finished = std::move(finished), removed = std::move(removed)] {
        // A listener that has gone loses only the report; the completion runs regardless.
        if (auto target = finished.listener.lock()) target->unifiedRemoverDidRemove(removed);
        if (finished.completion) finished.completion();
    });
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
    // Collected apart first, so that an item of another type drops the whole batch instead of
    // leaving half of it in removedErrors_.
    UnifiedRemoveErrorInfos records;
    for (const auto& item : removed) {
        auto root = std::dynamic_pointer_cast<RootFileRemoveItem>(item);
        if (!root) return;
        records.push_back(root->errorInfo());
    }
    removedErrors_.insert(removedErrors_.end(), records.begin(), records.end());
}

namespace {

// The reason an item that stayed keeps: the path refused now (a link, another item), else the
// script that never ran, else that its path did not answer (it is not asked again); an item the
// script ran for keeps the error of its own move.
void keepReason(const RootFileRemoveItem& item, const std::optional<std::string>& notPerformed, FinderRemover& remover) {
    const std::shared_ptr<OperationItem>& file = item.fileItem();
    if (!file) return;
    const std::optional<std::string> noAnswer = remover.noAnswerReason(item);
    std::optional<std::pair<platform::ReachRefusal, int>> refused;
    if (!noAnswer) {
        refused = remover.looks().look(file->identity() ? std::optional(file->identity()->device) : std::nullopt,
                                       file->path(), [path = file->path(), identity = file->identity()] {
                                           const platform::Reach reach = platform::reachItem(path, identity);
                                           return std::pair(reach ? platform::ReachRefusal::none : reach.refusal, reach.error);
                                       });
    }
    // A path that is gone is no refusal and falls through: if the script never ran, the item gets
    // EACCES with that reason, otherwise it keeps the error it had.
    if (refused && refused->first != platform::ReachRefusal::none && refused->first != platform::ReachRefusal::gone) {
        file->update(OperationResult::failedWithErrno(
                         refused->second, platform::reachRefusalText(refused->first, refused->second, file->path())),
                     std::nullopt);
    } else if (notPerformed) {
        file->update(OperationResult::failedWithErrno(EACCES, *notPerformed), std::nullopt);
    } else if (noAnswer) {
        file->update(OperationResult::failedWithErrno(ETIMEDOUT, *noAnswer), std::nullopt);
    }
}

// Root cannot rename an item with such a flag, or take it out of a folder with one.
std::optional<std::string> lockedReason(const RemovalAttributesSource& source, const std::string& path) {
    // "/home/a/b.txt" gives “b.txt”; a path without a slash is quoted whole.
    const std::size_t slash = path.find_last_of('/');
    const std::string name = "\u201C" + (slash == std::string::npos ? path : path.substr(slash + 1)) + "\u201D";
    // An item with both flags is called immutable, and the command below tests in the same order,
    // so the text and the chattr option agree.
    const auto describe = [](const RemovalPathAttributes& attributes) {
        return std::string(attributes.immutable ? "immutable" : "append-only");
    };
    const auto command = [](const RemovalPathAttributes& attributes) {
        return std::string(attributes.immutable ? "chattr -i" : "chattr -a");
    };
    // The item is asked before its folder, so its own mark is named when both are locked. A
    // symbolic link's own flags are passed over, but those of its folder still count.
    if (const auto item = source.attributes(path); item && item->locked() && !item->isSymbolicLink)
        return name + " is marked " + describe(*item) + ", so not even an administrator can move it to the Trash. " +
               "Remove the mark first (" + command(*item) + ").";
    if (const auto parent = source.attributes(removalParentPath(path)); parent && parent->locked())
        return "The folder holding " + name + " is marked " + describe(*parent) +
               ", so not even an administrator can move the item out of it. Remove the mark first (" + command(*parent) +
               ").";
    return std::nullopt;
}

}  // namespace

// The reasons are written before finishTask, which may post the completion: by the time that runs,
// the items already hold their final errors.
void RootFileRemover::onRemoverFinished(FinderRemover& remover) {
    const std::optional<std::string> notPerformed = remover.notPerformedReason();
    for (const auto& item : remover.removeErrors())
        if (const auto root = std::dynamic_pointer_cast<RootFileRemoveItem>(item)) keepReason(*root, notPerformed, remover);
    finishTask(&remover);
}

// source_ is copied before environment is moved from. This rests on source_ being declared before
// rootRemover_ in the class, as members are initialised in declaration order.
UnifiedFileRemover::UnifiedFileRemover(RemovalEnvironment environment)
    : source_(environment.source), rootRemover_(std::make_shared<RootFileRemover>(std::move(environment))) {}

std::shared_ptr<UnifiedFileRemover> UnifiedFileRemover::shared() {
    // Initialisation of a local static runs once even with concurrent callers, so registration
    // happens once too.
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
        const std::shared_ptr<OperationItem>& file = record->item();
        // Refused here already: root would refuse it too, and the user learns why.
        const platform::Reach reach = platform::reachItem(file->path(), file->identity());
        // An item that is gone is not failed here and goes on to the checks below.
        if (!reach && reach.refusal != platform::ReachRefusal::gone) {
            file->update(OperationResult::failedWithErrno(
                             reach.error, platform::reachRefusalText(reach.refusal, reach.error, file->path())),
                         std::nullopt);
            continue;
        }
        if (const auto locked = lockedReason(*source_, file->path())) {
            file->update(OperationResult::failedWithErrno(EPERM, *locked), std::nullopt);
            continue;
        }
        auto item = std::make_shared<RootFileRemoveItem>(file, record, source_);
        // An item turned down here is left untouched and keeps the error it came with.
        if (!item->isCanBeRemovedPermanently(false)) continue;
        (removeMode(*record->item()) == RemoveMode::toTrash ? toTrash : permanently).push_back(std::move(item));
    }
    // Called even when both lists are empty, since that call is what runs the completion.
    rootRemover_->remove(toTrash, permanently, std::move(listener), std::move(completion));
}
