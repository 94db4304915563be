#pragma once

// Thumbnails of files: what the desktop already cached, else what the desktop's thumbnailer
// service makes on request, else the file's own picture.
//
// The freedesktop thumbnail cache ($XDG_CACHE_HOME/thumbnails, sizes x-large, xx-large, large,
// normal) is looked up by the MD5 of the file's URI as GLib escapes it, and an entry is used only
// when its Thumb::URI and Thumb::MTime match the file and it is the user's own file, not a link,
// that neither group nor others may write. We never write it: on a miss the
// thumbnailer (platform/thumbnailer.h) is asked to, and its entry is read when it says ready.
// Without a service, or when it fails, does not answer in time or leaves no image, the file
// gives its own picture (an image scaled, or its first PDF page), else none.

#include <QByteArray>
#include <QImage>
#include <QSize>

#include <map>
#include <optional>
#include <string>

namespace platform {
class Thumbnailer;
}

// The thumbnail of the file at `path` at `size` points (twice as many pixels): "icon_no_file"
// when no file is there (or no path is given), else the cache's entry, else the file's picture,
// else none. `asIcon` has no meaning here (the desktop draws no thumbnail as an icon). May block
// on the file system: queue threads only.
// Asks the program's thumbnailer client when an application runs.
std::optional<QImage> imageWithPreviewOfFileAtUrl(const std::optional<std::string>& path, QSize size, bool asIcon);
// Asks `thumbnailer` (none: no service).
std::optional<QImage> imageWithPreviewOfFileAtUrl(const std::optional<std::string>& path, QSize size, bool asIcon,
                                                  platform::Thumbnailer* thumbnailer);

// The file URI of an absolute path as g_filename_to_uri writes it (what the cache is keyed by).
std::string thumbnailURIForPath(const std::string& path);
// The cache entry's path for a URI in one size folder ("normal", "large", "x-large", "xx-large").
std::string thumbnailCachePath(const std::string& uri, const std::string& sizeFolder);
// The text chunks (tEXt, zTXt, uncompressed iTXt) before the pixels of a cache entry, by key;
// reading stops at the first chunk that is malformed or runs past the end.
std::map<std::string, std::string> thumbnailEntryTexts(const QByteArray& png);
// The application's picture for a file that is not there, `pixels` wide and high.
QImage noFileImage(QSize pixels);
