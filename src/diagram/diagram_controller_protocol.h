#pragma once

// How the diagram's context menu drives the diagram controller: drilling into a sector's folder
// or out to a given folder, and the file manager, information, preview and copy-path actions.
// The menu passes copies of its sector made when it opened, so a drill starts where the folder
// was drawn then. Main thread only.

#include <vector>

#include "diagram/diagram_item.h"
#include "diagram/sector_item.h"

class FolderSystemItem;

class DiagramControllerProtocol {
public:
    virtual ~DiagramControllerProtocol() = default;
    // Drills into the sector's folder from its ring and start; nothing for anything else.
    virtual void goTo(const SectorItem& sector) = 0;
    // Drills out to the folder, as given.
    virtual void moveUpTo(FolderSystemItem* folder) = 0;
    virtual void showInFinder(const std::vector<DiagramItem>& objects) = 0;
    virtual void showInformationFor(const std::vector<DiagramItem>& objects) = 0;
    virtual void showQuickLookFor(const DiagramItem& object) = 0;
    virtual void copyPathFor(const DiagramItem& object) = 0;
};
