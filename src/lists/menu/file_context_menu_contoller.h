#pragma once

// The context menu of a list of tree items: the files list, each column of the outline list and
// the preview pane own one and show its menu on a right click.
//
// - The controller knows no rows: its listener, the owning list, says which items and paths the
//   menu acts on. The diagram, the collection and the enclosing-folder handler carry out the
//   commands; one whose receiver is gone does nothing.
// - The menu is rebuilt from scratch before every opening. What each entry shows (hidden,
//   enabled, title) is MenuState, a pure function of the listener's answers, the scan state, the
//   handler and isSourceEnable; tests read it without a menu.
// - The Scan entry asks whether its path is a folder under a time limit: a path that does not
//   answer in time (a hung mount) counts as no folder, so the main thread never waits on the
//   file system beyond that limit.
// - Titles show names as written: invalid bytes as replacement characters, control characters
//   as their pictures, '&' as itself.
// - Main thread only.

#include <QMenu>
#include <QPoint>
#include <QPointer>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "collection/action_type_context_menu_controller.h"
#include "foundation/owned_view.h"
#include "scan/locations/scanning_info_observer.h"
#include "scan/tree/file_system_item.h"

class DoCollectionController;

using FileMenuItems = std::vector<ItemRef<FileSystemItem>>;
using FileMenuPaths = std::vector<std::string>;

// What the menu asks of the diagram beside the list; the diagram's controller implements it
// through what the lists ask of it (lists_radial_controller.h).
class FileMenuDiagramActions {
public:
    virtual ~FileMenuDiagramActions() = default;
    // The file manager shows the paths, or their information.
    virtual void openFileItemsInFinder(const std::vector<std::string>& paths) = 0;
    virtual void openItemInfoInFinder(const std::vector<std::string>& paths) = 0;
    // The preview shows the node (a path where a row has none), or closes when it is open.
    virtual void openQuickLookInFinder(const ItemRef<FileSystemItem>& item) = 0;
    virtual void openQuickLookInFinder(const std::string& path) = 0;
    // Hands the path to the main window controller, which scans it.
    virtual void startScanFolder(const std::string& path) = 0;
};

// Shows an item inside its enclosing folder (the diagram's browser does it).
class ShowInEnclosingFolderHandler {
public:
    virtual ~ShowInEnclosingFolderHandler() = default;
    virtual void showInEnclosingFolder(const ItemRef<FileSystemItem>& item) = 0;
};

class FileContextMenuContollerListener {
public:
    virtual ~FileContextMenuContollerListener() = default;
    // Whether the menu may show any entries now.
    virtual bool fileContextMenuControllerCanOpenMenu() = 0;
    virtual std::optional<FileMenuItems> fileContextMenuControllerGetSelectedItems() = 0;
    virtual std::optional<FileMenuPaths> fileContextMenuControllerGetSelectedItemsPaths() = 0;
    // The one item of the single-item commands, and its path.
    virtual ItemRef<FileSystemItem> fileContextMenuControllerGetLastSelectedItem() = 0;
    virtual std::optional<std::string> fileContextMenuControllerGetPathForLastSelectedItem() = 0;
    virtual void fileContextMenuControllerWillOpenMenu() = 0;
    virtual void fileContextMenuControllerWantsToOpenFolder() = 0;
};

// The entries in menu order.
enum class FileMenuEntry : int {
    showInFinder,
    getInformation,
    quickLook,
    copyPath,
    showInEnclosing,
    scan,
    select,
    deselect,
    quickRemove,
    moveToFolder,
    copyToFolder,
    goToFolder,
};
inline constexpr int kFileMenuEntryCount = 12;

struct FileMenuEntryState {
    bool hidden = false;
    bool enabled = false;
    std::string title;  // plain text, names as written

    bool operator==(const FileMenuEntryState&) const = default;
};

struct MenuState {
    // Whether the path names a folder; the menu's own asks under a time limit.
    using FolderTest = std::function<bool(const std::string& path)>;
    static FolderTest timeLimitedFolderTest();

    static MenuState make(const std::optional<FileMenuItems>& items, const std::optional<FileMenuPaths>& paths,
                          ScanningStateObserverState state, bool hasShowInEnclosingFolderHandler, bool isSourceEnable,
                          const FolderTest& isFolder);

    std::array<FileMenuEntryState, kFileMenuEntryCount> entries;
    const FileMenuEntryState& operator[](FileMenuEntry entry) const { return entries[std::size_t(entry)]; }
    FileMenuEntryState& operator[](FileMenuEntry entry) { return entries[std::size_t(entry)]; }
};

// None when the menu has items; else the first path when it is a folder, else its parent.
std::optional<std::string> folderPathToScan(const std::optional<FileMenuItems>& items,
                                            const std::optional<FileMenuPaths>& paths,
                                            const MenuState::FolderTest& isFolder);
// The selectable items whose collected flag is `collected`; none for no or no items.
std::optional<FileMenuItems> collectableItems(const std::optional<FileMenuItems>& items, bool collected);
// The items the action may take; none for no or no items.
std::optional<FileMenuItems> actionableItems(const std::optional<FileMenuItems>& items, CollectionAction action);

class FileContextMenuContoller {
public:
    explicit FileContextMenuContoller(MenuState::FolderTest isFolder = MenuState::timeLimitedFolderTest());
    ~FileContextMenuContoller();
    FileContextMenuContoller(const FileContextMenuContoller&) = delete;
    FileContextMenuContoller& operator=(const FileContextMenuContoller&) = delete;

    // The receivers are held weakly: their owners outlive the menu or clear them.
    void setListener(const std::weak_ptr<FileContextMenuContollerListener>& listener) { listener_ = listener; }
    std::shared_ptr<FileContextMenuContollerListener> listener() const { return listener_.lock(); }
    void setShowInEnclosingFolderHandler(ShowInEnclosingFolderHandler* handler) { showInEnclosingFolderHandler_ = handler; }
    void setRadialController(FileMenuDiagramActions* controller) { radialController_ = controller; }
    void setDoCollection(DoCollectionController* collection) { doCollection_ = collection; }
    void setScanningState(std::shared_ptr<ScanningStateSource> state) { scanningState_ = std::move(state); }
    bool isSourceEnable() const { return isSourceEnable_; }
    void setIsSourceEnable(bool enable) { isSourceEnable_ = enable; }

    // Owned here; the owner installs it on its view.
    QMenu* menu() const { return menu_; }
    // Rebuilds the entries (none while the listener cannot open the menu).
    void menuNeedsUpdate();
    // Rebuilds and shows the menu at the point; nothing when it has no entries.
    void popup(const QPoint& globalPosition);
    // The entry's action, none while the menu has no entries.
    QAction* action(FileMenuEntry entry) const;
    void trigger(FileMenuEntry entry);

private:
    ScanningStateObserverState state() const;
    void perform(FileMenuEntry entry);
    const QObject* window() const;

    std::weak_ptr<FileContextMenuContollerListener> listener_;
    ShowInEnclosingFolderHandler* showInEnclosingFolderHandler_ = nullptr;
    FileMenuDiagramActions* radialController_ = nullptr;
    DoCollectionController* doCollection_ = nullptr;
    std::shared_ptr<ScanningStateSource> scanningState_;
    bool isSourceEnable_ = true;
    MenuState::FolderTest isFolder_;
    std::array<QPointer<QAction>, kFileMenuEntryCount> actions_;
    // Last, so it goes first: the owner's view may hold it as a child, and it goes with us all the same.
    OwnedView<QMenu> menu_;
};
