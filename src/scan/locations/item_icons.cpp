#include "scan/locations/item_icons.h"

#include <dirent.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QIconEngine>
#include <QImage>
#include <QMimeDatabase>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>
#include <utility>

#include "foundation/display_name_cacher.h"
#include "foundation/paths_generator.h"
#include "foundation/string_helpers.h"
#include "platform/bundle.h"
#include "scan/tree/file_system_item.h"
#include "scan/locations/folder_icons_manager.h"
#include "scan/locations/location_queries.h"
#include "scan/locations/top_level_item.h"
#include "scan/locations/volume_item.h"

namespace {

QString qs(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Without a desktop (offscreen, a bare X server) the platform names no icon theme and searches
// only Qt's resources; the freedesktop icon folders and Adwaita then stand in.
void ensureIconTheme() {
    static const bool done = [] {
        QStringList paths = QIcon::themeSearchPaths();
        const bool onlyResources = std::all_of(paths.begin(), paths.end(),
                                               [](const QString& path) { return path.startsWith(':'); });
        if (onlyResources) {
            const QString home = QDir::homePath();
            const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
            paths << (dataHome.isEmpty() ? home + QLatin1String("/.local/share") : QString::fromLocal8Bit(dataHome)) +
                         QLatin1String("/icons");
            paths << home + QLatin1String("/.icons");
            const QByteArray dataDirs = qgetenv("XDG_DATA_DIRS");
            const QString dirs = dataDirs.isEmpty() ? QStringLiteral("/usr/local/share:/usr/share")
                                                    : QString::fromLocal8Bit(dataDirs);
            for (const QString& dir : dirs.split(':', Qt::SkipEmptyParts)) paths << dir + QLatin1String("/icons");
            QIcon::setThemeSearchPaths(paths);
        }
        const bool haveAdwaita = std::any_of(paths.begin(), paths.end(), [](const QString& path) {
            return QFile::exists(path + QLatin1String("/Adwaita/index.theme"));
        });
        if (haveAdwaita) {
            if (QIcon::themeName().isEmpty()) {
                QIcon::setThemeName(QStringLiteral("Adwaita"));
            } else if (QIcon::fallbackThemeName().isEmpty() ||
                       QIcon::fallbackThemeName() == QLatin1String("hicolor")) {
                QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
            }
        }
        return true;
    }();
    (void)done;
}

QIcon themeIcon(std::initializer_list<const char*> names) {
    ensureIconTheme();
    for (const char* name : names) {
        QIcon icon = QIcon::fromTheme(QLatin1String(name));
        if (!icon.isNull()) return icon;
    }
    return {};
}

QIcon iconForMimeType(const QMimeType& type) {
    ensureIconTheme();
    QIcon icon = QIcon::fromTheme(type.iconName());
    if (icon.isNull()) icon = QIcon::fromTheme(type.genericIconName());
    if (icon.isNull()) icon = themeIcon({"text-x-generic", "application-x-generic"});
    return icon;
}

// The theme icons that stand for the catalogue's images.
const char* themeNameForImage(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, const char*>, 14> kImages = {{
        {"networkDisk", "network-server-symbolic"},
        {"diskImg", "media-removable-symbolic"},
        {"extDisk", "drive-removable-media-symbolic"},
        {"hardDisk", "drive-harddisk-symbolic"},
        {"optDisk", "media-optical-symbolic"},
        {"applications_folder", "application-x-executable-symbolic"},
        {"documents_folder", "folder-documents-symbolic"},
        {"desktop_folder", "user-desktop-symbolic"},
        {"music_folder", "folder-music-symbolic"},
        {"downloads_folder", "folder-download-symbolic"},
        {"movies_folder", "folder-videos-symbolic"},
        {"pictures_folder", "folder-pictures-symbolic"},
        {"home_folder", "user-home-symbolic"},
        {"other_folder", "folder-symbolic"},
    }};
    for (const auto& [image, theme] : kImages) {
        if (image == name) return theme;
    }
    return nullptr;
}

// Draws a template in a colour through its opaque pixels, at whatever size it is asked for.
class TintedIconEngine final : public QIconEngine {
public:
    TintedIconEngine(QIcon templateIcon, QColor color)
        : template_(std::move(templateIcon)), color_(color) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        QImage image = tinted(rect.size() * ratio, mode, state);
        image.setDevicePixelRatio(ratio);
        painter->drawImage(rect, image);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return QPixmap::fromImage(tinted(size, mode, state));
    }

    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return template_.actualSize(size, mode, state);
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return template_.availableSizes(mode, state);
    }

    QIconEngine* clone() const override { return new TintedIconEngine(template_, color_); }
    QString key() const override { return QStringLiteral("OrdwellTinted"); }
    bool isNull() override { return template_.isNull(); }

private:
    QImage tinted(const QSize& size, QIcon::Mode mode, QIcon::State state) const {
        QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        template_.paint(&painter, image.rect(), Qt::AlignCenter, mode, state);
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(image.rect(), color_);
        painter.end();
        return image;
    }

    QIcon template_;
    QColor color_;
};

}  // namespace

QIcon workspaceIconForFileType(const std::string& extension) {
    QMimeDatabase database;
    QList<QMimeType> types;
    if (!extension.empty()) types = database.mimeTypesForFileName(QStringLiteral("x.") + qs(extension));
    QMimeType type = types.isEmpty() ? database.mimeTypeForName(QStringLiteral("application/octet-stream"))
                                     : types.first();
    return iconForMimeType(type);
}

QIcon workspaceFolderIcon() { return themeIcon({"folder", "inode-directory"}); }

QIcon getFileIconAccordingToStorageType(const FileSystemItem& item) {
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

QIcon namedImage(const std::string& name) {
    platform::Bundle bundle = platform::Bundle::main();
    for (const char* extension : {"svg", "png"}) {
        if (auto file = bundle.pathForResource(name, extension, "Images")) return QIcon(qs(*file));
    }
    const char* theme = themeNameForImage(name);
    return theme ? themeIcon({theme}) : QIcon();
}

QIcon imageWithTintColor(const QIcon& templateIcon, const QColor& color) {
    if (templateIcon.isNull()) return {};
    return QIcon(new TintedIconEngine(templateIcon, color));
}

TaskResult<bool> isDirectoryEmpty(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        return TaskResult<bool>::failed(VXError("FileManager+isDirectoryEmpty", 1,
                                                {{VXError::kLocalizedDescriptionKey,
                                                  std::string("Path is not a directory")}}));
    }
    DIR* folder = ::opendir(path.c_str());
    if (folder == nullptr) {
        return TaskResult<bool>::failed(VXError("NSPOSIXErrorDomain", errno));
    }
    bool empty = true;
    while (dirent* entry = ::readdir(folder)) {
        std::string_view name(entry->d_name);
        if (name != "." && name != "..") {
            empty = false;
            break;
        }
    }
    ::closedir(folder);
    return TaskResult<bool>::succeeded(empty);
}

std::optional<std::string> trashContentsFolder(const std::string& path) {
    std::string trimmed = path;
    while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
    const std::string& home = PathsGenerator::GetInstance().buildTrashDirectory();
    std::vector<std::string> parts = StringExtension::pathComponents(trimmed);
    // "/", "home", user, ".local", "share", "Trash"
    bool otherUsersHomeTrash = parts.size() == 6 && parts[0] == "/" && parts[1] == "home" &&
                               parts[3] == ".local" && parts[4] == "share" && parts[5] == "Trash";
    std::string last = parts.empty() ? "" : parts.back();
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
    QIcon icon = getFileIconAccordingToStorageType(*item);
    icons_.emplace(path, icon);
    return {icon, {}};
}

QIcon TopLevelItem::provideIconWithTintColor(const QColor& color) const {
    QIcon templateImage = templateIcon();
    if (!templateImage.isNull()) return imageWithTintColor(templateImage, color);
    if (getPath().empty()) return {};
    return isVol() ? themeIcon({"drive-harddisk"}) : workspaceFolderIcon();
}

QIcon FolderItem::templateIcon() const { return FolderIconsManager::getIconForPath(getFullPath()); }

std::string VolumeItem::templateIconName() const {
    const std::optional<std::string> protocol = DADeviceProtocol();
    if (!protocol) return "networkDisk";
    if (*protocol == "Virtual Interface") return "diskImg";
    if (*protocol == "USB") return "extDisk";
    if (*protocol != "SATA") return "hardDisk";
    const std::int32_t mediaClass = getMediaClass();
    return (mediaClass == 1 || mediaClass == 2) ? "optDisk" : "hardDisk";
}

QIcon VolumeItem::templateIcon() const { return namedImage(templateIconName()); }
