/*
 * Queues a request to show the Trash, using the launcher fetched on the calling thread, and spawns
 * xdg-open only when showFolders answers false.
 */
#include "collection/remove_list/window/show_trash_in_file_manager.h"

#include <string>
#include <vector>

#include "foundation/workspace_helpers.h"
#include "platform/dispatch.h"

void showTrashInFileManager() {
    // Pending work keeps the queue alive.
    platform::DispatchQueue::serial(kShowTrashQueueLabel).async([launcher = VXWorkspace::launcher()] {
        if (launcher->showFolders({kTrashURI})) return;
        launcher->spawnDetached({"xdg-open", kTrashURI});
    });
}
