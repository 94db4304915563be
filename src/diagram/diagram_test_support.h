/*
 * Stands in for the controller's surroundings, so a test can set what the controller reads and
 * check what it was told. The fakes answer queries from plain public fields that a test changes at
 * will, and record calls in counters and vectors instead of acting on them. `Diagram` hooks the
 * shell and view to a real `RadialController`; the hint and outline are reached through those two.
 * The helpers at the end build small trees and turn a ring and a fraction of the turn into a view
 * point, so a test can aim at a sector without computing pixels.
 */
#pragma once

// Fakes of what surrounds the diagram controller, and small trees, for the diagram's tests.
// One header on purpose, a little over the usual length: the fakes of the shell, the view port,
// the hint and the outline are one set that every diagram test wires together through
// `Diagram`, so splitting them would only make each test include them all again.

#include <QPointF>
#include <QRectF>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "diagram/diagram_shell.h"
#include "diagram/radial_controller.h"
#include "lists/menu/menu_test_support.h"
#include "scan/tree/folder_system_item.h"
#include "scan/tree/special_system_item.h"
#include "scan/tree/volume_system_item.h"

namespace diagram_test {

// Hiding only counts: the recorded texts stay, so a test can still read the last hint after the
// controller has hidden it.
struct FakeHintPanel : DiagramHintPanel {
    struct Shown {
        std::string taggedName, size;
        std::optional<std::string> fullPath;
        std::string caption;
    };
    std::vector<Shown> texts;
    int shows = 0;
    int hides = 0;
    QPointF topLeft;
    // Negative until the first setFrameTopLeftPoint call, which tells a panel that was never
    // placed from one placed at distance 0.
    double distance = -1;

    void setPathText(const std::string& taggedName, const std::string& size,
                     const std::optional<std::string>& fullPath, const std::string& caption) override {
        texts.push_back({taggedName, size, fullPath, caption});
    }
    void setFrameTopLeftPoint(QPointF point, double d) override {
        topLeft = point;
        distance = d;
    }
    void showPanel() override { ++shows; }
    void hidePanel() override { ++hides; }
};

struct FakeViewPort : DiagramViewPort {
    QRectF viewBounds{0, 0, 600, 600};
    // Empty means the pointer is not over the view, which is how a test starts unless it sets a
    // point.
    std::optional<QPointF> mouse;
    bool hidden = false;
    bool key = true;
    // What the controller last told the view. It is separate from FakeShell::scanning, which is
    // what the controller is told.
    bool scanning = false;
    bool shadow = false;
    int displays = 0;
    int selectionUpdates = 0;
    FakeHintPanel hint;

    QRectF bounds() const override { return viewBounds; }
    std::optional<QPointF> mouseLocationInView() const override { return mouse; }
    // The shift makes screen points differ from view points: (300, 300) becomes (1300, 300), so a
    // conversion that was skipped or done twice shows up in the hint's position.
    QPointF convertToScreen(QPointF point) const override { return point + QPointF(1000, 0); }
    bool isHiddenOrHasHiddenAncestor() const override { return hidden; }
    bool isWindowKey() const override { return key; }
    void setNeedsDisplay() override { ++displays; }
    void updateSelection() override { ++selectionUpdates; }
    void hideSelection() override {}
    void setShowsShadow(bool shows) override { shadow = shows; }
    void setScanning(bool on) override { scanning = on; }
    DiagramHintPanel* panelController() override { return &hint; }
    // Serves only as an identity to compare against; no real window is behind it.
    QObject window;
    bool inputBlocked = false;
    int suspensions = 0;
    // Counts the suspending calls alone; a resuming call leaves the number as it is, so this does
    // not show whether updates are suspended now.
    void setUpdatesSuspended(bool suspended) override { suspensions += suspended ? 1 : 0; }
    void setWindowInputBlocked(bool blocked) override { inputBlocked = blocked; }
    const QObject* windowObject() const override { return &window; }
};

struct FakeOutline : DiagramOutlineList {
    // Plain pointers that do not keep the items alive: a test that looks inside them must still
    // hold the tree.
    std::vector<FolderSystemItem*> updates;
    bool isViewInWindow() const override { return true; }
    void updateDuringTheScanWithItem(FolderSystemItem* item) override { updates.push_back(item); }
    // The two counts differ on purpose of telling them apart: a text that swaps files and folders
    // reads 4 and 3 instead of 3 and 4.
    std::int64_t countOfUnscannedFiles() const override { return 3; }
    std::int64_t countOfUnscannedFolders() const override { return 4; }
};

struct FakeShell : DiagramShell {
    // Path of the volume being scanned, or empty when no scan runs. Setting it before the
    // controller gets its root makes that root count as a scan in progress, as the accessibility
    // test does with "/v".
    std::optional<std::string> scanning;
    bool collapsed = false;
    bool review = false;
    FakeOutline outline;
    std::vector<FolderSystemItem*> listRoots;
    int collectionUpdates = 0;

    std::optional<std::string> getProcessingVol() const override { return scanning; }
    void setRootForLists(FolderSystemItem* root, std::shared_ptr<VolumeState>) override { listRoots.push_back(root); }
    bool isDiagramCollapsed() const override { return collapsed; }
    // The interface hands out a mutable list from a const method, hence the cast. It is sound as
    // long as the shell itself is not declared const.
    DiagramOutlineList* outlineListController() const override { return const_cast<FakeOutline*>(&outline); }
    bool isReviewWindowVisible() const override { return review; }
    void updateCollectionState() override { ++collectionUpdates; }
    bool isPreferencesWindowVisible() const override { return false; }

    // What the diagram asked of the main window, in order ("stop", "start", "select /v", ...).
    std::vector<std::string> calls;
    // Works as a small store, not just a record: what is added here is found by
    // isFolderAtPathInFavorite. Adding does not look for duplicates, and removing erases each copy
    // of the path.
    std::vector<std::string> favourites;
    bool previewVisible = false;
    std::vector<ItemRef<FileSystemItem>> previewItems;
    std::vector<std::string> previewPaths;

    void selectVolumeByName(const std::string& path) override { calls.push_back("select " + path); }
    void stopAction() override { calls.push_back("stop"); }
    void startAction() override { calls.push_back("start"); }
    void doScanFolder(const std::string& path) override { calls.push_back("scan " + path); }
    void showFolderDoesNotAnswer(const std::string& path) override { calls.push_back("does not answer " + path); }
    void addToFavoriteFolderWithPath(const std::string& path) override { favourites.push_back(path); }
    bool isFolderAtPathInFavorite(const std::string& path) const override {
        return std::find(favourites.begin(), favourites.end(), path) != favourites.end();
    }
    void removeFolderFromFavoriteWithPath(const std::string& path) override { std::erase(favourites, path); }
    // The paths the trees were told to mark and unmark as collected.
    std::vector<std::string> marked, unmarked;
    void updateAddedItemsToCollection(const std::vector<std::string>& paths) override {
        // Successive calls add up, in call order, while setFileItems below keeps only its latest
        // arguments.
        marked.insert(marked.end(), paths.begin(), paths.end());
    }
    void updateRemovedItemsInCollection(const std::vector<std::string>& paths) override {
        unmarked.insert(unmarked.end(), paths.begin(), paths.end());
    }
    void setFileItems(const std::vector<ItemRef<FileSystemItem>>& items, const std::vector<std::string>& paths) override {
        previewItems = items;
        previewPaths = paths;
    }
    bool isPreviewPanelVisible() const override { return previewVisible; }
    void showPreviewPanel() override { previewVisible = true; }
    void closePreviewPanel() override { previewVisible = false; }
};

// A collection that records what the diagram asks of it, one line per call ("add a b",
// "quick remove a", ...).
class RecordingCollection : public menutest::RecordingCollection {
public:
    // These overrides only write a line through the base class's record(); no item is removed,
    // moved or copied, so the tree a test built stays as it was.
    void perfromRemoveWithItems(const Items& items) override { record("quick remove", items); }
    void performMoveToFolderWithItems(const Items& items) override { record("quick move", items); }
    void performCopyToFolderWithItems(const Items& items) override { record("quick copy", items); }
    bool processRemovedPaths(const std::vector<std::string>& paths) override {
        processed.push_back(paths);
        // The answer is the test's to choose through treesChanged and does not depend on the
        // paths, so both outcomes can be tried with the same input.
        return treesChanged;
    }
    void purgeableSpaceCleanerStateChanged(int state) override { cleanerStates.push_back(state); }

    std::vector<std::vector<std::string>> processed;
    bool treesChanged = false;
    std::vector<int> cleanerStates;
};

// A volume root whose sizes by depth the test chooses.
class SizesRoot final : public VolumeFolderProtocol {
public:
    // Has no tree behind it: there are no children, no folder node and no location, and only the
    // total and the sizes by level carry information. It suits code that works from those sizes,
    // not code that walks items.
    SizesRoot(std::int64_t total, MaxSizesByLevels sizes) : total_(total), sizes_(sizes) {}
    FolderSystemItem* getParent() const override { return nullptr; }
    FolderSystemItem* getTopParent() const override { return nullptr; }
    std::string getFullPath() const override { return "/v"; }
    // Occupied, counted and whole size are all the same total, so this volume has neither free
    // space nor an unscanned part.
    std::int64_t getOccSize() const override { return total_; }
    std::int64_t getChildrenCountedSize() const override { return total_; }
    std::int64_t getWholeItemSize() const override { return total_; }
    double getFullRatio() const override { return 1; }
    std::int64_t getTheSize() const override { return total_; }
    bool getUseFreeSector() const override { return false; }
    void setUseFreeSector(bool) override {}
    std::int64_t getChildDepth() const override { return 13; }
    // Validity hangs on level 0 alone. An all-zero array is reported as not valid, although
    // getMaxSizesByLevels still returns it.
    bool isMaxSizesValid() const override { return sizes_[0] > 0; }
    std::optional<MaxSizesByLevels> getMaxSizesByLevels() const override { return sizes_; }
    std::int64_t numberOfChildren() const override { return 0; }
    FileSystemItem* childAtIndex(std::uint64_t) const override { return nullptr; }
    bool isVol() const override { return true; }
    bool isNotScannedVolume() const override { return false; }
    bool isNotScannedFolder() const override { return false; }
    bool isScanned() const override { return true; }
    bool isCollected() const override { return false; }
    bool isSorted() const override { return true; }
    bool isTopCollected() const override { return false; }
    bool isHiddenFlag() const override { return false; }
    bool isTopHiddenFlag() const override { return false; }
    bool isTopTrashFlag() const override { return false; }
    std::int64_t specialItemsSize(std::uint64_t&) const override { return 0; }
    // With no item to point to, the root identifies itself by a marker.
    DiagramItem getObject() const override { return SectorMarker::Occupied; }
    FolderSystemItem* folderNode() const override { return nullptr; }
    std::shared_ptr<TopLevelItem> location() const override { return nullptr; }

private:
    std::int64_t total_;
    MaxSizesByLevels sizes_;
};

// The depth is inclusive: sizesDownTo(2, 100) gives 100 at levels 0, 1 and 2 and zero below. It
// must stay under the array's length, since the index is not checked; a negative depth leaves all
// levels zero.
inline MaxSizesByLevels sizesDownTo(int depth, std::int64_t size) {
    MaxSizesByLevels sizes{};
    for (int i = 0; i <= depth; ++i) sizes[static_cast<std::size_t>(i)] = size;
    return sizes;
}

// The null parent makes this the top of its tree, and the path given here is the full one, whereas
// folder() and file() take a bare name.
inline ItemRef<FolderSystemItem> rootFolder(std::string_view path = "/r") {
    return FolderSystemItem::initWithPathSize(path, nullptr, 0, 0, false, false);
}

// Tests may drop the returned reference and still find the item under its parent. Neither this nor
// file() totals or sorts anything: call calctotalsize() on the root after the last item is added,
// and sort after that, before giving the root to a controller.
inline ItemRef<FolderSystemItem> folder(FolderSystemItem* parent, std::string_view name) {
    return FolderSystemItem::initWithPathSize(name, parent, 0, false, 0, false, false);
}

// The size is in bytes and belongs to the file alone; the folders above learn of it when the tree
// is totalled.
inline ItemRef<FileSystemItem> file(FolderSystemItem* parent, std::string_view name, std::int64_t size) {
    return FileSystemItem::initWithPathSize(name, parent, size, 0, false, false);
}

// A pseudo-item of the type under `parent`, with the type's own description.
inline ItemRef<FileSystemItem> pseudoItem(FolderSystemItem* parent, SpecialSystemItemType type, std::int64_t size) {
    return SpecialSystemItem::initWithType(type, parent, SpecialSystemItem::descriptionForType(type), size);
}

// A controller with fake surroundings, in a view of `bounds`.
struct Diagram {
    // The order of these members matters: the controller is given pointers to the shell and the
    // view, so it is declared last, built after them and destroyed before them. For the same
    // reason a Diagram should stay where it was created, not be copied or moved.
    FakeShell shell;
    FakeViewPort view;
    RadialController controller;
    explicit Diagram(QRectF bounds = {0, 0, 600, 600}, PurgeableSpaceCleaner::Environment cleaner = {})
        : controller(std::move(cleaner)) {
        // Set before the view is attached, so the controller cannot see the default 600 by 600
        // bounds first.
        view.viewBounds = bounds;
        controller.setTreeController(&shell);
        controller.setViewPort(&view);
    }
    // The tree must already be totalled, as the diagram's shares are fractions of the root's size.
    void show(const ItemRef<FolderSystemItem>& root) { controller.setRoot(VolumeFolderProtocol::forFolder(root)); }
    // The item at fraction k in the middle of ring `ring`.
    DiagramItem hit(double k, int ring, int* resRing = nullptr, double* resStart = nullptr) const;
    // The middle of the item's sector (the centre for the root).
    QPointF pointOf(const FileSystemItem* item) const;
    // Moves the pointer over the item's sector.
    void hover(const FileSystemItem* item) { controller.OperateMouseMoveByPoint(pointOf(item), nullptr); }
};

// The point at fraction k of the turn (origin at 12 o'clock) and `radius` from the centre.
inline QPointF pointAt(const RadialController& controller, double k, double radius) {
    // A growing k lowers the angle: k = 0.25 takes a quarter turn, pi / 2, off the origin. Whole
    // turns cancel out, so k and k + 1 give the same point.
    const double theta = gAngleOriginRadians - 2 * std::numbers::pi * k;
    return controller.center() + QPointF(radius * std::cos(theta), radius * std::sin(theta));
}

// The middle radius of ring `ring`.
inline double ringMiddle(const RadialController& controller, int ring) {
    // For rings from 1 up; ring 0 is the disc and has no bound below it. With bounds 0.2 and 0.4
    // and a full radius of 300 the result is 90.
    const int n = controller.subLevels();
    return controller.fullRadius() * (ringBound(n, ring - 1) + ringBound(n, ring)) / 2;
}

inline DiagramItem Diagram::hit(double k, int ring, int* resRing, double* resStart) const {
    return controller.getItemByPoint(pointAt(controller, k, ringMiddle(controller, ring)), resRing, resStart);
}

inline QPointF Diagram::pointOf(const FileSystemItem* item) const {
    SectorItem sector;
    // An item the controller cannot place yields the point (0, 0), and hover() would then move the
    // pointer there without complaint. The cast is needed because DiagramItem takes a mutable
    // pointer.
    if (!controller.fillSectorItem(sector, DiagramItem(const_cast<FileSystemItem*>(item)))) return {};
    if (sector.m_nSubLevel() == 0) return controller.center();
    // Half the share leads from the sector's start to its middle, well away from both edges: an
    // item of 250 out of 1000 that starts at 0.5 is hit at 0.5 + 0.125 = 0.625.
    const double share = static_cast<double>(item->gettotalsize()) / static_cast<double>(controller.totalSize());
    return pointAt(controller, sector.m_dSkAngle() + share / 2, ringMiddle(controller, sector.m_nSubLevel()));
}

}  // namespace diagram_test
