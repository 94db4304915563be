#pragma once

// Reading a folder's entries with their attributes in bulk: one call fills a caller's buffer
// with one record per entry, in the layout below, from getdents64 and statx relative to the
// open folder.
//
// Record layout (all values in native byte order; 8-byte values are not aligned, read them
// with memcpy):
//   0   u32  length of the record (a multiple of 8)
//   4   5 x u32  the attributes actually returned: common, volume, folder, file, fork
//   24  then each returned attribute, in this order:
//       name reference (i32 offset from the reference's own address, u32 length with the NUL)
//       device (u64, makedev of the file system's device)
//       object type (u32, ObjectType)
//       Finder information (32 bytes)
//       file identifier (u64, the inode number)
//       file: link count (u32), total size (i64), allocated size (i64)
//       folder: link count (u32), entry count (u32), mount status (u32)
//   the name's bytes and a NUL follow the attributes.
// The device, when asked for, is returned only for files with more than one link: those are the
// only ones a caller must tell apart from their other links. The file identifier is returned
// for every entry.
//
// What Linux gives: allocated size = blocks x 512; a folder is a mount point when it is the
// root of a mount or its device differs from the open folder's; there are no Finder flags,
// aliases or invisible bits (the Finder information is all zero; dot-names are what hides an
// entry here). The entry count of a folder is never returned (reading it would mean reading
// the folder). Names are the file system's bytes. "." and ".." are left out.

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

// Common attributes.
inline constexpr std::uint32_t kAttrCommonName = 0x00000001;
inline constexpr std::uint32_t kAttrCommonDevice = 0x00000002;
inline constexpr std::uint32_t kAttrCommonObjectType = 0x00000008;
inline constexpr std::uint32_t kAttrCommonFinderInfo = 0x00004000;
inline constexpr std::uint32_t kAttrCommonFileId = 0x02000000;
inline constexpr std::uint32_t kAttrCommonReturnedAttributes = 0x80000000;
// Folder attributes.
inline constexpr std::uint32_t kAttrFolderLinkCount = 0x00000001;
inline constexpr std::uint32_t kAttrFolderEntryCount = 0x00000002;
inline constexpr std::uint32_t kAttrFolderMountStatus = 0x00000004;
// File attributes.
inline constexpr std::uint32_t kAttrFileLinkCount = 0x00000001;
inline constexpr std::uint32_t kAttrFileTotalSize = 0x00000002;
inline constexpr std::uint32_t kAttrFileAllocatedSize = 0x00000004;
// Mount status bits.
inline constexpr std::uint32_t kMountStatusMountPoint = 0x00000001;
// Options.
inline constexpr std::uint64_t kBulkReadNoFollow = 0x00000001;

inline constexpr std::size_t kFinderInfoBytes = 32;
inline constexpr std::size_t kBulkRecordHeaderBytes = 24;

enum class ObjectType : std::uint32_t {
    None = 0,
    Regular = 1,
    Folder = 2,
    BlockDevice = 3,
    CharacterDevice = 4,
    SymbolicLink = 5,
    Socket = 6,
    Fifo = 7,
};

// Which attributes a bulk read returns. Attributes not listed above are ignored.
struct BulkAttributeRequest {
    std::uint16_t bitmapCount = 5;
    std::uint32_t commonAttributes = 0;
    std::uint32_t volumeAttributes = 0;
    std::uint32_t folderAttributes = 0;
    std::uint32_t fileAttributes = 0;
    std::uint32_t forkAttributes = 0;
};

struct AttributeReference {
    std::int32_t dataOffset;
    std::uint32_t length;
};

// Opens a folder for bulk reading (read-only, closed on exec; a final symbolic link is followed
// only when asked). Answers the descriptor, or -1 with errno set.
int openFolderForBulkRead(const std::string& path, bool followFinalLink = false);
// Opens the folder `name` of the open folder `parentFd` the same way, never following a
// symbolic link, so a folder at any depth opens without its full path.
int openSubfolderForBulkRead(int parentFd, const std::string& name);

// Reads the next entries of the open folder `fd` into `buffer`: answers how many records it
// wrote (0 at the end of the folder), or -1 with errno set. Entries that vanish between the
// listing and their stat are left out; an entry whose stat fails otherwise is given with its
// name and type only. Never writes past `size`; a buffer under 1,400 bytes is refused
// (EINVAL).
int readBulkAttributes(int fd, const BulkAttributeRequest& request, void* buffer,
                       std::size_t size, std::uint64_t options);

}  // namespace platform
