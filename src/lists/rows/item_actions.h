#pragma once

// Whether a collection action may take a tree node. Removing and moving take what may be
// collected; copying also takes system files and hidden items, never what lies below a
// collected folder, and never a pseudo-node, which has no file to copy.

#include "collection/action_type_context_menu_controller.h"
#include "collection/selection_lock_reason.h"
#include "scan/tree/file_system_item.h"

bool canPerformWithAction(const FileSystemItem& item, CollectionAction action,
                          const SystemFilesChecker& checker = SystemFilesChecker::shared());
