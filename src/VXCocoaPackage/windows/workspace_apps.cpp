/*
 * Finds desktop entries and file icons. openAppWithBundleId() gets a path from
 * desktopEntryForBundleId() and gives it to the launcher, which is a test's override when one is
 * set and otherwise a real one made on first use. vxIconForFile() stands apart from these: it
 * compares the path with the users' folder, then asks an icon provider for the picture. The
 * override, the real launcher and the default provider live in function statics.
 */
#include "VXCocoaPackage/windows/workspace_apps.h"

#include <QFile>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QStandardPaths>
#include <QString>

#include <filesystem>
#include <vector>

#include "foundation/paths_generator.h"
#include "foundation/workspace_helpers.h"
#include "platform/system_version.h"

namespace {

// The pointer is never deleted, so it stays usable while other statics are destroyed at exit.
std::shared_ptr<WorkspaceLauncher>& launcherOverride() {
    static auto* launcher = new std::shared_ptr<WorkspaceLauncher>;
    return *launcher;
}

std::shared_ptr<WorkspaceLauncher> launcher() {
    if (launcherOverride()) return launcherOverride();
    static auto real = std::make_shared<WorkspaceLauncher>();
    return real;
}

std::vector<QString> components(const std::string& path) {
    std::vector<QString> parts;
    for (const auto& part : std::filesystem::path(path)) {
        const std::string text = part.string();
        // The root and the empty part after a trailing slash are dropped: "/home/u/.Trash/" gives
        // home, u, .Trash.
        if (text.empty() || text == "/") continue;
        parts.push_back(QFile::decodeName(QByteArray::fromStdString(text)));
    }
    return parts;
}

bool same(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Whether `parts` begin with the components of the users' folder and then have exactly `rest`
// more components.
bool inUsersFolder(const std::vector<QString>& parts, std::size_t rest) {
    const std::vector<QString> users =
        components(std::filesystem::path(PathsGenerator().getHomeDirectory()).parent_path().string());
    // Equal sizes also keep the loop's index inside both lists.
    if (parts.size() != users.size() + rest) return false;
    for (std::size_t i = 0; i < users.size(); ++i) {
        if (!same(parts[i], users[i])) return false;
    }
    return true;
}

bool takesPlainFolderIcon(const std::string& path) {
    const std::vector<QString> parts = components(path);
    const std::size_t n = parts.size();
    // With $HOME at /home/u, "/home/v/.Trash" is the one users' component plus two, and
    // "/home/v/Public/Drop Box" is one plus three. Case is ignored throughout.
    if (n >= 2 && inUsersFolder(parts, 2) && same(parts[n - 1], ".trash")) return true;
    return n >= 3 && inUsersFolder(parts, 3) && same(parts[n - 2], "public") && same(parts[n - 1], "drop box");
}

}  // namespace

std::optional<std::string> desktopEntryForBundleId(const std::string& bundleId) {
    // A slash could lead out of the application folders, as in "../x".
    if (bundleId.empty() || bundleId == "." || bundleId == ".." || bundleId.find('/') != std::string::npos ||
        bundleId.find('\0') != std::string::npos) {
        return std::nullopt;
    }
    const QString file = QString::fromStdString(bundleId) + ".desktop";
    for (const QString& folder : QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation)) {
        const QFileInfo entry(folder + '/' + file);
        if (entry.isFile()) return entry.absoluteFilePath().toStdString();
    }
    return std::nullopt;
}

bool openAppWithBundleId(const std::string& bundleId) {
    const std::optional<std::string> entry = desktopEntryForBundleId(bundleId);
    if (!entry) return false;
    // The entry is one argument of its own, so spaces in its path need no quoting.
    return launcher()->spawnDetached({"gio", "launch", *entry});
}

void setAppLauncherForTesting(std::shared_ptr<WorkspaceLauncher> l) { launcherOverride() = std::move(l); }

Image vxIconForFile(const std::string& path, const QAbstractFileIconProvider* icons) {
    static const QFileIconProvider desktop;
    if (!icons) icons = &desktop;
    QIcon icon;
    if (platform::SystemVersion::isAtLeast(26) && takesPlainFolderIcon(path)) {
        icon = icons->icon(QAbstractFileIconProvider::Folder);
    } else {
        icon = icons->icon(QFileInfo(QFile::decodeName(QByteArray::fromStdString(path))));
    }
    // A provider may answer with a null icon; the generic file icon then stands in.
    if (icon.isNull()) icon = icons->icon(QAbstractFileIconProvider::File);
    return Image(icon, QSizeF(32, 32));
}
