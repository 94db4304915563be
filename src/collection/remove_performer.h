#pragma once

// Moves the items to the Trash, four at a time, under the activity "Removing files", each only
// while it is the item its record identifies (OperationItem::identity). An item whose file is
// already gone counts as removed; those that fail go to the unified remover once every item had
// its turn, and stay failed, with their reason, unless it reports them removed.

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "collection/operation_performer.h"
#include "collection/progress_task.h"
#include "collection/unified_remover.h"
#include "foundation/process_activity.h"
#include "platform/operation_queue.h"
#include "platform/trash.h"

class RemovePerformer : public BaseOperationPerformer, public UnifiedRemovedInfoCheckListener {
    struct Private {};

public:
    static constexpr int kConcurrentMoves = 4;
    static constexpr const char* kActivityReason = "Removing files";
    // Moves one path to the Trash while it holds the item of that identity; answers the new path
    // or the error.
    using Trasher = std::function<platform::Trash::Result<std::string>(
        const std::string& path, const std::optional<platform::ItemIdentity>& identity)>;

    // The destination is the user's Trash folder. Without a trasher the current user's Trash is
    // used; without a remover the registered one, if any, when the failures are handed on.
    static std::shared_ptr<RemovePerformer> make(std::string destinationFolder, Trasher trasher = {},
                                                 std::shared_ptr<UnifiedRemover> remover = {});
    RemovePerformer(Private, std::string destinationFolder, Trasher trasher, std::shared_ptr<UnifiedRemover> remover);

    void start(OperationItems items, std::weak_ptr<OperationPerformerListener> listener) override;

    void unifiedRemoverDidRemove(const UnifiedRemoveErrorInfos& removed) override;
    void unifiedRemoverUserDidNotGrantFinderControl(const VXError& error) override;

protected:
    std::vector<std::shared_ptr<ProgressTask>> makeProgressTasks(std::size_t itemsCount) override;
    void didCompleteAllTasks() override;

private:
    void trashItem(const std::shared_ptr<OperationItem>& item);
    void finishRemoving();
    std::vector<std::string> removedPathsNow() const;

    platform::OperationQueue operationsQueue_;
    mutable std::mutex sync_;
    std::vector<std::string> removedPaths_;
    OperationItems failed_;
    // Written in start; afterwards used only on the notification queue.
    std::function<void()> completion_;
    std::unique_ptr<VXProcessActivity> removeActivity_;
    std::shared_ptr<OperationCountProgressTask> generalProgressTask_;
    Trasher trasher_;
    std::shared_ptr<UnifiedRemover> remover_;
};
