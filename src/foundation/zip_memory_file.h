#pragma once

// minizip's I/O over a zip archive held in memory, for unzOpen2_64 and zipOpen2_64:
//
//     ZipMemoryFile file = ZipMemoryFile::reading(archive);
//     zlib_filefunc64_def functions = file.functions();
//     unzFile zip = unzOpen2_64("memory", &functions);

#include <minizip/ioapi.h>

#include <cstdint>
#include <vector>

class ZipMemoryFile {
public:
    using Bytes = std::vector<std::uint8_t>;

    // Reads `archive`; writes fail.
    static ZipMemoryFile reading(const Bytes& archive) { return ZipMemoryFile(&archive, nullptr); }
    // Writes into `archive`, which grows as needed, and reads back what is there.
    static ZipMemoryFile writing(Bytes& archive) { return ZipMemoryFile(&archive, &archive); }

    // Bound to this object, which (like the archive) must outlive the zip handle.
    zlib_filefunc64_def functions();

private:
    ZipMemoryFile(const Bytes* data, Bytes* output) : data_(data), output_(output) {}

    static uLong ZCALLBACK read(voidpf, voidpf stream, void* buf, uLong size);
    static uLong ZCALLBACK write(voidpf, voidpf stream, const void* buf, uLong size);
    static ZPOS64_T ZCALLBACK tell(voidpf, voidpf stream);
    static long ZCALLBACK seek(voidpf, voidpf stream, ZPOS64_T offset, int origin);

    const Bytes* data_;
    Bytes* output_;
    ZPOS64_T pos_ = 0;
};
