#pragma once

// What the lists ask of the diagram beside them: its selection, highlight and hint follow the
// list the user works in. The diagram's controller implements it; the lists hold it weakly (the
// content view of a location keeps both). Main thread only.

#include <string>
#include <vector>

#include "lists/items_selection.h"
#include "lists/menu/file_context_menu_contoller.h"
#include "scan/tree/file_system_item.h"

class ListsRadialController : public FileMenuDiagramActions {
public:
    virtual ~ListsRadialController() = default;

    virtual void hidePanel() = 0;
    // While a column is being resized the diagram hides its selection.
    virtual void hideSelectionDuringLiveResize() = 0;
    virtual void showSelectionAfterLiveResize() = 0;
    // What the diagram shows selected; the lists write their selection here.
    virtual ItemsSelection& diagramSelection() = 0;
    // The diagram's selection follows the list's; nothing when the sender's view is in no window.
    virtual void selectItems(const std::vector<ItemRef<FileSystemItem>>& items,
                             const DiagramListController* fromController) = 0;
    // Marks the item's sector (none: clears the mark).
    virtual void setHiliteOnRadial(const ItemRef<FileSystemItem>& item) = 0;
    // The diagram has a root and it is the location being scanned.
    virtual bool isSelectedScanningRoot() const = 0;
    virtual void setCanShowHillightedSector(bool flag) = 0;
    virtual void updateDisplayingHintForHighlightedItem() = 0;

    // An open preview follows the node or path; a closed one stays closed.
    virtual void openQuickLookInFinderIfVisible(const ItemRef<FileSystemItem>& item) = 0;
    virtual void openQuickLookInFinderIfVisible(const std::string& path) = 0;
};
