// The path bar of the content view of a location and going to a folder: the bar follows the
// active list's selection; a folder asked for by the bar, the outline or the search results
// becomes the diagram's root through its drill animations, or, from the outline, deselects.


#include "diagram/content/no_scanned_volume_view_controller.h"
#include "VXCocoaPackage/drawing/vx_colored_view.h"
#include "diagram/content/controller_root_view.h"
#include "diagram/radial_controller.h"
#include "diagram/state_saver_manager.h"
#include "diagram/utilmod.h"
#include "design_tokens/figma_color.h"
#include "widgets/views/path_controls.h"

namespace {

std::vector<std::string> pathParts(const std::string& path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t end = path.find('/', start);
        const std::size_t stop = end == std::string::npos ? path.size() : end;
        if (stop > start) parts.push_back(path.substr(start, stop - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return parts;
}

}  // namespace

FolderSystemItem* NoScannedVolumeViewController::topFolder() const {
    return cachedRoot_ ? cachedRoot_->getTopParent() : nullptr;
}

void NoScannedVolumeViewController::updatePathFromSelection() {
    const ProxiedItems selected = listProxyController_.getActiveSelectedItems().value_or(ProxiedItems{});
    updatePath(selected.empty() ? nullptr : selected.front().get());
}

void NoScannedVolumeViewController::updatePath(FileSystemItem* item) {
    FolderSystemItem* rootFolder = cachedRoot_ ? cachedRoot_->folderNode() : nullptr;
    if (!item) item = rootFolder;
    FolderSystemItem* top = rootFolder ? rootFolder->getTopParent() : nullptr;
    const std::string path = item ? item->getFullPath() : std::string();
    const std::string topPath = top ? top->getFullPath() : std::string();
    if (!view_ || path.empty() || topPath.empty()) {
        pathContainer_->setHidden(true);
        return;
    }
    pathContainer_->setHidden(false);
    const std::optional<std::string> previous = visibleUrl_;
    visibleUrl_ = path;
    if (visibleUrl_ != previous) pathControl_->showPathRelativeToRoot(path, topPath);
    pathControl_->setTitleColor(FigmaColor::varBreadcrumbsTxt.color());
}

bool NoScannedVolumeViewController::canGoToFolderWithPath(const std::string& path) {
    FolderSystemItem* top = topFolder();
    if (!top) return false;
    const ItemRef<FileSystemItem> item = top->getItemByFilePath(path);
    if (!item || !item->isDir() || item->isPack()) return false;
    return item->numberOfChildren() > 0;
}

void NoScannedVolumeViewController::goToFolderWithPath(const std::string& path, bool withOutlineDeselection) {
    FolderSystemItem* top = topFolder();
    if (!cachedRoot_ || !top) return;
    const std::string rootPath = cachedRoot_->getFullPath();
    if (rootPath.empty() || !canGoToFolderWithPath(path)) return;
    const ItemRef<FolderSystemItem> target = top->getFolderItemByFolderPath(path);
    if (!target) return;
    if (const std::shared_ptr<StateSaverManager>& saver = radialController_->stateSaverManager()) {
        const std::shared_ptr<VolumeState> state = saver->getStateObjectForRoot(target.get());
        if (state && !state->digramRootPath()) state->saveWithDigramRoot(rootPath, std::nullopt, {});
    }
    const bool related = Utilmod::sharedUtil().arePathsDirectlyRelated(rootPath, path);
    const std::vector<std::string> rootParts = pathParts(rootPath);
    const std::vector<std::string> parts = pathParts(path);
    if (withOutlineDeselection && listProxyController_.activeType() == DisplayingInfoMode::outline) {
        if (parts.size() < rootParts.size()) outlineVC_->makeActiveAndDeselectAllFor(path);
        return;
    }
    if (related) {
        if (parts == rootParts) return;
        (parts.size() < rootParts.size() ? drillOut_ : drillIn_)(target.get(), {});
        return;
    }
    const std::optional<std::string> ancestorPath = Utilmod::deepestCommonAncestor(rootPath, path);
    const ItemRef<FolderSystemItem> ancestor = ancestorPath ? top->getFolderItemByFolderPath(*ancestorPath) : nullptr;
    if (!ancestor) return;
    std::weak_ptr<NoScannedVolumeViewController*> weak = self_;
    drillOut_(ancestor.get(), [weak, target] {
        if (auto self = weak.lock()) (*self)->drillIn_(target.get(), {});
    });
}

void NoScannedVolumeViewController::onPathControlPressed() {
    if (const std::optional<std::string> path = pathControl_->clickedPathItem()) goToFolderWithPath(*path, true);
}
