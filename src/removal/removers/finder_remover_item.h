#pragma once

// Why an item that the user's own rights could not move to the Trash stayed, and whether
// administrator rights can help.
//
// - The analysis runs once, in the constructor, on the caller's thread, and reads the disk at
//   that moment; later changes are not seen.
// - What is read of the disk comes from a RemovalAttributesSource, so tests describe a machine
//   with a table; RemovalAttributesSource::system() reads the running one.
// - The right to delete is the parent's write and search rights, its sticky rule, and no
//   immutable or append-only flag on item or parent. Locked means such a flag. A folder's link count says nothing on Linux (every folder has two or
//   more), so FolderWithHardLink is never recorded.
// - On Linux: no file manager is asked; the reasons come from the file system's modes and flags.

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <sys/types.h>

enum class RemoveErrorType {
    ParentFolderHasReadOnlyAccess = 0,
    ParentFolderLocked = 1,
    FolderHasReadOnlyAccess = 2,
    FileLocked = 3,
    DiskHasntTrash = 4,
    ReadOnlyDisk = 5,
    RemoteDisk = 6,
    ReadOnlyNTFSDisk = 7,
    FolderWithHardLink = 8,
    HaventRightToDelete = 9,
};

enum class GroupType {
    ReadOnlyAccess = 0,
    LockedFiles = 1,
    HardLinkFolder = 2,
    NetworkDisk = 3,
    ReadOnlyNTFSDisk = 4,
    ReadOnlyDisk = 5,
    HaventRightToDelete = 6,
    Unknown = 7,
    NotRemoved = 8,
};

// What lstat and its neighbours tell of one path. Nothing follows a link, except that a link
// whose target exists answers isDirectory for its target.
struct RemovalPathAttributes {
    bool isDirectory = false;
    bool isSymbolicLink = false;
    dev_t device = 0;
    uid_t owner = 0;
    bool sticky = false;
    // The immutable or append-only flag; a file system that cannot tell counts as unlocked.
    bool immutable = false;
    bool appendOnly = false;
    // access(2) with W_OK and X_OK, for the running user.
    bool writable = false;
    bool searchable = false;

    bool locked() const { return immutable || appendOnly; }
};

struct RemovalVolumeAttributes {
    bool readOnly = false;  // ST_RDONLY
    std::string type;       // the mount table's type: "ext4", "nfs4", "ntfs3", ...
};

class RemovalAttributesSource {
public:
    virtual ~RemovalAttributesSource() = default;
    // None when nothing can be seen at the path (a dangling link can).
    virtual std::optional<RemovalPathAttributes> attributes(const std::string& path) const = 0;
    virtual std::optional<RemovalVolumeAttributes> volume(const std::string& path) const = 0;
    // Whether the item lies on the file system of the user's home Trash (the stand-in for "/").
    virtual bool isOnHomeTrashFileSystem(const std::string& path) const = 0;
    // Whether a Trash folder for the item can be had (it may be made as a side effect).
    virtual bool hasUsableTrash(const std::string& path) const = 0;
    virtual uid_t effectiveUser() const = 0;

    // The running machine and user, with the current user's Trash.
    static std::shared_ptr<const RemovalAttributesSource> system();
};

class FinderRemoverItem {
public:
    explicit FinderRemoverItem(std::optional<std::string> path,
                               std::shared_ptr<const RemovalAttributesSource> source = RemovalAttributesSource::system());
    virtual ~FinderRemoverItem() = default;

    const std::optional<std::string>& path() const { return path_; }
    const std::set<RemoveErrorType>& errorTypes() const { return errorTypes_; }
    GroupType removeGroupType() const { return removeGroupType_; }
    void setRemoveGroupType(GroupType type) { removeGroupType_ = type; }

    // Whether a removal with administrator rights is worth trying; `uncertain` answers for the
    // kinds that cannot tell.
    bool isCanBeRemovedPermanently(bool uncertain) const;
    // True for an empty list; false while nothing was recorded.
    bool containsAll(const std::vector<RemoveErrorType>& types) const;

private:
    void collectErrorTypes(const RemovalAttributesSource& source);
    GroupType computeGroupType() const;

    std::set<RemoveErrorType> errorTypes_;
    GroupType removeGroupType_ = GroupType::Unknown;
    const std::optional<std::string> path_;
};

// The path without its last component ("/" for "/a", "." for "a").
std::string removalParentPath(const std::string& path);
