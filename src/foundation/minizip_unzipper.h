#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Anything that unpacks a zip archive into a folder.
class VXUnzipper {
public:
    virtual ~VXUnzipper() = default;
    virtual bool unzipFileAtPath(const std::string& zipPath, const std::string& destination) = 0;
};

// The program's one zip unpacker, over minizip; archives come from outside, so:
// - The archive is held in memory once and both checked and unpacked from those bytes.
// - Before anything is written the whole archive is refused when a member's path is absolute or
//   has a ".." component, when a member is a link or anything else that is neither a file nor a
//   folder, is encrypted or packed by a method other than store or deflate, or when the archive,
//   a member, the declared total or the number of members is past its limit.
// - Every member must unpack to exactly the size it declares and match its CRC; one that ends
//   early, runs on past its size or fails the CRC stops the unpacking with a failure.
// - Folders are made and entered one at a time from the open destination, and files created,
//   without following a link, so nothing lands outside the destination.
// A failure may leave what was unpacked before it: callers unpack into a folder they can drop.
class MinizipUnzipper : public VXUnzipper {
public:
    using Bytes = std::vector<std::uint8_t>;

    struct Limits {
        std::uint64_t archiveSize;  // bytes of the archive itself
        std::uint64_t memberSize;   // bytes one member unpacks to
        std::uint64_t totalSize;    // bytes all members unpack to
        std::uint64_t memberCount;  // entries, folders included
    };
    static constexpr std::uint64_t kDefaultMaximumSize = 256ull << 20;
    static constexpr std::uint64_t kDefaultMaximumMemberCount = 100000;

    // Integers in the standard user defaults for withSettings(); 0 or less, or none: the default.
    static constexpr const char* kMaximumArchiveSizeKey = "UnzipMaximumArchiveSize";
    static constexpr const char* kMaximumMemberSizeKey = "UnzipMaximumMemberSize";
    static constexpr const char* kMaximumTotalSizeKey = "UnzipMaximumTotalSize";
    static constexpr const char* kMaximumMemberCountKey = "UnzipMaximumMemberCount";

    // One maximum for the archive, a member and the total; the default member count.
    explicit MinizipUnzipper(std::uint64_t maximumSize = kDefaultMaximumSize)
        : limits_{maximumSize, maximumSize, maximumSize, kDefaultMaximumMemberCount} {}
    explicit MinizipUnzipper(const Limits& limits) : limits_(limits) {}
    // The limits of the settings above.
    static MinizipUnzipper withSettings();

    const Limits& limits() const { return limits_; }

    bool unzipFileAtPath(const std::string& zipPath, const std::string& destination) override;
    // The same for an archive already in memory (a download), without a file in between.
    bool unzipData(const Bytes& archive, const std::string& destination) const;

    // Whether an entry name stays inside the destination.
    static bool isSafeEntryName(const std::string& name);

private:
    Limits limits_;
};
