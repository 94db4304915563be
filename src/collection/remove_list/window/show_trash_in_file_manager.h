#pragma once

// Opens the user's Trash in the desktop's file manager: "trash:///" through the file manager's
// ShowFolders, else xdg-open with it as its one argument. Off the main thread, on a queue of its
// own; failures are dropped, as nothing depends on the window opening.

void showTrashInFileManager();

inline constexpr const char* kShowTrashQueueLabel = "RemoveReview:ShowTrashInFinder";
inline constexpr const char* kTrashURI = "trash:///";
