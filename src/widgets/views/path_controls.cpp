#include "widgets/views/path_controls.h"

#include <QAction>
#include <QFile>
#include <QFileIconProvider>
#include <QFileInfo>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "foundation/display_name_cacher.h"
#include "foundation/string_helpers.h"
#include "foundation/workspace_helpers.h"
#include "localization/file_context_menu_contrtoller_localizable.h"

namespace {

bool exists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

// "/a/b/" → "/", "a", "b": a trailing separator names no component of its own.
std::vector<std::string> components(const std::string& path) {
    std::vector<std::string> result = StringExtension::pathComponents(path);
    if (result.size() > 1 && result.back() == "/") result.pop_back();
    return result;
}

std::string appending(const std::string& path, const std::string& component) {
    return StringExtension::appendingPathComponent(path, component);
}

// The path of a menu entry's represented object; none when it is not a file URL.
std::optional<std::string> representedPath(const QAction* item) {
    if (!item) return std::nullopt;
    const QVariant data = item->data();
    if (data.metaType() != QMetaType::fromType<QUrl>()) return std::nullopt;
    const QUrl url = data.toUrl();
    if (!url.isLocalFile()) return std::nullopt;
    // The path's bytes as they were, invalid UTF-8 included.
    const QByteArray bytes = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
    return bytes.toStdString();
}

// The desktop's icon for the item, else the theme's generic folder or document icon.
QIcon iconForFile(const std::string& path) {
    ensureIconTheme();
    static QFileIconProvider provider;
    const QFileInfo info(QFile::decodeName(QByteArray::fromStdString(path)));
    QIcon icon = provider.icon(info);
    if (!icon.isNull()) return icon;
    return info.isDir() ? themeIcon({"folder"}) : themeIcon({"text-x-generic", "application-x-generic"});
}

// The window the bar lies in; none for a bar that is a window of its own (not placed yet).
QWidget* hostWindow(const QWidget* bar) { return bar->isWindow() ? nullptr : bar->window(); }

QUrl fileUrl(const std::string& path) {
    return QUrl(QString::fromStdString(VXWorkspace::fileURIForPath(path)), QUrl::StrictMode);
}

}  // namespace

PathBarCell pathComponentCell(const std::string& path, bool withIcon) {
    PathBarCell cell;
    cell.path = path;
    if (!exists(path)) return cell;
    cell.title = DisplayNameCacher::vx_displayNameAtPath(path);
    if (withIcon) cell.image = Image(iconForFile(path), QSizeF(16, 16));
    return cell;
}

std::vector<PathBarCell> cellsForPath(const std::string& path, bool withIcon) {
    std::vector<std::string> parts = components(path);
    std::vector<PathBarCell> cells;
    if (parts.empty()) return cells;
    std::string running = parts.front();
    cells.push_back(pathComponentCell(running, withIcon));
    for (std::size_t i = 1; i < parts.size(); ++i) {
        running = appending(running, parts[i]);
        cells.push_back(pathComponentCell(running, withIcon));
    }
    return cells;
}

std::vector<PathBarCell> cellsForPath(const std::string& path, const std::string& basePath, bool withIcon) {
    const std::vector<std::string> parts = components(path);
    const std::size_t depth = components(basePath).size();
    std::string running = basePath;
    std::vector<PathBarCell> cells{pathComponentCell(running, withIcon)};
    for (std::size_t i = depth; i < parts.size(); ++i) {
        running = appending(running, parts[i]);
        cells.push_back(pathComponentCell(running, withIcon));
    }
    return cells;
}

PathControlWithoutIcons::PathControlWithoutIcons(QWidget* parent, PathCellStyle style) : PathBar(parent, style) {}

void PathControlWithoutIcons::updateWithUrl(const std::string& path) {
    if (components(path).empty()) {
        setURL(path);
        return;
    }
    url_ = path;
    setPathComponentCells(cellsForPath(path, withIcons()));
}

void PathControlWithoutIcons::updateWithUrl(const std::string& path, const std::string& basePath) {
    url_ = path;
    setPathComponentCells(cellsForPath(path, basePath, withIcons()));
}

void PathControlWithoutIcons::setURL(const std::optional<std::string>& path) {
    url_ = path;
    setPathComponentCells(path ? cellsForPath(*path, withIcons()) : std::vector<PathBarCell>{});
    if (!withIcons()) clearImages();
}

VXPathControl::VXPathControl(QWidget* parent, PathCellStyle style)
    : PathControlWithoutIcons(parent, style) {
    setHandleClick(true);
    // Connected first, so every later receiver of the signal finds the clicked cell.
    connect(this, &PathBar::pathPressed, this, [this](int index) { clickedIndex_ = index; });
}

std::optional<std::string> VXPathControl::clickedPathItem() const {
    if (clickedIndex_ < 0 || static_cast<std::size_t>(clickedIndex_) >= pathComponentCells().size()) return std::nullopt;
    return pathComponentCells()[static_cast<std::size_t>(clickedIndex_)].path;
}

QMenu* VXPathControl::menuAt(const QPointF& point) {
    const int index = cellIndexAt(point);
    if (index < 0 || !pathComponentCells()[static_cast<std::size_t>(index)].path) return PathBar::menuAt(point);
    const QUrl url = fileUrl(*pathComponentCells()[static_cast<std::size_t>(index)].path);
    delete contextMenu_;
    contextMenu_ = new QMenu(this);
    using Texts = FileContextMenuContrtollerLocalizable;
    auto add = [&](const std::string& title, void (VXPathControl::*action)(const QAction*)) {
        QAction* item = contextMenu_->addAction(QString::fromStdString(title));
        item->setData(url);
        connect(item, &QAction::triggered, this, [this, item, action] { (this->*action)(item); });
        item->setEnabled(validateMenuItem(item));
    };
    add(Texts::showInFinderMenuItemTitle(), &VXPathControl::showInFinder);
    add(Texts::getInformationMenuItemTitle(), &VXPathControl::getInformation);
    add(Texts::quickLookMenuItemTitle(), &VXPathControl::quickLook);
    contextMenu_->addSeparator();
    add(Texts::copyFilePathMenuItemTitle(), &VXPathControl::copyPathname);
    contextMenu_->addSeparator();
    QAction* goTo = contextMenu_->addAction(QString::fromStdString(Texts::goToFolderMenuItemTitle()));
    goTo->setData(url);
    goTo->setObjectName(QStringLiteral("goToFolderAction"));
    connect(goTo, &QAction::triggered, this, [this, goTo] { goToFolderAction(goTo); });
    goTo->setEnabled(validateMenuItem(goTo));
    return contextMenu_;
}

bool VXPathControl::validateMenuItem(const QAction* item) const {
    if (!item || item->objectName() != QLatin1String("goToFolderAction")) return true;
    const std::optional<std::string> path = representedPath(item);
    const std::shared_ptr<GoToFolderHandler> handler = goToFolderHandler();
    return path && handler && handler->canGoToFolderWithPath(*path);
}

void VXPathControl::showInFinder(const QAction* sender) {
    const std::optional<std::string> path = representedPath(sender);
    if (!path || !hostWindow(this)) return;
    VXWorkspace::revealInFinderUrl(*path, hostWindow(this));
}

void VXPathControl::getInformation(const QAction* sender) {
    const std::optional<std::string> path = representedPath(sender);
    if (!path) return;
    VXWorkspace::showInformationUrl(*path, hostWindow(this));
}

void VXPathControl::quickLook(const QAction* sender) {
    const std::optional<std::string> path = representedPath(sender);
    if (!path) return;
    const std::shared_ptr<PathControlCollection> owner = collection();
    QuickLookTarget* controller = owner ? owner->treeController() : nullptr;
    if (!controller) return;
    controller->setFileItemByPath(*path);
    if (!controller->isPreviewPanelVisible()) controller->showPreviewPanel();
}

void VXPathControl::copyPathname(const QAction* sender) {
    const std::optional<std::string> path = representedPath(sender);
    if (!path) return;
    VXWorkspace::copyToClipboardPath(*path, hostWindow(this));
}

void VXPathControl::goToFolderAction(const QAction* sender) {
    const std::optional<std::string> path = representedPath(sender);
    const std::shared_ptr<GoToFolderHandler> handler = goToFolderHandler();
    if (!path || !handler) return;
    handler->goToFolderWithPath(*path, true);
}

const std::vector<std::string>& PathWithoutIconsAndNotClickableView::homeFolderNames() {
    static const std::vector<std::string> names{"Home",      "Movies",    "Pictures",  "Downloads", "Desktop",
                                                "Developer", "Documents", "Music",     "Public"};
    return names;
}

PathWithoutIconsAndNotClickableView::PathWithoutIconsAndNotClickableView(QWidget* parent, PathCellStyle style)
    : PathBar(parent, style) {
    setHandlesClicks(false);
    setFocusPolicy(Qt::NoFocus);
}

void PathWithoutIconsAndNotClickableView::updateWithUrl(const std::string& path) {
    std::vector<std::string> parts = components(path);
    parts.erase(std::remove(parts.begin(), parts.end(), std::string("/")), parts.end());
    const std::string users = usersFolderPrefix();
    if (!users.empty() && path.rfind(users, 0) == 0 && !parts.empty()) {
        // The folder of the homes and everything above it.
        const std::size_t depth = components(users).size() - 1;
        parts.erase(parts.begin(), parts.begin() + static_cast<std::ptrdiff_t>(std::min(depth, parts.size())));
    }
    std::vector<PathBarCell> cells;
    for (const std::string& part : parts) cells.push_back(PathBarCell{part, std::nullopt, Image()});
    setPathComponentCells(std::move(cells));
    trimLeadingComponent();
}

void PathWithoutIconsAndNotClickableView::setURL(const std::optional<std::string>& path) {
    setPathComponentCells(path ? cellsForPath(*path, false) : std::vector<PathBarCell>{});
    clearImages();
    trimLeadingComponent();
}

void PathWithoutIconsAndNotClickableView::trimLeadingComponent() {
    std::vector<PathBarCell> cells = pathComponentCells();
    if (cells.size() < 2) return;
    const std::string& first = cells[0].title;
    const std::string& second = cells[1].title;
    bool trim = false;
    if (first == currentUserName()) {
        const auto& names = homeFolderNames();
        trim = std::find(names.begin(), names.end(), second) != names.end();
    } else {
        trim = second == "Applications";
    }
    if (!trim) return;
    cells.erase(cells.begin());
    setPathComponentCells(std::move(cells));
}

std::string usersFolderPrefix() {
    const char* home = std::getenv("HOME");
    if (!home || !*home) return {};
    std::string path(home);
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos || slash == 0) return {};  // a home at the root has no folder of homes
    return path.substr(0, slash + 1);
}

std::string currentUserName() {
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_name) return entry->pw_name;
    return {};
}
