/*
 * Reads a path's type, sizes and times with one statx call, and turns its MIME type into a
 * readable kind description. The description first takes the type from the facts, then chooses how
 * to find the MIME type: by name and content, by a fixed name, or by the mode alone. Failure is
 * reported as an empty optional.
 */
#include "preview/file_facts.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <QMimeDatabase>

#include "foundation/string_helpers.h"
#include "preview/regular_file.h"

namespace {

FileFacts::Time timeOf(const struct statx_timestamp& t) {
    // Nanoseconds count forward even before 1970: -1 s and 500,000,000 ns make -0.5 s. The cast
    // drops what the clock's duration can't hold.
    const auto since = std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
    return FileFacts::Time(std::chrono::duration_cast<FileFacts::Time::duration>(since));
}

std::optional<FileFacts::Time> timeIf(const struct statx& sx, unsigned bit, const struct statx_timestamp& t) {
    // The kernel sets a mask bit for a field it filled in. Without this test, a file system that
    // keeps no creation time would seem to report 1970.
    if ((sx.stx_mask & bit) == 0) return std::nullopt;
    return timeOf(t);
}

FileFacts::Type typeOf(unsigned mode) {
    if (S_ISREG(mode)) return FileFacts::Type::regular;
    if (S_ISDIR(mode)) return FileFacts::Type::directory;
    if (S_ISLNK(mode)) return FileFacts::Type::symlink;
    return FileFacts::Type::other;
}

}  // namespace

std::optional<FileFacts> FileFacts::read(const std::string& path, Links links) {
    if (path.empty()) return std::nullopt;
    struct statx sx {};
    // With AT_SYMLINK_NOFOLLOW the facts are the link's own, and only then can the type be
    // symlink.
    const int flags = links == Links::follow ? 0 : AT_SYMLINK_NOFOLLOW;
    const unsigned mask = STATX_TYPE | STATX_SIZE | STATX_BLOCKS | STATX_BTIME | STATX_MTIME | STATX_CTIME | STATX_ATIME;
    if (::statx(AT_FDCWD, path.c_str(), flags, mask, &sx) != 0) return std::nullopt;
    FileFacts facts;
    facts.type = (sx.stx_mask & STATX_TYPE) ? typeOf(sx.stx_mode) : Type::other;
    facts.size = (sx.stx_mask & STATX_SIZE) ? static_cast<std::int64_t>(sx.stx_size) : 0;
    // Blocks count 512 bytes whatever the file system's block size: 8 blocks are 4096 bytes. A
    // sparse file can thus occupy less than its size; without a block count the size stands in.
    facts.allocated = (sx.stx_mask & STATX_BLOCKS) ? static_cast<std::int64_t>(sx.stx_blocks) * 512 : facts.size;
    facts.created = timeIf(sx, STATX_BTIME, sx.stx_btime);
    facts.modified = timeIf(sx, STATX_MTIME, sx.stx_mtime);
    facts.changed = timeIf(sx, STATX_CTIME, sx.stx_ctime);
    facts.accessed = timeIf(sx, STATX_ATIME, sx.stx_atime);
    return facts;
}

FileFactsSource systemFileFactsSource() {
    // The link mode is left to read's default argument.
    return [](const std::string& path) { return FileFacts::read(path); };
}

std::optional<std::string> localizedKindDescription(const std::string& path) {
    const auto facts = FileFacts::read(path, FileFacts::Links::follow);
    if (!facts) return std::nullopt;
    QMimeDatabase db;
    QMimeType type;
    switch (facts->type) {
    case FileFacts::Type::regular:
    {
        // By name and first bytes, read from our own descriptor: a name that is not UTF-8 would
        // not survive the trip through QString to the file.
        const auto slash = path.rfind('/');
        const QString name = QString::fromLocal8Bit(slash == std::string::npos ? path : path.substr(slash + 1));
        // If the file can't be opened, the extension alone decides, so an unreadable "a.png" still
        // gets a kind.
        if (auto file = RegularFile::open(path)) type = db.mimeTypeForFileNameAndData(name, &file->device());
        else type = db.mimeTypeForFile(name, QMimeDatabase::MatchExtension);
        break;
    }
    case FileFacts::Type::directory: type = db.mimeTypeForName(QStringLiteral("inode/directory")); break;
    default: {
        // Special files are told by their mode alone: opening a FIFO to sniff it would wait.
        struct stat st {};
        // Stays in force when stat fails or the mode matches none of the tests below.
        const char* name = "application/octet-stream";
        if (::stat(path.c_str(), &st) == 0) {
            if (S_ISFIFO(st.st_mode)) name = "inode/fifo";
            else if (S_ISCHR(st.st_mode)) name = "inode/chardevice";
            else if (S_ISBLK(st.st_mode)) name = "inode/blockdevice";
            else if (S_ISSOCK(st.st_mode)) name = "inode/socket";
        }
        type = db.mimeTypeForName(QString::fromLatin1(name));
        break;
    }
    }
    // A MIME type unknown to the database, or one without a comment, gives no description instead
    // of an empty text.
    if (!type.isValid() || type.comment().isEmpty()) return std::nullopt;
    return StringExtension::uppercasingFirstLetter(type.comment().toStdString());
}
