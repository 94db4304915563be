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
// - A failure removes the partial tree; a target that appeared meanwhile fails the item.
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
};

Outcome copyItem(const std::string& source, const std::string& target, const Hooks& hooks = {},
                 const std::optional<platform::ItemIdentity>& recorded = std::nullopt);
Outcome moveItem(const std::string& source, const std::string& target, const Hooks& hooks = {},
                 const std::optional<platform::ItemIdentity>& recorded = std::nullopt);

// Whether anything, a dangling link too, is at the path.
bool itemExists(const std::string& path);

}  // namespace filetransfer
