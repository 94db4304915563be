// Path lookups, tree updates after removals and copies, and collected marks.

#include <algorithm>
#include <mutex>

#include "scan/tree/cut_items.h"
#include "scan/tree/folder_system_item.h"
#include "scan/tree/path_components.h"

namespace {

// Compares whole paths byte for byte, so a listed path must be spelled just as fullPath() spells
// it.
bool listed(const std::vector<std::string>& paths, const std::string& path) {
    return std::find(paths.begin(), paths.end(), path) != paths.end();
}

// A plain text prefix: for "/a/b" it also accepts "/a/b" itself and "/a/bc". The collection
// updates use it only to decide whether to descend, and listed() then settles each node, so a
// false hit costs a walk but marks nothing.
bool anyBelow(const std::vector<std::string>& paths, const std::string& prefix) {
    return std::any_of(paths.begin(), paths.end(),
                       [&](const std::string& path) { return path.starts_with(prefix); });
}

}  // namespace

// ---- one step of a lookup ----

bool FileSystemItem::findItemByPathComponents(const std::vector<std::string>& components,
                                              std::size_t offset, FileSystemItem*& resItem) {
    // The return value and resItem answer different questions. True means that the path leads to
    // or through this node and the search can stop; resItem then holds the node, or null if
    // nothing in the tree fits. For a file f, the path f/x gives true with null. Hidden files
    // never match.
    if (isHidden() || offset >= components.size() || relativePath() != components[offset]) {
        return false;
    }
    // The last component names this node; a longer path leads through a file.
    resItem = offset + 1 == components.size() ? this : nullptr;
    return true;
}

bool FolderSystemItem::findItemByPathComponents(const std::vector<std::string>& components,
                                                std::size_t offset, FileSystemItem*& resItem) {
    // Each level uses up one component: this folder must match the one at offset, and its children
    // are asked for offset + 1.
    if (offset >= components.size() || relativePath() != components[offset]) return false;
    if (offset + 1 == components.size()) {
        resItem = this;
        return true;
    }
    if (isPack()) {  // the contents of a package are not in the tree
        resItem = nullptr;
        return true;
    }
    for (FileSystemItem* child : children()) {
        if (child->findItemByPathComponents(components, offset + 1, resItem)) return true;
    }
    // The name matched but nothing below did. Unlike the folder lookup further down, this reports
    // no match, so the caller goes on to the next sibling, and resItem is not written here.
    return false;
}

bool FileSystemItem::findFolderItemByPathComponents(const std::vector<std::string>& components,
                                                    std::size_t offset, FolderSystemItem*& resItem,
                                                    bool searchInHiddenFolders, bool) {
    // False lets the caller go on looking as if this file were not there; a visible file of that
    // name ends the search with null instead.
    if (isHidden() && !searchInHiddenFolders) return false;
    if (offset >= components.size() || relativePath() != components[offset]) return false;
    resItem = nullptr;  // a file is no folder, and no folder lies below it
    return true;
}

bool FolderSystemItem::findFolderItemByPathComponents(const std::vector<std::string>& components,
                                                      std::size_t offset,
                                                      FolderSystemItem*& resItem,
                                                      bool searchInHiddenFolders,
                                                      bool createIfNotExist) {
    if (offset >= components.size() || relativePath() != components[offset]) return false;
    // Tested before the last component, so a package is never handed out as a folder, even when
    // the path names the package itself.
    if (isPack()) {
        resItem = nullptr;
        return true;
    }
    if (offset + 1 == components.size()) {
        resItem = this;
        return true;
    }
    for (FileSystemItem* child : children()) {
        if (child->findFolderItemByPathComponents(components, offset + 1, resItem,
                                                  searchInHiddenFolders, createIfNotExist)) {
            return true;
        }
    }
    // This folder's name matched, so the search is settled here and returns true even with a null
    // result; siblings are not tried. For /v/a/b/c with only /v/a present, folder a makes b and c
    // and returns c, or gives null if createIfNotExist is false.
    resItem = createIfNotExist ? createFolderItemByComponents(components, offset + 1) : nullptr;
    return true;
}

// ---- lookups from a folder ----

ItemRef<FileSystemItem> FolderSystemItem::getItemByFilePath(std::string_view path) {
    const std::string own = fullPath();
    // Needed as a case of its own, because isFolderParentPath says that no path contains itself.
    if (own == path) return ItemRef<FileSystemItem>(this);
    const std::vector<std::string> ownComponents = pathComponents(own);
    const std::vector<std::string> components = pathComponents(path);
    if (!isFolderParentPath(own, &ownComponents, path, &components)) return {};
    for (FileSystemItem* child : children()) {
        FileSystemItem* found = nullptr;
        // The number of this folder's own components is the index of the first one below it: "/v"
        // splits into "/" and "v", so for /v/a/f the children are asked about index 2, "a".
        if (child->findItemByPathComponents(components, ownComponents.size(), found)) {
            return ItemRef<FileSystemItem>(found);
        }
    }
    return {};
}

// This short form adds missing folders to the tree. A caller that only wants to look must use the
// long form with createIfNotExist false.
ItemRef<FolderSystemItem> FolderSystemItem::getFolderItemByFolderPath(std::string_view path) {
    return getFolderItemByFolderPath(path, false, true);
}

ItemRef<FolderSystemItem> FolderSystemItem::getFolderItemByFolderPath(std::string_view path,
                                                                      bool searchInHiddenFolders,
                                                                      bool createIfNotExist) {
    const std::string own = fullPath();
    if (own == path) return ItemRef<FolderSystemItem>(this);
    const std::vector<std::string> ownComponents = pathComponents(own);
    const std::vector<std::string> components = pathComponents(path);
    if (!isFolderParentPath(own, &ownComponents, path, &components)) return {};
    for (FileSystemItem* child : children()) {
        FolderSystemItem* found = nullptr;
        if (child->findFolderItemByPathComponents(components, ownComponents.size(), found,
                                                  searchInHiddenFolders, createIfNotExist)) {
            // A file or package in the way gives a match with a null folder. Returning here keeps
            // the creation below from making a folder of the same name beside it.
            return ItemRef<FolderSystemItem>(found);
        }
    }
    if (!createIfNotExist) return {};
    // No child accepted the first component below this folder, so the whole rest of the path is
    // created from here.
    return ItemRef<FolderSystemItem>(createFolderItemByComponents(components, ownComponents.size()));
}

// Makes one empty folder for each component from offset on, each inside the one before, and
// returns the deepest. With the components "/", "v", "a", "b", "c" and offset 3, b goes under this
// folder and c under b. It does not look for existing children, so callers search first. An offset
// at or past the end makes nothing and gives null.
FolderSystemItem* FolderSystemItem::createFolderItemByComponents(
    const std::vector<std::string>& components, std::size_t offset) {
    if (isPack()) return nullptr;  // a package holds no folders
    FolderSystemItem* last = nullptr;
    FolderSystemItem* parent = this;
    for (std::size_t i = offset; i < components.size(); ++i) {
        const std::string& name = components[i];
        auto folder =
            FolderSystemItem::initWithPathSize(name, parent, 0, false, 1, name.starts_with('.'), false);
        last = folder.get();  // held by its parent
        parent = last;
    }
    return last;
}

// ---- copies and removals ----

bool FolderSystemItem::addFileItems(const std::vector<CopiedFileItem>& items,
                                    std::string_view toFolder,
                                    std::vector<ItemRef<FileSystemItem>>& resItems) {
    // Missing folders on the way are created here and stay in the tree even if no item is then
    // added. The destination is empty when the path lies outside this folder or runs into a file
    // or package.
    ItemRef<FolderSystemItem> destination = getFolderItemByFolderPath(toFolder, false, true);
    if (!destination || !destination->addFileItems(items, resItems)) return false;
    // Cleared only after the items are in, because the other overload reads isSorted() to choose
    // how it inserts them.
    destination->setSorted(false, true);
    return true;
}

bool FolderSystemItem::addFileItems(const std::vector<CopiedFileItem>& items,
                                    std::vector<ItemRef<FileSystemItem>>& resItems) {
    bool added = false;
    for (const CopiedFileItem& record : items) {
        // A record without a source, or one whose source yields no cut item, is skipped and the
        // rest still go in. The result is true if at least one was added.
        if (!record.getSrcItem()) continue;
        ItemRef<FileSystemItem> cut =
            record.getSrcItem()->createDuplicatedCutItemForParent(this, record.getName());
        if (!cut) continue;
        // A sorted list gets the item at its place so that the order holds; an unsorted one has no
        // order to keep.
        if (isSorted()) {
            insertChildSorting(cut);
        } else {
            addChild(cut);
        }
        // Copies start with 0.0, whereas updateRemovingItemsByPaths gives its items 1.0.
        cut->setdrawkoef(0.0);
        resItems.push_back(cut);
        added = true;
    }
    return added;
}

bool FolderSystemItem::updateRemovingItemsByPaths(const std::vector<std::string>& paths,
                                                  std::vector<ItemRef<FileSystemItem>>& resItems) {
    // Each folder's children change between its giving them up and its cut item's taking them.
    std::lock_guard<TreeLock> guard(totalSizeLock());
    bool found = false;
    for (const std::string& path : paths) {
        ItemRef<FileSystemItem> item = getItemByFilePath(path);
        // An item without a parent, such as the root of the tree, has no children list in which it
        // could be replaced, so it is left alone.
        if (!item || item->getParent() == nullptr) continue;
        FolderSystemItem* parent = item->getParent();
        ItemRef<FileSystemItem> cut = item->createOrGetCutItem();
        if (!cut) continue;
        // createOrGetCutItem may return the item itself. It then already hangs in the right place,
        // and only its draw value and the result list need updating.
        if (cut != item) {
            parent->replaceChild(item.get(), cut);
            parent->setSorted(false, true);
        }
        cut->setdrawkoef(1.0);
        // Results are appended, so entries the caller already had in the list stay.
        resItems.push_back(cut);
        found = true;
    }
    return found;
}

// ---- collected marks ----

void FileSystemItem::updateAddedItemsToCollection(const std::vector<std::string>& paths) {
    // Hidden files keep the mark they have, whether or not their path is listed; the two methods
    // below do the same.
    if (isHidden()) return;
    if (listed(paths, fullPath())) setCollected(true);
}

void FileSystemItem::updateRemovedItemsInCollection(const std::vector<std::string>& paths) {
    if (isHidden()) return;
    if (listed(paths, fullPath())) cleanCollected();
}

void FileSystemItem::cleanCollected() {
    if (isHidden()) return;
    setCollected(false);
}

void FolderSystemItem::updateAddedItemsToCollection(const std::vector<std::string>& paths) {
    // A package counts as a single item, so the plain file version decides by its own path and its
    // children are not visited.
    if (isPack()) {
        FileSystemItem::updateAddedItemsToCollection(paths);
        return;
    }
    const std::string own = fullPath();
    if (listed(paths, own)) {
        // The folder stands for everything below it.
        setCollected(true);
        // Marks set earlier on single items below would count them beside the folder: if /v/a/f
        // was collected and /v/a is now listed, a gets the mark and f loses it.
        for (FileSystemItem* child : children()) child->cleanCollected();
    } else if (anyBelow(paths, own)) {
        // Only folders whose path begins some listed path are entered, which spares the walk
        // through the rest of the tree.
        for (FileSystemItem* child : children()) child->updateAddedItemsToCollection(paths);
    }
}

void FolderSystemItem::updateRemovedItemsInCollection(const std::vector<std::string>& paths) {
    if (isPack()) {
        FileSystemItem::updateRemovedItemsInCollection(paths);
        return;
    }
    const std::string own = fullPath();
    if (listed(paths, own)) {
        // Clears the folder and everything below it, so listed paths deeper inside need no visit
        // of their own.
        cleanCollected();
    } else if (anyBelow(paths, own)) {
        for (FileSystemItem* child : children()) child->updateRemovedItemsInCollection(paths);
    }
}

void FolderSystemItem::cleanCollected() {
    // The folder's own mark goes first, since a package returns before its children are reached.
    setCollected(false);
    if (isPack()) return;
    for (FileSystemItem* child : children()) child->cleanCollected();
}
