#pragma once

// Icons and display names of tree items and the shared icon cache of the file lists. Named images
// and tinted templates are foundation/image.h's.
//
// Icons come from the desktop's icon theme (QIcon::fromTheme), chosen by the item's MIME type
// from its name alone, so asking for an icon never touches the file system (a row of a dead
// network mount draws as fast as any other). Where no desktop names a theme (offscreen, a bare
// X server), Adwaita is the fallback.

#include <QColor>
#include <QIcon>

#include <cstddef>
#include <string>
#include <unordered_map>

#include "foundation/image.h"
#include "foundation/vx_error.h"

class FileSystemItem;

// An icon with the text that describes it to assistive technology (empty for ordinary icons).
struct ItemIcon {
    QIcon icon;
    std::string accessibilityDescription;
    bool isNull() const { return icon.isNull(); }
};

// The item's icon: for a cloud-stored item the generic icon of its extension's file type, else
// the icon of the item's kind of file (a folder's, or that of the type its name gives).
QIcon getFileIconAccordingToStorageType(const FileSystemItem& item);
// The item's display name: its name when stored in the cloud, else the file manager's name.
std::string displayNameAccordingToStorageType(const FileSystemItem& item);

// The theme icon of the file type of an extension ("" for files without one).
QIcon workspaceIconForFileType(const std::string& extension);
// The theme icon of a folder.
QIcon workspaceFolderIcon();

// Whether `path` is a folder with nothing in it; an error of the domain
// "FileManager+isDirectoryEmpty", code 1, "Path is not a directory", when it is not a folder.
TaskResult<bool> isDirectoryEmpty(const std::string& path);

// The folder whose emptiness tells whether a Trash folder is empty, when `path` is a user's
// Trash folder: the home Trash of the user, a /home/<user>/.local/share/Trash, or a volume's
// .Trash-<uid>. Their contents live in "files" (beside the "info" records).
std::optional<std::string> trashContentsFolder(const std::string& path);

// The icons of the file lists' rows, by full path. Used on the main thread; not locked.
class ReusableIconsStorage {
public:
    static constexpr std::size_t kLimit = 200;

    static ReusableIconsStorage& shared();

    // The item's icon through the cache; a user's Trash folder gets the Trash symbol of its
    // present state, never cached. None when the item has no full path.
    ItemIcon iconForItem(const FileSystemItem* item);

    std::size_t count() const { return icons_.size(); }
    bool contains(const std::string& path) const { return icons_.count(path) != 0; }

private:
    std::unordered_map<std::string, QIcon> icons_;
};
