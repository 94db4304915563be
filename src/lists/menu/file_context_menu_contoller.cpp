/*
 * Builds the context menu for the selected files and carries out the entry the user picks. When
 * the menu is about to show, the selection is fetched from the listener, MenuState::make combines
 * it with the scanning state into a title and flags for each entry, and the QMenu is filled again
 * from a fixed table. A triggered action ends in perform(), which asks the listener anew and
 * filters the answer by the same tests that set the entry's state. Without a listener the menu
 * stays empty and perform() does nothing.
 */
#include "lists/menu/file_context_menu_contoller.h"

#include <QApplication>
#include <QWidget>

#include "collection/do_collection_controller.h"
#include "collection/selection_lock_reason.h"
#include "foundation/workspace_helpers.h"
#include "lists/menu/context_menu_entries.h"
#include "lists/rows/displayed_name.h"
#include "lists/rows/item_actions.h"
#include "localization/common_phrases_localizable.h"
#include "localization/file_context_menu_contrtoller_localizable.h"
#include "localization/ui_accessibility_id.h"
#include "scan/locations/location_queries.h"

namespace {

using Entry = FileMenuEntry;
using State = ScanningStateObserverState;
using L = FileContextMenuContrtollerLocalizable;

using EntryText = ContextMenuEntryText<Entry>;

// The order of the rows is the order on screen, while states are looked up by entry, so rows can
// move freely. Every entry needs its row: a shorter list would leave zeroed rows, and
// MenuState::make calls each row's title. Titles are functions, so the text is fetched at each
// build.
const std::array<EntryText, kFileMenuEntryCount>& entryTexts() {
    static const std::array<EntryText, kFileMenuEntryCount> texts{{
        {Entry::showInFinder, L::showInFinderMenuItemTitle, UIAccessibilityID::fileMenuShowInFinder, false},
        {Entry::getInformation, L::getInformationMenuItemTitle, UIAccessibilityID::fileMenuGetInformation, false},
        {Entry::quickLook, L::quickLookMenuItemTitle, UIAccessibilityID::fileMenuQuickLook, false},
        {Entry::copyPath, L::copyFilePathMenuItemTitle, UIAccessibilityID::fileMenuCopyPath, true},
        {Entry::showInEnclosing, L::showInEnclosingMenuItemTitle, UIAccessibilityID::fileMenuShowInEnclosing, false},
        {Entry::scan, L::scanMenuItemTitle, UIAccessibilityID::fileMenuScan, true},
        {Entry::select, L::selectMenuItemTitle, UIAccessibilityID::fileMenuSelect, false},
        {Entry::deselect, L::deselectMenuItemTitle, UIAccessibilityID::fileMenuDeselect, false},
        {Entry::quickRemove, L::quickRemoveMenuItemTitle, UIAccessibilityID::fileMenuQuickRemove, true},
        {Entry::moveToFolder, L::moveToFolderMenuItemTitle, UIAccessibilityID::fileMenuMoveToFolder, false},
        {Entry::copyToFolder, L::copyFolderMenuItemTitle, UIAccessibilityID::fileMenuCopyToFolder, false},
        {Entry::goToFolder, L::goToFolderMenuItemTitle, UIAccessibilityID::fileMenuGoToFolder, true},
    }};
    return texts;
}

// An absent list and an empty one count alike here; goToFolderState tells them apart.
bool hasItems(const std::optional<FileMenuItems>& items) { return items && !items->empty(); }

// The size check keeps the root whole: "/a//" gives "/a", "//" gives "/", and an empty path stays
// empty.
std::string withoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// "/a/b" gives "/a", "/a" gives "/", a bare name gives nothing.
std::optional<std::string> parentPath(const std::string& path) {
    const std::string trimmed = withoutTrailingSlashes(path);
    const std::size_t slash = trimmed.rfind('/');
    if (slash == std::string::npos || trimmed == "/") return std::nullopt;
    // A slash at index 0 means the parent is the root, for which substr(0, 0) would give an empty
    // path.
    return slash == 0 ? std::string("/") : trimmed.substr(0, slash);
}

// "/a/b/" gives "b"; the root and a bare name give themselves, so a root to be scanned still has a
// name for its title.
std::string lastComponent(const std::string& path) {
    const std::string trimmed = withoutTrailingSlashes(path);
    const std::size_t slash = trimmed.rfind('/');
    if (slash == std::string::npos || trimmed == "/") return trimmed;
    return trimmed.substr(slash + 1);
}

// Items that cannot be selected are left out of both counts. With two selectable files, one of
// them collected, the entry shows beside Deselect; with both collected it hides and only Deselect
// remains. An empty selection or a disabled source greys the entry instead of hiding it.
FileMenuEntryState selectState(const std::optional<FileMenuItems>& items, State state, bool isSourceEnable) {
    if (!hasItems(items) || !isSourceEnable) return {false, false, {}};
    std::size_t selectable = 0, collected = 0;
    for (const ItemRef<FileSystemItem>& item : *items) {
        if (!item || !isItemSelectable(*item)) continue;
        ++selectable;
        if (item->isCollected()) ++collected;
    }
    if (selectable == 0) return {false, false, {}};
    if (collected == selectable) return {true, false, {}};
    return {false, state != State::scanningSelectedLocation, {}};
}

FileMenuEntryState deselectState(const std::optional<FileMenuItems>& items, State state, bool isSourceEnable) {
    // Covers both answers of collectableItems, none and an empty list. It comes before the source
    // check, so a disabled source greys the entry but does not hide it.
    if (!hasItems(collectableItems(items, true))) return {true, false, {}};
    return {false, isSourceEnable && state != State::scanningSelectedLocation, {}};
}

// No list hides the entry; zero or several items grey it. A single file or package hides it, and a
// single folder without children shows it greyed.
FileMenuEntryState goToFolderState(const std::optional<FileMenuItems>& items, State state, bool isSourceEnable) {
    if (!items) return {true, false, {}};
    if (!isSourceEnable || items->size() != 1) return {false, false, {}};
    const ItemRef<FileSystemItem>& item = items->front();
    // A null item makes folder false, and the && below then stops before item is used.
    const bool folder = item && item->isDir() && !item->isPack();
    return {!folder, folder && state != State::scanningSelectedLocation && item->numberOfChildren() > 0, {}};
}

// Stricter than selecting: any scan greys these entries, not just one of the selected location.
// One item that allows the action is enough to enable the entry, since perform() passes on only
// such items.
FileMenuEntryState actionState(const std::optional<FileMenuItems>& items, CollectionAction action, State state,
                               bool isSourceEnable) {
    if (!hasItems(items)) return {true, false, {}};
    return {false, isSourceEnable && state == State::notScanning && hasItems(actionableItems(items, action)), {}};
}

}  // namespace

// Gives a folder only for paths that have no items behind them, and looks at the first path alone.
// "/a/b" gives itself when the test calls it a folder, otherwise "/a"; without a test the parent
// is taken. A bare name that is no folder gives none, which hides the Scan entry.
std::optional<std::string> folderPathToScan(const std::optional<FileMenuItems>& items,
                                            const std::optional<FileMenuPaths>& paths,
                                            const MenuState::FolderTest& isFolder) {
    if (hasItems(items) || !paths || paths->empty()) return std::nullopt;
    const std::string& path = paths->front();
    if (isFolder && isFolder(path)) return path;
    return parentPath(path);
}

// None means there was no selection, an empty list that nothing in it matched; callers check for
// both with hasItems. Null items are dropped.
std::optional<FileMenuItems> collectableItems(const std::optional<FileMenuItems>& items, bool collected) {
    if (!hasItems(items)) return std::nullopt;
    FileMenuItems taken;
    for (const ItemRef<FileSystemItem>& item : *items) {
        if (item && isItemSelectable(*item) && item->isCollected() == collected) taken.push_back(item);
    }
    return taken;
}

// Answers none or an empty list by the same rule as collectableItems, and keeps the order of the
// selection.
std::optional<FileMenuItems> actionableItems(const std::optional<FileMenuItems>& items, CollectionAction action) {
    if (!hasItems(items)) return std::nullopt;
    FileMenuItems taken;
    for (const ItemRef<FileSystemItem>& item : *items) {
        if (item && canPerformWithAction(*item, action)) taken.push_back(item);
    }
    return taken;
}

MenuState::FolderTest MenuState::timeLimitedFolderTest() {
    // A query that ends without an answer counts as no folder, so folderPathToScan falls back on
    // the parent.
    return [](const std::string& path) { return LocationQueries::shared().isFolder(path).value_or(false); };
}

MenuState MenuState::make(const std::optional<FileMenuItems>& items, const std::optional<FileMenuPaths>& paths,
                          State state, bool hasShowInEnclosingFolderHandler, bool isSourceEnable,
                          const FolderTest& isFolder) {
    MenuState menu;
    // Titles come first, because keepTitle below carries them over into the states that replace
    // whole entries.
    for (const EntryText& text : entryTexts()) menu[text.entry].title = text.title();
    for (Entry entry : {Entry::showInFinder, Entry::getInformation, Entry::quickLook, Entry::copyPath}) {
        menu[entry].enabled = paths.has_value();
    }
    menu[Entry::showInEnclosing].hidden = !hasShowInEnclosingFolderHandler;
    menu[Entry::showInEnclosing].enabled = hasShowInEnclosingFolderHandler && paths && paths->size() == 1;

    FileMenuEntryState& scan = menu[Entry::scan];
    if (const auto path = folderPathToScan(items, paths, isFolder)) {
        // Names the folder that would be scanned, not the selected file: for a file "/a/b.txt" the
        // name is taken from "a".
        scan.title = CommonPhrasesLocalizable::scanPathStringWithName(displayedName(lastComponent(*path)).toStdString());
    } else {
        scan.hidden = true;
    }
    scan.enabled = state == State::notScanning;

    // The state functions return an empty title, so assigning their result directly would wipe the
    // text set above.
    const auto keepTitle = [&](Entry entry, FileMenuEntryState value) {
        value.title = menu[entry].title;
        menu[entry] = std::move(value);
    };
    keepTitle(Entry::select, selectState(items, state, isSourceEnable));
    keepTitle(Entry::deselect, deselectState(items, state, isSourceEnable));
    keepTitle(Entry::goToFolder, goToFolderState(items, state, isSourceEnable));
    keepTitle(Entry::quickRemove, actionState(items, CollectionAction::remove, state, isSourceEnable));
    keepTitle(Entry::moveToFolder, actionState(items, CollectionAction::move, state, isSourceEnable));
    keepTitle(Entry::copyToFolder, actionState(items, CollectionAction::copy, state, isSourceEnable));
    return menu;
}

// ---- the controller ----

FileContextMenuContoller::FileContextMenuContoller(MenuState::FolderTest isFolder)
    : isFolder_(std::move(isFolder)), menu_(new QMenu) {
    // The menu is filled before the owner hears of the opening, so the owner finds this opening's
    // entries in place.
    QObject::connect(menu_, &QMenu::aboutToShow, menu_, [this] {
        menuNeedsUpdate();
        if (const auto owner = listener()) owner->fileContextMenuControllerWillOpenMenu();
    });
}

FileContextMenuContoller::~FileContextMenuContoller() = default;

ScanningStateObserverState FileContextMenuContoller::state() const {
    // Without a scanning state to ask, nothing counts as being scanned, so no entry is greyed on
    // that account.
    return scanningState_ ? scanningState_->state() : State::notScanning;
}

void FileContextMenuContoller::menuNeedsUpdate() {
    menu_->clear();
    // clear() deletes the actions the menu owns, so the stored pointers have to go with them.
    // After the early return below, action() then answers null.
    actions_ = {};
    const auto owner = listener();
    if (!owner || !owner->fileContextMenuControllerCanOpenMenu()) return;
    const MenuState shown = MenuState::make(owner->fileContextMenuControllerGetSelectedItems(),
                                            owner->fileContextMenuControllerGetSelectedItemsPaths(), state(),
                                            showInEnclosingFolderHandler_ != nullptr, isSourceEnable_, isFolder_);
    for (const EntryText& text : entryTexts()) {
        const FileMenuEntryState& entry = shown[text.entry];
        QAction* action =
            addContextMenuEntry(*menu_, entry.title, text.identifier, text.separatorBefore, entry.hidden, entry.enabled);
        // The connection ends with its action at the next clear(), so rebuilding does not pile up
        // calls. The entry is captured by value.
        QObject::connect(action, &QAction::triggered, menu_, [this, which = text.entry] { perform(which); });
        // The slot is the entry's enum value, not its row in the table; action() reads it the same
        // way.
        actions_[std::size_t(text.entry)] = action;
    }
}

void FileContextMenuContoller::popup(const QPoint& globalPosition) {
    // Built up front to learn whether there is anything to show. menu_->popup() then emits
    // aboutToShow, which builds the menu again, so an action fetched between the two is already
    // deleted.
    menuNeedsUpdate();
    if (menu_->isEmpty()) return;
    menu_->popup(globalPosition);
}

QAction* FileContextMenuContoller::action(FileMenuEntry entry) const { return actions_[std::size_t(entry)]; }

void FileContextMenuContoller::trigger(FileMenuEntry entry) {
    // Goes through the QAction, so a disabled entry does nothing when triggered.
    if (QAction* found = action(entry)) found->trigger();
}

const QObject* FileContextMenuContoller::window() const {
    // The menu is created without a parent; until it gets one, the active window answers, which is
    // null when the application has none.
    if (QWidget* owner = menu_->parentWidget()) return owner->window();
    return QApplication::activeWindow();
}

// The selection is read at the click, not kept from the build, and may have changed since; that is
// why the cases repeat their checks.
void FileContextMenuContoller::perform(FileMenuEntry entry) {
    const auto owner = listener();
    if (!owner) return;
    const auto paths = [&] { return owner->fileContextMenuControllerGetSelectedItemsPaths(); };
    const auto items = [&] { return owner->fileContextMenuControllerGetSelectedItems(); };
    // Hands on only the items that allow the action: if two of three selected files do, start gets
    // those two, and with none it is not called.
    const auto act = [&](CollectionAction action, void (DoCollectionController::*start)(const FileMenuItems&)) {
        const auto taken = actionableItems(items(), action);
        if (doCollection_ && hasItems(taken)) (doCollection_->*start)(*taken);
    };
    switch (entry) {
        case Entry::showInFinder:
            if (const auto found = paths(); found && radialController_) radialController_->openFileItemsInFinder(*found);
            break;
        case Entry::getInformation:
            if (const auto found = paths(); found && radialController_) radialController_->openItemInfoInFinder(*found);
            break;
        case Entry::quickLook:
            if (!radialController_) break;
            // The item comes first; the path serves a selection that has no item behind it.
            if (const auto item = owner->fileContextMenuControllerGetLastSelectedItem()) {
                radialController_->openQuickLookInFinder(item);
            } else if (const auto path = owner->fileContextMenuControllerGetPathForLastSelectedItem()) {
                radialController_->openQuickLookInFinder(*path);
            }
            break;
        case Entry::copyPath:
            if (const auto found = paths()) VXWorkspace::copyToClipboardPaths(*found, window());
            break;
        case Entry::showInEnclosing:
            if (const auto found = items(); hasItems(found) && showInEnclosingFolderHandler_) {
                showInEnclosingFolderHandler_->showInEnclosingFolder(found->front());
            }
            break;
        case Entry::scan:
            // Worked out with the same function and folder test as the title, so an unchanged
            // selection leads to the folder the entry named.
            if (const auto path = folderPathToScan(items(), paths(), isFolder_); path && radialController_) {
                radialController_->startScanFolder(*path);
            }
            break;
        case Entry::select:
            // Takes just the items not collected yet: with one of three selectable files
            // collected, the other two are added.
            if (const auto taken = collectableItems(items(), false); hasItems(taken) && doCollection_) {
                doCollection_->addItemsToCollection(*taken);
            }
            break;
        case Entry::deselect:
            if (const auto taken = collectableItems(items(), true); hasItems(taken) && doCollection_) {
                doCollection_->removeFromCollectionItems(*taken);
            }
            break;
        case Entry::quickRemove: act(CollectionAction::remove, &DoCollectionController::doDeleteItemsToTrash); break;
        case Entry::moveToFolder: act(CollectionAction::move, &DoCollectionController::doMoveFilesFromArray); break;
        case Entry::copyToFolder: act(CollectionAction::copy, &DoCollectionController::doCopyFilesToFolderForItems); break;
        // The listener gets no items here; it opens the folder from its own selection.
        case Entry::goToFolder: owner->fileContextMenuControllerWantsToOpenFolder(); break;
    }
}
