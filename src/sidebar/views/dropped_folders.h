#pragma once

// Which items of a drag the drop area takes: folders of this machine, read from the drag's
// "text/uri-list" as bytes. A path goes from its percent-encoded form straight to bytes, never
// through a decoded string, so a name that is no UTF-8 or holds a line break stays as it is.
//
// - Only "file:" URLs without a host or with "localhost"; anything else (another scheme,
//   another host, a malformed escape, a NUL byte, a relative path) is left out.
// - Of those, only folders that are no package (by the walk's suffix rule); files and missing
//   paths are left out. Links count by what they point at.
// - A drag of our own items (which carries their URLs for other applications) gives none.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QMimeData;

// The local path a "file:" URL names, without trailing slashes; none for any other URL.
std::optional<std::string> localPathOfFileUrl(std::string_view url);

// Whether a path names a folder; may block, so the drop area asks under a time limit.
using FolderTest = std::function<bool(const std::string& path)>;

// The dropped folders, in the drag's order.
std::vector<std::string> droppedFolders(const QMimeData& data, const FolderTest& isFolder);
