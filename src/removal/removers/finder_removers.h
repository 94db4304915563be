#pragma once

// A batch of items removed with administrator rights, then checked on disk.
//
// - FinderRemoverToTrash: as root, makes the Trash folders the user may not make; as the user,
//   reserves each item's .trashinfo; as root, moves each item to its reserved name. An item
//   still at its path (same device and inode) is not removed and loses its reservation.
// - FinderRemoverPermanent: deletes for good with a root script; nothing of this system asks
//   for it (every item goes to the Trash).
// - A remover serves one run: a second start() answers false and does nothing.
// - Threads: start() on the caller's thread; what follows a script, and the listener (with the
//   items found removed and then the end), on the remover's own worker, never the main thread:
//   the items may lie on a mount that stopped answering while the prompt was up. A remover keeps
//   itself alive until it finished, even when its listener has gone.
// - Each look at an item's path waits at most RemovalLooks::kLimit; an item that does not answer
//   is not removed and keeps noAnswerReason, and so is every later item of its device.
// - There is no password-prompt window to bring forward (polkit's agent raises its own), and
//   nothing refuses the program control of the file manager, so neither is watched for.
// - On Linux: no file manager is driven; the Trash is the freedesktop one (platform::Trash) and
//   root's steps run in the root helper that pkexec starts.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <sys/types.h>

#include "foundation/limited_time_performer.h"
#include "foundation/vx_error.h"
#include "platform/dispatch.h"
#include "platform/trash.h"
#include "removal/removers/finder_remover_item.h"
#include "removal/removers/removal_records.h"
#include "removal/removers/removal_scripts.h"
#include "removal/script_tasks/apple_scripts_manager2.h"
#include "removal/script_tasks/bash_task.h"

class FinderRemover;

// The looks of one removal at its items' paths, each on a thread of its own under kLimit: a
// mount that stops answering costs its items their turn, never the removal its end. Once a look
// at a device did not answer, later looks at that device give up at once, so a hung mount costs
// one limit, not one per item. Any thread.
class RemovalLooks {
public:
    static constexpr double kLimit = 1.0;

    // The block's value, or none when it did not answer in time; a value that comes later goes
    // to `late` (on the worker). The block must own what it uses.
    template <class Block, class T = std::decay_t<std::invoke_result_t<Block&>>>
    std::optional<T> look(std::optional<std::uint64_t> device, const std::string& path, Block block,
                          std::type_identity_t<std::function<void(T&&)>> late = {}) {
        if (device && isStuck(*device)) return std::nullopt;
        auto value = performer().perform(kLimit, "removal:look:" + path, std::move(block), std::move(late));
        if (!value && device) markStuck(*device);
        return value;
    }

private:
    static LimitedTimePerformer& performer();
    bool isStuck(std::uint64_t device) const;
    void markStuck(std::uint64_t device);

    mutable std::mutex mutex_;
    std::set<std::uint64_t> stuck_;
};

// Why an item that did not answer in time stayed: `mayHaveActed` when root's script may have
// acted on it before its check did not answer.
std::string noAnswerText(const std::string& path, bool mayHaveActed);

using FinderRemoverItems = std::vector<std::shared_ptr<FinderRemoverItem>>;

class FinderRemoverListener {
public:
    virtual ~FinderRemoverListener() = default;
    // The script task was not performed (the prompt was dismissed, the root helper failed).
    virtual void onUserWasnotAllowedExecuteRemover(FinderRemover& remover) = 0;
    virtual void onUserNotGrantedControlToFinder(FinderRemover& remover, const VXError& error) = 0;
    virtual void onRemoverDidRemove(FinderRemover& remover, const FinderRemoverItems& removed) = 0;
    virtual void onRemoverFinished(FinderRemover& remover) = 0;
};

// What the removers work with; current() is the running user's.
struct RemovalEnvironment {
    using ScriptRunner = std::function<void(std::shared_ptr<BashScript> script,
                                            std::weak_ptr<AppleScriptsManager2Delegate> delegate,
                                            BashTaskCompletion completion)>;

    platform::Trash trash;
    uid_t uid = 0;  // the real ids, which root scripts get as literals
    gid_t gid = 0;
    std::shared_ptr<const RemovalPathPolicy> policy;
    std::shared_ptr<const RemovalAttributesSource> source;
    // Runs a script as a task (BashTaskFactory); the completion comes once, on the main queue.
    ScriptRunner runScript;

    static RemovalEnvironment current();
};

class FinderRemover : public std::enable_shared_from_this<FinderRemover> {
public:
    FinderRemover(std::weak_ptr<FinderRemoverListener> listener,
                  std::weak_ptr<AppleScriptsManager2Delegate> appleScriptsManagerDelegate, RemovalEnvironment environment);
    virtual ~FinderRemover() = default;
    FinderRemover(const FinderRemover&) = delete;
    FinderRemover& operator=(const FinderRemover&) = delete;

    std::shared_ptr<FinderRemoverListener> listener() const { return listener_.lock(); }
    void setListener(std::weak_ptr<FinderRemoverListener> listener) { listener_ = std::move(listener); }
    const FinderRemoverItems& sourceItems() const { return sourceItems_; }

    // Append and answer true; once used, append nothing and answer false.
    bool add(std::shared_ptr<FinderRemoverItem> item);
    bool add(const FinderRemoverItems& items);
    // False when used before; else starts the run and answers true.
    virtual bool start();

    bool isUsed() const { return isUsed_; }
    // The items not removed, in the order found.
    FinderRemoverItems removeErrors() const;
    // Why a script of the run was not performed (the prompt, the agent, the helper), for the
    // user; none when every script ran.
    std::optional<std::string> notPerformedReason() const;
    // Why the item stayed when a look at it did not answer in time; none when every look did.
    std::optional<std::string> noAnswerReason(const FinderRemoverItem& item) const;
    RemovalLooks& looks() { return looks_; }

protected:
    // A record for each source item, kept in item order; an item without one is not removed.
    std::vector<std::shared_ptr<FinderRemoveDataInfo>> buildRecords();
    void runScript(std::shared_ptr<BashScript> script, std::function<void(const BashTaskExecutionResult&)> handler);
    // Tells the listener that a script was not performed.
    void tellIfNotPerformed(const BashTaskExecutionResult& result);
    // Sorts the records by what is on disk now, then tells the listener, if any, the removed
    // items and the end. `mayHaveActed`: whether a script may have acted on the record's item.
    void checkRemovedItems(const std::function<bool(const FinderRemoveDataInfo&)>& mayHaveActed);
    // Marks every record of the path as not answering, with the text for the user.
    void setNoAnswer(const std::string& path, bool mayHaveActed);
    // The remover's worker, where everything after a script runs.
    const platform::DispatchQueue& queue() const { return queue_; }

    const RemovalEnvironment environment_;

private:
    mutable std::mutex recordsMutex_;
    std::vector<std::shared_ptr<FinderRemoveDataInfo>> removeDataInfos_;
    FinderRemoverItems removeErrors_;
    bool isUsed_ = false;
    std::optional<std::string> notPerformedReason_;
    std::unordered_map<const FinderRemoverItem*, std::string> noAnswerReasons_;
    RemovalLooks looks_;
    platform::DispatchQueue queue_;
    std::weak_ptr<FinderRemoverListener> listener_;
    std::weak_ptr<AppleScriptsManager2Delegate> appleScriptsManagerDelegate_;
    FinderRemoverItems sourceItems_;
};

class FinderRemoverToTrash : public FinderRemover {
public:
    using FinderRemover::FinderRemover;

    bool start() override;

private:
    struct Held {
        std::string path;
        FileIdentity identity;
        std::optional<platform::Trash::Reservation> reservation;
        bool answered = true;  // false once a look at it did not answer in time
    };

    void reserveAndMove();
    void handleResult(const BashTaskExecutionResult& result);
    // The mount tops where root must make the user's Trash folder first.
    std::vector<std::string> topsNeedingTrashFolders();

    mutable std::mutex mutex_;
    std::vector<Held> held_;  // each path once, in item order
    std::vector<std::shared_ptr<FinderRemoveDataInfo>> records_;
};

class FinderRemoverPermanent : public FinderRemover {
public:
    using FinderRemover::FinderRemover;

    bool start() override;
};

// Why a script that was not performed stayed so, for the user (see BashTaskExecutionResult).
std::string notPerformedText(const BashTaskExecutionResult& result);

// The highest folder above the path on the same file system; none when it cannot be read.
std::optional<std::string> mountTopOf(const std::string& path);
