/*
 * Carries out a copy or move run on a serial queue: run() first lets namingPass() fix a target for
 * the whole list, then hands the items one by one to transfer(). Targets and items are matched by
 * index. Outcomes go into the items themselves, while sources that were transferred or found gone
 * are gathered in processed_ and missing_ under sync_. When the progress tasks are done,
 * didCompleteAllTasks() fires the stored completion, which reports those lists to the listener.
 */
#include "collection/transfer_performer.h"

#include <cerrno>
#include <cstdio>
#include <unordered_set>
#include <utility>

#include <sys/stat.h>

#include "foundation/string_helpers.h"
#include "foundation/vx_error.h"
#include "localization/operations_errors_localizable.h"

namespace {

std::string lastComponent(const std::string& path) {
    // Trailing slashes go first, so "/a/b/" gives "b" and not an empty name. For "/" itself the
    // result is empty.
    std::string trimmed = path;
    while (trimmed.size() > 1 && trimmed.ends_with('/')) trimmed.pop_back();
    const auto slash = trimmed.find_last_of('/');
    return slash == std::string::npos ? trimmed : trimmed.substr(slash + 1);
}

std::string join(const std::string& folder, const std::string& name) {
    return folder.ends_with('/') ? folder + name : folder + "/" + name;
}

// Whether the item's folder is the chosen one, however either is named.
bool isInFolder(const std::string& item, const std::string& folder) {
    // Compares device and inode of the parent folder with those of the chosen one, so a link or
    // another spelling of the same folder matches. The item itself is not looked at: a link is
    // judged by where it sits, not by where it leads. If either folder cannot be examined the
    // answer is no, and the item takes the ordinary path.
    std::string trimmed = item;
    while (trimmed.size() > 1 && trimmed.ends_with('/')) trimmed.pop_back();
    const auto slash = trimmed.find_last_of('/');
    if (slash == std::string::npos) return false;
    const std::string parent = slash == 0 ? "/" : trimmed.substr(0, slash);
    struct stat a {}, b {};
    return ::stat(parent.c_str(), &a) == 0 && ::stat(folder.c_str(), &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}

}  // namespace

TransferPerformer::TransferPerformer(Kind kind, std::string destinationFolder)
    : BaseOperationPerformer(std::move(destinationFolder)),
      kind_(kind),
      queue_(platform::DispatchQueue::serial(kind == Kind::copy ? "com.velmora.copyperformer"
                                                                : "com.velmora.moveperformer")),
      transferTask_(std::make_shared<OperationCountProgressTask>(0.7)),
      nameValidationTask_(std::make_shared<OperationCountProgressTask>(0.3)) {}

std::vector<std::shared_ptr<ProgressTask>> TransferPerformer::makeProgressTasks(std::size_t itemsCount) {
    // Both totals are the item count, because each pass marks one step per item, also for an item
    // that is left in place, failed or done earlier. A new branch in either pass has to keep that
    // up, or the count falls short of its total.
    transferTask_->setTotalCount(static_cast<std::int64_t>(itemsCount));
    nameValidationTask_->setTotalCount(static_cast<std::int64_t>(itemsCount));
    return {transferTask_, nameValidationTask_};
}

void TransferPerformer::start(OperationItems items, std::weak_ptr<OperationPerformerListener> listener) {
    BaseOperationPerformer::start(items, listener);
    auto self = std::static_pointer_cast<TransferPerformer>(shared_from_this());
    std::weak_ptr<TransferPerformer> weakSelf = self;
    // Stored in the performer, so it holds the performer weakly; a strong pointer would keep the
    // performer alive through its own member. It has to be set before the work is queued, since a
    // short run could finish first.
    completion_ = [weakSelf, listener, items] {
        auto performer = weakSelf.lock();
        auto target = listener.lock();
        if (!performer || !target) return;
        std::vector<std::string> removed, processed;
        {
            std::lock_guard lock(performer->sync_);
            processed = performer->processed_;
            // A moved source has left its old place just like a gone one, so for a move both lists
            // are the same. A copy leaves its sources, and only the gone ones count as removed.
            removed = performer->kind_ == Kind::copy ? performer->missing_ : performer->processed_;
        }
        target->operationPerformerDidComplete(items, removed, processed);
    };
    // Comes last because it moves the items away. A performer released before its turn does
    // nothing; once locked here, it lives until run() returns.
    queue_.async([weakSelf, items = std::move(items)] {
        if (auto performer = weakSelf.lock()) performer->run(items);
    });
}

void TransferPerformer::run(const OperationItems& items) {
    // The names are all settled before the first transfer, so targets[i] exists for every item
    // below.
    const std::vector<std::string> targets = namingPass(items);
    if (betweenPasses_) betweenPasses_();
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (transferHooks_.stopping ? transferHooks_.stopping() : platform::dispatchedWorkEnding()) {
            std::size_t done = 0;
            {
                std::lock_guard lock(sync_);
                done = processed_.size();
            }
            // What went already stays where it went.
            std::fprintf(stderr, "ordwell: the program ended: %zu of %zu items were %s \u201C%s\u201D, the rest were not\n",
                         done, items.size(), kind_ == Kind::copy ? "copied to" : "moved to", destinationFolder().c_str());
            // The remaining items are neither changed nor marked as completed.
            return;
        }
        if (!items[i]->state().isSuccess()) transfer(items[i], targets[i]);
        transferTask_->markCompleted(1);
    }
}

// One target per item, in item order; two items of one name never share a target.
std::vector<std::string> TransferPerformer::namingPass(const OperationItems& items) {
    std::vector<std::string> targets;
    // Nothing has been written yet during this pass, so the disk alone cannot show a clash inside
    // the run. With one/a.txt and two/a.txt, the first reserves "a.txt" here and the second finds
    // it and gets "a 2.txt".
    std::unordered_set<std::string> taken;
    const std::string& folder = destinationFolder();
    for (const auto& item : items) {
        // Already where it should go: it keeps its name and place, and no other name is taken for it.
        if (kind_ == Kind::move && isInFolder(item->path(), folder)) {
            // The empty target keeps the indexes aligned and tells transfer() to leave the item in
            // place.
            targets.emplace_back();
            nameValidationTask_->markCompleted(1);
            continue;
        }
        const std::string name = lastComponent(item->path());
        std::string target = join(folder, name);
        // This is a look at one moment: a file that appears later is met by the transfer, which
        // fails with EEXIST instead of replacing it.
        if (filetransfer::itemExists(target) || taken.contains(target)) {
            target = join(folder, CoreStringOps::getNameForCopiedFile(name, folder, filetransfer::itemExists, &taken));
        }
        taken.insert(target);
        targets.push_back(std::move(target));
        nameValidationTask_->markCompleted(1);
    }
    return targets;
}

void TransferPerformer::transfer(const std::shared_ptr<OperationItem>& item, const std::string& target) {
    const bool copy = kind_ == Kind::copy;
    const std::string source = item->path();
    // Asked before the empty target is, so an item that vanished from the chosen folder fails
    // instead of being reported as left in place.
    if (!filetransfer::itemExists(source)) {
        item->update(OperationResult::failed(VXError::make(kSourceMissingCode,
                                                           copy ? OperationsErrorsLocalizable::cannotCopyFileNotExist()
                                                                : OperationsErrorsLocalizable::cannotMoveFileNotExist())),
                     std::nullopt);
        std::lock_guard lock(sync_);
        if (copy) missing_.push_back(source);
        processed_.push_back(source);
        return;
    }
    if (target.empty()) {
        // Nothing to do and nothing gone: neither a new entry of the folder nor among the moved
        // items, whose old places leave the tree.
        item->update(OperationResult::success(WarningMessage{
                         OperationsErrorsLocalizable::itemLeftInPlaceWarningTitle(),
                         OperationsErrorsLocalizable::itemLeftInPlaceWarningDescriptionWithName(lastComponent(source))}),
                     std::nullopt);
        return;
    }
    const filetransfer::Outcome failure =
        copy ? filetransfer::copyItem(source, target, transferHooks_, item->identity())
             : filetransfer::moveItem(source, target, transferHooks_, item->identity());
    // A set outcome is a failure. The item then enters neither list, as its source is still to be
    // shown where it was.
    if (failure) {
        item->update(OperationResult::failedWithErrno(failure->code, failure->description), std::nullopt);
        if (failure->code == ECANCELED)
            std::fprintf(stderr, "ordwell: %s \u201C%s\u201D was stopped as the program ended; %s\n",
                         copy ? "the copy of" : "the move of", source.c_str(),
                         copy ? "its unfinished copy was removed" : "it stays where it was");
        return;
    }
    const std::string sourceName = lastComponent(source);
    const std::string targetName = lastComponent(target);
    std::optional<WarningMessage> warning;
    // The names differ when namingPass() had to choose another one, such as "Report 2.pdf" for
    // "Report.pdf". Both sides pass through lastComponent(), so a trailing slash on the source
    // does not count as a rename.
    if (sourceName != targetName) {
        warning = copy ? WarningMessage{OperationsErrorsLocalizable::copiedFileWasRenamedWarningTitle(),
                                        OperationsErrorsLocalizable::copiedFileRenamedWarningDescriptionWithOriginalName(
                                            sourceName, targetName)}
                       : WarningMessage{OperationsErrorsLocalizable::movedFileWasRenamedWarningTitle(),
                                        OperationsErrorsLocalizable::movedFileRenamedWarningDescriptionWithOriginalName(
                                            sourceName, targetName)};
    }
    item->update(OperationResult::success(std::move(warning)), target);
    std::lock_guard lock(sync_);
    processed_.push_back(source);
}

void TransferPerformer::didCompleteAllTasks() {
    // Taken out of the member before the call, so a second notice finds nothing to run. The
    // explicit reset is needed because a moved-from std::function may still hold something.
    if (auto completion = std::move(completion_)) {
        completion_ = nullptr;
        completion();
    }
}

std::shared_ptr<CopyPerformer> CopyPerformer::make(std::string destinationFolder) {
    // make_shared needs a public constructor, while the private tag type keeps other code from
    // naming it. start() calls shared_from_this(), so the performer must be owned by a shared_ptr.
    return std::make_shared<CopyPerformer>(Private{}, std::move(destinationFolder));
}

std::shared_ptr<MovePerformer> MovePerformer::make(std::string destinationFolder) {
    return std::make_shared<MovePerformer>(Private{}, std::move(destinationFolder));
}
