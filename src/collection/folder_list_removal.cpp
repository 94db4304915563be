/*
 * Applies removed paths one at a time to a list of shared entries, so a later path meets only the
 * entries that earlier ones left. For a given path an entry is either marked for leaving or asked
 * to cut the path from its own tree, never both. Cut items gather in a local vector and reach the
 * caller's vector once all paths are done, just before the optional save.
 */
#include "collection/folder_list_removal.h"

#include <algorithm>

#include "scan/tree/path_components.h"

FolderListRemoval updateFolderListAfterRemovingFiles(const std::vector<std::string>& removedPaths,
                                                     std::vector<std::shared_ptr<TopLevelItem>>& folders,
                                                     std::vector<ItemRef<FileSystemItem>>& resItems,
                                                     const std::function<void()>& save) {
    FolderListRemoval result;
    std::vector<ItemRef<FileSystemItem>> removedItems;
    for (const std::string& removed : removedPaths) {
        const std::vector<std::string> removedComps = pathComponents(removed);
        std::vector<const TopLevelItem*> leaving;
        for (const auto& entry : folders) {
            if (!entry) continue;
            const std::string path = entry->getFullPath();
            if (path.empty()) continue;
            if (path == removed || isFolderParentPath(removed, &removedComps, path, nullptr)) {
                // A leaving entry keeps its tree whole, so this path adds none of its items to
                // resItems.
                leaving.push_back(entry.get());
                result.removedFolder = true;
                result.changed = true;
                continue;
            }
            std::vector<ItemRef<FileSystemItem>> dropped = entry->updateRemovingItemsByPaths({removed});
            if (dropped.empty()) continue;
            result.changed = true;
            removedItems.insert(removedItems.end(), std::make_move_iterator(dropped.begin()),
                                std::make_move_iterator(dropped.end()));
        }
        // Erasing waits until the loop over folders ends, since it would invalidate that loop's
        // iterators; until then the list keeps the raw pointers in leaving alive. A null entry
        // never matches and stays.
        std::erase_if(folders, [&](const std::shared_ptr<TopLevelItem>& entry) {
            return std::find(leaving.begin(), leaving.end(), entry.get()) != leaving.end();
        });
    }
    resItems.insert(resItems.end(), std::make_move_iterator(removedItems.begin()),
                    std::make_move_iterator(removedItems.end()));
    if (result.removedFolder && save) save();
    return result;
}
