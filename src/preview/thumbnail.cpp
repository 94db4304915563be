#include "preview/thumbnail.h"

#include <QCryptographicHash>
#include <QImageReader>
#include <QPainter>
#include <QStandardPaths>

#include "platform/bundle.h"
#include "preview/file_facts.h"
#include "preview/preview_content.h"
#include "preview/regular_file.h"

namespace {

// The cache's entries are at most 1024 pixels wide; anything bigger is not one.
constexpr qint64 kMaxEntryBytes = 16 * 1024 * 1024;

QSize pixelsFor(QSize points) { return points * 2; }

std::string cacheRoot() {
    const QByteArray xdg = qgetenv("XDG_CACHE_HOME");
    if (!xdg.isEmpty() && xdg.startsWith('/')) return xdg.toStdString() + "/thumbnails";
    return qgetenv("HOME").toStdString() + "/.cache/thumbnails";
}

std::optional<QImage> cachedThumbnail(const std::string& path, const FileFacts& facts, QSize bounds) {
    if (!facts.modified) return std::nullopt;
    const std::string uri = thumbnailURIForPath(path);
    const auto mtime = std::chrono::duration_cast<std::chrono::seconds>(facts.modified->time_since_epoch()).count();
    for (const char* folder : {"x-large", "large", "normal"}) {
        auto entry = RegularFile::open(thumbnailCachePath(uri, folder));
        if (!entry || entry->size() > kMaxEntryBytes) continue;
        QImageReader reader(&entry->device(), "png");
        // The text chunks come before the pixels; a stale or foreign entry is not decoded.
        if (reader.text(QStringLiteral("Thumb::URI")).toStdString() != uri) continue;
        bool ok = false;
        const qlonglong stored = reader.text(QStringLiteral("Thumb::MTime")).toLongLong(&ok);
        if (!ok || stored != mtime) continue;
        entry->device().seek(0);
        if (auto image = PreviewContentMaker::imageOfFile(*entry, bounds)) return image;
    }
    return std::nullopt;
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
    if (image.isNull()) {
        image = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
    }
    return image;
}

std::optional<QImage> imageWithPreviewOfFileAtUrl(const std::optional<std::string>& path, QSize size, bool asIcon) {
    const QSize bounds = pixelsFor(size);
    const auto facts = path ? FileFacts::read(*path, FileFacts::Links::follow) : std::nullopt;
    if (!facts) return noFileImage(bounds);
    if (facts->type != FileFacts::Type::regular) return std::nullopt;
    if (auto cached = cachedThumbnail(*path, *facts, bounds)) return cached;
    return PreviewContentMaker::pictureOfFile(*path, bounds);
}
