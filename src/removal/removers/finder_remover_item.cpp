/*
 * Reads the modes, flags, owners and mount around an item and turns them into the reasons why it
 * could not go to the Trash. The constructor does all of it: the source answers for the item, its
 * parent and its volume, collectErrorTypes records the reasons that hold, and computeGroupType
 * picks one group from that set by a fixed order. Later questions touch no disk. The advice on
 * administrator rights rests on the group alone, so a group set from outside changes it.
 */
#include "removal/removers/finder_remover_item.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "platform/mounted_volumes.h"
#include "platform/trash.h"

// Repeated calls end at "/" for an absolute path and at "." for a relative one, and both map to
// themselves. Loops that walk upwards must therefore test for these two or they never stop.
std::string removalParentPath(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

namespace {

// The flags of a file the statx mask does not cover, by FS_IOC_GETFLAGS. Only folders and
// regular files are opened: opening a device or a FIFO could have effects of its own.
void readFlagsByIoctl(const std::string& path, RemovalPathAttributes& attributes) {
    // O_NOFOLLOW refuses a link put at the path since statx, and O_NONBLOCK keeps a FIFO from
    // blocking the open. When the open fails, both flags stay false and the item counts as
    // unlocked.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat st {};
    int flags = 0;
    // The type is checked on the open descriptor, so it belongs to the very file that the ioctl
    // then asks about.
    if (::fstat(fd, &st) == 0 && (S_ISREG(st.st_mode) || S_ISDIR(st.st_mode)) &&
        ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
        attributes.immutable = (flags & FS_IMMUTABLE_FL) != 0;
        attributes.appendOnly = (flags & FS_APPEND_FL) != 0;
    }
    ::close(fd);
}

bool accessible(const std::string& path, int mode) {
    if (::faccessat(AT_FDCWD, path.c_str(), mode, AT_SYMLINK_NOFOLLOW) == 0) return true;
    // These two errors mean that the call or its flag is not supported, not that access was
    // refused. The fallback follows links, so there a dangling link counts as not accessible.
    if (errno == EINVAL || errno == ENOSYS) return ::access(path.c_str(), mode) == 0;
    return false;
}

// The device of the path or of its nearest existing folder above.
std::optional<dev_t> deviceAtOrAbove(std::string path) {
    // A Trash folder that does not exist yet gets the device of the nearest folder above it, which
    // is the file system it would be made on.
    for (;;) {
        struct stat st {};
        if (::stat(path.c_str(), &st) == 0) return st.st_dev;
        if (path == "/" || path == ".") return std::nullopt;
        path = removalParentPath(path);
    }
}

// Holds no state: each call reads the disk anew, which lets one const instance serve all callers.
class SystemAttributesSource : public RemovalAttributesSource {
public:
    std::optional<RemovalPathAttributes> attributes(const std::string& path) const override {
        struct statx sx {};
        if (::statx(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW, STATX_TYPE | STATX_MODE | STATX_UID | STATX_INO,
                    &sx) != 0)
            return std::nullopt;
        RemovalPathAttributes attributes;
        attributes.isSymbolicLink = S_ISLNK(sx.stx_mode);
        attributes.isDirectory = S_ISDIR(sx.stx_mode);
        if (attributes.isSymbolicLink) {
            struct stat target {};
            attributes.isDirectory = ::stat(path.c_str(), &target) == 0 && S_ISDIR(target.st_mode);
        }
        attributes.device = makedev(sx.stx_dev_major, sx.stx_dev_minor);
        attributes.owner = sx.stx_uid;
        attributes.sticky = (sx.stx_mode & S_ISVTX) != 0;
        constexpr std::uint64_t flagBits = STATX_ATTR_IMMUTABLE | STATX_ATTR_APPEND;
        // Both flags must be covered by the mask; if statx reports just one, the ioctl decides the
        // pair. Links are left out because the ioctl route refuses to open them.
        if ((sx.stx_attributes_mask & flagBits) == flagBits) {
            attributes.immutable = (sx.stx_attributes & STATX_ATTR_IMMUTABLE) != 0;
            attributes.appendOnly = (sx.stx_attributes & STATX_ATTR_APPEND) != 0;
        } else if (!attributes.isSymbolicLink) {
            readFlagsByIoctl(path, attributes);
        }
        attributes.writable = accessible(path, W_OK);
        attributes.searchable = accessible(path, X_OK);
        return attributes;
    }

    std::optional<RemovalVolumeAttributes> volume(const std::string& path) const override {
        // A link lies on its folder's file system, whatever its target's.
        struct stat st {};
        const bool isLink = ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
        const std::string place = isLink ? removalParentPath(path) : path;
        struct statvfs vfs {};
        // statvfs follows links, so given the link itself it would describe the target's volume,
        // or fail when the target is gone.
        if (::statvfs(place.c_str(), &vfs) != 0) return std::nullopt;
        RemovalVolumeAttributes volume;
        volume.readOnly = (vfs.f_flag & ST_RDONLY) != 0;
        // With no mount found the type stays empty, but readOnly is still reported.
        if (auto mount = platform::MountedVolumes().mountHolding(place)) volume.type = mount->fsType;
        return volume;
    }

    bool isOnHomeTrashFileSystem(const std::string& path) const override {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0) return false;
        const auto home = deviceAtOrAbove(platform::Trash::forCurrentUser().homeTrashFolder());
        return home && *home == st.st_dev;
    }

    bool hasUsableTrash(const std::string& path) const override {
        return static_cast<bool>(platform::Trash::forCurrentUser().trashFolderFor(path));
    }

    uid_t effectiveUser() const override { return ::geteuid(); }
};

}  // namespace

std::shared_ptr<const RemovalAttributesSource> RemovalAttributesSource::system() {
    static const auto source = std::make_shared<const SystemAttributesSource>();
    return source;
}

FinderRemoverItem::FinderRemoverItem(std::optional<std::string> path,
                                     std::shared_ptr<const RemovalAttributesSource> source)
    : path_(std::move(path)) {
    if (source) collectErrorTypes(*source);
    // Must come after the collection, since it reads errorTypes_. With a null source or no path
    // the set is empty and the group is Unknown.
    removeGroupType_ = computeGroupType();
}

void FinderRemoverItem::collectErrorTypes(const RemovalAttributesSource& source) {
    if (!path_) return;
    const std::string& path = *path_;
    const std::optional<RemovalPathAttributes> item = source.attributes(path);
    // An item that cannot be seen records no reason at all, not even a missing right to delete.
    if (!item) return;
    const std::optional<RemovalPathAttributes> parent = source.attributes(removalParentPath(path));

    const uid_t user = source.effectiveUser();
    // A parent that cannot be read counts as no right. In a sticky folder one of three must hold:
    // for user 1000, a folder and item both owned by 0 fail, while an item owned by 1000 passes.
    const bool mayDelete = parent && parent->isDirectory && parent->writable && parent->searchable &&
                           (!parent->sticky || user == 0 || item->owner == user || parent->owner == user) &&
                           !item->locked() && !parent->locked();
    if (!mayDelete) errorTypes_.insert(RemoveErrorType::HaventRightToDelete);

    // The order matters: asking for a usable Trash may create a folder, so it is asked only for
    // items off the home Trash's file system.
    if (!source.isOnHomeTrashFileSystem(path) && !source.hasUsableTrash(path))
        errorTypes_.insert(RemoveErrorType::DiskHasntTrash);
    if (const auto volume = source.volume(path)) {
        if (volume->readOnly) {
            errorTypes_.insert(RemoveErrorType::ReadOnlyDisk);
            // A lower-cased copy, so "NTFS" and "ntfs3" both match while the network check below
            // still gets the type as it was read. NTFS is looked for only on a read-only volume,
            // as a writable one is no obstacle.
            std::string type = volume->type;
            std::transform(type.begin(), type.end(), type.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            if (type.find("ntfs") != std::string::npos) errorTypes_.insert(RemoveErrorType::ReadOnlyNTFSDisk);
        }
        if (platform::isNetworkFileSystem(volume->type)) errorTypes_.insert(RemoveErrorType::RemoteDisk);
    }
    if (item->locked()) errorTypes_.insert(RemoveErrorType::FileLocked);
    if (item->isDirectory && !item->writable) errorTypes_.insert(RemoveErrorType::FolderHasReadOnlyAccess);

    // A missing parent has already been recorded as HaventRightToDelete above.
    if (!parent) return;
    if (parent->locked()) errorTypes_.insert(RemoveErrorType::ParentFolderLocked);
    if (!parent->writable) errorTypes_.insert(RemoveErrorType::ParentFolderHasReadOnlyAccess);
}

bool FinderRemoverItem::containsAll(const std::vector<RemoveErrorType>& types) const {
    if (types.empty()) return true;
    if (errorTypes_.empty()) return false;
    return std::all_of(types.begin(), types.end(), [&](RemoveErrorType type) { return errorTypes_.count(type) != 0; });
}

// The first match wins, so the order is the ranking. An immutable file on a read-only NTFS disk
// records four reasons and yields ReadOnlyNTFSDisk. HaventRightToDelete stands last because it
// accompanies locks and unwritable parents, which say more.
GroupType FinderRemoverItem::computeGroupType() const {
    using E = RemoveErrorType;
    if (containsAll({E::ReadOnlyDisk}))
        return containsAll({E::ReadOnlyNTFSDisk}) ? GroupType::ReadOnlyNTFSDisk : GroupType::ReadOnlyDisk;
    if (containsAll({E::RemoteDisk})) return GroupType::NetworkDisk;
    if (containsAll({E::FolderWithHardLink})) return GroupType::HardLinkFolder;
    if (containsAll({E::FileLocked}) || containsAll({E::ParentFolderLocked})) return GroupType::LockedFiles;
    if (containsAll({E::DiskHasntTrash})) return GroupType::ReadOnlyAccess;
    if (containsAll({E::ParentFolderHasReadOnlyAccess}) || containsAll({E::FolderHasReadOnlyAccess}))
        return GroupType::ReadOnlyAccess;
    if (containsAll({E::HaventRightToDelete})) return GroupType::HaventRightToDelete;
    return GroupType::Unknown;
}

bool FinderRemoverItem::isCanBeRemovedPermanently(bool uncertain) const {
    // Without a default case a compiler can warn when a new kind is not handled; the return after
    // the switch serves values outside the enum.
    switch (removeGroupType_) {
        case GroupType::ReadOnlyAccess:
        case GroupType::LockedFiles:
        case GroupType::HaventRightToDelete:
            return true;
        case GroupType::HardLinkFolder:
        case GroupType::NetworkDisk:
        case GroupType::Unknown:
            return uncertain;
        case GroupType::ReadOnlyNTFSDisk:
        case GroupType::ReadOnlyDisk:
        case GroupType::NotRemoved:
            return false;
    }
    return false;
}
