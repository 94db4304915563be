/*
 * Turns file paths into path bar cells and gives the clickable bar its context menu. A path is
 * split into the cumulative paths of its ancestors; facts about each are gathered from the file
 * system, and cells with names and icons are built from those facts. The updating bar does this in
 * two steps, passing the slow part to a lookup and showing names derived from the paths until the
 * answer comes. The non-clickable bar works directly and drops leading folders that tell the user
 * little.
 */
#include "widgets/views/path_controls.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QStyle>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <memory>

#include "foundation/display_name_cacher.h"
#include "foundation/string_helpers.h"
#include "foundation/workspace_helpers.h"
#include "localization/file_context_menu_contrtoller_localizable.h"
#include "platform/path_lookup.h"

namespace {

// What a cell shows of its item, gathered where the file system may keep a caller waiting.
struct CellFacts {
    std::string path;
    bool exists = false;
    bool folder = false;  // links count by what they point at
    bool file = false;
    bool link = false;
    std::string displayName;
};

// Asks about the entry itself first, so a link whose target is gone still counts as existing. On
// failure `exists` stays false and the other facts keep their defaults.
CellFacts lookAt(const std::string& path) {
    CellFacts facts;
    facts.path = path;
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return facts;
    facts.exists = true;
    facts.link = S_ISLNK(info.st_mode);
    // The second call overwrites `info` with the target's data. If the target cannot be reached
    // the record is cleared, so a broken link is neither folder nor file instead of being judged
    // by the link's own mode.
    if (facts.link && ::stat(path.c_str(), &info) != 0) info = {};
    facts.folder = S_ISDIR(info.st_mode);
    facts.file = S_ISREG(info.st_mode);
    facts.displayName = DisplayNameCacher::vx_displayNameAtPath(path);
    return facts;
}

std::vector<CellFacts> lookAt(const std::vector<std::string>& paths) {
    std::vector<CellFacts> facts;
    facts.reserve(paths.size());
    for (const std::string& path : paths) facts.push_back(lookAt(path));
    return facts;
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

// The paths of the cells from the root down to `path`.
std::vector<std::string> cellPaths(const std::string& path) {
    const std::vector<std::string> parts = components(path);
    std::vector<std::string> paths;
    if (parts.empty()) return paths;
    paths.push_back(parts.front());
    // Each path extends the one before it: "/a/b" gives "/", "/a" and "/a/b".
    for (std::size_t i = 1; i < parts.size(); ++i) paths.push_back(appending(paths.back(), parts[i]));
    return paths;
}

// The paths of the cells from `basePath` down to `path` below the base's depth.
std::vector<std::string> cellPaths(const std::string& path, const std::string& basePath) {
    const std::vector<std::string> parts = components(path);
    std::vector<std::string> paths{basePath};
    // For "/a/b/c" with base "/a" the base has two components, so the loop starts at "b" and
    // yields "/a", "/a/b", "/a/b/c". Only the depth of the base is compared, so callers must pass
    // an ancestor of `path`. If `path` is no deeper than the base, the base is the single result.
    for (std::size_t i = components(basePath).size(); i < parts.size(); ++i)
        paths.push_back(appending(paths.back(), parts[i]));
    return paths;
}

// The path of a menu entry's represented object; none when it is not a file URL.
std::optional<std::string> representedPath(const QAction* item) {
    if (!item) return std::nullopt;
    const QVariant data = item->data();
    // The exact type is required because toUrl() would also convert a plain string into a URL.
    if (data.metaType() != QMetaType::fromType<QUrl>()) return std::nullopt;
    const QUrl url = data.toUrl();
    if (!url.isLocalFile()) return std::nullopt;
    // The path's bytes as they were, invalid UTF-8 included.
    const QByteArray bytes = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
    return bytes.toStdString();
}

// The desktop's icon for the item's kind, as the file icon provider chooses it, else the theme's
// generic folder or document icon. Made from facts gathered before: icons belong to the main
// thread, which must not wait on the item.
QIcon iconFor(const CellFacts& facts) {
    ensureIconTheme();
    // SP_CustomBase stands for "no standard icon" here. It remains for items that are neither file
    // nor folder, such as a broken link, which then get the generic document icon.
    QStyle::StandardPixmap kind = QStyle::SP_CustomBase;
    if (facts.path == "/") {
        kind = QStyle::SP_DriveHDIcon;
    } else if (facts.file) {
        kind = facts.link ? QStyle::SP_FileLinkIcon : QStyle::SP_FileIcon;
    } else if (facts.folder) {
        kind = facts.link ? QStyle::SP_DirLinkIcon
               : QFile::decodeName(QByteArray::fromStdString(facts.path)) == QDir::homePath() ? QStyle::SP_DirHomeIcon
                                                                                                : QStyle::SP_DirIcon;
    }
    QIcon icon = kind == QStyle::SP_CustomBase ? QIcon() : QApplication::style()->standardIcon(kind);
    if (!icon.isNull()) return icon;
    return facts.folder ? themeIcon({"folder"}) : themeIcon({"text-x-generic", "application-x-generic"});
}

PathBarCell cellFrom(const CellFacts& facts, bool withIcon) {
    PathBarCell cell;
    cell.path = facts.path;
    // A path that does not exist still gets a cell, with its path but no title or icon, so the
    // cells keep matching the list of paths one to one.
    if (!facts.exists) return cell;
    cell.title = facts.displayName;
    if (withIcon) cell.image = Image(iconFor(facts), QSizeF(16, 16));
    return cell;
}

std::vector<PathBarCell> cellsFrom(const std::vector<CellFacts>& facts, bool withIcon) {
    std::vector<PathBarCell> cells;
    cells.reserve(facts.size());
    for (const CellFacts& one : facts) cells.push_back(cellFrom(one, withIcon));
    return cells;
}

// A cell named from its path alone, as the display name reads when the item cannot be asked.
std::vector<PathBarCell> plainCells(const std::vector<std::string>& paths) {
    std::vector<PathBarCell> cells;
    cells.reserve(paths.size());
    // Left without an icon: choosing one needs the facts that are still being gathered.
    for (const std::string& path : paths) cells.push_back(PathBarCell{CoreStringOps::getDisplayNameAtPath(path), path, Image()});
    return cells;
}

// The window the bar lies in; none for a bar that is a window of its own (not placed yet).
QWidget* hostWindow(const QWidget* bar) { return bar->isWindow() ? nullptr : bar->window(); }

// Strict parsing takes the URI as written, without the corrections tolerant mode would make.
// representedPath() turns the URL back into a path when a menu entry is used.
QUrl fileUrl(const std::string& path) {
    return QUrl(QString::fromStdString(VXWorkspace::fileURIForPath(path)), QUrl::StrictMode);
}

}  // namespace

// Asks the file system on the calling thread, as both cellsForPath() variants do, so a slow volume
// holds the caller up. PathControlWithoutIcons goes through showCells() instead.
PathBarCell pathComponentCell(const std::string& path, bool withIcon) { return cellFrom(lookAt(path), withIcon); }

std::vector<PathBarCell> cellsForPath(const std::string& path, bool withIcon) {
    return cellsFrom(lookAt(cellPaths(path)), withIcon);
}

std::vector<PathBarCell> cellsForPath(const std::string& path, const std::string& basePath, bool withIcon) {
    return cellsFrom(lookAt(cellPaths(path, basePath)), withIcon);
}

PathControlWithoutIcons::PathControlWithoutIcons(QWidget* parent, PathCellStyle style) : PathBar(parent, style) {}

void PathControlWithoutIcons::updateWithUrl(const std::string& path) {
    // A path without components empties the row, yet url_ still records what was given.
    if (components(path).empty()) {
        setURL(path);
        return;
    }
    url_ = path;
    showCells(cellPaths(path));
}

// The list starts with the base itself, so this variant shows at least one cell.
void PathControlWithoutIcons::updateWithUrl(const std::string& path, const std::string& basePath) {
    url_ = path;
    showCells(cellPaths(path, basePath));
}

void PathControlWithoutIcons::setURL(const std::optional<std::string>& path) {
    url_ = path;
    showCells(path ? cellPaths(*path) : std::vector<std::string>{});
}

// shownPaths_ is the identity of the current request and must be set before the lookup starts: an
// answer is accepted only if its paths equal it one by one. Clearing it, as for an empty list,
// therefore also makes answers still under way for earlier paths fall through.
void PathControlWithoutIcons::showCells(std::vector<std::string> paths) {
    shownPaths_ = std::move(paths);
    if (shownPaths_.empty()) {
        setPathComponentCells({});
        return;
    }
    // Shared with the callback to tell whether the answer arrived before run() returned. In that
    // case the plain cells below must not overwrite the full ones.
    auto filled = std::make_shared<bool>(false);
    // The bar may be destroyed while a lookup is under way; the guarded pointer then reads as null
    // and the answer is dropped.
    const QPointer<PathControlWithoutIcons> self(this);
    std::string key = "path bar";
    // A NUL cannot occur in a path, so it separates the entries without ambiguity: {"/a", "b"} and
    // {"/ab"} get different keys.
    for (const std::string& path : shownPaths_) key += '\0' + path;
    // However late, an answer is shown while its path still is: it only names what is there.
    platform::PathLookup::run<std::vector<CellFacts>>(
        key, [paths = shownPaths_] { return lookAt(paths); },
        [self, filled](std::vector<CellFacts> facts) {
            if (!self || facts.size() != self->shownPaths_.size() ||
                !std::equal(facts.begin(), facts.end(), self->shownPaths_.begin(),
                            [](const CellFacts& one, const std::string& path) { return one.path == path; }))
                return;
            *filled = true;
            // Icons are made here, in the callback, and not in the work, because they belong to
            // the main thread. withIcons() is asked now, so it reflects the bar's state when the
            // answer arrives.
            self->setPathComponentCells(cellsFrom(facts, self->withIcons()));
        },
        {}, std::numeric_limits<double>::infinity());
    if (!*filled) setPathComponentCells(plainCells(shownPaths_));
}

VXPathControl::VXPathControl(QWidget* parent, PathCellStyle style)
    : PathControlWithoutIcons(parent, style) {
    setHandleClick(true);
    // Connected first, so every later receiver of the signal finds the clicked cell.
    connect(this, &PathBar::pathPressed, this, [this](int index) { clickedIndex_ = index; });
}

// Answers from the cells as they are now, while the index dates from the last click. Ask while
// handling pathPressed: after the cells change, the same index may mean another item or lie past
// the end, which the range check turns into no answer.
std::optional<std::string> VXPathControl::clickedPathItem() const {
    if (clickedIndex_ < 0 || static_cast<std::size_t>(clickedIndex_) >= pathComponentCells().size()) return std::nullopt;
    return pathComponentCells()[static_cast<std::size_t>(clickedIndex_)].path;
}

// Builds a new menu for the cell under the point and falls back to the default menu when there is
// no cell or the cell carries no path.
QMenu* VXPathControl::menuAt(const QPointF& point) {
    const int index = cellIndexAt(point);
    if (index < 0 || !pathComponentCells()[static_cast<std::size_t>(index)].path) return PathBar::menuAt(point);
    const QUrl url = fileUrl(*pathComponentCells()[static_cast<std::size_t>(index)].path);
    // The previous menu goes away here, so a caller must not keep the returned pointer beyond the
    // next call. The bar is the parent of the new one and keeps ownership.
    delete contextMenu_;
    contextMenu_ = new QMenu(this);
    using Texts = FileContextMenuContrtollerLocalizable;
    // The path travels in the action's data, so a chosen entry acts on the cell the menu was
    // opened for even if the row has changed since. The data is set before validation, which may
    // read it.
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
    // validateMenuItem() recognises this entry by its object name, so the name has to be set
    // before the validation below. That is why it is built apart from the `add` helper.
    goTo->setObjectName(QStringLiteral("goToFolderAction"));
    connect(goTo, &QAction::triggered, this, [this, goTo] { goToFolderAction(goTo); });
    goTo->setEnabled(validateMenuItem(goTo));
    return contextMenu_;
}

// Only the go-to-folder entry can be refused: it needs a file path, a handler and the handler's
// consent. Other entries, and a null item, are answered with true.
bool VXPathControl::validateMenuItem(const QAction* item) const {
    if (!item || item->objectName() != QLatin1String("goToFolderAction")) return true;
    const std::optional<std::string> path = representedPath(item);
    const std::shared_ptr<GoToFolderHandler> handler = goToFolderHandler();
    return path && handler && handler->canGoToFolderWithPath(*path);
}

void VXPathControl::showInFinder(const QAction* sender) {
    const std::optional<std::string> path = representedPath(sender);
    // Revealing needs a host window and is skipped for a bar that is a window of its own. The
    // information and copy actions run in that case too and pass a null window on.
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
    // Held for the rest of the method so that the collection does not go away while its controller
    // is in use.
    const std::shared_ptr<PathControlCollection> owner = collection();
    QuickLookTarget* controller = owner ? owner->treeController() : nullptr;
    if (!controller) return;
    // The item is set before the panel opens, so it comes up with the right one. If the panel is
    // already visible, changing the item is all that is done.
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
    // Asked for again when the entry is triggered, because the handler may have gone since the
    // menu was validated.
    const std::shared_ptr<GoToFolderHandler> handler = goToFolderHandler();
    if (!path || !handler) return;
    handler->goToFolderWithPath(*path, true);
}

// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid.
const std::vector<std::string>& PathWithoutIconsAndNotClickableView::homeFolderNames() {
    static const std::vector<std::string> names{"Home",      "Movies",    "Pictures",  "Downloads", "Desktop",
                                                "Developer", "Documents", "Music",     "Public"};
    return names;
}

PathWithoutIconsAndNotClickableView::PathWithoutIconsAndNotClickableView(QWidget* parent, PathCellStyle style)
    : PathBar(parent, style) {
    // Clicks go on to the parent widget, and the bar does not take the keyboard focus either.
    setHandlesClicks(false);
    setFocusPolicy(Qt::NoFocus);
}

// Works on the text of the path alone: titles are the raw components and the cells carry no path.
// With the home folder "/home/u", the path "/home/u/Documents" becomes "home", "u", "Documents",
// loses "home" below, and then loses "u" in trimLeadingComponent() if that is the user's name.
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
    // Unlike updateWithUrl(), this reads display names from the file system on the calling thread
    // and keeps the root as the first cell.
    setPathComponentCells(path ? cellsForPath(*path, false) : std::vector<PathBarCell>{});
    clearImages();
    trimLeadingComponent();
}

// Removes at most one cell, and only when another follows, so a row that had cells does not become
// empty. It runs after the cells are set, since it decides by the titles shown.
void PathWithoutIconsAndNotClickableView::trimLeadingComponent() {
    std::vector<PathBarCell> cells = pathComponentCells();
    if (cells.size() < 2) return;
    // These refer into the local copy, so the decision has to be complete before the erase below
    // moves the elements.
    const std::string& first = cells[0].title;
    const std::string& second = cells[1].title;
    bool trim = false;
    if (first == currentUserName()) {
        const auto& names = homeFolderNames();
        trim = std::find(names.begin(), names.end(), second) != names.end();
    } else {
        // With setURL() the first cell is the root, so a row of "/", "Applications" and an item
        // starts at "Applications" afterwards.
        trim = second == "Applications";
    }
    if (!trim) return;
    cells.erase(cells.begin());
    setPathComponentCells(std::move(cells));
}

// "/home/u/" is stripped to "/home/u" and gives "/home/". An unset or empty HOME, or a home
// directly below the root such as "/root", gives an empty string, which updateWithUrl() takes as
// nothing to cut.
std::string usersFolderPrefix() {
    const char* home = std::getenv("HOME");
    if (!home || !*home) return {};
    std::string path(home);
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos || slash == 0) return {};  // a home at the root has no folder of homes
    // The closing slash is kept so that a prefix test for "/home/" does not match "/home2/x".
    return path.substr(0, slash + 1);
}

std::string currentUserName() {
    // Taken from the user database for the real user id, not from the environment. The entry lies
    // in storage that a later call may overwrite, so the name is copied into the returned string
    // at once.
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_name) return entry->pw_name;
    return {};
}
