#include "foundation/resource_packer.h"

#include "foundation/file_manager_ops.h"
#include "foundation/password_data_cryptor.h"
#include "foundation/zip_memory_file.h"

#include <minizip/unzip.h>
#include <openssl/crypto.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

using Bytes = std::vector<std::uint8_t>;
namespace rp = resource_packing;

// ---- DataChangeCommon

std::optional<std::string> DataChangeCommon::buildTempPath() { return buildTempPathInPath({}); }

std::optional<std::string> DataChangeCommon::buildTempPathInPath(
    const std::optional<std::string>& folder) {
    // Never a folder of fixed name in the shared temporary directory: anyone could
    // have made it first. The process's private 0700 folder stands in for it.
    const std::optional<std::string> base = folder ? folder : FileManagerOps::processPrivateTempFolder();
    if (!base) return std::nullopt;
    const std::string prefix = base->empty() || base->back() == '/' ? *base : *base + "/";
    for (long long length = 10;; ++length) {
        std::string path = prefix + randomStringWithLength(length);
        if (!FileManagerOps::fileExistsWithoutTraversingSymbolicLinkAtPath(path)) return path;
    }
}

std::string DataChangeCommon::randomStringWithLength(long long length) {
    return FileManagerOps::randomStringWithLength(length);
}

std::string DataChangeCommon::randomStringWithLength(long long length, const std::string& alfabet) {
    return FileManagerOps::randomStringWithLength(length, alfabet);
}

std::string DataChangeCommon::randomHexStringWithLength(long long length) {
    return FileManagerOps::randomStringWithLength(length, "0123456789ABCDEF");
}

std::string DataChangeCommon::hexStringFromData(const Bytes& data) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(data.size() * 2);
    for (auto b : data) {
        out.push_back(kDigits[b >> 4]);
        out.push_back(kDigits[b & 0x0F]);
    }
    return out;
}

std::optional<Bytes> DataChangeCommon::dataFromHexString(const std::string& text) {
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    if (text.size() % 2 != 0) return std::nullopt;
    Bytes out;
    out.reserve(text.size() / 2);
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int hi = digit(text[i]), lo = digit(text[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out.push_back(static_cast<std::uint8_t>(hi << 4 | lo));
    }
    return out;
}

void DataChangeCommon::revertData(Bytes& data) {
    if (data.empty()) return;
    Bytes copy(data.rbegin(), data.rend());
    std::memcpy(data.data(), copy.data(), copy.size());
    wipe(copy);
}

bool DataChangeCommon::appendToData(Bytes& target, ByteRange range, const Bytes& source) {
    if (range.location > source.size() || range.length > source.size() - range.location)
        return false;
    for (std::size_t i = 0; i < range.length; ++i) target.push_back(source[range.location + i]);
    return true;
}

void DataChangeCommon::wipe(Bytes& data) {
    if (!data.empty()) OPENSSL_cleanse(data.data(), data.size());
    data.clear();
}

// ---- DataDecompressor

std::optional<Bytes> DataDecompressor::decompressData(const Bytes& packed, std::size_t limit) {
    Bytes outer = unshakeZipData(packed);
    std::optional<Bytes> member = unzippedData(outer, limit);
    DataChangeCommon::wipe(outer);
    if (!member) return std::nullopt;

    std::optional<Bytes> decoded = decodeData(*member);
    DataChangeCommon::wipe(*member);
    if (!decoded) return std::nullopt;

    Bytes inner = unshakeZipData(*decoded);
    DataChangeCommon::wipe(*decoded);
    std::optional<Bytes> resource = unzippedData(inner, limit);
    DataChangeCommon::wipe(inner);
    return resource;
}

Bytes DataDecompressor::unshakeZipData(const Bytes& stored) {
    const std::size_t n = stored.size();
    const std::size_t L = rp::kLanes;
    std::array<Bytes, rp::kLanes> lanes;
    std::size_t offset = 0;
    for (std::size_t lane : rp::kStorageOrder) {
        const std::size_t length = n / L + (lane < n % L ? 1 : 0);
        lanes[lane].assign(stored.begin() + static_cast<std::ptrdiff_t>(offset),
                           stored.begin() + static_cast<std::ptrdiff_t>(offset + length));
        offset += length;
    }
    for (std::size_t lane = 0; lane < L; ++lane)
        if (rp::kLaneStoredReversed[lane]) DataChangeCommon::revertData(lanes[lane]);

    Bytes out(rp::kZipSignature.size() + n);
    std::copy(rp::kZipSignature.begin(), rp::kZipSignature.end(), out.begin());
    std::size_t written = rp::kZipSignature.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Bytes& lane = lanes[i % L];
        if (i / L >= lane.size()) continue;
        std::uint8_t b = lane[i / L];
        if (i % rp::kBitReversePeriod == 0) b = DataChangeCommon::reverseChar(b);
        out[written++] = b;
    }
    out.resize(written);
    for (auto& lane : lanes) DataChangeCommon::wipe(lane);
    return out;
}

std::optional<Bytes> DataDecompressor::unzippedData(const Bytes& archive, std::size_t limit) {
    ZipMemoryFile file = ZipMemoryFile::reading(archive);
    zlib_filefunc64_def funcs = file.functions();
    unzFile zip = unzOpen2_64("memory", &funcs);
    if (!zip) {
        std::fprintf(stderr, "Resource unzip failed: not a zip archive\n");
        return std::nullopt;
    }
    std::optional<Bytes> result;
    if (unzLocateFile(zip, DataChangeCommon::innerFileName().c_str(), 1) == UNZ_OK &&
        unzOpenCurrentFile(zip) == UNZ_OK) {
        Bytes out;
        // Reserving up front keeps plain bytes from being left behind in buffers that a
        // growing vector frees.
        unz_file_info64 info{};
        if (unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) == UNZ_OK)
            out.reserve(static_cast<std::size_t>(std::min<ZPOS64_T>(info.uncompressed_size, 1u << 28)));
        std::uint8_t chunk[16384];
        int n = 0;
        bool tooLarge = false;
        while ((n = unzReadCurrentFile(zip, chunk, sizeof chunk)) > 0) {
            if (static_cast<std::size_t>(n) > limit - std::min(limit, out.size())) {
                tooLarge = true;
                break;
            }
            out.insert(out.end(), chunk, chunk + n);
        }
        OPENSSL_cleanse(chunk, sizeof chunk);
        // Closing checks the CRC of what was read.
        const int closed = unzCloseCurrentFile(zip);
        if (tooLarge) {
            DataChangeCommon::wipe(out);
            std::fprintf(stderr, "Resource unzip failed: member larger than %zu bytes\n", limit);
        } else if (n == 0 && closed == UNZ_OK) {
            result = std::move(out);
        } else {
            DataChangeCommon::wipe(out);
            std::fprintf(stderr, "Resource unzip failed: damaged member\n");
        }
    }
    unzClose(zip);
    return result;
}

std::optional<Bytes> DataDecompressor::decodeData(const Bytes& data) {
    if (data.size() < rp::kKeySize) return std::nullopt;
    Bytes key;
    Bytes cipher;
    key.reserve(rp::kKeySize);
    if (data.size() >= rp::kKeyRegionSize + rp::kKeySize) {
        bool isKey[rp::kKeyRegionSize] = {};
        for (std::size_t pos : rp::kKeyPositions) {
            key.push_back(data[pos]);
            isKey[pos] = true;
        }
        cipher.reserve(data.size() - rp::kKeySize);
        for (std::size_t i = 0; i < rp::kKeyRegionSize; ++i)
            if (!isKey[i]) cipher.push_back(data[i]);
        cipher.insert(cipher.end(), data.begin() + rp::kKeyRegionSize, data.end());
    } else {
        key.assign(data.begin(), data.begin() + rp::kKeySize);
        cipher.assign(data.begin() + rp::kKeySize, data.end());
    }
    std::string password = DataChangeCommon::hexStringFromData(key);
    DataChangeCommon::wipe(key);
    std::optional<Bytes> plain = PasswordDataCryptor::decrypt(cipher, password);
    OPENSSL_cleanse(password.data(), password.size());
    DataChangeCommon::wipe(cipher);
    if (!plain || plain->empty()) return std::nullopt;
    return plain;
}

std::optional<Bytes> DataDecompressor::dataFromData(const Bytes& data, ByteRange range) {
    Bytes out;
    if (!DataChangeCommon::appendToData(out, range, data)) return std::nullopt;
    return out;
}
