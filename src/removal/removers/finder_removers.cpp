/*
 * Removes items with administrator rights, to the Trash or for good, and then looks at the disk to
 * tell the listener what really went. A remover serves one run: items are added, start() turns
 * them into records that carry a path and an identity, scripts do the work, and their results come
 * back over the remover's serial queue. Every started run ends in checkRemovedItems, whether or
 * not the script was allowed. Looks at the items' mounts go through a time limit, and an item that
 * gives no answer counts as an error with its own reason.
 */
#include "removal/removers/finder_removers.h"

#include <cstdlib>
#include <iomanip>
#include <sstream>
#include <unordered_set>
#include <utility>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/dispatch.h"
#include "platform/item_reach.h"
#include "platform/privileged_launcher.h"

RemovalEnvironment RemovalEnvironment::current() {
    // The script runner starts empty and is filled in below. The ids are passed on to the Trash
    // scripts, which thereby know whose Trash they serve.
    RemovalEnvironment environment{platform::Trash::forCurrentUser(), ::getuid(), ::getgid(),
                                   RemovalPathPolicy::system(), RemovalAttributesSource::system(), {}};
    environment.runScript = [](std::shared_ptr<BashScript> script, std::weak_ptr<AppleScriptsManager2Delegate> delegate,
                               BashTaskCompletion completion) {
        BashTaskFactory factory(std::move(script));
        factory.delegate = std::move(delegate);
        factory.completion = std::move(completion);
        factory.buildBashTask();
    };
    return environment;
}

LimitedTimePerformer& RemovalLooks::performer() {
    // Never destroyed: a look may still hang on a mount as the program ends.
    static auto* performer = new LimitedTimePerformer();
    return *performer;
}

// Takes the same lock as markStuck, so the two may be called from different threads.
bool RemovalLooks::isStuck(std::uint64_t device) const {
    std::lock_guard lock(mutex_);
    return stuck_.count(device) != 0;
}

void RemovalLooks::markStuck(std::uint64_t device) {
    std::lock_guard lock(mutex_);
    stuck_.insert(device);
}

std::string noAnswerText(const std::string& path, bool mayHaveActed) {
    const std::size_t slash = path.find_last_of('/');
    const std::string name = "\u201C" + (slash == std::string::npos ? path : path.substr(slash + 1)) + "\u201D";
    std::ostringstream limit;
    // In the default format a precision of 3 means significant digits without padding: 0.25 prints
    // as 0.25 and 2.0 as 2.
    limit << std::setprecision(3) << RemovalLooks::kLimit;
    const std::string start = name + " did not answer within " + limit.str() + " s";
    return mayHaveActed ? start + ", so whether it was removed is not known." : start + ", so the item was left where it is.";
}

// Climbs from the item's folder for as long as the device stays the same. For /mnt/usb/a/f with a
// mount at /mnt/usb, it goes from /mnt/usb/a to /mnt/usb, finds another device at /mnt and answers
// /mnt/usb. lstat makes a link count by the place where it lies.
std::optional<std::string> mountTopOf(const std::string& path) {
    struct stat item {};
    if (::lstat(path.c_str(), &item) != 0) return std::nullopt;
    // Resolved as the Trash resolves it, so that root makes the folder the user's code will look for.
    char* resolved = ::realpath(removalParentPath(path).c_str(), nullptr);
    if (resolved == nullptr) return std::nullopt;
    std::string top = resolved;
    std::free(resolved);
    struct stat st {};
    // An item whose device differs from its folder's is a mount point itself, or the folder
    // changed in between; neither has a top to give.
    if (::stat(top.c_str(), &st) != 0 || st.st_dev != item.st_dev) return std::nullopt;
    // "/" is its own parent, so without this test the climb would never end there.
    while (top != "/") {
        const std::string above = removalParentPath(top);
        if (::stat(above.c_str(), &st) != 0 || st.st_dev != item.st_dev) break;
        top = above;
    }
    return top;
}

FinderRemover::FinderRemover(std::weak_ptr<FinderRemoverListener> listener,
                             std::weak_ptr<AppleScriptsManager2Delegate> appleScriptsManagerDelegate,
                             RemovalEnvironment environment)
    : environment_(std::move(environment)),
      queue_(platform::DispatchQueue::serial("com.velmora.finderremover", platform::QualityOfService::UserInitiated)),
      listener_(std::move(listener)),
      appleScriptsManagerDelegate_(std::move(appleScriptsManagerDelegate)) {}

// False means that the run has begun and the item was not taken. The list is changed without a
// lock, so adding must not overlap with start().
bool FinderRemover::add(std::shared_ptr<FinderRemoverItem> item) {
    if (isUsed_) return false;
    sourceItems_.push_back(std::move(item));
    return true;
}

bool FinderRemover::add(const FinderRemoverItems& items) {
    if (isUsed_) return false;
    sourceItems_.insert(sourceItems_.end(), items.begin(), items.end());
    return true;
}

// Only claims the single use. The subclasses call it first and do nothing when it answers false.
bool FinderRemover::start() {
    if (isUsed_) return false;
    isUsed_ = true;
    return true;
}

void FinderRemover::runScript(std::shared_ptr<BashScript> script,
                              std::function<void(const BashTaskExecutionResult&)> handler) {
    // The captured pointer keeps the remover alive until the handler has run, even if its owner
    // lets go meanwhile. It requires that the remover is held by a shared_ptr.
    environment_.runScript(std::move(script), appleScriptsManagerDelegate_,
                           [self = shared_from_this(), handler = std::move(handler)](const BashTaskExecutionResult& result) {
                               // Through the worker, so that the task has let go first and the main
                               // thread never waits on the items' mounts.
                               self->queue_.async([self, handler, result] { handler(result); });
                           });
}

// An item for which no record can be built goes straight to the errors: no script touches it, yet
// it is reported. The returned vector is a copy whose records are shared, so a reserved path set
// through it is seen by the final check. A second call would append everything again.
std::vector<std::shared_ptr<FinderRemoveDataInfo>> FinderRemover::buildRecords() {
    std::lock_guard lock(recordsMutex_);
    for (const auto& item : sourceItems_) {
        if (auto info = FinderRemoveDataInfo::buildUsing(item))
            removeDataInfos_.push_back(std::move(info));
        else
            removeErrors_.push_back(item);
    }
    return removeDataInfos_;
}

std::string notPerformedText(const BashTaskExecutionResult& result) {
    // The two statuses separate a user who closed the prompt from a refusal by the system; any
    // other value is told as a failed start.
    if (result.helperExitStatus == platform::PrivilegedLauncher::kPkexecDismissed)
        return "The administrator password prompt was dismissed, so the item was left where it is.";
    if (result.helperExitStatus == platform::PrivilegedLauncher::kPkexecNotAuthorized)
        return "Administrator rights were not granted: no authentication agent was there to ask for the password, "
               "or the password was refused. The item was left where it is.";
    return "The administrator helper could not be started, so the item was left where it is.";
}

void FinderRemover::tellIfNotPerformed(const BashTaskExecutionResult& result) {
    if (result.taskPerformed) return;
    {
        std::lock_guard lock(recordsMutex_);
        notPerformedReason_ = notPerformedText(result);
    }
    // Called with the lock released, because the listener may ask for notPerformedReason(), which
    // takes the same lock.
    if (auto target = listener()) target->onUserWasnotAllowedExecuteRemover(*this);
}

void FinderRemover::setNoAnswer(const std::string& path, bool mayHaveActed) {
    const std::string text = noAnswerText(path, mayHaveActed);
    std::lock_guard lock(recordsMutex_);
    // Several records may share one path, and each of them gets the text. emplace keeps the first
    // reason, so a later one for the same item does not replace it.
    for (const auto& info : removeDataInfos_)
        if (info->path() == path) noAnswerReasons_.emplace(info->item().get(), text);
}

std::optional<std::string> FinderRemover::noAnswerReason(const FinderRemoverItem& item) const {
    std::lock_guard lock(recordsMutex_);
    // Found by the address of the item: another object with the same path has no reason here.
    const auto found = noAnswerReasons_.find(&item);
    if (found == noAnswerReasons_.end()) return std::nullopt;
    return found->second;
}

void FinderRemover::checkRemovedItems(const std::function<bool(const FinderRemoveDataInfo&)>& mayHaveActed) {
    std::vector<std::shared_ptr<FinderRemoveDataInfo>> infos;
    {
        std::lock_guard lock(recordsMutex_);
        // Works on a copy, as the looks below may each last up to the time limit and the helpers
        // they use take this lock themselves.
        infos = removeDataInfos_;
    }
    FinderRemoverItems removed;
    for (const auto& info : infos) {
        std::optional<bool> gone;
        // An item that has already failed to answer is not asked again; `gone` stays empty and the
        // item counts as an error.
        if (!noAnswerReason(*info->item())) {
            // The callable gets copies of path and identity, because a look that hangs may outlive
            // this call.
            gone = looks_.look(info->identity().device, info->path(),
                               [path = info->path(), identity = info->identity()] { return isRemovedFrom(path, identity); });
            if (!gone) setNoAnswer(info->path(), mayHaveActed(*info));
        }
        std::lock_guard lock(recordsMutex_);
        // Three outcomes meet here: true is removed, while false and no answer are both errors.
        if (gone && *gone)
            removed.push_back(info->item());
        else
            removeErrors_.push_back(info->item());
    }
    if (auto target = listener()) {
        // Sent even when nothing was removed, and always before onRemoverFinished, by which time
        // removeErrors() is complete.
        target->onRemoverDidRemove(*this, removed);
        target->onRemoverFinished(*this);
    }
}

std::optional<std::string> FinderRemover::notPerformedReason() const {
    std::lock_guard lock(recordsMutex_);
    return notPerformedReason_;
}

FinderRemoverItems FinderRemover::removeErrors() const {
    std::lock_guard lock(recordsMutex_);
    return removeErrors_;
}

bool FinderRemoverToTrash::start() {
    if (!FinderRemover::start()) return false;
    {
        std::lock_guard lock(mutex_);
        // buildRecords takes recordsMutex_ while mutex_ is held. Code that needs both must keep
        // this order, or two threads could block each other.
        records_ = buildRecords();
        std::unordered_set<std::string> seen;
        // Each path is held once, however many items name it: the first move takes the file away,
        // and a second would find nothing.
        for (const auto& info : records_)
            if (seen.insert(info->path()).second) held_.push_back({info->path(), info->identity(), std::nullopt});
    }
    // Called outside the block above, since it takes mutex_ itself.
    const std::vector<std::string> tops = topsNeedingTrashFolders();
    if (tops.empty()) {
        // No folder is missing, so the run needs no script before the move itself.
        reserveAndMove();
        return true;
    }
    auto self = std::static_pointer_cast<FinderRemoverToTrash>(shared_from_this());
    runScript(std::make_shared<MakeTrashFoldersBashScript>(environment_.uid, environment_.gid, tops),
              [self](const BashTaskExecutionResult& result) {
                  // A dismissed prompt is not asked again for the moves: what is left is checked.
                  if (!result.taskPerformed) {
                      self->handleResult(result);
                      return;
                  }
                  // Whatever root made, the user's own reservation decides below.
                  self->reserveAndMove();
              });
    return true;
}

std::vector<std::string> FinderRemoverToTrash::topsNeedingTrashFolders() {
    std::vector<std::string> tops;
    std::unordered_set<std::string> seen;
    std::vector<std::string> unanswered;
    {
        std::lock_guard lock(mutex_);
        for (auto& held : held_) {
            // The answer has two layers. An empty outer value means no answer in time, an empty
            // inner one means that root has nothing to make, and a path names the mount top that
            // lacks a Trash folder.
            const auto needed = looks().look(
                held.identity.device, held.path,
                [path = held.path, trash = environment_.trash, source = environment_.source]() -> std::optional<std::string> {
                    if (trash.trashFolderFor(path)) return std::nullopt;
                    // The home Trash is the user's own: root makes nothing there.
                    if (source->isOnHomeTrashFileSystem(path)) return std::nullopt;
                    return mountTopOf(path);
                });
            if (!needed) {
                // Keeps the item out of reserveAndMove, so a mount that hangs is not tried again
                // and no script gets the item.
                held.answered = false;
                unanswered.push_back(held.path);
            } else if (*needed && seen.insert(**needed).second) {
                // Three items on /mnt/usb give one top, so the folder is asked for once.
                tops.push_back(**needed);
            }
        }
    }
    // Told after mutex_ is released. False, because no script has run yet and the item is surely
    // untouched.
    for (const auto& path : unanswered) setNoAnswer(path, false);
    return tops;
}

void FinderRemoverToTrash::reserveAndMove() {
    std::vector<TrashMove> moves;
    std::vector<std::string> unanswered;
    {
        std::lock_guard lock(mutex_);
        for (auto& held : held_) {
            if (!held.answered) continue;
            using Reserved = std::optional<platform::Trash::Reservation>;
            // Two layers again: an empty outer value is silence, while an empty inner one means
            // that the item is no longer the same or that no name could be reserved.
            const auto reserved = looks().look(
                held.identity.device, held.path,
                [path = held.path, identity = held.identity, trash = environment_.trash]() -> Reserved {
                    // Only the file the scan saw, reached through no link: anything else is left alone.
                    if (!platform::reachItem(path, identity)) return std::nullopt;
                    auto reservation = trash.reserve(path);
                    if (!reservation) return std::nullopt;
                    return *reservation.value;
                },
                // A name held too late is given back: no move follows it.
                [](Reserved&& late) {
                    if (late) ::unlink(late->infoPath().c_str());
                });
            if (!reserved) {
                held.answered = false;
                unanswered.push_back(held.path);
                continue;
            }
            // Refused rather than silent, so no text is recorded here; the final check still looks
            // at the item and reports it if it stayed.
            if (!*reserved) continue;
            // Kept so that handleResult can give the name back if the item never arrives there.
            held.reservation = **reserved;
            moves.push_back({held.path, held.reservation->trashFolder, held.reservation->name, held.identity});
            // All records of the path learn the reserved place, including those of duplicate
            // items. Its presence later marks the item as one that may have been moved.
            for (const auto& info : records_)
                if (info->path() == held.path) info->setReservedPath(held.reservation->filesPath());
        }
    }
    for (const auto& path : unanswered) setNoAnswer(path, false);
    auto self = std::static_pointer_cast<FinderRemoverToTrash>(shared_from_this());
    if (moves.empty()) {
        // Nothing for root to do: no prompt for nothing.
        queue().async([self] { self->handleResult(BashTaskExecutionResult(true, false, std::nullopt)); });
        return;
    }
    runScript(std::make_shared<MoveToTrashUsingShellBashScript>(environment_.uid, std::move(moves), environment_.policy),
              [self](const BashTaskExecutionResult& result) { self->handleResult(result); });
}

void FinderRemoverToTrash::handleResult(const BashTaskExecutionResult& result) {
    // Comes first, so the listener hears why nothing was done before it hears that the run has
    // finished.
    tellIfNotPerformed(result);
    {
        std::lock_guard lock(mutex_);
        for (const auto& held : held_) {
            if (!held.reservation) continue;
            // A reservation whose name does not hold the item is given back, however late its
            // folder answers.
            looks().look(held.identity.device, held.path, [reservation = *held.reservation, identity = held.identity] {
                const auto there = identityAt(reservation.filesPath());
                // If the item lies under the reserved name, the info file is its Trash record and
                // must stay. Otherwise, after a dismissed prompt or a failed move, it would
                // describe an item that is not there.
                if (!(there && there->sameFileAs(identity))) ::unlink(reservation.infoPath().c_str());
                return true;
            });
        }
    }
    // An item with a reserved path was meant for the move, so silence from its mount leaves open
    // what became of it; without one it was never handed over.
    checkRemovedItems([](const FinderRemoveDataInfo& info) { return info.reservedPath().has_value(); });
}

bool FinderRemoverPermanent::start() {
    if (!FinderRemover::start()) return false;
    std::vector<PinnedRemoval> items;
    // Each path goes to the script together with the identity from its record, and the final check
    // compares against that same identity.
    for (const auto& info : buildRecords()) items.push_back({info->path(), info->identity()});
    auto self = std::static_pointer_cast<FinderRemoverPermanent>(shared_from_this());
    // Nothing to delete means no password prompt, but the listener still gets its closing calls,
    // and items without a record are in the errors by then. With no records the predicate is never
    // asked.
    if (items.empty()) {
        queue().async([self] { self->checkRemovedItems([](const FinderRemoveDataInfo&) { return false; }); });
        return true;
    }
    runScript(std::make_shared<RemovePermanentlyBashScript>(std::move(items), environment_.policy, environment_.source),
              [self](const BashTaskExecutionResult& result) {
                  self->tellIfNotPerformed(result);
                  // If the script ran, a silent mount leaves the outcome unknown; if it did not,
                  // the item was surely left alone, and the text says so.
                  self->checkRemovedItems([performed = result.taskPerformed](const FinderRemoveDataInfo&) { return performed; });
              });
    return true;
}
