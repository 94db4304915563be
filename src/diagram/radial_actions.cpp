// The actions on the diagram's items: the file manager, the preview, the clipboard, the
// favourites, starting a scan and the menu's commands.

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <filesystem>
#include <memory>

#include "diagram/radial_actions.h"

#include "diagram/diagram_control.h"
#include "diagram/diagram_shell.h"
#include "foundation/dragged_items.h"
#include "foundation/workspace_helpers.h"
#include "platform/run_loop.h"
#include "localization/radial_controller_localizable.h"
#include "scan/tree/special_system_item.h"

namespace {

// A hidden-items node or a pseudo-item stands for its folder.
bool standsForParent(const FileSystemItem& item) {
    // Callers replace such an item with its getParent(). The parent may be null, so each of them
    // tests for that before using it.
    return item.isHidden() || item.isUnscanned() || item.isInaccessible() || item.isPurgeable();
}

// An item whose file vanished is shown nowhere; a link whose target is gone is still there.
bool existsWithoutFollowing(const std::string& path) {
    // With the error_code overload a failed lookup gives a status instead of an exception.
    // exists() is false for a missing path and also for a status that could not be determined.
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

}  // namespace

// ---- subjects and paths ----

DiagramItem RadialActions::subjectItem() const {
    // The pointed item wins over the selection. It may still be a marker, so callers resolve it
    // with withoutMarker() or getFullPathForObject().
    if (c_.model().pointed.m_pItem()) return c_.model().pointed.m_pItem();
    if (!c_.model().selection.empty() && c_.model().selection.front()) return c_.model().selection.front()->m_pItem();
    return {};
}

DiagramItem RadialActions::withoutMarker(const DiagramItem& item) const {
    // Without a root a marker turns into an empty item, so callers have to test the result again.
    if (item.marker()) return c_.model().root ? c_.model().root->getObject() : DiagramItem();
    return item;
}

// Tries a marker first, then a location, then a tree item. An empty object matches none of them
// and gives no path.
std::optional<std::string> RadialActions::getFullPathForObject(const DiagramItem& object) const {
    if (object.marker()) {
        const DiagramItem root = withoutMarker(object);
        // The root's object must not be a marker itself, or this call would recurse without end.
        // With the check the recursion is one level deep.
        return root.marker() || !root ? std::nullopt : getFullPathForObject(root);
    }
    if (const auto location = object.location()) return location->getFullPath();
    const FileSystemItem* item = object.fileItem();
    if (!item) return std::nullopt;
    // A link gives the path it leads to, not its own place in the tree.
    if (const auto* link = dynamic_cast<const FileVaultDirItem*>(item)) return link->getVolumeLinkPath();
    if (standsForParent(*item)) {
        const FolderSystemItem* parent = item->getParent();
        // A pseudo-item without a parent has no folder to stand for, and so no path.
        return parent ? std::optional(parent->getFullPath()) : std::nullopt;
    }
    return item->getFullPath();
}

void RadialActions::copyFilePathForItem(const DiagramItem& object) {
    if (const auto path = getFullPathForObject(object))
        VXWorkspace::copyToClipboardPath(*path, c_.viewPort() ? c_.viewPort()->windowObject() : nullptr);
}

// ---- the file manager ----

std::vector<std::string> RadialActions::pathsOfSubjects(const std::optional<std::vector<DiagramItem>>& objects) const {
    // Only a missing list falls back to the subject. A list that is given but empty yields no
    // paths, and then nothing is opened.
    std::vector<DiagramItem> subjects = objects.value_or(std::vector<DiagramItem>{});
    if (!objects) {
        const DiagramItem subject = subjectItem();
        if (!subject) return {};
        subjects.push_back(subject);
    }
    std::vector<std::string> paths;
    for (const DiagramItem& object : subjects) {
        // Objects without a path are dropped, so the result can be shorter than the input. It can
        // also repeat a path: an unscanned and an unreadable item of one folder both give that
        // folder.
        if (auto path = getFullPathForObject(object)) paths.push_back(std::move(*path));
    }
    return paths;
}

void RadialActions::withExistingPaths(std::vector<std::string> paths,
                                      std::function<void(std::vector<std::string>)> then) {
    // The answer can arrive after the controller is gone. Both callbacks therefore hold a weak
    // reference and test it before they touch this or run then.
    std::weak_ptr<void> alive = c_.lifetime();
    VXWorkspace::keepPathsThatAnswer(
        std::move(paths), existsWithoutFollowing,
        [alive, then = std::move(then)](std::vector<std::string> existing) {
            // Callers capture this unguarded in then and rely on this check. They are also never
            // handed an empty list.
            if (alive.lock() && !existing.empty()) then(std::move(existing));
        },
        [alive, this](const std::string& named) {
            if (alive.lock() && c_.treeController()) c_.treeController()->showFolderDoesNotAnswer(named);
        });
}

void RadialActions::openFileItemsInFinder(const std::optional<std::vector<DiagramItem>>& objects) {
    // The vector of strings selects the path overload below, so this does not call itself.
    openFileItemsInFinder(pathsOfSubjects(objects));
}

void RadialActions::openFileItemsInFinder(const std::vector<std::string>& paths) {
    withExistingPaths(paths, [this](std::vector<std::string> existing) {
        // After the click handler has returned.
        std::weak_ptr<void> alive = c_.lifetime();
        // The posted task runs after the check in withExistingPaths(), so it needs its own weak
        // reference to see whether the controller still exists by then.
        platform::RunLoop::main().post([alive, this, paths = std::move(existing)] {
            if (!alive.lock()) return;
            // The view port is fetched when the task runs, not when it is posted, and it may be
            // null.
            DiagramViewPort* view = c_.viewPort();
            VXWorkspace::revealInFinderUrls(paths, view ? view->windowObject() : nullptr);
        });
    });
}

void RadialActions::openItemInfoInFinder(const std::optional<std::vector<DiagramItem>>& objects) {
    openItemInfoInFinder(pathsOfSubjects(objects));
}

void RadialActions::openItemInfoInFinder(const std::vector<std::string>& paths) {
    withExistingPaths(paths, [this](std::vector<std::string> existing) {
        // Asks for information once per path, while the reveal above passes the whole list in one
        // call. Nothing is posted here: the requests are made directly from the lookup's callback.
        for (const std::string& path : existing)
            VXWorkspace::showInformationUrl(path, c_.viewPort() ? c_.viewPort()->windowObject() : nullptr);
    });
}

// ---- the preview ----

void RadialActions::openQuickLookInFinderIfVisible(const DiagramItem& object) {
    // Updates a panel that is already open and never opens one. Passing false keeps it open.
    if (c_.treeController() && c_.treeController()->isPreviewPanelVisible()) openQuickLookInFinder(object, false);
}

void RadialActions::openQuickLookInFinder(const DiagramItem& object, bool shouldClose) {
    const DiagramItem subject = object ? object : withoutMarker(c_.model().pointed.m_pItem());
    if (!subject || !c_.treeController()) return;
    // At most one of the two lists gets an entry: a tree node goes into items, while a location or
    // a link is previewed by its path.
    std::vector<ItemRef<FileSystemItem>> items;
    std::vector<std::string> paths;
    if (const auto location = subject.location()) {
        paths.push_back(location->getFullPath());
    } else if (FileSystemItem* item = subject.fileItem()) {
        if (const auto* link = dynamic_cast<const FileVaultDirItem*>(item)) paths.push_back(link->getVolumeLinkPath());
        else if (!standsForParent(*item)) items.emplace_back(item);
        else if (FolderSystemItem* parent = item->getParent()) items.emplace_back(parent);
    }
    showPreview(items, paths, shouldClose);
}

void RadialActions::openQuickLookInFinderIfVisible(const std::string& path) {
    if (c_.treeController() && c_.treeController()->isPreviewPanelVisible()) showPreview({}, {path}, false);
}

void RadialActions::showPreview(const std::vector<ItemRef<FileSystemItem>>& items,
                                   const std::vector<std::string>& paths, bool shouldClose) {
    if (!c_.treeController()) return;
    // The contents are set before the panel is shown, so it opens on the new subject.
    c_.treeController()->setFileItems(items, paths);
    // With shouldClose the call acts as a toggle: the first one opens the panel, the next one
    // closes it. Without it the panel is shown whatever its state.
    if (shouldClose && c_.treeController()->isPreviewPanelVisible()) c_.treeController()->closePreviewPanel();
    else c_.treeController()->showPreviewPanel();
}

// ---- scans and favourites ----

void RadialActions::startScanFolder(const std::string& path) {
    if (c_.treeController()) c_.treeController()->doScanFolder(path);
}

// Gives a path only for an ordinary folder, and is the common test behind adding and removing
// favourites. A location has to report itself as a folder.
std::optional<std::string> RadialActions::getFolderPath(const DiagramItem& object) const {
    if (const auto location = object.location()) {
        return location->isFolder() ? std::optional(location->getFullPath()) : std::nullopt;
    }
    const FileSystemItem* item = object.fileItem();
    if (!item || !dynamic_cast<const FolderSystemItem*>(item)) return std::nullopt;
    // The class alone is not enough, since packages and volumes are FolderSystemItem objects too.
    // The trash and hidden tests also cover folders below a flagged one, such as "old" inside
    // ".Trash".
    if (!item->isDir() || item->isPack() || item->isTopTrashFlag() || item->isTopHiddenFlag() || item->isVol())
        return std::nullopt;
    return item->getFullPath();
}

std::optional<std::string> RadialActions::getFolderPathForAddingToFavorites(const DiagramItem& item) const {
    auto path = getFolderPath(item);
    // A path is returned only when there is a tree controller, so callers that got one use the
    // controller without testing it again.
    if (!path || !c_.treeController() || c_.treeController()->isFolderAtPathInFavorite(*path)) return std::nullopt;
    return path;
}

bool RadialActions::canFolderItemBeAddedToFavorites(const DiagramItem& item) const {
    return getFolderPathForAddingToFavorites(item).has_value();
}

bool RadialActions::canFolderItemBeRemovedFromFavorites(const DiagramItem& item) const {
    // Being in the favourites is not sufficient: the item must also still pass getFolderPath().
    const auto path = getFolderPath(item);
    return path && c_.treeController() && c_.treeController()->isFolderAtPathInFavorite(*path);
}

void RadialActions::addFolderItemToFavorites(const FileSystemItem* item) {
    if (!item) return;
    // DiagramItem takes a non-const pointer, hence the cast. The folder checks read the item
    // through a const pointer.
    if (const auto path = getFolderPathForAddingToFavorites(DiagramItem(const_cast<FileSystemItem*>(item))))
        c_.treeController()->addToFavoriteFolderWithPath(*path);
}

void RadialActions::removeFolderItemFromFavorites(const DiagramItem& item) {
    // getFolderPath() is asked a second time here and has a value, because the condition has just
    // required one.
    if (canFolderItemBeRemovedFromFavorites(item)) c_.treeController()->removeFolderFromFavoriteWithPath(*getFolderPath(item));
}

std::optional<std::string> RadialActions::getFolderPathForAddToFavorite() const {
    // A pointed item decides alone: when it is a file or already a favourite the answer is none,
    // and neither the selection nor the root is tried.
    if (const DiagramItem& pointed = c_.model().pointed.m_pItem()) return getFolderPathForAddingToFavorites(pointed);
    if (!c_.model().selection.empty() && c_.model().selection.front()) {
        const DiagramItem& selected = c_.model().selection.front()->m_pItem();
        // A selected folder decides in the same way, but a selected item that is no folder node,
        // such as a file, lets the root be used.
        if (dynamic_cast<const FolderSystemItem*>(selected.fileItem())) return getFolderPathForAddingToFavorites(selected);
    }
    return c_.model().root ? getFolderPathForAddingToFavorites(c_.model().root->getObject()) : std::nullopt;
}

// ---- the menu's actions ----

void RadialActions::revealInFinder() {
    const DiagramItem pointed = c_.model().pointed.m_pItem();
    // Falls back to the root, not to the selection. A pointed marker is passed on as it is and
    // becomes the root's path in getFullPathForObject().
    const DiagramItem subject = pointed ? pointed : c_.model().root ? c_.model().root->getObject() : DiagramItem();
    if (subject) openFileItemsInFinder(std::vector<DiagramItem>{subject});
}

void RadialActions::getInformation() {
    const DiagramItem pointed = c_.model().pointed.m_pItem();
    const DiagramItem subject = pointed ? pointed : c_.model().root ? c_.model().root->getObject() : DiagramItem();
    if (subject) openItemInfoInFinder(std::vector<DiagramItem>{subject});
}

void RadialActions::openQuickLook() {
    if (c_.model().pointed.m_pItem() || !c_.model().selection.empty()) openQuickLookInFinder(DiagramItem(), true);
    else if (c_.model().root) openQuickLookInFinder(c_.model().root->getObject(), true);
}

std::optional<std::string> RadialActions::copyTextForSubject() const {
    DiagramItem subject = subjectItem();
    if (!subject && c_.model().root) subject = c_.model().root->getObject();
    subject = withoutMarker(subject);
    if (const auto location = subject.location()) return location->getFullPath();
    const FileSystemItem* item = subject.fileItem();
    if (!item) return std::nullopt;
    // The order matters: a hidden-items node gets a label around its path, the pseudo-items give
    // their description, such as "Not scanned", and what remains gives its plain path.
    if (item->isHidden()) return RadialControllerLocalizable::diagramHiddenItemsAtLabelWithItemName(item->getFullPath());
    if (item->isUnscanned() || item->isInaccessible() || item->isPurgeable()) return item->getDesc();
    return item->getFullPath();
}

void RadialActions::copy() {
    const auto text = copyTextForSubject();
    if (!text) return;
    auto mime = std::make_unique<QMimeData>();
    // When nothing could be written the clipboard keeps its old contents, and the unique_ptr frees
    // the data.
    if (!dragged_items::write(*mime, {*text})) return;
    // A copy is the item's path as text, not the file for a file manager to paste; only drags
    // hand other applications the file itself.
    mime->removeFormat(QStringLiteral("text/uri-list"));
    // The clipboard takes ownership of the data, so the pointer is released to it.
    QGuiApplication::clipboard()->setMimeData(mime.release());
}

void RadialActions::showDiskStructure() {
    // At the top of the tree there is no parent and the command does nothing.
    if (c_.model().root && c_.model().root->getParent()) c_.moveUpTo(c_.model().root->getTopParent());
}

void RadialActions::moveUpToParentFolderDiskStructure() {
    if (c_.model().root && c_.model().root->getParent()) c_.moveUpTo(c_.model().root->getParent());
}

void RadialActions::addToFavorite() {
    // Having a path implies that the tree controller exists, as
    // getFolderPathForAddingToFavorites() has checked it.
    if (const auto path = getFolderPathForAddToFavorite()) c_.treeController()->addToFavoriteFolderWithPath(*path);
}

bool RadialActions::validateMenuItem(MenuAction action) const {
    const bool review = c_.treeController() && c_.treeController()->isReviewWindowVisible();
    switch (action) {
    case MenuAction::showDiskStructure:
    case MenuAction::moveUpToParentFolderDiskStructure:
        // Drilling out needs a parent to go to and is disabled while the review or the preferences
        // window is visible.
        return !review && c_.model().root && c_.model().root->getParent() && !(c_.treeController() && c_.treeController()->isPreferencesWindowVisible());
    case MenuAction::addToFavorite: return !review && getFolderPathForAddToFavorite().has_value();
    case MenuAction::revealInFinder:
    case MenuAction::getInformation:
    // These three stay enabled even without a subject; their handlers then do nothing.
    case MenuAction::openQuickLook: return true;
    }
    // Reached only by a value that no case handles, so a newly added action stays disabled until
    // it gets a case.
    return false;
}
