#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Unpacking of resources the application carries in packed form:
//   scrambled zip archive -> member "_" -> encryption layer -> scrambled zip -> member "_".
//
// This is obfuscation, not protection: the password of the encryption layer is built
// from 16 key bytes that travel inside the packed data itself, so anyone with the data
// and this code can unpack it. It only keeps the resources from being read or
// altered casually in the bundle.

struct ByteRange {
    std::size_t location = 0;
    std::size_t length = 0;
};

// Layout constants shared by packing and unpacking.
namespace resource_packing {
inline constexpr std::size_t kLanes = 7;               // L
inline constexpr std::size_t kBitReversePeriod = 3;    // P
inline constexpr std::array<std::size_t, kLanes> kStorageOrder = {3, 0, 5, 1, 6, 2, 4};
inline constexpr std::array<bool, kLanes> kLaneStoredReversed = {false, true, false, false,
                                                                 true,  false, true};
inline constexpr std::array<std::uint8_t, 4> kZipSignature = {0x50, 0x4B, 0x03, 0x04};
inline constexpr std::size_t kKeyRegionSize = 48;
inline constexpr std::size_t kKeySize = 16;
inline constexpr std::array<std::size_t, kKeySize> kKeyPositions = {5,  41, 12, 0,  33, 19, 27, 8,
                                                                   46, 2,  38, 15, 23, 30, 11, 44};
}  // namespace resource_packing

class DataChangeCommon {
public:
    using Bytes = std::vector<std::uint8_t>;

    static std::string innerFileName() { return "_"; }
    static std::string tmpFileName() { return "tmp.dat"; }

    // A path that does not exist yet: folder + random name of 10 characters (longer
    // while taken). Without a folder, the process's private temporary folder is used.
    // Nothing is created at the path itself.
    static std::optional<std::string> buildTempPath();
    static std::optional<std::string> buildTempPathInPath(const std::optional<std::string>& folder);

    static std::string randomStringWithLength(long long length);
    static std::string randomStringWithLength(long long length, const std::string& alfabet);
    static std::string randomHexStringWithLength(long long length);

    static std::string hexStringFromData(const Bytes& data);
    // None when the text is not pairs of hexadecimal digits.
    static std::optional<Bytes> dataFromHexString(const std::string& text);

    // Reverses in place; the temporary copy is wiped.
    static void revertData(Bytes& data);
    static constexpr std::uint8_t reverseChar(std::uint8_t c) {
        c = static_cast<std::uint8_t>((c & 0xF0) >> 4 | (c & 0x0F) << 4);
        c = static_cast<std::uint8_t>((c & 0xCC) >> 2 | (c & 0x33) << 2);
        c = static_cast<std::uint8_t>((c & 0xAA) >> 1 | (c & 0x55) << 1);
        return c;
    }
    // False (nothing appended) when the range lies outside the source.
    static bool appendToData(Bytes& target, ByteRange range, const Bytes& source);

    // Overwrites with zeros and empties.
    static void wipe(Bytes& data);
};

class DataDecompressor {
public:
    using Bytes = std::vector<std::uint8_t>;

    static constexpr std::size_t kNoLimit = static_cast<std::size_t>(-1);

    // None when a stage would inflate past `limit` bytes.
    static std::optional<Bytes> decompressData(const Bytes& packed, std::size_t limit = kNoLimit);
    static Bytes unshakeZipData(const Bytes& stored);
    // The member "_" of a zip archive held in memory; none when it inflates past `limit`.
    static std::optional<Bytes> unzippedData(const Bytes& archive, std::size_t limit = kNoLimit);
    static std::optional<Bytes> decodeData(const Bytes& data);
    static std::optional<Bytes> dataFromData(const Bytes& data, ByteRange range);
};
