#pragma once

// The holder of the favourite folders as the diagram's context menu asks it: whether a folder is
// a favourite, and adding or removing one, by the folder's full path. Main thread only.

class FolderSystemItem;

class FavoriteControllerProtocol {
public:
    virtual ~FavoriteControllerProtocol() = default;
    virtual bool isFolderItemFavorite(const FolderSystemItem& folder) const = 0;
    virtual void addFolderToFavorites(const FolderSystemItem& folder) = 0;
    virtual void removeFolderFromFavorites(const FolderSystemItem& folder) = 0;
};
