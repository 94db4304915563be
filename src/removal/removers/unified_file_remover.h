#pragma once

// The administrator route for what the user's own rights could not move to the Trash.
//
// - UnifiedFileRemover keeps the failed items that administrator rights can help (no write or
//   delete right, no Trash of their own) and hands them to its RootFileRemover; the rest stay
//   failed with the error of their own move. An item whose path is refused now (a link on it,
//   another item under its name, another mount) or that carries an immutable or append-only flag
//   (root cannot rename it either) is not handed on and gets that reason as its error.
// - An item the route leaves keeps why: its path refused by then, else the script that never ran
//   (prompt dismissed, not authorised or no authentication agent, no helper).
// - RootFileRemover runs one Finder remover per removal mode, one after the other, gathers the
//   records of what they removed and reports them once, before the completion. With nothing
//   worth a try the completion runs at once and nothing is reported.
// - UnifiedFileRemover::shared() is the process's remover and registers itself as the
//   collection's UnifiedRemover at its first call, which must come before the first removal.
// - Threads: remove() on the caller's thread (the remove performer's worker); the removers' checks
//   on their workers; the report and the completion on the main thread. One removal at a time.

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "collection/unified_remover.h"
#include "removal/removers/finder_removers.h"
#include "removal/removers/removal_records.h"

class RootFileRemover : public FinderRemoverListener, public std::enable_shared_from_this<RootFileRemover> {
public:
    explicit RootFileRemover(RemovalEnvironment environment = RemovalEnvironment::current());

    void remove(const std::vector<std::shared_ptr<RootFileRemoveItem>>& toTrash,
                const std::vector<std::shared_ptr<RootFileRemoveItem>>& permanently,
                std::weak_ptr<UnifiedRemovedInfoCheckListener> listener, std::function<void()> completion);

    void onUserWasnotAllowedExecuteRemover(FinderRemover& remover) override;
    void onUserNotGrantedControlToFinder(FinderRemover& remover, const VXError& error) override;
    void onRemoverDidRemove(FinderRemover& remover, const FinderRemoverItems& removed) override;
    void onRemoverFinished(FinderRemover& remover) override;

private:
    struct Task {
        std::shared_ptr<FinderRemover> remover;
        std::weak_ptr<UnifiedRemovedInfoCheckListener> listener;
        std::function<void()> completion;
    };

    void finishTask(const FinderRemover* remover);
    // Starts the first waiting remover; one that cannot start counts as finished.
    void startNext();

    const RemovalEnvironment environment_;
    std::mutex mutex_;
    std::vector<Task> tasks_;  // in starting order
    UnifiedRemoveErrorInfos removedErrors_;
};

class UnifiedFileRemover : public UnifiedRemover {
public:
    explicit UnifiedFileRemover(RemovalEnvironment environment = RemovalEnvironment::current());

    static std::shared_ptr<UnifiedFileRemover> shared();

    void remove(const UnifiedRemoveErrorInfos& records, std::weak_ptr<UnifiedRemovedInfoCheckListener> listener,
                std::function<void()> completion) override;

    const std::shared_ptr<RootFileRemover>& rootRemover() const { return rootRemover_; }

private:
    const std::shared_ptr<const RemovalAttributesSource> source_;
    const std::shared_ptr<RootFileRemover> rootRemover_;
};
