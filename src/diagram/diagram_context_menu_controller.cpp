/*
 * Decides what the diagram's context menu offers, builds the menu as it opens and carries out the
 * chosen entry. menuNeedsUpdate captures the pointed object, sector and root from the listener;
 * DiagramMenuState::make turns them and the scanning state into titles and flags; a triggered
 * entry reaches perform, which runs make again before it calls a receiver. The captured handles
 * are the state these steps share, so the capture has to come first: without a root, make leaves
 * the entries disabled and perform does nothing.
 */
#include "diagram/diagram_context_menu_controller.h"

#include "collection/selection_lock_reason.h"
#include "foundation/workspace_helpers.h"
#include "lists/menu/context_menu_entries.h"
#include "lists/rows/item_actions.h"
#include "localization/file_context_menu_contrtoller_localizable.h"
#include "localization/ui_accessibility_id.h"
#include "scan/tree/special_system_item.h"
#include "web/links/orx_link.h"

namespace {

using Entry = DiagramMenuEntry;
using State = ScanningStateObserverState;
using L = FileContextMenuContrtollerLocalizable;

using EntryText = ContextMenuEntryText<Entry>;

// Row order is the order in the menu, while states and actions are indexed by the entry value; a
// new entry needs its enum value, the count and a row here. Titles are stored as functions and
// called on each make, not once when the table is built. The last field asks for a separator
// before the entry.
const std::array<EntryText, kDiagramMenuEntryCount>& entryTexts() {
    static const std::array<EntryText, kDiagramMenuEntryCount> texts{{
        {Entry::showInFinder, L::showInFinderMenuItemTitle, UIAccessibilityID::diagramMenuShowInFinder, false},
        {Entry::getInformation, L::getInformationMenuItemTitle, UIAccessibilityID::diagramMenuGetInformation, false},
        {Entry::quickLook, L::quickLookMenuItemTitle, UIAccessibilityID::diagramMenuQuickLook, false},
        {Entry::copyPath, L::copyFilePathMenuItemTitle, UIAccessibilityID::diagramMenuCopyPath, true},
        {Entry::freeUpPurgeable, L::freeUpPurgeableSpaceMenuItemTitle, UIAccessibilityID::diagramMenuFreeUpPurgeable,
         true},
        {Entry::readAbout, L::readAboutItemTitle, UIAccessibilityID::diagramMenuReadAbout, false},
        {Entry::select, L::selectMenuItemTitle, UIAccessibilityID::diagramMenuSelect, false},
        {Entry::addToFavorites, L::addToFavoriteMenuItemTitle, UIAccessibilityID::diagramMenuAddToFavorites, true},
        {Entry::quickRemove, L::quickRemoveMenuItemTitle, UIAccessibilityID::diagramMenuQuickRemove, true},
        {Entry::moveToFolder, L::moveToFolderMenuItemTitle, UIAccessibilityID::diagramMenuMoveToFolder, false},
        {Entry::copyToFolder, L::copyFolderMenuItemTitle, UIAccessibilityID::diagramMenuCopyToFolder, false},
        {Entry::goToFolder, L::goToFolderMenuItemTitle, UIAccessibilityID::diagramMenuGoToFolder, true},
        {Entry::goToParent, L::goToParentMenuItemTitle, UIAccessibilityID::diagramMenuGoToParent, false},
        {Entry::goToRoot, L::goToRootMenuItemTitle, UIAccessibilityID::diagramMenuGoToRoot, false},
    }};
    return texts;
}

bool isPurgeableNode(const FileSystemItem* item) { return item && item->isPurgeable(); }

}  // namespace

// Returns a plain pointer without ownership, so a caller that goes on to run commands has to hold
// the node itself, as perform does. A pointed location has no node and ends up at the root's node.
FileSystemItem* diagramMenuTarget(const DiagramItem& pointed, const VolumeFolderProtocol* root) {
    if (FileSystemItem* node = pointed.fileItem()) return node;
    return root ? root->folderNode() : nullptr;
}

bool diagramMenuFolderRule(const FileSystemItem* target, const VolumeFolderProtocol* root) {
    // The cast also rejects a null target, so the lines below can dereference it.
    if (!root || !dynamic_cast<const FolderSystemItem*>(target)) return false;
    if (target == root->folderNode() && !root->getParent()) return false;
    return target->isDir() && !target->isPack() && !target->isTopHiddenFlag() && !target->isTopTrashFlag() &&
           !target->isVol();
}

// Entries start visible and disabled, and the steps below change them in stages. An early return
// therefore leaves the entries not yet reached visible but greyed out, not hidden.
DiagramMenuState DiagramMenuState::make(const DiagramItem& pointedObject, const VolumeFolderProtocol* root,
                                        State state, const FavoriteControllerProtocol* favorites,
                                        bool purgeableSupported) {
    // A marker sector (free, occupied, not scanned space) stands for no object of its own.
    const DiagramItem pointed = pointedObject.marker() ? DiagramItem() : pointedObject;
    DiagramMenuState menu;
    // Titles are set before the first return, so even a menu without a root has its texts.
    for (const EntryText& text : entryTexts()) menu[text.entry].title = text.title();
    const auto set = [&](Entry entry, bool hidden, bool enabled) {
        menu[entry].hidden = hidden;
        menu[entry].enabled = enabled;
    };
    if (!root) return menu;

    FileSystemItem* const node = pointed.fileItem();
    FileSystemItem* const rootNode = root->folderNode();
    // An inaccessible node offers only the help entry. Returning here keeps the rest disabled,
    // whatever the scanning state.
    if (node && node->isInaccessible()) {
        set(Entry::readAbout, false, true);
        set(Entry::freeUpPurgeable, true, false);
        set(Entry::select, true, false);
        return menu;
    }
    set(Entry::readAbout, true, true);

    // Looks at the pointed node alone. With nothing pointed it is false, so the four entries below
    // stay enabled and act on the root's object.
    const bool pointedPurgeable = isPurgeableNode(node);
    for (Entry entry : {Entry::showInFinder, Entry::getInformation, Entry::quickLook, Entry::copyPath}) {
        set(entry, false, !pointedPurgeable);
    }
    // While this location is being scanned, only the four entries above can be enabled.
    // Navigation, selection, favourites and the file commands keep their disabled default.
    if (state == State::scanningSelectedLocation) return menu;

    const bool rootHasParent = root->getParent() != nullptr;
    set(Entry::goToRoot, false, rootHasParent);
    // False when the root itself or nothing is pointed at; then going into a folder is hidden. A
    // file below the root shows that entry disabled, a plain folder shows it enabled.
    const bool pointsBelowRoot = node && node != rootNode;
    set(Entry::goToFolder, !pointsBelowRoot, pointsBelowRoot && node->isDir() && !node->isPack());
    set(Entry::goToParent, pointed && !root->isMe(pointed), rootHasParent);

    const std::array<std::pair<Entry, CollectionAction>, 3> actions{{{Entry::quickRemove, CollectionAction::remove},
                                                                     {Entry::moveToFolder, CollectionAction::move},
                                                                     {Entry::copyToFolder, CollectionAction::copy}}};
    for (const auto& [entry, action] : actions) {
        bool enabled = false;
        // These commands need a state without any scan and a target that is not purgeable space. A
        // node below the root is judged by itself; otherwise the root is judged, but only if it
        // has a parent, so the top of a tree cannot be removed, moved or copied from here.
        if (state == State::notScanning && !pointedPurgeable) {
            if (pointsBelowRoot) enabled = canPerformWithAction(*node, action);
            else if (rootNode && rootHasParent) enabled = canPerformWithAction(*rootNode, action);
        }
        set(entry, false, enabled);
    }

    FileSystemItem* const target = diagramMenuTarget(pointed, root);
    if (target) {
        if (target->isTopCollected()) menu[Entry::select].title = L::deselectMenuItemTitle();
        // The order matters: the top root is caught first and stays visible but disabled, even if
        // it would pass isItemSelectable. Only then is purgeable space hidden and any other target
        // judged by its own selectability.
        if (target == rootNode && !rootHasParent) set(Entry::select, false, false);
        else if (target->isPurgeable()) set(Entry::select, true, false);
        else set(Entry::select, false, isItemSelectable(*target));
    }

    set(Entry::freeUpPurgeable, !pointedPurgeable || !purgeableSupported,
        pointedPurgeable && purgeableSupported && state == State::notScanning);

    // Where the rule fails or there is no favourites controller, the entry keeps its default:
    // visible, disabled and titled as an addition.
    if (favorites && diagramMenuFolderRule(target, root)) {
        // The rule returned true only after its own cast to FolderSystemItem succeeded, which this
        // static_cast relies on.
        const auto& folder = static_cast<const FolderSystemItem&>(*target);
        if (favorites->isFolderItemFavorite(folder)) menu[Entry::addToFavorites].title = L::removeFromFavoriteMenuItemTitle();
        set(Entry::addToFavorites, false, true);
    }
    return menu;
}

// ---- the controller ----

DiagramContextMenuController::DiagramContextMenuController(std::shared_ptr<DiagramMenuPurgeableSpaceCleaner> cleaner)
    : pergeableSC_(std::move(cleaner)),
      urlOpener_([](const QUrl& url) { VXWorkspace::openURL(url); }),
      menu_(std::make_unique<QMenu>()) {
    // The menu never outlives the controller, so its signals may reach `this`.
    QObject::connect(menu_.get(), &QMenu::aboutToShow, menu_.get(), [this] { menuNeedsUpdate(); });
    QObject::connect(menu_.get(), &QMenu::aboutToHide, menu_.get(), [this] { menuDidClose(); });
}

DiagramContextMenuController::~DiagramContextMenuController() = default;

// The listener's getter takes a mutable controller, while validateMenuItem is const and calls
// this; hence the const_cast. The fallback state blocks removing, moving, copying and freeing
// space, which all require notScanning.
ScanningStateObserverState DiagramContextMenuController::state() const {
    // Without a listener nothing may start: the state of another location being scanned.
    return listener_ ? listener_->contextMenuContollerGetScanningState(const_cast<DiagramContextMenuController&>(*this))
                     : State::scanningOtherLocation;
}

// Builds the object anew from the weak handles, a node before a location. Either may have expired
// since the menu opened; if nothing can be locked the result is empty.
DiagramItem DiagramContextMenuController::pointed() const {
    if (ItemRef<FileSystemItem> node = currentPointedNode_.lock()) return DiagramItem(std::move(node));
    if (std::shared_ptr<TopLevelItem> location = currentPointedLocation_.lock()) return DiagramItem(std::move(location));
    return {};
}

void DiagramContextMenuController::menuNeedsUpdate() {
    menu_->clear();
    // clear() deletes the actions the menu owns, and the handles are reset before the listener is
    // asked. Without a listener, nothing from an earlier opening can then be acted on.
    actions_ = {};
    currentPointedNode_ = {};
    currentPointedLocation_.reset();
    rootItem_.reset();
    currentSector_.reset();
    if (listener_) {
        const DiagramItem item = listener_->contextMenuContollerGetCurrentPointedItem(*this);
        // Stored weakly, so an open menu does not keep a released tree alive.
        currentPointedNode_ = ItemWeakRef<FileSystemItem>(item.fileItem());
        currentPointedLocation_ = item.location();
        rootItem_ = listener_->contextMenuContollerGetRootDiagramItem(*this);
        // The level and angle are copied and the item is kept weakly, which is enough for
        // goToFolder to put together a sector with the same three values later.
        if (const auto sector = listener_->contextMenuContollerGetCurrentPointedSector(*this)) {
            currentSector_ = CapturedSector{ItemWeakRef<FileSystemItem>(sector->m_pItem().fileItem()),
                                            sector->m_nSubLevel(), sector->m_dSkAngle()};
        }
    }
    const auto root = this->root();
    const DiagramMenuState shown =
        DiagramMenuState::make(pointed(), root.get(), state(), favoritesController_, purgeableSupported());
    // Hidden entries are added too, so each entry has an action that action() can return.
    for (const EntryText& text : entryTexts()) {
        const DiagramMenuEntryState& entry = shown[text.entry];
        QAction* action =
            addContextMenuEntry(*menu_, entry.title, text.identifier, text.separatorBefore, entry.hidden, entry.enabled);
        // The entry is captured by value, and the menu is the context object, so the connection
        // ends with the action or the menu.
        QObject::connect(action, &QAction::triggered, menu_.get(), [this, which = text.entry] { perform(which); });
        actions_[std::size_t(text.entry)] = action;
    }
}

// Leaves the captured handles in place: Qt hides the menu before it triggers the chosen action,
// and perform still needs them.
void DiagramContextMenuController::menuDidClose() {
    if (listener_) listener_->contextMenuControllerDidClose();
}

// QMenu::popup emits aboutToShow, which runs menuNeedsUpdate, and returns without waiting for a
// choice. The choice arrives later through the action's triggered signal.
void DiagramContextMenuController::popup(const QPoint& globalPosition) { menu_->popup(globalPosition); }

// Works the state out again on each call and does not read the flags of the QAction, which date
// from the opening.
DiagramMenuEntryState DiagramContextMenuController::validateMenuItem(DiagramMenuEntry entry) const {
    const auto root = this->root();
    return DiagramMenuState::make(pointed(), root.get(), state(), favoritesController_, purgeableSupported())[entry];
}

void DiagramContextMenuController::perform(DiagramMenuEntry entry) {
    // The state may have changed since the menu opened (a scan started, the tree went): an entry
    // that would not be offered now does nothing.
    const DiagramMenuEntryState now = validateMenuItem(entry);
    if (now.hidden || !now.enabled) return;
    const auto root = this->root();
    const DiagramItem pointedItem = pointed();
    // The object and the target can differ: a pointed location stays the object for the file
    // manager, information, preview and path entries, while diagramMenuTarget replaces it with the
    // root's node for the others.
    const DiagramItem object = pointedItem ? pointedItem : root ? root->getObject() : DiagramItem();
    FileSystemItem* const target = diagramMenuTarget(pointedItem, root.get());
    // Holds the node for the rest of the call, since a receiver may drop it from its tree. With a
    // null target the list contains one null reference, so the cases below test the target before
    // they pass the list on.
    const ItemRef<FileSystemItem> held(target);
    const CollectionActionsProtocol::Items targets{held};
    const bool selectable = target && isItemSelectable(*target);
    switch (entry) {
        case Entry::showInFinder:
            if (diagramController_ && object) diagramController_->showInFinder({object});
            break;
        case Entry::getInformation:
            if (diagramController_ && object) diagramController_->showInformationFor({object});
            break;
        case Entry::quickLook:
            if (diagramController_ && object) diagramController_->showQuickLookFor(object);
            break;
        case Entry::copyPath:
            if (diagramController_ && object) diagramController_->copyPathFor(object);
            break;
        case Entry::freeUpPurgeable:
            // The cast fails for a null or ordinary node, so only a purgeable special item reaches
            // the cleaner.
            if (auto* special = dynamic_cast<SpecialSystemItem*>(target); special && special->isPurgeable() && pergeableSC_)
                pergeableSC_->freeUpPurgeableSpace(*special);
            break;
        case Entry::readAbout:
            // The only case that needs neither a target nor a receiver besides the opener; a link
            // that gives no URL opens nothing.
            if (const auto url = ORXLink(ORXLink::inaccessibleSpaceHelp).url(); url && urlOpener_) urlOpener_(*url);
            break;
        case Entry::select:
            if (!selectable || !collection_) break;
            // Acts as a toggle on the node's own state at this moment, not on the title that was
            // shown.
            if (target->isCollected()) collection_->removeFromCollection(targets);
            else collection_->addToCollection(targets);
            break;
        case Entry::addToFavorites:
            if (const auto* folder = dynamic_cast<const FolderSystemItem*>(target); folder && favoritesController_) {
                if (favoritesController_->isFolderItemFavorite(*folder)) favoritesController_->removeFolderFromFavorites(*folder);
                else favoritesController_->addFolderToFavorites(*folder);
            }
            break;
        case Entry::quickRemove:
            if (selectable && collection_) collection_->perfromRemoveWithItems(targets);
            break;
        case Entry::moveToFolder:
            if (selectable && collection_) collection_->performMoveToFolderWithItems(targets);
            break;
        case Entry::copyToFolder:
            // Tests the copy action itself instead of `selectable`, the same test make uses to
            // enable this entry, so copying does not depend on whether the node can be collected.
            if (target && canPerformWithAction(*target, CollectionAction::copy) && collection_)
                collection_->performCopyToFolderWithItems(targets);
            break;
        case Entry::goToFolder:
            // Uses the captured sector and not the target, because goTo takes a whole sector with
            // its level and angle. If the item has been released, the lock below fails and the
            // diagram stays where it is.
            if (!currentSector_ || !diagramController_) break;
            if (ItemRef<FileSystemItem> item = currentSector_->item.lock()) {
                SectorItem sector;
                sector.setM_pItem(DiagramItem(std::move(item)));
                sector.setM_nSubLevel(currentSector_->subLevel);
                sector.setM_dSkAngle(currentSector_->skAngle);
                diagramController_->goTo(sector);
            }
            break;
        case Entry::goToParent:
            // Moves relative to the root, not to the pointed node: with folder b as the root
            // inside a, it goes to a. The entry is offered only over the root or where no object
            // is pointed at.
            if (FolderSystemItem* parent = root ? root->getParent() : nullptr; parent && diagramController_)
                diagramController_->moveUpTo(parent);
            break;
        case Entry::goToRoot:
            // Goes straight to the top in one step, however deep the root lies. The entry is
            // enabled only when the root has a parent.
            if (FolderSystemItem* top = root ? root->getTopParent() : nullptr; top && diagramController_)
                diagramController_->moveUpTo(top);
            break;
    }
}
