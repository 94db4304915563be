#pragma once

// AccessChecker: the user folders for which the application asks the user to grant access, and
// the folders a finished walk could not read.
//
// - The folders are downloads, desktop, documents, the Trash and the mail downloads, in that
//   order, from the PathsGenerator given (the shared one by default).
// - Access is asked for one of those folders exactly (not a folder inside one) and for anything
//   on an external volume (/Volumes/, /media/, /run/media/).
// - The unreadable folders are any the permissions kept the walk from reading, not only those:
//   on Linux a folder is closed to a user by its owner and mode, not by a right of the system.
// - Made afresh by each caller; holds nothing but the paths. Reads the tree only.

#include <string>
#include <vector>

#include "access/checks/unreadable_folders.h"

class FolderSystemItem;
class PathsGenerator;

class AccessChecker {
public:
    AccessChecker();
    explicit AccessChecker(const PathsGenerator& paths);

    std::vector<std::string> pathsToBeAccessed() const;
    bool shouldAskToGrantAccessForPath(const std::string& path) const;
    // Of the folders the walk recorded as refused by the permissions, those still in the tree
    // and marked access-denied, in path order, each with its reason (UnreadableFolders).
    std::vector<UnreadableFolder> inaccessibleFoldersIn(FolderSystemItem& root,
                                                        const std::vector<RefusedFolder>& refused) const;

private:
    const PathsGenerator& paths_;
};
