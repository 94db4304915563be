#pragma once

// Test-side zip writer that can lie: each member may declare another size or CRC than its bytes
// have, record a Unix file type (a link), or be stored instead of deflated. Header-only.

#include "foundation/zip_memory_file.h"

#include <minizip/zip.h>
#include <sys/stat.h>
#include <zlib.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zip_testing {

using Bytes = std::vector<std::uint8_t>;

inline Bytes bytesOf(std::string_view s) { return Bytes(s.begin(), s.end()); }

struct Member {
    std::string name;
    Bytes data = {};
    std::optional<std::uint64_t> declaredSize = {};  // none: the true size
    std::optional<uLong> declaredCrc = {};           // none: the true CRC
    unsigned unixMode = 0;                      // e.g. S_IFLNK | 0777; 0: none recorded
    bool stored = false;                        // method 0 instead of deflate
};

inline Bytes rawDeflate(const Bytes& plain) {
    z_stream z{};
    deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    Bytes out(deflateBound(&z, plain.size()) + 16);
    z.next_in = const_cast<Bytef*>(plain.data());
    z.avail_in = static_cast<uInt>(plain.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

inline Bytes zipOf(const std::vector<Member>& members) {
    Bytes archive;
    ZipMemoryFile file = ZipMemoryFile::writing(archive);
    zlib_filefunc64_def funcs = file.functions();
    zipFile zip = zipOpen2_64("memory", APPEND_STATUS_CREATE, nullptr, &funcs);
    if (!zip) return {};
    for (const Member& m : members) {
        zip_fileinfo info{};
        info.external_fa = static_cast<uLong>(m.unixMode) << 16;
        const uLong madeBy = m.unixMode ? (3u << 8) | 20u : 20u;
        const int method = m.stored ? 0 : Z_DEFLATED;
        zipOpenNewFileInZip4_64(zip, m.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, method,
                                Z_DEFAULT_COMPRESSION, 1, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY, nullptr, 0,
                                madeBy, 0, 0);
        const Bytes packed = m.stored ? m.data : rawDeflate(m.data);
        if (!packed.empty()) zipWriteInFileInZip(zip, packed.data(), static_cast<unsigned>(packed.size()));
        const uLong crc = crc32(0, m.data.data(), static_cast<uInt>(m.data.size()));
        zipCloseFileInZipRaw64(zip, m.declaredSize.value_or(m.data.size()), m.declaredCrc.value_or(crc));
    }
    zipClose(zip, nullptr);
    return archive;
}

}  // namespace zip_testing
