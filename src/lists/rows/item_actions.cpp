/*
 * Decides by an ordered chain of checks, in which only copying gets past a lock.
 */
#include "lists/rows/item_actions.h"

#include "scan/tree/special_system_item.h"

bool canPerformWithAction(const FileSystemItem& item, CollectionAction action, const SystemFilesChecker& checker) {
    if (dynamic_cast<const SpecialSystemItem*>(&item) != nullptr) return false;
    const bool selectable = !selectionLockReason(item, checker);
    if (action != CollectionAction::copy) return selectable;
    if (selectable) return true;
    // Asked before the system and hidden checks, so a hidden item below a collected folder is
    // refused too.
    if (item.isParentCollected()) return false;
    if (checker.contains(item.fullPath())) return true;
    return item.isTopHiddenFlag();
}
