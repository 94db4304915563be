#pragma once

// The actions on the diagram's items, owned by its RadialController and asking it through
// DiagramControl: the file manager (reveal, show information), the preview, the clipboard, the
// favourites, starting a scan and the context and main menus' commands with their validation.
//
// - A subject is the pointed item, else the first selected one; a marker (free, occupied,
//   unscanned) stands for the root's object.
// - A hidden-items node or a pseudo-item stands for its folder; items whose file vanished are
//   shown nowhere.
// - Main thread only.

#include <optional>
#include <string>
#include <vector>

#include "diagram/diagram_item.h"

class DiagramControl;

class RadialActions {
public:
    explicit RadialActions(DiagramControl& controller) : c_(controller) {}
    RadialActions(const RadialActions&) = delete;
    RadialActions& operator=(const RadialActions&) = delete;

    std::optional<std::string> getFullPathForObject(const DiagramItem& object) const;
    void copyFilePathForItem(const DiagramItem& object);
    // None: the pointed item, else the first selected one.
    void openFileItemsInFinder(const std::optional<std::vector<DiagramItem>>& objects);
    void openItemInfoInFinder(const std::optional<std::vector<DiagramItem>>& objects);
    void openQuickLookInFinderIfVisible(const DiagramItem& object);
    void openQuickLookInFinder(const DiagramItem& object, bool shouldClose);
    void startScanFolder(const std::string& path);
    // The lists' forms: paths of their rows.
    void openFileItemsInFinder(const std::vector<std::string>& paths);
    void openItemInfoInFinder(const std::vector<std::string>& paths);
    void openQuickLookInFinderIfVisible(const std::string& path);
    void showPreview(const std::vector<ItemRef<FileSystemItem>>& items, const std::vector<std::string>& paths,
                     bool shouldClose);

    void addFolderItemToFavorites(const FileSystemItem* item);
    bool canFolderItemBeAddedToFavorites(const DiagramItem& item) const;
    bool canFolderItemBeRemovedFromFavorites(const DiagramItem& item) const;
    void removeFolderItemFromFavorites(const DiagramItem& item);
    std::optional<std::string> getFolderPath(const DiagramItem& item) const;
    std::optional<std::string> getFolderPathForAddingToFavorites(const DiagramItem& item) const;
    std::optional<std::string> getFolderPathForAddToFavorite() const;

    // The menu's actions.
    void revealInFinder();
    void getInformation();
    void openQuickLook();
    void copy();
    void showDiskStructure();
    void moveUpToParentFolderDiskStructure();
    void addToFavorite();
    // The text copy() puts on the clipboard, none when nothing is copied.
    std::optional<std::string> copyTextForSubject() const;
    enum class MenuAction { showDiskStructure, moveUpToParentFolderDiskStructure, addToFavorite, revealInFinder,
                            getInformation, openQuickLook };
    bool validateMenuItem(MenuAction action) const;

private:
    // The pointed item, else the first selected one; none without either.
    DiagramItem subjectItem() const;
    // The paths of the objects (none: the subject).
    std::vector<std::string> pathsOfSubjects(const std::optional<std::vector<DiagramItem>>& objects) const;
    // `then` with those of `paths` still on disk, looked up off the main thread; a mount that
    // does not answer in time is named to the user and `then` never runs.
    void withExistingPaths(std::vector<std::string> paths, std::function<void(std::vector<std::string>)> then);
    // A marker stands for the root's object.
    DiagramItem withoutMarker(const DiagramItem& item) const;

    DiagramControl& c_;
};
