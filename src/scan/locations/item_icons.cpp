/*
 * Finds icons and display names for tree items, and template pictures for folders and volumes. A
 * row's icon goes through the cache: a stored icon is returned at once, a Trash folder is checked
 * for contents on each request, and other items get a theme icon from their MIME type, which is
 * then stored. Folders and volumes instead supply a template that is tinted, with plain theme
 * icons as the fallback.
 */
#include "scan/locations/item_icons.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QMimeDatabase>

#include <algorithm>
#include <cctype>
#include <string_view>

#include "foundation/display_name_cacher.h"
#include "foundation/paths_generator.h"
#include "foundation/string_helpers.h"
#include "platform/bulk_directory_reader.h"
#include "scan/tree/file_system_item.h"
#include "scan/locations/folder_icons_manager.h"
#include "scan/locations/location_queries.h"
#include "scan/locations/top_level_item.h"
#include "scan/locations/volume_item.h"

namespace {

QString qs(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QIcon iconForMimeType(const QMimeType& type) {
    ensureIconTheme();
    QIcon icon = QIcon::fromTheme(type.iconName());
    // Falls from the type's own icon to its generic one, then to two plain document names, because
    // a theme need not have an icon for every type.
    if (icon.isNull()) icon = QIcon::fromTheme(type.genericIconName());
    if (icon.isNull()) icon = themeIcon({"text-x-generic", "application-x-generic"});
    return icon;
}

}  // namespace

QIcon workspaceIconForFileType(const std::string& extension) {
    QMimeDatabase database;
    QList<QMimeType> types;
    // The database matches whole file names, so "pdf" is looked up as "x.pdf". An empty or
    // unmatched extension ends as application/octet-stream.
    if (!extension.empty()) types = database.mimeTypesForFileName(QStringLiteral("x.") + qs(extension));
    QMimeType type = types.isEmpty() ? database.mimeTypeForName(QStringLiteral("application/octet-stream"))
                                     : types.first();
    return iconForMimeType(type);
}

QIcon workspaceFolderIcon() { return themeIcon({"folder", "inode-directory"}); }

QIcon getFileIconAccordingToStorageType(const FileSystemItem& item) {
    // Asked before isDir(), so a cloud-stored folder also gets its icon by extension.
    if (item.isCloudStored()) {
        return workspaceIconForFileType(StringExtension::pathExtension(item.getFullPath()));
    }
    if (item.isDir()) return workspaceFolderIcon();
    // By name only: a content check would read the file on the main thread.
    QMimeDatabase database;
    QList<QMimeType> types = database.mimeTypesForFileName(qs(item.name()));
    if (types.isEmpty()) return workspaceIconForFileType("");
    return iconForMimeType(types.first());
}

std::string displayNameAccordingToStorageType(const FileSystemItem& item) {
    if (item.isCloudStored()) return item.name();
    return DisplayNameCacher::vx_displayNameAtPath(item.getFullPath());
}

TaskResult<bool> isDirectoryEmpty(const std::string& path) {
    struct stat info {};
    // stat follows symbolic links, so a link to a folder counts as a folder.
    if (::stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        return TaskResult<bool>::failed(VXError("FileManager+isDirectoryEmpty", 1,
                                                {{VXError::kLocalizedDescriptionKey,
                                                  std::string("Path is not a directory")}}));
    }
    const int folder = platform::openFolderForBulkRead(path, true);
    if (folder < 0) {
        return TaskResult<bool>::failed(VXError("NSPOSIXErrorDomain", errno));
    }
    platform::BulkDirectoryReader reader(platform::BulkDirectoryReader::Detail::NamesAndTypes, 1024);
    // One read is enough, since all that matters is whether it returned any entry.
    const int count = reader.read(folder);
    // Kept before close, which may overwrite errno.
    const int error = errno;
    ::close(folder);
    if (count < 0) return TaskResult<bool>::failed(VXError("NSPOSIXErrorDomain", error));
    return TaskResult<bool>::succeeded(count == 0);
}

std::optional<std::string> trashContentsFolder(const std::string& path) {
    std::string trimmed = path;
    while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
    // Holds the user's own Trash folder, not the home folder.
    const std::string& home = PathsGenerator::GetInstance().buildTrashDirectory();
    // The root "/" counts as a component, so "/home/bob/.local/share/Trash" gives six parts, with
    // the user's name at index 2.
    std::vector<std::string> parts = StringExtension::pathComponents(trimmed);
    // "/", "home", user, ".local", "share", "Trash"
    bool otherUsersHomeTrash = parts.size() == 6 && parts[0] == "/" && parts[1] == "home" &&
                               parts[3] == ".local" && parts[4] == "share" && parts[5] == "Trash";
    std::string last = parts.empty() ? "" : parts.back();
    // ".Trash-" is 7 characters long. The size check demands at least one digit after it, because
    // all_of is true for an empty range: ".Trash-1000" passes, ".Trash-" does not.
    bool volumeTrash = last.size() > 7 && last.starts_with(".Trash-") &&
                       std::all_of(last.begin() + 7, last.end(),
                                   [](unsigned char c) { return std::isdigit(c); });
    if (trimmed == home || otherUsersHomeTrash || volumeTrash) return trimmed + "/files";
    return std::nullopt;
}

ReusableIconsStorage& ReusableIconsStorage::shared() {
    static ReusableIconsStorage storage;
    return storage;
}

ItemIcon ReusableIconsStorage::iconForItem(const FileSystemItem* item) {
    if (item == nullptr) return {};
    const std::string path = item->getFullPath();
    if (path.empty()) return {};
    // A Trash folder is never stored, so it misses here and reaches the check of its contents.
    if (auto cached = icons_.find(path); cached != icons_.end()) return {cached->second, {}};
    if (auto contents = trashContentsFolder(path)) {
        // Made afresh each time, so the icon follows the Trash as it fills and empties.
        // A failed check (or a Trash on a mount that does not answer) shows the empty Trash.
        if (LocationQueries::shared().isEmptyFolder(*contents).value_or(true)) {
            return {themeIcon({"user-trash", "user-trash-symbolic"}), "Trash"};
        }
        return {themeIcon({"user-trash-full", "user-trash-full-symbolic"}), "Trash (filled)"};
    }
    // Emptying it all once it passes the limit bounds its memory without any bookkeeping.
    if (icons_.size() > kLimit) icons_.clear();
    // The entry is keyed by path and stays until the whole cache is emptied, so a later change to
    // the item does not show before then.
    QIcon icon = getFileIconAccordingToStorageType(*item);
    icons_.emplace(path, icon);
    return {icon, {}};
}

// A template, when there is one, is tinted with the colour; the theme icons below keep their own
// colours. An item with neither template nor path gets a null icon.
QIcon TopLevelItem::provideIconWithTintColor(const QColor& color) const {
    QIcon templateImage = templateIcon();
    if (!templateImage.isNull()) {
        return imageWithTintColor(Image(templateImage, {}, true), Color::fromQColor(color)).icon();
    }
    if (getPath().empty()) return {};
    return isVol() ? themeIcon({"drive-harddisk"}) : workspaceFolderIcon();
}

QIcon FolderItem::templateIcon() const { return FolderIconsManager::getIconForPath(getFullPath()); }

std::string VolumeItem::templateIconName() const {
    const std::optional<std::string> protocol = DADeviceProtocol();
    if (!protocol) return "networkDisk";
    if (*protocol == "Virtual Interface") return "diskImg";
    if (*protocol == "USB") return "extDisk";
    // The media class is consulted for SATA devices alone, so an optical drive on USB has already
    // been given "extDisk".
    if (*protocol != "SATA") return "hardDisk";
    const std::int32_t mediaClass = getMediaClass();
    return (mediaClass == 1 || mediaClass == 2) ? "optDisk" : "hardDisk";
}

QIcon VolumeItem::templateIcon() const { return namedImage(templateIconName()).icon(); }
