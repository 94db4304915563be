#pragma once

// Copy and move of the collected items into the chosen folder, in two passes on a serial queue
// of the performer's own: a naming pass that gives every item a free target name (a name taken
// in the folder or earlier in the run gets the next numbered one, and the item a warning), then
// a transfer pass that never replaces anything (collection/file_transfer.h). An item that
// succeeded in an earlier run is not transferred again but still reserves its name. An item
// moved into the folder it already sits in is left as it is, with a warning that says so. At the
// program's end the running item stops and takes back what it made, and no further item starts.

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "collection/file_transfer.h"
#include "collection/operation_performer.h"
#include "collection/progress_task.h"
#include "platform/dispatch.h"

class TransferPerformer : public BaseOperationPerformer {
public:
    enum class Kind { copy, move };
    // Code of the error of an item whose file was gone at its turn.
    static constexpr std::int64_t kSourceMissingCode = 1001;

    void start(OperationItems items, std::weak_ptr<OperationPerformerListener> listener) override;

    // Runs on the performer's queue between the naming and the transfer pass.
    void setBetweenPassesHookForTesting(std::function<void()> hook) { betweenPasses_ = std::move(hook); }
    void setTransferHooksForTesting(filetransfer::Hooks hooks) { transferHooks_ = std::move(hooks); }

protected:
    TransferPerformer(Kind kind, std::string destinationFolder);

    std::vector<std::shared_ptr<ProgressTask>> makeProgressTasks(std::size_t itemsCount) override;
    void didCompleteAllTasks() override;

private:
    void run(const OperationItems& items);
    std::vector<std::string> namingPass(const OperationItems& items);
    void transfer(const std::shared_ptr<OperationItem>& item, const std::string& target);

    const Kind kind_;
    platform::DispatchQueue queue_;
    // Written in start; afterwards used only on the notification queue.
    std::function<void()> completion_;
    std::shared_ptr<OperationCountProgressTask> transferTask_;
    std::shared_ptr<OperationCountProgressTask> nameValidationTask_;
    std::function<void()> betweenPasses_;
    filetransfer::Hooks transferHooks_;

    std::mutex sync_;
    // A copy's items whose file was gone; a move leaves it empty.
    std::vector<std::string> missing_;
    // Copied (or gone, for a copy) and moved (or gone) items.
    std::vector<std::string> processed_;
};

class CopyPerformer : public TransferPerformer {
    struct Private {};

public:
    static std::shared_ptr<CopyPerformer> make(std::string destinationFolder);
    CopyPerformer(Private, std::string destinationFolder) : TransferPerformer(Kind::copy, std::move(destinationFolder)) {}
};

class MovePerformer : public TransferPerformer {
    struct Private {};

public:
    static std::shared_ptr<MovePerformer> make(std::string destinationFolder);
    MovePerformer(Private, std::string destinationFolder) : TransferPerformer(Kind::move, std::move(destinationFolder)) {}
};
