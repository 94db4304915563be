#pragma once

// Test-side packing: the inverse of DataDecompressor, with the same constants, plus an
// in-memory zip writer. Header-only so that only tests pull it in.

#include "foundation/password_data_cryptor.h"
#include "foundation/resource_packer.h"
#include "foundation/zip_memory_file.h"

#include <minizip/zip.h>
#include <openssl/rand.h>

#include <string>
#include <utility>
#include <vector>

namespace packer_testing {

using Bytes = std::vector<std::uint8_t>;

inline Bytes bytesOf(std::string_view s) { return Bytes(s.begin(), s.end()); }

// A zip archive (deflated members) built in memory. Names are stored as given, so
// tests can make hostile ones ("../x", "/x").
inline Bytes zipInMemory(const std::vector<std::pair<std::string, Bytes>>& members) {
    Bytes archive;
    ZipMemoryFile file = ZipMemoryFile::writing(archive);
    zlib_filefunc64_def funcs = file.functions();
    zipFile zip = zipOpen2_64("memory", APPEND_STATUS_CREATE, nullptr, &funcs);
    if (!zip) return {};
    for (const auto& [name, data] : members) {
        zip_fileinfo info{};
        zipOpenNewFileInZip64(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                              Z_DEFAULT_COMPRESSION, 0);
        if (!data.empty()) zipWriteInFileInZip(zip, data.data(), static_cast<unsigned>(data.size()));
        zipCloseFileInZip(zip);
    }
    zipClose(zip, nullptr);
    return archive;
}

// The inverse of DataDecompressor::unshakeZipData: drops the signature and deals the
// rest into lanes.
inline Bytes shakeZipData(const Bytes& archive) {
    namespace rp = resource_packing;
    const std::size_t skip = std::min<std::size_t>(archive.size(), rp::kZipSignature.size());
    std::array<Bytes, rp::kLanes> lanes;
    for (std::size_t i = 0; i + skip < archive.size(); ++i) {
        std::uint8_t b = archive[i + skip];
        if (i % rp::kBitReversePeriod == 0) b = DataChangeCommon::reverseChar(b);
        lanes[i % rp::kLanes].push_back(b);
    }
    Bytes out;
    for (std::size_t lane : rp::kStorageOrder) {
        if (rp::kLaneStoredReversed[lane]) DataChangeCommon::revertData(lanes[lane]);
        out.insert(out.end(), lanes[lane].begin(), lanes[lane].end());
    }
    return out;
}

// The encryption layer with a fresh random key (and, through the cryptor, a new salt).
inline Bytes encodeData(const Bytes& plain, Bytes* keyOut = nullptr) {
    namespace rp = resource_packing;
    Bytes key(rp::kKeySize);
    RAND_bytes(key.data(), static_cast<int>(key.size()));
    if (keyOut) *keyOut = key;
    const Bytes cipher =
        PasswordDataCryptor::encrypt(plain, DataChangeCommon::hexStringFromData(key)).value();
    Bytes out;
    if (cipher.size() + rp::kKeySize >= rp::kKeyRegionSize + rp::kKeySize) {
        out.assign(rp::kKeyRegionSize, 0);
        bool isKey[rp::kKeyRegionSize] = {};
        for (std::size_t k = 0; k < rp::kKeySize; ++k) {
            out[rp::kKeyPositions[k]] = key[k];
            isKey[rp::kKeyPositions[k]] = true;
        }
        std::size_t c = 0;
        for (std::size_t i = 0; i < rp::kKeyRegionSize; ++i)
            if (!isKey[i]) out[i] = cipher[c++];
        out.insert(out.end(), cipher.begin() + static_cast<std::ptrdiff_t>(c), cipher.end());
    } else {
        out = key;
        out.insert(out.end(), cipher.begin(), cipher.end());
    }
    return out;
}

inline Bytes packResource(const Bytes& resource) {
    const std::string inner = DataChangeCommon::innerFileName();
    const Bytes innerArchive = shakeZipData(zipInMemory({{inner, resource}}));
    return shakeZipData(zipInMemory({{inner, encodeData(innerArchive)}}));
}

}  // namespace packer_testing
