#pragma once

// What the diagram may collect or act on, and which items an action from the diagram takes:
// functions of the objects alone and the user's hidden-files setting (read at each call), so the
// menu, the keys and the tests ask the same rules.
//
// - A whole volume cannot be collected from its own diagram; a folder root can.
// - Pseudo-items (unscanned, inaccessible, purgeable space), links into other volumes and, while
//   the user does not allow removing hidden files, hidden items and anything inside a hidden
//   folder are never collected.
// - A remove, move or copy from the diagram needs an item with a parent; copying may take what
//   removing may not (system and hidden files).

#include <memory>
#include <vector>

#include "collection/action_type_context_menu_controller.h"
#include "diagram/diagram_item.h"
#include "diagram/sector_item.h"
#include "diagram/volume_folder_protocol.h"

using DiagramItems = std::vector<ItemRef<FileSystemItem>>;

// `root` is the diagram's root, whose object is refused when it is a whole volume.
bool canObjectBeCollected(const DiagramItem& object, const VolumeFolderProtocol* root);
bool canPerformCollectionAction(CollectionAction action, const DiagramItem& object);
// True when the pointed object allows the action, else when any selected sector's does.
bool areSelectedFilesCanPerformAction(CollectionAction action, const DiagramItem& pointed,
                                      const std::vector<std::shared_ptr<SectorItem>>& selected);
// When the selection allows the action: the pointed item if it does, then each selected sector's
// item that does, in selection order, each item once; otherwise empty.
DiagramItems selectedItemsForAction(CollectionAction action, const DiagramItem& pointed,
                                    const std::vector<std::shared_ptr<SectorItem>>& selected);
// Every node of the list is collected or inside a collected folder; an empty list is.
bool isAllItemsSelectedInArray(const DiagramItems& items);
