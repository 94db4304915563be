/*
 * Gives minizip a set of callbacks that work on a byte vector through one shared position. The
 * object itself travels as the opaque pointer and comes back as the stream, so each callback finds
 * its state there. Reads and seeks stay within the vector; only a write can lengthen it.
 */
#include "foundation/zip_memory_file.h"

#include <algorithm>
#include <cstring>

namespace {

// The name and mode are ignored, and opening does not move the position back to the start.
voidpf ZCALLBACK openMemory(voidpf opaque, const void*, int) { return opaque; }
int ZCALLBACK closeMemory(voidpf, voidpf) { return 0; }
int ZCALLBACK noError(voidpf, voidpf) { return 0; }

}  // namespace

zlib_filefunc64_def ZipMemoryFile::functions() {
    zlib_filefunc64_def funcs{};
    funcs.zopen64_file = openMemory;
    funcs.zread_file = read;
    funcs.zwrite_file = write;
    funcs.ztell64_file = tell;
    funcs.zseek64_file = seek;
    funcs.zclose_file = closeMemory;
    funcs.zerror_file = noError;
    funcs.opaque = this;
    return funcs;
}

uLong ZCALLBACK ZipMemoryFile::read(voidpf, voidpf stream, void* buf, uLong size) {
    auto* f = static_cast<ZipMemoryFile*>(stream);
    // A short count marks the end: at position 8 of 10 bytes, a request for 5 gives 2.
    const uLong n = static_cast<uLong>(std::min<ZPOS64_T>(size, f->data_->size() - f->pos_));
    if (n) std::memcpy(buf, f->data_->data() + f->pos_, n);
    f->pos_ += n;
    return n;
}

uLong ZCALLBACK ZipMemoryFile::write(voidpf, voidpf stream, const void* buf, uLong size) {
    auto* f = static_cast<ZipMemoryFile*>(stream);
    if (!f->output_) return 0;
    // Grows only past the end: 10 bytes written at 96 of 100 make 106, while earlier positions are
    // overwritten in place.
    if (f->pos_ + size > f->output_->size()) f->output_->resize(f->pos_ + size);
    if (size) std::memcpy(f->output_->data() + f->pos_, buf, size);
    f->pos_ += size;
    return size;
}

ZPOS64_T ZCALLBACK ZipMemoryFile::tell(voidpf, voidpf stream) { return static_cast<ZipMemoryFile*>(stream)->pos_; }

long ZCALLBACK ZipMemoryFile::seek(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
    auto* f = static_cast<ZipMemoryFile*>(stream);
    const ZPOS64_T size = f->data_->size();
    ZPOS64_T base = 0;
    switch (origin) {
        case ZLIB_FILEFUNC_SEEK_SET: base = 0; break;
        case ZLIB_FILEFUNC_SEEK_CUR: base = f->pos_; break;
        case ZLIB_FILEFUNC_SEEK_END: base = size; break;
        default: return -1;
    }
    // Never past the end: a damaged archive's offsets must not move reads outside it.
    if (offset > size || base > size - offset) return -1;
    f->pos_ = base + offset;
    return 0;
}
