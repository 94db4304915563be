/*
 * Lays out the breadcrumb bar, fills it with the selected item's path and turns a request for a
 * folder into drills of the diagram. A selection change enters through updatePathFromSelection(),
 * which picks the item for updatePath(). A click enters through onPathControlPressed() and reaches
 * goToFolderWithPath(), which compares the parts of the target's and the root's paths to choose
 * between deselecting, drilling in, drilling out, or out and then in. The root and the drills are
 * read from the host at each call; besides its views the bar keeps just the path it last showed.
 */
#include "diagram/content/no_scanned_volume_path_bar.h"

#include <QRect>

#include <algorithm>

#include "VXCocoaPackage/drawing/vx_colored_view.h"
#include "VXCocoaPackage/painted/colored_view.h"
#include "diagram/content/no_scanned_volume_host.h"
#include "diagram/radial_controller.h"
#include "diagram/state_saver_manager.h"
#include "diagram/utilmod.h"
#include "diagram/volume_folder_protocol.h"
#include "design_tokens/figma_color.h"
#include "lists/list_proxy_controller.h"
#include "lists/outline_root_browser.h"
#include "widgets/views/path_controls.h"

namespace {

// Empty parts are dropped, so "/T//a/" gives {"T", "a"} and a trailing slash does not count when
// two paths are compared by their parts.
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

// The casts cut the fraction off (420.7 becomes 420), and a negative width or height becomes 0.
QRect rounded(double x, double y, double width, double height) {
    return QRect(static_cast<int>(x), static_cast<int>(y), std::max(0, static_cast<int>(width)),
                 std::max(0, static_cast<int>(height)));
}

}  // namespace

NoScannedVolumePathBar::NoScannedVolumePathBar(NoScannedVolumeHost& owner, QWidget* parent)
    : owner_(owner),
      container_(new VXColoredView(parent)),
      // Inside the bar's background, so that they go with the results.
      separator_(new ColoredView(container_)),
      pathControl_(new VXPathControl(container_)) {
    container_->setColor(FigmaColor::varBreadcrumbsBg.color());
    separator_->setBackgroundColor(FigmaColor::varBreadcrumbsStroke.color());
    pathControl_->setBackgroundStyle(PathBarBackgroundStyle::normal);
    QObject::connect(pathControl_, &PathBar::pathPressed, container_, [this] { onPathControlPressed(); });
}

void NoScannedVolumePathBar::layout(double top, double listWidth) {
    // One pixel taller than the path control, for the line at the top: the control starts at 1 and
    // has 8 pixels free at either side, so a list of 420 leaves it 404.
    container_->setGeometry(rounded(0, top, listWidth, kHeight + 1));
    separator_->setGeometry(rounded(0, 0, listWidth, 1));
    pathControl_->setGeometry(rounded(8, 1, std::max(0.0, listWidth - 16), kHeight));
}

FolderSystemItem* NoScannedVolumePathBar::topFolder() const {
    const std::shared_ptr<VolumeFolderProtocol>& root = owner_.cachedRoot();
    return root ? root->getTopParent() : nullptr;
}

void NoScannedVolumePathBar::updatePathFromSelection() {
    const ListProxyController& proxy = owner_.listProxyController();
    // The browser names an active column only while one of them has the keyboard focus; a sheet
    // or a menu over the window takes the focus, not the selection the user sees.
    std::optional<ProxiedItems> selected = proxy.getActiveSelectedItems();
    if (!selected) selected = proxy.selectedItems();
    // Of several selected items the first gives the path; an empty selection passes null, which
    // updatePath() takes as the root.
    updatePath(!selected || selected->empty() ? nullptr : selected->front().get());
}

void NoScannedVolumePathBar::updatePath(FileSystemItem* item) {
    const std::shared_ptr<VolumeFolderProtocol>& root = owner_.cachedRoot();
    FolderSystemItem* rootFolder = root ? root->folderNode() : nullptr;
    if (!item) item = rootFolder;
    FolderSystemItem* top = rootFolder ? rootFolder->getTopParent() : nullptr;
    const std::string path = item ? item->getFullPath() : std::string();
    const std::string topPath = top ? top->getFullPath() : std::string();
    // A root without a folder node ends here, as its paths stay empty. visibleUrl_ keeps the last
    // shown path while the bar is hidden.
    if (path.empty() || topPath.empty()) {
        container_->setHidden(true);
        return;
    }
    container_->setHidden(false);
    const std::optional<std::string> previous = visibleUrl_;
    visibleUrl_ = path;
    // An unchanged path keeps its cells; the title colour below is set at each update.
    if (visibleUrl_ != previous) pathControl_->showPathRelativeToRoot(path, topPath);
    pathControl_->setTitleColor(FigmaColor::varBreadcrumbsTxt.color());
}

bool NoScannedVolumePathBar::canGoToFolderWithPath(const std::string& path) {
    FolderSystemItem* top = topFolder();
    if (!top) return false;
    const ItemRef<FileSystemItem> item = top->getItemByFilePath(path);
    // A package is a folder on disk but is refused here like a file, and the next line refuses an
    // empty folder.
    if (!item || !item->isDir() || item->isPack()) return false;
    return item->numberOfChildren() > 0;
}

void NoScannedVolumePathBar::goToFolderWithPath(const std::string& path, bool withOutlineDeselection) {
    FolderSystemItem* top = topFolder();
    const std::shared_ptr<VolumeFolderProtocol>& root = owner_.cachedRoot();
    if (!root || !top) return;
    const std::string rootPath = root->getFullPath();
    if (rootPath.empty() || !canGoToFolderWithPath(path)) return;
    const ItemRef<FolderSystemItem> target = top->getFolderItemByFolderPath(path);
    if (!target) return;
    if (const std::shared_ptr<StateSaverManager>& saver = owner_.radialController().stateSaverManager()) {
        const std::shared_ptr<VolumeState> state = saver->getStateObjectForRoot(target.get());
        // Written only while the state has no diagram root, so the first root left stays recorded
        // through later moves. It runs before the outline's branch, so a mere deselection records
        // it as well.
        if (state && !state->digramRootPath()) state->saveWithDigramRoot(rootPath, std::nullopt, {});
    }
    const bool related = Utilmod::sharedUtil().arePathsDirectlyRelated(rootPath, path);
    const std::vector<std::string> rootParts = pathParts(rootPath);
    const std::vector<std::string> parts = pathParts(path);
    if (withOutlineDeselection && owner_.listProxyController().activeType() == ActiveControllerType::outline) {
        // The number of parts decides: from /T/a/b (three) a request for /T (one) deselects, while
        // /T/a/b/c (four) does nothing.
        if (parts.size() < rootParts.size()) owner_.outlineVC().makeActiveAndDeselectAllFor(path);
        return;
    }
    if (related) {
        if (parts == rootParts) return;
        (parts.size() < rootParts.size() ? owner_.drillOut() : owner_.drillIn())(target.get(), {});
        return;
    }
    // Neither path lies on the way to the other: from /T/a/b to /T/x the common ancestor is /T, so
    // the diagram drills out to /T and then in to /T/x.
    const std::optional<std::string> ancestorPath = Utilmod::deepestCommonAncestor(rootPath, path);
    const ItemRef<FolderSystemItem> ancestor = ancestorPath ? top->getFolderItemByFolderPath(*ancestorPath) : nullptr;
    if (!ancestor) return;
    // The captured `target` holds its item until the first drill ends; the lifetime is checked
    // before the host's reference is touched.
    owner_.drillOut()(ancestor.get(), [weak = owner_.hostLifetime(), &owner = owner_, target] {
        if (!weak.expired()) owner.drillIn()(target.get(), {});
    });
}

void NoScannedVolumePathBar::onPathControlPressed() {
    if (const std::optional<std::string> path = pathControl_->clickedPathItem()) goToFolderWithPath(*path, true);
}
