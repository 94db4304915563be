#pragma once

// The scripts that act on the user's files with administrator rights.
//
// - Every path and name reaches bash single-quoted, after "--": never interpolated raw.
// - Every script names only paths that RemovalPathPolicy lets it: never a relative path, one
//   with a NUL byte (bash would drop it and name another path), with ".", ".." or empty
//   components, "/", a mount point or a system path. Such a path is left out (and so not
//   removed), never mended.
// - Root reaches an item only through a descriptor of its folder, which must be the folder as
//   written, to the last byte (`readlink /proc/self/fd/N`: a link anywhere on the path refuses
//   the item), and acts relative to it: never by a full path that could be swapped after the
//   check.
// - The Trash is moved into only by what the user reserved: root makes a Trash folder the user
//   may not make, the user reserves each .trashinfo, then root moves each item after checking,
//   from the Trash's own files/ folder, that the folder is the user's and that the item is the
//   very file the scan recorded (its device and inode) through the recorded mount (mount ids,
//   not devices: bind mounts share a device). mv and cp get -T, so a target that is or becomes a
//   link to a folder is never gone into.
// - The user's ids are written as decimal literals: in a root script `id -u` is 0.
// - These scripts print no error block: what went away is judged on disk afterwards.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <sys/types.h>

#include "removal/removers/finder_remover_item.h"
#include "removal/removers/removal_records.h"
#include "removal/script_tasks/bash_script.h"

class RemovalPathPolicy {
public:
    RemovalPathPolicy(std::function<bool(const std::string&)> isMountPoint,
                      std::function<bool(const std::string&)> isSystemPath)
        : isMountPoint_(std::move(isMountPoint)), isSystemPath_(std::move(isSystemPath)) {}

    // The mount table (read at each question) and the shared system-files checker.
    static std::shared_ptr<const RemovalPathPolicy> system();

    // Absolute, not "/", no NUL byte, and no empty, "." or ".." component (so no trailing "/").
    static bool isCleanAbsolute(const std::string& path);
    bool mayName(const std::string& path) const;

private:
    std::function<bool(const std::string&)> isMountPoint_;
    std::function<bool(const std::string&)> isSystemPath_;
};

// One item to delete for good: where it is and the identity recorded for it.
struct PinnedRemoval {
    std::string path;
    FileIdentity identity;
};

// Inside each item's pinned folder, and only while the item there is the recorded one: unlocks
// (immutable, then append-only) the locked parent, then the item, and removes it (a dangling
// link too) with `rm -rf`, which stays on the item's file system.
class RemovePermanentlyBashScript : public BashScript {
public:
    // The text that defines "removepinned SRC DEV:INO PARENTFLAGS ITEMFLAGS".
    static const std::string& contents();

    explicit RemovePermanentlyBashScript(
        std::vector<PinnedRemoval> items,
        std::shared_ptr<const RemovalPathPolicy> policy = RemovalPathPolicy::system(),
        std::shared_ptr<const RemovalAttributesSource> source = RemovalAttributesSource::system());

    const std::vector<PinnedRemoval>& items() const { return items_; }
    bool requireAdminPrivileges() const override { return true; }
    bool allowBackgroundBuild() const override { return true; }
    // Built from the disk as it is now: a gone item gets no line; no line, no text.
    std::string buildScript() override;

private:
    std::vector<PinnedRemoval> items_;
    std::shared_ptr<const RemovalPathPolicy> policy_;
    std::shared_ptr<const RemovalAttributesSource> source_;
};

// Makes, as root, the Trash folder of a user at the top of a mount where the user may not:
// `.Trash/UID` when `.Trash` is a sticky folder and not a link, else `.Trash-UID`; made 0700
// and given to the user; a link, a folder of someone else or one that others may open is refused. Every check is made
// through one descriptor of the folder it checks, which the later steps then work in.
class MakeTrashFoldersBashScript : public BashScript {
public:
    static const std::string& contents();

    MakeTrashFoldersBashScript(uid_t uid, gid_t gid, std::vector<std::string> mountTops);

    bool requireAdminPrivileges() const override { return true; }
    bool allowBackgroundBuild() const override { return true; }
    std::string buildScript() override;

private:
    uid_t uid_;
    gid_t gid_;
    std::vector<std::string> tops_;
};

// One item to move: where it is, the Trash folder and name reserved for it, and its identity.
struct TrashMove {
    std::string source;
    std::string trashFolder;
    std::string name;
    FileIdentity identity;
};

class MoveToTrashUsingShellBashScript : public BashScript {
public:
    // The text that defines "movetotrash UID SRC TRASHDIR NAME DEV:INO MOUNT" (MOUNT 0: not
    // recorded, then only the two folders' mounts are compared).
    static const std::string& contents();

    MoveToTrashUsingShellBashScript(uid_t uid, std::vector<TrashMove> moves,
                                    std::shared_ptr<const RemovalPathPolicy> policy = RemovalPathPolicy::system());

    const std::vector<TrashMove>& moves() const { return moves_; }
    bool requireAdminPrivileges() const override { return true; }
    bool allowBackgroundBuild() const override { return allowBackgroundBuild_; }
    void setAllowBackgroundBuild(bool value) { allowBackgroundBuild_ = value; }
    // contents(), a line feed, then a line feed and one call per move; no final line feed.
    std::string buildScript() override;

private:
    uid_t uid_;
    std::vector<TrashMove> moves_;
    std::shared_ptr<const RemovalPathPolicy> policy_;
    bool allowBackgroundBuild_ = true;
};

// "chattr -i -- PATHS \nchattr -a -- PATHS ": each path quoted and followed by a blank.
class UnlockSystemLockedFilesScript : public BashScript {
public:
    explicit UnlockSystemLockedFilesScript(std::vector<std::string> paths,
                                           std::shared_ptr<const RemovalPathPolicy> policy = RemovalPathPolicy::system());

    bool requireAdminPrivileges() const override { return true; }
    bool allowBackgroundBuild() const override { return true; }
    std::string buildScript() override;

private:
    std::vector<std::string> paths_;
    std::shared_ptr<const RemovalPathPolicy> policy_;
};

// Copies one item with its attributes and links, never over something that is there:
// "cp -a -n -T -- FROM TO". Empty when the source may not be named or the target is not a clean
// absolute path.
class MoveFileUsingShellBashScript : public BashScript {
public:
    MoveFileUsingShellBashScript(std::string fromPath, std::string toPath,
                                 std::shared_ptr<const RemovalPathPolicy> policy = RemovalPathPolicy::system());

    bool requireAdminPrivileges() const override { return true; }
    bool allowBackgroundBuild() const override { return allowBackgroundBuild_; }
    void setAllowBackgroundBuild(bool value) { allowBackgroundBuild_ = value; }
    std::string buildScript() override;

private:
    std::string fromPath_;
    std::string toPath_;
    std::shared_ptr<const RemovalPathPolicy> policy_;
    bool allowBackgroundBuild_ = true;
};
