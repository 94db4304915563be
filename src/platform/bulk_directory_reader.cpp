/*
 * Lists an open folder slice by slice. The kernel fills one buffer with packed records; read()
 * walks them, types each entry, stats it where needed and keeps it in a vector whose names point
 * into that buffer. The position in the folder belongs to the descriptor, not to the reader, so
 * repeated calls on one descriptor go on to the folder's end.
 */
#include "platform/bulk_directory_reader.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace platform {

namespace {

// The head of the kernel's record of getdents64; the name follows at kDirentNameOffset.
struct LinuxDirent64 {
    std::uint64_t d_ino;
    std::int64_t d_off;
    unsigned short d_reclen;
    unsigned char d_type;
};
// 8 + 8 + 2 + 1 bytes come before the name; sizeof would give 24, as the struct is padded to a
// multiple of 8.
constexpr std::size_t kDirentNameOffset = 19;
// The shortest listing record (a name of up to four bytes) and room for the longest one.
constexpr std::size_t kShortestRecord = 24;
// A 255-byte name takes 19 + 255 + 1 = 275 bytes, padded to 280, so at least one record fits.
constexpr std::size_t kSmallestListing = 1024;

ObjectType typeFromMode(mode_t mode) {
    switch (mode & S_IFMT) {
        case S_IFREG: return ObjectType::Regular;
        case S_IFDIR: return ObjectType::Folder;
        case S_IFBLK: return ObjectType::BlockDevice;
        case S_IFCHR: return ObjectType::CharacterDevice;
        case S_IFLNK: return ObjectType::SymbolicLink;
        case S_IFSOCK: return ObjectType::Socket;
        case S_IFIFO: return ObjectType::Fifo;
        default: return ObjectType::None;
    }
}

ObjectType typeFromDirentType(unsigned char type) {
    switch (type) {
        case DT_REG: return ObjectType::Regular;
        case DT_DIR: return ObjectType::Folder;
        case DT_BLK: return ObjectType::BlockDevice;
        case DT_CHR: return ObjectType::CharacterDevice;
        case DT_LNK: return ObjectType::SymbolicLink;
        case DT_SOCK: return ObjectType::Socket;
        case DT_FIFO: return ObjectType::Fifo;
        default: return ObjectType::None;
    }
}

}  // namespace

// The size is raised to the minimum, then rounded down to a multiple of 8: 1 becomes 1024, and so
// does 1030.
BulkDirectoryReader::BulkDirectoryReader(Detail detail, std::size_t listingBytes)
    : detail_(detail),
      listingBytes_(std::max(listingBytes, kSmallestListing) & ~static_cast<std::size_t>(7)),
      listing_(new char[listingBytes_]) {  // new aligns it for the kernel's 8-byte records
    // 25600 bytes hold at most 1066 records of 24 bytes, so the vector does not grow while read()
    // fills it.
    entries_.reserve(listingBytes_ / kShortestRecord + 1);
}

BulkDirectoryReader::~BulkDirectoryReader() = default;

int openFolderForBulkRead(const std::string& path, bool followFinalLink) {
    return ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | (followFinalLink ? 0 : O_NOFOLLOW));
}

int openSubfolderForBulkRead(int parentFd, const std::string& name) {
    return ::openat(parentFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW);
}

int BulkDirectoryReader::read(int fd) {
    entries_.clear();
    const bool withAttributes = detail_ == Detail::Attributes;
    constexpr unsigned kStatMask = STATX_TYPE | STATX_MODE | STATX_SIZE | STATX_BLOCKS | STATX_NLINK | STATX_INO;
    // Accepts attributes a network file system has cached, and does not set off an automount.
    constexpr int kStatFlags = AT_SYMLINK_NOFOLLOW | AT_STATX_DONT_SYNC | AT_NO_AUTOMOUNT;
    bool folderDeviceKnown = false;
    dev_t folderDevice = 0;
    for (;;) {
        const long listed = ::syscall(SYS_getdents64, fd, listing_.get(), listingBytes_);
        if (listed < 0) return -1;
        if (listed == 0) return 0;
        for (long pos = 0; pos < listed;) {
            const auto* record = reinterpret_cast<const LinuxDirent64*>(listing_.get() + pos);
            const char* name = listing_.get() + pos + kDirentNameOffset;
            // Moved on before the checks below, so that `continue` goes to the next record.
            pos += record->d_reclen;
            if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) continue;

            DirectoryEntry entry;
            entry.name = std::string_view(name);
            entry.type = typeFromDirentType(record->d_type);
            entry.inode = record->d_ino;
            // A file system may list an entry without its type (DT_UNKNOWN), so even a reader of
            // names and types has to stat that one.
            if (withAttributes || entry.type == ObjectType::None) {
                struct statx stx;
                if (::statx(fd, name, kStatFlags, kStatMask, &stx) == 0) {
                    entry.type = typeFromMode(stx.stx_mode);
                    if (withAttributes) {
                        entry.hasAttributes = true;
                        entry.linkCount = stx.stx_nlink;
                        entry.size = static_cast<std::int64_t>(stx.stx_size);
                        entry.allocatedSize = static_cast<std::int64_t>(stx.stx_blocks) * 512;
                        entry.device = makedev(stx.stx_dev_major, stx.stx_dev_minor);
                        entry.inode = stx.stx_ino;
                    }
                    if (withAttributes && entry.type == ObjectType::Folder) {
                        // The mount-root bit counts only where the mask says it is reported.
                        // Failing that, a device other than the open folder's marks a mount point;
                        // the folder's device is looked up at most once per read, when first
                        // needed.
                        entry.mountPoint = (stx.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) &&
                                           (stx.stx_attributes & STATX_ATTR_MOUNT_ROOT);
                        if (!entry.mountPoint) {
                            if (!folderDeviceKnown) {
                                struct stat own;
                                if (::fstat(fd, &own) == 0) folderDevice = own.st_dev;
                                folderDeviceKnown = true;
                            }
                            entry.mountPoint = entry.device != folderDevice;
                        }
                    }
                } else if (errno == ENOENT) {
                    // Any other failure, such as EACCES, keeps the entry with its name, listed
                    // type and inode.
                    continue;  // gone since the listing
                }
            }
            entries_.push_back(entry);
        }
        // Zero tells the caller that the folder has ended, so a slice that left no entries must
        // not return.
        if (!entries_.empty()) return static_cast<int>(entries_.size());
        // Only "." and ".." (or vanished entries) in this part of the listing: read on.
    }
}

}  // namespace platform
