/*
 * Unpacks a zip archive into an existing folder in two passes over the same bytes in memory. The
 * first pass walks the entries and rejects the whole archive for a bad name, a special file type,
 * encryption, an unsupported method or an exceeded limit. The second makes the folders and writes
 * the files through descriptors relative to the destination. minizip finds the entries and hands
 * out their packed bytes; inflating and checking size and CRC happen here. A failure in the second
 * pass returns false and leaves what was already written.
 */
#include "foundation/minizip_unzipper.h"

#include "foundation/zip_memory_file.h"
#include "platform/user_defaults.h"

#include <minizip/unzip.h>
#include <zlib.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <utility>

namespace {

// A descriptor closed when it goes.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    void reset(int fd) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }
    // The caller takes over closing the descriptor; the -1 left behind makes the destructor skip
    // it.
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

// The whole file, or none when it cannot be read or is larger than `limit`.
std::optional<MinizipUnzipper::Bytes> readWholeFile(const std::string& path, std::uint64_t limit) {
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat st;
    // The size is tested here before reading and again in the loop, because the file can grow
    // after fstat.
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) ||
        static_cast<std::uint64_t>(st.st_size) > limit)
        return std::nullopt;
    MinizipUnzipper::Bytes bytes;
    bytes.reserve(static_cast<std::size_t>(st.st_size));
    std::uint8_t chunk[65536];
    for (;;) {
        const ssize_t n = ::read(fd.get(), chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 || bytes.size() + static_cast<std::size_t>(n) > limit) return std::nullopt;
        if (n == 0) return bytes;
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
}

// The folder of `components` below the open folder `base`, each made where missing and opened
// without following a link, so that no folder on the way can be swapped for one. -1 on failure.
int openFoldersBelow(int base, const std::vector<std::string>& components) {
    // Works on a duplicate, so the caller's `base` stays open and an empty list still yields a
    // descriptor for the caller to close.
    Descriptor current(::fcntl(base, F_DUPFD_CLOEXEC, 0));
    for (const std::string& name : components) {
        if (current.get() < 0) return -1;
        if (name.empty() || name == ".") continue;
        // An existing name passes here whatever it is; the openat below then refuses a plain file
        // or a link.
        if (::mkdirat(current.get(), name.c_str(), 0755) != 0 && errno != EEXIST) return -1;
        // The child is opened before reset closes its parent. A failed open stores -1, which the
        // next round or the final release hands back.
        current.reset(::openat(current.get(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    }
    return current.release();
}

bool writeAll(int fd, const std::uint8_t* data, std::size_t size) {
    for (std::size_t done = 0; done < size;) {
        const ssize_t w = ::write(fd, data + done, size - done);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        done += static_cast<std::size_t>(w);
    }
    return true;
}

constexpr uLong kEncrypted = 1;
constexpr int kStored = 0;

// The Unix file type an entry records, 0 when its maker recorded none.
unsigned unixFileType(const unz_file_info64& info) {
    // The high byte of the version field names the system that made the entry: 0x031E gives 3. For
    // such makers the upper 16 bits of the attributes hold the Unix mode, so 0x81A40000 gives
    // 0x81A4, which masks to S_IFREG.
    const uLong madeBy = info.version >> 8;
    if (madeBy != 3 /* Unix */ && madeBy != 19 /* OS X */) return 0;
    return static_cast<unsigned>(info.external_fa >> 16) & S_IFMT;
}

// Either sign is enough: "docs/" is a folder by its name, and "docs" is one when its recorded type
// is S_IFDIR.
bool isFolderEntry(const std::string& name, const unz_file_info64& info) {
    return (!name.empty() && (name.back() == '/' || name.back() == '\\')) || unixFileType(info) == S_IFDIR;
}

// Reads the open entry's packed bytes (raw) and writes what they unpack to: exactly the
// declared size, with the declared CRC, or false.
bool unpackEntry(unzFile zip, const unz_file_info64& info, int method, int out) {
    std::vector<std::uint8_t> in(65536), plain(65536);
    z_stream z{};
    const bool inflating = method != kStored;
    // Negative window bits make zlib expect bare deflate data, as zip entries carry no zlib header
    // or checksum.
    if (inflating && inflateInit2(&z, -MAX_WBITS) != Z_OK) return false;
    struct End {
        z_stream* z;
        bool on;
        ~End() {
            if (on) inflateEnd(z);
        }
    } end{&z, inflating};

    std::uint64_t produced = 0;
    uLong crc = crc32(0, nullptr, 0);
    bool streamEnded = false;
    auto emit = [&](const std::uint8_t* data, std::size_t n) {
        // The subtraction cannot wrap, since `produced` never passes the declared size. With 100
        // declared and 90 produced, a piece of 11 bytes fails before any of it is written.
        if (n > info.uncompressed_size - produced) return false;  // runs on past its size
        produced += n;
        crc = crc32(crc, data, static_cast<uInt>(n));
        return writeAll(out, data, n);
    };
    for (;;) {
        const int n = unzReadCurrentFile(zip, in.data(), static_cast<unsigned>(in.size()));
        if (n < 0) return false;
        if (n == 0) break;
        if (!inflating) {
            if (!emit(in.data(), static_cast<std::size_t>(n))) return false;
            continue;
        }
        if (streamEnded) continue;  // padding after the packed stream
        z.next_in = in.data();
        z.avail_in = static_cast<uInt>(n);
        // One chunk of input can unpack to far more than 65536 bytes, so the output buffer is
        // emptied and offered again until the input is used up.
        while (z.avail_in > 0 && !streamEnded) {
            z.next_out = plain.data();
            z.avail_out = static_cast<uInt>(plain.size());
            const int rc = inflate(&z, Z_NO_FLUSH);
            if (rc != Z_OK && rc != Z_STREAM_END) return false;
            if (!emit(plain.data(), plain.size() - z.avail_out)) return false;
            streamEnded = rc == Z_STREAM_END;
        }
    }
    while (inflating && !streamEnded) {  // what zlib still holds back
        z.next_out = plain.data();
        z.avail_out = static_cast<uInt>(plain.size());
        const int rc = inflate(&z, Z_FINISH);
        // Under Z_FINISH, Z_BUF_ERROR can merely mean that the output buffer is full, so it is
        // accepted as long as bytes keep coming.
        if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR) return false;
        const std::size_t got = plain.size() - z.avail_out;
        if (!emit(plain.data(), got)) return false;
        streamEnded = rc == Z_STREAM_END;
        if (!streamEnded && got == 0) return false;  // the packed stream ends early
    }
    // Catches entries that fall short, which emit cannot see: 10 bytes declared and 7 stored ends
    // here with false.
    return produced == info.uncompressed_size && crc == info.crc;
}

std::uint64_t setting(const char* key, std::uint64_t fallback) {
    const std::int64_t value = platform::UserDefaults::standard()->integerForKey(key);
    // Zero and negative settings give the fallback; cast to unsigned, a -1 would otherwise become
    // an enormous limit.
    return value > 0 ? static_cast<std::uint64_t>(value) : fallback;
}

}  // namespace

MinizipUnzipper MinizipUnzipper::withSettings() {
    return MinizipUnzipper(Limits{setting(kMaximumArchiveSizeKey, kDefaultMaximumSize),
                                  setting(kMaximumMemberSizeKey, kDefaultMaximumSize),
                                  setting(kMaximumTotalSizeKey, kDefaultMaximumSize),
                                  setting(kMaximumMemberCountKey, kDefaultMaximumMemberCount)});
}

bool MinizipUnzipper::isSafeEntryName(const std::string& name) {
    if (name.empty() || name[0] == '/' || name[0] == '\\') return false;
    if (name.find('\0') != std::string::npos) return false;
    // A drive letter ("C:...") is absolute for the archive's maker.
    if (name.size() >= 2 && name[1] == ':') return false;
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find_first_of("/\\", start);
        if (end == std::string::npos) end = name.size();
        // Whole parts are compared, so "a/../b" is refused while "a..b" passes. Both separators
        // split, which also catches "a\..\b".
        if (name.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

bool MinizipUnzipper::unzipFileAtPath(const std::string& zipPath, const std::string& destination) {
    // Read once: the names are checked and the entries unpacked from the same bytes, so a file
    // changed on disk meanwhile cannot slip an entry past the check.
    const auto archive = readWholeFile(zipPath, limits_.archiveSize);
    return archive && unzipData(*archive, destination);
}

bool MinizipUnzipper::unzipData(const Bytes& archive, const std::string& destination) const {
    // Repeated here because callers can pass bytes directly, without going through readWholeFile.
    if (archive.size() > limits_.archiveSize) return false;
    ZipMemoryFile memory = ZipMemoryFile::reading(archive);
    zlib_filefunc64_def functions = memory.functions();
    unzFile zip = unzOpen2_64("memory", &functions);
    if (!zip) return false;
    // Declared after `memory` and `functions`, so it is destroyed first and the archive is closed
    // while both still exist.
    struct Closer {
        unzFile z;
        ~Closer() { unzClose(z); }
    } closer{zip};

    unz_file_info64 info{};
    auto entryName = [&](std::string& name) {
        if (unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
            return false;
        // The first call only learns the length. Keeping the full recorded length leaves an
        // embedded zero byte visible to isSafeEntryName; the extra byte offered below is for the
        // terminator.
        name.assign(info.size_filename, '\0');
        return unzGetCurrentFileInfo64(zip, &info, name.data(), info.size_filename + 1, nullptr, 0,
                                       nullptr, 0) == UNZ_OK;
    };

    // First pass: nothing is written unless every entry passes.
    std::string name;
    std::uint64_t declared = 0, count = 0;
    int rc = unzGoToFirstFile(zip);
    while (rc == UNZ_OK) {
        if (++count > limits_.memberCount) return false;
        if (!entryName(name) || !isSafeEntryName(name)) return false;
        const unsigned type = unixFileType(info);
        if (type != 0 && type != S_IFREG && type != S_IFDIR) return false;  // links, devices, pipes
        if (info.flag & kEncrypted) return false;
        if (info.compression_method != kStored && info.compression_method != Z_DEFLATED) return false;
        if (info.uncompressed_size > limits_.memberSize) return false;
        // Compares with what is left of the total, so the sum cannot overflow: with a limit of 100
        // and 70 declared, an entry of 31 is refused.
        if (info.uncompressed_size > limits_.totalSize - declared) return false;
        declared += info.uncompressed_size;
        rc = unzGoToNextFile(zip);
    }
    // Any other code means the walk broke off early, leaving entries unchecked.
    if (rc != UNZ_END_OF_LIST_OF_FILE) return false;

    const Descriptor root(::open(destination.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (root.get() < 0) return false;
    for (rc = unzGoToFirstFile(zip); rc == UNZ_OK; rc = unzGoToNextFile(zip)) {
        if (!entryName(name)) return false;
        // The name check already split at both separators, so this produces no part that it has
        // not seen.
        for (auto& c : name)
            if (c == '\\') c = '/';
        std::vector<std::string> components;
        // "a/b.txt" becomes "a" and "b.txt"; "a/b/" becomes "a", "b" and an empty part, which
        // openFoldersBelow skips.
        for (std::size_t start = 0; start <= name.size();) {
            std::size_t end = name.find('/', start);
            if (end == std::string::npos) end = name.size();
            components.push_back(name.substr(start, end - start));
            start = end + 1;
        }
        const bool folderEntry = isFolderEntry(name, info);
        std::string leaf;
        if (!folderEntry) {
            leaf = components.back();
            components.pop_back();
        }
        const Descriptor folder(openFoldersBelow(root.get(), components));
        if (folder.get() < 0) return false;
        // A last part of "." names the folder just opened, so there is no file to create.
        if (folderEntry || leaf.empty() || leaf == ".") continue;
        int method = 0, level = 0;
        // The final 1 asks for raw bytes: minizip neither inflates nor verifies them, so
        // unpackEntry must do both.
        if (unzOpenCurrentFile2(zip, &method, &level, 1) != UNZ_OK) return false;
        // An existing file is overwritten, so the later of two entries with one name wins. A link
        // in its place makes the open fail instead of being followed.
        const Descriptor out(
            ::openat(folder.get(), leaf.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644));
        const bool ok = out.get() >= 0 && unpackEntry(zip, info, method, out.get());
        // Closes the entry on failure too, before the result is acted on.
        unzCloseCurrentFile(zip);
        if (!ok) return false;
    }
    return rc == UNZ_END_OF_LIST_OF_FILE;
}
