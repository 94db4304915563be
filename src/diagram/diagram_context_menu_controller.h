#pragma once

// The context menu of the sunburst: a secondary click over the results view opens it for what
// lies under the pointer then (a sector's node, the centre disc that stands for the root, or a
// sector without a node, such as free space).
//
// - The controller keeps no state of the diagram: at each opening it asks its listener (the
//   diagram controller) for the pointed object, the pointed sector and the root, and keeps them
//   as weak handles. Every action uses only those: a pointer that moved since never redirects
//   one, and a handle whose tree was released meanwhile makes it do nothing.
// - The menu is rebuilt from scratch at each opening: 14 entries and 5 separators. What an
//   entry shows (hidden, enabled, title) is DiagramMenuState, a pure function of the pointed
//   object, the root, the scanning state and the favourites; tests read it without a menu.
// - Commands go to the diagram (navigation, file manager), the collection (collect, remove,
//   move, copy), the favourites and the purgeable-space cleaner; one whose receiver is absent
//   does nothing. Receivers are held by plain pointer: their owners outlive the menu or clear
//   them.
// - Main thread only.

#include <QMenu>
#include <QPoint>
#include <QPointer>
#include <QUrl>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "collection/collection_actions_protocol.h"
#include "diagram/diagram_controller_protocol.h"
#include "diagram/sector_item.h"
#include "diagram/volume_folder_protocol.h"
#include "lists/favorite_controller_protocol.h"
#include "scan/locations/scanning_info_observer.h"

class DiagramContextMenuController;
class SpecialSystemItem;

// What the menu asks of the diagram when it opens. Each getter takes the asking controller.
class DigramContextMenuControllerListener {
public:
    virtual ~DigramContextMenuControllerListener() = default;
    // The pointed sector's object; none over the marker sectors and where no sector is.
    virtual DiagramItem contextMenuContollerGetCurrentPointedItem(DiagramContextMenuController& controller) = 0;
    virtual std::optional<SectorItem> contextMenuContollerGetCurrentPointedSector(DiagramContextMenuController& controller) = 0;
    virtual std::shared_ptr<VolumeFolderProtocol> contextMenuContollerGetRootDiagramItem(DiagramContextMenuController& controller) = 0;
    virtual ScanningStateObserverState contextMenuContollerGetScanningState(DiagramContextMenuController& controller) = 0;
    virtual void contextMenuControllerDidClose() = 0;
};

// The purgeable-space cleaner as the menu uses it: it frees the space the pseudo-item stands
// for, with its own confirmation and result alerts.
class DiagramMenuPurgeableSpaceCleaner {
public:
    virtual ~DiagramMenuPurgeableSpaceCleaner() = default;
    virtual void freeUpPurgeableSpace(SpecialSystemItem& item) = 0;
    // Where the system keeps no purgeable space the menu leaves the command out.
    virtual bool isSupported() const { return true; }
};

// The entries in menu order.
enum class DiagramMenuEntry : int {
    showInFinder,
    getInformation,
    quickLook,
    copyPath,
    freeUpPurgeable,
    readAbout,
    select,
    addToFavorites,
    quickRemove,
    moveToFolder,
    copyToFolder,
    goToFolder,
    goToParent,
    goToRoot,
};
inline constexpr int kDiagramMenuEntryCount = 14;

struct DiagramMenuEntryState {
    bool hidden = false;
    bool enabled = false;
    std::string title;

    bool operator==(const DiagramMenuEntryState&) const = default;
};

struct DiagramMenuState {
    // A marker sector counts as no object; `favorites` none: no favourites controller;
    // `purgeableSupported` false: freeing purgeable space is never offered.
    static DiagramMenuState make(const DiagramItem& pointed, const VolumeFolderProtocol* root,
                                 ScanningStateObserverState state, const FavoriteControllerProtocol* favorites,
                                 bool purgeableSupported = true);

    std::array<DiagramMenuEntryState, kDiagramMenuEntryCount> entries;
    const DiagramMenuEntryState& operator[](DiagramMenuEntry entry) const { return entries[std::size_t(entry)]; }
    DiagramMenuEntryState& operator[](DiagramMenuEntry entry) { return entries[std::size_t(entry)]; }
};

// The node an item action takes: the pointed node, else the root's node, else none.
FileSystemItem* diagramMenuTarget(const DiagramItem& pointed, const VolumeFolderProtocol* root);
// Whether the favourites entry may act on the target: a plain folder outside the Trash and hidden
// folders, not a volume, and not the root at the top of its tree.
bool diagramMenuFolderRule(const FileSystemItem* target, const VolumeFolderProtocol* root);

class DiagramContextMenuController {
public:
    using UrlOpener = std::function<void(const QUrl&)>;

    // The cleaner is kept for the controller's life; none: freeing purgeable space does nothing.
    explicit DiagramContextMenuController(std::shared_ptr<DiagramMenuPurgeableSpaceCleaner> cleaner = nullptr);
    ~DiagramContextMenuController();
    DiagramContextMenuController(const DiagramContextMenuController&) = delete;
    DiagramContextMenuController& operator=(const DiagramContextMenuController&) = delete;

    // Owned here; the diagram gives it to its results view.
    QMenu* menu() const { return menu_.get(); }
    CollectionActionsProtocol* collection() const { return collection_; }
    void setCollection(CollectionActionsProtocol* collection) { collection_ = collection; }
    DiagramControllerProtocol* diagramController() const { return diagramController_; }
    void setDiagramController(DiagramControllerProtocol* controller) { diagramController_ = controller; }
    FavoriteControllerProtocol* favoritesController() const { return favoritesController_; }
    void setFavoritesController(FavoriteControllerProtocol* controller) { favoritesController_ = controller; }
    DigramContextMenuControllerListener* listener() const { return listener_; }
    void setListener(DigramContextMenuControllerListener* listener) { listener_ = listener; }
    const std::shared_ptr<DiagramMenuPurgeableSpaceCleaner>& pergeableSC() const { return pergeableSC_; }
    // How "Read about" opens its link; the desktop's browser unless a test says otherwise.
    void setUrlOpener(UrlOpener opener) { urlOpener_ = std::move(opener); }

    // Captures the targets and rebuilds the entries; the menu runs it before it shows.
    void menuNeedsUpdate();
    void menuDidClose();
    // Rebuilds and shows the menu at the screen point.
    void popup(const QPoint& globalPosition);
    // What the entry shows for the captured targets and the scanning state now.
    DiagramMenuEntryState validateMenuItem(DiagramMenuEntry entry) const;
    // The entry's action, none before the first rebuild.
    QAction* action(DiagramMenuEntry entry) const { return actions_[std::size_t(entry)]; }
    // Runs the entry's command on the captured targets, as choosing it does.
    void perform(DiagramMenuEntry entry);

private:
    ScanningStateObserverState state() const;
    DiagramItem pointed() const;
    bool purgeableSupported() const { return !pergeableSC_ || pergeableSC_->isSupported(); }
    std::shared_ptr<VolumeFolderProtocol> root() const { return rootItem_.lock(); }

    CollectionActionsProtocol* collection_ = nullptr;
    DiagramControllerProtocol* diagramController_ = nullptr;
    FavoriteControllerProtocol* favoritesController_ = nullptr;
    DigramContextMenuControllerListener* listener_ = nullptr;
    std::shared_ptr<DiagramMenuPurgeableSpaceCleaner> pergeableSC_;
    UrlOpener urlOpener_;

    // What was under the pointer when the menu opened.
    ItemWeakRef<FileSystemItem> currentPointedNode_;
    std::weak_ptr<TopLevelItem> currentPointedLocation_;
    std::weak_ptr<VolumeFolderProtocol> rootItem_;
    struct CapturedSector {
        ItemWeakRef<FileSystemItem> item;
        int subLevel = 0;
        double skAngle = 0;
    };
    std::optional<CapturedSector> currentSector_;

    std::array<QPointer<QAction>, kDiagramMenuEntryCount> actions_;
    // Last, so that it goes first: a shown menu says it closes while it goes, and that reaches
    // the listener through the members above.
    std::unique_ptr<QMenu> menu_;
};
