#include "platform/bulk_directory_reader.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/sysmacros.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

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
constexpr std::size_t kDirentNameOffset = 19;

// A listing record is at least 24 bytes and our record for the same name at most 92 bytes
// longer, so ours is at most five times the listing's: listing a fifth of the buffer at a
// time always fits, and no entry has to be held back for the next call.
constexpr std::size_t kListingShare = 5;
constexpr std::size_t kLargestListingChunk = 16 * 1024;
constexpr std::size_t kSmallestBuffer = 1400;  // five times the longest listing record, rounded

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

template <class T>
void put(char*& cursor, T value) {
    std::memcpy(cursor, &value, sizeof(T));
    cursor += sizeof(T);
}

struct FolderDevice {
    bool known = false;
    dev_t device = 0;
};

}  // namespace

int openFolderForBulkRead(const std::string& path, bool followFinalLink) {
    return ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | (followFinalLink ? 0 : O_NOFOLLOW));
}

int openSubfolderForBulkRead(int parentFd, const std::string& name) {
    return ::openat(parentFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW);
}

int readBulkAttributes(int fd, const BulkAttributeRequest& request, void* buffer,
                       std::size_t size, std::uint64_t options) {
    (void)options;  // entries are never followed
    if (buffer == nullptr || size < kSmallestBuffer || request.bitmapCount != 5) {
        errno = EINVAL;
        return -1;
    }
    const std::uint32_t common =
        request.commonAttributes & (kAttrCommonName | kAttrCommonDevice | kAttrCommonObjectType |
                                    kAttrCommonFinderInfo | kAttrCommonFileId | kAttrCommonReturnedAttributes);
    // Every entry gets its inode (the size tree keeps it to recognise the item later); the
    // device only a file with several links.
    const std::uint32_t linkIdentity = common & kAttrCommonDevice;
    const std::uint32_t fileAttrs =
        request.fileAttributes & (kAttrFileLinkCount | kAttrFileTotalSize | kAttrFileAllocatedSize);
    const std::uint32_t folderAttrs = request.folderAttributes & (kAttrFolderLinkCount | kAttrFolderMountStatus);
    const bool wantsReturned = (common & kAttrCommonReturnedAttributes) != 0;

    std::size_t chunk = size / kListingShare;
    if (chunk > kLargestListingChunk) chunk = kLargestListingChunk;
    chunk &= ~static_cast<std::size_t>(7);
    alignas(8) char listing[kLargestListingChunk];

    char* const out = static_cast<char*>(buffer);
    FolderDevice folderDevice;
    const unsigned statMask = STATX_TYPE | STATX_MODE | STATX_SIZE | STATX_BLOCKS | STATX_NLINK | STATX_INO;
    const int statFlags = AT_SYMLINK_NOFOLLOW | AT_STATX_DONT_SYNC | AT_NO_AUTOMOUNT;

    for (;;) {
        const long listed = ::syscall(SYS_getdents64, fd, listing, chunk);
        if (listed < 0) return -1;
        if (listed == 0) return 0;

        int count = 0;
        std::size_t written = 0;
        for (long pos = 0; pos < listed;) {
            const auto* entry = reinterpret_cast<const LinuxDirent64*>(listing + pos);
            const char* name = listing + pos + kDirentNameOffset;
            pos += entry->d_reclen;
            if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) continue;
            const std::size_t nameLength = std::strlen(name);

            ObjectType type = typeFromDirentType(entry->d_type);
            bool statted = false;
            struct statx stx;
            if (fileAttrs != 0 || folderAttrs != 0 || type == ObjectType::None) {
                if (::statx(fd, name, statFlags, statMask, &stx) == 0) {
                    statted = true;
                    type = typeFromMode(stx.stx_mode);
                } else if (errno == ENOENT) {
                    continue;  // gone since the listing
                }
            }
            const bool isFolder = type == ObjectType::Folder;
            const std::uint32_t returnedFile = (statted && !isFolder) ? fileAttrs : 0;
            const std::uint32_t returnedFolder = (statted && isFolder) ? folderAttrs : 0;
            const bool linked = statted && !isFolder && stx.stx_nlink > 1;
            const std::uint32_t returnedCommon = linked ? common : (common & ~linkIdentity);

            char* const record = out + written;
            char* cursor = record + sizeof(std::uint32_t);
            put<std::uint32_t>(cursor, returnedCommon);
            put<std::uint32_t>(cursor, 0);
            put<std::uint32_t>(cursor, returnedFolder);
            put<std::uint32_t>(cursor, returnedFile);
            put<std::uint32_t>(cursor, 0);
            if (!wantsReturned) cursor = record + sizeof(std::uint32_t);
            char* nameReference = nullptr;
            if (common & kAttrCommonName) {
                nameReference = cursor;
                cursor += sizeof(AttributeReference);
            }
            if (returnedCommon & kAttrCommonDevice)
                put<std::uint64_t>(cursor, makedev(stx.stx_dev_major, stx.stx_dev_minor));
            if (common & kAttrCommonObjectType) put<std::uint32_t>(cursor, static_cast<std::uint32_t>(type));
            if (common & kAttrCommonFinderInfo) {
                std::memset(cursor, 0, kFinderInfoBytes);
                cursor += kFinderInfoBytes;
            }
            if (returnedCommon & kAttrCommonFileId) put<std::uint64_t>(cursor, statted ? stx.stx_ino : entry->d_ino);
            if (returnedFile & kAttrFileLinkCount) put<std::uint32_t>(cursor, stx.stx_nlink);
            if (returnedFile & kAttrFileTotalSize) put<std::int64_t>(cursor, static_cast<std::int64_t>(stx.stx_size));
            if (returnedFile & kAttrFileAllocatedSize)
                put<std::int64_t>(cursor, static_cast<std::int64_t>(stx.stx_blocks) * 512);
            if (returnedFolder & kAttrFolderLinkCount) put<std::uint32_t>(cursor, stx.stx_nlink);
            if (returnedFolder & kAttrFolderMountStatus) {
                bool mountPoint = (stx.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) &&
                                  (stx.stx_attributes & STATX_ATTR_MOUNT_ROOT);
                if (!mountPoint) {
                    if (!folderDevice.known) {
                        struct stat own;
                        if (::fstat(fd, &own) == 0) folderDevice.device = own.st_dev;
                        folderDevice.known = true;
                    }
                    mountPoint = makedev(stx.stx_dev_major, stx.stx_dev_minor) != folderDevice.device;
                }
                put<std::uint32_t>(cursor, mountPoint ? kMountStatusMountPoint : 0);
            }
            if (nameReference != nullptr) {
                AttributeReference reference{static_cast<std::int32_t>(cursor - nameReference),
                                             static_cast<std::uint32_t>(nameLength + 1)};
                std::memcpy(nameReference, &reference, sizeof(reference));
                std::memcpy(cursor, name, nameLength + 1);
                cursor += nameLength + 1;
            }
            std::size_t length = static_cast<std::size_t>(cursor - record);
            const std::size_t padded = (length + 7) & ~static_cast<std::size_t>(7);
            std::memset(cursor, 0, padded - length);
            const auto recordLength = static_cast<std::uint32_t>(padded);
            std::memcpy(record, &recordLength, sizeof(recordLength));
            written += padded;
            ++count;
        }
        if (count > 0) return count;
        // Only "." and ".." (or vanished entries) in this part of the listing: read on.
    }
}

}  // namespace platform
