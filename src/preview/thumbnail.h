#pragma once

// Thumbnails of files without a thumbnailer: what the desktop already cached, else the file's
// own picture.
//
// The freedesktop thumbnail cache ($XDG_CACHE_HOME/thumbnails, sizes x-large, large, normal) is
// looked up by the MD5 of the file's URI as GLib escapes it, and an entry is used only when its
// Thumb::URI and Thumb::MTime match the file. The cache is never written and no thumbnailer runs:
// a file that has no entry gives its own picture (an image scaled, or its first PDF page).

#include <QImage>
#include <QSize>

#include <optional>
#include <string>

// The thumbnail of the file at `path` at `size` points (twice as many pixels): "icon_no_file"
// when no file is there (or no path is given), else the cache's entry, else the file's picture,
// else none. `asIcon` has no meaning here (the desktop draws no thumbnail as an icon). May block
// on the file system: queue threads only.
std::optional<QImage> imageWithPreviewOfFileAtUrl(const std::optional<std::string>& path, QSize size, bool asIcon);

// The file URI of an absolute path as g_filename_to_uri writes it (what the cache is keyed by).
std::string thumbnailURIForPath(const std::string& path);
// The cache entry's path for a URI in one size folder ("normal", "large", "x-large").
std::string thumbnailCachePath(const std::string& uri, const std::string& sizeFolder);
// The application's picture for a file that is not there, `pixels` wide and high.
QImage noFileImage(QSize pixels);
