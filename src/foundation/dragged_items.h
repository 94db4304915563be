#pragma once

// The application's own drag and copy payload: the items a view hands to another view of ours.
//
// - Under "com.velmora.ordwell.data" lies a versioned JSON document, {"version": 1, "paths":
//   [...]}: each entry is the path as a string when it is valid UTF-8, else {"bytes": base64},
//   so every path comes back with its bytes exactly as written.
// - Beside it, "text/plain" holds the entries joined by "\n" (none after the last), and
//   "text/uri-list" a "file://" URL of each entry that is an absolute path, for other
//   applications (a file manager takes the URLs); the bytes are the entries' own, escaped in
//   the URLs. Our own drop areas that take file URLs from outside leave our payload alone.
// - Writers may carry texts that are not paths (a label in place of a hidden item's path);
//   readers take only a list of absolute paths and reject the payload otherwise, so nothing
//   from outside reaches an action unchecked.
// - Plain functions; any thread.

#include <QByteArray>
#include <QMimeData>

#include <optional>
#include <string>
#include <vector>

namespace dragged_items {

inline constexpr const char* kMimeType = "com.velmora.ordwell.data";
inline constexpr int kVersion = 1;

// The JSON document; empty for an empty list.
QByteArray encode(const std::vector<std::string>& entries);
// The absolute paths of a document; none when it is malformed, of another version, empty, or
// holds an entry that is not an absolute path (or holds a NUL byte).
std::optional<std::vector<std::string>> decode(const QByteArray& data);

// The entries joined by "\n".
QByteArray plainText(const std::vector<std::string>& entries);

// The "file://" URLs of the entries that are absolute paths, each line ended by CR LF.
QByteArray uriList(const std::vector<std::string>& entries);

// Writes all three forms; an empty list writes nothing and answers false.
bool write(QMimeData& mime, const std::vector<std::string>& entries);
// The paths of our own form; none without it or when decode() refuses it.
std::optional<std::vector<std::string>> read(const QMimeData& mime);
// Whether a drag or copy carries our own form (it came from one of our views).
bool isOwn(const QMimeData& mime);

}  // namespace dragged_items
