// The click on the diagram and the actions on its items: drilling, the free sector, the file
// manager, the preview, the clipboard, the favourites and starting a scan.

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <filesystem>
#include <memory>

#include "diagram/radial_controller.h"
#include "foundation/dragged_items.h"
#include "foundation/workspace_helpers.h"
#include "localization/radial_controller_localizable.h"
#include "scan/tree/special_system_item.h"

namespace {

// A hidden-items node or a pseudo-item stands for its folder.
bool standsForParent(const FileSystemItem& item) {
    return item.isHidden() || item.isUnscanned() || item.isInaccessible() || item.isPurgeable();
}

// The paths whose items are still there: an item whose file vanished is shown nowhere.
std::vector<std::string> existingPaths(std::vector<std::string> paths) {
    std::erase_if(paths, [](const std::string& path) {
        std::error_code error;
        return !std::filesystem::exists(std::filesystem::symlink_status(path, error));
    });
    return paths;
}

}  // namespace

// ---- the click ----

bool RadialController::LMouseClick(QPointF point, Qt::KeyboardModifiers modifiers) {
    if (isSelectedScanningRoot()) return false;
    if (m_bWasDragging) {
        m_bWasDragging = false;
        return false;
    }
    if (isRDAnimating()) return false;
    int ring = 0;
    double start = 0;
    const DiagramItem hit = getItemByPoint(point, &ring, &start);
    if (!hit || hit.isMarker(SectorMarker::Free)) return false;
    FileSystemItem* node = hit.fileItem();
    const auto* special = dynamic_cast<const SpecialSystemItem*>(node);
    if (!special && !hit.marker()) {
        if (modifiers & Qt::ControlModifier) {
            openFileItemsInFinder(std::vector<DiagramItem>{hit});
            return false;
        }
        if (modifiers & Qt::ShiftModifier) {
            openQuickLookInFinder(hit);
            return false;
        }
        if (modifiers & Qt::AltModifier) {
            openItemInfoInFinder(std::vector<DiagramItem>{hit});
            return false;
        }
    }
    const bool startsScan = hit.location() || hit.marker() || (special && special->isUnscanned());
    if (!startsScan && node) {
        if (m_pRoot->isMe(hit)) {
            if (FolderSystemItem* parent = node->getParent()) {
                startDrillOutAnimation(parent);
                return true;
            }
            if (!m_pRoot->isVol()) {
                setDrawFreeSector();
            } else {
                const std::int64_t volume = m_pRoot->getWholeItemSize();
                if (m_pRoot->getFullRatio() < 0.99 && volume > 0 && m_pRoot->getChildrenCountedSize() / volume == 0)
                    setDrawFreeSector();
            }
            return false;
        }
        auto* folder = dynamic_cast<FolderSystemItem*>(node);
        if (!folder || !node->isDir() || node->isPack()) {
            if (const auto* link = dynamic_cast<const FileVaultDirItem*>(node)) {
                if (shell_) shell_->selectVolumeByName(link->getVolumeLinkPath());
                return true;
            }
            return false;
        }
        startDrillInAnimation(folder, ring, start);
        return false;
    }
    if (startsScan && !getProcessingVol()) {
        hidePanel();
        if (shell_) {
            shell_->stopAction();
            shell_->startAction();
        }
    }
    return false;
}

void RadialController::didChangeDraggingState(bool dragging) {
    if (shell_) shell_->setIsDragging(dragging);
}

bool RadialController::isProcessingVolume() const { return getProcessingVol().has_value(); }

std::optional<std::string> RadialController::getProcessingVol() const {
    return shell_ ? shell_->getProcessingVol() : std::nullopt;
}

// ---- subjects and paths ----

DiagramItem RadialController::subjectItem() const {
    if (m_pCurPointedSector.m_pItem()) return m_pCurPointedSector.m_pItem();
    if (!m_pSelectedSectors.empty() && m_pSelectedSectors.front()) return m_pSelectedSectors.front()->m_pItem();
    return {};
}

DiagramItem RadialController::withoutMarker(const DiagramItem& item) const {
    if (item.marker()) return m_pRoot ? m_pRoot->getObject() : DiagramItem();
    return item;
}

std::optional<std::string> RadialController::getFullPathForObject(const DiagramItem& object) const {
    if (object.marker()) {
        const DiagramItem root = withoutMarker(object);
        return root.marker() || !root ? std::nullopt : getFullPathForObject(root);
    }
    if (const auto location = object.location()) return location->getFullPath();
    const FileSystemItem* item = object.fileItem();
    if (!item) return std::nullopt;
    if (const auto* link = dynamic_cast<const FileVaultDirItem*>(item)) return link->getVolumeLinkPath();
    if (standsForParent(*item)) {
        const FolderSystemItem* parent = item->getParent();
        return parent ? std::optional(parent->getFullPath()) : std::nullopt;
    }
    return item->getFullPath();
}

void RadialController::copyFilePathForItem(const DiagramItem& object) {
    if (const auto path = getFullPathForObject(object))
        VXWorkspace::copyToClipboardPath(*path, viewPort_ ? viewPort_->windowObject() : nullptr);
}

// ---- the file manager ----

std::vector<std::string> RadialController::existingPathsOfSubjects(const std::optional<std::vector<DiagramItem>>& objects) const {
    std::vector<DiagramItem> subjects = objects.value_or(std::vector<DiagramItem>{});
    if (!objects) {
        const DiagramItem subject = subjectItem();
        if (!subject) return {};
        subjects.push_back(subject);
    }
    std::vector<std::string> paths;
    for (const DiagramItem& object : subjects) {
        if (auto path = getFullPathForObject(object)) paths.push_back(std::move(*path));
    }
    return existingPaths(std::move(paths));
}

void RadialController::openFileItemsInFinder(const std::optional<std::vector<DiagramItem>>& objects) {
    auto paths = existingPathsOfSubjects(objects);
    if (!paths.empty()) openFileItemsInFinder(paths);
}

void RadialController::openFileItemsInFinder(const std::vector<std::string>& paths) {
    auto existing = existingPaths(paths);
    if (existing.empty()) return;
    // After the click handler has returned.
    std::weak_ptr<RadialController*> weak = self_;
    platform::RunLoop::main().post([weak, paths = std::move(existing)] {
        const auto self = weak.lock();
        if (!self) return;
        DiagramViewPort* view = (*self)->viewPort_;
        VXWorkspace::revealInFinderUrls(paths, view ? view->windowObject() : nullptr);
    });
}

void RadialController::openItemInfoInFinder(const std::optional<std::vector<DiagramItem>>& objects) {
    openItemInfoInFinder(existingPathsOfSubjects(objects));
}

void RadialController::openItemInfoInFinder(const std::vector<std::string>& paths) {
    for (const std::string& path : existingPaths(paths))
        VXWorkspace::showInformationUrl(path, viewPort_ ? viewPort_->windowObject() : nullptr);
}

// ---- the preview ----

void RadialController::openQuickLookInFinderIfVisible(const DiagramItem& object) {
    if (shell_ && shell_->isPreviewPanelVisible()) openQuickLookInFinder(object, false);
}

void RadialController::openQuickLookInFinder(const DiagramItem& object, bool shouldClose) {
    const DiagramItem subject = object ? object : withoutMarker(m_pCurPointedSector.m_pItem());
    if (!subject || !shell_) return;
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

void RadialController::openQuickLookInFinderIfVisible(const std::string& path) {
    if (shell_ && shell_->isPreviewPanelVisible()) showPreview({}, {path}, false);
}

void RadialController::showPreview(const std::vector<ItemRef<FileSystemItem>>& items,
                                   const std::vector<std::string>& paths, bool shouldClose) {
    if (!shell_) return;
    shell_->setFileItems(items, paths);
    if (shouldClose && shell_->isPreviewPanelVisible()) shell_->closePreviewPanel();
    else shell_->showPreviewPanel();
}

// ---- scans and favourites ----

void RadialController::startScanFolder(const std::string& path) {
    if (shell_) shell_->doScanFolder(path);
}

std::optional<std::string> RadialController::getFolderPath(const DiagramItem& object) const {
    if (const auto location = object.location()) {
        return location->isFolder() ? std::optional(location->getFullPath()) : std::nullopt;
    }
    const FileSystemItem* item = object.fileItem();
    if (!item || !dynamic_cast<const FolderSystemItem*>(item)) return std::nullopt;
    if (!item->isDir() || item->isPack() || item->isTopTrashFlag() || item->isTopHiddenFlag() || item->isVol())
        return std::nullopt;
    return item->getFullPath();
}

std::optional<std::string> RadialController::getFolderPathForAddingToFavorites(const DiagramItem& item) const {
    auto path = getFolderPath(item);
    if (!path || !shell_ || shell_->isFolderAtPathInFavorite(*path)) return std::nullopt;
    return path;
}

bool RadialController::canFolderItemBeAddedToFavorites(const DiagramItem& item) const {
    return getFolderPathForAddingToFavorites(item).has_value();
}

bool RadialController::canFolderItemBeRemovedFromFavorites(const DiagramItem& item) const {
    const auto path = getFolderPath(item);
    return path && shell_ && shell_->isFolderAtPathInFavorite(*path);
}

void RadialController::addFolderItemToFavorites(const FileSystemItem* item) {
    if (!item) return;
    if (const auto path = getFolderPathForAddingToFavorites(DiagramItem(const_cast<FileSystemItem*>(item))))
        shell_->addToFavoriteFolderWithPath(*path);
}

void RadialController::removeFolderItemFromFavorites(const DiagramItem& item) {
    if (canFolderItemBeRemovedFromFavorites(item)) shell_->removeFolderFromFavoriteWithPath(*getFolderPath(item));
}

std::optional<std::string> RadialController::getFolderPathForAddToFavorite() const {
    if (const DiagramItem& pointed = m_pCurPointedSector.m_pItem()) return getFolderPathForAddingToFavorites(pointed);
    if (!m_pSelectedSectors.empty() && m_pSelectedSectors.front()) {
        const DiagramItem& selected = m_pSelectedSectors.front()->m_pItem();
        if (dynamic_cast<const FolderSystemItem*>(selected.fileItem())) return getFolderPathForAddingToFavorites(selected);
    }
    return m_pRoot ? getFolderPathForAddingToFavorites(m_pRoot->getObject()) : std::nullopt;
}

// ---- the menu's actions ----

void RadialController::revealInFinder() {
    const DiagramItem pointed = m_pCurPointedSector.m_pItem();
    const DiagramItem subject = pointed ? pointed : m_pRoot ? m_pRoot->getObject() : DiagramItem();
    if (subject) openFileItemsInFinder(std::vector<DiagramItem>{subject});
}

void RadialController::getInformation() {
    const DiagramItem pointed = m_pCurPointedSector.m_pItem();
    const DiagramItem subject = pointed ? pointed : m_pRoot ? m_pRoot->getObject() : DiagramItem();
    if (subject) openItemInfoInFinder(std::vector<DiagramItem>{subject});
}

void RadialController::openQuickLook() {
    if (m_pCurPointedSector.m_pItem() || !m_pSelectedSectors.empty()) openQuickLookInFinder(DiagramItem());
    else if (m_pRoot) openQuickLookInFinder(m_pRoot->getObject());
}

std::optional<std::string> RadialController::copyTextForSubject() const {
    DiagramItem subject = subjectItem();
    if (!subject && m_pRoot) subject = m_pRoot->getObject();
    subject = withoutMarker(subject);
    if (const auto location = subject.location()) return location->getFullPath();
    const FileSystemItem* item = subject.fileItem();
    if (!item) return std::nullopt;
    if (item->isHidden()) return RadialControllerLocalizable::diagramHiddenItemsAtLabelWithItemName(item->getFullPath());
    if (item->isUnscanned() || item->isInaccessible() || item->isPurgeable()) return item->getDesc();
    return item->getFullPath();
}

void RadialController::copy() {
    const auto text = copyTextForSubject();
    if (!text) return;
    auto mime = std::make_unique<QMimeData>();
    if (!dragged_items::write(*mime, {*text})) return;
    // A copy is the item's path as text, not the file for a file manager to paste; only drags
    // hand other applications the file itself.
    mime->removeFormat(QStringLiteral("text/uri-list"));
    QGuiApplication::clipboard()->setMimeData(mime.release());
}

void RadialController::showDiskStructure() {
    if (m_pRoot && m_pRoot->getParent()) startDrillOutAnimation(m_pRoot->getTopParent());
}

void RadialController::moveUpToParentFolderDiskStructure() {
    if (m_pRoot && m_pRoot->getParent()) startDrillOutAnimation(m_pRoot->getParent());
}

void RadialController::addToFavorite() {
    if (const auto path = getFolderPathForAddToFavorite()) shell_->addToFavoriteFolderWithPath(*path);
}

bool RadialController::validateMenuItem(MenuAction action) const {
    const bool review = shell_ && shell_->isReviewWindowVisible();
    switch (action) {
    case MenuAction::showDiskStructure:
    case MenuAction::moveUpToParentFolderDiskStructure:
        return !review && m_pRoot && m_pRoot->getParent() && !(shell_ && shell_->isPreferencesWindowVisible());
    case MenuAction::addToFavorite: return !review && getFolderPathForAddToFavorite().has_value();
    case MenuAction::revealInFinder:
    case MenuAction::getInformation:
    case MenuAction::openQuickLook: return true;
    }
    return false;
}

// ---- the context menu's protocol ----

void RadialController::goTo(const SectorItem& sector) {
    auto* folder = dynamic_cast<FolderSystemItem*>(sector.m_pItem().fileItem());
    if (folder) startDrillInAnimation(folder, sector.m_nSubLevel(), sector.m_dSkAngle());
}

void RadialController::moveUpTo(FolderSystemItem* folder) { startDrillOutAnimation(folder); }
