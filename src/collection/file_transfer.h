#pragma once

// Copy and move that never replace anything and never lose a source.
//
// - A same-device move is one rename that refuses an existing target; a file system without
//   that refusal gets link + unlink for a non-folder, and a folder fails.
// - A copy, and a move across devices, build the whole tree under a hidden name made
//   exclusively in the target's folder (modes, times, owner where allowed, links as links;
//   set-id bits only where the owner, or for set-group-id the group, was kept), then rename it
//   to the target without replacing. A moved source goes only after that, and
//   only the entries still as they were copied (device, inode, size, modification time):
//   anything added, saved anew or written to meanwhile stays, and the move fails saying so.
// - The source is reached through no link and only while it is the recorded item
//   (platform/item_reach.h); the same-device rename is made relative to the held folders.
//   Everything opened, and what a rename delivered, is compared with the entry as it was
//   checked (device, inode, type, birth time where kept), never with a later look at its name;
//   a rename that took another item puts it back and fails.
// - A copy holds what it makes from the moment it makes it (the top by descriptor, every entry
//   by device and inode): a failure removes only that, level by level through the held top,
//   wherever its name went; and it reports success only when the target name holds its tree.
//   A target that appeared meanwhile fails the item. The top is made, then opened by name (no
//   call does both), and used only if it is the folder just made: the user's, 0700, empty, and
//   born no earlier than the chosen folder's last change before it; a folder exchanged in
//   between is left alone.
// - The end of the program stops a copy at its next step; what it made goes, as on a failure.
// - A move first checks that the item, and for a folder moved across devices each of its
//   entries, may leave its folder (write and search on it, the sticky rule); when the source
//   still cannot go after a copy across devices, and nothing of it went, the copy goes again.
//   The link + unlink fallbacks (a move's, a copy's last step) check afterwards that the name
//   they removed was their own. A folder moved across devices whose own folder no longer lets it
//   go after the copy is not emptied: the copy goes again.
// - A folder into itself or below itself, sockets, devices and pipes fail before anything is made;
//   sources are opened without waiting, so a pipe put in a file's place fails the copy too.

#include <functional>
#include <optional>
#include <string>

#include "platform/item_reach.h"

namespace filetransfer {

struct Failure {
    int code = 0;                            // an errno value
    std::optional<std::string> description;  // for the user; none: the system's text for the code
};
using Outcome = std::optional<Failure>;  // none: done

struct Hooks {
    // Opens the source file `name` of the open folder `folder` (whose path is `path`) for
    // reading; ::openat when unset. Tests inject unreadable files and changes here.
    std::function<int(int folder, const std::string& name, const std::string& path)> openForReading;
    // Called with a source's path once it was checked and just before it is used: the item after
    // it matched its identity, and each file of a copy before it is opened (so a file copied alone
    // is named twice). Tests swap entries here.
    std::function<void(const std::string& path)> beforeUse = nullptr;
    // Stands in for renameat2 with RENAME_NOREPLACE; tests answer EINVAL here, as a file system
    // without that flag does.
    std::function<int(int fromFolder, const std::string& from, int toFolder, const std::string& to)> renameNoReplace =
        nullptr;
    // Called when a move that linked the item under its new name is about to remove its old name,
    // and when a copy that linked its finished file under the target name is about to remove the
    // hidden one.
    std::function<void()> beforeUnlink = nullptr;
    // Answers whether to stop now; platform::dispatchedWorkEnding() when unset (the program ends).
    std::function<bool()> stopping = nullptr;
    // Called with the path of a copy's hidden top folder just after it was made, before it is opened.
    std::function<void(const std::string& path)> afterMakingTop = nullptr;
};

Outcome copyItem(const std::string& source, const std::string& target, const Hooks& hooks = {},
                 const std::optional<platform::ItemIdentity>& recorded = std::nullopt);
Outcome moveItem(const std::string& source, const std::string& target, const Hooks& hooks = {},
                 const std::optional<platform::ItemIdentity>& recorded = std::nullopt);

// Whether anything, a dangling link too, is at the path.
bool itemExists(const std::string& path);

}  // namespace filetransfer
