#pragma once

// Copy and move that never replace anything and never lose a source.
//
// - A same-device move is one rename that refuses an existing target; a file system without
//   that refusal gets link + unlink for a non-folder, and a folder fails.
// - A copy, and a move across devices, build the whole tree under a hidden name made
//   exclusively in the target's folder (modes, times, owner where allowed, links as links),
//   then rename it to the target without replacing. A moved source goes only after that, and
//   only the entries that were copied: anything added to it meanwhile stays.
// - A failure removes the partial tree; a target that appeared meanwhile fails the item.
// - A folder into itself or below itself, sockets, devices and pipes fail before anything is made.

#include <functional>
#include <optional>
#include <string>

namespace filetransfer {

struct Failure {
    int code = 0;                            // an errno value
    std::optional<std::string> description;  // for the user; none: the system's text for the code
};
using Outcome = std::optional<Failure>;  // none: done

struct Hooks {
    // Opens a source file for reading; ::open when unset. Tests inject unreadable files here.
    std::function<int(const std::string& path)> openForReading;
};

Outcome copyItem(const std::string& source, const std::string& target, const Hooks& hooks = {});
Outcome moveItem(const std::string& source, const std::string& target, const Hooks& hooks = {});

// Whether anything, a dangling link too, is at the path.
bool itemExists(const std::string& path);

}  // namespace filetransfer
