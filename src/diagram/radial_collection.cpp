// What the diagram may collect and which items an action from it takes.

#include "diagram/radial_collection.h"

#include <algorithm>

#include "foundation/cached_settings.h"
#include "lists/rows/item_actions.h"
#include "scan/tree/volume_system_item.h"

// ---- the rules ----

bool canObjectBeCollected(const DiagramItem& object, const VolumeFolderProtocol* root) {
    const bool allowRemovingHidden = allowRemovingHiddenFiles();
    FileSystemItem* item = object.fileItem();
    if (!item) return false;
    // A volume is refused here only when it is the diagram's own root; one shown inside another
    // root goes on to the checks below.
    if (root && root->isMe(object) && dynamic_cast<const VolumeSystemItem*>(item)) return false;
    if (!isItemSelectable(*item)) return false;
    if (item->isHidden() && !allowRemovingHidden) return false;
    if (item->isUnscanned() || item->isFileVaultDir()) return false;
    if (item->isInaccessible() || item->isPurgeable()) return false;
    // Both hidden flags obey the same setting, but this one is read last, after the refusals that
    // no setting lifts.
    return !item->isTopHiddenFlag() || allowRemovingHidden;
}

bool canPerformCollectionAction(CollectionAction action, const DiagramItem& object) {
    const FileSystemItem* item = object.fileItem();
    if (!item || dynamic_cast<const VolumeSystemItem*>(item)) return false;
    // An item without a parent is refused even if the action itself would accept it.
    return canPerformWithAction(*item, action) && item->getParent() != nullptr;
}

bool areSelectedFilesCanPerformAction(CollectionAction action, const DiagramItem& pointed,
                                      const std::vector<std::shared_ptr<SectorItem>>& selected) {
    // A pointed item decides alone: if it cannot take the action, the answer is false even when
    // selected items could.
    if (pointed) return canPerformCollectionAction(action, pointed);
    return std::any_of(selected.begin(), selected.end(), [&](const std::shared_ptr<SectorItem>& sector) {
        return sector && canPerformCollectionAction(action, sector->m_pItem());
    });
}

DiagramItems selectedItemsForAction(CollectionAction action, const DiagramItem& pointed,
                                    const std::vector<std::shared_ptr<SectorItem>>& selected) {
    DiagramItems items;
    // Because of that rule, an unsuitable pointed item gives an empty list, whatever is selected.
    if (!areSelectedFilesCanPerformAction(action, pointed, selected)) return items;
    const auto take = [&](const DiagramItem& object) {
        if (!canPerformCollectionAction(action, object)) return;
        ItemRef<FileSystemItem> item = object.fileItemRef();
        // A pointed item that is also selected is taken once, in the pointed item's place at the
        // front.
        if (std::find(items.begin(), items.end(), item) == items.end()) items.push_back(std::move(item));
    };
    if (pointed) take(pointed);
    for (const auto& sector : selected) {
        if (sector) take(sector->m_pItem());
    }
    return items;
}

bool isAllItemsSelectedInArray(const DiagramItems& items) {
    // Null entries count as selected, and an empty list gives true.
    return std::all_of(items.begin(), items.end(), [](const ItemRef<FileSystemItem>& item) {
        return !item || item->isCollected() || item->isTopCollected();
    });
}
