#pragma once

// Reading a folder's entries with their attributes in bulk: each read lists a slice of the open
// folder with getdents64 and, when attributes are asked for, stats each entry with statx relative
// to the folder; the entries come back typed, as a span of DirectoryEntry.
//
// What Linux gives: allocated size = blocks x 512; a folder is a mount point when it is the root
// of a mount or its device differs from the open folder's; there are no Finder flags, aliases or
// invisible bits (dot-names are what hides an entry here). Names are the file system's bytes and
// point into the reader's own buffer: they, and the span, last until its next read. "." and ".."
// are left out.
//
// A reader is used by one thread at a time; a read that another thread gave up on keeps writing
// into its reader, so the giver-up takes a new one.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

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

// One entry of a folder. Without attributes (or when its stat failed but for a vanished entry)
// only the name and the type from the listing are set.
struct DirectoryEntry {
    std::string_view name;
    ObjectType type = ObjectType::None;
    bool hasAttributes = false;
    bool mountPoint = false;  // folders only
    std::uint32_t linkCount = 0;
    std::int64_t size = 0;           // length in bytes
    std::int64_t allocatedSize = 0;  // blocks x 512
    std::uint64_t device = 0;        // makedev of the file system's device
    std::uint64_t inode = 0;
};

class BulkDirectoryReader {
public:
    // Bytes of listing per read, as many entries as fit.
    static constexpr std::size_t kDefaultListingBytes = 25600;
    enum class Detail { NamesAndTypes, Attributes };

    explicit BulkDirectoryReader(Detail detail = Detail::Attributes, std::size_t listingBytes = kDefaultListingBytes);
    ~BulkDirectoryReader();
    BulkDirectoryReader(const BulkDirectoryReader&) = delete;
    BulkDirectoryReader& operator=(const BulkDirectoryReader&) = delete;

    // Reads the next entries of the open folder `fd`: answers how many (0 at the end of the
    // folder), or -1 with errno set. Entries that vanish between the listing and their stat are
    // left out.
    int read(int fd);
    std::span<const DirectoryEntry> entries() const { return entries_; }

private:
    Detail detail_;
    std::size_t listingBytes_;
    std::unique_ptr<char[]> listing_;
    std::vector<DirectoryEntry> entries_;  // room for a full listing, touched only as filled
};

// Opens a folder for bulk reading (read-only, closed on exec; a final symbolic link is followed
// only when asked). Answers the descriptor, or -1 with errno set.
int openFolderForBulkRead(const std::string& path, bool followFinalLink = false);
// Opens the folder `name` of the open folder `parentFd` the same way, never following a
// symbolic link, so a folder at any depth opens without its full path.
int openSubfolderForBulkRead(int parentFd, const std::string& name);

}  // namespace platform
