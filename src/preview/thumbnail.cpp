/*
 * Finds a picture for a file, trying the cheapest source first. The desktop's shared thumbnail
 * cache is looked up, then the thumbnailer is asked to fill it and the cache is read again, and
 * last the picture is made from the file itself. A cache entry is named by the MD5 of the file's
 * URI and is used only when its owner and mode fit and the URI and time stored in its PNG texts
 * match the file. A missing file gets a placeholder, and anything but a regular file gets no
 * picture.
 */
#include "preview/thumbnail.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QImageReader>
#include <QMimeDatabase>
#include <QPainter>

#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdint>
#include <map>

#include "foundation/display_name_cacher.h"
#include "platform/bundle.h"
#include "platform/thumbnailer.h"
#include "preview/file_facts.h"
#include "preview/preview_content.h"
#include "preview/regular_file.h"

namespace {

// The cache's entries are at most 1024 pixels wide; anything bigger is not one.
constexpr qint64 kMaxEntryBytes = 16 * 1024 * 1024;

// Two pixels to a point: 150 by 150 points become bounds of 300 by 300 pixels.
QSize pixelsFor(QSize points) { return points * 2; }

// A relative XDG_CACHE_HOME is ignored like an empty one: "/tmp/c" gives "/tmp/c/thumbnails",
// while "c" falls back to the folder under HOME.
std::string cacheRoot() {
    const QByteArray xdg = qgetenv("XDG_CACHE_HOME");
    if (!xdg.isEmpty() && xdg.startsWith('/')) return xdg.toStdString() + "/thumbnails";
    return qgetenv("HOME").toStdString() + "/.cache/thumbnails";
}

// A compressed text of at most 64 KiB (an entry's text is a URI and a number).
std::optional<std::string> inflateText(const QByteArray& compressed) {
    constexpr std::size_t kLimit = 64 * 1024;
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) return std::nullopt;
    std::string out(kLimit, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.constData()));
    stream.avail_in = static_cast<uInt>(compressed.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(kLimit);
    // One call has to finish the whole stream. A text too long for the buffer does not reach
    // Z_STREAM_END and is dropped whole, not cut, so a small chunk cannot expand without bound.
    const int result = inflate(&stream, Z_FINISH);
    const std::size_t produced = kLimit - stream.avail_out;
    inflateEnd(&stream);
    if (result != Z_STREAM_END) return std::nullopt;
    out.resize(produced);
    return out;
}

}  // namespace

// Qt's reader cannot be asked: it splits keys at the colons that "Thumb::URI" holds.
std::map<std::string, std::string> thumbnailEntryTexts(const QByteArray& png) {
    std::map<std::string, std::string> texts;
    if (!png.startsWith("\x89PNG\r\n\x1a\n")) return texts;
    // 64-bit sums: a length near 2^32 must neither wrap the bound nor leave `at` where it was.
    const std::int64_t size = png.size();
    std::int64_t at = 8;
    auto be32 = [&](std::int64_t i) {
        const auto* b = reinterpret_cast<const unsigned char*>(png.constData() + i);
        return (quint32(b[0]) << 24) | (quint32(b[1]) << 16) | (quint32(b[2]) << 8) | quint32(b[3]);
    };
    // A chunk is four bytes of length, four of type, the data and four of checksum, hence the 12.
    // A chunk at 8 with 5 bytes of data ends at 25, where the next one starts. The checksum is not
    // compared.
    while (at + 12 <= size) {
        const std::int64_t length = be32(at);
        const QByteArray type = png.mid(at + 4, 4);
        // Texts behind the picture data are not seen. A chunk that claims more than the file holds
        // ends the walk, and the texts found so far are kept.
        if (at + 12 + length > size || type == "IDAT" || type == "IEND") break;
        const QByteArray data = png.mid(at + 8, length);
        const qsizetype zero = data.indexOf('\0');
        if (zero > 0 && type == "tEXt") {
            texts[data.left(zero).toStdString()] = data.mid(zero + 1).toStdString();
        } else if (zero > 0 && type == "zTXt" && data.size() > zero + 1 && data[zero + 1] == 0) {
            // The byte after the keyword's zero is the compression method, so the data starts two
            // past that zero. A text that does not inflate is left out.
            if (auto text = inflateText(data.mid(zero + 2))) texts[data.left(zero).toStdString()] = *text;
        } else if (zero > 0 && type == "iTXt" && data.size() > zero + 2 && data[zero + 1] == 0) {
            // Keyword, flag 0 (uncompressed), method, language tag, translated keyword, text.
            const qsizetype language = data.indexOf('\0', zero + 3);
            // Without the test for -1 the search would start again at 0 and take the keyword's own
            // zero for the end of the translated keyword.
            const qsizetype translated = language < 0 ? -1 : data.indexOf('\0', language + 1);
            if (translated >= 0) texts[data.left(zero).toStdString()] = data.mid(translated + 1).toStdString();
        }
        at += 12 + length;
    }
    return texts;
}

namespace {

// The caller must have checked that `modified` is set. Whole seconds are used because the result
// is compared with Thumb::MTime as decimal text.
std::int64_t mtimeSeconds(const FileFacts& facts) {
    return std::chrono::duration_cast<std::chrono::seconds>(facts.modified->time_since_epoch()).count();
}

// Whoever else may write an entry could show any picture for any of the user's files.
bool isOwnEntry(const RegularFile& entry) {
    // An own entry of mode 0644 passes; one of 0664 does not, as the group may write it.
    return entry.owner() == ::geteuid() && (entry.mode() & (S_IWGRP | S_IWOTH)) == 0;
}

std::optional<QImage> cachedThumbnail(const std::string& path, const FileFacts& facts, QSize bounds) {
    if (!facts.modified) return std::nullopt;
    const std::string uri = thumbnailURIForPath(path);
    const std::string mtime = std::to_string(mtimeSeconds(facts));
    // The size that covers the bounds (300 pixels) first, then the larger, then the smaller ones.
    for (const char* folder : {"x-large", "xx-large", "large", "normal"}) {
        auto entry = RegularFile::open(thumbnailCachePath(uri, folder), RegularFile::LastLink::refuse);
        if (!entry || entry->size() > kMaxEntryBytes || !isOwnEntry(*entry)) continue;
        // The size was checked against the same limit, so this reads the whole entry; if the file
        // grows meanwhile, the read still stops there.
        const QByteArray bytes = entry->readHead(kMaxEntryBytes);
        const auto texts = thumbnailEntryTexts(bytes);
        // A stale or foreign entry is not decoded.
        const auto storedUri = texts.find("Thumb::URI");
        const auto storedTime = texts.find("Thumb::MTime");
        if (storedUri == texts.end() || storedUri->second != uri) continue;
        if (storedTime == texts.end() || storedTime->second != mtime) continue;
        // An entry that matches but cannot be decoded does not end the search; the next size is
        // tried.
        if (auto image = PreviewContentMaker::imageOfFile(*entry, bounds)) return image;
    }
    return std::nullopt;
}

// The file's type as the desktop's database sees it, by name and content; none when it cannot be read.
std::optional<std::string> mimeTypeOfFile(const std::string& path) {
    auto file = RegularFile::open(path);
    if (!file) return std::nullopt;
    const QString name = QString::fromStdString(DisplayNameCacher::lastPathComponent(path));
    const QMimeType type = QMimeDatabase().mimeTypeForFileNameAndData(name, &file->device());
    if (!type.isValid()) return std::nullopt;
    return type.name().toStdString();
}

}  // namespace

std::string thumbnailURIForPath(const std::string& path) {
    // g_filename_to_uri leaves these unescaped in a path (its "unsafe path" table); everything
    // else, and every byte above 127, becomes %XX with upper-case digits.
    static const std::string kKept = "!$&'()*+,-./:=@_~";
    static const char kHex[] = "0123456789ABCDEF";
    std::string uri = "file://";
    for (unsigned char c : path) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
            kKept.find(static_cast<char>(c)) != std::string::npos) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        }
    }
    return uri;
}

std::string thumbnailCachePath(const std::string& uri, const std::string& sizeFolder) {
    const QByteArray md5 = QCryptographicHash::hash(QByteArray::fromStdString(uri), QCryptographicHash::Md5).toHex();
    return cacheRoot() + "/" + sizeFolder + "/" + md5.toStdString() + ".png";
}

QImage noFileImage(QSize pixels) {
    QImage image;
    if (auto file = platform::Bundle::main().pathForResource("icon_no_file", "svg", "Images")) {
        QImageReader reader(QString::fromStdString(*file));
        reader.setScaledSize(pixels);
        image = reader.read();
    }
    // Covers both a missing resource and one that cannot be read, so the caller gets an image in
    // either case.
    if (image.isNull()) {
        image = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
    }
    return image;
}

std::optional<QImage> imageWithPreviewOfFileAtUrl(const std::optional<std::string>& path, QSize size, bool asIcon) {
    // Without an application object there is no shared thumbnailer; the cache and the picture made
    // here still work.
    platform::Thumbnailer* thumbnailer = QCoreApplication::instance() ? &platform::Thumbnailer::shared() : nullptr;
    return imageWithPreviewOfFileAtUrl(path, size, asIcon, thumbnailer);
}

std::optional<QImage> imageWithPreviewOfFileAtUrl(const std::optional<std::string>& path, QSize size, bool asIcon,
                                                  platform::Thumbnailer* thumbnailer) {
    const QSize bounds = pixelsFor(size);
    const auto facts = path ? FileFacts::read(*path, FileFacts::Links::follow) : std::nullopt;
    if (!facts) return noFileImage(bounds);
    // Nothing is returned for a folder, unlike the placeholder for a missing path, so a caller can
    // tell the two apart.
    if (facts->type != FileFacts::Type::regular) return std::nullopt;
    if (auto cached = cachedThumbnail(*path, *facts, bounds)) return cached;
    if (thumbnailer && facts->modified) {
        if (auto mimeType = mimeTypeOfFile(*path)) {
            const std::string uri = thumbnailURIForPath(*path);
            const auto answer =
                thumbnailer->request(uri, *mimeType, mtimeSeconds(*facts), {"x-large", "xx-large", "large"});
            if (answer == platform::Thumbnailer::Answer::ready) {
                if (auto made = cachedThumbnail(*path, *facts, bounds)) return made;
                // The thumbnailer said ready, yet no entry passed the checks. It is told so for
                // this URI and time, and the picture is made below instead.
                thumbnailer->refuse(uri, mtimeSeconds(*facts));
            }
        }
    }
    return PreviewContentMaker::pictureOfFile(*path, bounds);
}
